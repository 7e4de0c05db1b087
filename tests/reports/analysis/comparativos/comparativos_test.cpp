/*
 * Checks the grouped revenue and expenditure comparisons by running their modules against a
 * database that the fixture fills. A test sets the period, the grouping fields and the filters on
 * a module, then either reads the statement from montaComando or calls Prepara and reads
 * CdsRelatorio, the rendered report or the recorded dialogs. The expected figures derive from the
 * rows loaded in the fixture's constructor, so changing one amount there moves expectations in
 * several tests. Database 2 repeats codes of database 1 with other amounts and names, so that a
 * missing DB condition shows up as a wrong result.
 */
#include "exercisedatabase.h"

#include "reports/analysis/comparativos/comparativo.h"
#include "reports/analysis/comparativos/relatorioanalitico.h"
#include "reports/analysis/comparativos/udmcompdespesaagrupada.h"
#include "reports/analysis/comparativos/udmcompreceitaagrupada.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"

#include <gtest/gtest.h>

using namespace reports::analysis;

namespace {

// Entities 1 and 2 of the session's database 1 (entity 1 of database 2 first), group 10 of entity 1 and the empty
// group 30; a logo the session's database does not show, after database 2's shown one; revenue and expenditure
// allocations of March 2026 with look-alike rows of database 2 first, each of which would change a figure if it were
// read.
class Comparativos : public ::testing::Test
{
protected:
    // The rows are loaded first and the context is created afterwards, because core::dm(), which
    // the tests hand to the modules, is used only once the context exists.
    Comparativos()
    {
        QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(2, QStringLiteral("2026")) + clientRecordSql(1, QStringLiteral("2026"));
        // Both client records would otherwise carry the key -1, so database 2's one is moved to
        // -2. The replacement runs before the rows below are appended; done later, it would also
        // rewrite the keys of their own database 2 rows, which begin with the same text.
        sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
        // The dates are spread around March 2026 on purpose. Rows of January and February count in
        // the accumulated figures only, rows of March also in the month's, and the adjustment of
        // 50 dated 1 April must stay out. Allocation 10, for example, has 1000 + 300 = 1300
        // adjusted, 250.50 in the month, 100 + 250.50 = 350.50 accumulated, and 1300 - 350.50 =
        // 949.50 left.
        installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-1, 2, 1, 'OUTRA BASE', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME) VALUES (-2, 1, 1, 'PREFEITURA', 'RUA A', '11.111.111/0001-11', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-3, 1, 2, 'CAMARA', 'T');
INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA) VALUES (-1, 2, 1, 'S');
INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA) VALUES (-2, 1, 1, 'N');
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 1, 10);
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-2, 1, 30);
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 10, 1);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, TOTOR, EXTRA, TIPO) VALUES (-1, 2, 10, 1, '1112.50.0.1.00', '01', '001', 1, '1', '0001', 5000, 'N', 'A');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, TOTOR, EXTRA, TIPO) VALUES (-2, 1, 10, 1, '1112.50.0.1.00', '01', '001', 1, '1', '0001', 1000, 'N', 'A');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, TOTOR, EXTRA, TIPO) VALUES (-3, 1, 11, 1, '1112.50.0.1.00', '01', '002', 1, '1', '0002', 500, 'N', 'B');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, TOTOR, EXTRA, TIPO) VALUES (-4, 1, 12, 2, '1321.00.0.1.00', '02', '001', 2, '2', '0001', 200, 'S', NULL);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-1, 2, 10, '2026-03-10', 7777);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-2, 1, 10, '2026-01-15', 100);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-3, 1, 10, '2026-03-10', 250.50);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-4, 1, 11, '2026-03-20', 40);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-5, 1, 12, '2026-03-05', 10);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (-1, 1, 10, '2026-02-01', 300);
INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (-2, 1, 11, '2026-04-01', 50);
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (-1, 2, '0001', 'OUTRA BASE');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (-2, 1, '0001', 'RECURSOS PROPRIOS');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (-3, 1, '0002', 'CONVENIOS');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO, CFPRO, CATEC, FUNCAO, ELEMENTO, DOTAC, VINGRUPO, VINCODIGO, FONGRUPO, FONCODIGO) VALUES (-1, 2, 20, 1, 'N', '0201001', '04.122.0001.2001.0000', '3.3.90.30.00', '04', '30', 90000, '01', '001', '1', '0001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO, CFPRO, CATEC, FUNCAO, ELEMENTO, DOTAC, VINGRUPO, VINCODIGO, FONGRUPO, FONCODIGO) VALUES (-2, 1, 20, 1, 'N', '0201001', '04.122.0001.2001.0000', '3.3.90.30.00', '04', '30', 10000, '01', '001', '1', '0001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO, CFPRO, CATEC, FUNCAO, ELEMENTO, DOTAC, VINGRUPO, VINCODIGO, FONGRUPO, FONCODIGO) VALUES (-3, 1, 21, 1, 'N', '0202001', '12.361.0002.2002.0000', '3.1.90.11.00', '12', '11', 5000, '01', '002', '1', '0002');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CATEC, FUNCAO, BALCO, DOTAC) VALUES (-4, 1, 22, 2, 'S', '3.3.90.39.00', '04', '321110000', 0);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CATEC, FUNCAO, BALCO, DOTAC) VALUES (-5, 1, 23, 2, 'S', '3.3.90.39.00', '04', '411110000', 0);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-1, 1, 20, '2026-02-01', 1000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-1, 2, 1, 20, '2026-03-05', 9999);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-2, 1, 1, 20, '2026-01-10', 1500);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-7, 1, 1, 20, '2026-02-01', 500);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-3, 1, 2, 20, '2026-03-05', 500);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, VADEM) VALUES (-4, 1, 3, 2, 20, '2026-03-20', -100);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-5, 1, 4, 21, '2026-03-01', 800);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-6, 1, 5, 22, '2026-03-02', 300);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-1, 1, 1, 1, '2026-02-01', 1500);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-2, 1, 2, 1, '2026-03-10', 400);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-3, 1, 4, 1, '2026-03-15', 800);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-1, 1, 1, 2, '2026-02-15', 1000);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-2, 1, 2, 2, '2026-03-25', 300);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-3, 1, 4, 2, '2026-03-30', 800);
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (-1, 2, '04', 'OUTRA BASE');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (-2, 1, '04', 'ADMINISTRACAO');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (-3, 1, '12', 'EDUCACAO');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (-3, 2, '3.3.90.30.00', 'Z OUTRA BASE');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (-1, 1, '3.3.90.30.00', 'A MATERIAL');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (-2, 1, '3.3.90.30.00', 'MATERIAL DE CONSUMO');
)"));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    // A template, so that the same dates can be set on a concrete module or through the common
    // base. The dates are day/month/year text, as the modules take them; montaComando turns them
    // into date parameters.
    template <typename Modulo>
    void periodo(Modulo &m, const QString &inicio = QStringLiteral("01/03/2026"),
        const QString &fim = QStringLiteral("31/03/2026"))
    {
        m.DataInicial = inicio;
        m.DataFinal = fim;
    }

    // The report dataset's rows as "GRUPO|NOME|amounts...", in print order.
    static QStringList linhas(platform::data::Dataset &dados, const QStringList &campos)
    {
        // Runs the dataset from first to last, so the caller's cursor position is lost. A null
        // group or name becomes an empty part between the bars, as in "12||200.00".
        QStringList resultado;
        for (dados.first(); !dados.eof(); dados.next()) {
            QStringList linha { dados.fieldValue(QStringLiteral("GRUPO")).toString().trimmed(),
                dados.fieldValue(QStringLiteral("NOME")).toString().trimmed() };
            for (const QString &campo : campos) {
                const platform::data::Value v = dados.fieldValue(campo);
                // A null amount is written as "-" to keep it apart from a real zero. No expected
                // row contains such a part, so a sum that came back null fails the comparison and
                // does not pass as 0.00.
                linha << (v.isNull() ? QStringLiteral("-") : v.toDecimal(2).toString());
            }
            resultado << linha.join(u'|');
        }
        return resultado;
    }

    // The conditions of a statement: its text between WHERE and GROUP BY.
    static QString condicoes(const QString &sql)
    {
        // The 7 used below is the length of " WHERE " with both its spaces, which leaves the bare
        // conditions. The first match of each keyword counts, so this suits statements without a
        // subquery before the main WHERE. A statement with no WHERE gives an empty string.
        const qsizetype inicio = sql.indexOf(QStringLiteral(" WHERE "));
        const qsizetype fim = sql.indexOf(QStringLiteral(" GROUP BY "));
        return inicio < 0 ? QString() : sql.mid(inicio + 7, fim - inicio - 7);
    }

    // Declared before the context so that it is destroyed after it: members are destroyed in
    // reverse order, and the context goes while the installation it was created on is still there.
    ExerciseInstallation installation;
    core::ApplicationContext context;
};

