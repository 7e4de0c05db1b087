/*
 * Checks what the program writes to LOG_DB through its two audit logs, TdmLog for changed records
 * and TdmSLogFD for query changes, logins and free texts. A test builds an Instalacao, which sets
 * up folders, a database copy, MIRU.INI and the shared data modules, then logs through the core
 * functions and reads the rows back over a separate connection. The modules are global, reached
 * through core::dm(), so an Instalacao has to live until the last log object or query of its test
 * is gone. Script number 8007 is the default, while 15344 gives the multi-database layout, where
 * refreshConnection(3) has to choose the number first.
 */
#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/helpers/general.h"
#include "core/log/dados_log.h"
#include "core/log/dados_slogfd.h"
#include "recordingdialogs.h"
#include "sessionuser.h"

#include "platform/db/error.h"
#include "platform/ui/dialogs.h"

#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::data::FieldDef;
using platform::data::FieldDefs;
using platform::data::FieldType;
using platform::data::Record;
using platform::data::UpdateKind;
using platform::data::UpdateStatus;
using platform::data::Value;

// Rows every test starts from: the client record, two users and two entities.
const char *const linhasBase = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, EST, CID, MEXER) VALUES (1, 3, 1, 'Prefeitura', 'SC', 'Lages', '2026');
INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, CPF) VALUES (1, 3, 'C1', 'joao', 'JOAO DA SILVA', '123.456.789-01');
INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, CPF) VALUES (2, 3, 'C2', 'ana', 'Ana Souza', NULL);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (1, 3, 1, 'Prefeitura', '11.111.111/0001-11');
)";

