#include "demoprint.h"
#include "exercisedatabase.h"

#include "reports/analysis/educacao/linhaseducacao.h"
#include "reports/analysis/educacao/selecoeseducacao.h"
#include "reports/analysis/educacao/udmdespesaseducacao.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/submissiontext.h"
#include "platform/report/painter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reports::analysis;

namespace {

// The value-line codes of the exercise.
QList<int> codigosValor(int ano)
{
    QList<int> codigos;
    for (const auto &[grupo, linha] : linhasDoExercicio(ano)) {
        if (QString::fromLatin1(linha.filtro) == u"SQL")
            codigos.append(linha.codigo);
    }
    return codigos;
}

TEST(LinhasEducacao, TheExerciseDecidesTheLinesAndTheirPrintOrder)
{
    struct Case
    {
        int ano;
        int linhas;
        QList<int> codigos49a53;
    };
    for (const Case &c : { Case { 2021, 45, { 90, 91 } }, Case { 2022, 45, { 90, 91 } },
             Case { 2023, 62, { 116, 117, 90, 91, 118 } }, Case { 2026, 62, { 116, 117, 90, 91, 118 } } }) {
        SCOPED_TRACE(c.ano);
        const auto linhas = linhasDoExercicio(c.ano);
        ASSERT_EQ(linhas.size(), c.linhas);
        QList<int> ordens;
        QList<int> codigos49a53;
        for (const auto &[grupo, linha] : linhas) {
            ordens.append(linha.ordem);
            if (linha.ordem >= 49 && linha.ordem <= 53)
                codigos49a53.append(linha.codigo);
        }
        EXPECT_EQ(codigos49a53, c.codigos49a53);
        // Print orders are unique; before 2023 they jump from 50 to 54.
        std::sort(ordens.begin(), ordens.end());
        EXPECT_EQ(std::adjacent_find(ordens.begin(), ordens.end()), ordens.end());
        EXPECT_EQ(ordens.first(), 1);
        EXPECT_EQ(ordens.last(), 62);
    }
}

TEST(SelecoesEducacao, EveryValueLineOfAnExerciseHasASelection)
{
    for (int ano : { 2021, 2022, 2023 }) {
        SCOPED_TRACE(ano);
        const SelecoesEducacao selecoes(ano);
        for (int codigo : codigosValor(ano)) {
            if (codigo == 56 || codigo == 57)
                continue; // the surplus lines have statements of their own
            EXPECT_FALSE(selecoes.selecao(codigo).detalhada.isEmpty()) << codigo;
        }
    }
    EXPECT_TRUE(SelecoesEducacao(2020).codigos().isEmpty());
    // The inactive-personnel list holds 3.1.90.92.59 before 2023 only.
    EXPECT_TRUE(SelecoesEducacao(2022).inativos().contains(QStringLiteral("3.1.90.92.59")));
    EXPECT_FALSE(SelecoesEducacao(2023).inativos().contains(QStringLiteral("3.1.90.92.59")));
    EXPECT_EQ(SelecoesEducacao(2023).inativos().size(), 24);
}

// An exercise database of database number 1 (multi-database layout) with a look-alike client record of number 2.
class Educacao : public ::testing::Test
{
protected:
    void abre(int ano, const QString &linhas = {})
    {
        context.reset();
        installation.reset(); // one installation at a time: each installs its own environment
        installation = std::make_unique<ExerciseInstallation>(ano);
        QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(2, QString::number(ano)) + clientRecordSql(1, QString::number(ano));
        sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
        installation->load(sql + linhas);
        context = std::make_unique<core::ApplicationContext>();
        context->create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
    }

    std::unique_ptr<TDmDespesasEducacao> modulo(int mes)
    {
        auto m = std::make_unique<TDmDespesasEducacao>(*core::dm());
        const int ano = m->exercicio();
        const QDate ini(ano, mes, 1);
        const QDate fim(ano, mes, ini.daysInMonth());
        m->Tela.Mes = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        m->Tela.DataIni = ini.toString(QStringLiteral("''dd.MM.yyyy''"));
        m->Tela.DataFim = fim.toString(QStringLiteral("''dd.MM.yyyy''"));
        m->Tela.DataIni2 = ini;
        m->Tela.DataFim2 = fim;
        m->Tela.PeriodoRel = m->Tela.Mes + QStringLiteral(" - ") + core::RetornaNomeMes(m->Tela.Mes);
        return m;
    }

