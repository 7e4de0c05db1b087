#ifdef KAVO_TEST_WIDGETS
#include "platform/ui/gui/messageboxes.h"

#include <QApplication>
#else
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

// Every test executable runs inside an application object, so that event-loop code behaves as in the program:
// widget tests inside a QApplication with the program's message boxes, the others inside a QGuiApplication (the
// report engine's fonts and painting).
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KAVO_TEST_WIDGETS
    QApplication application(argc, argv);
    platform::ui::useMessageBoxes();
#else
    QGuiApplication application(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    // --test-server=<folder>: the database tests run through the test server that the folder describes.
    for (int index = 1; index < argc; ++index) {
        const QByteArray argument(argv[index]);
        if (argument.startsWith("--test-server="))
            qputenv("KAVO_TEST_SERVER", argument.mid(int(sizeof("--test-server=")) - 1));
    }
    return RUN_ALL_TESTS();
}
