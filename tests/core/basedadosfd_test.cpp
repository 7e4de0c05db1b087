/*
 * Runs TDmFD against a real exercise database and checks how it saves queries with cached updates,
 * runs direct statements, looks up parameters and client data, copies datasets and builds its
 * connection settings. The fixture opens three queries on one TDmFD connection, and the tests
 * queue rows in them, some with a key that already exists, to force a failure at a chosen point.
 * Results are mostly read back through the installation's own connection, which shows what was
 * committed rather than what the saving connection sees. The last two tests build their own
 * installation, since they need a missing database or rows of two database numbers.
 */
#include "exercisedatabase.h"
#include "recordingdialogs.h"

#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "platform/db/error.h"

#include <gtest/gtest.h>

using core::TDmFD;
using Intercept::FireDAC::TFDQuery;
using platform::data::Value;

namespace {

class DmFDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The EXISTE row is the collision target: a queued row with the same CODIGO_USER, ARQUIVO,
        // SECAO and CHAVE fails when it is applied.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026"))
            + QStringLiteral("INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE, VALOR) VALUES ('U', 'EXISTE', "
                             "'S', 'K', 'V');"));
        dm.DataModuleCreate();
        for (TFDQuery *query : { &um, &dois, &tres }) {
            query->setConnection(&dmFD.FDCnx);
            query->setCachedUpdates(true);
            // Each query filters on its own name, which no stored row carries yet, so all three
            // open empty and changeCount starts from zero.
            query->setSql(QStringLiteral("SELECT * FROM TAB_INIDB WHERE ARQUIVO = '%1'").arg(query->name()));
            query->open();
        }
    }

    // A new row of the query's own file; with a key that exists it fails when applied.
    static void acrescenta(TFDQuery &query, const QString &arquivo = {})
    {
        query.append();
        query.fieldByName(QStringLiteral("CODIGO_USER")).setValue(QStringLiteral("U"));
        // The other three key columns are the same in every call, so ARQUIVO alone decides the
        // outcome: the query's name inserts cleanly the first time, EXISTE collides.
        query.fieldByName(QStringLiteral("ARQUIVO")).setValue(arquivo.isEmpty() ? query.name() : arquivo);
        query.fieldByName(QStringLiteral("SECAO")).setValue(QStringLiteral("S"));
        query.fieldByName(QStringLiteral("CHAVE")).setValue(QStringLiteral("K"));
        // With cached updates on, post only queues the row; the key is not checked by the database
        // until a save applies it.
        query.post();
    }

    // Returns the committed ARQUIVO values in sorted order. Reading through the owner's connection
    // keeps work still open on dmFD.FDCnx out of the list.
    QStringList gravados() const
    {
        QStringList arquivos;
        for (const platform::db::Row &row :
            installation.ownerConnection()->select(QStringLiteral("SELECT ARQUIVO FROM TAB_INIDB ORDER BY 1")))
            arquivos << row.front().toString();
        return arquivos;
    }

    ExerciseInstallation installation;
    core::Tdm dm;
    // Declaration order matters: dmFD refers to dm, and the queries hold a pointer to dmFD.FDCnx,
    // so they must be destroyed before it, and it before dm.
    TDmFD dmFD { dm };
    TFDQuery um { QStringLiteral("QrUm") };
    TFDQuery dois { QStringLiteral("QrDois") };
    TFDQuery tres { QStringLiteral("QrTres") };
};

} // namespace

