/*
 * Checks that database failures arrive as Error objects with usable codes and readable text, and
 * that a failure leaves the connection in a known state. Many tests provoke a failure through
 * errorOf, which hands back the caught Error for inspection, on the fixture database that DbTest
 * opens. Codes are compared with named constants or SQL codes, while other tests count what
 * remains open afterwards or use the connection again.
 */
#include "dbtest.h"

#include <QTemporaryDir>

using namespace platform::db;

namespace {

using ErrorTest = DbTest;

TEST_F(ErrorTest, UniqueKeyViolation)
{
    connection.execute(
        QStringLiteral("INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('U', 'A', 'S', 'Ç')"));
    // The identical row a second time breaks the primary key, while the first insert, outside
    // errorOf, must succeed.
    const Error error = errorOf([&] {
        connection.execute(
            QStringLiteral("INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('U', 'A', 'S', 'Ç')"));
    });
    EXPECT_EQ(error.errorCode(), errorcodes::uniqueKeyViolation);
    EXPECT_EQ(error.sqlCode(), -803);
    EXPECT_GE(error.errorCodes().size(), 2u);
    EXPECT_TRUE(error.message().contains(u"PK_TAB_INIDB")) << error.message().toStdString();
    EXPECT_TRUE(error.message().contains(u"'Ç'")) << error.message().toStdString(); // the key, decoded
    EXPECT_EQ(QString::fromStdString(error.what()), error.message());
}

TEST_F(ErrorTest, SqlErrors)
{
    const Error syntax = errorOf([&] { connection.select(QStringLiteral("SELEC * FROM CADCLI")); });
    EXPECT_EQ(syntax.errorCode(), errorcodes::dynamicSqlError);
    EXPECT_EQ(syntax.sqlCode(), -104);

    const Error unknownTable = errorOf([&] { connection.select(QStringLiteral("SELECT * FROM NAO_EXISTE")); });
    EXPECT_EQ(unknownTable.sqlCode(), -204);

    const Error unknownColumn = errorOf([&] { connection.select(QStringLiteral("SELECT NADA FROM CADCLI")); });
    EXPECT_EQ(unknownColumn.sqlCode(), -206);
    EXPECT_TRUE(unknownColumn.message().toUpper().contains(u"COLUMN UNKNOWN"));

    const Error notNull
        = errorOf([&] { connection.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (NULL)")); });
    EXPECT_EQ(notNull.errorCode(), errorcodes::notNullViolation);

    // A parameter marker left without a value is refused with code 0, unlike the failures above,
    // which carry a database code.
    EXPECT_EQ(
        errorOf([&] { connection.select(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE 1 = ?")); }).errorCode(), 0);
    EXPECT_FALSE(errorOf([&] { connection.execute(QStringLiteral("   ")); }).message().isEmpty());
}

TEST_F(ErrorTest, MissingDatabaseAndWrongPath)
{
    // The folder exists, so the first path lacks only the file and the second its parent folders
    // too; both must end as the same I/O error.
    QTemporaryDir folder;
    ConnectionParams params = database.params();
    for (const QString &path : { folder.filePath(QStringLiteral("nao-existe.fdb")),
             folder.filePath(QStringLiteral("pasta/que/nao/existe/MIRU2026.FDB")) }) {
        params.database = path;
        Connection missing;
        const Error error = errorOf([&] { missing.open(params); });
        EXPECT_EQ(error.errorCode(), errorcodes::ioError) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(path));
        EXPECT_FALSE(missing.isOpen());
        EXPECT_THROW(missing.select(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), Error);
    }
}

TEST_F(ErrorTest, AWrongPasswordIsRefusedByTheServerWithItsOwnReason)
{
    if (testsupport::testServerAddress().isEmpty())
        GTEST_SKIP() << "the embedded engine does not check passwords";
    ConnectionParams params = database.params();
    params.password = QStringLiteral("errada");
    Connection refused;
    const Error error = errorOf([&] { refused.open(params); });
    EXPECT_EQ(error.errorCode(), errorcodes::loginFailed) << error.message().toStdString();
    // A refused login must not look like a dropped connection, and the message must not reveal the
    // password that was tried.
    EXPECT_FALSE(error.isConnectionLost());
    EXPECT_FALSE(error.message().contains(QStringLiteral("errada")));
}

TEST_F(ErrorTest, UnsupportedCharacterSet)
{
    ConnectionParams params = database.params();
    params.charset = QStringLiteral("KLINGON");
    Connection other;
    EXPECT_THROW(other.open(params), Error);
}

TEST_F(ErrorTest, LostConnectionIsAnErrorAndCloseStillWorks)
{
    Transaction transaction(connection);
    transaction.start();
    Statement statement(connection, QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
    statement.setTransaction(&transaction);
    // Runs once while the attachment lives, so the failure of the second run comes from the lost
    // attachment and not from the SQL.
    statement.execute();

    // Another attachment ends this one, as a server shutdown would.
    Connection killer(database.params());
    // CURRENT_CONNECTION is the killer's own attachment here, so it survives while the tested one
    // is ended.
    killer.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));

    const Error error = errorOf([&] { statement.execute(); });
    EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
    // Closing has to clean up on the client side although the server end is gone, and it also
    // makes the transaction object inactive. Opening without arguments then reuses the parameters
    // of the earlier open.
    EXPECT_NO_THROW(connection.close());
    EXPECT_FALSE(transaction.isActive());
    connection.open();
    EXPECT_EQ(count(QStringLiteral("CADCLI")), 0);
}

} // namespace

namespace {

TEST_F(ErrorTest, ErrorPathsLeaveNoTransactionOrStatementBehind)
{
    connection.execute(
        QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, B BLOB SUB_TYPE TEXT, D DATE)"));
    connection.execute(QStringLiteral("INSERT INTO T (ID, B) VALUES (1, 'x')"));
    // The entries fail in different ways: an unknown table, a duplicate of row 1, a date given for
    // a text blob, a text that is no date, a division by zero at ID 1 (1 - 1 = 0), and a value for
    // a parameter name the SQL lacks.
    const std::function<void()> failures[] = {
        [&] { connection.select(QStringLiteral("SELECT * FROM NAO_EXISTE")); },
        [&] { connection.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)")); },
        [&] {
            connection.execute(
                QStringLiteral("INSERT INTO T (ID, B) VALUES (2, :B)"), { { QStringLiteral("B"), QDate(2026, 1, 1) } });
        },
        [&] {
            connection.execute(
                QStringLiteral("INSERT INTO T (ID, D) VALUES (3, :D)"), { { QStringLiteral("D"), u"ontem" } });
        },
        [&] { connection.select(QStringLiteral("SELECT 1 / (ID - 1) FROM T")); },
        [&] {
            connection.select(QStringLiteral("SELECT B FROM T WHERE ID = :NAO"), { { QStringLiteral("SIM"), 1 } });
        },
    };
    for (const auto &failure : failures)
        EXPECT_THROW(failure(), Error);
    {
        // Started but not ended by hand, so leaving the block has to end it; otherwise the
        // transaction count below would be 2.
        Transaction transaction(connection);
        transaction.start();
        EXPECT_THROW(connection.execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)")), Error);
    }

    // Only the monitoring query's own transaction and statement remain.
    const Rows rows = connection.select(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION),"
                       " (SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION),"
                       " (SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0) FROM RDB$DATABASE"));
    EXPECT_EQ(rows[0][0].toInt64(), 1);
    EXPECT_EQ(rows[0][1].toInt64(), 1);
    // SYSTEM_FLAG 0 leaves out the engine's own attachments, so 1 means that no other test
    // connection is left over.
    EXPECT_EQ(rows[0][2].toInt64(), 1);
}

} // namespace

namespace {

// Needs no fixture database, because the open is meant to fail: the folder Usuários is not created
// inside the temporary directory.
TEST(ErrorMessageTest, PathWithAccentsIsReadable)
{
    QTemporaryDir folder;
    ConnectionParams params;
    params.user = QStringLiteral("SYSDBA");
    params.database = folder.filePath(QStringLiteral("Usuários/Exercício.fdb"));
    Connection connection;
    try {
        connection.open(params);
        FAIL();
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(params.database)) << error.message().toStdString();
    }
}

} // namespace
