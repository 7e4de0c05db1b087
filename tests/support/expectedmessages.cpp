#include "expectedmessages.h"

#include <gtest/gtest.h>

namespace testsupport {

using platform::ui::Button;
using platform::ui::Message;

Button UnexpectedMessages::present(const Message &message)
{
    ADD_FAILURE() << "a message the test did not expect: \"" << message.caption.toStdString() << "\": \""
                  << message.text.toStdString() << '"';
    return unattendedAnswer(message);
}

ExpectedMessages::ExpectedMessages() = default;

ExpectedMessages::~ExpectedMessages()
{
    for (const Expected &expected : m_expected)
        ADD_FAILURE() << "an expected message never came: \"" << expected.text.toStdString() << '"';
}

ExpectedMessages &ExpectedMessages::expect(const QString &text, Button answer)
{
    m_expected.append({ text, answer });
    return *this;
}

Button ExpectedMessages::present(const Message &message)
{
    Message shown = message;
    if (!m_expected.isEmpty() && message.text.contains(m_expected.first().text)) {
        const Expected expected = m_expected.takeFirst();
        if (expected.answer != Button::None && !message.buttons.testFlag(expected.answer))
            ADD_FAILURE() << "the message \"" << message.text.toStdString() << "\" offers no such answer";
        shown.answer = expected.answer != Button::None && message.buttons.testFlag(expected.answer)
            ? expected.answer
            : unattendedAnswer(message);
    } else {
        ADD_FAILURE() << "a message the test did not expect"
                      << (m_expected.isEmpty() ? std::string()
                                               : " (expected \"" + m_expected.first().text.toStdString() + "\")")
                      << ": \"" << message.caption.toStdString() << "\": \"" << message.text.toStdString() << '"';
        shown.answer = unattendedAnswer(message);
    }
    m_messages.append(shown);
    return shown.answer;
}

} // namespace testsupport
