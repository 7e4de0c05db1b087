/*
 * Checks how SQL is kept to one database number under two schema layouts, which the script number
 * stored in VERSAO selects. For each layout the test builds a new installation with two entities
 * that share EMPRESA 1 but differ in DB, opens the data module and refreshes the client of number
 * 3. It compares the fragments returned by the two helpers with the expected text, then runs the
 * joins to see which entities they really meet.
 */
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/databasenumber.h"

#include <gtest/gtest.h>

namespace {

// The entity names that the client record of database 3 meets through a join on EMPRESA and the given DB text.
QStringList clientEntities(core::Tdm &dm, const QString &join)
{
    QStringList names;
    // The join text lands inside the ON parentheses, so it must be empty or begin with AND.
    const auto rows = dm.Conexao.select(QStringLiteral("SELECT ENT.NOME FROM CADCLI CC"
                                                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = CC.EMPRESA%1)"
                                                       " WHERE CC.DB = 3 ORDER BY ENT.PK_TABEMPRESA")
                                            .arg(join));
    for (const auto &row : rows)
        names << row.front().toString();
    return names;
}

} // namespace

// The literal join holds in both layouts; the pair and the filter only in the multi-database one.
TEST(DatabaseNumber, TheLiteralJoinKeepsToOneNumberInBothLayouts)
{
    const QString literal = QStringLiteral(" AND ENT.DB = CC.DB");
    struct Case
    {
        int script;
        QString pair;
        QString filter;
    };
    // The two script numbers are neighbours and so pin the switch: at 15343 both helpers return
    // empty text, at 15344 they return a condition.
    const Case cases[] = {
        { 15343, QString(), QString() },
        { 15344, literal, QStringLiteral("  AND ENT.DB = 3 ") },
    };
    for (const Case &testCase : cases) {
        ExerciseInstallation installation(2026);
        // The look-alike entity of another number comes first.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1);").arg(testCase.script)
            + clientRecordSql(3, QStringLiteral("2026"))
            + QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 4, 1, 'OUTRA');"
                             "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 3, 1, 'PROPRIA');"));
        core::Tdm dm;
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(3);

        EXPECT_EQ(core::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("CC")), testCase.pair)
            << testCase.script;
        EXPECT_EQ(core::databaseFilter(dm, QStringLiteral("ENT")), testCase.filter) << testCase.script;
        EXPECT_EQ(clientEntities(dm, literal), QStringList { QStringLiteral("PROPRIA") }) << testCase.script;
        // An empty pair leaves the join on EMPRESA alone, so both entities match the client, in
        // key order. With the pair, only the entity of DB 3 is left.
        const QStringList throughThePair = testCase.pair.isEmpty()
            ? QStringList { QStringLiteral("OUTRA"), QStringLiteral("PROPRIA") }
            : QStringList { QStringLiteral("PROPRIA") };
        EXPECT_EQ(
            clientEntities(dm, core::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("CC"))), throughThePair)
            << testCase.script;
    }
}
