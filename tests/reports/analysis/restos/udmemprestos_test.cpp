#include "demoprint.h"
#include "exercisedatabase.h"

#include "reports/analysis/restos/gui/uemp_resto.h"
#include "reports/analysis/restos/udmemprestos.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/gui/lookups/localiza.h"

#include "checkbox.h"
#include "dateedit.h"
#include "platform/report/painter.h"
#include "radiogroup.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace reports::analysis;
using namespace Qt::StringLiterals;
using demoprint::centavos;

namespace {

// Exercise 2026 of database 1, two entities; look-alike rows of database 2 come first. Position date 30/06/2026.
// 900: unprocessed resto of entity 1 (fund group 1), liquidated once before the exercise and twice in it, paid
//      200 in March (the payment has a sub-commitment row, the commitment has no sub-commitments) and 50 after
//      the position date, 100 cancelled in April.
// 910: processed resto of entity 2 (fund group 2, the same application code), paid 300 in February.
// 10:  budget commitment of March, 500 of 800 liquidated.
// 20:  commitment of February on a restos line of the budget (both of the exercise's parts), 50 cancelled in May.
class RestosPagar : public ::testing::Test
{
protected:
    RestosPagar()
    {
        QString sql = u"INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);"_s + clientRecordSql(2, u"2026"_s)
            + clientRecordSql(1, u"2026"_s);
        sql.replace(u"VALUES (-1, 2,"_s, u"VALUES (-2, 2,"_s);
        installation.load(sql + uR"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-1, 2, 1, 'OUTRA BASE', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-2, 1, 1, 'PREFEITURA', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-3, 1, 2, 'FUNDO DE SAUDE', 'T');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (-1, 2, '1', 'OUTRA BASE');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (-2, 1, '1', 'ORDINARIOS');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-1, 2, '1', '100', 'OUTRA BASE');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-2, 1, '1', '100', 'GERAL');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-1, 1, '1', 'CORRENTE');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-2, 1, '2', 'ANTERIORES');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (-1, 2, 1, 'OUTRA BASE');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (-2, 1, 1, 'CREDOR A');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (-3, 1, 2, 'CREDOR B');
INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (-1, 1, '0001');
INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (-2, 1, '0002');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (-1, 1, '0001', 1);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (-2, 1, '0002', 1);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO) VALUES (-1, 2, 40, 1, 'S', '321100000', 'N', '1');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO) VALUES (-2, 1, 40, 1, 'S', '321100000', 'N', '1');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO) VALUES (-3, 1, 41, 2, 'S', '321100000', 'S', '2');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (-4, 1, 10, 1, 'N', '1', '1', '100');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (-5, 1, 11, 1, 'N', '321100000', 'N', '1', '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, SUBEM, VINGRUPO, VINCODIGO) VALUES (-1, 2, 900, '312', 40, 1, '2025-09-14', 9999, 9999, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, SUBEM, VINGRUPO, VINCODIGO) VALUES (-2, 1, 900, '312', 40, 1, '2025-09-14', 1000, 200, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-3, 1, 901, 900, '312', 40, 1, '2026-04-15', -100, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, SUBEM, VINGRUPO, VINCODIGO) VALUES (-4, 1, 910, '318', 41, 2, '2025-05-01', 500, 300, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-5, 1, 10, '10', 10, 1, '2026-03-03', 800, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-6, 1, 20, '20', 11, 2, '2026-02-02', 400, 0, '1', '100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) VALUES (-7, 1, 21, 20, '20', 11, 2, '2026-05-05', -50, 0, '1', '100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-1, 1, 900, 1, '2025-11-20', 400);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-2, 1, 900, 2, '2026-02-10', 300);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-3, 1, 900, 3, '2026-03-05', 100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-4, 1, 910, 1, '2025-06-01', 500);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-5, 1, 10, 1, '2026-03-20', 500);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-6, 1, 20, 1, '2026-02-10', 100);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (-1, 1, 900, 1, 2);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-1, 2, 900, 1, '2026-03-10', 7777, '0001', 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-2, 1, 900, 1, '2026-03-10', 200, '0001', 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-3, 1, 900, 2, '2026-08-01', 50, '0001', 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CONTAD) VALUES (-4, 1, 910, 1, '2026-02-20', 300, '0002', 1);
COMMIT;
)"_s);
        context.create({ u"kavoqz"_s });
        core::dm()->CadCli->refreshConnection(1);
        core::UsuarioNome = u"MASTER"_s;
    }
    ~RestosPagar() override { core::UsuarioNome.clear(); }

    std::unique_ptr<TdmEmpRestos> novo(TipoRelatorio tipo)
    {
        auto m = std::make_unique<TdmEmpRestos>(*core::dm());
        m->filtro.tipo = tipo;
        m->filtro.evdata = u"30/06/2026"_s;
        return m;
    }

    // "PKEMP NEMPG SALDOANT PROCESSADO NPROCESSADO PAGOP PAGONP ANULADO SALDO" per row, in print order.
    static QStringList linhas(TdmEmpRestos &m, const QStringList &mais = {})
    {
        QStringList r;
        auto &cds = m.cdsDados;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList l { cds.fieldValue(u"PKEMP"_s).toString() };
            for (const QString &f : QStringList { u"SALDOANT"_s, u"PROCESSADO"_s, u"NPROCESSADO"_s, u"PAGOP"_s,
                                        u"PAGONP"_s, u"ANULADO"_s, u"SALDO"_s }
                    + mais)
                l.append(cds.fieldValue(f).toDecimal(2).toString());
            r.append(l.join(u' '));
        }
        return r;
    }

    ExerciseInstallation installation;
    core::ApplicationContext context;
};

} // namespace

