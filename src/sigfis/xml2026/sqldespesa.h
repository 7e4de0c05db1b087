#pragma once

// SQL expressions shared by the expenditure files.
#include <QString>

namespace sigfis::xml2026::sqldespesa {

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

// "Sim" for a foreign creditor, "Nao" otherwise.
inline QString estrangeiro(const QString &credor)
{
    return QStringLiteral("CASE WHEN %1.ESTRANGEIRO = 'S' THEN 'Sim' ELSE 'Nao' END").arg(credor);
}

// The withholding type of a discount by its account (conta, an SQL expression) and the revenue code of its line.
inline QString tipoConsignacaoRetencao(const QString &conta)
{
    return QStringLiteral("CASE WHEN %1 LIKE '218810110%' THEN '1' WHEN %1 LIKE '218810115%' THEN '2'"
                          " WHEN %1 LIKE '218820102%' OR %1 LIKE '218830102%' OR RECDIS.CODRE LIKE '1215.01%' THEN '3'"
                          " WHEN %1 LIKE '2188_0199%' THEN '5' WHEN %1 LIKE '218810108%' THEN '7'"
                          " WHEN %1 LIKE '218820104%' OR %1 LIKE '218830104%' OR RECDIS.CODRE LIKE '1113.03%' THEN '6'"
                          " ELSE '8' END")
        .arg(conta);
}

// The user record of the login number that entered a row: the highest key of that login number and database.
inline QString juncaoUsuario(const QString &linha)
{
    return QStringLiteral(" LEFT JOIN SENHA ON (SENHA.LOGIN_NUMERO = %1.LOGIN_NUMERO AND SENHA.DB = %1.DB"
                          " AND SENHA.PK_SENHA = (SELECT MAX(S2.PK_SENHA) FROM SENHA S2"
                          " WHERE S2.LOGIN_NUMERO = %1.LOGIN_NUMERO AND S2.DB = %1.DB))")
        .arg(linha);
}

} // namespace sigfis::xml2026::sqldespesa
