/*
 * Checks the two uses of named parameters in SQL text: `parseNamedParameters` turns them into
 * question marks for execution, and `sqlWithValues` writes the values in for reading. Both must
 * tell a real parameter from a colon inside a literal or comment.
 */
#include "platform/db/error.h"
#include "platform/db/sqlparameters.h"

#include <gtest/gtest.h>

using namespace platform::db;

namespace {

TEST(SqlParametersTest, NamesBecomeQuestionMarks)
{
    // The cases also cover what stays untouched: a colon followed by a space, and whole CREATE or
    // RECREATE statements for procedures and triggers, where `:b` is a variable. EXECUTE BLOCK is
    // mixed: the `:P` in its header becomes a question mark, the one in its body does not.
    const struct
    {
        const char16_t *sql;
        const char16_t *expected;
        QStringList names;
        // One entry per question mark, an index into `names`. In the first case `:a`, `:B_2` and
        // `:A` give the names A and B_2 and the slots 0, 1, 0, as names are upper-cased and listed
        // once.
        std::vector<int> slots;
    } cases[] = {
        { u"SELECT * FROM T WHERE A = :a AND B = :B_2 OR A = :A", u"SELECT * FROM T WHERE A = ? AND B = ? OR A = ?",
            { QStringLiteral("A"), QStringLiteral("B_2") }, { 0, 1, 0 } },
        { u"SELECT ':X', \":Y\" FROM T WHERE C = 'it''s :no' -- :Z\n AND D = :D /* :W */",
            u"SELECT ':X', \":Y\" FROM T WHERE C = 'it''s :no' -- :Z\n AND D = ? /* :W */", { QStringLiteral("D") },
            { 0 } },
        { u"UPDATE T SET A=:A,B=:B WHERE K=:K", u"UPDATE T SET A=?,B=? WHERE K=?",
            { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("K") }, { 0, 1, 2 } },
        { u"SELECT A FROM T WHERE X = : Y", u"SELECT A FROM T WHERE X = : Y", {}, {} },
        { u"CREATE OR ALTER PROCEDURE P (A INT) RETURNS (B INT) AS BEGIN B = :A; END",
            u"CREATE OR ALTER PROCEDURE P (A INT) RETURNS (B INT) AS BEGIN B = :A; END", {}, {} },
        { u"/* c */ recreate trigger T for X before insert as begin new.a = :b; end",
            u"/* c */ recreate trigger T for X before insert as begin new.a = :b; end", {}, {} },
        { u"EXECUTE BLOCK (P INT = :P) AS DECLARE V INT; BEGIN V = :P; END",
            u"EXECUTE BLOCK (P INT = ?) AS DECLARE V INT; BEGIN V = :P; END", { QStringLiteral("P") }, { 0 } },
    };
    for (const auto &test : cases) {
        const QString sql = QString::fromUtf16(test.sql);
        SCOPED_TRACE(sql.toStdString());
        const ParsedSql parsed = parseNamedParameters(sql);
        EXPECT_EQ(parsed.sql, QString::fromUtf16(test.expected));
        EXPECT_EQ(parsed.names, test.names);
        EXPECT_EQ(parsed.parameterSlots, test.slots);
    }
}

TEST(SqlParametersTest, PositionalParameterIsRefused)
{
    EXPECT_THROW(parseNamedParameters(QStringLiteral("SELECT * FROM T WHERE A = ?")), Error);
    EXPECT_NO_THROW(parseNamedParameters(QStringLiteral("SELECT '?' FROM T")));
}

// The SQL view shows the statement with its values; literals, comments and "?" inside them stay as written.
TEST(SqlParametersTest, ValuesRenderedForReading)
{
    const Parameters values = { { QStringLiteral("pkemp"), platform::data::Value(qint64(12)) },
        { QStringLiteral("NOME"), platform::data::Value(QStringLiteral("D'ÁGUA")) },
        { QStringLiteral("VAZIO"), platform::data::Value() } };
    // Names match whatever their case on either side. Even the number 12 is quoted, the quote in
    // D'ÁGUA is doubled, and OUTRO, which has no value, reads NULL just like the null VAZIO.
    EXPECT_EQ(sqlWithValues(QStringLiteral("SELECT '?:PKEMP' FROM T WHERE A = :PKEMP AND N = :Nome -- :PKEMP\n"
                                           " AND B = :PKEMP AND C = :VAZIO AND D = :OUTRO"),
                  values),
        QStringLiteral("SELECT '?:PKEMP' FROM T WHERE A = '12' AND N = 'D''ÁGUA' -- :PKEMP\n"
                       " AND B = '12' AND C = NULL AND D = NULL"));
    EXPECT_EQ(sqlWithValues(QStringLiteral("SELECT 1 FROM T"), values), QStringLiteral("SELECT 1 FROM T"));
}

} // namespace