    // The computed line of the code: its five amounts and the unprocessed restos, as text.
    static QString valores(TDmDespesasEducacao &m, int codigo)
    {
        auto &cds = m.cdsGeral;
        if (!cds.locate(QStringLiteral("codigo"), { platform::data::Value(codigo) }, {}))
            return QStringLiteral("no line");
        QStringList v;
        for (const char *campo :
            { "DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_NAO_PROCESSADO" })
            v.append(cds.fieldValue(QString::fromLatin1(campo)).toDecimal(2).toString());
        return v.join(u' ');
    }

    // The demo installation's database, as scripts/demo builds it (the exercise of the current year).
    void abreDemo()
    {
        abre(QDate::currentDate().year());
        const QDir demo(testsupport::fixturesDir() + QStringLiteral("/demo"));
        for (const QString &script : demo.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name)) {
            QFile arquivo(demo.filePath(script));
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
            installation->load(QString::fromUtf8(arquivo.readAll()));
        }
    }

    // The report of the month as it prints.
    static platform::report::Document imprime(TDmDespesasEducacao &m)
    {
        std::optional<platform::report::Document> documento;
        TDmDespesasEducacao::dispositivo = [&](platform::report::Report &r) { documento = r.render(); };
        m.Imprimir();
        TDmDespesasEducacao::dispositivo = nullptr;
        EXPECT_TRUE(documento);
        return documento.value_or(platform::report::Document {});
    }

    std::unique_ptr<ExerciseInstallation> installation;
    std::unique_ptr<core::ApplicationContext> context;
};

// A printed line: its caption and the five amounts on its row (none on a heading).
struct LinhaImpressa
{
    QString descricao;
    QStringList valores;
};

// The heading lines (bold captions) that end a page other than the last: left alone at its foot.
QStringList titulosNoPeDaPagina(const platform::report::Document &documento)
{
    QStringList sozinhos;
    for (std::size_t p = 0; p + 1 < documento.pages.size(); ++p) {
        const platform::report::PageItem *ultima = nullptr;
        for (const platform::report::PageItem &item : documento.pages[p].items) {
            if (item.component == u"TxtDescricao" && (!ultima || item.rect.top() > ultima->rect.top()))
                ultima = &item;
        }
        if (ultima && ultima->font.bold())
            sozinhos.append(ultima->text);
    }
    return sozinhos;
}

QList<LinhaImpressa> linhasImpressas(const platform::report::Document &documento)
{
    QList<LinhaImpressa> linhas;
    for (const platform::report::Page &pagina : documento.pages) {
        for (const platform::report::PageItem &descricao : pagina.items) {
            if (descricao.component != u"TxtDescricao")
                continue;
            LinhaImpressa linha { descricao.text, {} };
            for (const char *coluna :
                { "TxtDotacaoInicial", "TxtDotacaoAtual", "TxtEmpenhada", "TxtLiquidada", "TxtPaga" }) {
                for (const platform::report::PageItem &item : pagina.items) {
                    if (item.component == QLatin1String(coluna) && qAbs(item.rect.top() - descricao.rect.top()) < 0.5)
                        linha.valores.append(item.text);
                }
            }
            linhas.append(linha);
        }
    }
    return linhas;
}

