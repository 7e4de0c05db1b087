/*
 * Sets up the common report form and connects its layout editing, which gets its data module from
 * the same criaDataModule override.
 */
#include "umodelocancrestos_d285.h"

#include "modelformhelpers285.h"

#include "reports/d285/udmmodelocancrestos_d285.h"

#include "core/app/applicationcontext.h"

#include <QLabel>
#include <QPushButton>

namespace reports::d285 {

TFrmModeloCancRestos_D285::TFrmModeloCancRestos_D285(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModeloCancRestos_D285"));
    PnTitulo->setText(QStringLiteral("MODELO 2 - RELAÇÃO DE CANCELAMENTO DE RESTOS A PAGAR PROCESSADOS"));
    ligaLayout(
        this, [this] { return criaDataModule(); },
        [this](infra::TdmModelo &dm) {
            auto &canc = static_cast<TDmModeloCancRestos_D285 &>(dm);
            // The form's current options are handed over before abreDesenho, so that the design is
            // opened with them already in place.
            canc.parametros = parametros();
            canc.abreDesenho();
        });
}

std::unique_ptr<infra::TdmModelo> TFrmModeloCancRestos_D285::criaDataModule()
{
    return std::make_unique<TDmModeloCancRestos_D285>(*core::dm(), assinaturas());
}

} // namespace reports::d285
