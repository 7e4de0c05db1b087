// Trial balance file with the accounts of the accounting balances matrix (MSC).
#include "core/data/databasenumber.h"
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"

#include "core/data/sqlslots.h"
#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

// An expression of the daily row sent only for the MSC types given, else the text of senao.
QString porTipo(const QString &tipos, const QString &expressao, const QString &senao = QStringLiteral("''"))
{
    // The ELSE also catches accounts with no matrix row: TIPO_MATRIZ is then NULL and the IN test
    // is not true. The last argument is SQL text, so the default is a quoted empty string and NULL
    // has to be passed as a word.
    return QStringLiteral("CASE WHEN PM.TIPO_MATRIZ IN (%1) THEN %2 ELSE %3 END").arg(tipos, expressao, senao);
}

} // namespace

// One grouped SELECT over the daily balances; Parte is empty for a month, "MOV" or "SALDOFINAL" for the two
// halves of period 13.
QString GeradorXml::MontaSQLBalancete(const QString &Tipo, const QString &Parte) const
{
    Q_UNUSED(Tipo); // the only caller asks for "17xx"
    // Parte decides two things that must fit together: how an entry kind (IE) becomes a movement
    // type, and which rows are read.
    QString tipoMovimento, condicao;
    if (Parte.isEmpty()) {
        // Kinds 0 and 1 become type 1, and kinds 2 to 29 become type 2; an entry of kind 5, for
        // instance, is sent as 2.
        tipoMovimento
            = QStringLiteral("CASE WHEN A.IE IN (0, 1) THEN 1 WHEN A.IE BETWEEN 2 AND 29 THEN 2 ELSE NULL END");
        // Kinds above 29 stay out of a month. The period condition is in parentheses so that it
        // remains one term beside the AND.
        condicao = QStringLiteral(" (%1) AND (A.IE <= 29)").arg(periodCondition(QStringLiteral("A.DATAE")));
    } else if (Parte == u"MOV") {
        // Entry kind 30 has no movement type.
        tipoMovimento = QStringLiteral("CASE WHEN A.IE <= 29 THEN 1 WHEN A.IE > 30 THEN 2 ELSE NULL END");
        // No lower date limit and no limit on the kind: entries up to the end date are read, those
        // above 30 included.
        condicao = QStringLiteral(" (A.DATAE <= %1)").arg(SDtFim);
    } else {
        // A constant type puts entries of different kinds into the same group, where the MOV half
        // keeps them apart.
        tipoMovimento = QStringLiteral("3");
        condicao = QStringLiteral(" (A.DATAE <= %1)").arg(SDtFim);
    }

    // A template whose %1 is filled with a column below. It drops the dots and keeps eight
    // characters: '1.7.1.1.51.11' becomes '17115111'.
    const QString semPontos = QStringLiteral("SUBSTRING(REPLACE(%1, '.', '') FROM 1 FOR 8)");
    const QString deducaoPropria = QStringLiteral("SUBSTRING(RECDIS.CODRE FROM 1 FOR 2) IN ('95', '97')");
    // A row with a deduction entry takes the code of that entry, ahead of the test on its own
    // code. Both cases put a '9' in front, so '17115111' becomes '917115111', nine characters
    // instead of eight.
    const QString codre = porTipo(QStringLiteral("'06'"),
        QStringLiteral("CASE WHEN A.FICHA_DEDUZ IS NOT NULL THEN '9' || %1 WHEN %2 THEN '9' || %3 ELSE %3 END")
            .arg(semPontos.arg(QStringLiteral("DED.CODRE")), deducaoPropria, semPontos.arg(QStringLiteral("A.CODRE"))));
    // The cases that give '3' are the same two that add the '9' in codre, and the record writer
    // relies on this to choose the width. The order counts: a deduction entry wins over the prefix
    // of the row's own code.
    const QString deducao = porTipo(QStringLiteral("'06'"),
        QStringLiteral("CASE WHEN A.FICHA_DEDUZ IS NOT NULL THEN '3' WHEN %1 THEN '3'"
                       " WHEN SUBSTRING(RECDIS.CODRE FROM 1 FOR 2) IN ('91', '92', '93', '94', '96', '98') THEN '2'"
                       " ELSE '1' END")
            .arg(deducaoPropria),
        QStringLiteral("NULL"));
    // The mark on the daily row comes first, and the chart of accounts only fills in when that is
    // NULL.
    const QString superavit = porTipo(QStringLiteral("'02', '03', '04', '08'"),
        QStringLiteral(
            "CASE COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) WHEN 'F' THEN '1' WHEN 'P' THEN '2' ELSE '' END"),
        QStringLiteral("NULL"));
    const QString despesa = QStringLiteral("'07', '09'");

    // The LEFT JOINs keep balances that have no bank account, revenue or matrix row; without a
    // matrix row the account number is A.BALCO itself. The side of each entry is a grouped column,
    // so debits of 300 and 50 and a credit of 100 give a 'D' row of 350 and a 'C' row of 100.
    // Grouping is by position over the 17 columns before VALOR, so a new column must also be added
    // to the GROUP BY.
    return core::fillSlots(
               u"SELECT EXTRACT(YEAR FROM A.DATAE) AS EXERCICIO, A.CDPODER || A.CDORGAO AS ORGAO,"
               " COALESCE(PM.CONTA_MATRIZ, A.BALCO) AS ContaContabil, PM.TIPO_MATRIZ,"
               " '' AS DividaConsolidada, {surplus} AS CodigoSuperavitFinanceiro, {source} AS FONTE_STN,"
               " {sourceComplement} AS COMPFR_STN, {nature} AS CDCATEC, {function} AS CDFUNCAO,"
               " {subfunction} AS CDSUBFUNCAO, {restosYear} AS AnoInscricaoRestosPagar,"
               " '' AS CodigoDetalhamentoSubFuncao, {revenue} AS CODRE, {deduction} AS Deducao,"
               " CASE WHEN A.DEBIT <> 0 THEN 'D' WHEN A.CREDI <> 0 THEN 'C' ELSE B.D_C END AS NaturezaSaldo,"
               " {movementType} AS TipoMovimento,"
               " CASE WHEN SUM(A.DEBIT) <> 0 THEN SUM(A.DEBIT) WHEN SUM(A.CREDI) <> 0 THEN SUM(A.CREDI)"
               " ELSE NULL END AS VALOR"
               " FROM CONDIA_KAVO A"
               " INNER JOIN CONPLA_KAVO B ON (B.BALCO = A.BALCO AND B.DB = A.DB)"
               " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = A.UG AND ENT.DB = A.DB)"
               " LEFT JOIN DESCON ON (DESCON.CONTA = A.CONTA AND DESCON.DB = A.DB)"
               " LEFT JOIN RECDIS ON (RECDIS.FICHA = A.FICHA_REC AND RECDIS.DB = A.DB)"
               " LEFT JOIN RECDIS DED ON (DED.FICHA = A.FICHA_DEDUZ AND DED.DB = A.DB)"
               " LEFT JOIN CONPLA_KAVO_MATRIZ PM ON (PM.DB = A.DB AND PM.BALCO = A.BALCO)"
               " LEFT JOIN TABCATEC CT ON (CT.DB = A.DB AND CT.CATEC = A.CDCATEC)"
               " WHERE",
               { { u"surplus", superavit },
                   { u"source",
                       porTipo(QStringLiteral("'04', '05', '06', '07', '08', '09'"), QStringLiteral("A.FONTE_STN")) },
                   { u"sourceComplement",
                       porTipo(QStringLiteral("'04', '05', '06', '07', '09'"),
                           QStringLiteral("COALESCE(A.COMPFR_STN, '0000')")) },
                   { u"nature",
                       porTipo(
                           despesa, QStringLiteral("COALESCE(NULLIF(CT.COD_KAVO, ''), REPLACE(A.CDCATEC, '.', ''))")) },
                   { u"function", porTipo(despesa, QStringLiteral("A.CDFUNCAO")) },
                   { u"subfunction", porTipo(despesa, QStringLiteral("A.CDSUBFUNCAO")) },
                   { u"restosYear", porTipo(QStringLiteral("'09'"), QStringLiteral("A.ANO_DOC")) },
                   { u"revenue", codre }, { u"deduction", deducao }, { u"movementType", tipoMovimento } })
        + condicao + QStringLiteral(" AND") + FiltroEmpresa
        + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17");
}

