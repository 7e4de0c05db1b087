/*
 * Runs the database log against a test database and checks what it leaves behind: session context
 * variables, LOG_DB rows and exception texts. The fixture hands TLogDB a made-up program
 * environment, so the values read back can be compared with literals. Context variables in
 * USER_SESSION belong to one connection, so the tests read them through the same connection that
 * GetInstance received. The tests without the fixture check the texts AmbienteSessao derives from
 * paths and names, and how TFDScripts splits a database text, classifies server versions and
 * probes a database file.
 */
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/fdscripts.h"
#include "core/data/logdb.h"

#include <gtest/gtest.h>

using core::AmbienteSessao;
using core::TAcaoLogDB;
using core::TLogDB;
using platform::data::Value;

namespace {

// Holds what the log tests share: the installation that supplies the database, the environment
// reported to the session, and a connection that a test or GetInstance has to open.
class LogDBTest : public ::testing::Test
{
protected:
    // The environment is registered before a test can call GetInstance, because its values go into
    // the session when that call connects. SetUp applies the connection parameters but makes no
    // Open call; the closed-connection test depends on that.
    void SetUp() override
    {
        ambiente.caminhoPrograma = QStringLiteral("/opt/kavo/kavoqz");
        ambiente.versaoPrograma = QStringLiteral("2022.1.0.0");
        ambiente.nomeComputador = QStringLiteral("ESTACAO01");
        ambiente.enderecoRede = QStringLiteral("10.0.0.7");
        ambiente.usuarioSistema = QStringLiteral("maria");
        TLogDB::setAmbiente(&ambiente);
        core::aplicaParametrosConexao(
            conexao, testsupport::testConnectionParams(installation.exerciseDatabase()).database);
    }
    // TLogDB was given the address of a fixture member, so the pointer is withdrawn before that
    // member is destroyed.
    void TearDown() override { TLogDB::setAmbiente(nullptr); }

    // Reads one USER_SESSION variable of this connection. RDB$DATABASE has exactly one row, so
    // front().front() finds a value even for an unset variable; that value is NULL and compares
    // here as an empty string.
    QString contexto(const QString &variavel)
    {
        return conexao
            .select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', :NOME) FROM RDB$DATABASE"),
                { { QStringLiteral("NOME"), Value(variavel) } })
            .front()
            .front()
            .toString();
    }

    // ACAO, TABELA, DB and LOG of the database log's rows, in order.
    QStringList registros()
    {
        // Joins the columns of a row with '|', USUARIO being the fifth. A NULL action or table
        // becomes '-', which keeps it distinct from an empty text.
        QStringList result;
        for (const platform::db::Row &row : conexao.select(QStringLiteral(
                 "SELECT COALESCE(ACAO, '-'), COALESCE(TABELA, '-'), DB, LOG, USUARIO FROM LOG_DB ORDER BY PK_LOG_DB")))
            result << QStringList { row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                row.at(3).toString(), row.at(4).toString() }
                          .join(u'|');
        return result;
    }

    // Declared before the connection, so it is built first and destroyed last: the connection is
    // gone before the installation is taken down.
    ExerciseInstallation installation;
    AmbienteSessao ambiente;
    Intercept::FireDAC::TFDConnection conexao { QStringLiteral("Conexao") };
};

} // namespace

TEST_F(LogDBTest, ObtainedForAConnectionOnly)
{
    // FAIL() returns from the test when nothing is thrown, so a missing exception cannot pass
    // unnoticed.
    try {
        TLogDB::GetInstance(nullptr);
        FAIL();
    } catch (const std::exception &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Obrigado informar a conexão!!!"));
    }
    try {
        TLogDB direct;
        FAIL();
    } catch (const std::exception &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral(
                "Não use o constructor da classe diretamente, recupere a instância ativa com TLogDB.GetInstance"));
    }
}

TEST_F(LogDBTest, AClosedConnectionIsConnectedAndToldWhereTheProgramRuns)
{
    // The returned instance is not needed; the call is made for its side effects, connecting and
    // filling the session variables from the fixture's environment.
    TLogDB::GetInstance(&conexao);
    ASSERT_TRUE(conexao.Connected());
    EXPECT_EQ(contexto(QStringLiteral("SESSION_WEB")), QStringLiteral("N"));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_PROCESSO_CAM")), QStringLiteral("/opt/kavo/kavoqz"));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_PROCESSO_NOME")), QStringLiteral("kavoqz"));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_PROCESSO_VRS")), QStringLiteral("2022.1.0.0"));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_COMPUTADOR")), QStringLiteral("ESTACAO01 (10.0.0.7)"));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_TIPOCNX")), QStringLiteral("TERMINAL"));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_USER_SO")), QStringLiteral("maria"));
    EXPECT_TRUE(contexto(QStringLiteral("SESSION_CONECTADO_FB")).contains(QStringLiteral("Firebird 3.0")));

    // An open connection is used as it is.
    conexao.ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_WEB', 'X')"));
    // SESSION_WEB was just overwritten with 'X', a value the environment would not produce.
    // Finding it unchanged after another GetInstance shows that an open connection does not get
    // its variables written again.
    TLogDB::GetInstance(&conexao)
        ->logNomeUsuarioMIRU(QStringLiteral(" JOANA D'ARC "))
        .logCpfUsuarioMIRU(QString())
        .logDesligado();
    EXPECT_EQ(contexto(QStringLiteral("SESSION_WEB")), QStringLiteral("X"));
    // The surrounding blanks are trimmed and the apostrophe survives, so the name must reach the
    // server without breaking the statement that carries it.
    EXPECT_EQ(contexto(QStringLiteral("SESSION_USER")), QStringLiteral("JOANA D'ARC"));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_CPF")), QString());
    EXPECT_EQ(contexto(QStringLiteral("SESSION_LOG")), QStringLiteral("N"));
    TLogDB::GetInstance(&conexao)->logLigado();
    EXPECT_EQ(contexto(QStringLiteral("SESSION_LOG")), QStringLiteral("S"));
}

