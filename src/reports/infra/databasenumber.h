#pragma once

#include <QString>

namespace core {
class Tdm;
}

namespace reports::infra {

// The clause that keeps a table to the session's database number (" AND A.DB = n ", the keyword and the alias in
// front), or nothing without a database number or a session.
QString databaseFilter(core::Tdm &dm, const QString &alias = {}, const QString &keyword = QStringLiteral("AND"));
// " AND <a>.DB = <b>.DB": a join kept to rows of one database number, or nothing without a database number.
QString sameDatabase(core::Tdm &dm, const QString &a, const QString &b);

} // namespace reports::infra
