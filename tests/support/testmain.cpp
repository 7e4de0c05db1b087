#include <QApplication>

#include <gtest/gtest.h>

// Every test executable runs inside a QApplication, so widget and event-loop code behaves as in the program.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // --test-server=<folder>: the database tests run through the test server that the folder describes.
    for (int index = 1; index < argc; ++index) {
        const QByteArray argument(argv[index]);
        if (argument.startsWith("--test-server="))
            qputenv("KAVO_TEST_SERVER", argument.mid(int(sizeof("--test-server=")) - 1));
    }
    return RUN_ALL_TESTS();
}