// Allocation 10 of database 1 (creche, FUNDEB 1.540 with complement 1070, active personnel) and its look-alike of
// database 2 first, whose amounts would show if the statements joined across database numbers; allocation 11 the
// same outside the budget (EXTRA 'S'); allocation 20 the FUNDEB surplus (2.540), also outside the budget; allocation
// 13 the personnel element 91 with its annex-8 breakdowns. Allocations 13 and 20 and commitment 4 (an RD commitment
// there, annulled in part in database 1) have look-alikes of database 2 too.
const QString movimento2023 = QStringLiteral(R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-6, 2, 20, 1, '12.361.0001', '2.540.0000', '1070', '3.3.90.30.00', NULL, 88888, 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-7, 2, 13, 1, '12.361.0003', '1.500.0000', '1001', '3.1.90.91.00', NULL, 33333, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM, CATEC_STN) VALUES (-10, 2, 8, 13, '2023-03-02', 'OR', 4444, '3.1.90.91.01');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-11, 2, 4, 10, '2023-02-01', 'RD', 1);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, TIPO_MIRU, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-1, 2, 10, 1, '12.365.0001', '1.540.0000', '1070', 'CR', '3.1.90.11.00', '3.1.90.11.01', 99999, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, TIPO_MIRU, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-2, 1, 10, 1, '12.365.0001', '1.540.0000', '1070', 'CR', '3.1.90.11.00', '3.1.90.11.01', 1000, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, TIPO_MIRU, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-3, 1, 11, 2, '12.365.0001', '1.540.0000', '1070', 'CR', '3.1.90.11.00', '3.1.90.11.01', 500, 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-4, 1, 20, 1, '12.361.0001', '2.540.0000', '1070', '3.3.90.30.00', NULL, 800, 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-5, 1, 13, 1, '12.361.0003', '1.500.0000', '1001', '3.1.90.91.00', NULL, 300, 'N');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-1, 2, 10, '2023-02-10', 7777);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-2, 1, 10, '2023-02-10', 200);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-3, 1, 10, '2023-04-10', 999);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-4, 1, 20, '2023-03-01', 20);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-1, 2, 1, 10, '2023-03-05', 'OR', 5000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-2, 1, 1, 10, '2023-03-05', 'OR', 400);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (10, 1, 1, 10, '2023-03-08', 'OR', 50);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-3, 1, 2, 10, '2023-03-06', 'RD', 70);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, TPEM, VADEM) VALUES (-4, 1, 3, 2, 10, '2023-03-07', 'OR', -10);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-5, 1, 4, 10, '2023-02-01', 'OR', 100);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, DATAE, TPEM, VADEM) VALUES (-12, 1, 9, 4, 10, '2023-03-09', 'OR', -20);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-6, 1, 5, 11, '2023-03-05', 'OR', 60);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-7, 1, 6, 10, '2023-12-05', 'OR', 500);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-8, 1, 7, 20, '2023-03-15', 'OR', 90);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM, CATEC_STN) VALUES (-9, 1, 8, 13, '2023-03-02', 'OR', 50, '3.1.90.91.01');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-1, 2, 1, 1, '2023-03-10', 777);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-2, 1, 1, 1, '2023-03-10', 300);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-3, 1, 2, 1, '2023-03-11', 70);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-4, 1, 6, 1, '2023-12-06', 200);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-5, 1, 7, 1, '2023-03-16', 80);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-1, 2, 1, 1, '2023-03-20', 888);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-2, 1, 1, 1, '2023-03-20', 250);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-3, 1, 2, 1, '2023-03-21', 70);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-4, 1, 7, 1, '2023-03-17', 70);
INSERT INTO ANEXO_RREO_08_AUXILIAR (PK_ANEXO_RREO_08_AUXILIAR, DB, CATEC_DESDOBRO, DOT_INICIAL, DOT_ALTER_1, DOT_ALTER_2, DOT_ALTER_3, DOT_ALTER_4, DOT_ALTER_5, DOT_ALTER_6) VALUES (-1, 2, '3.1.90.91.01', 5555, 0, 0, 0, 0, 0, 0);
INSERT INTO ANEXO_RREO_08_AUXILIAR (PK_ANEXO_RREO_08_AUXILIAR, DB, CATEC_DESDOBRO, DOT_INICIAL, DOT_ALTER_1, DOT_ALTER_2, DOT_ALTER_3, DOT_ALTER_4, DOT_ALTER_5, DOT_ALTER_6) VALUES (-2, 1, '3.1.90.91.01', 100, 10, 20, 40, 0, 0, 0);
INSERT INTO ANEXO_RREO_08_AUXILIAR (PK_ANEXO_RREO_08_AUXILIAR, DB, CATEC_DESDOBRO, DOT_INICIAL, DOT_ALTER_1, DOT_ALTER_2, DOT_ALTER_3, DOT_ALTER_4, DOT_ALTER_5, DOT_ALTER_6) VALUES (-3, 1, '3.1.90.91.09', 1000, 0, 0, 0, 0, 0, 0);
)");

} // namespace

