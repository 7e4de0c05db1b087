/*
 * Checks which modules and entities a session user may use, with users and grants written straight
 * into a test database. Codes are stored enciphered while the session holds the deciphered code,
 * so the helpers insert the stored form and set the session from it. A TDmPermissao is then built
 * on two queries; InserePermissao must load the rights before module questions are answered,
 * whereas entity checks and entity queries work without it. Entity rights come from two tables,
 * PERMISSAO and SENHA_EMPRESA, and count together. The last test repeats the entity checks with
 * two database numbers in the same tables.
 */
#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/intercept/firedac.h"
#include "core/permissions/dmpermissao.h"
#include "core/text/akcriptografa.h"
#include "platform/os/win1252.h"

#include "sessionuser.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace core;
using platform::data::Value;

namespace {

// A fixture database with five entities, and the session user set per test.
class Permissions : public ::testing::Test
{
protected:
    // Points the intercepted connection at the test database and attaches both queries to it,
    // since TDmPermissao receives the queries and not the connection.
    Permissions()
    {
        const platform::db::ConnectionParams params = database.params();
        connection.Params.setValue(QStringLiteral("Database"), params.database);
        connection.Params.setValue(QStringLiteral("User_Name"), params.user);
        connection.Params.setValue(QStringLiteral("Password"), params.password);
        QrAtualiza.setConnection(&connection);
        CdsAux.setConnection(&connection);
        // Entities 1 to 5 under database number 1; tests that expect a limit or its absence count
        // against these five.
        for (int empresa = 1; empresa <= 5; ++empresa)
            connection.ExecSQL(
                QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 1, "
                               "%1, 'ENTIDADE %1')")
                    .arg(empresa));
        // A global flag that opens the modules when set, so it is reset before the test and again
        // in the destructor to keep it from leaking into other tests.
        PermissaoModoDesign = false;
    }
    ~Permissions() override { PermissaoModoDesign = false; }

    // A user whose stored (enciphered) code is exactly `cifrado`; becomes the session user.
    void addUser(const QString &cifrado, const QString &permissoes)
    {
        // The two values travel in opposite directions: the code arrives enciphered and is
        // deciphered for the session, while the permission letters arrive plain and are enciphered
        // for storage. Both are bound as parameters, because the codes may hold quotes or NUL.
        TAkCriptografa crip;
        connection.ExecSQL(QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, PERMISSAO) VALUES (-1, 1, "
                                          ":CODIGO, 'ANA', :PERMISSAO)"),
            { { QStringLiteral("CODIGO"), Value(cifrado) },
                { QStringLiteral("PERMISSAO"), Value(crip.TextToCriptoBin(permissoes)) } });
        UsuarioCodigo = crip.CriptoBinToText(cifrado);
    }

    // Gives the user one entity through either of two tables. In PERMISSAO it is a row of module
    // CONTAS_ENT with the number as text in OPCAO; another table name leads to SENHA_EMPRESA,
    // where the number is stored as an integer.
    void grant(const QString &cifrado, const QString &tabela, int empresa)
    {
        if (tabela == u"PERMISSAO")
            connection.ExecSQL(QStringLiteral("INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES "
                                              "(-1, 1, :CODIGO, 'CONTAS_ENT', :OPCAO)"),
                { { QStringLiteral("CODIGO"), Value(cifrado) },
                    { QStringLiteral("OPCAO"), Value(QString::number(empresa)) } });
        else
            connection.ExecSQL(QStringLiteral("INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) "
                                              "VALUES (-1, 1, :CODIGO, :EMPRESA)"),
                { { QStringLiteral("CODIGO"), Value(cifrado) }, { QStringLiteral("EMPRESA"), Value(empresa) } });
    }

    // Runs the query text that TDmPermissao builds and returns the entity numbers in the order the
    // rows arrive, so the callers' comparisons also check that order.
    QList<int> entidadesVisiveis(TDmPermissao &permissao, const QString &entidade = QString())
    {
        QList<int> empresas;
        for (const platform::db::Row &row : connection.select(permissao.Get_Select_Entidade(entidade)))
            empresas.append(int(row.at(2).toInt())); // PK_TABEMPRESA, DB, EMPRESA, ...
        return empresas;
    }

    // Members are destroyed in reverse order of declaration: the queries go before the connection
    // they use, and the connection before its database.
    const SessionUser usuario { { .login = QStringLiteral("ANA") } };
    testsupport::TestDatabase database;
    Intercept::FireDAC::TFDConnection connection { QStringLiteral("Conexao") };
    Intercept::FireDAC::TFDQuery QrAtualiza { QStringLiteral("QrAtualiza") };
    Intercept::FireDAC::TFDQuery CdsAux { QStringLiteral("CdsAux") };
};

