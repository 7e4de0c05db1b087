/*
 * Runs the liability-by-fund-source report, the chart-of-accounts look-up and the grouped revenue
 * and expenditure comparisons against real databases, and checks the SQL, the rows, the messages
 * and the rendered pages. Two fixtures supply the data: one loads a small hand-written set of
 * rows, the other copies the installed demo database. Both create the application context over
 * their installation and connect client 1 before a test builds a report module from core::dm(). A
 * test then sets the screen filters, calls Prepara, and reads the dataset or renders the report,
 * in that order.
 */
#include "exercisedatabase.h"
#include "sessionuser.h"

#include "reports/analysis/comparativos/udmcompdespesaagrupada.h"
#include "reports/analysis/comparativos/udmcompreceitaagrupada.h"
#include "reports/analysis/comparativos/udmlocalizapcasp.h"
#include "reports/analysis/comparativos/udmpassivofonte.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/text/akcriptografa.h"

#include "platform/report/layoutformat.h"
#include "platform/report/painter.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace reports::analysis;
using platform::data::Value;

namespace {

// Financial liabilities of entities 1 and 2 of the session's database 1 up to 31 March 2026, with the other
// database's look-alike accounts and movements first; group 10 holds entity 2.
class PassivoFonte : public ::testing::Test
{
protected:
    // The rows go in before the context is created, and core::dm() is used after that, so the
    // order of the three steps matters. The tests start from this state and add their own
    // permission or layout rows where they need them.
    PassivoFonte()
    {
        QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(2, QStringLiteral("2026")) + clientRecordSql(1, QStringLiteral("2026"));
        // Gives client 2's record the key -2 so that it does not share -1 with client 1's. This
        // has to happen before the remaining inserts are appended: the first TABEMPRESA row also
        // begins with "VALUES (-1, 2," and would be turned into a second -2.
        sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
        // Each kind of movement stands for one rule: with a full source, with no source, with
        // group '01' but no code, on a 2188 account, on a non-financial 'P' account, on the
        // closing date itself and after it. The rows of database 2 reuse account 211110100, entity
        // 1 and fund group '1', so a join that forgets DB shows up as 'OUTRA BASE' or as the 9000
        // credit.
        installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-1, 2, 1, 'OUTRA BASE', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME) VALUES (-2, 1, 1, 'PREFEITURA', 'RUA A', '11.111.111/0001-11', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-3, 1, 2, 'CAMARA', 'T');
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO) VALUES (-1, 1, 10);
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (-1, 1, 10, 2);
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO) VALUES (-1, 2, '211110100', '21111', 'OUTRA BASE', 'P', 'A', NULL);
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO) VALUES (-20, 2, '211110300', '21111', 'OUTRA BASE', 'F', 'A', 'O');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO) VALUES (-2, 1, '21111', '21111', 'PESSOAL A PAGAR', 'F', 'S', 'P');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO) VALUES (-3, 1, '211110100', '21111', 'SALARIOS', 'F', 'A', 'P');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO) VALUES (-4, 1, '211110200', '21111', 'FERIAS', 'F', 'A', NULL);
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO, USUARIO) VALUES (-5, 1, '21881', '21881', 'CONSIGNACOES', 'F', 'S', 'C', 'S');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO) VALUES (-6, 1, '218810100', '21881', 'INSS RETIDO', 'F', 'A', 'C');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO) VALUES (-7, 1, '221110100', '22111', 'EMPRESTIMOS', 'P', 'A', 'P');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO, GRUPO) VALUES (-8, 1, '22111', '22111', 'EMPRESTIMOS INTERNOS', 'P', 'S', 'P');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-1, 2, '1', 'OUTRA BASE');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-2, 1, '1', 'RECURSOS LIVRES');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (-1, 1, '0001', 'ORDINARIOS PROPRIOS');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-1, 2, '211110100', 1, '2026-01-10', 0, 9000, '1', '0001');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-2, 1, '211110100', 2, '2026-01-10', 0, 200, '1', '0001');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-3, 1, '218810100', 1, '2026-01-05', 0, 30, NULL, NULL);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-4, 1, '211110100', 1, '2026-01-10', 0, 1000, '1', '0001');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-5, 1, '211110100', 1, '2026-02-10', 400, 0, '1', '0001');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-6, 1, '211110100', 1, '2026-02-11', 0, 50, NULL, NULL);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-7, 1, '211110100', 1, '2026-02-12', 0, 70, '01', NULL);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-8, 1, '211110200', 1, '2026-02-12', 10.004, 10, '1', '0001');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-9, 1, '221110100', 1, '2026-02-12', 0, 500, '1', '0001');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-11, 1, '211110100', 1, '2026-03-31', 0, 5, '1', '0001');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (-10, 1, '211110100', 1, '2026-05-01', 0, 999, '1', '0001');
)"));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    // Sets the closing date and leaves the other filters as the caller filled them, so entity or
    // fund filters belong before this call. A failed ASSERT returns from this helper alone, not
    // from the test that called it.
    void prepara(TDmPassivoFonte &passivo)
    {
        passivo.Tela.DataFim = QDate(2026, 3, 31);
        ASSERT_TRUE(passivo.Prepara());
    }

    // The rows as "UG N4 BALCO FONGRUPO FONCODIGO ISF SEMFONTE SALDO FONGRUPONOME/FONCODIGONOME", in print order.
    static QStringList linhas(platform::data::Dataset &dados)
    {
        QStringList resultado;
        // Rewinds first, so it can be called at whatever row the dataset stands, and leaves the
        // cursor at the end.
        for (dados.first(); !dados.eof(); dados.next()) {
            QStringList linha;
            // These seven values contain no spaces in the test data, so each keeps a fixed
            // position when a test splits the line again. The descriptions do contain spaces and
            // therefore come last.
            for (const char *campo : { "UG", "N4", "BALCO", "FONGRUPO", "FONCODIGO", "ISF", "SEMFONTE" })
                linha << dados.fieldValue(QString::fromLatin1(campo)).toString().trimmed();
            // Two decimals are forced so that balances compare as text: 605 reads "605.00".
            linha << dados.fieldValue(QStringLiteral("SALDO")).toDecimal(2).toString() + u' '
                    + dados.fieldValue(QStringLiteral("FONGRUPONOME")).toString().trimmed() + u'/'
                    + dados.fieldValue(QStringLiteral("FONCODIGONOME")).toString().trimmed();
            resultado << linha.join(u' ');
        }
        return resultado;
    }

    // Grants the session user (code "5", not MASTER) the entity.
    void concede(int empresa)
    {
        // The user code is stored enciphered, as TAkCriptografa writes it, while the entity goes
        // into OPCAO as plain text. The key is the constant -1, so a second call in one test would
        // write the same key again.
        installation.ownerConnection()->execute(
            QStringLiteral("INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 1, :CODIGO, "
                           "'CONTAS_ENT', :EMPRESA)"),
            { { QStringLiteral("CODIGO"), Value(TAkCriptografa().TextToCriptoBin(QStringLiteral("5"))) },
                { QStringLiteral("EMPRESA"), Value(QString::number(empresa)) } });
    }

    // Declared before the context, so it is built first and destroyed last; the context works on
    // this installation's database.
    ExerciseInstallation installation;
    core::ApplicationContext context;
};

} // namespace

