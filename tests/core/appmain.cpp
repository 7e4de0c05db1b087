#include "core/gui/errors/kavoapplication.h"
#include "platform/ui/gui/messageboxes.h"

#include <gtest/gtest.h>

// The application-level tests run inside the program's own application object with its message boxes, so that
// exceptions of event handlers reach the exception handler as in the program.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    core::KavoApplication application(argc, argv);
    platform::ui::useMessageBoxes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
