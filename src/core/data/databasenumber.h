#pragma once

#include <QString>

namespace core {

class Tdm;

// The database-number pair: every statement that keeps its rows to the session's database number writes the clause
// through these two, and both give nothing without a database number (a database before the multi-database layout)
// or without a session context.
//
// In one statement the joins on DB are written one way: all through sameDatabase, or all literally ("AND D.DB = A.DB")
// where the statement's fixed text carries them in its joins; never both. The table that carries the session's
// number is kept to it through databaseFilter either way.

// The clause that keeps a table to the session's database number (" AND A.DB = n ", the keyword and the alias in
// front).
QString databaseFilter(Tdm &dm, const QString &alias = {}, const QString &keyword = QStringLiteral("AND"));
// " AND <a>.DB = <b>.DB": a join kept to rows of one database number.
QString sameDatabase(Tdm &dm, const QString &a, const QString &b);

} // namespace core