// Checks the full result for both entities. Account 211110100 of entity 1 under 1/0001 gives 1000
// - 400 + 5 = 605: the credit of 31 March counts because the date limit is inclusive, the 999 of 1
// May does not. Account 211110200 has 10 - 10.004 = -0.004, which rounds to zero and drops out.
TEST_F(PassivoFonte, LinesPerEntityAccountAndFundSourceInGroupOrder)
{
    TDmPassivoFonte passivo(*core::dm());
    prepara(passivo);
    // Movements without fund source count under 01/00 apart from those that carry 01 themselves; "Sim" only
    // outside 2188; a balance of zero after rounding and the non-financial account leave no line.
    const QStringList esperadas {
        QStringLiteral("1 21111 211110100 01 00 F Não 70.00 RECURSO DO TESOURO/RECURSOS ORDINÁRIOS"),
        QStringLiteral("1 21111 211110100 01 00 F Sim 50.00 RECURSO DO TESOURO/RECURSOS ORDINÁRIOS"),
        QStringLiteral("1 21111 211110100 1 0001 F Não 605.00 RECURSOS LIVRES/ORDINARIOS PROPRIOS"),
        QStringLiteral("1 21881 218810100 01 00 F Não 30.00 RECURSO DO TESOURO/RECURSOS ORDINÁRIOS"),
        QStringLiteral("2 21111 211110100 1 0001 F Não 200.00 RECURSOS LIVRES/ORDINARIOS PROPRIOS"),
    };
    // The 70.00 line carries group '01' itself and so reads "Não", the 50.00 line has no group and
    // reads "Sim". SEMFONTE is part of the grouping, which keeps them apart although both print as
    // 01/00.
    QStringList obtidas = linhas(passivo.CdsRel);
    QStringList chaves;
    // Sections 0 to 3 are UG, N4, BALCO and FONGRUPO, the columns 1, 2, 4 and 8 of the statement's
    // order by.
    for (const QString &linha : obtidas)
        chaves << linha.section(u' ', 0, 3);
    QStringList ordenadas = chaves;
    ordenadas.sort();
    EXPECT_EQ(chaves, ordenadas); // ordered by entity, fourth level, account and fund group
    // The 70.00 and 50.00 lines tie on all four ordering columns, so the database may return them
    // either way round. The order is therefore checked on the keys above and the content on a
    // sorted copy.
    obtidas.sort();
    EXPECT_EQ(obtidas, esperadas);
}

