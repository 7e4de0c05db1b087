#include "demoprint.h"
#include "restospagarfixture.h"

#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "platform/report/painter.h"
#include "testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reports::analysis;
using namespace Qt::StringLiterals;
using demoprint::centavos;
using restostest::RestosPagar;

TEST_F(RestosPagar, FiguresPerCommitmentOfTheSessionsDatabaseUpToThePositionDate)
{
    auto m = novo(TipoRelatorio::ListagemSimples);
    ASSERT_NE(m->Prepara(), nullptr);
    // 900: the payment after the position date is out, the one paid while liquidated twice and with a
    // sub-commitment row counts once, the
    // negative cancellation lowers the balance by its absolute value. 20 has a row in each of the exercise's parts.
    // 910's balance is lowered by both its payments up to the position date (300,00 and 40,00).
    EXPECT_EQ(linhas(*m),
        QStringList({ u"10 0.00 500.00 300.00 0.00 0.00 0.00 800.00"_s,
            u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00"_s, u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00"_s,
            u"900 1000.00 0.00 0.00 0.00 200.00 -100.00 700.00"_s,
            u"910 500.00 0.00 0.00 300.00 0.00 0.00 160.00"_s }));
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
    // The position date, typed or else the exercise's last day, goes in as a value: no statement holds a date's
    // text.
    for (const auto &[digitada, data] :
        { std::pair(u"30/06/2026"_s, QDate(2026, 6, 30)), std::pair(QString(), QDate(2026, 12, 31)) }) {
        SCOPED_TRACE(digitada.toStdString());
        auto r = novo(TipoRelatorio::ListagemSimples);
        r->filtro.evdata = digitada;
        ASSERT_NE(r->Prepara(), nullptr);
        QList<QDate> posicoes;
        for (const auto &[sql, valores] : r->tempos.sql) {
            EXPECT_FALSE(sql.contains(QRegularExpression(u"'\\d\\d\\.\\d\\d\\.\\d{4}'"_s))) << sql.toStdString();
            for (const auto &[nome, valor] : valores) {
                if (nome == u"POSICAO")
                    posicoes << valor.toDate();
            }
        }
        ASSERT_FALSE(posicoes.isEmpty());
        EXPECT_EQ(posicoes, QList<QDate>(posicoes.size(), data));
    }
}

// Every code table the analysis joins holds, under the codes of 900's allocation, a row of database 2 beside the
// session's own: each join meets the session's row alone, so no commitment is listed twice.
TEST_F(RestosPagar, EveryJoinedCodeTableMeetsOnlyTheSessionsDatabasesRow)
{
    installation.load(uR"(
UPDATE DESDIS SET CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90', ELEMENTO = '30', CODLO = '020100', FUNCAO = '04',
    SUBFUNCAO = '122', PROGRAMA = '0001', PROJATIV = '2001', ACAO = '0001', FONCODIGO = '0500', FONRO = 7
    WHERE DB = 1 AND FICHA = 40;
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-3, 2, '1', 'OUTRA BASE');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, NOME) VALUES (-1, 2, '0500', 'OUTRA BASE');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, NOME) VALUES (-2, 1, '0500', 'LIVRES');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, NOME) VALUES (-1, 2, 7, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, NOME) VALUES (-2, 1, 7, 'TESOURO');
INSERT INTO TABCATEGORIA (PK_TABCATEGORIA, DB, CATEGORIA, NOME) VALUES (-1, 2, '3', 'OUTRA BASE');
INSERT INTO TABCATEGORIA (PK_TABCATEGORIA, DB, CATEGORIA, NOME) VALUES (-2, 1, '3', 'CORRENTES');
INSERT INTO TABGRUPO (PK_TABGRUPO, DB, GRUPO, NOME) VALUES (-1, 2, '3', 'OUTRA BASE');
INSERT INTO TABGRUPO (PK_TABGRUPO, DB, GRUPO, NOME) VALUES (-2, 1, '3', 'OUTRAS CORRENTES');
INSERT INTO TABMODALIDADE (PK_TABMODALIDADE, DB, MODALIDADE, NOME) VALUES (-1, 2, '90', 'OUTRA BASE');
INSERT INTO TABMODALIDADE (PK_TABMODALIDADE, DB, MODALIDADE, NOME) VALUES (-2, 1, '90', 'DIRETA');
INSERT INTO TABELEMENTO (PK_TABELEMENTO, DB, ELEMENTO, NOME) VALUES (-1, 2, '30', 'OUTRA BASE');
INSERT INTO TABELEMENTO (PK_TABELEMENTO, DB, ELEMENTO, NOME) VALUES (-2, 1, '30', 'MATERIAL DE CONSUMO');
INSERT INTO TABPODER (PK_TABPODER, DB, PODER, NOME) VALUES (-1, 2, '02', 'OUTRA BASE');
INSERT INTO TABPODER (PK_TABPODER, DB, PODER, NOME) VALUES (-2, 1, '02', 'EXECUTIVO');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (-1, 2, '02', '01', 'OUTRA BASE');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (-2, 1, '02', '01', 'GABINETE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME) VALUES (-1, 2, '02', '01', '00', 'OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME) VALUES (-2, 1, '02', '01', '00', 'GABINETE');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (-1, 2, '04', 'OUTRA BASE');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (-2, 1, '04', 'ADMINISTRACAO');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (-1, 2, '122', 'OUTRA BASE');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO, NOME) VALUES (-2, 1, '122', 'ADMINISTRACAO GERAL');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (-1, 2, '0001', 'OUTRA BASE');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (-2, 1, '0001', 'GESTAO');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME) VALUES (-1, 2, '2001', 'OUTRA BASE');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME) VALUES (-2, 1, '2001', 'MANUTENCAO');
INSERT INTO TABACAO (PK_TABACAO, DB, PROJATIV, ACAO, NOME) VALUES (-1, 2, '2001', '0001', 'OUTRA BASE');
INSERT INTO TABACAO (PK_TABACAO, DB, PROJATIV, ACAO, NOME) VALUES (-2, 1, '2001', '0001', 'MANUTENCAO DO GABINETE');
)"_s);
    auto m = novo(TipoRelatorio::ListagemSimples);
    ASSERT_NE(m->Prepara(), nullptr);
    EXPECT_EQ(linhas(*m),
        QStringList({ u"10 0.00 500.00 300.00 0.00 0.00 0.00 800.00"_s,
            u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00"_s, u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00"_s,
            u"900 1000.00 0.00 0.00 0.00 200.00 -100.00 700.00"_s,
            u"910 500.00 0.00 0.00 300.00 0.00 0.00 160.00"_s }));
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
}

