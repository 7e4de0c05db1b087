#include "core/gui/errors/kavoapplication.h"
#include "expectedmessages.h"
#include "testsupport.h"

#include <gtest/gtest.h>

// The application-level tests run inside the program's own application object, so that exceptions of event
// handlers reach the exception handler as in the program; a message that no test expects fails the test that met it
// (no message box shows). Settings and caches go to folders of the run.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const testsupport::RunHome home;
    if (!home.isValid())
        return 2;
    core::KavoApplication application(argc, argv);
    testsupport::UnexpectedMessages unexpected;
    platform::ui::Dialogs::setDefault(&unexpected);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::ui::Dialogs::setDefault(nullptr);
    return result;
}
