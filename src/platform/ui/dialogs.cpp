#include "dialogs.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

namespace platform::ui {
namespace {

Dialogs *installed = nullptr;
Dialogs *fallback = nullptr;

// The order in which a message's buttons are taken when nothing else chooses its answer.
constexpr Button buttonOrder[] = { Button::Ok, Button::Cancel, Button::Yes, Button::No, Button::Abort, Button::Retry,
    Button::Ignore, Button::All, Button::NoToAll, Button::YesToAll, Button::Help, Button::Close };

// Without widgets nobody can answer: the message goes to the standard error and takes its unattended answer.
class StandardErrorDialogs : public Dialogs
{
protected:
    Button present(const Message &message) override
    {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(message.caption), qUtf8Printable(message.text));
        return unattendedAnswer(message);
    }
};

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

Button Dialogs::question(const QString &caption, const QString &text, Buttons buttons, Button defaultButton)
{
    return show(MessageType::Confirmation, caption, text, buttons, defaultButton);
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
    static StandardErrorDialogs standardError;
    if (installed)
        return *installed;
    return fallback ? *fallback : standardError;
}

Dialogs *Dialogs::setDefault(Dialogs *dialogs)
{
    return std::exchange(fallback, dialogs);
}

Button Dialogs::unattendedAnswer(const Message &message)
{
    if (message.defaultButton != Button::None)
        return message.defaultButton;
    for (const Button button : buttonOrder) {
        if (message.buttons.testFlag(button))
            return button;
    }
    return Button::None;
}

Dialogs *Dialogs::install(Dialogs *dialogs)
{
    Dialogs *previous = installed;
    installed = dialogs;
    return previous;
}

const QList<Message> &RecordingDialogs::messages() const
{
    m_seen = m_messages.size();
    return m_messages;
}

void RecordingDialogs::clear()
{
    m_messages.clear();
    m_seen = 0;
}

QStringList RecordingDialogs::newTexts() const
{
    QStringList result;
    for (const Message &message : unseen())
        result.append(message.text);
    m_seen = m_messages.size();
    return result;
}

QStringList RecordingDialogs::texts() const
{
    m_seen = m_messages.size();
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
        if (m_seen == m_messages.size())
            ++m_seen;
    } else {
        recorded.answer = unattendedAnswer(message);
    }
    m_messages.append(recorded);
    return recorded.answer;
}

} // namespace platform::ui
