/*
 * Checks how core::TCadCli picks the client record, parameters and laws of one database number
 * when several numbers share the same tables. Tests fill a database through the installation, then
 * read it back through TCadCli on the fixture's connection. NROSCRIPT in VERSAO decides the
 * layout, and with it whether the DB column counts at all. Rows of another number are often
 * inserted first, so that code taking the first row found gives a wrong answer. The tests share
 * the global core::EmpresaSelecionada, which has to be empty again before the next one starts.
 */
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"

#include <gtest/gtest.h>

using core::TCadCli;

namespace {

// The session connection as the central data module sets it up, on the test's exercise database.
class CadCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::aplicaParametrosConexao(
            conexao, testsupport::testConnectionParams(installation.exerciseDatabase()).database);
    }
    // The selected entity is a global that outlives the fixture, so it is cleared here even when a
    // test stops halfway with an entity still selected.
    void TearDown() override { core::EmpresaSelecionada.clear(); }

    // Reads a session variable through the fixture's own connection, because USER_SESSION
    // variables are visible only to the attachment that set them. RDB$DATABASE has exactly one
    // row, which is why taking the first row and column needs no check.
    QString contexto(const QString &variavel)
    {
        return conexao
            .select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', :NOME) FROM RDB$DATABASE"),
                { { QStringLiteral("NOME"), platform::data::Value(variavel) } })
            .front()
            .front()
            .toString();
    }

    // Declared before the connection and therefore destroyed after it: the connection goes away
    // while the database it points to still exists.
    ExerciseInstallation installation;
    Intercept::FireDAC::TFDConnection conexao { QStringLiteral("Conexao") };
};

} // namespace