// The order must match the amounts in the expected rows, since linhas joins them by position.
// TOTAL is not a column of the revenue statement; it is the adjusted estimate less the accumulated
// revenue, for example 1500.00 - 360.50 = 1139.50.
const QStringList camposReceita { QStringLiteral("ORCADA_INICIAL"), QStringLiteral("ORCADA_ATUAL"),
    QStringLiteral("MES"), QStringLiteral("ACUMULADO"), QStringLiteral("TOTAL") };
// DOTACATUAL, APAGAR and SALDO are not columns of the expenditure statement either. They come out
// as allocation plus adjustments, committed less paid, and current allocation less committed. The
// order is again the one of the expected rows.
const QStringList camposDespesa { QStringLiteral("DOTACATUAL"), QStringLiteral("EMPMES"), QStringLiteral("EMPATUAL"),
    QStringLiteral("LIQMES"), QStringLiteral("LIQATUAL"), QStringLiteral("PAGOMES"), QStringLiteral("PAGOATUAL"),
    QStringLiteral("APAGAR"), QStringLiteral("SALDO") };

} // namespace

// Pins the whole text of the statement. Two grouping fields become one value joined by a hyphen,
// and the description is joined for the last field alone, so swapping the fields would change the
// join as well as the group.
TEST_F(Comparativos, RevenueStatementOfTwoFieldsWithTheLastFieldsDescription)
{
    TDmCompReceitaAgrupada receita(*core::dm());
    periodo(receita);
    receita.List_Destino = { QStringLiteral("Fonte Grupo"), QStringLiteral("Fonte Código") };
    const auto comando = receita.montaComando();
    ASSERT_TRUE(comando);
    // The description table is joined on its code and on DB together. Code 0001 exists in both
    // databases, and without the second condition the rows of allocation 10 would be summed once
    // per description. The session's database number is written into the text, so it does not
    // appear among the parameters.
    EXPECT_EQ(comando->sql,
        QStringLiteral(
            "select CAST(b.FONGRUPO||'-'||b.FONCODIGO AS VARCHAR(100)) AS GRUPO, A.FONCODIGODESC NOME, "
            "SUM(C.ORCADA_INICIAL) AS ORCADA_INICIAL, SUM(C.ORCADA_ATUAL) AS ORCADA_ATUAL, SUM(C.MES) AS MES, "
            "SUM(C.ATUAL) AS ACUMULADO FROM RECEITA_NIVEL(:DTINI, :DTFIM) C INNER JOIN RECDIS B ON "
            "B.FICHA = C.FICHA AND B.DB = C.DB LEFT JOIN FONRO FR ON FR.FONRO = B.FONRO AND FR.DB = B.DB "
            "left join foncodigo a on a.FONCODIGO = b.FONCODIGO AND a.DB = b.DB WHERE B.DB = 1 "
            "GROUP BY b.FONGRUPO||'-'||b.FONCODIGO,A.FONCODIGODESC"));
    // An assertion and not an expectation, because the next two lines index the list and must not
    // run if it is shorter.
    ASSERT_EQ(comando->parametros.size(), 2);
    EXPECT_EQ(comando->parametros[0].second.toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(comando->parametros[1].second.toDate(), QDate(2026, 3, 31));
}

// Runs one filter at a time and compares only the conditions and the parameters it adds. The
// database condition closes the list in every case, and typed codes travel as named parameters.
TEST_F(Comparativos, RevenueConditionsByFilter)
{
    struct Caso
    {
        // Shown by SCOPED_TRACE when a case fails, since the failing line is the same for all of
        // them.
        const char *nome;
        std::function<void(TDmCompReceitaAgrupada &)> filtro;
        QString condicoes;
        QStringList parametros; // name=value, the dates left out
    };
    // Checking both kinds gives the same conditions as checking neither, because together they
    // cover both values of EXTRA. In the revenue-code cases blanks become "_", which matches one
    // character in LIKE. The box has groups of 4, 2, 2 and 2 places, whereas a stored code such as
    // 1112.50.0.1.00 has 4, 2, 1, 1 and 2, so the third pair comes out as "_._". A typed quote
    // stays in the parameter's value and never reaches the statement's text.
    const QList<Caso> casos {
        { "consolidated, no filter", [](auto &) {}, QStringLiteral("B.DB = 1"), {} },
        { "entity",
            [](auto &r) {
                // REntidade selects which box is read: 1 takes the entity from EditEmpresa, 2
                // takes the group from EdGrupo, and left untouched it means every entity of the
                // database.
                r.REntidade = 1;
                r.EditEmpresa = QStringLiteral("2");
            },
            QStringLiteral("B.EMPRESA = :EMPRESA AND B.DB = 1"), { QStringLiteral("EMPRESA=2") } },
        { "group of entities",
            [](auto &r) {
                // The group is resolved to its entities before the statement is written. Group 10
                // holds only entity 1, so the condition becomes "(B.EMPRESA=1)" with the number in
                // the text and no parameter.
                r.REntidade = 2;
                r.EdGrupo = QStringLiteral("10");
            },
            QStringLiteral("(B.EMPRESA=1) AND B.DB = 1"), {} },
        { "budgetary only", [](auto &r) { r.Orc = true; }, QStringLiteral("b.EXTRA='N' AND B.DB = 1"), {} },
        { "extra-budgetary only", [](auto &r) { r.Extra = true; }, QStringLiteral("b.EXTRA='S' AND B.DB = 1"), {} },
        { "both kinds", [](auto &r) { r.Orc = r.Extra = true; }, QStringLiteral("B.DB = 1"), {} },
        { "type check list", [](auto &r) { r.ENS = QStringLiteral("(b.TIPO = 'A' or b.TIPO IS NULL)"); },
            QStringLiteral("(b.TIPO = 'A' or b.TIPO IS NULL) AND B.DB = 1"), {} },
        { "application code and fund source",
            [](auto &r) {
                // The two parts of the application code are prefixes, so "00" also finds 001 and
                // 002. The three parts of the fund source below are compared for equality and need
                // the full code.
                r.EdVingrupo = QStringLiteral("01");
                r.EdVincodigo = QStringLiteral("00");
                r.EdIduso = QStringLiteral("1");
                r.EdFRG = QStringLiteral("1");
                r.EdFRC = QStringLiteral("0001");
            },
            QStringLiteral("b.VINGRUPO STARTING WITH :VINGRUPO AND b.VINCODIGO STARTING WITH :VINCODIGO AND "
                           "b.FONINDUSO = :FONINDUSO AND b.FONGRUPO = :FONGRUPO AND b.FONCODIGO = :FONCODIGO AND "
                           "B.DB = 1"),
            { QStringLiteral("VINGRUPO=01"), QStringLiteral("VINCODIGO=00"), QStringLiteral("FONINDUSO=1"),
                QStringLiteral("FONGRUPO=1"), QStringLiteral("FONCODIGO=0001") } },
        // The mask's literals alone make a pattern that every code of the layout contains.
        { "revenue code untouched", [](auto &r) { r.CodRe = QStringLiteral("    .  .  .  "); },
            QStringLiteral("b.CODRE LIKE :CODRE AND B.DB = 1"), { QStringLiteral("CODRE=%____.__._._.__%") } },
        { "revenue code and typed quote", [](auto &r) { r.CodRe = QStringLiteral("1112.5'.  .  "); },
            QStringLiteral("b.CODRE LIKE :CODRE AND B.DB = 1"), { QStringLiteral("CODRE=%1112.5'._._.__%") } },
    };
    // Each case gets a new module, so a filter set by one case cannot leak into the next.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TDmCompReceitaAgrupada receita(*core::dm());
        periodo(receita);
        receita.List_Destino = { QStringLiteral("Ficha") };
        // Applied after the period and the grouping field, which lets a case add to a module that
        // is already valid.
        caso.filtro(receita);
        const auto comando = receita.montaComando();
        ASSERT_TRUE(comando);
        EXPECT_EQ(condicoes(comando->sql), caso.condicoes);
        QStringList parametros;
        for (const auto &[nome, valor] : comando->parametros) {
            // The two dates belong to every statement and are checked in the test above, so they
            // are dropped here and a case lists just what its filter adds.
            if (nome != u"DTINI" && nome != u"DTFIM")
                parametros << nome + u'=' + valor.toString();
        }
        EXPECT_EQ(parametros, caso.parametros);
    }
}

