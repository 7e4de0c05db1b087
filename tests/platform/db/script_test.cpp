/*
 * Checks SQL scripts from the splitting of the text to its effect on a Firebird database. The
 * first test calls `splitScript` alone; the others run SQL on the fixture's connection and then
 * read tables back through it, so they prove what data is left and not just that no error came.
 * Between them they also fix where transactions end: at COMMIT or ROLLBACK in the script, at a
 * failure, or in the caller's hands.
 */
#include "dbtest.h"

#include "platform/db/script.h"

using namespace platform::db;
using platform::data::Value;

namespace {

// Ten lines give six statements: both SET TERM lines only switch the terminator and are not
// returned, while COMMIT is returned like other SQL. Semicolons inside comments and quoted strings
// do not split.
TEST(SplitScriptTest, TerminatorsCommentsStringsAndLines)
{
    const QString text = QStringLiteral("-- header; with a semicolon\n"
                                        "CREATE TABLE A (X VARCHAR(10));\n"
                                        "INSERT INTO A VALUES ('a;b'); /* c; d */ INSERT INTO A VALUES (\n"
                                        "  'e');\n"
                                        "\n"
                                        "set term ^ ;\n"
                                        "CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('x'); END^\n"
                                        "SET TERM ;^\n"
                                        "COMMIT;\n"
                                        "SELECT * FROM A");
    const std::vector<ScriptStatement> statements = splitScript(text);
    ASSERT_EQ(statements.size(), 6u);
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_EQ(statements[0].sql, u"-- header; with a semicolon\nCREATE TABLE A (X VARCHAR(10))");
    EXPECT_EQ(statements[1].sql, u"INSERT INTO A VALUES ('a;b')");
    EXPECT_EQ(statements[1].line, 3);
    EXPECT_EQ(statements[2].sql, u"/* c; d */ INSERT INTO A VALUES (\n  'e')");
    EXPECT_EQ(statements[2].line, 3);
    EXPECT_EQ(statements[3].sql, u"CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('x'); END");
    EXPECT_EQ(statements[3].line, 7);
    EXPECT_EQ(statements[4].sql, u"COMMIT");
    EXPECT_EQ(statements[5].sql, u"SELECT * FROM A");
    // The end of the text closes the last statement, which has no terminator.
    EXPECT_EQ(statements[5].line, 10);
}

using ScriptTest = DbTest;

TEST_F(ScriptTest, RunsDdlProceduresAndDataLikeIsql)
{
    Script script(connection);
    script.run(QStringLiteral("SET SQL DIALECT 3;\n"
                              "CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));\n"
                              "CREATE GENERATOR GEN_ITEM;\n"
                              "SET TERM !! ;\n"
                              "CREATE TRIGGER ITEM_BI FOR ITEM BEFORE INSERT AS\n"
                              "BEGIN\n"
                              "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_ITEM, 1); -- keys from the generator\n"
                              "END!!\n"
                              "SET TERM ; !!\n"
                              "INSERT INTO ITEM (NOME) VALUES ('um; dois');\n"
                              "INSERT INTO ITEM (NOME) VALUES ('três');\n"
                              "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_USER', 'ANA');\n"));
    // Counted are the table, the generator, the trigger, two INSERTs and the EXECUTE PROCEDURE;
    // SET SQL DIALECT and both SET TERM lines add nothing.
    EXPECT_EQ(script.executedCount(), 6);
    const Rows rows = connection.select(QStringLiteral("SELECT ID, NOME FROM ITEM ORDER BY ID"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], Value(u"um; dois"));
    // Neither INSERT gives an ID: the trigger draws 1 and then 2 from the generator.
    EXPECT_EQ(rows[1][0], Value(2));
}

TEST_F(ScriptTest, ErrorNamesTheLineAndRollsBackPendingData)
{
    Script script(connection);
    const Error error = errorOf([&] {
        script.run(QStringLiteral("INSERT INTO VERSAO VALUES (1);\n"
                                  "COMMIT;\n"
                                  "INSERT INTO VERSAO VALUES (2);\n"
                                  "\n"
                                  "INSERT INTO VERSAO VALUES ('x');\n"));
    });
    EXPECT_TRUE(error.message().startsWith(u"Line 5: ")) << error.message().toStdString();
    EXPECT_NE(error.errorCode(), 0);
    const Rows rows = connection.select(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    ASSERT_EQ(rows.size(), 1u); // committed before the failure
    EXPECT_EQ(rows[0][0], Value(1));
}

TEST_F(ScriptTest, RollbackStatementAndCallersTransaction)
{
    Script(connection).run(QStringLiteral("INSERT INTO VERSAO VALUES (1); ROLLBACK; INSERT INTO VERSAO VALUES (2);"));
    EXPECT_EQ(connection.select(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"))[0][0], Value(2));

    Transaction transaction(connection);
    Script script(connection);
    script.setTransaction(&transaction);
    script.run(QStringLiteral("INSERT INTO VERSAO VALUES (3);"));
    // With a transaction supplied, `run` leaves it open and the caller decides the outcome. Had
    // the script committed, the count below would be 2 instead of 1.
    EXPECT_TRUE(transaction.isActive());
    transaction.rollback();
    EXPECT_EQ(count(QStringLiteral("VERSAO")), 1);
}

TEST_F(ScriptTest, FixtureProceduresKeepContextAndLog)
{
    // The context has to be set before ADDLOG runs, since the log rows take user, CPF and database
    // number from it. It belongs to the attachment, so it must be read back on the same
    // connection.
    Script(connection)
        .run(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_USER', 'MARIA D''ÁVILA');\n"
                            "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_CPF', '123.456.789-09');\n"
                            "EXECUTE PROCEDURE SET_CONTEXTO('_DB', '3');\n"
                            "EXECUTE PROCEDURE ADDLOG('entrou no sistema', 'ACESSO', NULL, -1);\n"
                            "EXECUTE PROCEDURE ADDLOG('tabela', 'msg', 'cadcli', 7);\n"));
    EXPECT_EQ(connection.select(
                  QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_USER') FROM RDB$DATABASE"))[0][0],
        Value(u"MARIA D'ÁVILA"));
    const Rows rows = connection.select(
        QStringLiteral("SELECT DB, USUARIO, CPF, ACAO, TABELA, LOG, DATA, ID FROM LOG_DB ORDER BY PK_LOG_DB"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], Value(3)); // -1: the session's database number
    EXPECT_EQ(rows[0][1], Value(u"MARIA D'ÁVILA"));
    EXPECT_EQ(rows[0][2], Value(u"123.456.789-09"));
    EXPECT_EQ(rows[0][3], Value(u"ACESSO"));
    EXPECT_TRUE(rows[0][4].isNull());
    EXPECT_EQ(rows[0][5], Value(u"entrou no sistema"));
    EXPECT_EQ(rows[0][6], Value(QDate::currentDate()));
    EXPECT_FALSE(rows[0][7].isNull());
    // The 7 passed in is kept, not replaced by the session's 3. Action and table are stored in
    // upper case, while the log text of row 0 kept its lower case.
    EXPECT_EQ(rows[1][0], Value(7));
    EXPECT_EQ(rows[1][3], Value(u"MSG"));
    EXPECT_EQ(rows[1][4], Value(u"CADCLI"));
}

TEST_F(ScriptTest, NegativeKeyIsReplacedByTheDatabase)
{
    // Two unlike negative keys show that the size of the number does not matter: they become 1 and
    // 2 in insertion order. Sorting by file name, not by key, ties each result to its INSERT.
    database.load(
        QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB) VALUES (-1, 'A.XML', 1);\n"
                       "INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, DB) VALUES (-58213, 'B.XML', 1);"));
    const Rows rows = connection.select(QStringLiteral("SELECT PK_XMLFORFILES FROM XMLFORFILES ORDER BY NOMEARQUIVO"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], Value(1));
    EXPECT_EQ(rows[1][0], Value(2));
}

} // namespace
