#include "recordingdialogs.h"

#include <gtest/gtest.h>

namespace testsupport {

using platform::ui::Button;
using platform::ui::Message;

RecordingDialogs::~RecordingDialogs()
{
    reportUnseen();
}

Reading<Message> RecordingDialogs::messages() const
{
    QList<qsizetype> positions;
    for (qsizetype index = 0; index < m_messages.size(); ++index)
        positions.append(index);
    return { *this, m_messages, positions };
}

Reading<QString> RecordingDialogs::texts() const
{
    QStringList texts;
    QList<qsizetype> positions;
    for (qsizetype index = 0; index < m_messages.size(); ++index) {
        texts.append(m_messages.at(index).text);
        positions.append(index);
    }
    return { *this, texts, positions };
}

Reading<QString> RecordingDialogs::newTexts() const
{
    QStringList texts;
    QList<qsizetype> positions;
    for (qsizetype index = 0; index < m_messages.size(); ++index) {
        if (!m_seen.at(index)) {
            texts.append(m_messages.at(index).text);
            positions.append(index);
        }
    }
    return { *this, texts, positions };
}

QList<Message> RecordingDialogs::unseen() const
{
    QList<Message> result;
    for (qsizetype index = 0; index < m_messages.size(); ++index) {
        if (!m_seen.at(index))
            result.append(m_messages.at(index));
    }
    return result;
}

void RecordingDialogs::clear()
{
    reportUnseen();
    m_messages.clear();
    m_seen.clear();
}

void RecordingDialogs::reportUnseen() const
{
    for (qsizetype index = 0; index < m_messages.size(); ++index) {
        if (m_seen.at(index))
            continue;
        const Message &message = m_messages.at(index);
        ADD_FAILURE() << "a message the test did not look at: \"" << message.caption.toStdString() << "\": \""
                      << message.text.toStdString() << '"'
                      << (message.detail.isEmpty() ? std::string() : " (" + message.detail.toStdString() + ')');
        m_seen[index] = true;
    }
}

Button RecordingDialogs::present(const Message &message)
{
    Message recorded = message;
    bool answered = false;
    if (!m_answers.isEmpty() && message.buttons.testFlag(m_answers.first())) {
        recorded.answer = m_answers.takeFirst();
        answered = true;
    } else {
        recorded.answer = unattendedAnswer(message);
    }
    // A question that took the answer the test queued for it, when the test had read every message before it.
    m_seen.append(answered && !m_seen.contains(false));
    m_messages.append(recorded);
    return recorded.answer;
}

} // namespace testsupport