// Follows the sums through Prepara into CdsRelatorio. The rows are compared as an ordered list, so
// both the amounts and the order of the groups are fixed here.
TEST_F(Comparativos, RevenueSumsPerGroupOfTheSessionsDatabaseInTextOrder)
{
    struct Caso
    {
        QStringList campos;
        std::function<void(TDmCompReceitaAgrupada &)> filtro;
        QStringList linhas;
    };
    // Fund code 0001 joins allocation 10 of entity 1 with allocation 12 of entity 2: 1300 + 200 =
    // 1500 adjusted, 350.50 + 10 = 360.50 accumulated, 1139.50 left. Allocation 11 stays at 500
    // because its adjustment is dated after the end of the period. Reading database 2 would add
    // 5000 to the estimate and 7777 to the month.
    const QList<Caso> casos {
        { { QStringLiteral("Fonte Código") }, [](auto &) {},
            { QStringLiteral("0001|RECURSOS PROPRIOS|1200.00|1500.00|260.50|360.50|1139.50"),
                QStringLiteral("0002|CONVENIOS|500.00|500.00|40.00|40.00|460.00") } },
        // Two fields: the values joined by a hyphen; "Ficha" last prints no name.
        { { QStringLiteral("Fonte Grupo"), QStringLiteral("Ficha") }, [](auto &) {},
            { QStringLiteral("1-10||1000.00|1300.00|250.50|350.50|949.50"),
                QStringLiteral("1-11||500.00|500.00|40.00|40.00|460.00"),
                QStringLiteral("2-12||200.00|200.00|10.00|10.00|190.00") } },
        { { QStringLiteral("Ficha") },
            [](auto &r) {
                r.REntidade = 1;
                r.EditEmpresa = QStringLiteral("2");
            },
            { QStringLiteral("12||200.00|200.00|10.00|10.00|190.00") } },
        { { QStringLiteral("Ficha") },
            [](auto &r) {
                // Group 10 contains entity 1 alone, so allocations 10 and 11 remain and allocation
                // 12, which belongs to entity 2, drops out.
                r.REntidade = 2;
                r.EdGrupo = QStringLiteral("10");
            },
            { QStringLiteral("10||1000.00|1300.00|250.50|350.50|949.50"),
                QStringLiteral("11||500.00|500.00|40.00|40.00|460.00") } },
        { { QStringLiteral("Ficha") }, [](auto &r) { r.CodRe = QStringLiteral("1321.  .  .  "); },
            { QStringLiteral("12||200.00|200.00|10.00|10.00|190.00") } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.campos.join(u',').toStdString());
        TDmCompReceitaAgrupada receita(*core::dm());
        periodo(receita);
        receita.List_Destino = caso.campos;
        caso.filtro(receita);
        ASSERT_TRUE(receita.Prepara());
        EXPECT_EQ(linhas(receita.CdsRelatorio, camposReceita), caso.linhas);
    }
    // Checked once after the loop: the dialogs pile up over the cases, so an empty list means that
    // none of them raised a message.
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
}