// Script 15343 is the last with one database per file and 15344 the first with several, so the
// test sits on both sides of that limit.
TEST_F(CadCliTest, FiltraDBFollowsTheLayoutOfTheScriptNumber)
{
    installation.load(
        QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15343);") + clientRecordSql(3, QStringLiteral("2026")));
    {
        // The number 3 is passed but has no effect in the single layout: DB() stays -1 and the
        // filter is empty, so queries can append FiltraDB without asking for the layout.
        TCadCli single(&conexao, 3);
        EXPECT_FALSE(single.EstruturaDB());
        EXPECT_EQ(single.DB(), -1);
        EXPECT_EQ(single.FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")), QString());
        EXPECT_EQ(single.NROSCRIPT(), 15343);
    }
    // The layout changes between two sessions: the first object is already out of scope and its
    // session closed before the script number is raised.
    conexao.Close();
    installation.load(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 15344;"));

    TCadCli multi(&conexao, 3);
    EXPECT_TRUE(multi.EstruturaDB());
    struct Case
    {
        QString alias;
        QString keyword;
        QString expected;
    };
    // Alias and keyword are trimmed but keep their case, and blank ones count as absent. A keyword
    // adds a second leading space: "AND" gives "  AND DB = 3 ", no keyword gives " DB = 3 ". Those
    // outer spaces are part of the result, since callers splice it into SQL text.
    const Case cases[] = {
        { QStringLiteral("A"), QStringLiteral("WHERE"), QStringLiteral("  WHERE A.DB = 3 ") },
        { QString(), QStringLiteral("AND"), QStringLiteral("  AND DB = 3 ") },
        { QString(), QString(), QStringLiteral(" DB = 3 ") },
        { QStringLiteral(" CC "), QStringLiteral(" and "), QStringLiteral("  and CC.DB = 3 ") },
        { QStringLiteral("  "), QStringLiteral("   "), QStringLiteral(" DB = 3 ") },
    };
    for (const Case &testCase : cases)
        EXPECT_EQ(multi.FiltraDB(testCase.alias, testCase.keyword), testCase.expected) << testCase.alias.toStdString();

    // Zero is a real database number and still filters; only -1 means that no number is chosen.
    multi.refreshConnection(0);
    EXPECT_EQ(multi.FiltraDB(QString(), QString()), QStringLiteral(" DB = 0 "));
}

TEST_F(CadCliTest, LoadsTheClientRecordOfTheSessionNumberAndTellsTheDatabase)
{
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(1, QStringLiteral("2025"))
        + clientRecordSql(2, QStringLiteral("2026"), QStringLiteral("MT"), 7));

    conexao.Open(); // the central data module creates the session context once connected
    TCadCli cadCli(&conexao, -1);
    EXPECT_EQ(contexto(QStringLiteral("_DB")), QStringLiteral("-1"));
    // The layout here is the multi-database one, so the empty filter comes from the number -1 and
    // not from the script number.
    EXPECT_EQ(cadCli.FiltraDB(QString(), QStringLiteral("WHERE")), QString());

    // Switching the number must do two things together: rewrite the session variable _DB and make
    // the getters answer from the record of number 2.
    cadCli.refreshConnection(2);
    EXPECT_EQ(contexto(QStringLiteral("_DB")), QStringLiteral("2"));
    EXPECT_EQ(cadCli.Exercicio(), QStringLiteral("2026"));
    EXPECT_EQ(cadCli.Estado(), QStringLiteral("MT"));
    EXPECT_EQ(cadCli.CLNT1(), QStringLiteral("CLIENTE 2"));
    EXPECT_EQ(cadCli.CICLO_PPA(), 2026);
    EXPECT_TRUE(cadCli.SEMXML());
    EXPECT_FALSE(cadCli.CARREGAXML());
    EXPECT_TRUE(cadCli.CONTROLE_RESERVA());
    EXPECT_FALSE(cadCli.GeraOrdemCreditoAutomatico());
    EXPECT_EQ(cadCli.Empresa(), QStringLiteral("7"));
    EXPECT_EQ(cadCli.GetCampo(QStringLiteral("CID")), QStringLiteral("CIDADE 2"));
    // The other client record, read first, is in preparation.
    installation.load(QStringLiteral(
        "UPDATE CADCLI SET CHAVE = 'CHAVE ' || DB; UPDATE CADCLI SET ORCAMENTO = 'EM ELABORACAO' WHERE DB = 1;"));
    EXPECT_TRUE(cadCli.Implantado()); // ORCAMENTO is null
    // CHAVE was written after the switch to number 2, so the getter has to read the table again
    // instead of a copy taken at the switch.
    EXPECT_EQ(cadCli.CHAVE(), QStringLiteral("CHAVE 2"));

    // The entity's type comes from the entity of the session's number, not from another database's.
    installation.load(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO) VALUES (-1, 1, 7, 'OUTRA', 5);"
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO) VALUES (-1, 2, 7, 'ESTA', 3);"));
    EXPECT_EQ(cadCli.EmpresaTipo(), QStringLiteral("3"));
    // Nor from the entity that another database's client record names.
    installation.load(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO) VALUES (-1, 2, 1, 'PREFEITURA', 9);"
        "DELETE FROM TABEMPRESA WHERE DB = 2 AND EMPRESA = 7;"));
    // Number 2 now has only entity 1, while its client record names entity 7. Nothing matches, and
    // the answer is empty, not the 3 returned before the delete.
    EXPECT_EQ(cadCli.EmpresaTipo(), QString());

    conexao.Close();
    // With the connection closed the getters answer with empty text or false instead of raising,
    // although Implantado was true a moment ago.
    EXPECT_EQ(cadCli.Empresa(), QString());
    EXPECT_FALSE(cadCli.Implantado());
}

TEST_F(CadCliTest, AddsTheColumnsAnOlderDatabaseLacks)
{
    // Both columns are removed up front, so finding them again below proves that using TCadCli put
    // them back.
    installation.load(QStringLiteral("ALTER TABLE CADCLI DROP CIDADE_IBGE; ALTER TABLE TABEMPRESA DROP TIPO;"));
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, MEXER, ORDCRE) VALUES (-1, 1, '2026', 'S');"));

    TCadCli cadCli(&conexao, 1);
    EXPECT_TRUE(cadCli.GeraOrdemCreditoAutomatico());
    // A second connection sees only committed work, so the added columns must have been committed
    // and not just be visible inside the session of cadCli.
    const auto owner = installation.ownerConnection();
    // System tables pad names with blanks, hence the TRIM. The sort puts CADCLI before TABEMPRESA,
    // which the two index checks rely on.
    const platform::db::Rows columns = owner->select(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                       "WHERE RDB$FIELD_NAME IN ('CIDADE_IBGE', 'TIPO') AND RDB$RELATION_NAME IN ('CADCLI', "
                       "'TABEMPRESA') ORDER BY 1"));
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns.at(0).front().toString(), QStringLiteral("CADCLI.CIDADE_IBGE"));
    EXPECT_EQ(columns.at(1).front().toString(), QStringLiteral("TABEMPRESA.TIPO"));

    try {
        cadCli.GetCampo(QStringLiteral("NAO_EXISTE"));
        FAIL() << "an unknown column must raise";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromStdString(error.what()),
            QStringLiteral("Campo: NAO_EXISTE não encontrado na tabela cadcli.\r\n"
                           "Por favor atualizar o sistema ou entra em contato com o nosso suporte"));
    }
}

