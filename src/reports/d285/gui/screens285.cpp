/*
 * Enters the Deliberation 285 screens in the main window's registry and directs printed models to
 * the preview. The launcher and the registration screens are entered with a literal name and a
 * factory, the model forms through the launcher's index. Factories build a screen when it is
 * requested, so registering opens no window. It has to run before a screen is requested by name,
 * as the Cessão Onerosa button's helper does.
 */
#include "screens285.h"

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

#include "reports/d285/anexos285.h"
#include "reports/infra/gui/annexlauncher.h"
#include "reports/infra/gui/imprimerelatorio.h"
#include "reports/infra/gui/udefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"

namespace reports::d285 {

void registerScreens285()
{
    infra::registerScreensSignature();
    // The device is a static member of TdmModelo, so this one assignment serves the model modules
    // in general, not just those of this deliberation, and replaces a device set earlier.
    infra::TdmModelo::dispositivo = [](platform::report::Report &relatorio) {
        infra::ImprimeRelatorio(relatorio, QString(), QString(), false, QString());
    };
    core::registraTela(QStringLiteral("TFrmAnexos285"), []() -> std::unique_ptr<QWidget> {
        // Tested when the screen is requested, not at registration, so the data module may be
        // created later. The launcher takes it by reference, and without this test a null pointer
        // would be dereferenced; the requester gets a null screen instead.
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmAnexos285>(*core::dm());
    });
    // The launcher's models, as its index names them.
    const QList<infra::LauncherEntry> &index = launcherIndex285();
    // The template argument fixes the class to be built, while the same index goes to each call. A
    // new model form therefore needs its own line here besides its row in the index.
    infra::registerIndexedForm<TFrmModelo09_D285>(index);
    infra::registerIndexedForm<TFrmModeloCancRestos_D285>(index);
    infra::registerIndexedForm<TFrmModelo10_D285>(index);
    infra::registerIndexedForm<TFrmModelo04_Detalhe_D285_2023>(index);
    infra::registerIndexedForm<TFrmModelo04_D285_2023>(index);
    infra::registerIndexedForm<TFrmDispFinanceiras_D285_2023>(index);
    infra::registerIndexedForm<TFrmRecursosRoyaltiesPreSal_D285_2023>(index);
    infra::registerIndexedForm<TFrmModeloCessaoOnerosa_D285_2024>(index);
    infra::registerIndexedForm<TFrmModeloCessaoOnerosa_D285_2025>(index);
    infra::registerIndexedForm<TFrmModeloBensPatrimoniaisImoveis_D285_2024>(index);
    infra::registerIndexedForm<TFrmModeloRepassesConsorcios_D285_2025>(index);
    // The Cessão Onerosa registration.
    core::registraTela(QStringLiteral("TFrmCadCessaoOnerosa_Delib285_2024"), []() -> std::unique_ptr<QWidget> {
        // The constructor takes no data module, yet the screen is refused without one, as the
        // launcher is.
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmCadCessaoOnerosa_Delib285_2024>();
    });
    // Each model year has its own class and name, so a caller picks the year by the name it
    // requests.
    core::registraTela(QStringLiteral("TFrmCadCessaoOnerosa_Delib285_2025"), []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmCadCessaoOnerosa_Delib285_2025>();
    });
}

} // namespace reports::d285