// Each case spoils one setting of an otherwise valid module and expects Prepara to return false
// with exactly one message. Both modules go through the same cases, so the checks and their
// wording must stay equal for revenue and expenditure.
TEST_F(Comparativos, BadInputIsRefusedWithAMessageBeforeAnythingRuns)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TDmComparativoAgrupado &)> filtro;
        QString mensagem;
    };
    // 31/02/2026 is no calendar date and is answered like an empty one. The reversed case moves
    // only the start, to 1 April, which lies after the default end of 31 March. The last case
    // chooses the entity scope and leaves EditEmpresa empty.
    const QList<Caso> casos {
        { "no grouping field", [](auto &r) { r.List_Destino.clear(); },
            QStringLiteral("Necessário informar pelo menos um campo para o agrupamento!") },
        { "empty start", [](auto &r) { r.DataInicial.clear(); }, QStringLiteral("Informe a Data do Período!") },
        { "invalid end", [](auto &r) { r.DataFinal = QStringLiteral("31/02/2026"); },
            QStringLiteral("Informe a Data do Período!") },
        { "reversed period", [](auto &r) { r.DataInicial = QStringLiteral("01/04/2026"); },
            QStringLiteral("Data Inicial deve ser menor ou igual à Data Final!") },
        { "entity scope without entity", [](auto &r) { r.REntidade = 1; },
            QStringLiteral("Empresa deve ser informada!") },
    };
    for (const Caso &caso : casos) {
        for (bool despesa : { false, true }) {
            SCOPED_TRACE(std::string(caso.nome) + (despesa ? " (expenditure)" : " (revenue)"));
            // The dialogs belong to the fixture and outlive the module, so messages of the
            // previous round must go before this one expects a single text.
            installation.dialogs.clear();
            std::unique_ptr<TDmComparativoAgrupado> m;
            if (despesa)
                m = std::make_unique<TDmCompDespesaAgrupada>(*core::dm());
            else
                m = std::make_unique<TDmCompReceitaAgrupada>(*core::dm());
            // The valid period and field come first and the case's change last; in the other order
            // these lines would repair what the case has spoiled.
            periodo(*m);
            m->List_Destino = { QStringLiteral("Ficha") };
            caso.filtro(*m);
            EXPECT_FALSE(m->Prepara());
            EXPECT_EQ(installation.dialogs.texts(), QStringList { caso.mensagem });
            // The dataset must still be closed, which shows that the refusal came before the
            // statement was run.
            EXPECT_FALSE(m->CdsRelatorio.active());
        }
    }
}

