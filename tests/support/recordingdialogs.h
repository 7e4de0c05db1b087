#pragma once

#include "platform/ui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <type_traits>

namespace testsupport {

class RecordingDialogs;

// What a test reads of the recorded messages (RecordingDialogs::messages(), texts(), newTexts()): a message counts as
// seen once the test reads it, by its position (at, [], front, last, value), by a match (contains, filter), or with
// the whole list (a comparison, join, a loop, a copy). Its size alone looks at none.
template <typename T> class Reading
{
public:
    using value_type = T;
    using const_iterator = typename QList<T>::const_iterator;
    using iterator = const_iterator;
    using size_type = qsizetype;

    qsizetype size() const { return m_items.size(); }
    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool empty() const { return m_items.isEmpty(); }

    const T &at(qsizetype index) const
    {
        see(index);
        return m_items.at(index);
    }
    const T &operator[](qsizetype index) const { return at(index); }
    const T &front() const { return at(0); }
    const T &first() const { return at(0); }
    const T &last() const { return at(m_items.size() - 1); }
    const T &back() const { return last(); }
    T value(qsizetype index, const T &otherwise = T()) const
    {
        if (index < 0 || index >= m_items.size())
            return otherwise;
        return at(index);
    }
    QList<T> mid(qsizetype position, qsizetype length = -1) const
    {
        const QList<T> part = m_items.mid(position, length);
        for (qsizetype index = position; index < position + part.size(); ++index)
            see(index);
        return part;
    }

    const_iterator begin() const
    {
        seeAll();
        return m_items.cbegin();
    }
    const_iterator end() const { return m_items.cend(); }
    operator QList<T>() const
    {
        seeAll();
        return m_items;
    }
    QList<T> toList() const { return *this; }

    // The texts' own reads.
    bool contains(const QString &text,
        Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const requires std::is_same_v<T, QString>
    {
        bool found = false;
        for (qsizetype index = 0; index < m_items.size(); ++index) {
            if (m_items.at(index).compare(text, sensitivity) == 0) {
                see(index);
                found = true;
            }
        }
        return found;
    }
    QStringList filter(const QString &part,
        Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const requires std::is_same_v<T, QString>
    {
        QStringList found;
        for (qsizetype index = 0; index < m_items.size(); ++index) {
            if (m_items.at(index).contains(part, sensitivity)) {
                see(index);
                found.append(m_items.at(index));
            }
        }
        return found;
    }
    template <typename Separator> QString join(const Separator &separator) const requires std::is_same_v<T, QString>
    {
        seeAll();
        return QStringList(m_items).join(separator);
    }

    friend bool operator==(const Reading &reading, const QList<T> &list)
    {
        reading.seeAll();
        return reading.m_items == list;
    }
    friend bool operator==(const QList<T> &list, const Reading &reading) { return reading == list; }
    friend bool operator!=(const Reading &reading, const QList<T> &list) { return !(reading == list); }
    friend bool operator!=(const QList<T> &list, const Reading &reading) { return !(reading == list); }

private:
    friend class RecordingDialogs;
    Reading(const RecordingDialogs &owner, QList<T> items, QList<qsizetype> positions)
        : m_owner(&owner)
        , m_items(std::move(items))
        , m_positions(std::move(positions))
    {
    }
    void see(qsizetype index) const;
    void seeAll() const
    {
        for (qsizetype index = 0; index < m_items.size(); ++index)
            see(index);
    }

    const RecordingDialogs *m_owner;
    QList<T> m_items;
    // Each item's place among the recorded messages.
    QList<qsizetype> m_positions;
};

// The dialogs of a test that records its messages instead of showing them. The next queued answer goes to the next
// message that offers that button; any other message is answered with its default button, else the first of its
// buttons (Ok before Cancel, Yes before No). A message the test never read fails it: when the recorder is cleared
// and when it goes (the set-up's messages as much as the test's own).
class RecordingDialogs : public platform::ui::Dialogs
{
public:
    RecordingDialogs() = default;
    ~RecordingDialogs() override;
    RecordingDialogs(const RecordingDialogs &) = delete;
    RecordingDialogs &operator=(const RecordingDialogs &) = delete;

    void queueAnswer(platform::ui::Button answer) { m_answers.append(answer); }
    // Every message recorded, and their texts.
    Reading<platform::ui::Message> messages() const;
    Reading<QString> texts() const;
    // The texts of the messages not read yet.
    Reading<QString> newTexts() const;
    // The messages not read yet (reading them here does not count).
    QList<platform::ui::Message> unseen() const;
    // Forgets the messages; one that was never read fails the test.
    void clear();

protected:
    platform::ui::Button present(const platform::ui::Message &message) override;

private:
    template <typename T> friend class Reading;
    void reportUnseen() const;

    QList<platform::ui::Message> m_messages;
    mutable QList<bool> m_seen;
    QList<platform::ui::Button> m_answers;
};

template <typename T> void Reading<T>::see(qsizetype index) const
{
    if (index >= 0 && index < m_positions.size() && m_positions.at(index) < m_owner->m_seen.size())
        m_owner->m_seen[m_positions.at(index)] = true;
}

} // namespace testsupport