// An unprocessed resto's payment counts as such when its commitment was liquidated in the exercise: 930 was
// liquidated before it, its look-alike of database 2 in it. The payment lowers the balance all the same.
TEST_F(RestosPagar, AnUnprocessedPaymentTakesTheLiquidationsOfItsOwnDatabase)
{
    installation.load(uR"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-20, 2, 930, '330', 40, 1, '2025-10-01', 600, 0, '1', '100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-20, 2, 930, 1, '2026-02-01', 600);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-21, 1, 930, '330', 40, 1, '2025-10-01', 600, 0, '1', '100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-21, 1, 930, 1, '2025-12-10', 600);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-21, 1, 930, 1, '2026-03-15', 600, '0001', 1);
COMMIT;
)"_s);
    auto m = novo(TipoRelatorio::ListagemSimples);
    ASSERT_NE(m->Prepara(), nullptr);
    EXPECT_EQ(linhas(*m).filter(QRegularExpression(u"^930 "_s)),
        QStringList { u"930 600.00 0.00 0.00 0.00 0.00 0.00 0.00"_s });
}

// Amounts and payments in cents: processed and unprocessed amount, processed and unprocessed payments.
TEST(RestosPagarPagamentos, PaymentsAboveAnAmountMoveToTheOtherKind)
{
    const struct
    {
        qint64 processado, naoProcessado;
        PagamentosLinha pagos, equilibrados;
    } casos[] = {
        { 0, 0, { 500, 300 }, { 500, 300 } }, // nothing to enrol: kept as read
        { 1000, 500, { 800, 200 }, { 800, 200 } },
        { 1000, 500, { 1000, 500 }, { 1000, 500 } }, // each at its amount
        { 1000, 500, { 1200, 100 }, { 1000, 300 } },
        { 1000, 500, { 300, 700 }, { 500, 500 } },
        { 1000, 500, { 1200, 400 }, { 1100, 500 } }, // the processed excess moves over, the unprocessed one back
        { 0, 500, { 200, 100 }, { 0, 300 } },
    };
    for (const auto &caso : casos) {
        const PagamentosLinha equilibrados = equilibraPagamentos(caso.processado, caso.naoProcessado, caso.pagos);
        EXPECT_EQ(equilibrados, caso.equilibrados)
            << caso.processado << ' ' << caso.naoProcessado << ' ' << caso.pagos.processados << ' '
            << caso.pagos.naoProcessados << " -> " << equilibrados.processados << ' ' << equilibrados.naoProcessados;
    }
}

TEST_F(RestosPagar, RowFiltersAndTheAccountFilter)
{
    struct Caso
    {
        bool soPagamentos;
        bool soAnulacoes;
        QString conta;
        QStringList pkemps;
    };
    const QList<Caso> casos {
        { true, false, {}, { u"900"_s, u"910"_s } },
        { false, true, {}, { u"20"_s, u"20"_s, u"900"_s } },
        { true, true, {}, { u"20"_s, u"20"_s, u"900"_s, u"910"_s } },
        { true, false, u"0002"_s, { u"910"_s } },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.conta + QString::number(c.soPagamentos) + QString::number(c.soAnulacoes)).toStdString());
        auto m = novo(TipoRelatorio::ListagemSimples);
        m->filtro.soPagamentos = c.soPagamentos;
        m->filtro.soAnulacoes = c.soAnulacoes;
        m->filtro.contaCorrente = c.conta;
        ASSERT_NE(m->Prepara(), nullptr);
        QStringList pkemps;
        for (const QString &l : linhas(*m))
            pkemps.append(l.section(u' ', 0, 0));
        EXPECT_EQ(pkemps, c.pkemps);
    }
}

