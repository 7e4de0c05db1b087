#include "platform/ui/gui/messageboxes.h"

#include <gtest/gtest.h>

using namespace platform::ui;

// The widget tests' main made the message boxes the default, as the program's main does.
TEST(MessageBoxes, AreTheDefaultAndComeBackAfterAScopedService)
{
    Dialogs *messageBoxes = &Dialogs::current();
    EXPECT_NE(dynamic_cast<QtDialogs *>(messageBoxes), nullptr);
    RecordingDialogs recording;
    {
        ScopedDialogs scope(recording);
        EXPECT_EQ(&Dialogs::current(), &recording);
    }
    EXPECT_EQ(&Dialogs::current(), messageBoxes);
}
