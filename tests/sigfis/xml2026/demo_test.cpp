#include "geradorteste.h"

#include <QDir>
#include <QFile>

// The demo installation's database: the budget run and a January run write every file built so far with records.
class DemoOrcamento : public GeradorTeste
{
protected:
    void carregaSessao() override
    {
        const QDir demo(testsupport::fixturesDir() + QStringLiteral("/demo"));
        for (const QString &nome : demo.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name)) {
            QFile script(demo.filePath(nome));
            ASSERT_TRUE(script.open(QIODevice::ReadOnly));
            carrega(QString::fromUtf8(script.readAll()));
        }
    }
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
    gera(QStringLiteral("OR"));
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
    EXPECT_EQ(escritos(),
        QStringList({
            QStringLiteral("REMESSADOTACAO.XML 1"),
            QStringLiteral("REMESSAORGAO.XML 1"),
            QStringLiteral("REMESSAPREVISAODERECEITA.XML 1"),
            QStringLiteral("REMESSAPROGRAMA.XML 1"),
            QStringLiteral("REMESSAACAOORCAMENTARIA.XML 1"),
            QStringLiteral("REMESSAUNIDADEORCAMENTARIA.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHOADIANTAMENTO.XML 1"),
            QStringLiteral("REMESSAANULACAODELIQUIDACAODEEMPENHO.XML 1"),
            QStringLiteral("REMESSAANULACAODEEMPENHO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHODIARIA.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHODOCUMENTODIVERSO.XML 1"),
            QStringLiteral("REMESSAEMPENHO.XML 1"),
            QStringLiteral("REMESSAEMPENHOATOJURIDICO.XML 1"),
            QStringLiteral("REMESSAEMPENHOINSTRUMENTOPREVIO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHOFOLHAPAGAMENTO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAODEEMPENHO.XML 1"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHONOTAFISCAL.XML 1"),
        }));
    EXPECT_TRUE(erros().isEmpty());
}