TEST_F(RestosPagar, MonthPivotPutsEnrolmentsOnTheFirstRowAndCancellationsOnEvery)
{
    // A payment of April on 910's sub-commitment 3, liquidated in database 2 alone (its sub-commitment row there
    // and here): in no month, though it lowers the balance as every payment up to the position date does.
    installation.load(uR"(
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-5, 2, 910, 3, 3);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-6, 1, 910, 3, 3);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-10, 2, 910, 3, '2025-06-01', 7);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-7, 1, 910, 3, '2026-04-10', 7, '0002', 1);
COMMIT;
)"_s);
    auto m = novo(TipoRelatorio::DetalhandoMes);
    ASSERT_NE(m->Prepara(), nullptr);
    EXPECT_EQ(linhas(*m,
                  { u"PROCESSADOMAR"_s, u"NPROCESSADOMAR"_s, u"PROCESSADOFEV"_s, u"NPROCESSADOFEV"_s, u"PAGOPFEV"_s,
                      u"PAGONPMAR"_s, u"PAGONPAGO"_s, u"ANULAABR"_s, u"ANULANPABR"_s, u"ANULAMAI"_s, u"PAGOPMAR"_s,
                      u"PAGOPABR"_s }),
        QStringList({ u"10 0.00 500.00 300.00 0.00 0.00 0.00 800.00 500.00 300.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"_s,
            u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00 0.00 0.00 100.00 250.00 0.00 0.00 0.00 0.00 0.00 -50.00 0.00 0.00"_s,
            u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 -50.00 0.00 0.00"_s,
            u"900 1000.00 0.00 0.00 0.00 200.00 -100.00 700.00 0.00 0.00 0.00 0.00 0.00 200.00 0.00 -100.00 -100.00 0.00 0.00 0.00"_s,
            // 910 has its row through the payment of February; its payment of March (on a sub-commitment
            // liquidated in the exercise) counts in the months all the same.
            u"910 500.00 0.00 0.00 300.00 0.00 0.00 153.00 0.00 0.00 0.00 0.00 300.00 0.00 0.00 0.00 0.00 0.00 40.00 0.00"_s }));

    // A position in December takes the payment of its last day into the month of December and the totals.
    m = novo(TipoRelatorio::DetalhandoMes);
    m->filtro.evdata = u"31/12/2026"_s;
    ASSERT_NE(m->Prepara(), nullptr);
    QStringList dezembro;
    for (const QString &l : linhas(*m, { u"PAGOPDEZ"_s }))
        if (l.startsWith(u"910 "_s))
            dezembro.append(l.section(u' ', 4, 4) + u' ' + l.section(u' ', 8, 8));
    EXPECT_EQ(dezembro, QStringList { u"325.00 25.00"_s });
}

TEST_F(RestosPagar, DynamicGroupingSumsTheMonthsOfEachGroupInItsHeader)
{
    auto m = novo(TipoRelatorio::AgrupamentoDinamico);
    m->filtro.agrupamento = { u"Entidade"_s, u"Fonte Grupo Emp."_s };
    platform::report::Report *rel = m->Prepara();
    ASSERT_NE(rel, nullptr);
    EXPECT_EQ(rel->layout().name, u"Relatorio_Agrup"_s);
    const platform::report::Document doc = rel->render();
    ASSERT_EQ(doc.pageCount(), 1);
    const platform::report::Page &p = doc.pages[0];
    EXPECT_EQ(p.textsOf(u"lblNivel1"_s), QStringList({ u"Entidade"_s, u"Entidade"_s }));
    EXPECT_EQ(p.textsOf(u"dbCodigo1"_s), QStringList({ u"1"_s, u"2"_s }));
    EXPECT_EQ(p.textsOf(u"dbNome1"_s), QStringList({ u"PREFEITURA"_s, u"FUNDO DE SAUDE"_s }));
    EXPECT_EQ(p.textsOf(u"dbNome2"_s), QStringList({ u"CORRENTE"_s, u"ANTERIORES"_s }));
    // Entity 1 holds 900 and 20 (twice); entity 2 holds 910.
    EXPECT_EQ(p.textsOf(u"n1PAGONPMAR"_s), QStringList({ u"200,00"_s, u"0,00"_s }));
    EXPECT_EQ(p.textsOf(u"n1ANULANPABR"_s), QStringList({ u"-100,00"_s, u"0,00"_s }));
    EXPECT_EQ(p.textsOf(u"n1ANULANPMAI"_s), QStringList({ u"-100,00"_s, u"0,00"_s }));
    EXPECT_EQ(p.textsOf(u"n1PAGOPFEV"_s), QStringList({ u"0,00"_s, u"300,00"_s }));
    EXPECT_EQ(p.textsOf(u"n2PAGOPFEV"_s), QStringList({ u"0,00"_s, u"300,00"_s }));
    EXPECT_EQ(p.textsOf(u"sumSALDO"_s), QStringList({ u"2.260,00"_s }));
    EXPECT_EQ(p.textsOf(u"sumPAGONP"_s), QStringList({ u"200,00"_s }));
    // Commitment lines print only with "Mostrar Empenhos"; the third level is not there.
    EXPECT_TRUE(p.textsOf(u"empNOME"_s).isEmpty());
    EXPECT_TRUE(p.textsOf(u"lblNivel3"_s).isEmpty());
}