TEST_F(CadCliTest, ParametersWithThePerEntityOverride)
{
    // PRAZO is marked 'E', kept per entity: 30 in number 1 and 60 in number 2, with 45 for entity
    // 4 of number 1. GERAL has no such mark, yet a row for entity 4 exists, to show that the mark
    // decides. The blanks around 30 and 45 check the trimming.
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
        + QStringLiteral("INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR, PARAMETROPOR) VALUES "
                         "(10, 1, 'CONTAS', 'PRAZO', ' 30 ', 'E');"
                         "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR, PARAMETROPOR) VALUES "
                         "(11, 1, 'CONTAS', 'GERAL', 'G', NULL);"
                         "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR, PARAMETROPOR) VALUES "
                         "(20, 2, 'CONTAS', 'PRAZO', '60', 'E');"
                         "INSERT INTO CONFIG_MIRU_EMPRESA (PK_CONFIG_MIRU_EMPRESA, DB, FK_CONFIG_MIRU, EMPRESA, VALOR) "
                         "VALUES (-1, 1, 10, 4, ' 45');"
                         "INSERT INTO CONFIG_MIRU_EMPRESA (PK_CONFIG_MIRU_EMPRESA, DB, FK_CONFIG_MIRU, EMPRESA, VALOR) "
                         "VALUES (-1, 1, 11, 4, 'X');"));

    TCadCli cadCli(&conexao, 1);
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("30"));
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("NENHUM")), QString());

    core::EmpresaSelecionada = QStringLiteral("4");
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("45"));
    // Only parameters kept per entity take the entity's value.
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("GERAL")), QStringLiteral("G"));
    // Entity 5 has no row of its own, so the general value 30 is used.
    core::EmpresaSelecionada = QStringLiteral("5");
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("30"));
    // The entity must be a whole number; other text raises instead of quietly falling back to the
    // general value.
    core::EmpresaSelecionada = QStringLiteral("x");
    EXPECT_THROW(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), std::invalid_argument);
    core::EmpresaSelecionada.clear();

    // Kept in memory until the next switch of number.
    installation.load(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = '31' WHERE PK_CONFIG_MIRU = 10;"));
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("30"));
    cadCli.refreshConnection(2);
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("60"));
    // Returning to number 1 gives 31, not the 30 remembered earlier: a switch drops the remembered
    // values instead of keeping a set for each number.
    cadCli.refreshConnection(1);
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("31"));
}

TEST_F(CadCliTest, WithoutTheParameterKeyColumnOnlyGeneralValues)
{
    // Firebird refuses to drop a column that other objects still depend on, so the per-entity
    // table and the trigger go first, in a load of their own.
    installation.load(QStringLiteral("DROP TABLE CONFIG_MIRU_EMPRESA; DROP TRIGGER CONFIG_MIRU_BI;"));
    installation.load(QStringLiteral("ALTER TABLE CONFIG_MIRU DROP PK_CONFIG_MIRU;"));
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15000);")
        + clientRecordSql(1, QStringLiteral("2026"))
        + QStringLiteral("INSERT INTO CONFIG_MIRU (DB, MODULO, PARAMETRO, VALOR, PARAMETROPOR) VALUES (1, 'CONTAS', "
                         "'PRAZO', '30', 'E');"));

    conexao.Open();
    TCadCli cadCli(&conexao, -1);
    // PRAZO is marked 'E' and an entity is selected, but without the key column no entity row can
    // be linked. The lookup must give the general value and not fail on the missing table.
    core::EmpresaSelecionada = QStringLiteral("4");
    EXPECT_EQ(cadCli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("30"));

    // In the multi-database layout the values are the session's number's, with another number's first.
    conexao.Close();
    installation.load(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 16000; DELETE FROM CONFIG_MIRU;"
                                     "INSERT INTO CONFIG_MIRU (DB, MODULO, PARAMETRO, VALOR) VALUES (2, 'CONTAS', "
                                     "'PRAZO', '60');"
                                     "INSERT INTO CONFIG_MIRU (DB, MODULO, PARAMETRO, VALOR) VALUES (1, 'CONTAS', "
                                     "'PRAZO', '30');"));
    TCadCli multi(&conexao, 1);
    EXPECT_EQ(multi.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PRAZO")), QStringLiteral("30"));
}

