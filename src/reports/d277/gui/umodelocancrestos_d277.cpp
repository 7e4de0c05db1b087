/*
 * Adds to the common option form only what Modelo 39 needs: its title, the wording of the first
 * declaration choice and its data module. The base form works through the two overrides, one
 * creating the module and the other opening its data for the layout.
 */
#include "umodelocancrestos_d277.h"

#include "reports/d277/udmmodelocancrestos_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "radiogroup.h"

#include <QAbstractButton>
#include <QLabel>

namespace reports::d277 {

TFrmModeloCancRestos_D277::TFrmModeloCancRestos_D277(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModeloCancRestos_D277"));
    PnTitulo->setText(QStringLiteral("MODELO 39 - RELAÇÃO DOS RESTOS A PAGAR PROCESSADOS CANCELADOS NO EXERCÍCIO"));
    PnTitulo->setWordWrap(true);
    RgParidade->button(0)->setText(
        QStringLiteral("Declaro que as informações acima prestadas são verdadeiras e fidedignas."));
}

std::unique_ptr<infra::TdmModelo> TFrmModeloCancRestos_D277::criaDataModule()
{
    return std::make_unique<TDmModeloCancRestos_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

void TFrmModeloCancRestos_D277::preparaDesenho(infra::TdmModelo &dm)
{
    // The cast relies on criaDataModule having built the module.
    static_cast<TDmModeloCancRestos_D277 &>(dm).abreDesenho();
}

} // namespace reports::d277