TEST_F(PassivoFonte, StatementWithItsConditionsAsParameters)
{
    TDmPassivoFonte passivo(*core::dm());
    // Scope 2 selects by entity group, and group 10 holds entity 2, which is why the statement
    // below carries A.UG=2 rather than the group number. The apostrophe in the account prefix
    // shows that typed text travels as a parameter and does not end up inside the SQL.
    passivo.Tela = { QDate(2026, 3, 31), QString(), 2, QStringLiteral("10"), QStringLiteral("01"), QStringLiteral("1"),
        QStringLiteral("2111'") };
    // Builds the statement without Prepara, so the text and the parameters can be compared before
    // a dataset is involved. The ASSERT guards the dereferences that follow.
    const auto comando = passivo.montaComando();
    ASSERT_TRUE(comando);
    EXPECT_EQ(comando->sql,
        QStringLiteral(
            "select a.ug, b.n4, c.titco as titco_nivel4, a.balco, b.titco as titco_analitica, "
            "coalesce(a.isf,b.identificador_sup_finan)isf, ent.NOME AS EmpresaNome, coalesce(A.fongrupo,'01') as "
            "fongrupo, coalesce(A.foncodigo,'00') as foncodigo, COALESCE(FONGRUPO.FONGRUPODESC, 'RECURSO DO TESOURO') "
            "AS FONGRUPONOME, COALESCE(FONCODIGO.FONCODIGODESC, 'RECURSOS ORDINÁRIOS') AS FONCODIGONOME, iif "
            "(A.fongrupo is null and a.balco not like '2188%', 'Sim','Não') SEMFONTE, cast(sum(a.credi-a.debit) as "
            "numeric(14,2)) saldo from condia_kavo a inner join conpla_kavo b on a.balco=b.balco AND b.DB = a.DB inner "
            "join conpla_kavo c on c.balco=b.n4 AND c.DB = a.DB inner join tabempresa ent on ent.EMPRESA = a.UG AND "
            "ent.DB = a.DB left join FONGRUPO on FONGRUPO.FONGRUPO = A.FONGRUPO AND FONGRUPO.DB = a.DB left join "
            "FONCODIGO on FONCODIGO.FONCODIGO = A.FONCODIGO AND FONCODIGO.DB = a.DB where a.balco like '2%' and "
            "coalesce(a.isf,b.identificador_sup_finan)='F' AND A.DATAE <= :DATAFIM AND (A.UG=2) AND "
            "cast(coalesce(A.fongrupo,'01') as integer) = :FONGRUPO AND cast(coalesce(A.foncodigo,'00') as integer) = "
            ":FONCODIGO AND A.Balco STARTING "
            "WITH :CONTA AND A.DB = 1 group by 1,2,3,4,5,6,7,8,9,10,11,12 having cast(sum(a.credi-a.debit) as "
            "numeric(14,2))<>0 order by 1,2,4,8"));
    // Names and values are compared in the order they were added. The fund group typed as "01"
    // arrives as 1, since the statement casts the column to integer and compares numbers; the
    // account prefix stays text, apostrophe included.
    QStringList parametros;
    for (const auto &[nome, valor] : comando->parametros)
        parametros << nome + u'=' + valor.toString();
    EXPECT_EQ(parametros,
        QStringList({ QStringLiteral("DATAFIM=2026-03-31"), QStringLiteral("FONGRUPO=1"), QStringLiteral("FONCODIGO=1"),
            QStringLiteral("CONTA=2111'") }));
}

