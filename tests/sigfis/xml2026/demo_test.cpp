#include "geradorteste.h"

#include "courtschema.h"
#include "demoprint.h"
#include "sessionuser.h"
#include "testsupport.h"

#include "reports/analysis/comparativos/udmcompdespesaagrupada.h"
#include "reports/analysis/comparativos/udmcompreceitaagrupada.h"
#include "reports/analysis/restos/udmemprestos.h"
#include "reports/d277/anexos277.h"
#include "reports/d277/udmd200.h"
#include "reports/infra/udmdefineassina.h"

#include "core/data/sessao.h"
#include "platform/report/painter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>

// The demo installation's database, as scripts/lib/demo.sh installs it: the budget run, a January run and the
// opening and closing runs write every record type of the layout with records.
class DemoOrcamento : public GeradorTeste
{
protected:
    void carregaSessao() override { usaDemonstracaoInstalada(); }
};

TEST_F(DemoOrcamento, EveryBudgetFileHasRecords)
{
    // Name and icon of each file: 1, written with records.
    const auto escritos = [this] {
        QStringList linhas = statusArquivos();
        for (QString &linha : linhas)
            linha = linha.section(u' ', 0, 1);
        return linhas;
    };
    // Every record type of the layout, over the four kinds of period.
    QSet<QString> tipos;
    const auto guardaTipos = [&] {
        for (const QString &linha : escritos())
            tipos.insert(linha.section(u' ', 0, 0));
    };
    gera(QStringLiteral("OR"));
    guardaTipos();
    EXPECT_EQ(escritos(),
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML 1"),
            QStringLiteral("REMESSAORGAO.XML 1"),
            QStringLiteral("REMESSAPREVISAODERECEITA.XML 1"),
            QStringLiteral("REMESSAPROGRAMA.XML 1"),
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML 1"),
            QStringLiteral("REMESSAUNIDADEORCAMENTARIA.XML 1"),
            QStringLiteral("REMESSAPPAPROGRAMA.XML 1"),
            QStringLiteral("REMESSAPPAPROGRAMAINDICADOR.XML 1"),
        }));

    gera(QStringLiteral("01"));
    guardaTipos();
    EXPECT_EQ(escritos(),
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML 1"),
            QStringLiteral("REMESSAORGAO.XML 1"),
            QStringLiteral("REMESSAPREVISAODERECEITA.XML 1"),
            QStringLiteral("REMESSAPROGRAMA.XML 1"),
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML 1"),
            QStringLiteral("REMESSAUNIDADEORCAMENTARIA.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHOADIANTAMENTO.XML 1"),
            QStringLiteral("REMESSAALTERACAOORCAMENTARIADESPESA.XML 1"),
            QStringLiteral("REMESSAALTERACAOORCAMENTARIARECEITA.XML 1"),
            QStringLiteral("REMESSAANULACAOPAGAMENTODEEMPENHO.XML 1"),
            QStringLiteral("REMESSAANULACAODELIQUIDACAODEEMPENHO.XML 1"),
            QStringLiteral("REMESSAANULACAODEEMPENHO.XML 1"),
            QStringLiteral("REMESSABALANCETE.XML 1"),
            QStringLiteral("REMESSACONTABANCARIA.XML 1"),
            QStringLiteral("REMESSACONCILIACAOBANCARIA.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHODIARIA.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHODOCUMENTODIVERSO.XML 1"),
            QStringLiteral("REMESSAEMPENHO.XML 1"),
            QStringLiteral("REMESSAEMPENHOATOJURIDICO.XML 1"),
            QStringLiteral("REMESSAEMPENHOINSTRUMENTOPREVIO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHOFOLHAPAGAMENTO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAODEEMPENHO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHONOTAFISCAL.XML 1"),
            QStringLiteral("REMESSAPAGAMENTODEEMPENHO.XML 1"),
            QStringLiteral("REMESSARECEITAARRECADADA.XML 1"),
            QStringLiteral("REMESSAREGULARIZACAOCONCILIACAOBANCARIA.XML 1"),
            QStringLiteral("REMESSAPAGAMENTORESTOSPAGARANULACAO.XML 1"),
            QStringLiteral("REMESSARESTOSPAGARCANCELAMENTO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGARANULACAO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGAR.XML 1"),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGARADIANTAMENTO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDIARIA.XML 1"),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGARDOCUMENTODIVERSO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGARFOLHAPAGAMENTO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAORESTOSPAGARNOTAFISCAL.XML 1"),
            QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML 1"),
            QStringLiteral("REMESSAPAGAMENTODEEMPENHOCONSIGNACAORETENCAO.XML 1"),
            QStringLiteral("REMESSAANULACAOPAGAMENTODEEMPENHOCONSIGNACAORETENCAO.XML 1"),
            QStringLiteral("REMESSAPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML 1"),
            QStringLiteral("REMESSAANULACAOPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML 1"),
        }));
    EXPECT_TRUE(erros().isEmpty());

    gera(QStringLiteral("00"));
    guardaTipos();
    EXPECT_EQ(escritos(),
        QStringList({
            QStringLiteral("REMESSACONTABANCARIA.XML 1"),
            QStringLiteral("REMESSACONCILIACAOBANCARIA.XML 1"),
            QStringLiteral("REMESSAINSCRICAORESTOSPAGAR.XML 1"),
        }));
    EXPECT_TRUE(erros().isEmpty());

    gera(QStringLiteral("13"));
    guardaTipos();
    EXPECT_EQ(escritos(),
        QStringList({
            QStringLiteral("REMESSAINSCRICAORESTOSPAGAR.XML 1"),
            QStringLiteral("REMESSABALANCETE.XML 1"),
        }));
    EXPECT_TRUE(erros().isEmpty());
    EXPECT_EQ(tipos.size(), 43);
}

