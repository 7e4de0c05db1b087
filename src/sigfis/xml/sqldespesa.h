#pragma once

// SQL expressions shared by the expenditure files.
#include "core/data/empenho.h"
#include "core/data/sqlslots.h"

#include <QString>
#include <QStringList>

namespace sigfis::xml::sqldespesa {

// The budget unit's court code, or characters 3 to 6 of its location code when it has none.
inline QString unidadeOrcamentaria(const QString &unidade = QStringLiteral("U"))
{
    return QStringLiteral("COALESCE(%1.CODAUDESP, SUBSTRING(%1.CODLO FROM 3 FOR 4))").arg(unidade);
}

// The court's expenditure nature: its classification's court code, else the line's CATEC without points; the
// first six characters when cut.
inline QString naturezaDespesa(const QString &classificacao, const QString &linha, bool cortada)
{
    const QString natureza = QStringLiteral("CASE WHEN COALESCE(%1.COD_KAVO, '') = '' THEN REPLACE(%2.CATEC, '.', '')"
                                            " ELSE %1.COD_KAVO END")
                                 .arg(classificacao, linha);
    return cortada ? QStringLiteral("SUBSTRING(%1 FROM 1 FOR 6)").arg(natureza) : natureza;
}

// The commitment <alias> of a movement <origem> (a payment, a liquidation, a withholding), by its first row: a
// commitment of several DESPES rows counts once.
inline QString juncaoDespesaDoMovimento(const QString &alias, const QString &origem)
{
    return QStringLiteral(" INNER JOIN DESPES %1 ON (%2)").arg(alias, core::primeiraLinhaEmpenho(alias, origem));
}

// The first row <despes> of the commitment of a dated movement <movimento> that the statement starts from.
inline QString primeiraLinhaDoMovimento(const QString &despes, const QString &movimento)
{
    return core::primeiraLinhaDoMovimento(despes, movimento);
}

// " FROM": the liquidations <liquidacao> of the period (periodo, the condition on their date) of the commitments
// whose first row <empenho> is on a restos-a-pagar budget line <linha> (the caller tests the line in its WHERE):
// the statement starts from the budget lines, which are few and do not grow with the exercise, and reaches each
// commitment's first row by its line key and the line's liquidations by their commitment's index, not every
// liquidation of the year (the liquidation's date has no index). The expressions "+ 0" keep the engine from
// starting at the commitments or the liquidations; the period is tested in the join, before the WHERE's
// look-ups of each liquidation.
inline QString liquidacoesDasLinhasDeRestos(
    const QString &linha, const QString &empenho, const QString &liquidacao, const QString &periodo)
{
    return QStringLiteral(" FROM DESDIS %1"
                          " INNER JOIN DESPES %2 ON (%2.FK_DESDIS = %1.PK_DESDIS + 0 AND %2.FICHA = %1.FICHA + 0"
                          " AND %2.DB = %1.DB AND NOT EXISTS (SELECT 1 FROM DESPES ANTERIOR"
                          " WHERE ANTERIOR.PKEMP = %2.PKEMP AND ANTERIOR.DB = %2.DB"
                          " AND ANTERIOR.PK_DESPES < %2.PK_DESPES))"
                          " INNER JOIN VIEWLIQ %3 ON (%3.PKEMP = %2.PKEMP + 0 AND %3.DB = %2.DB AND %4)")
        .arg(linha, empenho, liquidacao, periodo);
}

// A commitment row <despes> that points to another commitment through PKEMPA (an annulment, a restos
// cancellation): the whole range of the column, true of every row whose PKEMPA is filled, so that the engine reads
// the rows that point to another commitment through the index of PKEMPA, which ordinary commitments leave empty,
// and not every commitment of the year (the commitment's date has no index). The engine reads the rows an index
// finds in their stored order.
inline QString apontaOutroEmpenho(const QString &despes)
{
    return QStringLiteral("%1.PKEMPA >= -2147483648").arg(despes);
}

// " ORDER BY": the rows in the stored order of the movement <movimento> (a liquidation, a commitment row), the order
// of a statement that reads every one of them as stored.
inline QString ordemDoMovimento(const QString &movimento)
{
    return QStringLiteral(" ORDER BY REVERSE(%1.RDB$DB_KEY)").arg(movimento);
}

// " ORDER BY": the rows by the stored order of the commitment's first row <despes>, then of the movement
// <movimento>, the order of a statement that reads every commitment as stored and then each one's movements by
// its index. A statement that starts from the period's movements keeps that order through it. A row key's bytes
// reversed follow its record number.
inline QString ordemDoEmpenhoEDoMovimento(const QString &despes, const QString &movimento)
{
    return QStringLiteral(" ORDER BY REVERSE(%1.RDB$DB_KEY), REVERSE(%2.RDB$DB_KEY)").arg(despes, movimento);
}

// The classification row of a commitment row: same database and the five parts of the expense classification.
inline QString juncaoClassificacao(const QString &classificacao, const QString &despesa)
{
    return QStringLiteral("(%1.DB = %2.DB AND %1.CATEGORIA = %2.CATEGORIA AND %1.GRUPO = %2.GRUPO"
                          " AND %1.MODALIDADE = %2.MODALIDADE AND %1.ELEMENTO = %2.ELEMENTO"
                          " AND %1.DESDOBRO = %2.DESDOBRO)")
        .arg(classificacao, despesa);
}

// The action type of TABPROJATIV.TIPO: projects 1, activities 2, the other kinds 3, null otherwise.
inline QString tipoProjativ(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.TIPO = '1' THEN '1' WHEN %1.TIPO = '2' THEN '2'"
                          " WHEN %1.TIPO IN ('3', '4') THEN '3' END")
        .arg(alias);
}