TEST_F(PassivoFonte, FiltersOfTheScreen)
{
    // One filter setting with the keys it must leave. Members of tela that a case does not list
    // keep their defaults, so each case narrows by little more than the filter it names.
    struct Caso
    {
        const char *nome;
        TDmPassivoFonte::TFiltroTela tela;
        QStringList chaves; // UG BALCO FONGRUPO FONCODIGO SEMFONTE
    };
    const QDate fim(2026, 3, 31);
    // Scope 0 takes all entities, 1 the single entity in the second field, 2 the group in the
    // fourth. Fund code "1" matches '0001' as a number, and leaves out the movements without a
    // code because these count as '00'. Expected keys are written in sorted order.
    const QList<Caso> casos {
        { "entity 2", { fim, QStringLiteral("2"), 1 }, { QStringLiteral("2 211110100 1 0001 Não") } },
        { "group of entity 2", { fim, {}, 2, QStringLiteral("10") }, { QStringLiteral("2 211110100 1 0001 Não") } },
        // Fund group 01 compares as a number: the movements without group and those of group "01".
        { "fund group 01", { fim, QStringLiteral("1"), 1, {}, QStringLiteral("01") },
            { QStringLiteral("1 211110100 01 00 Não"), QStringLiteral("1 211110100 01 00 Sim"),
                QStringLiteral("1 211110100 1 0001 Não"), QStringLiteral("1 218810100 01 00 Não") } },
        { "fund code 1", { fim, {}, 0, {}, {}, QStringLiteral("1") },
            { QStringLiteral("1 211110100 1 0001 Não"), QStringLiteral("2 211110100 1 0001 Não") } },
        { "account prefix", { fim, {}, 0, {}, {}, {}, QStringLiteral("2188") },
            { QStringLiteral("1 218810100 01 00 Não") } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new module for each case, so no filter or open dataset carries over from the one
        // before.
        TDmPassivoFonte passivo(*core::dm());
        passivo.Tela = caso.tela;
        ASSERT_TRUE(passivo.Prepara());
        QStringList chaves;
        for (const QString &linha : linhas(passivo.CdsRel)) {
            // Positions follow the field list in linhas: 0 is UG, 2 BALCO, 3 FONGRUPO, 4 FONCODIGO
            // and 6 SEMFONTE. A change to that list has to be made here as well.
            const QStringList p = linha.split(u' ');
            chaves << QStringList { p[0], p[2], p[3], p[4], p[6] }.join(u' ');
        }
        chaves.sort();
        EXPECT_EQ(chaves, caso.chaves);
    }
}

// Prepara has to return false, show exactly one message and leave the dataset closed. The three
// cases cover a missing date, a scope that needs an entity without one, and a fund code that
// cannot be turned into a number for the comparison.
TEST_F(PassivoFonte, BadInputIsAMessageAndNoRun)
{
    struct Caso
    {
        const char *nome;
        TDmPassivoFonte::TFiltroTela tela;
        QString mensagem;
    };
    const QDate fim(2026, 3, 31);
    const QList<Caso> casos {
        { "empty date", { QDate(), {}, 0 }, QStringLiteral("Informe a Data do Período!") },
        { "entity scope without entity", { fim, {}, 1 }, QStringLiteral("Empresa deve ser informada!") },
        { "fund code that is not a number", { fim, {}, 0, {}, {}, QStringLiteral("00A1") },
            QStringLiteral("'00A1' não é um valor inteiro válido.") },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The installation lives for the whole test and collects the dialogs of every case, so the
        // list is emptied before each one.
        installation.dialogs.clear();
        TDmPassivoFonte passivo(*core::dm());
        passivo.Tela = caso.tela;
        EXPECT_FALSE(passivo.Prepara());
        EXPECT_EQ(installation.dialogs.texts(), QStringList { caso.mensagem });
        // A dataset left open here would mean that the query ran despite the message.
        EXPECT_FALSE(passivo.CdsRel.active());
    }
}

TEST_F(PassivoFonte, PagesPerEntityWithGroupSumsAndTheNotice)
{
    TDmPassivoFonte passivo(*core::dm());
    prepara(passivo);
    const platform::report::Document documento = passivo.Relatorio.render();
    ASSERT_EQ(documento.pageCount(), 2); // each entity on its own page
    const platform::report::Page &primeira = documento.pages[0];
    // Entity 1 comes first in the print order. Its total is 70 + 50 + 605 + 30 = 755, printed with
    // a decimal comma.
    EXPECT_EQ(primeira.textsOf(QStringLiteral("txtUG")), QStringList { QStringLiteral("1") });
    EXPECT_EQ(primeira.textsOf(QStringLiteral("vSomaUG")), QStringList { QStringLiteral("755,00") });
    // One sum per fourth-level account: 70 + 50 + 605 = 725 for 21111 and 30 for 21881.
    EXPECT_EQ(primeira.textsOf(QStringLiteral("vSomaN4")),
        QStringList({ QStringLiteral("725,00"), QStringLiteral("30,00") }));
    // Fund groups '01' and '1' are equal as a filter but separate as print groups, because the
    // grouping uses the text. Within 21111 that gives 70 + 50 = 120 for '01' and 605 for '1'; the
    // last 30 belongs to 21881.
    EXPECT_EQ(primeira.textsOf(QStringLiteral("vSomaFonGrupo")),
        QStringList({ QStringLiteral("120,00"), QStringLiteral("605,00"), QStringLiteral("30,00") }));
    EXPECT_EQ(documento.pages[1].textsOf(QStringLiteral("vSomaUG")), QStringList { QStringLiteral("200,00") });
    // A line without fund source anywhere turns the notice red on every page; "Sim" prints red.
    for (const platform::report::Page &pagina : documento.pages) {
        // Entity 2's page has no "Sim" line of its own, yet its notice must be red too: the notice
        // speaks for the whole report, not for the page it stands on.
        const auto aviso = std::find_if(pagina.items.begin(), pagina.items.end(),
            [](const platform::report::PageItem &item) { return item.component == u"MmAviso"; });
        // Has to stop the test on failure, since the next lines dereference the iterator.
        ASSERT_NE(aviso, pagina.items.end());
        EXPECT_TRUE(
            aviso->text.startsWith(QStringLiteral("Encontrado registros com diferenças de fontes de recursos.")));
        EXPECT_EQ(aviso->color, QColor(Qt::red));
    }
    for (const platform::report::PageItem &item : primeira.items) {
        // Both colours are checked, so a line that prints "Não" in red fails as well as a "Sim" in
        // black.
        if (item.component == u"TxtSemFonte") {
            EXPECT_EQ(item.color, item.text == u"Sim" ? QColor(Qt::red) : QColor(Qt::black)) << item.text.toStdString();
        }
    }

    // A layout without the notice prints none.
    TDmPassivoFonte semAviso(*core::dm());
    // A reference into the module's own layout, so removing the component changes what this module
    // renders. It is done before the module is prepared, and the report must then cope without a
    // component it would otherwise fill.
    QList<platform::report::Component> &cabecalho = semAviso.Relatorio.layout().pageHeader.components;
    cabecalho.erase(std::remove_if(cabecalho.begin(), cabecalho.end(),
                        [](const platform::report::Component &c) { return c.name == u"MmAviso"; }),
        cabecalho.end());
    prepara(semAviso);
    EXPECT_EQ(semAviso.Relatorio.render().pageCount(), 2);

    // Entity 2 alone has a single line, with a full fund source, so nothing is marked "Sim" and
    // the notice takes its other text and colour.
    TDmPassivoFonte semDiferenca(*core::dm());
    semDiferenca.Tela.REntidade = 1;
    semDiferenca.Tela.Empresa = QStringLiteral("2");
    prepara(semDiferenca);
    const platform::report::Document outro = semDiferenca.Relatorio.render();
    const auto aviso = std::find_if(outro.pages[0].items.begin(), outro.pages[0].items.end(),
        [](const platform::report::PageItem &item) { return item.component == u"MmAviso"; });
    ASSERT_NE(aviso, outro.pages[0].items.end());
    EXPECT_EQ(aviso->text, QStringLiteral("Nenhuma diferença encontrada."));
    EXPECT_EQ(aviso->color, QColor(Qt::blue));
}

TEST_F(PassivoFonte, AStoredLayoutKeepsItsOwnTitle)
{
    // Starts from the built-in layout and changes the title alone, so a different title on the
    // page can come only from the stored copy.
    platform::report::Layout guardado = TDmPassivoFonte::layoutEmbutido();
    guardado.setText(QStringLiteral("TITA"), QStringLiteral("PASSIVO DA CÂMARA"));
    // The row is tied to this report through FORMULARIO and COMPONENTE and marked with PADRAO 'S'.
    // It is written before the module is built, so the module finds it from the start.
    installation.ownerConnection()->execute(
        QStringLiteral("INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, PADRAO, "
                       "COMPONENTE) VALUES (0, 1, 'CAMARA', 1, 46000.5, :LAYOUT, 'DMPASSIVOFONTE', 'S', 'RELATORIO')"),
        { { QStringLiteral("LAYOUT"), platform::report::writeLayout(guardado) } });
    TDmPassivoFonte passivo(*core::dm());
    prepara(passivo);
    const platform::report::Document documento = passivo.Relatorio.render();
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("TITA")), QStringList { QStringLiteral("PASSIVO DA CÂMARA") });
    EXPECT_EQ(documento.pages[0].textsOf(QStringLiteral("TITEMPRESA")), QStringList { QStringLiteral("CLIENTE 1") });
}

