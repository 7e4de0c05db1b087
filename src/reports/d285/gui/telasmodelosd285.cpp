/*
 * Enters the Deliberation 285 screens in the main window's registry, each under a literal name
 * with a factory that builds it on request. The signature screen and the print device are set up
 * first, then come the launcher, the model forms and the two registration screens. Model forms are
 * built unconditionally, while the launcher and the registrations give a null screen as long as
 * there is no central data module. Names are plain strings the compiler does not compare with the
 * classes, so a renamed form has to be changed here by hand.
 */
#include "telasmodelosd285.h"

#include "ucadcessaoonerosa_delib285.h"
#include "umodelo04_d285_2023.h"
#include "umodelo09_d285.h"
#include "umodelo10_d285.h"
#include "umodelobenspatrimoniaisimoveis_d285_2024.h"
#include "umodelocancrestos_d285.h"
#include "umodelocessaoonerosa_d285.h"
#include "umodelodispfinanceiras_d285_2023.h"
#include "umodelorepassesconsorcios_d285_2025.h"
#include "umodeloroyaltiespresal_d285_2023.h"
#include "uqz_anexos_285.h"

#include "reports/infra/gui/imprimerelatorio.h"
#include "reports/infra/gui/udefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"

namespace reports::d285 {

void registerScreens285()
{
    infra::instalaTelaDefineAssina();
    // Set once on the class, not per module: a model printed through this device goes to
    // ImprimeRelatorio whichever form started it. A later assignment would replace it.
    infra::TdmModelo::dispositivo = [](platform::report::Report &relatorio) {
        infra::ImprimeRelatorio(relatorio, QString(), QString(), false, QString());
    };
    // The lambda captures nothing and creates a new form at each request; the unique_ptr hands its
    // ownership to the requester.
    core::registraTela(QStringLiteral("TFrmModelo10_D285"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModelo10_D285>(); });
    core::registraTela(QStringLiteral("TFrmAnexos285"), []() -> std::unique_ptr<QWidget> {
        // Evaluated at each request, so a launcher refused before the data module exists can be
        // opened once it does. The dereference below relies on this test.
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmAnexos285>(*core::dm());
    });
    // Modelos 1, 2, 4 and 5.
    core::registraTela(QStringLiteral("TFrmModelo09_D285"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModelo09_D285>(); });
    core::registraTela(QStringLiteral("TFrmModeloCancRestos_D285"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloCancRestos_D285>(); });
    core::registraTela(QStringLiteral("TFrmModelo04_D285_2023"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModelo04_D285_2023>(); });
    // The detailed form of this model is a screen of its own, with its own name, not an option
    // inside the previous one.
    core::registraTela(QStringLiteral("TFrmModelo04_Detalhe_D285_2023"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModelo04_Detalhe_D285_2023>(); });
    core::registraTela(QStringLiteral("TFrmDispFinanceiras_D285_2023"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmDispFinanceiras_D285_2023>(); });
    // Modelos 6, 7, 10 and 11 and the Cessão Onerosa registration.
    core::registraTela(QStringLiteral("TFrmRecursosRoyaltiesPreSal_D285_2023"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmRecursosRoyaltiesPreSal_D285_2023>(); });
    core::registraTela(QStringLiteral("TFrmModeloBensPatrimoniaisImoveis_D285_2024"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloBensPatrimoniaisImoveis_D285_2024>(); });
    core::registraTela(QStringLiteral("TFrmModeloRepassesConsorcios_D285_2025"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloRepassesConsorcios_D285_2025>(); });
    // The 2024 and 2025 option forms are separate classes under separate names, so both stay
    // available side by side; the registration screens below follow the same pairing.
    core::registraTela(QStringLiteral("TFrmModeloCessaoOnerosa_D285_2024"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloCessaoOnerosa_D285_2024>(); });
    core::registraTela(QStringLiteral("TFrmModeloCessaoOnerosa_D285_2025"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloCessaoOnerosa_D285_2025>(); });
    // This name must stay equal to telaCessaoOnerosa, which the option forms' helper uses to
    // request the screen; with a different name here the helper would find nothing and return
    // silently.
    core::registraTela(QStringLiteral("TFrmCadCessaoOnerosa_Delib285_2024"), []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmCadCessaoOnerosa_Delib285_2024>();
    });
    core::registraTela(QStringLiteral("TFrmCadCessaoOnerosa_Delib285_2025"), []() -> std::unique_ptr<QWidget> {
        // Same condition as for 2024: a requester must be ready for a null result.
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmCadCessaoOnerosa_Delib285_2025>();
    });
}

} // namespace reports::d285
