/*
 * Tests the import of the chart of accounts from CONPLA_KAVO into CONPLA_KAVO_MATRIZ, and the
 * running of a single statement, on a real fixture database. The start method loads accounts and a
 * client record, creates the application context and selects database number 1. The tests then run
 * the import in that session and read the outcome over a separate owner connection, which sees
 * only committed rows.
 */
#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/generaldb.h"

#include <gtest/gtest.h>

namespace {

// Accounts of two database numbers: synthetic ones, accounts without entries and the groups 795/896.
QString planoDeContas()
{
    QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);");
    struct Conta
    {
        int db;
        const char *balco;
        const char *tipo;
        const char *tipoMatriz;
        bool lancada;
    };
    // For a session of number 1 the full import takes 111110100, 795110000 and 896110000.
    // 111110200 is left out for its type S, and 111110300 because its only entry belongs to number
    // 2.
    const Conta contas[] = {
        // Another database's, with the same numbers, first: its relation type and its entry of an account that
        // has none in the session's.
        { 2, "111110100", "A", "OB", true },
        { 2, "111110300", "A", "", true },
        { 1, "111110100", "A", "", true },
        { 1, "111110200", "S", "", true }, // synthetic
        { 1, "111110300", "A", "", false }, // no entries
        { 1, "795110000", "A", "PL", true },
        { 1, "896110000", "A", "", true },
    };
    for (const Conta &conta : contas) {
        // The doubled quote stores the title as CONTA D'111110100, while the tests expect CONTA
        // D111110100 in the target table: the import drops the quote. An empty relation type is
        // stored as NULL, not as empty text.
        sql += QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, D_C, "
                              "IDENTIFICADOR_SUP_FINAN, TIPO, TIPO_MATRIZ) "
                              "VALUES (-1, %1, '%2', 'CONTA D''%2', 'D', 'F', '%3', %4);")
                   .arg(conta.db)
                   .arg(QLatin1String(conta.balco), QLatin1String(conta.tipo),
                       *conta.tipoMatriz ? QStringLiteral("'%1'").arg(QLatin1String(conta.tipoMatriz))
                                         : QStringLiteral("NULL"));
        if (conta.lancada)
            sql += QStringLiteral("INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO) VALUES (-1, %1, '%2');")
                       .arg(conta.db)
                       .arg(QLatin1String(conta.balco));
    }
    return sql;
}

class PlanoMatrizTest : public ::testing::Test
{
protected:
    // The exercise and the state are parameters because the import depends on both. The context
    // has to be created before the refresh, since the central data module does not exist until
    // then.
    void start(const QString &exercicio, const QString &estado)
    {
        installation.load(planoDeContas() + clientRecordSql(1, exercicio, estado));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    QStringList matriz() const
    {
        QStringList result;
        // There is no filter on DB, so a row imported from another number would show up in the
        // comparison. A null relation type is read as a dash.
        for (const platform::db::Row &row : installation.ownerConnection()->select(
                 QStringLiteral("SELECT DB, BALCO, TITCO, D_C, ISF, TIPO, COALESCE(TIPO_MATRIZ, '-') FROM "
                                "CONPLA_KAVO_MATRIZ ORDER BY BALCO"))) {
            QStringList values;
            for (const platform::data::Value &value : row)
                values << value.toString();
            result << values.join(u'|');
        }
        return result;
    }

    // Declared before the context, so it is destroyed after it: the databases and the recording
    // dialogs outlast the program's session.
    ExerciseInstallation installation;
    core::ApplicationContext context;
};

} // namespace

TEST_F(PlanoMatrizTest, TheAnalyticAccountsWithEntriesOfTheSession)
{
    start(QStringLiteral("2024"), QStringLiteral("RJ"));
    // The account is already in the target with an old title and a relation, so the import has to
    // update the row instead of adding a second one.
    installation.load(
        QStringLiteral("INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TITCO, CONTA_MATRIZ) "
                       "VALUES (-1, 1, '111110100', 'ANTIGO', '1.1.1.1.1.01.00');"));
    core::ImportaPlanoContasMatriz();
    EXPECT_TRUE(installation.dialogs.messages().isEmpty()) << installation.dialogs.texts().join(u'|').toStdString();
    // ANTIGO has given way to the current title. The dash for 111110100 shows that the OB of
    // number 2 was not picked up.
    EXPECT_EQ(matriz(),
        (QStringList {
            QStringLiteral("1|111110100|CONTA D111110100|D|F|A|-"),
            QStringLiteral("1|795110000|CONTA D795110000|D|F|A|PL"),
            QStringLiteral("1|896110000|CONTA D896110000|D|F|A|-"),
        }));
    // The relation made by the user stays.
    EXPECT_EQ(installation.ownerConnection()
                  ->select(QStringLiteral("SELECT CONTA_MATRIZ FROM CONPLA_KAVO_MATRIZ WHERE BALCO = '111110100'"))
                  .front()
                  .front()
                  .toString(),
        QStringLiteral("1.1.1.1.1.01.00"));
}