TEST_F(PassivoFonte, AccountLookUpSumsOnlyPermittedEntities)
{
    // Replaces the default session user for the rest of the test; its code must be the "5" that
    // concede writes, or the permission would belong to somebody else.
    const SessionUser usuario({ .codigo = QStringLiteral("5"), .nome = QStringLiteral("ANA") });
    concede(1);
    TDmLocalizaPCASP localiza(*core::dm());
    // Reads Query1 afresh at each call, so it shows the list as the last search or recalculation
    // left it. The local reference does not outlive the call.
    const auto saldos = [&] {
        QStringList resultado;
        auto &q = localiza.Query1;
        for (q.first(); !q.eof(); q.next()) {
            // Null and zero are kept apart: "-" is an account without movements that count, "0.00"
            // one whose movements cancel out.
            const Value saldo = q.fieldValue(QStringLiteral("SALDO"));
            resultado << q.fieldValue(QStringLiteral("BALCO")).toString() + u'='
                    + (saldo.isNull() ? QStringLiteral("-") : saldo.toDecimal(2).toString());
        }
        return resultado;
    };
    // Every account of the session's chart in account order; entity 2's 200 and the other database stay out.
    localiza.abreLista();
    // The look-up takes debit minus credit and has no closing date, so 211110100 gives 400 - (1000
    // + 50 + 70 + 5 + 999) = -1724, the May credit included. Entity 2's credit would make it
    // -1924. Summary accounts such as 21111 show "-" because their children are not added up into
    // them. Non-financial accounts are listed too.
    EXPECT_EQ(saldos(),
        QStringList({ QStringLiteral("21111=-"), QStringLiteral("211110100=-1724.00"), QStringLiteral("211110200=0.00"),
            QStringLiteral("21881=-"), QStringLiteral("218810100=-30.00"), QStringLiteral("22111=-"),
            QStringLiteral("221110100=-500.00") }));
    // An entity the user may not see has no balances; a permitted one has its own.
    localiza.CALCULA_SALDOS(QStringLiteral("2"));
    // The account itself stays in the list; a missing permission takes away the balance and not
    // the row.
    EXPECT_EQ(saldos().filter(QStringLiteral("211110100")), QStringList { QStringLiteral("211110100=-") });
    localiza.CALCULA_SALDOS(QStringLiteral("1"));
    EXPECT_EQ(saldos().filter(QStringLiteral("211110100")), QStringList { QStringLiteral("211110100=-1724.00") });

    // A system group also lists the accounts without one; the description searches by parts of the name.
    localiza.Procura({ QStringLiteral("C"), {}, {} });
    // 211110200 appears among the accounts of group C because its GRUPO is null. The balances are
    // still those of entity 1 from the last calculation.
    EXPECT_EQ(saldos(),
        QStringList(
            { QStringLiteral("211110200=0.00"), QStringLiteral("21881=-"), QStringLiteral("218810100=-30.00") }));
    // The semicolon separates parts that must both occur, in either letter case. "EMPRESTIMOS" has
    // just the first, so only "EMPRESTIMOS INTERNOS" remains.
    localiza.Procura({ {}, QStringLiteral("emp;intern"), {} });
    EXPECT_EQ(saldos(), QStringList { QStringLiteral("22111=-") });
    // The account may be typed with its dots: 2.1.8 finds the accounts that begin with 218.
    localiza.Procura({ {}, {}, QStringLiteral("2.1.8") });
    EXPECT_EQ(saldos(), QStringList({ QStringLiteral("21881=-"), QStringLiteral("218810100=-30.00") }));
    localiza.filtraUsuario(true);
    // 21881 is the one account loaded with USUARIO 'S'.
    EXPECT_EQ(saldos(), QStringList { QStringLiteral("21881=-") });
    // Accounts without a group add no entry, and the 'O' of database 2 must not appear. The list
    // is sorted because its order is not part of the check.
    QStringList sistemas = localiza.sistemas();
    sistemas.sort();
    EXPECT_EQ(sistemas, QStringList({ QStringLiteral("C"), QStringLiteral("P") }));
}

