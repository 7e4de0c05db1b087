/*
 * Fills the screen registry with one factory per model, keyed by class name. Models with options
 * register their own form, while the others register a TFrmImpressaoDireta277 around a factory for
 * their data module. Registering builds no form or module: the lambdas run when a screen is asked
 * for and look up core::dm() at that moment.
 */
#include "modelos277gui.h"

#include "impressaodireta277.h"
#include "umodelo25_d277.h"
#include "umodelo26_d277.h"
#include "umodelo29_d277.h"
#include "umodelo30_d277.h"

#include "reports/d277/modelos21a33/udmmodelo31_d277.h"
#include "reports/d277/modelos21a33/udmmodelo33_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"

namespace reports::d277 {

namespace {

template <typename Form> void registraForm(const QString &classe)
{
    core::registraTela(classe, []() -> std::unique_ptr<QWidget> {
        // The forms and their models dereference core::dm(), so without it the caller gets a null
        // widget.
        if (!core::dm())
            return nullptr;
        return std::make_unique<Form>();
    });
}

template <typename Modelo> void registraImpressao(const QString &classe)
{
    core::registraTela(classe, []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        // Creation has two levels: the outer lambda makes the form, the inner one a new Modelo
        // each time the form asks for its data module.
        return std::make_unique<TFrmImpressaoDireta277>(
            [] { return std::make_unique<Modelo>(*core::dm(), infra::dmAssinatura_KAVOQZ()); });
    });
}

} // namespace

void instalaModelosDelib277()
{
    // The string is the lookup key and is not derived from the template argument, so a renamed
    // class needs both changed.
    registraForm<TFrmModelo25_D277>(QStringLiteral("TFrmModelo25_D277"));
    registraForm<TFrmModelo26_D277>(QStringLiteral("TFrmModelo26_D277"));
    registraForm<TFrmModelo27_D277>(QStringLiteral("TFrmModelo27_D277"));
    registraForm<TFrmModelo29_D277>(QStringLiteral("TFrmModelo29_D277"));
    registraForm<TFrmModelo30_D277>(QStringLiteral("TFrmModelo30_D277"));
    registraImpressao<TdmModelo31_D277>(QStringLiteral("TdmModelo31_D277"));
    registraImpressao<TdmModelo33_D277>(QStringLiteral("TdmModelo33_D277"));
    registraImpressao<TdmModelo33_QI_D277>(QStringLiteral("TdmModelo33_QI_D277"));
    registraImpressao<TdmModelo33_QIV_D277>(QStringLiteral("TdmModelo33_QIV_D277"));
    registraImpressao<TdmModelo35_D277>(QStringLiteral("TdmModelo35_D277"));
    registraImpressao<TdmModelo35_QI_D277>(QStringLiteral("TdmModelo35_QI_D277"));
    registraImpressao<TdmModelo35_QIV_D277>(QStringLiteral("TdmModelo35_QIV_D277"));
}

} // namespace reports::d277