// Every file the demo database's runs deliver for both managing units, the budget, the opening, each month and the
// closing, passes the court's schema of its record type, but for the elements each writer sends as its rules say
// although the schema refuses them (known differences, by file).
TEST_F(DemoOrcamento, DeliveredFilesPassTheCourtSchemas)
{
    const QMap<QString, QStringList> diferencasConhecidas;
    QStringList periodos { QStringLiteral("OR"), QStringLiteral("00") };
    for (int mes = 1; mes <= 12; ++mes)
        periodos << QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    periodos << QStringLiteral("13");
    for (const QString &unidade : { QStringLiteral("1001"), QStringLiteral("1002") })
        for (const QString &periodo : periodos) {
            gera(periodo, unidade);
            const QStringList entregues = QDir(saida()).entryList({ QStringLiteral("Remessa*.xml") }, QDir::Files);
            EXPECT_FALSE(entregues.isEmpty());
            for (const QString &nome : entregues) {
                const QString tipo = nome.mid(QStringLiteral("Remessa").size()).chopped(QStringLiteral(".xml").size());
                QStringList mensagens
                    = testsupport::validateAgainstSchema(saida() + nome, testsupport::courtSchema(u"v2026"_qs, tipo));
                mensagens.removeIf([&](const QString &mensagem) {
                    const QStringList elementos = diferencasConhecidas.value(tipo);
                    return std::any_of(elementos.begin(), elementos.end(),
                        [&](const QString &elemento) { return mensagem.contains(u'\'' + elemento + u'\''); });
                });
                EXPECT_TRUE(mensagens.isEmpty())
                    << unidade.toStdString() << ' ' << periodo.toStdString() << ' ' << nome.toStdString() << ":\n"
                    << mensagens.join(u'\n').toStdString();
            }
            QDir(saida()).removeRecursively();
        }
}

namespace {

// The records of that element's name in the file, each as the texts of its direct children by name.
QList<QMap<QString, QString>> registros(const QString &arquivo, const QString &registro)
{
    QList<QMap<QString, QString>> lidos;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return lidos;
    QXmlStreamReader leitor(&f);
    int profundidade = 0, doRegistro = -1;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            ++profundidade;
            if (doRegistro < 0 && leitor.name() == registro) {
                doRegistro = profundidade;
                lidos.append(QMap<QString, QString>());
            } else if (doRegistro >= 0 && profundidade == doRegistro + 1) {
                const QString nome = leitor.name().toString();
                const QString texto = leitor.readElementText(QXmlStreamReader::SkipChildElements);
                lidos.last().insert(nome, texto);
                --profundidade;
            }
        } else if (leitor.isEndElement()) {
            if (profundidade == doRegistro)
                doRegistro = -1;
            --profundidade;
        }
    }
    return lidos;
}

