#pragma once

#include "frmmodelo.h"

namespace reports::d285 {

// Options of the quadro consolidating the financial statements: no declaration to choose.
class TFrmModelo10_D285 : public TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo10_D285(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TdmModelo> criaDataModule() override;
};

} // namespace reports::d285