// An entity group without members is no error: the user gets one message and the report covers all
// the entities. Prepara therefore returns true here, unlike in the refusals above.
TEST_F(Comparativos, AnEmptyGroupIsReportedAndPrintsConsolidated)
{
    TDmCompReceitaAgrupada receita(*core::dm());
    periodo(receita);
    receita.List_Destino = { QStringLiteral("Fonte Grupo") };
    receita.REntidade = 2;
    // Group 30 exists in TABEMPGRUPO but has no row in TABEMPREL, so it resolves to no entity at
    // all.
    receita.EdGrupo = QStringLiteral("30");
    ASSERT_TRUE(receita.Prepara());
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !") });
    // Fund group 1 adds allocations 10 and 11, 1300 + 500 = 1800 adjusted and 350.50 + 40 = 390.50
    // accumulated. Fund group 2 belongs to entity 2, and its presence proves that the scope is the
    // whole database. "Fonte Grupo" prints no name.
    EXPECT_EQ(linhas(receita.CdsRelatorio, camposReceita),
        QStringList({ QStringLiteral("1||1500.00|1800.00|290.50|390.50|1409.50"),
            QStringLiteral("2||200.00|200.00|10.00|10.00|190.00") }));
}

// Renders the report and reads the texts of its components by name, so renaming a component of the
// layout breaks this test even when the page looks the same.
TEST_F(Comparativos, RevenueReportPrintsGroupsTotalsAndHeader)
{
    TDmCompReceitaAgrupada receita(*core::dm());
    periodo(receita);
    receita.List_Destino = { QStringLiteral("Fonte Código") };
    receita.REntidade = 1;
    receita.EditEmpresa = QStringLiteral("1");
    receita.EdTit = QStringLiteral("Comparativo da Receita por Fonte Código");
    ASSERT_TRUE(receita.Prepara());
    const platform::report::Document documento = receita.Relatorio.render();
    ASSERT_EQ(documento.pageCount(), 1);
    const platform::report::Page &pagina = documento.pages[0];
    // Entity 1 exists in both databases with different names, and database 2's row was inserted
    // first. The heading must still show the name from the session's database.
    EXPECT_EQ(pagina.textsOf(QStringLiteral("TITEMPRESA")), QStringList { QStringLiteral("PREFEITURA") });
    // The logo row of database 1 says 'N' and the one of database 2 says 'S', so an image that is
    // visible here would have been decided by the wrong row.
    EXPECT_FALSE(receita.Relatorio.layout().component(QStringLiteral("ppDBImage1"))->visible);
    EXPECT_EQ(pagina.textsOf(QStringLiteral("TITA")),
        QStringList { QStringLiteral("Comparativo da Receita por Fonte Código") });
    EXPECT_EQ(pagina.textsOf(QStringLiteral("ppDesc")), QStringList { QStringLiteral("Fonte Código") });
    EXPECT_EQ(pagina.textsOf(QStringLiteral("ppExercicio")), QStringList { QStringLiteral("2026") });
    // The remaining amount of each fund code for entity 1. Code 0001 is 949,50 here and not
    // 1.139,50 as in the consolidated figures, because allocation 12 of entity 2 is left out.
    EXPECT_EQ(pagina.textsOf(QStringLiteral("ppDBText14")),
        QStringList({ QStringLiteral("949,50"), QStringLiteral("460,00") }));
    // The totals add the printed groups: 1300 + 500 = 1800 adjusted and 949.50 + 460 = 1409.50
    // left.
    EXPECT_EQ(pagina.textsOf(QStringLiteral("vTotORCADA_ATUAL")), QStringList { QStringLiteral("1.800,00") });
    EXPECT_EQ(pagina.textsOf(QStringLiteral("vTotTOTAL")), QStringList { QStringLiteral("1.409,50") });
}

