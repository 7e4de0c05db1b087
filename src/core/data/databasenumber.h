#pragma once

#include <QString>

namespace core {

class Tdm;

// The database-number pair: databaseFilter keeps a table to the session's database number, sameDatabase joins two
// tables on it. Both give nothing without a database number (a database whose VERSAO.NROSCRIPT is below 15344, before
// the multi-database layout) or without a session context.
//
// A join written literally ("AND D.DB = A.DB") is not the pair: it reads as sameDatabase does in the multi-database
// layout and still holds without it, keeping the rows of one number, since the tables joined on DB carry the column,
// with the database's number on every row, in both layouts (the generators' statements join on it whatever the
// layout). Without the layout only the pair's clauses drop out.
//
// In one statement the joins on DB are written one way: all through sameDatabase, or all literally where the
// statement's fixed text carries them in its joins; never both. The table that carries the session's number is kept
// to it through databaseFilter either way.

// The clause that keeps a table to the session's database number (" AND A.DB = n ", the keyword and the alias in
// front).
QString databaseFilter(Tdm &dm, const QString &alias = {}, const QString &keyword = QStringLiteral("AND"));
// " AND <a>.DB = <b>.DB": a join kept to rows of one database number.
QString sameDatabase(Tdm &dm, const QString &a, const QString &b);

} // namespace core