// An installation whose exercise database is a fresh copy of the fixture schema with the given rows, and the
// program's shared data modules created over it.
class Instalacao
{
public:
    // The rows in linhas go in before the modules start, so a trigger given here is already in
    // place at start-up, unlike one added later with execute(). nroScript becomes the VERSAO row
    // and so decides which layout the program finds.
    explicit Instalacao(const QString &linhas, int nroScript = 8007)
    {
        // The recorder goes in before anything else, so that messages shown while the modules
        // start are kept too.
        platform::ui::Dialogs::install(&m_dialogs);
        testsupport::TestDatabase banco;
        banco.load(QString::fromUtf8(linhasBase) + linhas
            + QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1);").arg(nroScript));

        // The trailing slash matters: the path is joined to folder and file names by plain
        // concatenation, here and in the value written to MIRU.INI.
        const QString dados = m_raiz.filePath(QStringLiteral("dados/"));
        QDir().mkpath(dados + QStringLiteral("ARQ2026"));
        m_banco = dados + QStringLiteral("ARQ2026/MIRU2026.FDB");
        // QFile::copy reports failure through its result alone. Throwing stops the test here,
        // before the modules start over a file that does not exist.
        if (!QFile::copy(banco.path(), m_banco))
            throw std::runtime_error("cannot copy the test database");

        m_ambiente.programFolder = m_raiz.filePath(QStringLiteral("MIRU_8/"));
        QDir().mkpath(m_ambiente.programFolder);
        QFile ini(m_ambiente.programFolder + QStringLiteral("MIRU.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[MIRU]\r\nAno=2026\r\nCaminho_Base_Dados=" + dados.toUtf8() + "\r\n");
        ini.close();
        // From here on the program's paths follow m_ambiente. RetornaCaminho is asked after this
        // line for that reason, so that the tables folder is the one of this installation.
        m_escopo = std::make_unique<core::ScopedHostEnvironment>(m_ambiente);
        const QString tabelas = core::RetornaCaminho(QStringLiteral("TD"));
        QDir().mkpath(tabelas);
        // Opening for writing is enough to create the file, empty, and the temporary closes it at
        // the end of the statement. With a chart of accounts already present, start-up needs no
        // delivered file to seed one from.
        QFile(tabelas + QStringLiteral("PLANO_CONTAS_QZ.XML")).open(QIODevice::WriteOnly);

        m_contexto = std::make_unique<core::ApplicationContext>();
        m_contexto->create({ QStringLiteral("kavoqz") });
        // JOAO DA SILVA is the user of PK_SENHA 1, whose CPF is 123.456.789-01, so rows logged in
        // his name can be checked for that CPF.
        m_usuario.emplace(SessionUser::Fields { .nome = QStringLiteral("JOAO DA SILVA") });
    }

    // The modules go first, while the environment, the database folder and the session user still
    // exist. The dialogs are taken out after that, because the installed pointer refers to
    // m_dialogs, which is about to be destroyed.
    ~Instalacao()
    {
        m_contexto.reset();
        platform::ui::Dialogs::install(nullptr);
    }

    // A connection of the test's own to the exercise database.
    platform::db::ConnectionParams parametros() const
    {
        // The members not set here keep the defaults of ConnectionParams.
        platform::db::ConnectionParams resultado;
        resultado.database = m_banco;
        resultado.password = QStringLiteral("masterkey");
        return resultado;
    }

    platform::db::Rows selecione(const QString &sql) const
    {
        // A new connection sees committed data and nothing else, so a row found here has been
        // committed by the program and is not just pending in its transaction.
        platform::db::Connection conexao(parametros());
        return conexao.select(sql);
    }

    void execute(const QString &sql) const
    {
        // The program's own connections stay open meanwhile. The tests use this to change SENHA or
        // LOG_DB behind the back of a running log.
        platform::db::Connection conexao(parametros());
        conexao.execute(sql);
    }

    platform::db::Rows linhasLog() const
    {
        // The tests address columns by position: 0 USUARIO, 1 CPF, 2 ACAO, 3 TABELA, 4 LOG, 5 SQL,
        // 6 CAMINHOARQ, 7 NOMEARQ, 8 VERSAOARQ, 9 DB. A new column belongs at the end. Ordering by
        // the key gives the rows in the order they were logged.
        return selecione(QStringLiteral("SELECT USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ, "
                                        "DB FROM LOG_DB ORDER BY PK_LOG_DB"));
    }

    const testsupport::RecordingDialogs &dialogos() const { return m_dialogs; }

private:
    // Members are destroyed in reverse order, so the scoped environment ends before the
    // environment it was made from, and the temporary folder is removed after both.
    testsupport::RecordingDialogs m_dialogs;
    QTemporaryDir m_raiz;
    QString m_banco;
    core::HostEnvironment m_ambiente;
    std::unique_ptr<core::ScopedHostEnvironment> m_escopo;
    std::unique_ptr<core::ApplicationContext> m_contexto;
    std::optional<SessionUser> m_usuario;
};

// The order is the contract with the records below: values are matched to fields by position, so
// index 3 is NOME and index 4 is CGC.
const FieldDefs camposEmpresa { FieldDef { QStringLiteral("PK_TABEMPRESA"), FieldType::LargeInt },
    FieldDef { QStringLiteral("DB"), FieldType::Integer }, FieldDef { QStringLiteral("EMPRESA"), FieldType::Integer },
    FieldDef { QStringLiteral("NOME"), FieldType::String }, FieldDef { QStringLiteral("CGC"), FieldType::String } };

Record alteracaoNome(const QString &antigo, const QString &novo)
{
    Record registro;
    registro.status = UpdateStatus::Modified;
    registro.original = { qint64(1), 3, 1, antigo, u"11.111.111/0001-11"_qs };
    // Both sides start equal and then differ at index 3 alone, so the expected log text has a
    // single changed field. The key is the same on both sides.
    registro.values = registro.original;
    registro.values[3] = novo;
    return registro;
}

// An unchanged key gives "Old PK" without a "New PK" part, and fields that kept their value, such
// as CGC, are not listed.
QString textoAlteracaoNome(const QString &antigo, const QString &novo)
{
    return u"Old PK: PK_TABEMPRESA=1\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\nNOME -> Old="_qs + antigo
        + u" -> New="_qs + novo + u"\r\n"_qs;
}

TEST(TdmLogTest, WritesTheRowOfAChangedRecord)
{
    Instalacao instalacao(QString {});
    ASSERT_NE(core::dmLog(), nullptr); // created at start-up

    // The blanks around the user and the lower-case table name are deliberate: the row must hold
    // the trimmed name and TABEMPRESA in capitals. No log object is made here, as the one from
    // start-up serves.
    core::RegistraLogDB(u"  JOAO DA SILVA "_qs, u"tabempresa"_qs, camposEmpresa,
        alteracaoNome(u"Prefeitura"_qs, u"Prefeitura Municipal"_qs), UpdateKind::Modify);

    const platform::db::Rows linhas = instalacao.linhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    const platform::db::Row &linha = linhas.front();
    EXPECT_EQ(linha.at(0).toString(), u"JOAO DA SILVA"_qs);
    EXPECT_EQ(linha.at(1).toString(), u"123.456.789-01"_qs); // first row of the session has its CPF
    EXPECT_EQ(linha.at(2).toString(), u"ALTEROU"_qs);
    EXPECT_EQ(linha.at(3).toString(), u"TABEMPRESA"_qs);
    EXPECT_EQ(linha.at(4).toString(), textoAlteracaoNome(u"Prefeitura"_qs, u"Prefeitura Municipal"_qs));
    // Column 5 is SQL, which stays NULL for a change logged from a record.
    EXPECT_TRUE(linha.at(5).isNull());
    EXPECT_EQ(linha.at(6).toString(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(linha.at(7).toString(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(linha.at(8).toString(), core::RetornaVersaoExe());
    EXPECT_TRUE(instalacao.dialogos().messages().isEmpty());
}

TEST(TdmLogTest, InsertAndDeleteTextsFromTheDatabaseKey)
{
    Instalacao instalacao(QString {});
    core::TdmLog log;
    Record novo;
    novo.status = UpdateStatus::Inserted;
    // An inserted record has values and no original. The CGC is null here, and the expected text
    // leaves the field out instead of writing an empty "CGC=" line.
    novo.values = { qint64(-1), 3, 2, u"Câmara"_qs, Value() };
    core::RegistraLogDB(u"ana"_qs, u"TABEMPRESA"_qs, camposEmpresa, novo, UpdateKind::Insert);
    Record excluido;
    excluido.status = UpdateStatus::Deleted;
    // The deleted row's data is taken from values as well. Its CGC is an empty string, not null,
    // and is left out of the text in the same way.
    excluido.values = { qint64(1), 3, 1, u"Prefeitura"_qs, u""_qs };
    core::RegistraLogDB(u"ana"_qs, u"TABEMPRESA"_qs, camposEmpresa, excluido, UpdateKind::Delete);
    Record semChave;
    semChave.status = UpdateStatus::Inserted;
    semChave.values = { qint64(5), u"x"_qs };
    // The key's name comes from the database, which has no such table. The entry is written all
    // the same, with a notice where the key would stand and the fields listed as usual.
    core::RegistraLogDB(u"ana"_qs, u"NAO_EXISTE"_qs,
        FieldDefs { FieldDef { u"A"_qs, FieldType::Integer }, FieldDef { u"B"_qs, FieldType::String } }, semChave,
        UpdateKind::Insert);

    const platform::db::Rows linhas = instalacao.linhasLog();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas.at(0).at(2).toString(), u"INCLUIU"_qs);
    // The text opens with a blank and an arrow because an insert has no old key to put before
    // them.
    EXPECT_EQ(linhas.at(0).at(4).toString(),
        u" -> New PK: PK_TABEMPRESA=-1\r\n\r\n---[ Registro Incluído ]---\r\n\r\nPK_TABEMPRESA=-1\r\nDB=3\r\n"
        "EMPRESA=2\r\nNOME=Câmara\r\n"_qs);
    EXPECT_TRUE(linhas.at(0).at(1).isNull()); // a user without a CPF
    EXPECT_EQ(linhas.at(1).at(2).toString(), u"EXCLUIU"_qs);
    EXPECT_EQ(linhas.at(1).at(4).toString(),
        u"Old PK: PK_TABEMPRESA=1\r\n\r\n---[ Registro Excluído ]---\r\n\r\nPK_TABEMPRESA=1\r\nDB=3\r\nEMPRESA=1\r\n"
        "NOME=Prefeitura\r\n"_qs);
    EXPECT_EQ(linhas.at(2).at(4).toString(),
        u"Tabela não existe... Erro no processo de LOG\r\n\r\n---[ Registro Incluído ]---\r\n\r\nA=5\r\nB=x\r\n"_qs);
}

TEST(TdmLogTest, LogRowStaysWhenTheScreensWorkIsRolledBack)
{
    Instalacao instalacao(QString {});
    core::TdmLog log;
    Intercept::FireDAC::TFDConnection &conexao = core::dm()->Conexao;
    conexao.StartTransaction();
    conexao.ExecSQL(u"UPDATE TABEMPRESA SET NOME = 'Outra' WHERE PK_TABEMPRESA = 1"_qs);
    // The entry is logged while the screen's transaction is still open. It can only outlast the
    // rollback if it is committed apart from the transaction of Conexao.
    core::RegistraLogDB(u"JOAO DA SILVA"_qs, u"TABEMPRESA"_qs, camposEmpresa,
        alteracaoNome(u"Prefeitura"_qs, u"Outra"_qs), UpdateKind::Modify);
    conexao.Rollback();

    // The table is back to the old name while the log still tells of the attempted change to
    // "Outra".
    EXPECT_EQ(instalacao.selecione(u"SELECT NOME FROM TABEMPRESA WHERE PK_TABEMPRESA = 1"_qs).front().at(0).toString(),
        u"Prefeitura"_qs);
    const platform::db::Rows linhas = instalacao.linhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.front().at(4).toString(), textoAlteracaoNome(u"Prefeitura"_qs, u"Outra"_qs));
}

TEST(TdmLogTest, TriggerLoggingDatabaseGetsNoApplicationRows)
{
    // The trigger's body is empty, so it writes nothing itself. Its presence is what makes the
    // program leave the logging of changes to the database.
    Instalacao instalacao(u"CREATE TRIGGER TLOG_CADCLI FOR CADCLI ACTIVE AFTER UPDATE AS BEGIN END;"_qs);
    core::TdmLog log;
    core::RegistraLogDB(u"JOAO DA SILVA"_qs, u"TABEMPRESA"_qs, camposEmpresa,
        alteracaoNome(u"Prefeitura"_qs, u"Outra"_qs), UpdateKind::Modify);
    EXPECT_TRUE(instalacao.linhasLog().empty());
    // With nothing to write, the log's own connection is not even opened.
    EXPECT_FALSE(log.BDLog.Connected());
    // The session log of the central connection knows who works.
    EXPECT_EQ(core::dm()
                  ->Conexao.select(u"SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_USER') FROM RDB$DATABASE"_qs)
                  .front()
                  .at(0)
                  .toString(),
        u"JOAO DA SILVA"_qs);
}

TEST(TdmLogTest, CpfOfTheUserByExactNameRememberedAndNamesCut)
{
    Instalacao instalacao(QString {});
    core::TdmLog log;
    const auto grava = [&](const QString &usuario, const QString &cpf = {}) {
        // The change is the same each time, so the seven rows differ only in user and CPF. They
        // are checked below in the order of the calls.
        core::GravaLogDB(usuario, cpf, u"TABEMPRESA"_qs, UpdateKind::Modify, camposEmpresa,
            alteracaoNome(u"Prefeitura"_qs, u"X"_qs));
    };
    // The lower-case spelling still finds JOAO DA SILVA, so the comparison of names ignores case.
    grava(u"joao da silva"_qs);
    // The user's row goes away: the remembered CPF is used, SENHA is not read again.
    instalacao.execute(u"DELETE FROM SENHA WHERE PK_SENHA = 1"_qs);
    grava(u"JOAO DA SILVA"_qs);
    // A wildcard in a name matches only itself.
    instalacao.execute(
        u"INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, CPF) VALUES (3, 3, 'C3', 'm', 'MARIA', '999.999.999-99')"_qs);
    // MARIA is in SENHA by now, so a pattern match would find her CPF for "MAR%" and "M_RIA". Both
    // rows must have a NULL CPF, and the plain "maria" after them must have hers.
    grava(u"MAR%"_qs);
    grava(u"M_RIA"_qs);
    grava(u"maria"_qs);
    // A CPF given is written as it is.
    grava(u"Outro"_qs, u"000.000.001-91"_qs);
    // The name is longer than the log keeps: of 300 characters, 255 are written and the insert
    // does not fail.
    grava(QString(300, u'N'));

    const platform::db::Rows linhas = instalacao.linhasLog();
    ASSERT_EQ(linhas.size(), 7u);
    EXPECT_EQ(linhas.at(0).at(1).toString(), u"123.456.789-01"_qs);
    EXPECT_EQ(linhas.at(1).at(1).toString(), u"123.456.789-01"_qs);
    EXPECT_TRUE(linhas.at(2).at(1).isNull());
    EXPECT_TRUE(linhas.at(3).at(1).isNull());
    EXPECT_EQ(linhas.at(4).at(1).toString(), u"999.999.999-99"_qs);
    EXPECT_EQ(linhas.at(5).at(1).toString(), u"000.000.001-91"_qs);
    EXPECT_EQ(linhas.at(6).at(0).toString(), QString(255, u'N'));
}

TEST(TdmLogTest, InsertErrorsReachTheCaller)
{
    Instalacao instalacao(QString {});
    // The constraint makes the database refuse the row, which stands for any failing insert.
    // TdmLog lets the error through to the caller, while TdmSLogFD in the same situation keeps it
    // to itself.
    instalacao.execute(u"ALTER TABLE LOG_DB ADD CONSTRAINT CK_LOG_DB_TESTE CHECK (USUARIO <> 'ana')"_qs);
    core::TdmLog log;
    EXPECT_THROW(core::RegistraLogDB(u"ana"_qs, u"TABEMPRESA"_qs, camposEmpresa,
                     alteracaoNome(u"Prefeitura"_qs, u"P"_qs), UpdateKind::Modify),
        platform::db::Error);
    EXPECT_TRUE(instalacao.linhasLog().empty());
}

TEST(TdmLogTest, MultiDatabaseLayoutWritesTheSessionsNumber)
{
    Instalacao instalacao(QString {}, 15344);
    // Chooses database number 3, the one the base rows carry. The log row must then have DB 3 and
    // a positive key, neither of which the call passes in.
    core::dm()->CadCli->refreshConnection(3);
    core::TdmLog log;
    core::RegistraLogDB(
        u"ana"_qs, u"TABEMPRESA"_qs, camposEmpresa, alteracaoNome(u"Prefeitura"_qs, u"P"_qs), UpdateKind::Modify);
    const platform::db::Rows linhas = instalacao.selecione(u"SELECT DB, PK_LOG_DB FROM LOG_DB"_qs);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.front().at(0).toInt(), 3);
    EXPECT_GT(linhas.front().at(1).toInt64(), 0);
}

TEST(TdmLogTest, TheUsersCpfIsTheOneOfTheSessionsDatabaseNumber)
{
    // Multi-database layout: another database number's user of the same name comes first, its CPF sorting first.
    Instalacao instalacao(QString {}, 15344);
    core::dm()->CadCli->refreshConnection(3);
    instalacao.execute(u"INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, CPF) "
                       "VALUES (0, 2, 'C9', 'joao', 'JOAO DA SILVA', '999.888.777-66')"_qs);
    core::TdmLog log;
    core::RegistraLogDB(u"JOAO DA SILVA"_qs, u"TABEMPRESA"_qs, camposEmpresa, alteracaoNome(u"Prefeitura"_qs, u"P"_qs),
        UpdateKind::Modify);
    const platform::db::Rows linhas = instalacao.linhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    // Taking the first user of that name would give 999.888.777-66, the CPF of database number 2.
    EXPECT_EQ(linhas.front().at(1).toString(), u"123.456.789-01"_qs);
}

TEST(TdmLogTest, TheUserSetByLoginOrNameIsTheOneOfTheSessionsDatabaseNumber)
{
    // Multi-database layout: another database number's user of the same login or name comes first, its CPF sorting
    // first. Each way of naming the user reads SENHA once; what is remembered is the session's user.
    struct Caso
    {
        // The first three are the arguments of setUsuarioCPF, where an empty one has to be found
        // out from SENHA. nomeDoOutro names the rival user of number 2, and esperado is the CPF
        // then kept for JOAO DA SILVA.
        const char *login, *nome, *cpf, *nomeDoOutro, *esperado;
    };
    // In the first case the login alone must lead to JOAO DA SILVA. Were the rival's row taken,
    // 555.555.555-55 would be kept for OUTRO NOME, and asking for JOAO DA SILVA would not return
    // it.
    const Caso casos[] = {
        { "joao", "", "555.555.555-55", "OUTRO NOME", "555.555.555-55" }, // the name found by the login
        { "joao", "JOAO DA SILVA", "", "JOAO DA SILVA", "123.456.789-01" }, // the CPF by login and name
        { "joao", "", "", "JOAO DA SILVA", "123.456.789-01" }, // name and CPF by the login
        { "", "JOAO DA SILVA", "", "JOAO DA SILVA", "123.456.789-01" }, // the CPF by the name
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.login) + "|" + caso.nome + "|" + caso.cpf);
        // A new installation for each case, so that no user remembered from the previous one can
        // answer for it.
        Instalacao instalacao(QString {}, 15344);
        core::dm()->CadCli->refreshConnection(3);
        instalacao.execute(
            u"INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, CPF) VALUES (0, 2, 'C9', 'joao', '"_qs
            + QString::fromUtf8(caso.nomeDoOutro) + u"', '999.888.777-66')"_qs);
        core::TdmLog log;
        // The log's connection is opened by hand, because this test calls setUsuarioCPF directly
        // and logs no record that would go before it.
        log.BDLog.Open();
        log.setUsuarioCPF(QString::fromUtf8(caso.login), QString::fromUtf8(caso.nome), QString::fromUtf8(caso.cpf));
        // The empty second argument gives no CPF, so the answer has to come from what the log
        // knows of the user.
        EXPECT_EQ(log.getUsuarioCPF(u"JOAO DA SILVA"_qs, QString()).toString(), QString::fromUtf8(caso.esperado));
    }
}