TEST_F(Educacao, StatementsPerLineCodeAndExercise)
{
    struct Case
    {
        int ano;
        int mes;
        int codigo;
        int tipo;
        QStringList contem;
        QStringList naoContem;
    };
    const QList<Case> cases {
        { 2023, 3, 36, 2,
            { QStringLiteral("D.TIPO_MIRU = 'CR'"), QStringLiteral("D.COMPFR_STN = '1070'"),
                QStringLiteral("D.FONTE_STN LIKE '_.543%'"), QStringLiteral("NOT Y.TPEM = 'RD'"),
                QStringLiteral("AND B.DB = 1"), QStringLiteral("Y.DATAE BETWEEN :DTINI AND :DTFIM") },
            { QStringLiteral("NPROCESSADA"), QStringLiteral("3.1.90.92.59") } },
        { 2023, 12, 36, 2, { QStringLiteral("AS NPROCESSADA") }, {} },
        // Without a complement counts as 0 where the table says so.
        { 2023, 3, 108, 2, { QStringLiteral("COALESCE(D.COMPFR_STN, '0') <> '1070'"), QStringLiteral("'12.785%'") },
            {} },
        // March is the second bimester.
        { 2023, 3, 95, 2,
            { QStringLiteral("ANEXO_RREO_08_AUXILIAR"),
                QStringLiteral("SUM(B.DOT_INICIAL+B.DOT_ALTER_1+B.DOT_ALTER_2)"),
                QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC) = B.CATEC_DESDOBRO"),
                QStringLiteral("B.CATEC_DESDOBRO LIKE '3.1.90.91.01%'") },
            { QStringLiteral("DOT_ALTER_3"), QStringLiteral("NOT Y.TPEM = 'RD'") } },
        { 2023, 12, 96, 2,
            { QStringLiteral("+B.DOT_ALTER_6)"), QStringLiteral("B.CATEC_DESDOBRO LIKE '3.1.90.94.13%'") },
            { QStringLiteral("3.1.90.92.59") } },
        { 2023, 3, 56, 6,
            { QStringLiteral("FROM DESPESA_NIVEL(:DTINI, :DTFIM) A"), QStringLiteral("DESDIS.FONTE_STN LIKE '2.540%'"),
                QStringLiteral("A.DB = 1") },
            { QStringLiteral("EXTRA") } },
        { 2023, 3, 57, 6, { QStringLiteral("DESDIS.FONTE_STN LIKE '2.543%'") }, {} },
        // 2022's surplus lines read the five columns of the period, over that year's sources.
        { 2022, 3, 57, 6,
            { QStringLiteral("AS DOT_INICIAL"), QStringLiteral("AS DOT_ATUAL"), QStringLiteral("DEMP_ACUMULADA"),
                QStringLiteral("DLIQ_ACUMULADA"), QStringLiteral("DPAG_ACUMULADA"),
                QStringLiteral("DESDIS.FONTE_STN LIKE '2.542%'"), QStringLiteral("3.1.90.92.59") },
            { QStringLiteral("2.543%") } },
        // 2022's personnel lines select their budget lines by the broad selection.
        { 2022, 3, 95, 2,
            { QStringLiteral("B.CATEC_STN, B.CATEC) NOT LIKE '3.1.90.91%'"),
                QStringLiteral("D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.92.59%'") },
            { QStringLiteral("ANEXO_RREO_08_AUXILIAR") } },
        { 2021, 3, 38, 2, { QStringLiteral("D.FONTE_STN LIKE '_.116.0060'"), QStringLiteral("D.TIPO_MIRU = 'EF'") },
            { QStringLiteral("CATEC_STN") } },
        { 2021, 3, 56, 6, { QStringLiteral("WITH TAB AS"), QStringLiteral("B.FONTE_STN LIKE '2.116%'") }, {} },
    };
    int aberto = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.ano).arg(c.codigo).toStdString());
        if (aberto != c.ano) {
            abre(c.ano);
            aberto = c.ano;
        }
        auto m = modulo(c.mes);
        m->preparaPecas();
        const QString sql = m->RetornaSQL(c.codigo, c.tipo);
        for (const QString &s : c.contem)
            EXPECT_TRUE(sql.contains(s)) << s.toStdString() << "\n" << sql.toStdString();
        for (const QString &s : c.naoContem)
            EXPECT_FALSE(sql.contains(s)) << s.toStdString() << "\n" << sql.toStdString();
        EXPECT_TRUE(m->RetornaSQL(c.codigo, 3).isEmpty());
    }
}

TEST_F(Educacao, EveryStatementOfEveryExerciseRunsOnTheDatabase)
{
    for (int ano : { 2021, 2022, 2023 }) {
        SCOPED_TRACE(ano);
        abre(ano);
        for (int mes : { 3, 12 }) {
            auto m = modulo(mes);
            m->CriaEstruturaDados();
            EXPECT_NO_THROW(m->CalculaLinhas());
            EXPECT_EQ(m->cdsGeral.recordCount(), ano >= 2023 ? 62 : 45);
        }
    }
}

