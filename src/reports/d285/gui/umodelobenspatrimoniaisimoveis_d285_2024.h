#pragma once

#include "reports/infra/gui/frmmodelo.h"

namespace reports::d285 {

// Options of the immovable assets list: the declaration; no stored layouts.
class TFrmModeloBensPatrimoniaisImoveis_D285_2024 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModeloBensPatrimoniaisImoveis_D285_2024(QWidget *parent = nullptr);

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
};

} // namespace reports::d285