TEST_F(CadCliTest, LockDatesAndInitialLaws)
{
    // Number 2 is inserted before number 1, and its PPA and other laws have lower keys than those
    // of number 1, so neither insertion order nor key order leads to the right rows by chance.
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(2, QStringLiteral("2026")) + clientRecordSql(1, QStringLiteral("2026"))
        + QStringLiteral("UPDATE CADCLI SET TRAVA = '2026-03-05', ORCAMENTO = 'EM ELABORACAO' WHERE DB = 1;"
                         "UPDATE CADCLI SET TRAVA = '2025-12-31' WHERE DB = 2;"
                         "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI) VALUES (5, 2, 'LEI 2/2025', 'PPA');"
                         "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI) VALUES (3, 2, 'LEI 8/2025', 'LDO');"
                         "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI) VALUES (4, 2, 'LEI 4/2025', 'LOA');"
                         "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI) VALUES (6, 1, 'LEI 1/2025', 'PPA');"
                         "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI) VALUES (7, 1, 'LEI 9/2025', 'LDO');"
                         "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI) VALUES (8, 1, 'LEI 3/2025', 'LOA');"));

    TCadCli cadCli(&conexao, 1);
    // The stored date comes back as day/month/year text.
    EXPECT_EQ(cadCli.TRAVA(), QStringLiteral("05/03/2026"));
    EXPECT_FALSE(cadCli.Implantado());
    EXPECT_EQ(cadCli.LeiPPAInicial(), QStringLiteral("LEI 1/2025"));
    EXPECT_EQ(cadCli.PKLeiPPAInicial(), QStringLiteral("6"));
    EXPECT_EQ(cadCli.LeiLDOInicial(), QStringLiteral("LEI 9/2025"));
    EXPECT_EQ(cadCli.PKLeiLDOInicial(), QStringLiteral("7"));
    EXPECT_EQ(cadCli.LeiLOAInicial(), QStringLiteral("LEI 3/2025"));

    // Empty text removes the lock by storing null, and the update must carry the database number
    // or it would clear the date of number 2 as well.
    cadCli.setTRAVA(QString());
    const auto owner = installation.ownerConnection();
    const platform::db::Rows rows = owner->select(QStringLiteral("SELECT DB, TRAVA FROM CADCLI ORDER BY DB"));
    EXPECT_TRUE(rows.at(0).at(1).isNull());
    EXPECT_EQ(rows.at(1).at(1).toDate(), QDate(2025, 12, 31)); // the other client record was not touched

    cadCli.setTRAVADIARIO(QStringLiteral("01.02.2026"));
    // The object that set the date returns the text exactly as given, dots included; the new
    // object below reads the column and gets slashes. The stored value is 1 February, so the text
    // is taken day first.
    EXPECT_EQ(cadCli.TRAVADIARIO(), QStringLiteral("01.02.2026"));
    EXPECT_EQ(owner->select(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI WHERE DB = 1")).front().front().toDate(),
        QDate(2026, 2, 1));
    EXPECT_TRUE(owner->select(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI WHERE DB = 2")).front().front().isNull());

    // A client record of its own reads the date again: the session's row, not the other number's that comes first.
    owner->execute(QStringLiteral("UPDATE CADCLI SET TRAVADIARIO = '2025-06-30' WHERE DB = 2"));
    TCadCli outro(&conexao, 1);
    EXPECT_EQ(outro.TRAVADIARIO(), QStringLiteral("01/02/2026"));
}
