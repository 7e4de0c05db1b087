#pragma once

#include "connection.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::db {

// SQL text with its named parameters replaced by "?".
struct ParsedSql
{
    QString sql;
    QStringList names; // distinct, upper case, in order of first appearance
    std::vector<int> parameterSlots; // for each "?" of sql, the index of its name in names
    std::vector<qsizetype> parameterPositions; // for each "?" of sql, its position there
};

// Replaces ":NAME" outside string literals, quoted identifiers and comments. The bodies of PSQL modules
// (CREATE/ALTER/RECREATE PROCEDURE, TRIGGER, FUNCTION, PACKAGE) are left alone, and in EXECUTE BLOCK only the
// input declarations before AS take parameters. A "?" of its own is an Error (parameters are named).
ParsedSql parseNamedParameters(const QString &sql);

// The parsed text with each "?" replaced by the literal of its name (literals[i] for names[i]).
QString withLiterals(const ParsedSql &parsed, const QStringList &literals);

// The text for reading (an SQL view): each named parameter replaced by its value as a quoted literal with quotes
// doubled, NULL when null or not given. The statement itself runs with the parameters.
QString sqlWithValues(const QString &sql, const Parameters &values);

} // namespace platform::db
