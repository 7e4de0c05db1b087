#pragma once

#include "platform/ui/dialogs.h"

namespace platform::ui {

// Modal QMessageBox over the active window.
class QtDialogs : public Dialogs
{
protected:
    Button present(const Message &message) override;
};

// Makes the message boxes the dialogs service's default (the program's windows, the widget tests).
void useMessageBoxes();

} // namespace platform::ui