// Names sort as Portuguese does (an accented initial among its letter, not after "Z"); a commitment number with
// other characters than digits prints as it is, numbers of digits only sort by their value.
TEST_F(RestosPagar, GroupingBySupplierPrintsTheNamesInPortugueseOrderAndShowsTheCommitments)
{
    const auto imprime = [this] {
        auto m = novo(TipoRelatorio::AgrupamentoDinamico);
        m->filtro.agrupamento = { u"Fornecedor"_s };
        m->filtro.mostrarEmpenhos = true;
        platform::report::Report *rel = m->Prepara();
        EXPECT_NE(rel, nullptr);
        return rel ? rel->render().pages[0] : platform::report::Page();
    };
    // A long name is printed whole: the code takes the place of the empty name column.
    installation.load(
        u"UPDATE DESFOR SET NOME = 'PAPELARIA CENTRAL DOS MUNICIPIOS DO ESTADO LTDA' WHERE PK_DESFOR = -3;\n"
        "COMMIT;\n"_s);
    platform::report::Page p = imprime();
    const QString longo = u"PAPELARIA CENTRAL DOS MUNICIPIOS DO ESTADO LTDA"_s;
    EXPECT_EQ(p.textsOf(u"dbCodigo1"_s), QStringList({ u"CREDOR A"_s, longo }));
    EXPECT_TRUE(p.textsOf(u"dbNome1"_s).isEmpty());
    // CREDOR A: 10 and 900; CREDOR B: 20 (its two rows, one commitment line) and 910.
    EXPECT_EQ(p.textsOf(u"empNEMPG"_s), QStringList({ u"10"_s, u"312"_s, u"20"_s, u"318"_s }));
    EXPECT_EQ(p.textsOf(u"n1ANULANPMAI"_s), QStringList({ u"0,00"_s, u"-100,00"_s }));

    installation.load(u"UPDATE DESFOR SET NOME = 'ÁGUA CLARA LTDA' WHERE PK_DESFOR = -3;\n"
                      "UPDATE DESPES SET NEMPG = '318/A' WHERE PKEMP = 910;\n"
                      "UPDATE DESPES SET NEMPG = '9' WHERE PKEMP = 10;\n"
                      "COMMIT;\n"_s);
    p = imprime();
    EXPECT_EQ(p.textsOf(u"dbCodigo1"_s), QStringList({ u"ÁGUA CLARA LTDA"_s, u"CREDOR A"_s }));
    EXPECT_EQ(p.textsOf(u"empNEMPG"_s), QStringList({ u"20"_s, u"318/A"_s, u"9"_s, u"312"_s }));
}

TEST_F(RestosPagar, FundSourceMonthSummaryStartsARowAtEveryChangeOfTheFullKey)
{
    // 900, 10 and 20 are fund group 1 and 910 fund group 2, all under application code 1/100.
    auto m = novo(TipoRelatorio::DetalhandoMesAgrupandoFonteGrupo);
    platform::report::Report *rel = m->Prepara();
    ASSERT_NE(rel, nullptr);
    ASSERT_EQ(m->CdsSomarFonte.size(), 2u);
    const platform::report::Document doc = rel->render();
    QStringList tot;
    QStringList fev;
    QStringList mar;
    for (const platform::report::Page &p : doc.pages) {
        tot += p.textsOf(u"vTOTMAR"_s);
        fev += p.textsOf(u"vTOTFEV"_s);
        mar += p.textsOf(u"vTOTNPROCMAR"_s);
    }
    EXPECT_EQ(mar, QStringList({ u"200,00"_s, u"0,00"_s }));
    // "Total Calculado" is the sum of the three rows above it; 910's payment of March counts in its months.
    EXPECT_EQ(tot, QStringList({ u"200,00"_s, u"40,00"_s }));
    EXPECT_EQ(fev, QStringList({ u"0,00"_s, u"300,00"_s }));
    // "Total Geral" is the same every time the prepared report prints (the preview, then the printer).
    for (const platform::report::Document &vez : { doc, rel->render(), rel->render() }) {
        QStringList geral;
        for (const platform::report::Page &p : vez.pages)
            geral += p.textsOf(u"vTOTGERALMAI"_s) + p.textsOf(u"vTOTGERALFEV"_s);
        EXPECT_EQ(geral, QStringList({ u"-100,00"_s, u"300,00"_s }));
    }
}

