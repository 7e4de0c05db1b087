#include "core/app/applicationcontext.h"
#include "core/app/termination.h"
#include "core/errors/appexception.h"
#include "platform/os/terminationsignals.h"

#include <QMainWindow>

int main(int argc, char *argv[])
{
    platform::os::blockTerminationSignals();
    core::KavoApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVO-QZ [versão 2022]"));

    core::ApplicationContext context;
    try {
        context.create(QApplication::arguments());
    } catch (const core::ProgramTerminated &) {
        return 1;
    }
    if (core::programaEncerrado())
        return 1;
    platform::os::quitOnTerminationSignals();

    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.show();
    return QApplication::exec();
}
