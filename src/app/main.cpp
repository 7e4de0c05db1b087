#include "core/app/applicationcontext.h"
#include "core/app/principalregras.h"
#include "core/errors/termination.h"
#include "core/gui/errors/kavoapplication.h"
#include "core/gui/mainwindow/frmprincipalqz.h"
#include "platform/os/terminationsignals.h"
#include "platform/ui/gui/messageboxes.h"
#include "platform/ui/gui/windowannouncer.h"
#include "platform/ui/translations.h"
#include "relationships/gui/uparametros.h"
#include "reports/analysis/comparativos/gui/comparisonscreens.h"
#include "reports/analysis/educacao/gui/udespesaseducacao.h"
#include "reports/analysis/restos/gui/uemp_resto.h"
#include "reports/d277/gui/screens277.h"
#include "reports/d285/gui/screens285.h"
#include "reports/infra/gui/urelatorio.h"
#include "sigfis/txt2019/gui/udelib248.h"
#include "sigfis/txt2019/gui/ugeraarquivotxt2019.h"
#include "sigfis/xml2024/gui/ugeraarquivoxml2024.h"
#include "sigfis/xml2026/gui/ugeraarquivoxml2026.h"

int main(int argc, char *argv[])
{
    platform::os::blockTerminationSignals();
    platform::ui::BrazilianSystemLocale systemLocale;
    core::KavoApplication application(argc, argv);
    systemLocale.restore();
    platform::os::quitOnTerminationSignals();
    core::setApplicationIdentity();
    platform::ui::installQtTranslations();
    platform::ui::useMessageBoxes();
    platform::ui::announceWindowsWithoutDisplay();

    // The screens of the other subsystems register here (core::registraTela), before the main window exists.
    reports::infra::registerScreensLayout();
    reports::d285::registerScreens285();
    reports::d277::registerScreens277();
    sigfis::xml2026::registerScreensXml2026();
    sigfis::xml2024::registerScreensXml2024();
    sigfis::txt2019::registerScreensTxt2019();
    sigfis::txt2019::registerScreensDelib248();
    relationships::registerScreensRelationships();
    reports::analysis::registerScreensComparisons();
    reports::analysis::registerScreensUnpaidCommitments();
    reports::analysis::registerScreensEducationSpending();

    core::ApplicationContext context;
    try {
        context.create(QApplication::arguments(), core::janelaPrincipal(AmbientePrincipal::doProcesso()));
    } catch (const core::ProgramTerminated &) {
        return 1;
    }
    TFrmPrincipalQZ *principal = core::FrmPrincipalQZ(context);
    if (core::programaEncerrado() || !principal || platform::os::terminationRequested())
        return 1;

    principal->show();
    return QApplication::exec();
}
