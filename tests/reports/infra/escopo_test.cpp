/*
 * Checks which report scopes a user may print and the exact notice shown on refusal. A fixture
 * loads entities, groups and grants into an exercise installation, opens the application context
 * on it and sets a session user. One table-driven test then passes each case to verificaEscopo and
 * compares both its result and the dialogs recorded by the installation. The cases share one
 * database, so a grant added for a case is taken back before the next.
 */
#include "exercisedatabase.h"
#include "sessionuser.h"

#include "reports/infra/escopo.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/text/akcriptografa.h"

#include <gtest/gtest.h>

using reports::infra::Escopo;
using reports::infra::verificaEscopo;

namespace {

// Entities 1 to 3 of the session's database 1, group 10 of entities 1 and 3, group 20 of entity 2; the user ANA
// (code "5") may see entities 1 and 3, or every entity; database 2 grants her entity 2 first.
class EscopoRelatorio : public ::testing::Test
{
protected:
    EscopoRelatorio()
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 1, 1, 'PREFEITURA');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 1, 2, 'CAMARA');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 1, 3, 'FUNDO');
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 1, 10);
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 1, 20);
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 10, 1);
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 10, 3);
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 20, 2);
)"));
        context.create({ QStringLiteral("kavoqz") });
        // The session works on database 1, so the grants that count in the cases below are those
        // with DB = 1.
        core::dm()->CadCli->refreshConnection(1);
        usuario.emplace(SessionUser::Fields { .codigo = QStringLiteral("5"), .nome = QStringLiteral("ANA") });
        // Entity 2 is granted in database 2 only. A check that ignored DB would let entity 2 and
        // group 20 through, and the refusal cases would fail.
        concede(2, 2);
        concede(1, 1);
        concede(3, 1);
    }
    void concede(int empresa, int db)
    {
        // The row is keyed by the encoded form of core::UsuarioCodigo, so the session user has to
        // be set before a grant is written. OPCAO holds the entity number as text.
        installation.ownerConnection()->execute(
            QStringLiteral("INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, :DB, :CODIGO, "
                           "'CONTAS_ENT', :EMPRESA)"),
            { { QStringLiteral("DB"), platform::data::Value(db) },
                { QStringLiteral("CODIGO"),
                    platform::data::Value(TAkCriptografa().TextToCriptoBin(core::UsuarioCodigo)) },
                { QStringLiteral("EMPRESA"), platform::data::Value(QString::number(empresa)) } });
    }

    // Members are destroyed in reverse order: the session user goes first, then the context, and
    // the installation they were set up on goes last.
    ExerciseInstallation installation;
    core::ApplicationContext context;
    std::optional<SessionUser> usuario;
};

struct Caso
{
    const char *nome;
    Escopo escopo;
    // Passed on as typed, with blanks and padding kept, so the cases also cover how verificaEscopo
    // reads " 1 " or an empty box.
    QString entidade;
    QString grupo;
    bool todas; // the user may see every entity
    QString aviso; // empty: permitted
};

} // namespace

TEST_F(EscopoRelatorio, EachScopeNeedsItsPermissionAndNamesWhatIsRefused)
{
    const QString todas = QStringLiteral("O Usuário não tem permissão de acesso a todas as unidades!");
    const QList<Caso> casos {
        { "consolidated, two of three entities", Escopo::Consolidado, {}, {}, false, todas },
        { "consolidated, every entity", Escopo::Consolidado, {}, {}, true, {} },
        { "permitted entity", Escopo::Entidade, QStringLiteral(" 1 "), {}, false, {} },
        { "entity not permitted", Escopo::Entidade, QStringLiteral("2"), {}, false,
            QStringLiteral("O Usuário não tem permissão de acesso à entidade 2!") },
        { "entity box left blank", Escopo::Entidade, QStringLiteral(" "), {}, false, {} },
        { "group of permitted entities", Escopo::Grupo, {}, QStringLiteral("10"), false, {} },
        { "group with an entity not permitted", Escopo::Grupo, {}, QStringLiteral("20"), false,
            QStringLiteral("O Usuário não tem permissão de acesso a uma ou mais entidades do grupo 20!") },
        { "group not permitted, every entity", Escopo::Grupo, {}, QStringLiteral("20"), true, {} },
        // A blank group prints the consolidated body and needs its permission.
        { "blank group", Escopo::Grupo, {}, QStringLiteral("  "), false, todas },
        { "blank group, every entity", Escopo::Grupo, {}, {}, true, {} },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // With entities 1 and 3 already granted, adding 2 completes the three entities of database
        // 1.
        if (caso.todas)
            concede(2, 1);
        // Notices from earlier cases must go, because the whole list is compared below: empty when
        // permitted, exactly one text when refused.
        installation.dialogs.clear();
        EXPECT_EQ(verificaEscopo(*core::dm(), caso.escopo, caso.entidade, caso.grupo), caso.aviso.isEmpty());
        EXPECT_EQ(installation.dialogs.texts(), caso.aviso.isEmpty() ? QStringList() : QStringList { caso.aviso });
        // Back to entities 1 and 3 for the next case; the database 2 grant stays. The expectations
        // above do not stop the test on failure, so this cleanup still runs.
        if (caso.todas)
            installation.load(QStringLiteral("DELETE FROM PERMISSAO WHERE DB = 1 AND OPCAO = '2';"));
    }
}
