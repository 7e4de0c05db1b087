/*
 * Turns printed amounts into integer cents and scans a report's text for stray or repeated lines.
 * The scan uses gtest's non-fatal expectations, so it goes on after a failure and one run can show
 * several.
 */
#include "demoprint.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace demoprint {

qint64 centavos(const QString &valor)
{
    QString digitos = valor.trimmed();
    // Without separators the last two digits are the cents: "1.234,56" gives 123456 and "-7,00"
    // gives -700.
    digitos.remove(u'.').remove(u',');
    return digitos.toLongLong();
}

void confereLinhas(const QString &texto)
{
    static const QRegularExpression valorSozinho(QStringLiteral("^\\s*-?[\\d.]+,\\d\\d\\s*$"));
    // A detail line: one that begins with its code or number and carries an amount.
    static const QRegularExpression linhaDeValor(QStringLiteral("^\\d\\S*\\s.*\\d,\\d\\d"));
    // Kept across pages, so a detail line repeated on a later page also fails.
    QSet<QString> vistas;
    for (const QString &pagina : texto.split(u'\f')) {
        for (const QString &linha : pagina.split(u'\n')) {
            EXPECT_FALSE(valorSozinho.match(linha).hasMatch()) << "an amount without code or description\n"
                                                               << texto.toStdString();
            // Collapsed spacing lets a repeat be found even when its columns have shifted.
            const QString chave = linha.simplified();
            if (!linhaDeValor.match(linha).hasMatch())
                continue;
            EXPECT_FALSE(vistas.contains(chave)) << "printed twice: " << chave.toStdString() << "\n"
                                                 << texto.toStdString();
            vistas.insert(chave);
        }
    }
}

} // namespace demoprint