// Sets many filters at once to fix the order of the conditions and of the parameters. The filter
// parameters come in the order of their conditions, and the two dates follow at the end although
// they stand first in the text.
TEST_F(Comparativos, ExpenditureStatementWithItsConditionsInOrder)
{
    TDmCompDespesaAgrupada despesa(*core::dm());
    periodo(despesa);
    despesa.List_Destino = { QStringLiteral("Função"), QStringLiteral("Ação") };
    // Two checked kinds are alternatives, so they are joined with OR inside one pair of brackets.
    // Without the brackets the conditions that follow would bind to the second kind only.
    despesa.Orc = despesa.Restos = true;
    despesa.REntidade = 1;
    despesa.EditEmpresa = QStringLiteral("1");
    despesa.EdVingrupo = QStringLiteral("01");
    despesa.editlocal = QStringLiteral("02");
    // In the masked boxes a blank turns into "_", which stands for one character, and the dots
    // stay. "04." with blanks thus finds every code of function 04. The STN pattern also ends in
    // "%", which lets it match codes longer than the mask.
    despesa.EditFuncional = QStringLiteral("04.   .    .    .    ");
    despesa.EditCategoria = QStringLiteral("3.3.  .  .  ");
    despesa.edtCategoriaSTN = QStringLiteral("3. .  .  .  ");
    const auto comando = despesa.montaComando();
    ASSERT_TRUE(comando);
    EXPECT_EQ(comando->sql,
        QStringLiteral(
            "SELECT distinct CAST(b.FUNCAO||'-'||b.PROJATIV||b.ACAO AS VARCHAR(100)) AS GRUPO, z.NOME NOME, "
            "SUM(A.DOTAC)DOTAC, SUM(A.ALTDO)ALTDO, SUM(A.EMPMES)EMPMES, SUM(A.EMPATUAL)EMPATUAL, SUM(A.LIQMES)LIQMES, "
            "SUM(A.LIQATUAL)LIQATUAL, SUM(A.PAGOMES)PAGOMES, SUM(A.PAGOATUAL)PAGOATUAL, (SUM(A.LIQATUAL) - "
            "SUM(A.PAGOATUAL)) AS PROCESSADO, ((SUM(A.EMPATUAL) - SUM(A.PAGOATUAL)) - (SUM(A.LIQATUAL) - "
            "SUM(A.PAGOATUAL))) AS NPROCESSADO FROM despesa_nivel(:DTINI, :DTFIM) A INNER JOIN DESDIS B ON B.FICHA = "
            "A.FICHA AND B.DB = A.DB INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA AND TABEMPRESA.DB = B.DB "
            "left join tabacao z on z.projativ = b.projativ and z.acao = b.acao AND z.DB = b.DB WHERE (b.EXTRA='N' OR "
            "(b.BALCO LIKE '3211%' AND b.EXTRA='S' )) AND B.EMPRESA = :EMPRESA AND A.VINGRUPO STARTING WITH "
            ":VINGRUPO AND b.CODLO STARTING WITH :CODLO AND B.CFPRO LIKE :CFPRO AND A.CATEC LIKE :CATEC AND "
            "A.CATEC_STN LIKE :CATEC_STN AND B.DB = 1 GROUP BY b.FUNCAO||'-'||b.PROJATIV||b.ACAO,z.NOME order by 1 "));
    QStringList parametros;
    for (const auto &[nome, valor] : comando->parametros)
        parametros << nome + u'=' + valor.toString();
    EXPECT_EQ(parametros,
        QStringList({ QStringLiteral("EMPRESA=1"), QStringLiteral("VINGRUPO=01"), QStringLiteral("CODLO=02"),
            QStringLiteral("CFPRO=04.___.____.____.____"), QStringLiteral("CATEC=3.3.__.__.__"),
            QStringLiteral("CATEC_STN=3._.__.__.__%"), QStringLiteral("DTINI=2026-03-01"),
            QStringLiteral("DTFIM=2026-03-31") }));

    // Untouched masked boxes add nothing.
    TDmCompDespesaAgrupada vazia(*core::dm());
    periodo(vazia);
    // Blank masks are dropped here, whereas the revenue code's blank mask still adds its LIKE. The
    // difference matters for rows whose code is null, since LIKE never matches a null.
    vazia.List_Destino = { QStringLiteral("Desdobro") };
    vazia.EditFuncional = QStringLiteral("  .   .    .    .    ");
    vazia.EditCategoria = QStringLiteral(" . .  .  .  ");
    vazia.edtCategoriaSTN = QStringLiteral(" . .  .  .  ");
    EXPECT_EQ(condicoes(vazia.montaComando()->sql), QStringLiteral("B.DB = 1"));
}