// The screen's lists and names are the session's database's: database 2's kinds, groups, entity and funds, first
// or alone, are neither offered nor named.
TEST_F(RestosPagar, TheScreensListsAndNamesAreTheSessionsDatabases)
{
    installation.load(uR"(
UPDATE DESDIS SET TIPO = 'ZZ' WHERE DB = 2 AND FICHA = 40;
UPDATE DESDIS SET TIPO = 'FM' WHERE DB = 1 AND FICHA = 41;
UPDATE DESPES SET TIPO = 'YY', TPEM = 'XX' WHERE PK_DESPES = -1;
UPDATE DESPES SET TPEM = 'OR' WHERE DB = 1;
INSERT INTO TABGRUPO (PK_TABGRUPO, DB, GRUPO, NOME, VALIDO) VALUES (-1, 2, '9', 'OUTRA BASE', 'S');
INSERT INTO TABGRUPO (PK_TABGRUPO, DB, GRUPO, NOME, VALIDO) VALUES (-2, 1, '1', 'PESSOAL', 'S');
INSERT INTO CADFUNDO (PK_CADFUNDO, DB, FUNDO, NOMEABREVIADO) VALUES (-1, 2, 1, 'OUTRA BASE');
INSERT INTO CADFUNDO (PK_CADFUNDO, DB, FUNDO, NOMEABREVIADO) VALUES (-2, 1, 1, 'FMS');
INSERT INTO CADFUNDO (PK_CADFUNDO, DB, FUNDO, NOMEABREVIADO) VALUES (-3, 2, 7, 'OUTRA BASE');
COMMIT;
)"_s);
    core::Tdm &dm = *core::dm();
    EXPECT_EQ(tiposFichaDespesa(dm), QStringList { u"FM"_s });
    EXPECT_EQ(tiposEmpenho(dm), QStringList { u"OR"_s });
    EXPECT_EQ(gruposDespesa(dm), QStringList { u"1"_s });
    EXPECT_EQ(nomeEntidade(dm, u"1"_s), u"PREFEITURA"_s);
    EXPECT_EQ(nomeFundo(dm, u"1"_s), u"FMS"_s);
    EXPECT_EQ(nomeFundo(dm, u"7"_s), std::nullopt);
}

TEST_F(RestosPagar, FiltersThatCannotPrintAreRefusedWithAMessage)
{
    struct Caso
    {
        QString de;
        QString ate;
        reports::infra::Escopo escopo;
        QString empresa;
        QString usuario;
        QString mensagem;
    };
    const QList<Caso> casos {
        { u"31/02/2026"_s, {}, reports::infra::Escopo::Consolidado, {}, u"MASTER"_s,
            u"Data inválida em \"De:\": 31/02/2026"_s },
        { u"01/__/2026"_s, {}, reports::infra::Escopo::Consolidado, {}, u"MASTER"_s,
            u"Data inválida em \"De:\": 01/__/2026"_s },
        { u"01/05/2026"_s, u"01/04/2026"_s, reports::infra::Escopo::Consolidado, {}, u"MASTER"_s,
            u"A data inicial do período é posterior à data final!"_s },
        { {}, {}, reports::infra::Escopo::Entidade, {}, u"MASTER"_s, u"Empresa deve ser informada!"_s },
        { {}, {}, reports::infra::Escopo::Entidade, u"2"_s, u"ANA"_s,
            u"O Usuário não tem permissão de acesso à entidade 2!"_s },
        { {}, {}, reports::infra::Escopo::Consolidado, {}, u"ANA"_s,
            u"O Usuário não tem permissão de acesso a todas as unidades!"_s },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const SessionUser usuarioDoCaso({ .nome = c.usuario });
        installation.dialogs.clear();
        auto m = novo(TipoRelatorio::ListagemSimples);
        m->filtro.DataInicial = c.de;
        m->filtro.DataFinal = c.ate;
        m->filtro.REntidade = c.escopo;
        m->filtro.editempresa = c.empresa;
        bool impresso = false;
        TdmEmpRestos::dispositivo = [&](platform::report::Report &) { impresso = true; };
        EXPECT_FALSE(m->Imprime());
        TdmEmpRestos::dispositivo = nullptr;
        EXPECT_FALSE(impresso);
        ASSERT_EQ(installation.dialogs.messages().size(), 1);
        EXPECT_EQ(installation.dialogs.messages()[0].text, c.mensagem);
    }
}

