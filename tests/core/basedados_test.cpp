/*
 * Checks how the shared data modules connect at start-up and how they behave when a database is
 * missing, damaged, lost or of another year. A test prepares an ExerciseInstallation with its
 * rows, then either lets ApplicationContext create all modules or creates a single Tdm and calls
 * DataModuleCreate on it. After that, refreshConnection chooses the database number that
 * parameters and shared datasets are read for. Messages and requests to end the program are
 * recorded by the installation, so a test can go on after a fatal error and count them. Some
 * settings are global and are put back at the end of the test that changed them.
 */
#include "exercisedatabase.h"
#include "sessionuser.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/inidb.h"
#include "core/errors/appexception.h"
#include "platform/db/error.h"
#include "platform/os/win1252.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using core::ApplicationContext;
using platform::ui::MessageType;

namespace {

// Serves both as the text shown to the user and as the reason recorded for the termination. The
// outage test uses it the other way round, as the text that must not appear.
const QString baseNaoEncontrada
    = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

// Reads a session variable of the given connection. USER_SESSION is kept per connection, so the
// same name can have different values on Conexao, ConexaoAnt and FDCnx. RDB$DATABASE has exactly
// one row, which is why front() can be used without a check.
QString contexto(platform::db::Connection &connection, const QString &variavel)
{
    return connection
        .select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', :NOME) FROM RDB$DATABASE"),
            { { QStringLiteral("NOME"), platform::data::Value(variavel) } })
        .front()
        .front()
        .toString();
}

} // namespace

