#pragma once

#include "geradorteste.h"

#include <initializer_list>

// The lines of one Balancete record; "nil" stands for a nil element. detalhamento: the name of the last element.
inline QString balancete(int identificador, const QString &competencia, std::initializer_list<const char *> valores,
    const char *detalhamento = "CodigoDetalhamentoSubfuncao")
{
    const char *const elementos[] = { "ContaContabil", "CodigoPoderOrgao", "CodigoSuperavitFinanceiro",
        "DividaConsolidada", "FonteDestinacaoRecursos", "NaturezaReceita", "NaturezaDespesa", "Funcao", "SubFuncao",
        "AnoInscricaoRestosPagar", "CodigoAcompanhamentoExecucaoOrcamentaria", "Valor", "Tipo", "NaturezaSaldo",
        "Deducao", detalhamento };
    QString texto = QStringLiteral("\t\t<Balancete>\r\n\t\t\t<Identificador>%1</Identificador>\r\n"
                                   "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>\r\n"
                                   "\t\t\t<Exercicio>2026</Exercicio>\r\n\t\t\t<Competencia>%2</Competencia>\r\n")
                        .arg(identificador)
                        .arg(competencia);
    const char *const *elemento = elementos;
    for (const char *valor : valores) {
        const QString nome = QString::fromUtf8(*elemento++);
        texto += qstrcmp(valor, "nil") == 0
            ? QStringLiteral("\t\t\t<%1 xsi:nil=\"true\"></%1>\r\n").arg(nome)
            : QStringLiteral("\t\t\t<%1>%2</%1>\r\n").arg(nome, QString::fromUtf8(valor));
    }
    return texto + QStringLiteral("\t\t</Balancete>\r\n");
}

inline QString remessaBalancete(const QStringList &registros)
{
    return QStringLiteral("<RemessaBalancete xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                          "\t<Balancetes>\r\n")
        + registros.join(QString()) + QStringLiteral("\t</Balancetes>\r\n</RemessaBalancete>\r\n");
}

// Daily balances of March of the managing unit 1001 over accounts of every MSC type that selects attributes and
// one without relationship. Database 2 comes first: a row on the same account and group, and a bank account, revenue
// line and expense classification of the same codes.
class BalanceteTeste : public GeradorTeste
{
protected:
    void SetUp() override;
};