void GeradorXml::RemessaBalancete()
{
    EscreveRemessa(
        { QStringLiteral("RemessaBalancete"), QStringLiteral("Balancetes"), QStringLiteral("Balancete"), true },
        [this] {
            // Period 13 sends movements and final balances in one file. Both halves come from the
            // same template, so their columns line up for the union, and the constant type 3 keeps
            // their rows distinct.
            if (Periodo() == u"13")
                return MontaSQLBalancete(QStringLiteral("17xx"), QStringLiteral("MOV")) + QStringLiteral(" UNION ALL ")
                    + MontaSQLBalancete(QStringLiteral("17xx"), QStringLiteral("SALDOFINAL"));
            return MontaSQLBalancete(QStringLiteral("17xx"), QString());
        },
        [this] {
            const QString fonte = Campo(QStringLiteral("FONTE_STN"));
            const QString complemento = Campo(QStringLiteral("COMPFR_STN"));
            // Deduction '3' marks the codes with the added '9', which need nine characters; the
            // others have eight.
            const QString naturezaReceita = FormataCampo(
                QStringLiteral("SR"), Campo(QStringLiteral("CODRE")), Campo(QStringLiteral("Deducao")) == u"3" ? 9 : 8);
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Exercicio"), Campo(QStringLiteral("EXERCICIO")));
            Elemento(QStringLiteral("Competencia"), Mexer + Periodo());
            Elemento(QStringLiteral("ContaContabil"), Campo(QStringLiteral("ContaContabil")));
            ElementoOuNil(QStringLiteral("CodigoPoderOrgao"), Campo(QStringLiteral("ORGAO")));
            ElementoOuNil(
                QStringLiteral("CodigoSuperavitFinanceiro"), Campo(QStringLiteral("CodigoSuperavitFinanceiro")));
            ElementoOuNil(QStringLiteral("DividaConsolidada"), Campo(QStringLiteral("DividaConsolidada")));
            // The raw value is tested before formatting, so a blank source becomes nil and never
            // reaches FormataCampo.
            if (fonte.trimmed().isEmpty())
                ElementoNil(QStringLiteral("FonteDestinacaoRecursos"));
            else
                Elemento(QStringLiteral("FonteDestinacaoRecursos"), FormataCampo(QStringLiteral("SR"), fonte, 4));
            ElementoOuNil(QStringLiteral("NaturezaReceita"), naturezaReceita);
            const QString natureza = Campo(QStringLiteral("CDCATEC"));
            if (natureza.trimmed().isEmpty())
                ElementoNil(QStringLiteral("NaturezaDespesa"));
            else
                Elemento(QStringLiteral("NaturezaDespesa"), FormataCampo(QStringLiteral("SR"), natureza, 8));
            ElementoOuNil(QStringLiteral("Funcao"), Campo(QStringLiteral("CDFUNCAO")));
            ElementoOuNil(QStringLiteral("SubFuncao"), Campo(QStringLiteral("CDSUBFUNCAO")));
            // An empty year is nil in both layouts. The text "0" is nil only outside the 2024
            // layout, which sends the 0 as it is.
            const QString anoInscricao = Campo(QStringLiteral("AnoInscricaoRestosPagar"));
            // 2026 takes a year 0 for none.
            if (anoInscricao.isEmpty() || (anoInscricao == u"0" && !Leiaute2024()))
                ElementoNil(QStringLiteral("AnoInscricaoRestosPagar"));
            else
                Elemento(QStringLiteral("AnoInscricaoRestosPagar"), anoInscricao);
            // Three cases: a complement is sent in four digits, a source without complement gets
            // "0000", and with neither the element is nil. Matrix type '08' shows the second case,
            // since the query gives it a source but no complement.
            if (!complemento.trimmed().isEmpty())
                Elemento(QStringLiteral("CodigoAcompanhamentoExecucaoOrcamentaria"),
                    FormataCampo(QStringLiteral("N"), complemento, 4));
            else if (!fonte.trimmed().isEmpty())
                Elemento(QStringLiteral("CodigoAcompanhamentoExecucaoOrcamentaria"), QStringLiteral("0000"));
            else
                ElementoNil(QStringLiteral("CodigoAcompanhamentoExecucaoOrcamentaria"));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
            Elemento(QStringLiteral("Tipo"), Campo(QStringLiteral("TipoMovimento")));
            Elemento(QStringLiteral("NaturezaSaldo"), Campo(QStringLiteral("NaturezaSaldo")));
            ElementoOuNil(QStringLiteral("Deducao"), Campo(QStringLiteral("Deducao")));
            // The element name depends on the layout, while the column read is the same for both.
            ElementoOuNil(Leiaute2024() ? QStringLiteral("CodigoDetalhamentoSubfunção")
                                        : QStringLiteral("CodigoDetalhamentoSubfuncao"),
                Campo(QStringLiteral("CodigoDetalhamentoSubFuncao")));
        });
}

} // namespace sigfis::xml