namespace {

// The demo installation's database itself, as scripts/demo installs it.
class DemoRelatorios : public ::testing::Test
{
protected:
    // The demo database must be in place before the context is created over it. The user comes
    // last, once the client's connection exists.
    DemoRelatorios()
    {
        testsupport::copyInstalledDemoDatabase(installation.database().path());
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
        usuario.emplace(SessionUser::Fields { .nome = QStringLiteral("MASTER") });
    }

    // Renders the report; with KAVO_DEMO_PDF set, also writes it there as a PDF for a look.
    platform::report::Document imprime(platform::report::Report &relatorio, const QString &nome)
    {
        // Rendering happens whether or not a PDF is wanted, so a failure while printing shows in
        // an ordinary run too.
        platform::report::Document documento = relatorio.render();
        const QString pasta = testsupport::demoPdfFolder();
        if (!pasta.isEmpty())
            platform::report::writePdf(documento, pasta + u'/' + nome + QStringLiteral(".pdf"));
        return documento;
    }

    // Every line of a comparison has its code and description, each code once.
    static void codigosComDescricao(platform::data::Dataset &linhas)
    {
        // Uses EXPECT throughout, so one run reports every faulty row. An empty dataset passes
        // here, which is why the callers check the number of rows first.
        QStringList codigos;
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const QString codigo = linhas.fieldValue(QStringLiteral("GRUPO")).toString().trimmed();
            EXPECT_FALSE(codigo.isEmpty());
            EXPECT_FALSE(linhas.fieldValue(QStringLiteral("NOME")).toString().trimmed().isEmpty())
                << codigo.toStdString();
            EXPECT_FALSE(codigos.contains(codigo)) << codigo.toStdString();
            codigos.append(codigo);
        }
    }

