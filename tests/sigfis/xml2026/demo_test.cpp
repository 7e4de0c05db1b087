#include "geradorteste.h"

#include "courtschema.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>

// The demo installation's database: the budget run, a January run and the opening and closing runs write every
// record type of the layout with records.
class DemoOrcamento : public GeradorTeste
{
protected:
    void carregaSessao() override { carregaDemonstracao(); }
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