TEST(TdmLogTest, UserAndPermissionTablesNameTheLogin)
{
    // Multi-database layout: the user code C2 of another database number, read first, is another login.
    Instalacao instalacao(QString {}, 15344);
    core::dm()->CadCli->refreshConnection(3);
    // Ana's base row is removed and put back under key 5, after the one of number 2, so that a
    // lookup by code alone meets "outra" first.
    instalacao.execute(u"DELETE FROM SENHA WHERE PK_SENHA = 2"_qs);
    instalacao.execute(
        u"INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME) VALUES (4, 2, 'C2', 'outra', 'OUTRA')"_qs);
    instalacao.execute(
        u"INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME) VALUES (5, 3, 'C2', 'ana', 'Ana Souza')"_qs);
    core::TdmLog log;
    const FieldDefs campos { FieldDef { u"PK_PERMISSAO"_qs, FieldType::LargeInt },
        FieldDef { u"Codigo"_qs, FieldType::String }, FieldDef { u"MODULO"_qs, FieldType::String } };
    Record direito;
    direito.status = UpdateStatus::Inserted;
    direito.values = { qint64(-1), u"C2"_qs, u"CONTAS_ENT"_qs };
    core::RegistraLogDB(u"ana"_qs, u"PERMISSAO"_qs, campos, direito, UpdateKind::Insert);
    // The last line is not a field of the record: the log adds it by looking up the login of code
    // C2 in SENHA. Without the database number it would read "Login = outra".
    EXPECT_TRUE(instalacao.linhasLog().front().at(4).toString().endsWith(u"MODULO=CONTAS_ENT\r\nLogin = ana\r\n"_qs));
}