// The sum, in cents, of one child of every record of the file; a record the sign says is negative counts less.
qint64 soma(const QString &arquivo, const QString &registro, const QString &valor,
    const std::function<bool(const QMap<QString, QString> &)> &negativo = {})
{
    qint64 total = 0;
    for (const QMap<QString, QString> &r : registros(arquivo, registro)) {
        const qint64 centavos = qRound64(r.value(valor).toDouble() * 100);
        total += negativo && negativo(r) ? -centavos : centavos;
    }
    return total;
}

qint64 centavos(const platform::data::Value &valor)
{
    return valor.isNull() ? 0 : qRound64(valor.toDouble() * 100);
}

// The sum of a component's printed amounts over the pages; with KAVO_DEMO_PDF set, the pages are written there.
qint64 somaImpressa(const platform::report::Document &documento, const QString &componente, const QString &pdf)
{
    const QString pasta = testsupport::demoPdfFolder();
    if (!pasta.isEmpty())
        platform::report::writePdf(documento, pasta + u'/' + pdf + u".pdf"_qs);
    qint64 total = 0;
    for (const platform::report::Page &pagina : documento.pages)
        for (const QString &valor : pagina.textsOf(componente))
            total += demoprint::centavos(valor);
    return total;
}

} // namespace

// Each month's commitments, liquidations and payments of the budget and its revenue collected, as the court files of
// both managing units deliver them (net of the annulments, deductions and reversals they deliver), are the month's
// figures the expenditure comparison reads (the accounting database's levelled expenditure, withholdings paid
// included) and the receipts of the budget's revenue lines; the restos paid over the months are those the restos
// analysis prints, and so are the restos cancelled.
TEST_F(DemoOrcamento, EachMonthsFilesCarryTheMonthsExecution)
{
    platform::db::Connection conexao(database.params());
    QStringList diferencas;
    // Per month: commitments, liquidations, payments and revenue collected, as the files deliver them.
    QMap<int, std::array<qint64, 4>> dosArquivos;
    qint64 restosPagos = 0, restosCancelados = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate inicio(exercicio(), mes, 1);
        const QString de = inicio.toString(u"dd.MM.yyyy"_qs);
        const QString ate = inicio.addMonths(1).addDays(-1).toString(u"dd.MM.yyyy"_qs);
        const platform::db::Row despesa
            = conexao
                  .select(u"SELECT SUM(N.EMPMES), SUM(N.LIQMES), SUM(N.PAGOMES) FROM DESPESA_NIVEL('%1', '%2') N "
                          "JOIN DESDIS D ON D.DB = N.DB AND D.FICHA = N.FICHA WHERE N.DB = 1 AND D.EXTRA = 'N'"_qs.arg(
                              de, ate))
                  .front();
        const platform::db::Row receita
            = conexao
                  .select(
                      u"SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.DB = R.DB AND F.FICHA = R.FICHA "
                      "WHERE R.DB = 1 AND F.EXTRA = 'N' AND COALESCE(R.DTLAN, R.DTREC) BETWEEN '%1' AND '%2'"_qs.arg(
                          de, ate))
                  .front();
        qint64 empenhos = 0, liquidacoes = 0, pagamentos = 0, receitas = 0;
        for (const QString &unidade : { u"1001"_qs, u"1002"_qs }) {
            gera(u"%1"_qs.arg(mes, 2, 10, QLatin1Char('0')), unidade);
            const QString s = saida();
            empenhos += soma(s + u"RemessaEmpenho.xml"_qs, u"Empenho"_qs, u"ValorEmpenho"_qs)
                - soma(s + u"RemessaAnulacaoDeEmpenho.xml"_qs, u"AnulacaoDeEmpenho"_qs, u"ValorAnulacao"_qs);
            liquidacoes
                += soma(s + u"RemessaLiquidacaoDeEmpenho.xml"_qs, u"LiquidacaoDeEmpenho"_qs, u"ValorBrutoLiquidacao"_qs)
                - soma(s + u"RemessaAnulacaoDeLiquidacaoDeEmpenho.xml"_qs, u"AnulacaoDeLiquidacaoDeEmpenho"_qs,
                    u"Valor"_qs);
            pagamentos += soma(s + u"RemessaPagamentoDeEmpenho.xml"_qs, u"PagamentoDeEmpenho"_qs, u"ValorPago"_qs)
                - soma(s + u"RemessaAnulacaoPagamentoDeEmpenho.xml"_qs, u"AnulacaoPagamentoDeEmpenho"_qs, u"Valor"_qs)
                + soma(s + u"RemessaPagamentoDeEmpenhoConsignacaoRetencao.xml"_qs,
                    u"PagamentoDeEmpenhoConsignacaoRetencao"_qs, u"ValorPago"_qs)
                - soma(s + u"RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao.xml"_qs,
                    u"AnulacaoPagamentoDeEmpenhoConsignacaoRetencao"_qs, u"Valor"_qs);
            // The restos paid: what the creditors received and what was kept back from them, net of annulments.
            restosPagos
                += soma(s + u"RemessaPagamentoRestosPagar.xml"_qs, u"PagamentoRestosPagar"_qs, u"ValorPagamento"_qs)
                - soma(
                    s + u"RemessaPagamentoRestosPagarAnulacao.xml"_qs, u"PagamentoRestosPagarAnulacao"_qs, u"Valor"_qs)
                + soma(s + u"RemessaPagamentoRestosPagarConsignacaoRetencao.xml"_qs,
                    u"PagamentoRestosPagarConsignacaoRetencao"_qs, u"ValorPago"_qs)
                - soma(s + u"RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao.xml"_qs,
                    u"AnulacaoPagamentoRestosPagarConsignacaoRetencao"_qs, u"Valor"_qs);
            restosCancelados
                += soma(s + u"RemessaRestosPagarCancelamento.xml"_qs, u"RestosPagarCancelamento"_qs, u"Valor"_qs);
            // A reversal or a deduction (Deducao other than 1) lowers what was collected.
            receitas += soma(s + u"RemessaReceitaArrecadada.xml"_qs, u"ReceitaArrecadada"_qs, u"Valor"_qs,
                [](const QMap<QString, QString> &r) {
                    return r.value(u"Estorno"_qs) == u"Sim" || r.value(u"Deducao"_qs) != u"1";
                });
            QDir(s).removeRecursively();
        }
        dosArquivos.insert(mes, { empenhos, liquidacoes, pagamentos, receitas });
        const std::pair<const char *, std::pair<qint64, qint64>> figuras[] {
            { "commitments", { empenhos, centavos(despesa.at(0)) } },
            { "liquidations", { liquidacoes, centavos(despesa.at(1)) } },
            { "payments", { pagamentos, centavos(despesa.at(2)) } },
            { "revenue collected", { receitas, centavos(receita.at(0)) } },
        };
        for (const auto &[figura, valores] : figuras)
            if (valores.first != valores.second)
                diferencas << u"%1 %2: files %3, comparison %4"_qs.arg(mes)
                                  .arg(QLatin1String(figura))
                                  .arg(valores.first)
                                  .arg(valores.second);
    }
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(u'\n').toStdString();

    // The same figures of January and February, of February alone and of the exercise, as the printed reports give
    // them for the period: the expenditure comparison's committed, liquidated and paid of the budget lines, Anexo
    // IX's payments of the budget lines, the revenue comparison's collected of the budget revenue.
    struct Periodo
    {
        int de, ate; // months
    };
    QStringList impressos;
    for (const Periodo &p : { Periodo { 1, 2 }, Periodo { 2, 2 }, Periodo { 1, 12 } }) {
        const QDate inicio(exercicio(), p.de, 1);
        const QDate fim = QDate(exercicio(), p.ate, 1).addMonths(1).addDays(-1);
        const QString nome = inicio.toString(u"ddMM"_qs) + u'_' + fim.toString(u"ddMM"_qs);
        std::array<qint64, 4> arquivos {};
        for (int mes = p.de; mes <= p.ate; ++mes)
            for (size_t i = 0; i < arquivos.size(); ++i)
                arquivos[i] += dosArquivos.value(mes)[i];

        reports::analysis::TDmCompDespesaAgrupada despesa(*core::dm());
        despesa.DataInicial = inicio.toString(u"dd/MM/yyyy"_qs);
        despesa.DataFinal = fim.toString(u"dd/MM/yyyy"_qs);
        despesa.List_Destino = { u"Ficha"_qs };
        despesa.Orc = true;
        despesa.REntidade = 0;
        ASSERT_TRUE(despesa.Prepara());
        const platform::report::Document comparativo = despesa.Relatorio.render();

        reports::d277::ContextoAnexos277 lancador;
        lancador.AnoATUAL = QString::number(exercicio());
        lancador.DtInicioTexto = despesa.DataInicial;
        lancador.DtFimTexto = despesa.DataFinal;
        lancador.DataJan = inicio.toString(u"dd.MM.yyyy"_qs);
        lancador.DataDez = fim.toString(u"dd.MM.yyyy"_qs);
        core::DataInicialRel = lancador.DataJan;
        core::DataFinalRel = lancador.DataDez;
        reports::d277::TdmD200_AnexoIX anexoIX(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), lancador);
        anexoIX.montaConsulta({}, {}, false, true, {}, {}, {});
        anexoIX.Prepara();
        const platform::report::Document dIX = anexoIX.relatorioAtual().relatorio->render();
        anexoIX.fechaDados();

        reports::analysis::TDmCompReceitaAgrupada receita(*core::dm());
        receita.DataInicial = despesa.DataInicial;
        receita.DataFinal = despesa.DataFinal;
        receita.List_Destino = { u"Ficha"_qs };
        receita.Orc = true;
        receita.REntidade = 0;
        ASSERT_TRUE(receita.Prepara());

        const std::pair<const char *, std::pair<qint64, qint64>> figuras[] {
            { "commitments: files, expenditure comparison",
                { arquivos[0], somaImpressa(comparativo, u"vTotEMPMES"_qs, u"comparativo_despesa_"_qs + nome) } },
            { "liquidations: files, expenditure comparison",
                { arquivos[1], somaImpressa(comparativo, u"vTotLIQMES"_qs, {}) } },
            { "payments: files, expenditure comparison",
                { arquivos[2], somaImpressa(comparativo, u"vTotPAGOMES"_qs, {}) } },
            { "payments: files, Anexo IX", { arquivos[2], somaImpressa(dIX, u"vTotVAPAG"_qs, u"anexoIX_"_qs + nome) } },
            { "revenue collected: files, revenue comparison",
                { arquivos[3],
                    somaImpressa(receita.Relatorio.render(), u"vTotMES"_qs, u"comparativo_receita_"_qs + nome) } },
        };
        for (const auto &[figura, valores] : figuras)
            impressos << u"%1 - %2 %3: %4, %5"_qs.arg(inicio.toString(u"dd/MM"_qs), fim.toString(u"dd/MM"_qs))
                             .arg(QLatin1String(figura))
                             .arg(valores.first)
                             .arg(valores.second);
        for (const auto &[figura, valores] : figuras) {
            EXPECT_EQ(valores.first, valores.second) << impressos.join(u'\n').toStdString();
            EXPECT_NE(valores.first, 0) << figura;
        }
    }
    std::cout << impressos.join(u'\n').toStdString() << std::endl;

    // The restos paid in the exercise, as the restos analysis prints them by commitment (its paid of processed and
    // of unprocessed restos, withholdings included) and as the months' files deliver them.
    const SessionUser usuario({ .nome = u"MASTER"_qs });
    reports::analysis::TdmEmpRestos restos(*core::dm());
    restos.filtro.tipo = reports::analysis::TipoRelatorio::ListagemSimples;
    restos.filtro.evdata = u"31/12/%1"_qs.arg(exercicio());
    platform::report::Report *relRestos = restos.Prepara();
    ASSERT_NE(relRestos, nullptr);
    const platform::report::Document analise = relRestos->render();
    const qint64 analisePagos
        = somaImpressa(analise, u"dbPAGOP"_qs, u"restos_analise"_qs) + somaImpressa(analise, u"dbPAGONP"_qs, {});
    std::cout << "restos paid: files " << restosPagos << ", restos analysis " << analisePagos << std::endl;
    EXPECT_EQ(restosPagos, analisePagos) << "restos paid: files, restos analysis";
    EXPECT_NE(restosPagos, 0);
    // And the restos cancelled, which the analysis prints as negative amounts.
    const qint64 analiseCancelados = -somaImpressa(analise, u"dbANULADO"_qs, {});
    std::cout << "restos cancelled: files " << restosCancelados << ", restos analysis " << analiseCancelados
              << std::endl;
    EXPECT_EQ(restosCancelados, analiseCancelados) << "restos cancelled: files, restos analysis";
    EXPECT_NE(restosCancelados, 0);
}

