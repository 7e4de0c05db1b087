#pragma once

#include "reports/infra/gui/frmmodelo.h"

namespace reports::d285 {

// Options of the cancelled processed restos a pagar; the layout designer sees the fields of the data.
class TFrmModeloCancRestos_D285 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModeloCancRestos_D285(QWidget *parent = nullptr);

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
};

} // namespace reports::d285
