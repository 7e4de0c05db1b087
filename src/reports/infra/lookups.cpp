/*
 * Looks up accounts and entity names by SELECTs on the session's connection: the values go in as
 * bound parameters, and only the column picked by `full` and the text of databaseFilter become
 * part of the SQL.
 */
#include "lookups.h"

#include "databasenumber.h"

#include "core/data/basedados.h"

namespace reports::infra {

QList<AccountNumber> accountsNumbered(core::Tdm &dm, const QString &number, bool full)
{
    // The filter continues the WHERE clause, so it has to follow the condition; with `full` that
    // condition reads "CONTAC = :NUMERO".
    const platform::db::Rows rows
        = dm.Conexao.select(QStringLiteral("SELECT CONTA, CONTAC, EMPRESA FROM DESCON WHERE %1 = :NUMERO")
                                .arg(full ? QStringLiteral("CONTAC") : QStringLiteral("CONTA"))
                + databaseFilter(dm),
            { { QStringLiteral("NUMERO"), number } });
    QList<AccountNumber> accounts;
    // The row is read by position, in the order of the SELECT list: CONTA, CONTAC, EMPRESA.
    for (const platform::db::Row &row : rows)
        accounts.append({ row.at(0).toString(), row.at(1).toString(), row.at(2).toInt() });
    return accounts;
}

QString accountResource(core::Tdm &dm, const QString &conta)
{
    const platform::db::Rows rows = dm.Conexao.select(
        QStringLiteral("SELECT FIRST 1 RECUR FROM DESCON WHERE CONTA = :CONTA") + databaseFilter(dm),
        { { QStringLiteral("CONTA"), conta } });
    return rows.empty() ? QString() : rows.front().at(0).toString();
}

QString entityName(core::Tdm &dm, int empresa)
{
    const platform::db::Rows rows
        = dm.Conexao.select(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA") + databaseFilter(dm),
            { { QStringLiteral("EMPRESA"), empresa } });
    return rows.empty() ? QString() : rows.front().at(0).toString();
}

} // namespace reports::infra