TEST_F(PlanoMatrizTest, EarlierExercisesAndMtFollowTheTreasuryParameter)
{
    start(QStringLiteral("2026"), QStringLiteral("MT"));
    // The row of number 2 is inserted first and says S, so a lookup that ignored DB could take it.
    // The session's own N keeps the groups 795 and 896 out.
    installation.load(QStringLiteral("INSERT INTO PARAMSTN (PK_PARAMSTN, DB, MSC89) VALUES (-1, 2, 'S');"
                                     "INSERT INTO PARAMSTN (PK_PARAMSTN, DB, MSC89) VALUES (-1, 1, 'N');"));
    core::ImportaPlanoContasMatriz();
    EXPECT_EQ(matriz(), QStringList { QStringLiteral("1|111110100|CONTA D111110100|D|F|A|-") });

    installation.load(QStringLiteral("UPDATE PARAMSTN SET MSC89 = 'S' WHERE DB = 1;"));
    // The second run adds the two accounts that are now allowed and does not repeat the one
    // already there: 1 + 2 = 3.
    core::ImportaPlanoContasMatriz();
    EXPECT_EQ(matriz().size(), 3);
}

TEST_F(PlanoMatrizTest, AFailedImportLeavesNothingWritten)
{
    start(QStringLiteral("2024"), QStringLiteral("RJ"));
    // The trigger refuses one account and accepts the other two, so the table ends up empty only
    // if their rows are undone as well. The grant lets an account other than the owner raise the
    // exception, and SET TERM is needed because the trigger body contains semicolons.
    installation.load(QStringLiteral("CREATE EXCEPTION E_RECUSADA 'conta recusada';\n"
                                     "GRANT USAGE ON EXCEPTION E_RECUSADA TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER MATRIZ_BI FOR CONPLA_KAVO_MATRIZ BEFORE INSERT AS BEGIN "
                                     "IF (NEW.BALCO = '896110000') THEN EXCEPTION E_RECUSADA; END^\n"
                                     "SET TERM ; ^\n"));
    core::Tdm &dm = *core::dm();
    // The caller writes a row of its own before the import, to show that a failure undoes the
    // import's work and nothing earlier in the same transaction.
    dm.Conexao.StartTransaction();
    dm.Conexao.ExecSQL(
        QStringLiteral("INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('U', 'F', 'S', 'K')"));

    core::ImportaPlanoContasMatriz();
    // The failure reaches the user as one error message and does not come out of the call as an
    // exception.
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().front().type, platform::ui::MessageType::Error);
    EXPECT_EQ(installation.dialogs.messages().front().text,
        QStringLiteral("Erro ao importar plano de contas para a matriz."));
    // The caller's transaction goes on, without any row of the import.
    ASSERT_TRUE(dm.Conexao.InTransaction());
    EXPECT_TRUE(dm.Conexao.select(QStringLiteral("SELECT * FROM CONPLA_KAVO_MATRIZ")).empty());
    // A USER_SESSION variable belongs to the connection and can outlast the transaction, so it
    // must be empty again after a failed import too.
    EXPECT_EQ(
        dm.Conexao
            .select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES') FROM RDB$DATABASE"))
            .front()
            .front()
            .toString(),
        QString());
    // After the commit the owner connection finds the caller's row and still nothing of the
    // import.
    dm.Conexao.Commit();
    EXPECT_TRUE(matriz().isEmpty());
    EXPECT_EQ(installation.ownerConnection()->select(QStringLiteral("SELECT * FROM TAB_INIDB")).size(), 1u);
}

TEST(ExecutaSQL, RunsOneStatementOnTheCentralConnection)
{
    ExerciseInstallation installation;
    installation.load(clientRecordSql(1, QStringLiteral("2026")));
    EXPECT_FALSE(core::ExecutaSQL(QStringLiteral("UPDATE CADCLI SET CID = 'X'"))); // no central data module
    core::ApplicationContext context;
    context.create({ QStringLiteral("kavoqz") });
    EXPECT_TRUE(core::ExecutaSQL(QStringLiteral("UPDATE CADCLI SET CID = 'NOVA'")));
    // An SQL error comes back as false only: no exception leaves the call, and the last check
    // finds no message.
    EXPECT_FALSE(core::ExecutaSQL(QStringLiteral("UPDATE NAO_EXISTE SET A = 1")));
    // Another connection already reads NOVA, so the successful statement was committed within its
    // call.
    EXPECT_EQ(
        installation.ownerConnection()->select(QStringLiteral("SELECT CID FROM CADCLI")).front().front().toString(),
        QStringLiteral("NOVA"));
    EXPECT_TRUE(core::VerificaNovoAdiantamento());
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
}