TEST_F(Educacao, LinesSumTheSessionsDatabaseByTheirSelections)
{
    abre(2023, movimento2023);
    auto m = modulo(3);
    QList<int> passos;
    m->OnProgresso1 = [&](QObject *, bool adiciona, bool incrementa, int total) {
        passos.append(incrementa ? 1 : adiciona ? -total : total * 100);
    };
    m->CriaEstruturaDados();
    m->CalculaLinhas();
    EXPECT_EQ(passos, QList<int>({ 700, 1, 1, 1, 1, 1, 1, 1 }));
    // Creche of FUNDEB 70%: the RD commitment and its annulment stay out of the committed amount, not of the
    // liquidated and paid ones, while the annulment of commitment 4, RD only in the other database, counts; the
    // allocation outside the budget and the other database add nothing; commitment 1 of two rows (400 + 50) has its
    // liquidation and payment counted once.
    EXPECT_EQ(valores(*m, 36), QStringLiteral("1000.00 1200.00 430.00 370.00 320.00 0.00"));
    // The same allocation counts again as FUNDEB spending on the professionals.
    EXPECT_EQ(valores(*m, 45), QStringLiteral("1000.00 1200.00 430.00 370.00 320.00 0.00"));
    EXPECT_EQ(valores(*m, 37), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00"));
    // The surplus line reads DESPESA_NIVEL, outside the budget too.
    EXPECT_EQ(valores(*m, 56), QStringLiteral("800.00 820.00 90.00 80.00 70.00 0.00"));
    // Active personnel: the budget lines of allocation 10 (3.1.90.11) and of the element 91, and the active
    // breakdown with the changes of bimesters 1 and 2 (not 3); the inactive breakdown stays out. The 50 committed on
    // element 91 (3.1.90.91.01) shows under its budget line and under its breakdown, the other database's 4444 under
    // neither.
    EXPECT_EQ(valores(*m, 95), QStringLiteral("1400.00 1630.00 100.00 0.00 0.00 0.00"));
    // Headings carry no amounts.
    EXPECT_EQ(valores(*m, 32), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00"));
    EXPECT_FALSE(m->cdsGeral.filtered());
}

TEST_F(Educacao, DecemberFillsTheUnprocessedRestosOutsideTheSurplusLines)
{
    abre(2023, movimento2023);
    auto m = modulo(12);
    m->CriaEstruturaDados();
    m->CalculaLinhas();
    EXPECT_EQ(valores(*m, 36), QStringLiteral("1000.00 2199.00 500.00 200.00 0.00 300.00"));
    EXPECT_EQ(valores(*m, 56).split(u' ').last(), QStringLiteral("0.00"));
}

// From 2022 the surplus lines read DESPESA_NIVEL: allocation 20 (2.540) on the first, allocation 21 (2.541) on
// the second, each with a look-alike of database 2 of the same number and sources; the creche line sums allocation
// 10 of this database alone.
TEST_F(Educacao, From2022TheLinesSumTheSessionsDatabase)
{
    for (int ano : { 2022, 2023 }) {
        SCOPED_TRACE(ano);
        QString linhas = movimento2023 + QStringLiteral(R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-8, 2, 21, 1, '12.361.0001', '2.541.0000', '1070', '3.3.90.30.00', NULL, 66666, 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, COMPFR_STN, CATEC, CATEC_STN, DOTAC, EXTRA) VALUES (-9, 1, 21, 1, '12.361.0001', '2.541.0000', '1070', '3.3.90.30.00', NULL, 300, 'S');
)");
        abre(ano, linhas.replace(QStringLiteral("'2023-"), QStringLiteral("'%1-").arg(ano)));
        auto m = modulo(3);
        m->CriaEstruturaDados();
        m->CalculaLinhas();
        EXPECT_EQ(valores(*m, 36), QStringLiteral("1000.00 1200.00 430.00 370.00 320.00 0.00"));
        EXPECT_EQ(valores(*m, 56), QStringLiteral("800.00 820.00 90.00 80.00 70.00 0.00"));
        EXPECT_EQ(valores(*m, 57), QStringLiteral("300.00 300.00 0.00 0.00 0.00 0.00"));
    }
}

// The 2021 surplus line sums the budget lines of its sources, with their changes, commitments, liquidations and
// payments of the period, of the session's database only: database 2's look-alike rows come first. The
// elementary-education line of the same allocation (subfunction 12.361) sums the same.
TEST_F(Educacao, The2021LinesSumTheSessionsDatabase)
{
    abre(2021, QStringLiteral(R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, DOTAC, EXTRA) VALUES (-1, 2, 30, 1, '12.361.0001', '2.112.0000', 99999, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CFPRO, FONTE_STN, DOTAC, EXTRA) VALUES (-2, 1, 30, 1, '12.361.0001', '2.112.0000', 800, 'N');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-1, 2, 30, '2021-03-01', 7777);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, VALOR) VALUES (-2, 1, 30, '2021-03-01', 20);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-1, 2, 1, 30, '2021-03-15', 'OR', 5000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, TPEM, VADEM) VALUES (-2, 1, 1, 30, '2021-03-15', 'OR', 90);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-1, 2, 1, 1, '2021-03-16', 777);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-2, 1, 1, 1, '2021-03-16', 80);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-1, 2, 1, 1, '2021-03-17', 888);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-2, 1, 1, 1, '2021-03-17', 70);
)"));
    auto m = modulo(3);
    m->CriaEstruturaDados();
    m->CalculaLinhas();
    EXPECT_EQ(valores(*m, 56), QStringLiteral("800.00 820.00 90.00 80.00 70.00 0.00"));
    EXPECT_EQ(valores(*m, 38), QStringLiteral("800.00 820.00 90.00 80.00 70.00 0.00"));
    EXPECT_EQ(valores(*m, 57), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00"));
}

