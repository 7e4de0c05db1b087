#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::db;
using platform::data::Decimal;
using platform::data::Value;

namespace {

class StatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        params.database = folder.filePath(QStringLiteral("test.fdb"));
        Connection::createDatabase(params);
        connection.open(params);
    }

    QTemporaryDir folder;
    ConnectionParams params;
    Connection connection;
};

TEST_F(StatementTest, Smoke)
{
    connection.execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), VALOR NUMERIC(15,2))"));
    connection.execute(QStringLiteral("INSERT INTO T VALUES (:ID, :NOME, :VALOR)"),
                       {{QStringLiteral("id"), 1}, {QStringLiteral("NOME"), u"Maçã"}, {QStringLiteral("VALOR"), Decimal{12345, 2}}});
    const Rows rows = connection.select(QStringLiteral("SELECT ID, NOME, VALOR FROM T"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Value(1));
    EXPECT_EQ(rows[0][1], Value(u"Maçã"));
    EXPECT_EQ(rows[0][2], Value(Decimal{12345, 2}));
    try {
        connection.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        FAIL();
    } catch (const Error &error) {
        EXPECT_EQ(error.errorCode(), errorcodes::uniqueKeyViolation) << error.message().toStdString();
        EXPECT_EQ(error.sqlCode(), -803);
        std::cerr << error.message().toStdString() << "\n";
    }
}

} // namespace
