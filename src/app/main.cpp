/*
 * Brings the program up in a fixed order and then runs the Qt event loop. Signal and locale set-up
 * brackets the construction of the application object, the screens are registered next, and only
 * then is the context created and the main window shown. A start-up that ends early returns 1.
 */
#include "app/programscreens.h"
#include "core/app/applicationcontext.h"
#include "core/app/principalregras.h"
#include "core/errors/termination.h"
#include "core/gui/errors/kavoapplication.h"
#include "core/gui/mainwindow/frmprincipalqz.h"
#include "platform/os/terminationsignals.h"
#include "platform/ui/gui/messageboxes.h"
#include "platform/ui/gui/windowannouncer.h"
#include "platform/ui/translations.h"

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

    // The screens of the other subsystems register here, before the main window exists.
    app::registerProgramScreens();

    core::ApplicationContext context;
    try {
        context.create(QApplication::arguments(), core::janelaPrincipal(AmbientePrincipal::doProcesso()));
    } catch (const core::ProgramTerminated &) {
        return 1;
    }
    TFrmPrincipalQZ *principal = core::FrmPrincipalQZ(context);
    // Start-up can also end without the exception caught above, so all three conditions are
    // checked before the window is shown and the event loop begins.
    if (core::programaEncerrado() || !principal || platform::os::terminationRequested())
        return 1;

    principal->show();
    return QApplication::exec();
}
