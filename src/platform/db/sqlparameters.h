#pragma once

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
};

// Replaces ":NAME" outside string literals, quoted identifiers and comments. The bodies of PSQL modules
// (CREATE/ALTER/RECREATE PROCEDURE, TRIGGER, FUNCTION, PACKAGE) are left alone, and in EXECUTE BLOCK only the
// input declarations before AS take parameters. A "?" of its own is an Error (parameters are named).
ParsedSql parseNamedParameters(const QString &sql);

} // namespace platform::db
