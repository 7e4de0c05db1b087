#include "geradorteste.h"

#include "courtschema.h"
#include "gerador2024.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>

using sigfis::xml2024::TDmGeraXML_2024;

// The demo installation's rows under the 2024 layout.
class Demo2024 : public Gerador2024<GeradorTeste>
{
protected:
    void carregaSessao() override { carregaDemonstracao(); }

    // Validates every file the run of the period delivered against the court's 2024 schema of its record type,
    // but for the elements each writer sends as its rules say although the schema refuses them (known
    // differences, by record type). The names of the files validated.
    QStringList validaEntregues(const QString &periodo)
    {
        const QMap<QString, QStringList> diferencasConhecidas = {
            // The account's fund source is always sent nil, which the schema does not allow.
            { QStringLiteral("ContaBancaria"), { QStringLiteral("FonteRecursos") } },
        };
        const QStringList entregues = QDir(saida()).entryList({ QStringLiteral("Remessa*.xml") }, QDir::Files);
        for (const QString &nome : entregues) {
            const QString tipo = nome.mid(QStringLiteral("Remessa").size()).chopped(QStringLiteral(".xml").size());
            QStringList mensagens
                = testsupport::validateAgainstSchema(saida() + nome, testsupport::courtSchema(u"v2024"_qs, tipo));
            mensagens.removeIf([&](const QString &mensagem) {
                const QStringList elementos = diferencasConhecidas.value(tipo);
                return std::any_of(elementos.begin(), elementos.end(),
                    [&](const QString &elemento) { return mensagem.contains(u'\'' + elemento + u'\''); });
            });
            EXPECT_TRUE(mensagens.isEmpty()) << periodo.toStdString() << ' ' << nome.toStdString() << ":\n"
                                             << mensagens.join(u'\n').toStdString();
        }
        return entregues;
    }
};

// The demo month writes every file of the layout with records (but the two record types that are never written),
// each well-formed and valid.
TEST_F(Demo2024, TheWholeMonthWritesEveryFile)
{
    gera(QStringLiteral("01"));

    QStringList esperados;
    for (const QString &escritor : TDmGeraXML_2024::EscritoresDoPeriodo(QStringLiteral("01"))) {
        if (escritor != u"RemessaDescentralizacaoOrcamentaria" && escritor != u"RemessaRestosPagarCancelamentoAnulacao")
            esperados << escritor.toUpper() + QStringLiteral(".XML 1");
    }
    QStringList escritos = statusArquivos();
    for (QString &linha : escritos)
        linha = linha.section(u' ', 0, 1);
    EXPECT_EQ(escritos, esperados);
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    EXPECT_EQ(validaEntregues(QStringLiteral("01")).size(), esperados.size());
}

// An exercise database of the 2024 layout lacks the columns that only the later layout reads: the whole month still
// runs and delivers every file.
TEST_F(Demo2024, AMonthOverADatabaseWithoutTheLaterLayoutsColumns)
{
    carrega(QStringLiteral("ALTER TABLE DESFOR DROP ESTRANGEIRO, DROP FOLHA_PAGAMENTO_KAVO;"
                           "ALTER TABLE DESCON DROP TIPOCONTABANCARIA_MA;"
                           "ALTER TABLE DESALD DROP DECRETO_ORIG, DROP FK_DECRETO_ORIG;"
                           "COMMIT;"));
    gera(QStringLiteral("01"));

    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    EXPECT_EQ(validaEntregues(QStringLiteral("01")).size(),
        TDmGeraXML_2024::EscritoresDoPeriodo(QStringLiteral("01")).size() - 2);
}

// The budget, opening and closing runs deliver valid files too.
TEST_F(Demo2024, OtherPeriodsDeliverValidFiles)
{
    const QMap<QString, int> arquivosPorPeriodo = {
        { QStringLiteral("OR"), 6 },
        { QStringLiteral("00"), 3 },
        { QStringLiteral("13"), 2 },
    };
    for (auto periodo = arquivosPorPeriodo.cbegin(); periodo != arquivosPorPeriodo.cend(); ++periodo) {
        gera(periodo.key());
        EXPECT_EQ(validaEntregues(periodo.key()).size(), periodo.value()) << periodo.key().toStdString();
        QDir(saida()).removeRecursively();
    }
}