TEST(ApplicationContext, StartsConnectedToTheExerciseDatabaseOfMiruIni)
{
    ExerciseInstallation installation(2026);
    installation.load(
        QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);") + clientRecordSql(1, QStringLiteral("2026")));
    // The apostrophe is there on purpose: the name has to reach the database's session variable
    // unharmed, which a name pasted unquoted into SQL would not.
    const SessionUser usuario({ .nome = QStringLiteral("MARIA D'AJUDA") });

    ApplicationContext context;
    context.create({ QStringLiteral("kavoqz") });
    core::Tdm &dm = *core::dm();
    // The recorded texts are printed on failure, since a message at start-up usually tells why the
    // checks after it fail.
    EXPECT_TRUE(installation.dialogs.messages().isEmpty()) << installation.dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(dm.Conexao.Connected());
    EXPECT_EQ(dm.Conexao.Params.database(), installation.exerciseDatabase());
    EXPECT_EQ(dm.Conexao.Params.value(QStringLiteral("User_Name")), QStringLiteral("VRQMIRU8"));
    ASSERT_NE(dm.CadCli, nullptr);
    EXPECT_EQ(dm.DMExercicio, QStringLiteral("2026"));
    EXPECT_EQ(core::ExercicioAtual, 2026);
    EXPECT_EQ(dm.ArqPlanoXML, QStringLiteral("PLANO_CONTAS_QZ.XML"));
    EXPECT_EQ(dm.ArqConfPlanoXML, QStringLiteral("CONFIG_PLANO_CONTAS_QZ_2013.XML"));
    // No database number has been chosen yet. After refreshConnection(1) the same variable reads
    // 1, as the test of earlier exercises shows for its connection.
    EXPECT_EQ(contexto(dm.Conexao, QStringLiteral("_DB")), QStringLiteral("-1"));
    EXPECT_TRUE(dm.QrCliente.active());

    // The court's chart of accounts was seeded from the delivered file.
    EXPECT_TRUE(QFileInfo::exists(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML")));

    // The FireDAC data module's session goes to the same database and tells it who works.
    core::TDmFD &dmFD = *core::DmFD();
    // This session is opened by the test itself, and its variables are checked separately from
    // those of Conexao.
    dmFD.FDCnx.Open();
    EXPECT_EQ(dmFD.FDCnx.Params.value(QStringLiteral("DataBase")), installation.exerciseDatabase());
    EXPECT_EQ(contexto(dmFD.FDCnx, QStringLiteral("SESSION_USER")), QStringLiteral("MARIA D'AJUDA"));
    EXPECT_EQ(contexto(dmFD.FDCnx, QStringLiteral("SESSION_TIPOCNX")), QStringLiteral("TERMINAL"));
    EXPECT_EQ(contexto(dmFD.FDCnx, QStringLiteral("_DB")), QStringLiteral("-1"));
    EXPECT_TRUE(contexto(dmFD.FDCnx, QStringLiteral("SESSION_CONECTADO_FB")).contains(QStringLiteral("Firebird")));
    // Compares addresses: the INI module must work on the very connection object of Tdm, not on a
    // second one to the same file.
    EXPECT_EQ(core::dmINI()->Conexao(), &dm.Conexao);
    // The name is global and would otherwise be carried into the next test.
    core::UsuarioNome.clear();
}

TEST(ApplicationContext, AnExerciseDatabaseThatCannotBeOpenedEndsTheProgramWithFirebirdsReason)
{
    const struct
    {
        const char *name;
        // Gets the path of the exercise database and makes it unusable before the program starts.
        std::function<void(const QString &)> spoil;
        QString reason; // part of Firebird's own text, which tells the causes apart
    } cases[] = {
        { "missing file", [](const QString &path) { QFile::remove(path); }, QStringLiteral("I/O error") },
        { "damaged file",
            [](const QString &path) {
                QFile file(path);
                file.open(QIODevice::WriteOnly | QIODevice::Truncate);
                // The file exists and can be read, but its content is no database header. Firebird
                // therefore gets past opening the file and refuses it for another reason than a
                // missing one.
                file.write(QByteArray(16384, 'x'));
            },
            QStringLiteral("not a valid database") },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ExerciseInstallation installation(2026);
        testCase.spoil(installation.exerciseDatabase());

        ApplicationContext context;
        // The exception is what stops create() here, since the recorded termination does not end
        // the test process.
        EXPECT_THROW(context.create({ QStringLiteral("kavoqz") }), core::ProgramTerminated);
        ASSERT_EQ(installation.dialogs.messages().size(), 1);
        const platform::ui::Message &message = installation.dialogs.messages().front();
        EXPECT_EQ(message.type, MessageType::Error);
        EXPECT_EQ(message.caption, QStringLiteral("Erro na Base de Dados"));
        EXPECT_EQ(message.text, baseNaoEncontrada);
        // Caption and text are the same for both causes. Only the detail, which carries Firebird's
        // own words, tells a missing file from a damaged one.
        EXPECT_TRUE(message.detail.contains(testCase.reason)) << message.detail.toStdString();
        EXPECT_EQ(installation.terminations, QStringList { baseNaoEncontrada });
        EXPECT_TRUE(core::programaEncerrado());
    }
}

TEST(Tdm, AnExistingChartOfAccountsIsLeftAlone)
{
    ExerciseInstallation installation(2026);
    installation.load(clientRecordSql(1, QStringLiteral("2026")));
    // A text that the delivered file does not contain, so that any copying over it shows.
    writeFile(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML"), "edited by the user");

    core::Tdm dm;
    dm.DataModuleCreate();
    EXPECT_EQ(readFile(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML")),
        QByteArray("edited by the user"));

    // Without the working file and without the delivered one the creation fails with the load error.
    QFile::remove(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML"));
    // This is the delivered file from which the working one is seeded. With both gone there is
    // nothing to load or to copy.
    QFile::remove(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ_2013.XML"));
    core::Tdm other;
    EXPECT_ANY_THROW(other.DataModuleCreate());
}

TEST(Tdm, EarlierExercisesOpenOnTheirOwnConnection)
{
    ExerciseInstallation installation(2026);
    installation.load(
        QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);") + clientRecordSql(1, QStringLiteral("2026")));
    installation.addExercise(2025).load(
        QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);") + clientRecordSql(1, QStringLiteral("2025")));
    // This exercise gets no rows of its own, as the test only opens it and never reads from it.
    installation.addExercise(2024);

    core::Tdm dm;
    dm.DataModuleCreate();
    // The number chosen here is also the one the connection to an earlier year must take over,
    // checked below as _DB.
    dm.CadCli->refreshConnection(1);
    ASSERT_TRUE(dm.QrCliente.active());

    EXPECT_TRUE(dm.AbreConexaoAnoAnterior(QStringLiteral("2025"), QString(), true));
    EXPECT_EQ(dm.ConexaoAnt.Params.database(), installation.dataFolder() + QStringLiteral("ARQ2025/MIRU2025.FDB"));
    EXPECT_EQ(dm.ConexaoAnt.select(QStringLiteral("SELECT MEXER FROM CADCLI")).front().front().toString(),
        QStringLiteral("2025"));
    EXPECT_EQ(contexto(dm.ConexaoAnt, QStringLiteral("_DB")), QStringLiteral("1"));
    // The exercise connection and its open datasets are untouched.
    EXPECT_TRUE(dm.QrCliente.active());
    EXPECT_EQ(dm.Conexao.Params.database(), installation.exerciseDatabase());

    EXPECT_TRUE(dm.AbreConexaoAnoAnterior(QStringLiteral("2024"), QStringLiteral("2"), false));
    EXPECT_EQ(dm.ConexaoAnt.Params.database(), installation.dataFolder() + QStringLiteral("ARQ2024/MIRU2024.FDB"));

    // ConexaoAnt is open on 2024 at this point. The check answers whether the year's database can
    // be opened and leaves the connection closed, so a caller that needs the data has to open it
    // again.
    EXPECT_TRUE(dm.VerificaBaseAnterior(QStringLiteral("2024")));
    EXPECT_FALSE(dm.ConexaoAnt.Connected());
    // A year without a database is a plain "no" here, without any message.
    EXPECT_FALSE(dm.VerificaBaseAnterior(QStringLiteral("2023")));
    EXPECT_FALSE(dm.VerificaBaseAnterior(QStringLiteral("2019")));
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());

    // Three failures, two messages. The last argument decides whether the user is told, and the
    // second chooses the text: empty gives the warning about incomplete reports, a value such as 4
    // gives the error asking for manual input. The call for 2021 passes false and stays silent.
    EXPECT_FALSE(dm.AbreConexaoAnoAnterior(QStringLiteral("2023"), QString(), true));
    EXPECT_FALSE(dm.AbreConexaoAnoAnterior(QStringLiteral("2022"), QStringLiteral("4"), true));
    EXPECT_FALSE(dm.AbreConexaoAnoAnterior(QStringLiteral("2021"), QStringLiteral("5"), false));
    ASSERT_EQ(installation.dialogs.messages().size(), 2);
    const platform::ui::Message &anterior = installation.dialogs.messages().at(0);
    EXPECT_EQ(anterior.type, MessageType::Warning);
    EXPECT_EQ(anterior.caption, QStringLiteral("Atençao"));
    EXPECT_EQ(anterior.text,
        QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! \r"
                       "Alguns relatórios ficarão incompletos sem essas informações!"));
    const platform::ui::Message &digitado = installation.dialogs.messages().at(1);
    EXPECT_EQ(digitado.type, MessageType::Error);
    EXPECT_EQ(digitado.caption, QStringLiteral("Ano não pode ser calculado!"));
    EXPECT_EQ(digitado.text,
        QStringLiteral(
            "Não foi encontrada a Base de Dados referente ao Ano 2022 não foi encontrado!\rDIGITE MANUALMENTE!"));
}

TEST(Tdm, TheReferenceDatabaseOpensOnFirstUseOrEndsTheProgram)
{
    ExerciseInstallation installation(2026);
    installation.load(clientRecordSql(1, QStringLiteral("2026")));
    core::Tdm dm;
    dm.DataModuleCreate();

    // The result is known in advance, as RDB$DATABASE has one row: the count must be 1 once the
    // connection works.
    dm.CdsPCasp.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"));
    // Opening the dataset is what makes Tdm connect to the reference database. Creation went
    // through without the file, so its absence first shows here.
    EXPECT_THROW(dm.CdsPCasp.open(), core::ProgramTerminated);
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().front().caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(installation.dialogs.messages().front().text,
        QStringLiteral("Base de Dados do sistema não encontrada KAVO_PCASP.FDB!!! O Sistema será finalizado."));

    installation.addReferenceDatabase();
    // Now the database is there and the client library is not: the path names a file in the data
    // folder. This cause must get its own message, not the one about the missing database.
    dm.BibliotecaCliente = installation.dataFolder() + QStringLiteral("libfbclient.so.2");
    EXPECT_THROW(dm.CdsPCasp.open(), core::ProgramTerminated);
    ASSERT_EQ(installation.dialogs.messages().size(), 2);
    EXPECT_EQ(installation.dialogs.messages().back().text,
        QStringLiteral(
            "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dlll) !!! \r\r"
            "SOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção "
            "\"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado."));
    EXPECT_EQ(installation.terminations.size(), 2);

    // The same Tdm and dataset are used again after two failed attempts, so a failure must leave
    // them in a state from which open() can succeed. The message count of two at the end shows
    // that success adds none.
    dm.BibliotecaCliente = core::bibliotecaClienteFirebird();
    dm.CdsPCasp.open();
    EXPECT_EQ(dm.ConexaoPCASP.Params.database(), installation.tabdefFolder() + QStringLiteral("KAVO_PCASP.FDB"));
    EXPECT_EQ(dm.CdsPCasp.field(0).value().toInt(), 1);
    EXPECT_EQ(installation.dialogs.messages().size(), 2);
}

TEST(Tdm, AnOutageAfterStartUpIsALostConnectionThatTheProgramSurvives)
{
    ExerciseInstallation installation(2026);
    installation.load(clientRecordSql(1, QStringLiteral("2026")));
    core::Tdm dm;
    dm.DataModuleCreate();
    ASSERT_TRUE(dm.Conexao.Connected());
    // The handler is given a function and not a connection, so it asks for the connection when an
    // error arrives.
    core::TfrmAppException handler([&] { return &dm.Conexao; });
    const auto perdida = [] {
        // The error is made up, with Firebird's network code, since the code marks it as a lost
        // connection. The connection of dm has not failed by itself.
        return std::make_exception_ptr(platform::db::Error(
            QStringLiteral("Unable to complete network request to host"), { platform::db::errorcodes::networkError }));
    };

    // The database is out of reach while the handler renews the connection: the renewal fails, the program stays.
    const QString banco = installation.exerciseDatabase();
    // The exercise database is a link here. Its target has to be read before the link is removed,
    // or there would be nothing to restore it from.
    const QString destino = QFile::symLinkTarget(banco);
    ASSERT_TRUE(QFile::remove(banco));
    // The handler drops the open connection and tries to connect again, which fails as the path is
    // gone. That makes two messages: the loss, then the failed renewal.
    handler.AppException(perdida());
    EXPECT_TRUE(installation.terminations.isEmpty()) << installation.terminations.join(u'|').toStdString();
    EXPECT_FALSE(dm.Conexao.Connected());
    ASSERT_EQ(installation.dialogs.messages().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().at(0).startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
    // At start-up the same failure would end the program with this text. Once the program is
    // running it must be an ordinary message.
    EXPECT_NE(installation.dialogs.texts().at(1), baseNaoEncontrada);

    // Back again: the next renewal reconnects.
    ASSERT_TRUE(QFile::link(destino, banco));
    handler.AppException(perdida());
    EXPECT_TRUE(dm.Conexao.Connected());
    EXPECT_TRUE(installation.terminations.isEmpty());
    // The user is told of the loss again, and of nothing else.
    ASSERT_EQ(installation.dialogs.texts().size(), 3);
    EXPECT_TRUE(installation.dialogs.texts().at(2).startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
}

TEST(Tdm, ParametersOfTheSessionsDatabaseNumber)
{
    ExerciseInstallation installation(2026);
    // Both numbers have the same module and parameter, with values 30 and 60, so a query that
    // ignored the number would give the same answer twice.
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
        + QStringLiteral("INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 1, "
                         "'CONTAS', 'PRAZO', ' 30 ');"
                         "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 2, "
                         "'CONTAS', 'PRAZO', '60');"));
    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(2);
    // Number 2 is asked first and number 1 after it on the same Tdm, so a value remembered from
    // before the change of number would be noticed.
    EXPECT_EQ(dm.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("60"));
    dm.CadCli->refreshConnection(1);
    // The stored value is ' 30 ', and the blanks around it are removed.
    EXPECT_EQ(dm.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("30"));
    // A parameter that does not exist gives an empty string and no error.
    EXPECT_EQ(dm.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("NENHUM")), QString());
}

TEST(Tdm, SharedClientDatasetsReadTheSessionsDatabaseNumber)
{
    ExerciseInstallation installation(2026);
    QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);");
    for (int db : { 1, 2 }) {
        // arg() replaces every %1 in the joined string, so for number 2 the row gets DB 2 and the
        // name 'ENTIDADE 2'. Everything but the number and the name is the same for both, and a
        // missing filter shows as two records.
        sql += clientRecordSql(db, QStringLiteral("2026"))
            + QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, BAIRRO) VALUES (-1, %1, 1, "
                             "'ENTIDADE %1', 'CENTRO');"
                             "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO) VALUES (-1, %1, 1, 9);"
                             "INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA) VALUES (-1, %1, 1, 'S');")
                  .arg(db);
    }
    installation.load(sql);
    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(2);

    dm.CdsCli.open();
    EXPECT_EQ(dm.CdsCli.recordCount(), 1);
    EXPECT_EQ(dm.CdsCli.fieldByName(QStringLiteral("CLNT1")).value().toString(), QStringLiteral("CLIENTE 2"));
    dm.cdscliente.open();
    ASSERT_EQ(dm.cdscliente.recordCount(), 1);
    EXPECT_EQ(
        dm.cdscliente.fieldByName(QStringLiteral("ENTIDADENOME")).value().toString(), QStringLiteral("ENTIDADE 2"));
    // Only the entity is set by the caller. The database number is left to Tdm, and both numbers
    // have an entity 1, so a single record proves that it was applied.
    dm.CdsEmpresa.params().setValue(QStringLiteral("EMPRESA"), 1);
    dm.CdsEmpresa.open();
    ASSERT_EQ(dm.CdsEmpresa.recordCount(), 1);
    EXPECT_EQ(dm.CdsEmpresa.fieldByName(QStringLiteral("NOME")).value().toString(), QStringLiteral("ENTIDADE 2"));
    dm.CdsResponsavel.params().setValue(QStringLiteral("EMPRESA"), 1);
    dm.CdsResponsavel.params().setValue(QStringLiteral("CODIGO"), 9);
    dm.CdsResponsavel.open();
    ASSERT_EQ(dm.CdsResponsavel.recordCount(), 1);
    EXPECT_EQ(dm.CdsResponsavel.fieldByName(QStringLiteral("DB")).value().toInt(), 2);
    // A refused post is translated for the user and still reaches the caller.
    dm.CdsResponsavel.setCheckRequired(true);
    // The field is made required by the test, so that clearing it on the appended row makes the
    // post fail before anything is sent.
    dm.CdsResponsavel.fieldByName(QStringLiteral("EMPRESA")).setRequired(true);
    dm.CdsResponsavel.append();
    dm.CdsResponsavel.fieldByName(QStringLiteral("EMPRESA")).clear();
    // Both effects are needed: the message tells the user, and the exception keeps the caller from
    // going on as if the row had been saved.
    EXPECT_THROW(dm.CdsResponsavel.post(), platform::data::DatasetError);
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(
        installation.dialogs.messages().front().text.contains(QStringLiteral("Campo de Preenchimento Obrigatório!!!")));
    // Gives up the refused row, which would otherwise leave the dataset in insert state.
    dm.CdsResponsavel.cancel();
    dm.CdsLogo.open();
    EXPECT_EQ(dm.CdsLogo.recordCount(), 1);
    // A free command text is run as it stands, without the filter by number, so it counts the
    // entities of both numbers.
    dm.CdsAux2.setCommandText(QStringLiteral("SELECT COUNT(*) AS N FROM TABEMPRESA"));
    dm.CdsAux2.open();
    EXPECT_EQ(dm.CdsAux2.fieldByName(QStringLiteral("N")).value().toInt(), 2);
}

TEST(ApplicationContext, AccountAndMaintenanceModeAreSettingsOfTheInstallation)
{
    ExerciseInstallation installation(2026, "[KAVOQZ]\r\nUSUARIO_BANCO=CONTADOR\r\nSENHA_BANCO=segredo\r\n");
    installation.load(clientRecordSql(1, QStringLiteral("2026")));
    {
        ApplicationContext context;
        // The argument "design" alone must not switch the mode on, since this installation does
        // not have MODO_MANUTENCAO set yet.
        context.create({ QStringLiteral("kavoqz"), QStringLiteral("x"), QStringLiteral("design") });
        EXPECT_FALSE(Intercept::FireDAC::ModoDesign);
        EXPECT_EQ(core::dm()->Conexao.Params.value(QStringLiteral("User_Name")), QStringLiteral("CONTADOR"));
        // Asks the server who is logged in, as the connection's parameter would show the
        // configured name even if it were not the one used.
        EXPECT_EQ(core::dm()
                      ->Conexao.select(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE"))
                      .front()
                      .front()
                      .toString()
                      .trimmed(),
            QStringLiteral("CONTADOR"));
    }
    // The line is appended at the end of the file and so belongs to its last section. The first
    // context is gone by now, and the second one reads the changed settings at its start.
    writeFile(
        QFileInfo(core::miruIniFileName()).filePath(), readFile(core::miruIniFileName()) + "MODO_MANUTENCAO=S\r\n");
    {
        ApplicationContext context;
        context.create(
            { QStringLiteral("kavoqz"), QStringLiteral("x"), QStringLiteral("design"), QStringLiteral("ignorapk") });
        EXPECT_TRUE(Intercept::FireDAC::ModoDesign);
        EXPECT_TRUE(Intercept::FireDAC::IgnoraPK);
    }
    // Both flags are global and would outlast the context, so they are switched off again for the
    // tests that follow.
    Intercept::FireDAC::InicializaModoDesign({}, false);
}

TEST(Tdm, EncipheredCodesOfEveryByteRoundTripThroughTheDatabase)
{
    ExerciseInstallation installation(2026);
    installation.load(clientRecordSql(1, QStringLiteral("2026")));
    core::Tdm dm;
    dm.DataModuleCreate();

    // SENHA.CODIGO holds 50 characters: the 256 byte values go in chunks.
    for (int first = 0; first < 256; first += 50) {
        // Six rounds, starting at 0, 50, 100, 150, 200 and 250. The last one is cut by std::min
        // and holds the six values 250 to 255.
        QString plain;
        for (int unit = first; unit < std::min(first + 50, 256); ++unit)
            plain.append(QChar(platform::os::win1252::decode(QByteArray(1, char(unit))).front()));
        // Each byte value was turned into its Windows-1252 character first, so the cipher is given
        // text as the program would hold it.
        const QString enciphered = dm.Crip.TextToCriptoBin(plain);
        // The table is emptied each round, so the query further down can take its first row
        // without a condition.
        dm.Conexao.ExecSQL(QStringLiteral("DELETE FROM SENHA"));
        // The enciphered text is bound as a parameter, as it may contain quotes or control
        // characters that would break a literal.
        dm.Conexao.ExecSQL(
            QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN) VALUES (-1, 1, :CODIGO, 'X')"),
            { { QStringLiteral("CODIGO"), platform::data::Value(enciphered) } });
        const QString stored = dm.Conexao.select(QStringLiteral("SELECT CODIGO FROM SENHA")).front().front().toString();
        // Checked apart from the deciphering, so a failure tells whether the database changed the
        // characters or the cipher did not reverse them.
        EXPECT_EQ(stored, enciphered) << "bytes from " << first;
        EXPECT_EQ(dm.Crip.CriptoBinToText(stored), plain) << "bytes from " << first;
    }
}