// The database text of the bytes first .. first + count - 1.
QString bytes(int first, int count)
{
    QByteArray stored;
    // The bound of 256 shortens the last block: starting at 250 with a count of 50 it yields the
    // six bytes 250 to 255.
    for (int value = first; value < first + count && value < 256; ++value)
        stored.append(char(value));
    return platform::os::win1252::decode(stored);
}

} // namespace

TEST_F(Permissions, EncipheredCodesHoldingEveryByteValue)
{
    // Six users whose stored codes together hold the 256 byte values, the quote and NUL among them.
    for (int first = 0; first < 256; first += 50) {
        const QString cifrado = bytes(first, 50);
        // The letters answer for the modules in turn: CONTAS has S, DARIDOR has N and PATRIMONIO
        // has S, which are the three answers expected below.
        addUser(cifrado, QStringLiteral("SNS"));
        grant(cifrado, QStringLiteral("PERMISSAO"), 2);
        grant(cifrado, QStringLiteral("SENHA_EMPRESA"), 4);
        TDmPermissao permissao(QrAtualiza, CdsAux);
        // Loads the rights of the current session user, so it has to follow addUser, which sets
        // that user.
        permissao.InserePermissao();
        SCOPED_TRACE(first);
        EXPECT_TRUE(permissao.Verifica_permissao(QStringLiteral("CONTAS")));
        EXPECT_FALSE(permissao.Verifica_permissao(QStringLiteral("DARIDOR")));
        EXPECT_TRUE(permissao.Verifica_permissao(QStringLiteral("PATRIMONIO")));
        // Module names are matched with their case, so the lowercase form is refused although
        // CONTAS is granted.
        EXPECT_FALSE(permissao.Verifica_permissao(QStringLiteral("contas")));
        EXPECT_TRUE(permissao.Verifica_Permissao_Entidade());
        // One entity came through each table, so seeing both shows that the query merges the two
        // sources even when the code contains awkward bytes.
        EXPECT_EQ(entidadesVisiveis(permissao), QList<int>({ 2, 4 }));
    }
}

TEST_F(Permissions, UsersWithoutRights)
{
    UsuarioCodigo = QStringLiteral("77"); // no SENHA row
    TDmPermissao semCadastro(QrAtualiza, CdsAux);
    EXPECT_FALSE(semCadastro.Verifica_permissao(QStringLiteral("CONTAS"))); // no list loaded yet
    semCadastro.InserePermissao();
    EXPECT_FALSE(semCadastro.Verifica_permissao(QStringLiteral("CONTAS")));

    // This user does have a SENHA row, but with an empty permission text, so no module has a
    // letter to grant it.
    addUser(QStringLiteral("\x01\x02"), QString());
    TDmPermissao semPermissao(QrAtualiza, CdsAux);
    semPermissao.InserePermissao();
    for (const char *modulo : { "CONTAS", "DARIDOR", "PATRIMONIO" })
        EXPECT_FALSE(semPermissao.Verifica_permissao(QString::fromLatin1(modulo)));

    // The started-by-hand session: no code, no login.
    UsuarioCodigo.clear();
    // The login is cleared as well as the code, so that the answer rests on neither of them.
    UsuarioLogin.clear();
    TDmPermissao vazio(QrAtualiza, CdsAux);
    vazio.InserePermissao();
    EXPECT_FALSE(vazio.Verifica_permissao(QStringLiteral("CONTAS")));
    EXPECT_FALSE(vazio.Verifica_Permissao_Entidade());
}