    // Set to the current year, the same one the tests use to build their dates, so periods and
    // installation stay in step as the calendar moves on.
    ExerciseInstallation installation { QDate::currentDate().year() };
    core::ApplicationContext context;
    // Optional so that it can stay empty until the constructor has set up the context; as the last
    // member it is also destroyed first, while context and installation still exist.
    std::optional<SessionUser> usuario;
};

} // namespace

TEST_F(DemoRelatorios, EachReportPrintsForTheConsolidatedBodyAndForAnEntity)
{
    const QString ano = QString::number(QDate::currentDate().year());
    // Scope 0 is the consolidated body and needs no entity; scope 1 is limited to entity 1.
    for (const auto &[escopo, empresa] : { std::pair { 0, QString() }, std::pair { 1, QStringLiteral("1") } }) {
        SCOPED_TRACE(escopo);
        TDmCompReceitaAgrupada receita(*core::dm());
        receita.DataInicial = QStringLiteral("01/01/") + ano;
        receita.DataFinal = QStringLiteral("31/12/") + ano;
        receita.List_Destino = { QStringLiteral("Código Receita") };
        receita.REntidade = escopo;
        receita.EditEmpresa = empresa;
        receita.EdTit = QStringLiteral("Comparativo da Receita por Código Receita");
        ASSERT_TRUE(receita.Prepara());
        // A lower bound rather than an exact count, so the demo data can gain revenue codes
        // without breaking this test.
        EXPECT_GE(receita.CdsRelatorio.recordCount(), 5);
        // The scope is part of the file name, so the second pass does not overwrite the PDF of the
        // first.
        imprime(receita.Relatorio, QStringLiteral("receita%1").arg(escopo));
        codigosComDescricao(receita.CdsRelatorio);

        TDmCompDespesaAgrupada despesa(*core::dm());
        despesa.DataInicial = QStringLiteral("01/01/") + ano;
        despesa.DataFinal = QStringLiteral("31/12/") + ano;
        despesa.List_Destino = { QStringLiteral("Categoria"), QStringLiteral("Elemento") };
        despesa.Orc = true;
        despesa.REntidade = escopo;
        despesa.EditEmpresa = empresa;
        despesa.EdTit = QStringLiteral("Comparativo Anual da despesa por Elemento");
        ASSERT_TRUE(despesa.Prepara());
        EXPECT_GE(despesa.CdsRelatorio.recordCount(), 3);
        imprime(despesa.Relatorio, QStringLiteral("despesa%1").arg(escopo));
        codigosComDescricao(despesa.CdsRelatorio);

        TDmPassivoFonte passivo(*core::dm());
        // The last day of the year, so that the December payroll and the INSS withheld in December
        // fall inside the inclusive limit.
        passivo.Tela.DataFim = QDate(QDate::currentDate().year(), 12, 31);
        passivo.Tela.REntidade = escopo;
        passivo.Tela.Empresa = empresa;
        ASSERT_TRUE(passivo.Prepara());
        // One row per liability account and fund code, each obligation under its allocation's source: the
        // prefecture's December payroll (12.000,00 liquidated, 150,00 of it annulled), its suppliers in the
        // ordinary resources (2.000,00 + 12.000,00 + 9.300,00 + 800,00 + 5.200,00), in the education royalties and
        // in the Cessão Onerosa, the INSS it kept back in December; the health fund's suppliers (45.000,00 +
        // 2.650,00).
        QStringList linhas;
        for (passivo.CdsRel.first(); !passivo.CdsRel.eof(); passivo.CdsRel.next()) {
            QStringList linha;
            for (const char *campo : { "UG", "BALCO", "FONCODIGO" })
                linha << passivo.CdsRel.fieldValue(QLatin1String(campo)).toString().trimmed();
            linhas << linha.join(u'|') + u'|'
                    + passivo.CdsRel.fieldValue(QStringLiteral("SALDO")).toDecimal(2).toString();
        }
        // Sorted as text to match the expected list, whose entity 2 row is appended last and so
        // stays in order. The net amounts follow from the figures above: 12000 - 150 = 11850 for
        // the payroll, and 45000 + 2650 = 47650 for the health fund.
        linhas.sort();
        QStringList esperadas { QStringLiteral("1|211110101|0100|11850.00"),
            QStringLiteral("1|213110100|0100|29300.00"), QStringLiteral("1|213110100|0573|15000.00"),
            QStringLiteral("1|213110100|0718|12000.00"), QStringLiteral("1|218810101|0100|18640.22") };
        // The health fund is entity 2, so its row belongs to the consolidated pass alone.
        if (escopo == 0)
            esperadas << QStringLiteral("2|213110100|0100|47650.00");
        EXPECT_EQ(linhas, esperadas);
        const platform::report::Document documento
            = imprime(passivo.Relatorio, QStringLiteral("passivo%1").arg(escopo));
        // Each entity starts its own page, so the page count equals the number of entities with a
        // balance, as long as neither overflows its page.
        EXPECT_EQ(documento.pageCount(), escopo == 0 ? 2 : 1);
    }
    // Checked once after both passes: none of the six reports may have raised a message, even
    // where Prepara returned true.
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
}