TEST_F(DmFDTest, SeveralQueriesAreSavedAllOrNothing)
{
    // The good row goes first, so it has already been applied when QrDois fails; only a rollback
    // of the whole group can keep QrUm out of the table.
    acrescenta(um);
    acrescenta(dois, QStringLiteral("EXISTE"));
    EXPECT_FALSE(dmFD.SalvarQuery(dmFD.FDCnx, { &um, &dois, &tres }, -1));
    EXPECT_EQ(gravados(), QStringList { QStringLiteral("EXISTE") });
    // A failed group save also drops the queued rows, including the one that applied without
    // error. That is why the same QrUm row can be queued again below.
    EXPECT_EQ(um.changeCount(), 0);
    EXPECT_EQ(dois.changeCount(), 0);
    EXPECT_FALSE(dmFD.FDCnx.InTransaction());

    acrescenta(um);
    acrescenta(tres);
    EXPECT_TRUE(dmFD.SalvarQuery(dmFD.FDCnx, { &um, &dois, &tres }, -1));
    // The list is sorted by name, so QrTres stands before QrUm whatever the order of saving.
    // QrDois has nothing queued this time and does not stop the group.
    EXPECT_EQ(gravados(), (QStringList { QStringLiteral("EXISTE"), QStringLiteral("QrTres"), QStringLiteral("QrUm") }));
    EXPECT_EQ(um.changeCount() + tres.changeCount(), 0);
}

TEST_F(DmFDTest, ASaveInsideTheCallersTransactionNeitherCommitsNorRollsItBack)
{
    // The caller owns this transaction and already has a row of its own in it, which shows whether
    // a save touches more than its own work.
    dmFD.FDCnx.StartTransaction();
    dmFD.FDCnx.ExecSQL(QStringLiteral(
        "INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('U', 'DO_CHAMADOR', 'S', 'K')"));

    acrescenta(um);
    acrescenta(dois, QStringLiteral("EXISTE"));
    EXPECT_FALSE(dmFD.SalvarQuery(dmFD.FDCnx, { &um, &dois }, -1));
    // An assertion, because the rest of the test relies on the caller's transaction having
    // survived the failed save.
    ASSERT_TRUE(dmFD.FDCnx.InTransaction());
    // Reads through the saving connection itself, so unlike gravados() it also sees rows that are
    // not committed yet.
    auto visiveis = [this] {
        QStringList arquivos;
        for (const platform::db::Row &row :
            dmFD.FDCnx.select(QStringLiteral("SELECT ARQUIVO FROM TAB_INIDB ORDER BY 1")))
            arquivos << row.front().toString();
        return arquivos;
    };
    // The failed save took back its own QrUm row but left the caller's DO_CHAMADOR row in place.
    EXPECT_EQ(visiveis(), (QStringList { QStringLiteral("DO_CHAMADOR"), QStringLiteral("EXISTE") }));

    acrescenta(um);
    EXPECT_TRUE(dmFD.SalvarQuery(dmFD.FDCnx, { &um }, -1));
    ASSERT_TRUE(dmFD.FDCnx.InTransaction());
    EXPECT_EQ(gravados(), QStringList { QStringLiteral("EXISTE") }); // nothing committed yet
    dmFD.FDCnx.Commit();
    EXPECT_EQ(
        gravados(), (QStringList { QStringLiteral("DO_CHAMADOR"), QStringLiteral("EXISTE"), QStringLiteral("QrUm") }));
}

