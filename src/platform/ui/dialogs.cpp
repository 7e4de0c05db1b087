#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::ui {
namespace {

Dialogs *installed = nullptr;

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

Button Dialogs::show(
    MessageType type, const QString &caption, const QString &text, Buttons buttons, Button defaultButton)
{
    Message message;
    message.type = type;
    message.caption = caption.isEmpty() ? defaultCaption(type) : caption;
    message.text = text;
    message.buttons = buttons == Button::None ? Buttons(Button::Ok) : buttons;
    message.defaultButton = message.buttons.testFlag(defaultButton) ? defaultButton : Button::None;
    return present(message);
}

Button Dialogs::show(Message message)
{
    if (message.caption.isEmpty())
        message.caption = defaultCaption(message.type);
    if (message.buttons == Button::None)
        message.buttons = Button::Ok;
    if (!message.buttons.testFlag(message.defaultButton))
        message.defaultButton = Button::None;
    return present(message);
}

void Dialogs::information(const QString &caption, const QString &text)
{
    show(MessageType::Information, caption, text);
}

void Dialogs::error(const QString &caption, const QString &text, const QString &detail)
{
    Message message;
    message.type = MessageType::Error;
    message.caption = caption.isEmpty() ? defaultCaption(MessageType::Error) : caption;
    message.text = text;
    message.detail = detail;
    present(message);
}

void Dialogs::warning(const QString &caption, const QString &text)
{
    show(MessageType::Warning, caption, text);
}

void Dialogs::error(const QString &caption, const QString &text)
{
    show(MessageType::Error, caption, text);
}

Button Dialogs::question(const QString &caption, const QString &text, Buttons buttons)
{
    return show(MessageType::Confirmation, caption, text, buttons);
}

QString Dialogs::defaultCaption(MessageType type)
{
    switch (type) {
    case MessageType::Information:
        return QStringLiteral("Informação");
    case MessageType::Warning:
        return QStringLiteral("Aviso");
    case MessageType::Error:
        return QStringLiteral("Erro");
    case MessageType::Confirmation:
        return QStringLiteral("Confirmação");
    case MessageType::Custom:
        break;
    }
    return QCoreApplication::applicationName();
}

Dialogs &Dialogs::current()
{
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

Dialogs *Dialogs::install(Dialogs *dialogs)
{
    Dialogs *previous = installed;
    installed = dialogs;
    return previous;
}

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

QStringList RecordingDialogs::texts() const
{
    QStringList result;
    for (const Message &message : m_messages)
        result.append(message.text);
    return result;
}

Button RecordingDialogs::present(const Message &message)
{
    Message recorded = message;
    if (!m_answers.isEmpty() && message.buttons.testFlag(m_answers.first())) {
        recorded.answer = m_answers.takeFirst();
    } else if (message.defaultButton != Button::None) {
        recorded.answer = message.defaultButton;
    } else {
        for (const auto &[button, standard] : buttonMap) {
            if (message.buttons.testFlag(button)) {
                recorded.answer = button;
                break;
            }
        }
    }
    m_messages.append(recorded);
    return recorded.answer;
}

} // namespace platform::ui
