#pragma once

#include <QFlags>
#include <QList>
#include <QString>

namespace platform::ui {

// Kind of a message box: sets its icon and, when no caption is given, its caption.
enum class MessageType { Information, Warning, Error, Confirmation, Custom };

enum class Button {
    None = 0x0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    All = 0x80,
    NoToAll = 0x100,
    YesToAll = 0x200,
    Help = 0x400,
    Close = 0x800,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

struct Message
{
    MessageType type = MessageType::Information;
    QString caption;
    QString text;
    // Shown on request under the text (the box's details): e.g. the database's own reason for a failure.
    QString detail;
    Buttons buttons = Button::Ok;
    Button defaultButton = Button::None; // the button Enter presses; None: the box's own choice
    Button answer = Button::None;
};

// The message boxes of the program. Data modules and helpers show messages only through the current service, so
// that tests can record them and answer questions.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows a modal message and returns the button pressed. An empty caption becomes the type's caption.
    Button show(MessageType type, const QString &caption, const QString &text, Buttons buttons = Button::Ok,
        Button defaultButton = Button::None);
    // Shows a prepared message (its details included); an empty caption and no buttons take the defaults.
    Button show(Message message);

    void information(const QString &caption, const QString &text);
    void warning(const QString &caption, const QString &text);
    void error(const QString &caption, const QString &text);
    // An error message with the technical reason as its details.
    void error(const QString &caption, const QString &text, const QString &detail);
    Button question(const QString &caption, const QString &text, Buttons buttons = Button::Yes | Button::No,
        Button defaultButton = Button::None);

    // "Aviso", "Erro", "Informação", "Confirmação"; the application's name for a custom box.
    static QString defaultCaption(MessageType type);

    // The service in use: the one installed, else the default (the message boxes, once the program's widgets made
    // them the default; before that and without widgets, the standard error with the unattended answers).
    static Dialogs &current();
    // Installs `dialogs` (nullptr: back to the default) and returns the one it replaces.
    static Dialogs *install(Dialogs *dialogs);
    // Sets the service current() falls back to (nullptr: the standard error) and returns the one it replaces.
    static Dialogs *setDefault(Dialogs *dialogs);

protected:
    virtual Button present(const Message &message) = 0;
    // The answer of a message nobody answers: its default button, else the first of its buttons (Ok before
    // Cancel, Yes before No).
    static Button unattendedAnswer(const Message &message);
};

// Records every message instead of showing it. The next queued answer goes to the next message that offers that
// button; any other message is answered with its default button, else the first of its buttons (Ok before Cancel,
// Yes before No).
class RecordingDialogs : public Dialogs
{
public:
    void queueAnswer(Button answer) { m_answers.append(answer); }
    // The messages recorded; reading them counts them as seen.
    const QList<Message> &messages() const;
    QStringList texts() const;
    void clear();
    // The messages recorded after the last look at them (messages(), texts()), but for those that took a queued
    // answer while everything before them was seen: what a test never looked at.
    QList<Message> unseen() const { return m_messages.mid(m_seen); }
    // The texts of the messages not seen yet, which they are now.
    QStringList newTexts() const;

protected:
    Button present(const Message &message) override;

private:
    QList<Message> m_messages;
    QList<Button> m_answers;
    mutable qsizetype m_seen = 0;
};

// Installs a service for the lifetime of the guard (tests).
class ScopedDialogs
{
public:
    explicit ScopedDialogs(Dialogs &dialogs)
        : m_previous(Dialogs::install(&dialogs))
    {
    }
    ~ScopedDialogs() { Dialogs::install(m_previous); }
    ScopedDialogs(const ScopedDialogs &) = delete;
    ScopedDialogs &operator=(const ScopedDialogs &) = delete;

private:
    Dialogs *m_previous;
};

} // namespace platform::ui