TEST_F(RestosPagar, FiguresPerCommitmentOfTheSessionsDatabaseUpToThePositionDate)
{
    auto m = novo(TipoRelatorio::ListagemSimples);
    ASSERT_NE(m->Prepara(), nullptr);
    // 900: the payment after the position date is out, the one paid while liquidated twice and with a
    // sub-commitment row counts once, the
    // negative cancellation lowers the balance by its absolute value. 20 has a row in each of the exercise's parts.
    EXPECT_EQ(linhas(*m),
        QStringList({ u"10 0.00 500.00 300.00 0.00 0.00 0.00 800.00"_s,
            u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00"_s, u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00"_s,
            u"900 1000.00 0.00 0.00 0.00 200.00 -100.00 700.00"_s,
            u"910 500.00 0.00 0.00 300.00 0.00 0.00 200.00"_s }));
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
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
    auto m = novo(TipoRelatorio::DetalhandoMes);
    ASSERT_NE(m->Prepara(), nullptr);
    EXPECT_EQ(linhas(*m,
                  { u"PROCESSADOMAR"_s, u"NPROCESSADOMAR"_s, u"PROCESSADOFEV"_s, u"NPROCESSADOFEV"_s, u"PAGOPFEV"_s,
                      u"PAGONPMAR"_s, u"PAGONPAGO"_s, u"ANULAABR"_s, u"ANULANPABR"_s, u"ANULAMAI"_s }),
        QStringList({ u"10 0.00 500.00 300.00 0.00 0.00 0.00 800.00 500.00 300.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"_s,
            u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00 0.00 0.00 100.00 250.00 0.00 0.00 0.00 0.00 0.00 -50.00"_s,
            u"20 0.00 100.00 250.00 0.00 0.00 -50.00 300.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 -50.00"_s,
            u"900 1000.00 0.00 0.00 0.00 200.00 -100.00 700.00 0.00 0.00 0.00 0.00 0.00 200.00 0.00 -100.00 -100.00 0.00"_s,
            u"910 500.00 0.00 0.00 300.00 0.00 0.00 200.00 0.00 0.00 0.00 0.00 300.00 0.00 0.00 0.00 0.00 0.00"_s }));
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
    EXPECT_EQ(p.textsOf(u"sumSALDO"_s), QStringList({ u"2.300,00"_s }));
    EXPECT_EQ(p.textsOf(u"sumPAGONP"_s), QStringList({ u"200,00"_s }));
    // Commitment lines print only with "Mostrar Empenhos"; the third level is not there.
    EXPECT_TRUE(p.textsOf(u"empNOME"_s).isEmpty());
    EXPECT_TRUE(p.textsOf(u"lblNivel3"_s).isEmpty());
}