TEST_F(RestosPagar, PeriodEntityAndTypedFiltersSelectTheCommitments)
{
    struct Caso
    {
        QString nome;
        std::function<void(TFiltroTela &)> ajuste;
        QStringList pkemps;
    };
    const QList<Caso> casos {
        { u"período"_s, [](TFiltroTela &f) { f.DataInicial = u"01/01/2026"_s, f.DataFinal = u"02/02/2026"_s; },
            { u"20"_s, u"20"_s } },
        { u"entidade"_s, [](TFiltroTela &f) { f.REntidade = reports::infra::Escopo::Entidade, f.editempresa = u"2"_s; },
            { u"910"_s } },
        { u"grupo vazio"_s, [](TFiltroTela &f) { f.REntidade = reports::infra::Escopo::Grupo; },
            { u"10"_s, u"20"_s, u"20"_s, u"900"_s, u"910"_s } },
        { u"restos"_s, [](TFiltroTela &f) { f.restosPagar = true; }, { u"900"_s, u"910"_s } },
        { u"fonte com aspas"_s, [](TFiltroTela &f) { f.fichaGru = u"2'"_s; }, {} },
        { u"fonte"_s, [](TFiltroTela &f) { f.fichaGru = u"2"_s; }, { u"910"_s } },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        auto m = novo(TipoRelatorio::ListagemSimples);
        c.ajuste(m->filtro);
        ASSERT_NE(m->Prepara(), nullptr);
        QStringList pkemps;
        for (const QString &l : linhas(*m))
            pkemps.append(l.section(u' ', 0, 0));
        EXPECT_EQ(pkemps, c.pkemps);
    }
}

TEST_F(RestosPagar, EveryFixedLayoutPrintsTheTotalsAndThePaymentsUnderTheirCommitment)
{
    for (const TipoRelatorio tipo : { TipoRelatorio::ListagemSimples, TipoRelatorio::DetalhandoMes,
             TipoRelatorio::AgrupandoFonteGrupo, TipoRelatorio::DetalhandoMesAgrupandoFonteGrupo,
             TipoRelatorio::DetalhandoPagamentos, TipoRelatorio::AgrupandoFonteCodigo }) {
        SCOPED_TRACE(int(tipo));
        auto m = novo(tipo);
        m->filtro.titulo = u"RESTOS DE TESTE"_s;
        platform::report::Report *rel = m->Prepara();
        ASSERT_NE(rel, nullptr);
        const platform::report::Document doc = rel->render();
        QStringList total;
        QStringList titulos;
        QStringList valores;
        QStringList consolidado;
        QStringList exercicios;
        for (const platform::report::Page &p : doc.pages) {
            total += p.textsOf(u"sumSALDO"_s);
            titulos += p.texts().filter(u"RESTOS DE TESTE"_s);
            valores += p.textsOf(u"dbParcVALOR"_s);
            consolidado += p.textsOf(u"lblConsolidado"_s);
            exercicios += p.textsOf(u"dbMEXER"_s);
        }
        EXPECT_EQ(total, QStringList { u"2.260,00"_s });
        EXPECT_EQ(titulos.size(), doc.pageCount());
        EXPECT_EQ(consolidado.size(), doc.pageCount());
        // The header is the session's: its exercise, no logo (database 2's is shown).
        EXPECT_EQ(exercicios, QStringList(doc.pageCount(), u"2026"_s));
        EXPECT_FALSE(rel->layout().component(u"imgLogo"_s)->visible);
        // The payments of 900 and 910 (also those after the position date); 10 and 20 have none.
        if (tipo == TipoRelatorio::DetalhandoPagamentos) {
            EXPECT_EQ(valores, QStringList({ u"200,00"_s, u"50,00"_s, u"300,00"_s, u"25,00"_s, u"40,00"_s }));
        }
    }
}

TEST_F(RestosPagar, ClientOfStateQZGetsTheSixRowHeadersWithTheEnrolments)
{
    installation.load(
        u"UPDATE CADCLI SET EST = 'QZ' WHERE DB = 1;\n"
        "UPDATE DESFOR SET NOME = 'PAPELARIA CENTRAL DOS MUNICIPIOS DO ESTADO LTDA' WHERE PK_DESFOR = -3;\n"
        "COMMIT;\n"_s);
    core::dm()->CdsCli.close();
    auto m = novo(TipoRelatorio::AgrupamentoDinamico);
    m->filtro.agrupamento = { u"Fornecedor"_s };
    platform::report::Report *rel = m->Prepara();
    ASSERT_NE(rel, nullptr);
    EXPECT_EQ(rel->layout().name, u"Relatorio_Agrup_SIGFISQZ"_s);
    const platform::report::Page p = rel->render().pages[0];
    EXPECT_EQ(p.textsOf(u"dbCodigo1"_s),
        QStringList({ u"CREDOR A"_s, u"PAPELARIA CENTRAL DOS MUNICIPIOS DO ESTADO LTDA"_s }));
    EXPECT_EQ(p.textsOf(u"n1PROCESSADOFEV"_s), QStringList({ u"0,00"_s, u"100,00"_s }));
    EXPECT_EQ(p.textsOf(u"n1NPROCESSADOMAR"_s), QStringList({ u"300,00"_s, u"0,00"_s }));
    EXPECT_EQ(p.textsOf(u"n1TotANULADONP"_s), QStringList({ u"-100,00"_s, u"-100,00"_s }));

    // Without the flag the other layout prints; a filter that finds nothing prints a blank report.
    auto semQZ = novo(TipoRelatorio::AgrupamentoDinamico);
    semQZ->filtro.LayoutSIGFIS = false;
    semQZ->filtro.DataInicial = u"01/01/2030"_s;
    rel = semQZ->Prepara();
    ASSERT_NE(rel, nullptr);
    EXPECT_EQ(rel->layout().name, u"Relatorio_Agrup"_s);
    EXPECT_EQ(semQZ->cdsDados.recordCount(), 0);
    EXPECT_EQ(rel->render().pageCount(), 1);
}