TEST_F(Permissions, PrivilegedSessionsAskNothing)
{
    // Queries without a connection would fail if they were used.
    Intercept::FireDAC::TFDQuery semConexao1, semConexao2;
    // InserePermissao is not called here: for these logins the module answer is yes and the entity
    // answer is "no limit" without loading anything.
    for (const char *login : { "MASTER", "ADMIN" }) {
        UsuarioLogin = QString::fromLatin1(login);
        TDmPermissao permissao(semConexao1, semConexao2);
        EXPECT_TRUE(permissao.Verifica_permissao(QStringLiteral("DARIDOR"))) << login;
        EXPECT_FALSE(permissao.Verifica_Permissao_Entidade()) << login;
    }
    UsuarioLogin = QStringLiteral("ANA");
    // Design mode needs both the installation's consent and the exact lowercase argument. The
    // three calls change one condition at a time: consent missing, argument in capitals, then both
    // met.
    InicializaPermissaoDesign({ QStringLiteral("kavoqz"), QStringLiteral("design") }, false);
    EXPECT_FALSE(PermissaoModoDesign); // the installation does not allow maintenance mode
    InicializaPermissaoDesign({ QStringLiteral("kavoqz"), QStringLiteral("DESIGN") }, true);
    EXPECT_FALSE(PermissaoModoDesign);
    InicializaPermissaoDesign({ QStringLiteral("kavoqz"), QStringLiteral("design") }, true);
    EXPECT_TRUE(PermissaoModoDesign);
    // The login is ANA again, so the yes below comes from the design flag and not from a
    // privileged name.
    TDmPermissao permissao(semConexao1, semConexao2);
    EXPECT_TRUE(permissao.Verifica_permissao(QStringLiteral("PATRIMONIO")));
    EXPECT_FALSE(permissao.Verifica_Permissao_Entidade());
}

TEST_F(Permissions, EntityLimits)
{
    struct Case
    {
        const char *name;
        QList<int> porPermissao;
        QList<int> porSenhaEmpresa;
        bool limitado;
    };
    // A user is limited when the grants cover some of the entities but not all. {1, 3} and {3, 5}
    // overlap and cover three of five, so there is a limit; {1, 2, 3} and {4, 5} cover all five,
    // so there is none. No grants at all also means no limit.
    const QList<Case> cases = {
        { "three of five, overlapping grants", { 1, 3 }, { 3, 5 }, true },
        { "all five", { 1, 2, 3 }, { 4, 5 }, false },
        { "none", {}, {}, false },
    };
    int usuario = 0;
    for (const Case &item : cases) {
        // A fresh code per case (U1, U2, U3) keeps the grants of earlier cases, which stay in the
        // database, out of the count.
        const QString cifrado = QStringLiteral("U%1").arg(++usuario);
        addUser(cifrado, QStringLiteral("N"));
        for (int empresa : item.porPermissao)
            grant(cifrado, QStringLiteral("PERMISSAO"), empresa);
        for (int empresa : item.porSenhaEmpresa)
            grant(cifrado, QStringLiteral("SENHA_EMPRESA"), empresa);
        TDmPermissao permissao(QrAtualiza, CdsAux);
        EXPECT_EQ(permissao.Verifica_Permissao_Entidade(), item.limitado) << item.name;
    }
}

