#pragma once

#include "despesateste.h"

// Withholdings of March on the payment of commitment 15 (order 50, liquidations 1 and 2): a withholding of type 2
// on both liquidations, credited to an extra-budget item; one of type 5 (an item without budget flag) on liquidation
// 1; one of type 6 (by the item's MSC account) converted into revenue. Order 60 returns part of the type-2
// withholding of instalment 3. Order 70 pays restos commitment 145 with a type-2 withholding, order 80 returns part
// of it. Both commitments hold a second row (a reinforcement on another line and creditor, a sub-element). Database 2's
// look-alike payment, with its bank account, its item's MSC account, a restos line and the return by its order 60,
// and its look-alike restos commitment 145 withheld on by its order 70 and returned by its order 80, all of the same
// numbers, come first under an entity that carries the managing unit's code.
class ConsignacaoTeste : public DespesaTeste
{
protected:
    void SetUp() override;

    // The liquidation element of a withholding file with one paying account (or a nil account list).
    struct Liquidacao
    {
        QString item;
        QString numero; // elements of the number and the year
        QString ano;
        QString lista; // account list and item
        QString itemConta;
    };
    static QStringList liquidacao(const Liquidacao &nomes, const char *numero, const char *ano, int registro,
        const char *valor, const QStringList &conta)
    {
        const QString id = QStringLiteral("<Identificador>%1</Identificador>").arg(registro);
        QStringList linhas { QStringLiteral("\t\t\t\t<%1>").arg(nomes.item), QStringLiteral("\t\t\t\t\t") + id,
            QStringLiteral("\t\t\t\t\t<%1>%2</%1>").arg(nomes.numero, QLatin1String(numero)),
            QStringLiteral("\t\t\t\t\t<%1>%2</%1>").arg(nomes.ano, QLatin1String(ano)),
            QStringLiteral("\t\t\t\t\t<ValorConsignadoRetidoLiquidacao>%1</ValorConsignadoRetidoLiquidacao>")
                .arg(QLatin1String(valor)) };
        if (conta.isEmpty()) {
            linhas << QStringLiteral("\t\t\t\t\t<%1 xsi:nil=\"true\"></%1>").arg(nomes.lista);
        } else {
            linhas << QStringLiteral("\t\t\t\t\t<%1>").arg(nomes.lista)
                   << QStringLiteral("\t\t\t\t\t\t<%1>").arg(nomes.itemConta) << QStringLiteral("\t\t\t\t\t\t\t") + id
                   << QStringLiteral("\t\t\t\t\t\t\t<ValorContaPagadora>%1</ValorContaPagadora>")
                          .arg(QLatin1String(valor));
            for (const QString &linha : conta)
                linhas << QStringLiteral("\t\t\t\t\t\t\t") + linha;
            linhas << QStringLiteral("\t\t\t\t\t\t</%1>").arg(nomes.itemConta)
                   << QStringLiteral("\t\t\t\t\t</%1>").arg(nomes.lista);
        }
        linhas << QStringLiteral("\t\t\t\t</%1>").arg(nomes.item);
        return linhas;
    }
    static QString texto(const QStringList &linhas)
    {
        return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
};
