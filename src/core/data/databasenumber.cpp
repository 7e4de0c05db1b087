/*
 * Builds the clauses on the database number from the data module's TCadCli, and gives empty text
 * when the module has none.
 */
#include "core/data/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"

namespace core {

QString databaseFilter(Tdm &dm, const QString &alias, const QString &keyword)
{
    return dm.CadCli ? dm.CadCli->FiltraDB(alias, keyword) : QString();
}

QString sameDatabase(Tdm &dm, const QString &a, const QString &b)
{
    return dm.CadCli && dm.CadCli->GetDB() >= 0 ? QStringLiteral(" AND %1.DB = %2.DB").arg(a, b) : QString();
}

} // namespace core
