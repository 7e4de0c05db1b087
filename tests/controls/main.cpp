#include <QApplication>

#include <gtest/gtest.h>

// The widget tests need one application object for the whole run. The test macro sets the offscreen platform
// for the runs; test discovery starts the executable without it.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