TEST_F(Educacao, RefusedRunsSayWhyAndPrintNothing)
{
    struct Case
    {
        int ano;
        QDate ini;
        QDate fim;
        QString mensagem;
    };
    const QList<Case> cases {
        { 2020, QDate(2020, 3, 1), QDate(2020, 3, 31),
            QStringLiteral("O relatório de despesas com educação só está disponível a partir do exercício de 2021 "
                           "(exercício aberto: 2020).") },
        { 2023, QDate(2023, 3, 31), QDate(2023, 3, 1), QStringLiteral("A data inicial é posterior à data final!") },
        { 2023, QDate(), QDate(2023, 3, 1),
            QStringLiteral("Informe um período válido: a data inicial e a data final.") },
        { 2023, QDate(2022, 12, 1), QDate(2022, 12, 31), QStringLiteral("O período deve estar no exercício de 2023.") },
    };
    int aberto = 0;
    int impressos = 0;
    TDmDespesasEducacao::dispositivo = [&](platform::report::Report &) { ++impressos; };
    for (const Case &c : cases) {
        if (aberto != c.ano) {
            abre(c.ano);
            aberto = c.ano;
        }
        auto m = modulo(3);
        m->Tela.DataIni2 = c.ini;
        m->Tela.DataFim2 = c.fim;
        EXPECT_EQ(m->recusa(), c.mensagem);
        EXPECT_THROW(m->Imprimir(), std::runtime_error);
    }
    EXPECT_EQ(impressos, 0);
    TDmDespesasEducacao::dispositivo = nullptr;
}

