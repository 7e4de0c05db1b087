/*
 * Exercises the checks that run before the program can be used: the versions of two companion
 * executables, the script number kept in the database, and the user handed over by a calling
 * program. The checks tell the user about a failure through message boxes, so the tests put a
 * recording object in place of the dialogs first and then compare its texts with strings built by
 * the helpers below. The companion tests write generated executables into a test installation,
 * while the script and login tests share the Database struct, which joins a test database to a
 * connection and a query.
 */
#include "core/intercept/firedac.h"
#include "core/startup/sessaousuario.h"
#include "core/startup/verificacoes.h"
#include "platform/ui/dialogs.h"
#include "recordingdialogs.h"

#include "installation.h"
#include "peimage.h"
#include "testsupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace core;

namespace {

// The messages break their lines with a lone carriage return, not with CR LF, and the texts are
// compared exactly.
const QString CR = QStringLiteral("\r");

QByteArray companion(quint16 a, quint16 b, quint16 c, quint16 d)
{
    return tools::peImageWithVersion({ a, b, c, d });
}

// A missing program yields this text first and then the outdated text with version "0", because a
// file that is not there also fails the version check.
QString notFound(const QString &program)
{
    return QStringLiteral("O programa \"") + program + QStringLiteral("\" não foi encontrado na pasta do sistema.") + CR
        + QStringLiteral("É necessário atualizar o sistema.");
}

QString tablesOutdated(const QString &version)
{
    return QStringLiteral("Necessário atualizar e executar o programa \"TabelasAuxiliares.exe\" do exercício atual "
                          "(2026).")
        + CR + CR + QStringLiteral("Versão Atual: \"") + version + u'"';
}

QString journalOutdated(const QString &version)
{
    return QStringLiteral("Necessário atualizar o Módulo \"Diário\" antes de continuar.") + CR + CR
        + QStringLiteral("Versão Atual: \"") + version + u'"';
}

} // namespace

TEST(StartupChecks, CompanionProgramVersions)
{
    struct Case
    {
        const char *name;
        QByteArray tables; // empty: no file
        // An empty array leaves this file out as well.
        QByteArray journal;
        bool passes;
        // Expected texts in the order shown; an empty list means that no dialog may appear.
        QStringList messages;
    };
    // Versions are compared part by part from the left. 7.9.9.9999 fails because 7 is below 8,
    // whatever the build number is. The unreadable files do exist, so they give the outdated texts
    // without the "not found" ones.
    const QList<Case> cases = {
        { "both at the lowest version", companion(8, 0, 0, 183), companion(8, 2, 116, 445), true, {} },
        { "both newer", companion(8, 0, 1, 200), companion(8, 2, 116, 500), true, {} },
        // Newer, though their numbers joined (8300, 82117 1) are smaller than the lowest ones joined.
        { "newer major and build", companion(8, 3, 0, 0), companion(8, 2, 117, 1), true, {} },
        { "older minor with a larger build", companion(7, 9, 9, 9999), companion(8, 1, 999, 9999), false,
            { tablesOutdated(QStringLiteral("7999999")), journalOutdated(QStringLiteral("819999999")) } },
        { "tables one below", companion(8, 0, 0, 182), companion(8, 2, 116, 445), false,
            { tablesOutdated(QStringLiteral("800182")) } },
        { "journal one below", companion(8, 0, 0, 183), companion(8, 2, 116, 444), false,
            { journalOutdated(QStringLiteral("82116444")) } },
        { "tables missing: both of its messages", QByteArray(), companion(8, 2, 116, 445), false,
            { notFound(QStringLiteral("TabelasAuxiliares.exe")), tablesOutdated(QStringLiteral("0")) } },
        { "journal missing", companion(8, 0, 0, 183), QByteArray(), false,
            { notFound(QStringLiteral("Diario.exe")), journalOutdated(QStringLiteral("0")) } },
        { "unreadable executables read as version 0", "not a program", "MZ", false,
            { tablesOutdated(QStringLiteral("0")), journalOutdated(QStringLiteral("0")) } },
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        // The settings name no companion program, so the check has to fall back on its default
        // file names.
        TestInstallation installation("[MIRU]\r\nAno=2026\r\n");
        if (!item.tables.isEmpty())
            installation.writeProgramFile(QStringLiteral("TabelasAuxiliares.exe"), item.tables);
        if (!item.journal.isEmpty())
            installation.writeProgramFile(QStringLiteral("DIARIO.EXE"), item.journal); // found without regard to case
        testsupport::RecordingDialogs dialogs;
        // Declared after the recorder, so it is destroyed first and never refers to a dead object.
        platform::ui::ScopedDialogs scope(dialogs);
        EXPECT_EQ(verificaProgramasCompanheiros(installation.programFolder(), QStringLiteral("2026")), item.passes);
        // Comparing whole lists also catches a surplus message or a changed order.
        EXPECT_EQ(dialogs.texts(), item.messages);
        for (const platform::ui::Message &message : dialogs.messages())
            EXPECT_EQ(message.caption, QCoreApplication::applicationName());
    }
}