TEST_F(DmFDTest, QueriesSavedOneByOneStopAtTheFirstFailure)
{
    acrescenta(um);
    acrescenta(dois, QStringLiteral("EXISTE"));
    acrescenta(tres);
    // This overload takes no connection and saves query by query: QrUm stays committed although
    // QrDois fails after it. With true as the last argument the failure comes back as a false
    // result; with false, as below, it is thrown.
    EXPECT_FALSE(dmFD.SalvarQuery(TDmFD::Queries { &um, &dois, &tres }, -1, true));
    EXPECT_EQ(gravados(), (QStringList { QStringLiteral("EXISTE"), QStringLiteral("QrUm") }));
    EXPECT_EQ(dois.changeCount(), 0); // cancelled
    EXPECT_EQ(tres.changeCount(), 1); // not attempted

    // The colliding row was cancelled by the failed save, so a new one has to be queued to make
    // the next save fail too.
    acrescenta(dois, QStringLiteral("EXISTE"));
    try {
        dmFD.SalvarQuery(dois, -1, false);
        FAIL() << "the failed save must be raised";
    } catch (const std::runtime_error &error) {
        // Only the start of the message is compared, as the text after "Erro: " comes from the
        // database error.
        EXPECT_TRUE(
            QString::fromStdString(error.what()).startsWith(QStringLiteral("QrDois: QrDois(1) - ApplyUpdates: Erro: ")))
            << error.what();
    }
    // QrUm was saved by the list above, so its cache is empty; such a save succeeds and must leave
    // no transaction open.
    EXPECT_TRUE(dmFD.SalvarQuery(um, -1, false)); // nothing to save
    EXPECT_FALSE(dmFD.FDCnx.InTransaction());

    // Saves the QrTres row that has been waiting since the list stopped at QrDois.
    EXPECT_TRUE(dmFD.SalvarFDQuery({ &tres }, false));
    EXPECT_EQ(gravados(), (QStringList { QStringLiteral("EXISTE"), QStringLiteral("QrTres"), QStringLiteral("QrUm") }));
}

TEST_F(DmFDTest, AQueryWithoutConnectionIsNotSaved)
{
    // No setConnection call here, so there is nothing to save through; the query is refused by
    // name before any row matters.
    TFDQuery solta { QStringLiteral("QrSolta") };
    try {
        dmFD.SalvarQuery(solta, -1, false);
        FAIL() << "a query without connection must be refused";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("QrSolta: Conexão não foi definida"));
    }
    EXPECT_FALSE(dmFD.SalvarQuery(solta, -1, true));
}

TEST_F(DmFDTest, ADirectStatementIsCommittedAndAFailedOneReported)
{
    dmFD.ExecDireto(QStringLiteral("UPDATE TAB_INIDB SET VALOR = 'NOVO'"), false);
    // Read through the owner's connection, so the new value proves that ExecDireto committed by
    // itself.
    EXPECT_EQ(installation.ownerConnection()
                  ->select(QStringLiteral("SELECT VALOR FROM TAB_INIDB"))
                  .front()
                  .front()
                  .toString(),
        QStringLiteral("NOVO"));

    // The first statement is valid and the second names a missing table; an error in a later
    // statement of the text must still reach the caller.
    EXPECT_THROW(
        dmFD.ExecDireto(QStringLiteral("UPDATE TAB_INIDB SET VALOR = 'X'; UPDATE NAO_EXISTE SET A = 1"), false),
        platform::db::Error);
    EXPECT_THROW(dmFD.ExecDireto(
                     QStringLiteral(
                         "INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('U', 'EXISTE', 'S', 'K')"),
                     false),
        platform::db::Error);
    EXPECT_EQ(gravados(), QStringList { QStringLiteral("EXISTE") });
    // With false as the last argument errors are reported by exception alone, without a dialog.
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
}

