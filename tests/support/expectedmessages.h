#pragma once

#include "platform/ui/dialogs.h"

#include <QList>
#include <QString>

namespace testsupport {

// The dialogs' default in the data tests: a message that no test asked for fails the running test (and takes its
// unattended answer, so that the test goes on to its end).
class UnexpectedMessages : public platform::ui::Dialogs
{
protected:
    platform::ui::Button present(const platform::ui::Message &message) override;
};

// The messages a test expects, in their order, each with the answer it gives: installed for the lifetime of the
// object. A message that is not the next one expected fails the running test, and so does, when the object goes,
// an expected message that never came.
//
//     testsupport::ExpectedMessages mensagens;
//     mensagens.expect(u"Confirma a exclusão"_s, platform::ui::Button::Yes);
class ExpectedMessages : public platform::ui::Dialogs
{
public:
    ExpectedMessages();
    ~ExpectedMessages() override;
    ExpectedMessages(const ExpectedMessages &) = delete;
    ExpectedMessages &operator=(const ExpectedMessages &) = delete;

    // The next message, whose text contains `text`, is answered with `answer` (None: its default button, else
    // the first of its buttons).
    ExpectedMessages &expect(const QString &text, platform::ui::Button answer = platform::ui::Button::None);
    // The messages shown so far, with their answers.
    const QList<platform::ui::Message> &messages() const { return m_messages; }

protected:
    platform::ui::Button present(const platform::ui::Message &message) override;

private:
    struct Expected
    {
        QString text;
        platform::ui::Button answer;
    };
    QList<Expected> m_expected;
    QList<platform::ui::Message> m_messages;
    platform::ui::ScopedDialogs m_scope { *this };
};

} // namespace testsupport