TEST_F(Educacao, PrintedReportShowsHeadingsInBoldAndValueLinesWithTheirAmountsInPrintOrder)
{
    abre(2023, movimento2023);
    // The entity's logo prints whatever its "MOSTRA" says: this report knows no such rule.
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    core::dm()->Conexao.ExecSQL(
        QStringLiteral("INSERT INTO LOGO (PK_LOGO, DB, EMPRESA, MOSTRA, LOGO) VALUES (-1, 1, 1, 'N', :LOGO)"),
        { { QStringLiteral("LOGO"), png } });
    auto m = modulo(3);
    const platform::report::Document documento = imprime(*m);
    ASSERT_FALSE(documento.pages.empty());
    const platform::report::Page &pagina = documento.pages.front();
    EXPECT_EQ(pagina.textsOf(QStringLiteral("TITA")),
        QStringList {
            QStringLiteral("LRF - DESPESAS EDUCAÇÃO") + QString(18, u' ') + QStringLiteral("PERÍODO: 03 - Março") });
    EXPECT_EQ(pagina.textsOf(QStringLiteral("TITEMPRESA")), QStringList { QStringLiteral("CLIENTE 1") });
    const auto imagem = std::find_if(pagina.items.begin(), pagina.items.end(), [](const auto &item) {
        return item.kind == platform::report::PageItem::Kind::Image && item.component == u"ppDBImage1";
    });
    ASSERT_NE(imagem, pagina.items.end());
    EXPECT_EQ(imagem->image.size(), QSize(4, 3));

    // Descriptions in print order, each with the amounts on its own row.
    QStringList descricoes;
    QList<const platform::report::PageItem *> itens;
    for (const auto &p : documento.pages) {
        for (const platform::report::PageItem &item : p.items) {
            if (item.component == u"TxtDescricao") {
                descricoes.append(item.text);
                itens.append(&item);
            }
        }
    }
    ASSERT_GE(descricoes.size(), 10);
    // Computed by code (102 to 104 after 43), printed by order; the leading blanks indent the captions.
    EXPECT_EQ(descricoes.mid(4, 6),
        QStringList({ QStringLiteral("        1.1.10.1.1 - Creche"),
            QStringLiteral("        1.1.10.1.2 - Pré - Escola"), QStringLiteral("      1.1.10.2 - Ensino Fundamental"),
            QStringLiteral("      1.1.10.3 - Educação de Jovens e Adultos"),
            QStringLiteral("      1.1.10.4 - Educação Especial"),
            QStringLiteral("      1.1.10.5 - Adminstração Geral") }));
    EXPECT_TRUE(itens[0]->font.bold()); // "1 - DESPESAS COM RECURSOS DO FUNDEB"
    EXPECT_FALSE(itens[4]->font.bold()); // "1.1.10.1.1 - Creche"
    const auto naLinha = [&](const platform::report::PageItem *descricao, const QString &componente) {
        QStringList t;
        for (const platform::report::PageItem &item : pagina.items) {
            if (item.component == componente && qAbs(item.rect.top() - descricao->rect.top()) < 0.5)
                t.append(item.text);
        }
        return t;
    };
    EXPECT_TRUE(naLinha(itens[0], QStringLiteral("TxtDotacaoInicial")).isEmpty());
    EXPECT_EQ(naLinha(itens[4], QStringLiteral("TxtDotacaoInicial")), QStringList { QStringLiteral("1.000,00") });
    EXPECT_EQ(naLinha(itens[4], QStringLiteral("TxtDotacaoAtual")), QStringList { QStringLiteral("1.200,00") });
    EXPECT_EQ(naLinha(itens[4], QStringLiteral("TxtPaga")), QStringList { QStringLiteral("320,00") });
    EXPECT_EQ(naLinha(itens[5], QStringLiteral("TxtPaga")), QStringList { QStringLiteral("0,00") });
    EXPECT_EQ(pagina.textsOf(QStringLiteral("ppSystemVariable1")), QStringList { QStringLiteral("pag 01") });
}

TEST_F(Educacao, TheDemoDatabasePrintsTheReport)
{
    abreDemo();
    auto m = modulo(2);
    const platform::report::Document documento = imprime(*m);
    ASSERT_FALSE(documento.pages.empty());
    // The teachers' payroll of FUNDEB (complement 1070: the professionals of basic education), committed for the
    // year in January and liquidated and paid each month, and the lines of the additional revenue (1.550), one of them
    // opened by a credit of January, with the school meals committed, liquidated and paid in February, beside the music
    // workshops' agreement (committed and liquidated in February) and the royalties' school works (committed in
    // March); the personnel of the payroll's budget line.
    EXPECT_EQ(valores(*m, 38), QStringLiteral("4200000.00 4200000.00 0.00 240000.00 240000.00 0.00"));
    EXPECT_EQ(valores(*m, 88), QStringLiteral("827000.00 902000.00 60000.00 56000.00 12000.00 0.00"));
    EXPECT_EQ(valores(*m, 95).left(21), QStringLiteral("4200000.00 4200000.00"));
    // A heading prints on the page of the first line under it.
    EXPECT_GE(documento.pages.size(), 2u);
    EXPECT_EQ(titulosNoPeDaPagina(documento), QStringList());
    QTemporaryDir pasta;
    const QString pdf = testsupport::demoPdfFolder(pasta.path()) + QStringLiteral("/educacao.pdf");
    platform::report::writePdf(documento, pdf);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// The teachers' payroll is paid every month from the FUNDEB account: each month's report shows its liquidation and
// payment on the payroll's line, and its commitment in January.
TEST_F(Educacao, TheDemosTeachersPayrollShowsInEveryMonth)
{
    abreDemo();
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        auto m = modulo(mes);
        ASSERT_FALSE(imprime(*m).pages.empty());
        // The month's own figures (December's unprocessed column is the month's committed less liquidated).
        EXPECT_EQ(valores(*m, 38).section(u' ', 0, 4),
            QStringLiteral("4200000.00 4200000.00 %1 240000.00 240000.00")
                .arg(mes == 1 ? QStringLiteral("2880000.00") : QStringLiteral("0.00")));
    }
}