TEST_F(LogDBTest, TablesLeftOutOfTheLogAndTextsAddedToIt)
{
    conexao.Open();
    std::shared_ptr<core::ILogDB> log = TLogDB::GetInstance(&conexao);
    // Names accumulate in one variable, trimmed and separated by ';': " A " gives "A", and adding
    // "B" gives "A;B".
    log->addTabelaIgnoraLog(QStringLiteral(" A "));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_EXCEPT_TABLES")), QStringLiteral("A"));
    log->addTabelaIgnoraLog(QStringLiteral("B"));
    EXPECT_EQ(contexto(QStringLiteral("SESSION_EXCEPT_TABLES")), QStringLiteral("A;B"));
    // An empty name clears the list instead of adding an empty entry. The call goes through a
    // newly obtained instance, yet it affects the list built through `log`, since both work on the
    // same connection.
    TLogDB::GetInstance(&conexao)->addTabelaIgnoraLog(QString());
    EXPECT_EQ(contexto(QStringLiteral("SESSION_EXCEPT_TABLES")), QString());

    // Set before the texts are added, because the rows below are expected to carry this name in
    // USUARIO.
    TLogDB::GetInstance(&conexao)->logNomeUsuarioMIRU(QStringLiteral("ANA"));
    // Five calls leave four rows: the blank text is dropped. Without an action the row is written
    // as MSG. Texts and table names are trimmed, and the table is put in capitals, so "
    // conpla_kavo " becomes CONPLA_KAVO; a blank table name is stored as NULL and shows as '-'.
    TLogDB::GetInstance(&conexao)
        ->addTextoLog(QStringLiteral("   "), -1)
        .addTextoLog(QStringLiteral("x"), -1)
        .addTextoLog(QStringLiteral(" entrou "), TAcaoLogDB::ACESSO, 3)
        .addTextoLog(QStringLiteral("tabela"), TAcaoLogDB::TABDEF, QStringLiteral(" conpla_kavo "), 4)
        .addTextoLog(QStringLiteral("sem tabela"), TAcaoLogDB::ALTEROU, QStringLiteral("  "), 5);
    EXPECT_EQ(registros(),
        (QStringList {
            QStringLiteral("MSG|-|-1|x|ANA"),
            QStringLiteral("ACESSO|-|3|entrou|ANA"),
            QStringLiteral("TABDEF|CONPLA_KAVO|4|tabela|ANA"),
            QStringLiteral("ALTEROU|-|5|sem tabela|ANA"),
        }));
    EXPECT_EQ(core::TEnumConverter::nome(TAcaoLogDB::DESINCLE), QStringLiteral("DESINCLE"));
}

TEST(AmbienteSessao, WebAndComputerTexts)
{
    struct Case
    {
        QString caminho;
        QString web;
    };
    // A local path counts as a terminal session ("N") with no extension or with .EXE in capitals.
    // A network share path or a .dll gives "S", even when the .dll lies in the same local folder
    // as the program.
    for (const Case &testCase : { Case { QStringLiteral("/opt/kavo/kavoqz"), QStringLiteral("N") },
             Case { QStringLiteral("\\\\servidor\\miru\\kavoqz.exe"), QStringLiteral("S") },
             Case { QStringLiteral("C:\\MIRU_8\\KAVOQZ.EXE"), QStringLiteral("N") },
             Case { QStringLiteral("C:\\MIRU_8\\kavoqz.dll"), QStringLiteral("S") } }) {
        AmbienteSessao ambiente;
        ambiente.caminhoPrograma = testCase.caminho;
        EXPECT_EQ(ambiente.web(), testCase.web) << testCase.caminho.toStdString();
    }
    // Walks through the four combinations of name and address: neither gives an empty text, one
    // alone stands by itself, and both together put the address in parentheses.
    AmbienteSessao ambiente;
    EXPECT_EQ(ambiente.computador(), QString());
    ambiente.enderecoRede = QStringLiteral("10.0.0.7");
    EXPECT_EQ(ambiente.computador(), QStringLiteral("10.0.0.7"));
    ambiente.nomeComputador = QStringLiteral("ESTACAO01");
    EXPECT_EQ(ambiente.computador(), QStringLiteral("ESTACAO01 (10.0.0.7)"));
    ambiente.enderecoRede.clear();
    EXPECT_EQ(ambiente.computador(), QStringLiteral("ESTACAO01"));

    // These values depend on the machine running the test, so just their shape is checked: a
    // computer name of at most 15 characters, some user, and a version of four parts, hence three
    // dots.
    const AmbienteSessao processo = AmbienteSessao::doProcesso();
    EXPECT_LE(processo.nomeComputador.size(), 15);
    EXPECT_FALSE(processo.usuarioSistema.isEmpty());
    EXPECT_EQ(processo.versaoPrograma.count(u'.'), 3);
}