// The FireDAC audit log.
class TdmSLogFDTest : public ::testing::Test
{
protected:
    platform::db::Rows linhas(const Instalacao &instalacao)
    {
        // The first five columns stand at the same positions as in linhasLog().
        return instalacao.selecione(u"SELECT USUARIO, CPF, ACAO, TABELA, LOG FROM LOG_DB ORDER BY PK_LOG_DB"_qs);
    }
};

TEST_F(TdmSLogFDTest, QueryChangesAndFreeEntries)
{
    Instalacao instalacao(QString {});
    core::TdmSLogFD log;
    // Sets GravaLOG in the shared module, which the assertion below requires before anything is
    // logged.
    log.VerGravaLOG();
    ASSERT_TRUE(core::dm()->GravaLOG);

    Intercept::FireDAC::TFDQuery consulta(u"consulta"_qs);
    consulta.setConnection(&core::dm()->Conexao);
    // Cached updates keep the old values and the pending rows inside the query, which is where the
    // log finds its differences. They are never applied, so TABEMPRESA itself does not change.
    consulta.setCachedUpdates(true);
    consulta.setSql(u"SELECT PK_TABEMPRESA, EMPRESA, NOME FROM TABEMPRESA"_qs);
    consulta.open();
    consulta.edit();
    consulta.fieldByName(u"NOME"_qs).setAsString(u"Prefeitura de Lages"_qs);
    consulta.post();
    consulta.append();
    consulta.fieldByName(u"PK_TABEMPRESA"_qs).setAsInteger(-1);
    consulta.fieldByName(u"EMPRESA"_qs).setAsInteger(2);
    consulta.fieldByName(u"NOME"_qs).setAsString(u"Câmara"_qs);
    consulta.post();
    // One entry covers the edited and the appended row together. The cursor stands on the appended
    // row, so the key in the heading is -1 and not the 1 of the edited row. The changed row is
    // given as old and new value, the new one as plain fields.
    log._Log(u"JOAO DA SILVA"_qs, u"TabEmpresa"_qs, consulta, UpdateStatus::Modified);
    // The same query logged as Unmodified gives an EXECUTOU entry with no text.
    log._Log(u"JOAO DA SILVA"_qs, u"TABEMPRESA"_qs, consulta, UpdateStatus::Unmodified);
    log._Log_Logout(u"ana"_qs);
    log._Log_SQL_TABELA(u"ana"_qs, u"Importou o plano."_qs, u"conpla_kavo"_qs, core::TAcao::acExecutou);
    log._Log_Login(u"ana"_qs, u"PC-01"_qs, u"ana.souza"_qs, u"10.0.0.5"_qs);
    log._Log_Login_Erro(u"pedro"_qs);

    const platform::db::Rows rows = linhas(instalacao);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.at(0).at(1).toString(), u"123.456.789-01"_qs);
    EXPECT_EQ(rows.at(0).at(2).toString(), u"ALTEROU"_qs);
    EXPECT_EQ(rows.at(0).at(3).toString(), u"TABEMPRESA"_qs);
    EXPECT_EQ(rows.at(0).at(4).toString(),
        u"PK: PK_TABEMPRESA=-1\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
        "NOME -> Old=Prefeitura -> New=Prefeitura de Lages\r\nPK_TABEMPRESA=-1\r\nEMPRESA=2\r\nNOME=Câmara\r\n"_qs);
    EXPECT_EQ(rows.at(1).at(2).toString(), u"EXECUTOU"_qs);
    EXPECT_EQ(rows.at(1).at(4).toString(), QString());
    EXPECT_EQ(rows.at(2).at(2).toString(), u"SAIU"_qs);
    EXPECT_TRUE(rows.at(2).at(3).isNull());
    EXPECT_TRUE(rows.at(2).at(4).isNull());
    EXPECT_EQ(rows.at(3).at(2).toString(), u"EXECUTOU"_qs);
    // A free entry keeps the table's name as it was passed, while _Log turned "TabEmpresa" into
    // capitals.
    EXPECT_EQ(rows.at(3).at(3).toString(), u"conpla_kavo"_qs);
    EXPECT_EQ(rows.at(3).at(4).toString(), u"Importou o plano."_qs);
    EXPECT_EQ(rows.at(4).at(2).toString(), u"ENTROU"_qs);
    EXPECT_EQ(
        rows.at(4).at(4).toString(), u"Computador utilizado: PC-01 (10.0.0.5)\r\nUsuário do Windows: ana.souza\r\n"_qs);
    EXPECT_EQ(rows.at(5).at(2).toString(), u"ACESSO"_qs);
    EXPECT_TRUE(rows.at(5).at(4).toString().endsWith(
        u"\r\nTentativa de acesso com usuário 'pedro' não cadastrado ou senha inválida.\r\n"_qs));
    consulta.close();
}