TEST_F(RestosPagar, ThePaymentsCarryTheirItemAnnulmentAndDocumentKindForAStoredLayout)
{
    installation.load(u"UPDATE RATEIO_PAGAMENTO SET ITEM = 2, ANULA = 5, TIPODOCFINAN = 'TB' "
                      "WHERE PK_RATEIO_PAGAMENTO = -2;\nCOMMIT;\n"_s);
    auto m = novo(TipoRelatorio::DetalhandoPagamentos);
    ASSERT_NE(m->Prepara(), nullptr);
    QStringList pagamentos;
    for (m->CdsParc.first(); !m->CdsParc.eof(); m->CdsParc.next())
        if (m->CdsParc.fieldValue(u"PKEMP"_s).toInt() == 900)
            pagamentos.append(QStringList { m->CdsParc.fieldValue(u"ITEM"_s).toString(),
                m->CdsParc.fieldValue(u"ANULA"_s).toDecimal(2).toString(),
                m->CdsParc.fieldValue(u"TIPODOCFINAN"_s).toString() }
                                  .join(u' '));
    EXPECT_EQ(pagamentos, QStringList({ u"2 5.00 TB"_s, u" 0.00 "_s }));
}

namespace {

// The demo installation's database, as scripts/demo builds it (the exercise of the current year).
class RestosDemo : public ::testing::Test
{
protected:
    RestosDemo()
    {
        const QDir demo(testsupport::fixturesDir() + u"/demo"_s);
        for (const QString &nome : demo.entryList({ u"*.sql"_s }, QDir::Files, QDir::Name)) {
            QFile script(demo.filePath(nome));
            if (script.open(QIODevice::ReadOnly))
                installation.load(QString::fromUtf8(script.readAll()));
        }
        context.create({ u"kavoqz"_s });
        core::dm()->CadCli->refreshConnection(1);
        usuario.emplace(SessionUser::Fields { .nome = u"MASTER"_s });
    }

