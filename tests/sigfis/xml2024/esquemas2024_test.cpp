#include "geradorteste.h"

#include "courtschema.h"
#include "gerador2024.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>

// The demo installation's rows under the 2024 layout.
class Demo2024 : public Gerador2024<GeradorTeste>
{
protected:
    void carregaSessao() override { carregaDemonstracao(); }
};

// Every file the 2024 runs deliver passes the court's 2024 schema of its record type, but for the elements each
// writer sends as its rules say although the schema refuses them (known differences, by file).
TEST_F(Demo2024, DeliveredFilesPassTheCourtSchemas)
{
    const QMap<QString, QStringList> diferencasConhecidas;
    int validados = 0;
    for (const QString &periodo : { QStringLiteral("OR"), QStringLiteral("01") }) {
        gera(periodo);
        const QStringList entregues = QDir(saida()).entryList({ QStringLiteral("Remessa*.xml") }, QDir::Files);
        EXPECT_FALSE(entregues.isEmpty());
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
            ++validados;
        }
        QDir(saida()).removeRecursively();
    }
    EXPECT_GT(validados, 0);
}