// The grouped expenditure comparison of the exercise shows the music workshops' agreement (commitment 600, on line
// 60: 48.000,00 committed, 4.000,00 annulled, 44.000,00 liquidated, 32.000,00 paid) and the school meals (8120, on
// line 10, paid in full) as their rows, liquidations and payment lines record them.
TEST_F(DemoRelatorios, TheExpenditureComparisonShowsACommitmentAsEveryReport)
{
    const QString ano = QString::number(QDate::currentDate().year());
    QStringList linhas;
    for (const QString &ficha : { QStringLiteral("60"), QStringLiteral("10") }) {
        TDmCompDespesaAgrupada despesa(*core::dm());
        despesa.DataInicial = QStringLiteral("01/01/") + ano;
        despesa.DataFinal = QStringLiteral("31/12/") + ano;
        despesa.List_Destino = { QStringLiteral("Ficha") };
        despesa.Orc = true;
        despesa.REntidade = 1;
        despesa.EditEmpresa = QStringLiteral("1");
        // The same value at both ends narrows the range to a single budget line.
        despesa.DaFicha = ficha;
        despesa.AteFicha = ficha;
        ASSERT_TRUE(despesa.Prepara());
        auto &d = despesa.CdsRelatorio;
        for (d.first(); !d.eof(); d.next()) {
            QStringList linha { d.fieldValue(QStringLiteral("GRUPO")).toString().trimmed() };
            for (const char *campo : { "EMPATUAL", "LIQATUAL", "PAGOATUAL", "APAGAR" })
                linha << d.fieldValue(QLatin1String(campo)).toDecimal(2).toString();
            linhas << linha.join(u'|');
        }
    }
    EXPECT_EQ(linhas,
        QStringList({ QStringLiteral("60|44000.00|44000.00|32000.00|12000.00"),
            QStringLiteral("10|12000.00|12000.00|12000.00|0.00") }));
}
