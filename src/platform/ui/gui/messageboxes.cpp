#include "platform/ui/gui/messageboxes.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::ui {
namespace {

constexpr std::pair<Button, QMessageBox::StandardButton> buttonMap[] = {
    { Button::Ok, QMessageBox::Ok },
    { Button::Cancel, QMessageBox::Cancel },
    { Button::Yes, QMessageBox::Yes },
    { Button::No, QMessageBox::No },
    { Button::Abort, QMessageBox::Abort },
    { Button::Retry, QMessageBox::Retry },
    { Button::Ignore, QMessageBox::Ignore },
    { Button::All, QMessageBox::YesToAll },
    { Button::NoToAll, QMessageBox::NoToAll },
    { Button::YesToAll, QMessageBox::YesToAll },
    { Button::Help, QMessageBox::Help },
    { Button::Close, QMessageBox::Close },
};

QMessageBox::Icon iconOf(MessageType type)
{
    switch (type) {
    case MessageType::Information:
        return QMessageBox::Information;
    case MessageType::Warning:
        return QMessageBox::Warning;
    case MessageType::Error:
        return QMessageBox::Critical;
    case MessageType::Confirmation:
        return QMessageBox::Question;
    case MessageType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Button QtDialogs::present(const Message &message)
{
    // Messages use CR as their line break.
    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    QMessageBox box(iconOf(message.type), message.caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    if (!message.detail.isEmpty())
        box.setDetailedText(message.detail);
    for (const auto &[button, standard] : buttonMap) {
        if (message.buttons.testFlag(button) && !(button == Button::All && message.buttons.testFlag(Button::YesToAll)))
            box.addButton(standard);
        if (button == message.defaultButton && message.defaultButton != Button::None)
            box.setDefaultButton(standard);
    }
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const auto &[button, standard] : buttonMap) {
        if (standard == pressed && message.buttons.testFlag(button))
            return button;
    }
    return message.buttons.testFlag(Button::Cancel) ? Button::Cancel : Button::None;
}

void useMessageBoxes()
{
    static QtDialogs messageBoxes;
    Dialogs::setDefault(&messageBoxes);
}

} // namespace platform::ui