TEST_F(Permissions, EntityQueryText)
{
    // The quote in the code checks that the generated query text still parses when the code
    // contains one.
    const QString cifrado = QStringLiteral("K'9");
    addUser(cifrado, QStringLiteral("S"));
    grant(cifrado, QStringLiteral("PERMISSAO"), 3);
    grant(cifrado, QStringLiteral("SENHA_EMPRESA"), 1);
    // A right of another module whose option is not an entity number.
    connection.ExecSQL(QStringLiteral("INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 1, "
                                      ":CODIGO, 'RELATORIOS', 'IMPRIMIR')"),
        { { QStringLiteral("CODIGO"), Value(cifrado) } });
    // The entity query must cope with the extra row: IMPRIMIR cannot be read as an entity number.
    TDmPermissao permissao(QrAtualiza, CdsAux);
    // Entity 3 was granted before 1, yet 1 comes first: the rows do not follow the order of
    // granting.
    EXPECT_EQ(entidadesVisiveis(permissao), QList<int>({ 1, 3 }));
    EXPECT_EQ(entidadesVisiveis(permissao, QStringLiteral("3")), QList<int>({ 3 }));
    // Entity 2 exists but was not granted, so asking for it by number returns nothing instead of
    // getting round the limit.
    EXPECT_EQ(entidadesVisiveis(permissao, QStringLiteral("2")), QList<int>());
    // The entity argument is placed in the SQL as a quoted literal with its quote doubled: 1'
    // becomes '1'''.
    EXPECT_TRUE(permissao.Get_Select_Entidade(QStringLiteral("1'")).contains(QStringLiteral("'1'''")));
}

// A session of database number 1 counts and shows the grants and entities of its own number: database 2, first, has
// more entities and grants of the same user code.
TEST(PermissionsOfTheSession, GrantsAndEntitiesOfTheSessionsDatabaseNumber)
{
    ExerciseInstallation installation;
    QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);") + clientRecordSql(2, u"2026"_qs)
        + clientRecordSql(1, u"2026"_qs);
    // Gives database 2's client record a key different from database 1's. It must run before the
    // entities and grants are appended, because their rows for database 2 contain the same text
    // and would be changed too.
    sql.replace(u"VALUES (-1, 2,"_qs, u"VALUES (-2, 2,"_qs);
    for (int empresa = 1; empresa <= 5; ++empresa)
        sql += QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 2, %1, "
                              "'OUTRA BASE');\n")
                   .arg(empresa);
    for (int empresa = 1; empresa <= 3; ++empresa)
        sql += QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 1, %1, "
                              "'ENTIDADE %1');\n")
                   .arg(empresa);
    // U1 has entities 1 and 2 of the three, database 2 grants it entity 3 both ways; U2 has all three.
    sql += QStringLiteral(
        "INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 2, 'U1', 'CONTAS_ENT', '3');\n"
        "INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-1, 2, 'U1', 3);\n"
        "INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 1, 'U1', 'CONTAS_ENT', '1');\n"
        "INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-1, 1, 'U1', 2);\n"
        "INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 1, 'U2', 'CONTAS_ENT', '1');\n"
        "INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 1, 'U2', 'CONTAS_ENT', '2');\n"
        "INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-1, 1, 'U2', 3);\n");
    installation.load(sql);
    core::ApplicationContext context;
    context.create({ QStringLiteral("kavoqz") });
    // Makes 1 the session's database number; the counts and queries below depend on it.
    core::dm()->CadCli->refreshConnection(1);
    const SessionUser usuario({ .login = QStringLiteral("ANA") });

    Intercept::FireDAC::TFDQuery qrAtualiza, cdsAux;
    qrAtualiza.setConnection(&core::dm()->Conexao);
    cdsAux.setConnection(&core::dm()->Conexao);
    TAkCriptografa crip;
    // With database 2 mixed in, U1 would gain entity 3 and lose its limit, while U2 would hold
    // three entities out of five and gain one. Counting number 1 alone gives U1 two of three and
    // U2 three of three.
    const struct
    {
        const char *codigo;
        bool limitado;
        QList<int> visiveis;
    } casos[] = { { "U1", true, { 1, 2 } }, { "U2", false, { 1, 2, 3 } } };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // The literals stand in the tables as stored codes, so the session needs their deciphered
        // form.
        UsuarioCodigo = crip.CriptoBinToText(QString::fromLatin1(caso.codigo));
        TDmPermissao permissao(qrAtualiza, cdsAux);
        EXPECT_EQ(permissao.Verifica_Permissao_Entidade(), caso.limitado);
        QList<int> empresas;
        for (const platform::db::Row &row : core::dm()->Conexao.select(permissao.Get_Select_Entidade(QString())))
            empresas.append(int(row.at(2).toInt())); // PK_TABEMPRESA, DB, EMPRESA, ...
        EXPECT_EQ(empresas, caso.visiveis);
    }
}
