#pragma once

#include "reports/infra/gui/frmmodelo.h"

namespace reports::d285 {

// Options of the consortia model: the declaration; no stored layouts.
class TFrmModeloRepassesConsorcios_D285_2025 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModeloRepassesConsorcios_D285_2025(QWidget *parent = nullptr);

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
};

} // namespace reports::d285