// A creditor's kind: 1 company, 2 person, 3 other; 4 payroll creditor when asked.
inline QString tipoPessoa(const QString &credor, bool comFolha)
{
    const QString tipo
        = QStringLiteral("CASE WHEN %1.CODTIP = '01' THEN '1' WHEN %1.CODTIP = '02' THEN '2' ELSE '3' END").arg(credor);
    return comFolha ? QStringLiteral("CASE WHEN %1.FOLHA_PAGAMENTO_KAVO = 'S' THEN '4' ELSE %2 END").arg(credor, tipo)
                    : tipo;
}

// The column ESTRANGEIRO, followed by a comma: "Sim" for a foreign creditor, "Nao" otherwise. Empty where the
// layout sends no foreign-creditor element, whose databases may lack the column.
inline QString estrangeiro(const QString &credor, bool enviado)
{
    return enviado
        ? QStringLiteral(" CASE WHEN %1.ESTRANGEIRO = 'S' THEN 'Sim' ELSE 'Nao' END AS ESTRANGEIRO,").arg(credor)
        : QString();
}

// The withholding type of a discount by its account (conta, an SQL expression) and, when porReceita, the revenue
// code of its line.
inline QString tipoConsignacaoRetencao(const QString &conta, bool porReceita = true)
{
    const QString receita3 = porReceita ? QStringLiteral(" OR RECDIS.CODRE LIKE '1215.01%'") : QString();
    const QString receita6 = porReceita ? QStringLiteral(" OR RECDIS.CODRE LIKE '1113.03%'") : QString();
    return QStringLiteral("CASE WHEN %1 LIKE '218810110%' THEN '1' WHEN %1 LIKE '218810115%' THEN '2'"
                          " WHEN %1 LIKE '218820102%' OR %1 LIKE '218830102%'%2 THEN '3'"
                          " WHEN %1 LIKE '2188_0199%' THEN '5' WHEN %1 LIKE '218810108%' THEN '7'"
                          " WHEN %1 LIKE '218820104%' OR %1 LIKE '218830104%'%3 THEN '6'"
                          " ELSE '8' END")
        .arg(conta, receita3, receita6);
}

// " GROUP BY 1, 2, ..., n": the first n columns of the selection.
inline QString agrupaColunas(int n)
{
    QStringList colunas;
    for (int i = 1; i <= n; ++i)
        colunas << QString::number(i);
    return QStringLiteral(" GROUP BY ") + colunas.join(QStringLiteral(", "));
}

// The user record of the login number that entered a row: the highest key of that login number and database.
inline QString juncaoUsuario(const QString &linha)
{
    return QStringLiteral(" LEFT JOIN SENHA ON (SENHA.LOGIN_NUMERO = %1.LOGIN_NUMERO AND SENHA.DB = %1.DB"
                          " AND SENHA.PK_SENHA = (SELECT MAX(S2.PK_SENHA) FROM SENHA S2"
                          " WHERE S2.LOGIN_NUMERO = %1.LOGIN_NUMERO AND S2.DB = %1.DB))")
        .arg(linha);
}

// 'S' for a liquidation or commitment of the payroll, else 'N'.
inline QString empenhoFolha(const QString &liquidacao, const QString &empenho)
{
    return QStringLiteral("CASE WHEN COALESCE(%1.FOLHA_ID_LIQ, %2.FOLHA_CTRL_ID) IS NOT NULL THEN 'S' ELSE 'N' END")
        .arg(liquidacao, empenho);
}

// The kind of a liquidation's document by its text: invoice 1, payroll 2, per diem 4, other 3.
inline QString tipoDocumento(const QString &liquidacao)
{
    return QStringLiteral(
        "CASE WHEN %1.DOC LIKE '%NOTA FISCAL%' THEN '1' WHEN %1.DOC LIKE '%FOLHA DE PAGAMEN%' THEN '2'"
        " WHEN %1.DOC LIKE '%DIÁRIA%' THEN '4' ELSE '3' END")
        .arg(liquidacao);
}

