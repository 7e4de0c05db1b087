#include "platform/ui/gui/messageboxes.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace platform::ui;

// The program's main makes the message boxes the default (the tests' own default steps aside meanwhile).
TEST(MessageBoxes, AreTheDefaultAndComeBackAfterAScopedService)
{
    Dialogs *const testsDefault = Dialogs::setDefault(nullptr);
    const auto restore = qScopeGuard([testsDefault] { Dialogs::setDefault(testsDefault); });
    useMessageBoxes();
    Dialogs *messageBoxes = &Dialogs::current();
    EXPECT_NE(dynamic_cast<QtDialogs *>(messageBoxes), nullptr);
    RecordingDialogs recording;
    {
        ScopedDialogs scope(recording);
        EXPECT_EQ(&Dialogs::current(), &recording);
    }
    EXPECT_EQ(&Dialogs::current(), messageBoxes);
}