TEST(FDScripts, DatabaseTextsAndServerFamilies)
{
    struct Split
    {
        QString text;
        QString server;
        QString port;
        QString database;
    };
    // The colon of a drive letter must not be taken for the one that ends the server part.
    // "srv/3050:C:\..." splits after the port, while a bare "C:\..." or "/dados/..." is entirely
    // the database and leaves the server empty.
    for (const Split &split : {
             Split { QStringLiteral("srv/3050:C:\\MIRU_8\\ARQ2026\\MIRU2026.FDB"), QStringLiteral("srv"),
                 QStringLiteral("3050"), QStringLiteral("C:\\MIRU_8\\ARQ2026\\MIRU2026.FDB") },
             Split { QStringLiteral("srv/3051:/dados/MIRU2026.FDB"), QStringLiteral("srv"), QStringLiteral("3051"),
                 QStringLiteral("/dados/MIRU2026.FDB") },
             Split { QStringLiteral("C:\\MIRU_8\\MIRU2026.FDB"), QString(), QString(),
                 QStringLiteral("C:\\MIRU_8\\MIRU2026.FDB") },
             Split {
                 QStringLiteral("/dados/MIRU2026.FDB"), QString(), QString(), QStringLiteral("/dados/MIRU2026.FDB") },
         }) {
        core::TFDScripts scripts;
        scripts.paramsConfig.Server_Port_Database = split.text;
        scripts.setParamsConfig();
        EXPECT_EQ(scripts.pServer(), split.server) << split.text.toStdString();
        // Without a server in the text the port is left unchecked; the test sets no expectation
        // for it.
        if (!split.server.isEmpty()) {
            EXPECT_EQ(scripts.pPort(), split.port);
        }
        EXPECT_EQ(scripts.pDatabase(), split.database);
    }

    // One params object serves the three calls on purpose: after 5.0 has stored "5.0.1.1469", the
    // 3.0 server must reset the required client version to empty, not leave the earlier value.
    core::TGetParams params;
    core::TFDScripts::classificaServidor(QStringLiteral("WI-V2.5.9.27139 Firebird 2.5"), params);
    EXPECT_EQ(params.GetSiglaFD, QStringLiteral("FB25"));
    EXPECT_EQ(params.GetDescFD, QStringLiteral("FireBird 2.5"));
    EXPECT_EQ(params.GetVrsFBClientRequired, QStringLiteral("2.5.9.27139"));
    core::TFDScripts::classificaServidor(QStringLiteral("LI-V5.0.1.1469 Firebird 5.0"), params);
    EXPECT_EQ(params.GetSiglaFD, QStringLiteral("FB50"));
    EXPECT_EQ(params.GetVrsFBClientRequired, QStringLiteral("5.0.1.1469"));
    core::TFDScripts::classificaServidor(QStringLiteral("LI-V3.0.11.33703 Firebird 3.0"), params);
    EXPECT_EQ(params.GetSiglaFD, QStringLiteral("FB30"));
    EXPECT_EQ(params.GetVrsFBClientRequired, QString());
}

TEST(FDScripts, ProbesTheEmbeddedServerAndTheDatabaseStructure)
{
    testsupport::TestDatabase database;
    core::TFDScripts scripts;
    scripts.paramsConfig.Server_Port_Database = database.path();
    scripts.paramsConfig.User_Name = QStringLiteral("SYSDBA");
    scripts.setParamsConfig();
    EXPECT_TRUE(scripts.getVrsFD().contains(QStringLiteral("Firebird 3.0")));
    // Filled in by the getVrsFD call above, so the two checks must keep this order.
    EXPECT_EQ(scripts.getParams.GetSiglaFD, QStringLiteral("FB30"));
    // Firebird 3 writes structure 12.0, which the table of structures (12.2 for 3.0) does not name.
    EXPECT_EQ(scripts.getVrsDB(), QStringLiteral("FireBird OSD 12.0"));
    EXPECT_EQ(scripts.getParams.GetODS, QStringLiteral("12.0"));
    EXPECT_EQ(scripts.getParams.GetDescPageSize, QStringLiteral("Pag. 8192"));
    // Ends the connection to the existing file before the same object is pointed at another path.
    scripts.closeCnx();

    scripts.paramsConfig.Server_Port_Database = database.path() + QStringLiteral(".missing");
    scripts.setParamsConfig();
    // The argument chooses how a failed connection is reported: false returns the result, true
    // lets the exception through.
    EXPECT_FALSE(scripts.testCnx(false));
    EXPECT_ANY_THROW(scripts.testCnx(true));
}