TEST(StartupChecks, CompanionNamesAreSettings)
{
    // The files exist under the configured names and not under the default ones, so a check that
    // ignored the settings would report both as missing.
    TestInstallation installation(
        "[MIRU]\r\nAno=2026\r\n[KAVOQZ]\r\nPROGRAMA_TABELAS_AUXILIARES=Tab.exe\r\nPROGRAMA_DIARIO=Jor.exe\r\n");
    installation.writeProgramFile(QStringLiteral("Tab.exe"), companion(8, 0, 0, 183));
    installation.writeProgramFile(QStringLiteral("Jor.exe"), companion(8, 2, 116, 445));
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    EXPECT_TRUE(verificaProgramasCompanheiros(installation.programFolder(), QStringLiteral("2026")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

namespace {

// The query points to the connection, and the connection uses the test database. Members are
// destroyed in reverse order, so this order of declaration keeps each one alive for as long as it
// is needed.
struct Database
{
    testsupport::TestDatabase database;
    Intercept::FireDAC::TFDConnection connection { QStringLiteral("Conexao") };
    Intercept::FireDAC::TFDQuery query { QStringLiteral("QrAtualiza") };

    // Passes on the parameters of the test database. Nothing here opens the connection, so the
    // first statement has to do it.
    Database()
    {
        const platform::db::ConnectionParams params = database.params();
        connection.Params.setValue(QStringLiteral("Database"), params.database);
        connection.Params.setValue(QStringLiteral("User_Name"), params.user);
        connection.Params.setValue(QStringLiteral("Password"), params.password);
        query.setConnection(&connection);
    }
};

} // namespace

// The lowest accepted script number is 8007: 8006 is refused and 8007 passes.
TEST(StartupChecks, ScriptNumber)
{
    Database db;
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    EXPECT_FALSE(verificaScript(db.query)); // no VERSAO row
    db.connection.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (8006)"));
    EXPECT_FALSE(verificaScript(db.query));
    // Without the row as with an old number.
    EXPECT_EQ(dialogs.texts(),
        QStringList(2,
            QStringLiteral("A Tabela de Definições (TABDEF) está desatualizada!!!") + CR
                + QStringLiteral("Entre no Módulo Principal > Menu Atualização e efetue a atualização do mesmo!!!")));
    db.connection.ExecSQL(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 8007"));
    // Drops the two messages of the refused calls, so that the last check sees just what the
    // accepted call adds.
    dialogs.clear();
    EXPECT_TRUE(verificaScript(db.query));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(SessionUser, HandedOverThroughTheEnvironment)
{
    // A default-constructed environment is empty, so variables of the process that runs the tests
    // cannot leak in.
    QProcessEnvironment environment;
    EXPECT_FALSE(recebeUsuario(environment).recebido()); // started by hand

    // All values travel as text, the numeric ones included, and are expected back unchanged.
    environment.insert(QStringLiteral("KAVOQZ_USUARIO_CODIGO"), QStringLiteral("12"));
    environment.insert(QStringLiteral("KAVOQZ_USUARIO_LOGIN"), QStringLiteral("ANA"));
    environment.insert(QStringLiteral("KAVOQZ_USUARIO_NOME"), QStringLiteral("Ana Souza"));
    environment.insert(QStringLiteral("KAVOQZ_USUARIO_NIVEL"), QStringLiteral("1"));
    environment.insert(QStringLiteral("KAVOQZ_DB"), QStringLiteral("3"));
    const UsuarioRecebido usuario = recebeUsuario(environment);
    EXPECT_TRUE(usuario.recebido());
    EXPECT_EQ(usuario.codigo, QStringLiteral("12"));
    EXPECT_EQ(usuario.login, QStringLiteral("ANA"));
    EXPECT_EQ(usuario.nome, QStringLiteral("Ana Souza"));
    EXPECT_EQ(usuario.nivel, QStringLiteral("1"));
    EXPECT_EQ(usuario.db, QStringLiteral("3"));

    Database db;
    // One row is enough for the lookups below: a trailing blank is ignored, but upper and lower
    // case are told apart.
    db.connection.ExecSQL(QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN) VALUES (-1, 1, 'x', 'ANA')"));
    EXPECT_TRUE(loginCadastrado(db.query, QStringLiteral("ANA ")));
    EXPECT_FALSE(loginCadastrado(db.query, QStringLiteral("ana")));
    // The quotes belong to the login that is looked up and must not alter the statement, so no row
    // matches.
    EXPECT_FALSE(loginCadastrado(db.query, QStringLiteral("ANA' OR ''='")));
    // A null login must count as not registered.
    EXPECT_FALSE(loginCadastrado(db.query, QString()));
    EXPECT_EQ(mensagemUsuarioDesconhecido(QStringLiteral("JOSE")),
        QStringLiteral("O usuário \"JOSE\" informado pelo sistema de origem não está cadastrado no banco de dados.")
            + CR + QStringLiteral("O Sistema será finalizado."));
}