TEST_F(RestosPagar, GroupingBySupplierPrintsTheNameAsTheCodeAndShowsTheCommitments)
{
    // A long name is printed whole: the code takes the place of the empty name column.
    installation.load(
        u"UPDATE DESFOR SET NOME = 'PAPELARIA CENTRAL DOS MUNICIPIOS DO ESTADO LTDA' WHERE PK_DESFOR = -3;\n"
        "COMMIT;\n"_s);
    auto m = novo(TipoRelatorio::AgrupamentoDinamico);
    m->filtro.agrupamento = { u"Fornecedor"_s };
    m->filtro.mostrarEmpenhos = true;
    platform::report::Report *rel = m->Prepara();
    ASSERT_NE(rel, nullptr);
    const platform::report::Page p = rel->render().pages[0];
    const QString longo = u"PAPELARIA CENTRAL DOS MUNICIPIOS DO ESTADO LTDA"_s;
    EXPECT_EQ(p.textsOf(u"dbCodigo1"_s), QStringList({ u"CREDOR A"_s, longo }));
    EXPECT_TRUE(p.textsOf(u"dbNome1"_s).isEmpty());
    // CREDOR A: 10 and 900; CREDOR B: 20 (its two rows, one commitment line) and 910.
    EXPECT_EQ(p.textsOf(u"empNEMPG"_s), QStringList({ u"10"_s, u"312"_s, u"20"_s, u"318"_s }));
    EXPECT_EQ(p.textsOf(u"n1ANULANPMAI"_s), QStringList({ u"0,00"_s, u"-100,00"_s }));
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
    // "Total Calculado" is the sum of the three rows above it.
    EXPECT_EQ(tot, QStringList({ u"200,00"_s, u"0,00"_s }));
    EXPECT_EQ(fev, QStringList({ u"0,00"_s, u"300,00"_s }));
    QStringList geral;
    for (const platform::report::Page &p : doc.pages)
        geral += p.textsOf(u"vTOTGERALMAI"_s) + p.textsOf(u"vTOTGERALFEV"_s);
    EXPECT_EQ(geral, QStringList({ u"-100,00"_s, u"300,00"_s }));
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
        core::UsuarioNome = c.usuario;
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
        { u"período"_s, [](TFiltroTela &f) { f.DataInicial = u"01/01/2026"_s, f.DataFinal = u"28/02/2026"_s; },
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

TEST_F(RestosPagar, ScreenLevelChoosersOfferWhatNoOtherLevelHolds)
{
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    ASSERT_TRUE(tela.pnAgrupar->isVisible());
    EXPECT_FALSE(tela.checkempenhos->isVisible());
    tela.CarregaOpcoesAgrupamento(0);
    EXPECT_EQ(tela.CboAgrupa[0]->itemText(0), QString());
    EXPECT_EQ(tela.CboAgrupa[0]->count(), opcoesAgrupamento().size() + 1);
    tela.CboAgrupa[0]->setCurrentText(u"Entidade"_s);
    EXPECT_TRUE(tela.CboAgrupa[1]->isVisible());
    tela.CarregaOpcoesAgrupamento(1);
    EXPECT_EQ(tela.CboAgrupa[1]->findText(u"Entidade"_s), -1);
    tela.CboAgrupa[1]->setCurrentText(u"Fornecedor"_s);
    tela.CarregaOpcoesAgrupamento(2);
    tela.CboAgrupa[2]->setCurrentText(u"Ficha"_s);
    EXPECT_TRUE(tela.CboAgrupa[3]->isVisible());
    // The empty entry at level 2 empties levels 2 to 6 and hides 3 to 6.
    tela.CboAgrupa[1]->setCurrentIndex(0);
    EXPECT_EQ(tela.CboAgrupa[1]->currentText(), QString());
    EXPECT_EQ(tela.CboAgrupa[2]->currentText(), QString());
    EXPECT_FALSE(tela.CboAgrupa[2]->isVisible());
    EXPECT_FALSE(tela.CboAgrupa[3]->isVisible());
    EXPECT_EQ(tela.filtroTela().agrupamento[0], u"Entidade"_s);
    QTest::mouseClick(tela.btngrupo, Qt::LeftButton);
    EXPECT_EQ(tela.CboAgrupa[0]->currentText(), QString());
    EXPECT_FALSE(tela.CboAgrupa[1]->isVisible());
}

TEST_F(RestosPagar, ScreenPrintsWithItsButtonsDisabledAndRefusesTheDynamicLayoutEdit)
{
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    tela.evdata->setDateText(u"30/06/2026"_s);
    tela.CarregaOpcoesAgrupamento(0);
    tela.CboAgrupa[0]->setCurrentText(u"Entidade"_s);
    bool habilitados = true;
    QStringList somas;
    TdmEmpRestos::dispositivo = [&](platform::report::Report &r) {
        habilitados = tela.btnImprimir->isEnabled() || tela.btnCancelar->isEnabled() || tela.btnLayout->isEnabled();
        somas = r.render().pages[0].textsOf(u"n1PAGOPFEV"_s);
    };
    QTest::mouseClick(tela.btnImprimir, Qt::LeftButton);
    TdmEmpRestos::dispositivo = nullptr;
    EXPECT_FALSE(habilitados);
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    EXPECT_EQ(somas, QStringList({ u"0,00"_s, u"300,00"_s }));

    installation.dialogs.clear();
    QTest::mouseClick(tela.btnLayout, Qt::LeftButton);
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages()[0].caption, u"Importante"_s);
    EXPECT_EQ(installation.dialogs.messages()[0].text,
        u"Por motivos técnicos este modelo de relatório não está diponível para alteração de layout."_s);
}

TEST_F(RestosPagar, ScreenFieldRules)
{
    TFRMEMPRESTOS tela(*core::dm());
    QStringList pesquisas;
    tela.executaPesquisa = [&](QDialog &d) {
        pesquisas.append(QString::fromLatin1(d.metaObject()->className()));
        return false;
    };
    tela.show();
    // The scope's panels, also after a click on the intra-budget choice.
    tela.REntidade->button(1)->click();
    EXPECT_TRUE(tela.pnEntidade->isVisible());
    EXPECT_FALSE(tela.pnGrupo->isVisible());
    tela.rgIntraOnc->button(2)->click();
    EXPECT_TRUE(tela.pnEntidade->isVisible());
    EXPECT_FALSE(tela.pnGrupo->isVisible());
    tela.REntidade->button(2)->click();
    EXPECT_FALSE(tela.pnEntidade->isVisible());
    EXPECT_TRUE(tela.pnGrupo->isVisible());
    tela.REntidade->button(1)->click();
    // An entity code shows its name; one the table lacks clears it and opens the look-up; letters are not typed.
    tela.editempresa->setFocus();
    QTest::keyClicks(tela.editempresa, u"2x"_s);
    QTest::keyClick(tela.editempresa, Qt::Key_Return);
    EXPECT_EQ(tela.editempresa->text(), u"2"_s);
    EXPECT_EQ(tela.lblEmpresa->text(), u"FUNDO DE SAUDE"_s);
    tela.editempresa->setText(u"7"_s);
    Q_EMIT tela.editempresa->editingFinished();
    EXPECT_EQ(tela.lblEmpresa->text(), QString());
    EXPECT_EQ(pesquisas, QStringList { u"core::TFrmPesquisaEmpresa"_s });
    // A bank account checks "Exibir só Pagamentos"; clearing it unchecks.
    tela.edConta->setText(u"0001"_s);
    Q_EMIT tela.edConta->editingFinished();
    EXPECT_TRUE(tela.chkSoPagamentos->isChecked());
    tela.edConta->clear();
    Q_EMIT tela.edConta->editingFinished();
    EXPECT_FALSE(tela.chkSoPagamentos->isChecked());
}

// The screen opens in "De:" with its mask selected; a second click past the mask and the typed date still fills it.
TEST_F(RestosPagar, ADateTypedAfterASecondClickInTheFirstDateFillsIt)
{
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.DATAINICIAL->setFocus(Qt::TabFocusReason);
    const QPoint depoisDaData(tela.DATAINICIAL->fontMetrics().horizontalAdvance(tela.DATAINICIAL->displayText()) + 12,
        tela.DATAINICIAL->height() / 2);
    QTest::mouseClick(tela.DATAINICIAL, Qt::LeftButton, {}, depoisDaData);
    QTest::mouseClick(tela.DATAINICIAL, Qt::LeftButton, {}, depoisDaData);
    QTest::keyClicks(tela.DATAINICIAL, u"01012026"_s);
    QTest::keyClick(tela.DATAINICIAL, Qt::Key_Tab);
    EXPECT_EQ(tela.DATAINICIAL->DateValue(), QDate(2026, 1, 1));
}

// The fund-source look-ups list the rows of the session's database as they open and after a search.
TEST_F(RestosPagar, FundSourceLookUpsListTheSessionsDatabase)
{
    installation.load(uR"(
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-9, 2, '9', 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, NOME) VALUES (-1, 2, 55, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, NOME) VALUES (-2, 1, 56, 'DETALHE');
COMMIT;
)"_s);
    TFRMEMPRESTOS tela(*core::dm());
    QList<QStringList> listas; // each look-up's codes as it opens and after "Pesquisar"
    QString escolhido;
    tela.executaPesquisa = [&](QDialog &d) {
        auto &pesquisa = dynamic_cast<core::Tfrmpesquisa &>(d);
        const auto codigos = [&pesquisa] {
            QStringList c;
            for (pesquisa.query1.first(); !pesquisa.query1.eof(); pesquisa.query1.next())
                c << pesquisa.query1.field(2).asString();
            c.sort();
            return c;
        };
        d.show();
        listas << codigos();
        for (QPushButton *botao : d.findChildren<QPushButton *>()) {
            if (botao->text() == u"&Pesquisar"_s)
                QTest::mouseClick(botao, Qt::LeftButton);
        }
        listas << codigos();
        // The second row of the list, clicked.
        auto *grade = d.findChild<QTableView *>();
        escolhido = grade->model()->index(1, 2).data().toString();
        QTest::mouseClick(
            grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 0)).center());
        return true;
    };
    tela.show();
    QLineEdit *grupo = tela.edFonteConta[1];
    QTest::mouseClick(grupo->parentWidget()->findChild<QToolButton *>(), Qt::LeftButton);
    EXPECT_EQ(listas, QList<QStringList>({ { u"1"_s, u"2"_s }, { u"1"_s, u"2"_s } }));
    EXPECT_FALSE(escolhido.isEmpty());
    EXPECT_EQ(grupo->text(), escolhido);

    // A detail code of another database only is not the session's: its look-up opens on the session's rows.
    listas.clear();
    tela.edFonteFicha[3]->setText(u"55"_s);
    Q_EMIT tela.edFonteFicha[3]->editingFinished();
    EXPECT_EQ(listas, QList<QStringList>({ { u"56"_s }, { u"56"_s } }));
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
        for (const platform::report::Page &p : doc.pages) {
            total += p.textsOf(u"sumSALDO"_s);
            titulos += p.texts().filter(u"RESTOS DE TESTE"_s);
            valores += p.textsOf(u"dbParcVALOR"_s);
            consolidado += p.textsOf(u"lblConsolidado"_s);
        }
        EXPECT_EQ(total, QStringList { u"2.300,00"_s });
        EXPECT_EQ(titulos.size(), doc.pageCount());
        EXPECT_EQ(consolidado.size(), doc.pageCount());
        // The payments of 900 (also the one after the position date) and of 910; 10 and 20 have none.
        if (tipo == TipoRelatorio::DetalhandoPagamentos) {
            EXPECT_EQ(valores, QStringList({ u"200,00"_s, u"50,00"_s, u"300,00"_s }));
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

TEST_F(RestosPagar, ScreenOpensOnTheEntityChosenInMultiEntityMode)
{
    core::MultiEntidade = true;
    core::EmpresaSelecionada = u"2"_s;
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    core::MultiEntidade = false;
    core::EmpresaSelecionada.clear();
    EXPECT_EQ(tela.REntidade->itemIndex(), 1);
    EXPECT_TRUE(tela.pnEntidade->isVisible());
    EXPECT_EQ(tela.editempresa->text(), u"2"_s);
    EXPECT_EQ(tela.lblEmpresa->text(), u"FUNDO DE SAUDE"_s);
    EXPECT_TRUE(tela.windowTitle().startsWith(u"Contas ("_s));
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
        core::UsuarioNome = u"MASTER"_s;
    }
    ~RestosDemo() override { core::UsuarioNome.clear(); }

    // Prints the report (to KAVO_DEMO_PDF when set) and returns its text as pdftotext lays it out.
    QString imprime(platform::report::Report &relatorio, const QString &nome)
    {
        const platform::report::Document documento = relatorio.render();
        const QString pdf = qEnvironmentVariable("KAVO_DEMO_PDF", pasta.path()) + u'/' + nome + u".pdf"_s;
        platform::report::writePdf(documento, pdf);
        QProcess processo;
        processo.start(u"pdftotext"_s, { u"-layout"_s, pdf, u"-"_s });
        EXPECT_TRUE(processo.waitForFinished(30000));
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

    ExerciseInstallation installation { QDate::currentDate().year() };
    core::ApplicationContext context;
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