    // Prints the report (to KAVO_DEMO_PDF when set) and returns its text as pdftotext lays it out.
    QString imprime(platform::report::Report &relatorio, const QString &nome)
    {
        const platform::report::Document documento = relatorio.render();
        const QString pdf = testsupport::demoPdfFolder(pasta.path()) + u'/' + nome + u".pdf"_s;
        platform::report::writePdf(documento, pdf);
        QProcess processo;
        processo.start(u"pdftotext"_s, { u"-layout"_s, pdf, u"-"_s });
        EXPECT_TRUE(processo.waitForFinished(30000));
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

    ExerciseInstallation installation { QDate::currentDate().year() };
    core::ApplicationContext context;
    std::optional<SessionUser> usuario;
    QTemporaryDir pasta;
};

} // namespace

TEST_F(RestosDemo, EveryLayoutPrintsForOneEntityAndForTheConsolidatedBody)
{
    const QString ano = QString::number(QDate::currentDate().year());
    const QStringList colunas { u"SALDOANT"_s, u"PROCESSADO"_s, u"NPROCESSADO"_s, u"PAGOP"_s, u"PAGONP"_s, u"ANULADO"_s,
        u"SALDO"_s };
    const std::pair<QString, QString> meses[] { { u"PAGOP"_s, u"PAGOP"_s }, { u"PAGONP"_s, u"PAGONP"_s },
        { u"ANULADO"_s, u"ANULA"_s } };
    for (const QString &entidade : { u"1"_s, QString() }) {
        SCOPED_TRACE(entidade.toStdString());
        for (const TipoRelatorio tipo : { TipoRelatorio::ListagemSimples, TipoRelatorio::DetalhandoMes,
                 TipoRelatorio::AgrupandoFonteGrupo, TipoRelatorio::DetalhandoMesAgrupandoFonteGrupo,
                 TipoRelatorio::DetalhandoPagamentos, TipoRelatorio::AgrupandoFonteCodigo }) {
            SCOPED_TRACE(int(tipo));
            TdmEmpRestos m(*core::dm());
            m.filtro.tipo = tipo;
            m.filtro.evdata = u"31/12/"_s + ano;
            m.filtro.editempresa = entidade;
            m.filtro.REntidade
                = entidade.isEmpty() ? reports::infra::Escopo::Consolidado : reports::infra::Escopo::Entidade;
            m.filtro.restosPagar = true;
            platform::report::Report *rel = m.Prepara();
            ASSERT_NE(rel, nullptr);
            const platform::report::Document doc = rel->render();
            const QString texto = imprime(*rel, u"restos_%1_%2"_s.arg(int(tipo)).arg(entidade));
            demoprint::confereLinhas(texto);
            // Every commitment once; the processed resto of the health fund (288), paid in February, only in the
            // consolidated body.
            QStringList empenhos;
            for (const platform::report::Page &p : doc.pages) {
                for (const platform::report::PageItem &item : p.items) {
                    if (item.component.endsWith(u"NEMPG"_s) && !item.component.startsWith(u"cab"_s))
                        empenhos.append(item.text);
                }
            }
            if (tipo != TipoRelatorio::DetalhandoPagamentos) {
                EXPECT_EQ(empenhos.removeDuplicates(), 0) << texto.toStdString();
            }
            EXPECT_EQ(empenhos.contains(u"288"_s), entidade.isEmpty()) << texto.toStdString();
            EXPECT_TRUE(empenhos.contains(u"930"_s)) << texto.toStdString();
            if (tipo != TipoRelatorio::ListagemSimples && tipo != TipoRelatorio::DetalhandoMes)
                continue;
            // The total of each column is the sum of its rows; each row's months add up to its figure.
            for (const QString &coluna : colunas) {
                qint64 linhas = 0, total = 0;
                for (const platform::report::Page &p : doc.pages) {
                    for (const QString &v : p.textsOf(u"db"_s + coluna))
                        linhas += centavos(v);
                    for (const QString &v : p.textsOf(u"sum"_s + coluna))
                        total += centavos(v);
                }
                EXPECT_EQ(linhas, total) << coluna.toStdString();
                if (coluna == u"SALDOANT") {
                    EXPECT_GT(total, 0);
                }
            }
            if (tipo != TipoRelatorio::DetalhandoMes)
                continue;
            for (const platform::report::Page &p : doc.pages) {
                for (const auto &[coluna, familia] : meses) {
                    const QStringList figuras = p.textsOf(u"db"_s + coluna);
                    for (int k = 0; k < figuras.size(); ++k) {
                        qint64 somaMeses = 0;
                        for (const QString &mes : mesesCampos())
                            somaMeses += centavos(p.textsOf(u"det"_s + familia + mes).value(k));
                        EXPECT_EQ(somaMeses, centavos(figuras[k]))
                            << coluna.toStdString() << " of " << p.textsOf(u"dbNEMPG"_s).value(k).toStdString();
                    }
                }
            }
        }
    }
}

// At the end of the exercise the school renovation carried over (312) is left with its balance less what was paid
// (4.200,00: paid, ISS kept back, part returned and part annulled) and cancelled (2.000,00), and the exercise's
// commitments with what is not yet paid of them: the music workshops' agreement (600) its liquidated part, the
// royalties and Cessão Onerosa works (7303, 7304) the balances Modelos 1 and 4 print, the consortium's
// apportionment (7305) its unliquidated half; the unliquidated restos of both entities (455, 233) their balance
// less the part cancelled in March.
TEST_F(RestosDemo, TheDemosCommitmentsShowTheirPaymentLinesAndBalances)
{
    auto m = std::make_unique<TdmEmpRestos>(*core::dm());
    m->filtro.tipo = TipoRelatorio::ListagemSimples;
    m->filtro.evdata = u"31/12/"_s + QString::number(QDate::currentDate().year());
    ASSERT_NE(m->Prepara(), nullptr);
    // "PKEMP SALDOANT PROCESSADO NPROCESSADO PAGOP PAGONP ANULADO SALDO": the restos carried over (balance at 1
    // January, paid, cancelled) and the exercise's commitments with their unpaid balances at the end.
    EXPECT_EQ(restostest::RestosPagar::linhas(*m),
        QStringList({ u"6 0.00 2000.00 0.00 0.00 0.00 0.00 2000.00"_s, u"1 0.00 0.00 300.00 0.00 0.00 0.00 300.00"_s,
            u"900 25000.00 0.00 0.00 4200.00 0.00 -2000.00 18800.00"_s,
            u"930 6400.00 0.00 0.00 0.00 0.00 -1200.00 5200.00"_s, u"940 3000.00 0.00 0.00 0.00 0.00 -350.00 2650.00"_s,
            u"8110 8000.00 0.00 0.00 0.00 0.00 -1500.00 6500.00"_s,
            u"8112 2300.00 0.00 0.00 0.00 0.00 -800.00 1500.00"_s, u"910 800.00 0.00 0.00 0.00 0.00 0.00 800.00"_s,
            u"920 12000.00 0.00 0.00 0.00 0.00 0.00 12000.00"_s, u"600 0.00 12000.00 0.00 0.00 0.00 0.00 12000.00"_s,
            u"602 0.00 45000.00 0.00 0.00 0.00 0.00 45000.00"_s, u"7302 0.00 0.00 12750.40 0.00 0.00 0.00 12750.40"_s,
            u"7303 0.00 15000.00 24000.00 0.00 0.00 0.00 39000.00"_s,
            u"7304 0.00 12000.00 36000.00 0.00 0.00 0.00 48000.00"_s,
            u"7305 0.00 0.00 120000.00 0.00 0.00 0.00 120000.00"_s,
            u"9101 3200.00 0.00 0.00 3200.00 0.00 0.00 0.00"_s }));
}