TEST_F(DmFDTest, ParameterClientRecordAndDatasetCopy)
{
    installation.load(QStringLiteral(
        "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 1, 'Contas', 'Prazo', "
        "'30');"
        "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 1, 'CONTAS', 'DOIS', 'A');"
        "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 2, 'CONTAS', 'DOIS', "
        "'B');"));
    // Stored as 'Contas' and 'Prazo' but asked for in capitals: the lookup ignores case.
    EXPECT_EQ(dmFD.BuscaParametro(QStringLiteral("CONTAS"), QStringLiteral("PRAZO"), QStringLiteral("P")),
        QStringLiteral("30"));
    // DOIS has a row under database number 1 and another under 2. With two matches the default P
    // is returned, neither A nor B, just as for NENHUM, which has no row.
    EXPECT_EQ(dmFD.BuscaParametro(QStringLiteral("CONTAS"), QStringLiteral("DOIS"), QStringLiteral("P")),
        QStringLiteral("P"));
    EXPECT_EQ(dmFD.BuscaParametro(QStringLiteral("CONTAS"), QStringLiteral("NENHUM"), QStringLiteral("P")),
        QStringLiteral("P"));

    // The session's client record, with the other database number's first.
    installation.load(QStringLiteral("DELETE FROM CADCLI;") + clientRecordSql(2, QStringLiteral("2025"))
        + clientRecordSql(1, QStringLiteral("2026")));
    // The database number is chosen before AtualizaCliente reads the record; otherwise the row of
    // number 2, inserted first, could be taken.
    dm.CadCli->refreshConnection(1);
    dmFD.AtualizaCliente();
    EXPECT_EQ(dmFD.Cliente().CLNT1, QStringLiteral("CLIENTE 1"));
    EXPECT_EQ(dmFD.Cliente().MEXER, QStringLiteral("2026"));
    EXPECT_EQ(dmFD.Cliente().EMPRESA, 1);
    // This number comes from the VERSAO row loaded in SetUp, not from the values passed to
    // clientRecordSql.
    EXPECT_EQ(dmFD.Cliente().NROSCRIPT, 16000);

    platform::data::Dataset copia;
    // QrUm is open and empty, so the copy receives its fields and no records.
    ASSERT_TRUE(dmFD.CopyData(um, copia));
    EXPECT_EQ(copia.fieldCount(), um.fieldCount());
    EXPECT_EQ(copia.recordCount(), 0);
    TFDQuery existe(QStringLiteral("QrExiste"));
    existe.setConnection(&dmFD.FDCnx);
    existe.setSql(QStringLiteral("SELECT ARQUIVO, VALOR FROM TAB_INIDB"));
    // The source has not been opened by the test, and the target still holds the fields of the
    // previous copy; CopyData has to cope with both.
    ASSERT_TRUE(dmFD.CopyData(existe, copia));
    ASSERT_EQ(copia.recordCount(), 1);
    EXPECT_EQ(copia.fieldByName(QStringLiteral("VALOR")).value().toString(), QStringLiteral("V"));
    existe.setSql(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    // A statement that cannot run gives false here instead of an exception.
    EXPECT_FALSE(dmFD.CopyData(existe, copia));
}

TEST(DmFD, WithoutTheCentralDatabaseTheDatabaseComesFromMiruIni)
{
    // The server's paths are its own; the folders of this computer are the test's.
    TestInstallation installation("");
    installation.writeProgramFile(QStringLiteral("MIRU.INI"),
        "[MIRU]\r\nAno=2026\r\nServidor=127.0.0.1/1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/dados/MIRU_8/X/\r\n"
        "Diretorio_Servidor="
            + installation.root().toUtf8() + "/MIRU_8/\r\n");
    // These recorders are declared before dm and dmFD, so they are still in place while both are
    // destroyed.
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs dialogsScope(dialogs);
    QStringList terminations;
    core::ScopedTerminationHook terminationScope([&terminations](const QString &reason) { terminations << reason; });

    core::Tdm dm;
    TDmFD dmFD(dm);
    // Opening fails, as there is no such database to reach, but the parameters are filled in
    // before the attempt and can be checked afterwards.
    EXPECT_ANY_THROW(dmFD.FDCnx.Open());
    EXPECT_EQ(dmFD.FDCnx.Params.value(QStringLiteral("DataBase")),
        QStringLiteral("127.0.0.1/1:/dados/MIRU_8/X/ARQ2026/MIRU2026.FDB"));
    EXPECT_EQ(dmFD.FDCnx.Params.value(QStringLiteral("User_Name")), QStringLiteral("VRQMIRU8"));
    EXPECT_EQ(dmFD.FDCnx.Params.value(QStringLiteral("CharacterSet")), QStringLiteral("WIN1252"));
    EXPECT_EQ(terminations.size(), 1); // the central connection's trial failed first
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().startsWith(u"Base de Dados do sistema não encontrada"))
        << dialogs.texts().front().toStdString();

    // The second connection takes the year before the one in the file: Ano=2026 gives 2025 in both
    // the folder and the file name.
    EXPECT_ANY_THROW(dmFD.FDCnxAnt.Open());
    EXPECT_EQ(dmFD.FDCnxAnt.Params.value(QStringLiteral("DataBase")),
        QStringLiteral("127.0.0.1/1:/dados/MIRU_8/X/ARQ2025/MIRU2025.FDB"));

    // Without a server nor its system the parts are joined all the same, with "\\" before the file.
    installation.writeProgramFile(QStringLiteral("MIRU.INI"),
        "[MIRU]\r\nAno=2026\r\nCaminho_Base_Dados=" + installation.root().toUtf8() + "/X/\r\n");
    // The changed file takes effect on the next Open of the same object, so the settings are read
    // again each time.
    EXPECT_ANY_THROW(dmFD.FDCnxAnt.Open());
    EXPECT_EQ(dmFD.FDCnxAnt.Params.value(QStringLiteral("DataBase")),
        u':' + installation.root() + QStringLiteral("/X/ARQ2025\\MIRU2025.FDB"));

    // A year that is not a number is rejected as an invalid argument, before any path can be built
    // from it.
    installation.writeProgramFile(QStringLiteral("MIRU.INI"), "[MIRU]\r\nAno=20X6\r\n");
    EXPECT_THROW(dmFD.FDCnxAnt.Open(), std::invalid_argument);
}

