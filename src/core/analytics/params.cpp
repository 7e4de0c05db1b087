/*
 * Stores the pairs in a list and finds names by a linear search in indexOf(), which set(), value()
 * and contains() share, so a name occurs once whatever its case.
 */
#include "params.h"

#include <QUrl>

void TGoogleParams::set(const QString &name, const QString &value)
{
    const qsizetype index = indexOf(name);
    if (value.isEmpty()) {
        if (index >= 0)
            m_items.removeAt(index);
        return;
    }
    if (index >= 0)
        m_items[index].second = value;
    else
        m_items.append({ name, value });
}

QString TGoogleParams::value(const QString &name) const
{
    const qsizetype index = indexOf(name);
    return index >= 0 ? m_items.at(index).second : QString();
}

QByteArray TGoogleParams::encodedQuery() const
{
    static const QByteArray kept(",");
    QByteArray query;
    for (const auto &[name, value] : m_items) {
        if (!query.isEmpty())
            query += '&';
        // The separators are added after encoding, so they stay distinct from data: name "a b"
        // with value "1,5&2" gives "a%20b=1,5%262".
        query += QUrl::toPercentEncoding(name, kept) + '=' + QUrl::toPercentEncoding(value, kept);
    }
    return query;
}

qsizetype TGoogleParams::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
