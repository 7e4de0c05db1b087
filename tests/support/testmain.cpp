#include "expectedmessages.h"
#include "sqltrace.h"
#include "testsupport.h"

#ifdef KAVO_TEST_WIDGETS
#include <QApplication>
#else
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

// Every test executable runs inside an application object, so that event-loop code behaves as in the program:
// widget tests inside a QApplication, the others inside a QGuiApplication (the report engine's fonts and painting).
// No test shows a message box of its own accord: a message that no test expects fails the test that met it.
// The settings and caches go to folders of the run (testsupport::RunHome).
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const testsupport::RunHome home;
    if (!home.isValid())
        return 2;
#ifdef KAVO_TEST_WIDGETS
    QApplication application(argc, argv);
#else
    QGuiApplication application(argc, argv);
#endif
    testsupport::UnexpectedMessages unexpected;
    platform::ui::Dialogs::setDefault(&unexpected);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::installSqlTrace();
    // --test-server=<folder>: the database tests run through the test server that the folder describes.
    for (int index = 1; index < argc; ++index) {
        const QByteArray argument(argv[index]);
        if (argument.startsWith("--test-server="))
            qputenv("KAVO_TEST_SERVER", argument.mid(int(sizeof("--test-server=")) - 1));
    }
    const int result = RUN_ALL_TESTS();
    platform::ui::Dialogs::setDefault(nullptr);
    return result;
}