// The report headers of a session on database 1, where database 2 has its own client record, entity 1 and logo,
// each read first when the database number is left out.
TEST(DmFDReportHeaders, KeepToTheSessionsDatabaseNumber)
{
    ExerciseInstallation installation;
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(2, QStringLiteral("2025")) + clientRecordSql(1, QStringLiteral("2026"))
        + QStringLiteral(
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC) VALUES (1, 2, 1, 'OUTRA BASE', "
            "'RUA B', '2');"
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC) VALUES (2, 1, 1, 'PREFEITURA', "
            "'RUA A', '1');"
            "INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA) VALUES (1, 2, 1, 'N');"
            "INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA) VALUES (2, 1, 1, 'S');"));
    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(1);
    TDmFD dmFD(dm);

    // Closing first makes the reopened query use the new EMPRESA value. A count of 1 also shows
    // that the other database number's entity 1 was left out.
    auto abre = [](TFDQuery &query) {
        query.close();
        query.paramByName(QStringLiteral("EMPRESA")).value = 1;
        query.open();
        return query.recordCount();
    };
    auto texto = [](TFDQuery &query, const char *campo) {
        return query.fieldByName(QString::fromLatin1(campo)).value().toString();
    };
    ASSERT_EQ(abre(dmFD.cdsCliente), 1);
    EXPECT_EQ(texto(dmFD.cdsCliente, "ENTIDADENOME"), QStringLiteral("PREFEITURA"));
    // One field joins address and CGC: 'RUA A' and '1' of database 1. The other row would give
    // 'RUA B' and '2'.
    EXPECT_EQ(texto(dmFD.cdsCliente, "END_CGC"), QStringLiteral("RUA A     -     CNPJ:1"));
    // The year comes from the client record; 2025 here would mean that the record of database 2
    // was read.
    EXPECT_EQ(texto(dmFD.cdsCliente, "ANO"), QStringLiteral("Orçamento Programa     -     Exercício de  2026"));
    ASSERT_EQ(abre(dmFD.cdsEmpresa), 1);
    EXPECT_EQ(texto(dmFD.cdsEmpresa, "NOME"), QStringLiteral("PREFEITURA"));
    ASSERT_EQ(abre(dmFD.cdsLogo), 1);
    EXPECT_EQ(texto(dmFD.cdsLogo, "MOSTRA"), QStringLiteral("S"));
}
