/*
 * Turns :NAME parameters into "?" and records for each "?" its name and its place in the new text,
 * so that literals can later be spliced in at the same places. The leading words of a statement
 * decide how far the translation reaches; a scan then copies the text piece by piece, taking
 * literals, comments and words whole so that a colon or question mark inside them is not mistaken
 * for a parameter. Results are cached per thread by source text. The readable form goes through
 * the same parse and then fills the recorded places.
 */
#include "sqlparameters.h"

#include "error.h"

#include <QHash>

#include <algorithm>

namespace platform::db {
namespace {

bool isIdentifierStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// The dollar sign keeps system names such as RDB$RELATIONS in one word.
bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// Skips blanks and comments from position; returns the new position.
qsizetype skipBlanks(const QString &sql, qsizetype position)
{
    const qsizetype length = sql.size();
    while (position < length) {
        const QChar c = sql.at(position);
        if (c.isSpace()) {
            ++position;
        } else if (c == u'-' && position + 1 < length && sql.at(position + 1) == u'-') {
            while (position < length && sql.at(position) != u'\n')
                ++position;
        } else if (c == u'/' && position + 1 < length && sql.at(position + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), position + 2);
            position = end < 0 ? length : end + 2;
        } else {
            break;
        }
    }
    return position;
}

// The first words of the statement, upper case, outside comments.
QStringList leadingWords(const QString &sql, int count)
{
    // Stops early at the first character that cannot belong to a word, so fewer words than asked
    // may come back, or none for a text starting with a parenthesis.
    QStringList words;
    qsizetype position = 0;
    while (words.size() < count) {
        position = skipBlanks(sql, position);
        const qsizetype start = position;
        while (position < sql.size() && isIdentifierPart(sql.at(position)))
            ++position;
        if (position == start)
            break;
        words.append(sql.mid(start, position - start).toUpper());
    }
    return words;
}

// How much of the text has its :NAME translated: all of it, the part before the first word AS, or
// nothing.
enum class Scope { Everywhere, BeforeAs, Nowhere };

Scope parameterScope(const QString &sql)
{
    // Four words suffice for the longest opening to recognise: CREATE OR ALTER TRIGGER leaves
    // TRIGGER once the first three are taken off, and so gives Nowhere, while CREATE TABLE gives
    // Everywhere.
    QStringList words = leadingWords(sql, 4);
    if (words.size() >= 2 && words.at(0) == u"EXECUTE" && words.at(1) == u"BLOCK")
        return Scope::BeforeAs;
    if (words.isEmpty())
        return Scope::Everywhere;
    const QString first = words.takeFirst();
    if (first == u"CREATE" && words.size() >= 2 && words.at(0) == u"OR" && words.at(1) == u"ALTER")
        words = words.mid(2);
    else if (first != u"CREATE" && first != u"ALTER" && first != u"RECREATE")
        return Scope::Everywhere;
    static const QStringList modules = { QStringLiteral("PROCEDURE"), QStringLiteral("TRIGGER"),
        QStringLiteral("FUNCTION"), QStringLiteral("PACKAGE") };
    return !words.isEmpty() && modules.contains(words.at(0)) ? Scope::Nowhere : Scope::Everywhere;
}

ParsedSql parse(const QString &sql)
{
    ParsedSql parsed;
    const Scope scope = parameterScope(sql);
    if (scope == Scope::Nowhere) {
        parsed.sql = sql;
        return parsed;
    }
    parsed.sql.reserve(sql.size());
    const qsizetype length = sql.size();
    qsizetype position = 0;
    bool translating = true;
    while (position < length) {
        const QChar c = sql.at(position);
        if (c == u'\'' || c == u'"') {
            // A literal or quoted identifier; a doubled quote stays inside it.
            qsizetype end = position + 1;
            while (end < length) {
                if (sql.at(end) == c) {
                    // A doubled quote is stepped over as a pair, so 'it''s :X' is one piece and
                    // its :X stays text.
                    if (end + 1 < length && sql.at(end + 1) == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // Takes in the closing quote; for an unterminated literal end is already the length,
            // and the minimum keeps it there.
            end = std::min(end + 1, length);
            parsed.sql.append(QStringView(sql).mid(position, end - position));
            position = end;
        } else if ((c == u'-' && position + 1 < length && sql.at(position + 1) == u'-')
            || (c == u'/' && position + 1 < length && sql.at(position + 1) == u'*')) {
            const qsizetype end = skipBlanks(sql, position);
            parsed.sql.append(QStringView(sql).mid(position, end - position));
            position = end;
        } else if (translating && c == u':' && position + 1 < length && isIdentifierStart(sql.at(position + 1))) {
            qsizetype end = position + 1;
            while (end < length && isIdentifierPart(sql.at(end)))
                ++end;
            const QString name = sql.mid(position + 1, end - position - 1).toUpper();
            // A repeated name reuses its index: "A = :X OR B = :x OR C = :Y" gives the names X, Y
            // and the slots 0, 0, 1.
            qsizetype index = parsed.names.indexOf(name);
            if (index < 0) {
                index = parsed.names.size();
                parsed.names.append(name);
            }
            parsed.parameterSlots.push_back(int(index));
            // Taken before the "?" is appended, so it is the mark's own position in the new text,
            // not in the source.
            parsed.parameterPositions.push_back(parsed.sql.size());
            parsed.sql.append(u'?');
            position = end;
        } else if (translating && c == u'?') {
            throw Error(QStringLiteral("Positional parameter \"?\" in SQL; use named parameters (:NAME)"));
        } else if (isIdentifierStart(c)) {
            qsizetype end = position;
            while (end < length && isIdentifierPart(sql.at(end)))
                ++end;
            const QStringView word = QStringView(sql).mid(position, end - position);
            // From the word AS on, colons and question marks are copied as they stand, since they
            // belong to the block's body.
            if (scope == Scope::BeforeAs && word.compare(u"AS", Qt::CaseInsensitive) == 0)
                translating = false;
            parsed.sql.append(word);
            position = end;
        } else {
            parsed.sql.append(c);
            ++position;
        }
    }
    return parsed;
}

} // namespace

ParsedSql parseNamedParameters(const QString &sql)
{
    // A run sets, prepares and shows the same few texts for every record: each is parsed once.
    constexpr qsizetype cachedTexts = 256;
    thread_local QHash<QString, ParsedSql> parsed;
    if (const auto found = parsed.constFind(sql); found != parsed.cend())
        return *found;
    ParsedSql result = parse(sql);
    // A full cache is emptied as a whole. Callers hold copies, so this does not touch results
    // already returned, and a text whose parse throws is not stored.
    if (parsed.size() >= cachedTexts)
        parsed.clear();
    parsed.insert(sql, result);
    return result;
}

QString sqlWithValues(const QString &sql, const Parameters &values)
{
    const ParsedSql parsed = parseNamedParameters(sql);
    QStringList literals;
    for (const QString &name : parsed.names) {
        const auto value = std::find_if(values.begin(), values.end(),
            [&](const auto &given) { return given.first.compare(name, Qt::CaseInsensitive) == 0; });
        literals.append(value == values.end() || value->second.isNull()
                ? QStringLiteral("NULL")
                : u'\'' + value->second.toString().replace(u'\'', QStringLiteral("''")) + u'\'');
    }
    return withLiterals(parsed, literals);
}

QString withLiterals(const ParsedSql &parsed, const QStringList &literals)
{
    // Copies the stretches between the marks and puts a literal at each. For "A = ? AND B = ?" the
    // positions are 4 and 14, so the pieces are "A = " and " AND B = ". literals needs an entry
    // for every name.
    QString text;
    text.reserve(parsed.sql.size() + 16 * qsizetype(parsed.parameterPositions.size()));
    qsizetype from = 0;
    for (std::size_t index = 0; index < parsed.parameterPositions.size(); ++index) {
        const qsizetype position = parsed.parameterPositions[index];
        text.append(QStringView(parsed.sql).mid(from, position - from));
        text.append(literals.at(parsed.parameterSlots[index]));
        from = position + 1;
    }
    text.append(QStringView(parsed.sql).mid(from));
    return text;
}

} // namespace platform::db
