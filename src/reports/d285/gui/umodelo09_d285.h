#pragma once

#include "reports/infra/gui/frmmodelo.h"

namespace reports::d285 {

// Options of the trial balance by fund source.
class TFrmModelo09_D285 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo09_D285(QWidget *parent = nullptr);

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
};

} // namespace reports::d285
