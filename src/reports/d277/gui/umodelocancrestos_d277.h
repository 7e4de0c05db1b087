/*
 * Declares an option form that leaves printing to the common base and overrides just module
 * creation and layout preparation.
 */
#pragma once

#include "reports/infra/gui/frmmodelo.h"

namespace reports::d277 {

// Options of Modelo 39: the declaration.
class TFrmModeloCancRestos_D277 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModeloCancRestos_D277(QWidget *parent = nullptr);

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
    void preparaDesenho(infra::TdmModelo &dm) override;
};

} // namespace reports::d277