// A value of a per-diem request AD from one of its tables Z: the first row in the order given; filtro is the
// session's database-number clause over Z.
inline QString deRequisicao(const QString &coluna, const QString &tabela, const QString &ordem, const QString &filtro)
{
    return QStringLiteral("(SELECT FIRST 1 Z.%1 FROM %2 Z WHERE Z.IDSOLIC = AD.IDSOLIC%3 ORDER BY %4)")
        .arg(coluna, tabela, filtro, ordem);
}

// A column of the request's first member.
inline QString doPrimeiroMembro(const QString &coluna, const QString &filtro)
{
    return deRequisicao(
        coluna, QStringLiteral("ADIANT_SOLIC_INTEG"), QStringLiteral("Z.PK_ADIANT_SOLIC_INTEG"), filtro);
}

// The request's days (its expense lines of more than zero), its first departure, the arrival and destination of its
// last leg, whether that leg stayed in the country ("1", abroad "0": the court's schema documents the indicator as
// a boolean, national or not), and its purpose.
inline QString colunasViagem(const QString &filtro)
{
    const auto daUltimaViagem = [&](const QString &coluna) {
        return deRequisicao(
            coluna, QStringLiteral("ADIANT_SOLIC_VIAGEM"), QStringLiteral("Z.DTCHEGADA DESC NULLS LAST"), filtro);
    };
    return core::fillSlots(u"COALESCE((SELECT SUM(Z.QUANT) FROM ADIANT_SOLIC_DESPESA Z WHERE Z.IDSOLIC = AD.IDSOLIC"
                           " AND Z.QUANT > 0{database}), 0) AS QUANTIDADEDIARIAS,"
                           " {departure} AS DATASAIDA, {arrival} AS DATARETORNO, {state} AS ESTADODESTINO,"
                           " {city} AS CIDADEDESTINO, {country} AS PAISDESTINO,"
                           " CASE WHEN {abroad} = 'S' THEN '0' ELSE '1' END AS INDICADORDESTINO,"
                           " COALESCE(SUBSTRING(AD.FINALIDADE FROM 1 FOR 200), 'NAO ESPECIFICADO') AS OBJETODIARIA",
        { { u"database", filtro },
            { u"departure",
                deRequisicao(QStringLiteral("DTSAIDA"), QStringLiteral("ADIANT_SOLIC_VIAGEM"),
                    QStringLiteral("Z.DTSAIDA NULLS LAST"), filtro) },
            { u"arrival", daUltimaViagem(QStringLiteral("DTCHEGADA")) },
            { u"state", daUltimaViagem(QStringLiteral("UFDESTINO")) },
            { u"city", daUltimaViagem(QStringLiteral("DESTINO")) },
            { u"country", daUltimaViagem(QStringLiteral("PAIS_DESTINO")) },
            { u"abroad", daUltimaViagem(QStringLiteral("DESTINO_EXTERIOR")) } });
}

// The withholding rows of key -1 of the liquidation :PKEMP/:NUMLIQ (alias R), with their revenue line, the
// liquidation's commitment and creditor, and the revenue line's MSC account (PM).
inline QString retencoesDaLiquidacao()
{
    return QStringLiteral(" FROM DESCSUB R"
                          " INNER JOIN RECDIS ON (RECDIS.FICHA = R.FICHA AND RECDIS.DB = R.DB)"
                          " INNER JOIN DESSUB ON (DESSUB.PK_DESSUB = R.FK_DESSUB)"
                          " INNER JOIN VIEWLIQ V ON (V.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ)"
                          " INNER JOIN DESPES ON (DESPES.PK_DESPES = V.FK_DESPES)"
                          " INNER JOIN DESFOR ON (DESFOR.CODIF = DESPES.CODIF AND DESFOR.DB = DESPES.DB)"
                          " LEFT JOIN CONPLA_KAVO_MATRIZ PM ON (PM.DB = RECDIS.DB AND PM.BALCO = RECDIS.BALCO_KAVO)");
}

// A liquidation A without invoice and without fiscal document, each looked up with its database-number clause. The
// commitment key is read from A's commitment row B (the same key): the engine tests them on the period's
// liquidations joined to their commitment, not on every liquidation before its date.
inline QString semNotaNemDocumentoFiscal(const QString &filtroNota, const QString &filtroDocumento)
{
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM NOTA WHERE NOTA.PKEMP = B.PKEMP AND NOTA.NUMSUB = A.NUMSUB%1)"
                          " AND NOT EXISTS (SELECT 1 FROM VIEWLIQ_DOCFISCAL WHERE VIEWLIQ_DOCFISCAL.PKEMP = B.PKEMP"
                          " AND VIEWLIQ_DOCFISCAL.NUMSUB = A.NUMSUB%2)")
        .arg(filtroNota, filtroDocumento);
}

} // namespace sigfis::xml::sqldespesa
