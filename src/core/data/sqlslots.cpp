/*
 * Builds a statement by copying it from left to right and putting each slot's text in place of its
 * "{name}", then checks that no text was left over. A name may occur several times in the
 * statement and takes the same text each time.
 */
#include "core/data/sqlslots.h"

#include <stdexcept>
#include <vector>

namespace core {

namespace {

bool nameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

QString fillSlots(QStringView statement, std::initializer_list<SqlSlot> slots)
{
    std::vector<bool> used(slots.size(), false);
    QString sql;
    sql.reserve(statement.size());
    qsizetype i = 0;
    while (i < statement.size()) {
        if (statement[i] == u'{') {
            qsizetype end = i + 1;
            while (end < statement.size() && nameCharacter(statement[end]))
                ++end;
            // A brace counts as a slot only around a non-empty name that is closed at once; "{}",
            // "{a b}" or an unclosed "{a" is copied as ordinary text.
            if (end > i + 1 && end < statement.size() && statement[end] == u'}') {
                const QStringView name = statement.sliced(i + 1, end - i - 1);
                std::size_t k = 0;
                for (const SqlSlot &slot : slots) {
                    if (slot.first == name)
                        break;
                    ++k;
                }
                if (k == slots.size())
                    throw std::logic_error("statement slot without a text: " + name.toString().toStdString());
                sql += std::data(slots)[k].second;
                used[k] = true;
                i = end + 1;
                continue;
            }
        }
        sql += statement[i];
        ++i;
    }
    std::size_t k = 0;
    for (const SqlSlot &slot : slots) {
        // A name listed twice also ends here: the search stops at its first entry, so the second
        // is never marked.
        if (!used[k++])
            throw std::logic_error("statement text for no slot: " + slot.first.toString().toStdString());
    }
    return sql;
}

} // namespace core