// Covers the kinds of allocation, the functional pattern and the "Desdobro" grouping with the nine
// amounts of each group. The expected rows share four strings, one per allocation of the session's
// database.
TEST_F(Comparativos, ExpenditureSumsPerGroupByKindOfAllocation)
{
    struct Caso
    {
        const char *nome;
        QStringList campos;
        std::function<void(TDmCompDespesaAgrupada &)> filtro;
        QStringList linhas;
    };
    // Allocation 20 step by step: 10000 + 1000 = 11000 available; 500 - 100 = 400 committed in
    // March and 1500 + 500 + 400 = 2400 so far; 1500 + 400 = 1900 liquidated; 1000 + 300 = 1300
    // paid; 2400 - 1300 = 1100 to pay; 11000 - 2400 = 8600 left. Commitment 1 has two rows in
    // DESPES, yet its liquidation and payment must count once.
    const QString ficha20 = QStringLiteral("11000.00|400.00|2400.00|400.00|1900.00|300.00|1300.00|1100.00|8600.00");
    const QString ficha21 = QStringLiteral("5000.00|800.00|800.00|800.00|800.00|800.00|800.00|0.00|4200.00");
    // An extra-budgetary allocation has no budget, so the 300 committed on it leaves a negative
    // balance. The value is kept as it is and not cut at zero.
    const QString ficha22 = QStringLiteral("0.00|300.00|300.00|0.00|0.00|0.00|0.00|300.00|-300.00");
    const QString ficha23 = QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    // With nothing checked all four allocations appear, so a new module starts without a kind
    // filter. Allocation 22 counts as "restos" because its BALCO begins with 3211; allocation 23
    // begins with 4111 and falls under the other extra-budgetary ones. The functional pattern also
    // drops 22 and 23, whose CFPRO is null.
    const QList<Caso> casos {
        { "budgetary (the default)", { QStringLiteral("Função") }, [](auto &d) { d.Orc = true; },
            { QStringLiteral("04|ADMINISTRACAO|") + ficha20, QStringLiteral("12|EDUCACAO|") + ficha21 } },
        { "restos a pagar alone", { QStringLiteral("Ficha") }, [](auto &d) { d.Restos = true; },
            { QStringLiteral("22||") + ficha22 } },
        { "other extra-budgetary alone", { QStringLiteral("Ficha") }, [](auto &d) { d.Extra = true; },
            { QStringLiteral("23||") + ficha23 } },
        { "none checked", { QStringLiteral("Ficha") }, [](auto &) {},
            { QStringLiteral("20||") + ficha20, QStringLiteral("21||") + ficha21, QStringLiteral("22||") + ficha22,
                QStringLiteral("23||") + ficha23 } },
        { "functional pattern of function 04", { QStringLiteral("Ficha") },
            [](auto &d) { d.EditFuncional = QStringLiteral("04.   .    .    .    "); },
            { QStringLiteral("20||") + ficha20 } },
        // Among the descriptions of the allocation's category, the one that sorts last.
        { "desdobro", { QStringLiteral("Desdobro") },
            [](auto &d) {
                // Category 3.3.90.30.00 has two descriptions in the session's database. Exactly
                // one row with the amounts of allocation 20 is expected; joining both descriptions
                // would split or double them. The description of database 2 begins with Z and
                // would win the sort if it were read.
                d.Orc = true;
                d.REntidade = 1;
                d.EditEmpresa = QStringLiteral("1");
                d.DaFicha = QStringLiteral("20");
                d.AteFicha = QStringLiteral("20");
            },
            { QStringLiteral("|MATERIAL DE CONSUMO|") + ficha20 } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TDmCompDespesaAgrupada despesa(*core::dm());
        periodo(despesa);
        despesa.List_Destino = caso.campos;
        caso.filtro(despesa);
        ASSERT_TRUE(despesa.Prepara());
        EXPECT_EQ(linhas(despesa.CdsRelatorio, camposDespesa), caso.linhas);
    }
}

// Checks two separate things: that a long composite group arrives uncut, and that the two unpaid
// figures of the statement are right for each group.
TEST_F(Comparativos, ExpenditureGroupOfTheFourLongestFieldsAndTheRestosFiguresOfEachGroup)
{
    // A load made while the context is already open ends with COMMIT, which the constructor's load
    // does not need. Other transactions do not see the change before it is committed.
    installation.load(
        QStringLiteral("UPDATE DESDIS SET PROJATIV = '2001', ACAO = '0001' WHERE FICHA = 20;\nCOMMIT;\n"));
    TDmCompDespesaAgrupada despesa(*core::dm());
    periodo(despesa);
    despesa.Orc = true;
    despesa.List_Destino = { QStringLiteral("Funcional"), QStringLiteral("Natureza"), QStringLiteral("Unidade"),
        QStringLiteral("Ação") };
    ASSERT_TRUE(despesa.Prepara());
    QStringList grupos;
    for (despesa.CdsRelatorio.first(); !despesa.CdsRelatorio.eof(); despesa.CdsRelatorio.next())
        grupos << despesa.CdsRelatorio.fieldValue(QStringLiteral("GRUPO")).toString().trimmed();
    // The long value has 21 + 12 + 7 + 8 characters and three hyphens, 51 in all, and fits the
    // cast to 100. Allocation 21 has neither PROJATIV nor ACAO; joining text with a null gives
    // null, so its whole group is empty and sorts first.
    EXPECT_EQ(
        grupos, QStringList({ QString(), QStringLiteral("04.122.0001.2001.0000-3.3.90.30.00-0201001-20010001") }));

    // Liquidated and unpaid, committed and unliquidated, per group.
    TDmCompDespesaAgrupada funcao(*core::dm());
    periodo(funcao);
    funcao.Orc = true;
    funcao.List_Destino = { QStringLiteral("Função") };
    // The statement is run directly here, because the unpaid figures are read from its own columns
    // and not from the amounts that the other tests take from CdsRelatorio.
    const std::optional<Comando> comando = funcao.montaComando();
    ASSERT_TRUE(comando);
    platform::db::Parameters parametros;
    for (const auto &[nome, valor] : comando->parametros)
        parametros.emplace_back(nome, valor);
    QStringList restos;
    // Columns 10 and 11, counted from zero, are PROCESSADO and NPROCESSADO. They are read by
    // position, so a column added before them in the statement shifts both.
    for (const platform::db::Row &linha : core::dm()->Conexao.select(comando->sql, parametros))
        restos << QStringList { linha.at(0).toString().trimmed(), linha.at(10).toDecimal(2).toString(),
            linha.at(11).toDecimal(2).toString() }
                      .join(u'|');
    // Function 04 has 1900 liquidated less 1300 paid, 600, and 2400 - 1300 - 600 = 500 committed
    // but not liquidated. Function 12 has paid everything it committed, so both figures are zero.
    EXPECT_EQ(restos, QStringList({ QStringLiteral("04|600.00|500.00"), QStringLiteral("12|0.00|0.00") }));
}

// Checks the layout change made for the long functional code, then the printed groups and the
// totals over both of them.
TEST_F(Comparativos, ExpenditureReportPrintsTheNineColumnsAndTheirTotals)
{
    TDmCompDespesaAgrupada despesa(*core::dm());
    periodo(despesa);
    despesa.List_Destino = { QStringLiteral("Funcional") };
    despesa.Orc = true;
    ASSERT_TRUE(despesa.Prepara());
    // The functional classification is longer: the name moves right.
    EXPECT_EQ(despesa.Relatorio.layout().component(QStringLiteral("ppDBMemo1"))->rect.left(), 33);
    const platform::report::Document documento = despesa.Relatorio.render();
    ASSERT_EQ(documento.pageCount(), 1);
    const platform::report::Page &pagina = documento.pages[0];
    EXPECT_EQ(pagina.textsOf(QStringLiteral("ppDBText1")),
        QStringList({ QStringLiteral("04.122.0001.2001.0000"), QStringLiteral("12.361.0002.2002.0000") }));
    // The totals are 11000 + 5000 = 16000, 1100 + 0 = 1100 and 8600 + 4200 = 12800, printed with a
    // point for thousands and a comma for decimals.
    EXPECT_EQ(pagina.textsOf(QStringLiteral("vTotDOTACATUAL")), QStringList { QStringLiteral("16.000,00") });
    EXPECT_EQ(pagina.textsOf(QStringLiteral("vTotAPAGAR")), QStringList { QStringLiteral("1.100,00") });
    EXPECT_EQ(pagina.textsOf(QStringLiteral("vTotSALDO")), QStringList { QStringLiteral("12.800,00") });
    // No entity was chosen, so the heading carries neither of the entity names but the one of the
    // client.
    EXPECT_EQ(pagina.textsOf(QStringLiteral("TITEMPRESA")), QStringList { QStringLiteral("CLIENTE 1") });
}

// The filters' look-ups answer for the session's database: database 2's allocation kinds, application groups and
// codes, entities and entity groups are not offered nor taken for the session's.
TEST_F(Comparativos, TheFiltersLookUpsAnswerForTheSessionsDatabase)
{
    // The codes of database 2 differ from those of database 1 here: type ZZ against FM,
    // application group 900 against 100. A look-up that ignores DB would therefore find something
    // where nothing is expected.
    installation.load(QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-90, 2, 9, 'OUTRA BASE', 'T');
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (-90, 2, 40, 'OUTRA BASE');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, TIPO) VALUES (-90, 2, 90, 1, 'ZZ');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, TIPO) VALUES (-91, 1, 91, 1, 'FM');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (-90, 2, '900', 'OUTRA BASE');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-90, 2, '900', '901', 'OUTRA BASE');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (-91, 1, '100', 'LIVRE');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-91, 1, '100', '101', 'LIVRE');
COMMIT;
)"));
    core::Tdm &dm = *core::dm();
    EXPECT_FALSE(tiposDeFicha(dm, QStringLiteral("DESDIS")).contains(QStringLiteral("ZZ")));
    EXPECT_TRUE(tiposDeFicha(dm, QStringLiteral("DESDIS")).contains(QStringLiteral("FM")));
    // The application look-ups take prefixes: "1" is enough for group 100, and "1" with "10" for
    // code 101. "9" would match only database 2's group 900, so it has to fail.
    EXPECT_TRUE(existeVinculoGrupo(dm, QStringLiteral("1")));
    EXPECT_FALSE(existeVinculoGrupo(dm, QStringLiteral("9")));
    EXPECT_TRUE(existeVinculoCodigo(dm, QStringLiteral("1"), QStringLiteral("10")));
    EXPECT_FALSE(existeVinculoCodigo(dm, QStringLiteral("9"), QStringLiteral("90")));
    EXPECT_EQ(nomeDaEntidade(dm, QStringLiteral("1")), QStringLiteral("PREFEITURA"));
    // A group that the session's database does not have gives no value at all, which differs from
    // a group whose description is empty.
    EXPECT_EQ(descricaoDoGrupo(dm, QStringLiteral("40")), std::nullopt);
    EXPECT_TRUE(existeCodigo(dm, QStringLiteral("TABEMPRESA"), QStringLiteral("EMPRESA"), QStringLiteral("2")));
    EXPECT_FALSE(existeCodigo(dm, QStringLiteral("TABEMPRESA"), QStringLiteral("EMPRESA"), QStringLiteral("9")));
}