TEST_F(TdmSLogFDTest, IgnoredOrFailingEntriesWriteNothingAndSayNothing)
{
    Instalacao instalacao(QString {});
    core::TdmSLogFD log;
    // With the switch set, the call returns without writing a row.
    log.setIgnoraLog(true);
    log._Log_SQL(u"ana"_qs, u"texto"_qs, core::TAcao::acMsg);
    EXPECT_TRUE(linhas(instalacao).empty());

    log.setIgnoraLog(false);
    instalacao.execute(u"ALTER TABLE LOG_DB ADD CONSTRAINT CK_LOG_DB_TESTE CHECK (USUARIO <> 'ana')"_qs);
    // An audit failure must not stop the user's work: the refused insert raises nothing, shows no
    // message and, as checked at the end, leaves no transaction open on ConLOG.
    EXPECT_NO_THROW(log._Log_SQL(u"ana"_qs, u"texto"_qs, core::TAcao::acMsg));
    EXPECT_NO_THROW(log._Log_Logout(u"ana"_qs));
    EXPECT_TRUE(linhas(instalacao).empty());
    EXPECT_TRUE(instalacao.dialogos().messages().isEmpty());
    EXPECT_FALSE(log.ConLOG.InTransaction());
}

TEST_F(TdmSLogFDTest, TriggerLoggingHandsFreeEntriesToTheDatabase)
{
    Instalacao instalacao(u"CREATE TRIGGER TLOG_CADCLI FOR CADCLI ACTIVE AFTER UPDATE AS BEGIN END;"_qs);
    core::TdmSLogFD log;
    log._Log_SQL_TABELA(u"ana"_qs, u"Importou o plano."_qs, u"CONPLA_KAVO"_qs, core::TAcao::acExecutou);
    log._Log_Logout(u"ana"_qs);

    const platform::db::Rows rows = linhas(instalacao);
    ASSERT_EQ(rows.size(), 2u);
    // Written by the database's own procedure: the session's user, the action, no table.
    EXPECT_EQ(rows.at(0).at(0).toString(), u"JOAO DA SILVA"_qs);
    EXPECT_EQ(rows.at(0).at(2).toString(), u"EXECUTOU"_qs);
    EXPECT_TRUE(rows.at(0).at(3).isNull());
    EXPECT_EQ(rows.at(0).at(4).toString(), u"Importou o plano."_qs);
    EXPECT_EQ(rows.at(1).at(2).toString(), u"SAIU"_qs);
    EXPECT_EQ(rows.at(1).at(4).toString(), u"Saiu do sistema."_qs);

    // USER_SESSION variables belong to one connection, so this has to ask the central connection
    // and not one of the test's own.
    const auto sessaoLog = [] {
        return core::dm()
            ->Conexao.select(u"SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') FROM RDB$DATABASE"_qs)
            .front()
            .at(0)
            .toString();
    };
    EXPECT_EQ(sessaoLog(), u"S"_qs);
    // The switch is passed on to the database as SESSION_LOG, which goes from S to N once the
    // login is logged. The count stays at two rows.
    log.setIgnoraLog(true);
    log._Log_Login(u"ana"_qs);
    EXPECT_EQ(sessaoLog(), u"N"_qs);
    EXPECT_EQ(linhas(instalacao).size(), 2u);
}

} // namespace
