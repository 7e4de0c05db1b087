#pragma once

#include "reports/infra/gui/frmmodelo.h"

namespace reports::d285 {

// Options of the quadro consolidating the financial statements: no declaration to choose.
class TFrmModelo10_D285 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo10_D285(QWidget *parent = nullptr);

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
};

} // namespace reports::d285