// Every month of the exercise, for both managing units, checks out: the error list holds no entry, the bank
// accounts' balances close among them.
TEST_F(DemoOrcamento, EveryMonthLogsNoError)
{
    QStringList erradas;
    for (const QString &unidade : { u"1001"_qs, u"1002"_qs })
        for (int mes = 1; mes <= 12; ++mes) {
            const QString periodo = u"%1"_qs.arg(mes, 2, 10, QLatin1Char('0'));
            gera(periodo, unidade);
            for (const QString &erro : erros())
                erradas << unidade + u' ' + periodo + u": "_qs + erro;
            QDir(saida()).removeRecursively();
        }
    EXPECT_TRUE(erradas.isEmpty()) << erradas.join(u'\n').toStdString();
}

// Each month's bank balances are the statements' (the month's conciliation balance, type 3) and, with the items
// open between the statement and the books at the month's end, the ledger's: every account of both managing units.
TEST_F(DemoOrcamento, EachMonthsBankBalancesAreTheStatementsAndReconcileWithTheLedger)
{
    QStringList diferencas;
    int contas = 0;
    for (const QString &unidade : { u"1001"_qs, u"1002"_qs })
        for (int mes = 1; mes <= 12; ++mes) {
            gera(u"%1"_qs.arg(mes, 2, 10, QLatin1Char('0')), unidade);
            diferencas << saldosBancariosQueNaoFecham(
                unidade, QDate(exercicio(), mes, 1).addMonths(1).addDays(-1), contas);
            QDir(saida()).removeRecursively();
        }
    EXPECT_GT(contas, 24);
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(u'\n').toStdString();
}

