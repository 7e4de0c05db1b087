#pragma once

#include "reports/infra/gui/frmmodelo.h"

namespace reports::d285 {

// Options of the pre-salt royalties model: the declaration.
class TFrmRecursosRoyaltiesPreSal_D285_2023 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmRecursosRoyaltiesPreSal_D285_2023(QWidget *parent = nullptr);

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
};

} // namespace reports::d285