// The general total (section 6) splits by economic category what the areas of its title spend: the FUNDEB spending
// by area (section 1), the typical MDE actions (section 4) and the additional revenue (section 5). Its printed
// lines add up, column by column, to the printed lines of those three sections.
TEST_F(Educacao, TheDemosGeneralTotalAddsUpToTheAreasItsTitleNames)
{
    abreDemo();
    auto m = modulo(2);
    QList<qint64> areas(5, 0);
    QList<qint64> totalGeral(5, 0);
    QStringList lidas;
    for (const LinhaImpressa &linha : linhasImpressas(imprime(*m))) {
        if (linha.valores.isEmpty())
            continue; // a heading
        ASSERT_EQ(linha.valores.size(), 5) << linha.descricao.toStdString();
        lidas.append(linha.descricao.trimmed() + u' ' + linha.valores.join(u' '));
        const QString secao = linha.descricao.trimmed().section(u'.', 0, 0);
        QList<qint64> *soma = nullptr;
        if (secao == u"6")
            soma = &totalGeral;
        else if (secao == u"1" || secao == u"4" || secao == u"5")
            soma = &areas;
        for (int i = 0; soma && i < 5; ++i)
            (*soma)[i] += demoprint::centavos(linha.valores[i]);
    }
    // Initial and updated appropriation, committed, liquidated and paid.
    EXPECT_EQ(areas, QList<qint64>({ 502700000, 510200000, 6000000, 29600000, 25200000 }))
        << lidas.join(u'\n').toStdString();
    EXPECT_EQ(totalGeral, areas) << lidas.join(u'\n').toStdString();
}

TEST_F(Educacao, TheStoredDefaultLayoutPrintsItsTitleWithThePeriod)
{
    abre(2023, movimento2023);
    TDmDespesasEducacao original(*core::dm());
    platform::report::Layout alterado = original.Relatorio.layout();
    const QString titulo = QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO");
    alterado.setText(QStringLiteral("TITA"), titulo);
    platform::report::Report armazenado(QStringLiteral("Relatorio"), alterado);
    reports::infra::TabelaLayouts tabela(
        core::dm()->Conexao, QStringLiteral("DMDESPESASEDUCACAO"), QStringLiteral("RELATORIO"));
    ASSERT_TRUE(tabela.importar(QStringLiteral("CASA"), armazenado.saveLayout()));
    auto m = modulo(3);
    int impressos = 0;
    QStringList linhas;
    TDmDespesasEducacao::dispositivo = [&](platform::report::Report &relatorio) {
        ++impressos;
        const platform::report::Document documento = relatorio.render();
        if (!documento.pages.empty())
            linhas = documento.pages.front().textsOf(QStringLiteral("TITA"));
    };
    m->Imprimir();
    TDmDespesasEducacao::dispositivo = nullptr;
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(m->Relatorio.layout().text(QStringLiteral("TITA")),
        titulo + QString(18, u' ') + QStringLiteral("PERÍODO: 03 - Março"));
    // Too long for one line: the title wraps and its period prints whole.
    EXPECT_GT(linhas.size(), 1);
    EXPECT_TRUE(linhas.join(u' ').endsWith(QStringLiteral("PERÍODO: 03 - Março"))) << linhas.join(u'|').toStdString();
}

TEST_F(Educacao, ARunReadsInOneTransaction)
{
    abre(2023, movimento2023);
    const auto proximaTransacao = [] {
        return platform::db::Connection(core::dm()->Conexao.params())
            .select(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"))
            .at(0)
            .at(0)
            .toInt64();
    };
    TDmDespesasEducacao::dispositivo = nullptr;
    modulo(3)->Imprimir(); // connections open, layouts read
    const qint64 antes = proximaTransacao();
    modulo(3)->Imprimir();
    EXPECT_EQ(proximaTransacao() - antes - 1, 1);
    EXPECT_FALSE(core::dm()->Conexao.hasActiveTransaction());
}