// January's bank file opens every account of both managing units at the statement balance the previous exercise's
// bank file closes it with in December (its movements to the statement's day of 31 December): the books differ by
// the items open between them, which the opening's conciliation carries.
TEST_F(DemoOrcamento, JanuarysBankFileOpensEachAccountAtThePreviousExercisesClosingStatement)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(u"ANTERIOR.FDB"_qs);
    testsupport::copyInstalledDemoDatabase(caminho, 1);
    QMap<QString, qint64> fechamento;
    {
        platform::db::Connection anterior(testsupport::testConnectionParams(caminho));
        for (const platform::db::Row &r : anterior.select(
                 u"SELECT A.CONTA, (SELECT SUM(Z.CREDI - Z.DEBIT) FROM PROCEDURE_ORDCAIBANCO(A.CONTA, '01.01.%1',"
                 " '31.12.%1') Z WHERE Z.DB = A.DB) FROM DESCON A WHERE A.DB = 1"_qs.arg(exercicio() - 1)))
            fechamento.insert(r.at(0).toString().trimmed(), centavos(r.at(1)));
    }
    QMap<QString, qint64> abertura;
    for (const QString &unidade : { u"1001"_qs, u"1002"_qs }) {
        gera(u"01"_qs, unidade);
        for (const QMap<QString, QString> &r : registros(saida() + u"RemessaContaBancaria.xml"_qs, u"ContaBancaria"_qs))
            abertura.insert(r.value(u"NumeroContaBancaria"_qs),
                qRound64(r.value(u"SaldoInicialContaBancaria"_qs).toDouble() * 100));
        QDir(saida()).removeRecursively();
    }
    EXPECT_EQ(abertura.value(u"0001"_qs), 128963017);
    EXPECT_EQ(abertura.value(u"0002"_qs), 40208274);
    for (auto it = fechamento.cbegin(); it != fechamento.cend(); ++it)
        if (!abertura.contains(it.key()))
            abertura.insert(it.key(), 0);
    EXPECT_EQ(abertura, fechamento);
}
