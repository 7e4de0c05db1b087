// Collected revenue file.
#include "core/data/databasenumber.h"
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"

#include "platform/db/query.h"

namespace sigfis::xml {

// The month's collections per revenue item, national source and complement, refunds apart; then the deductions
// (movements of lines coded 95 or 97) under "9" + the reduced item's code. Each row reports its sum as a positive
// amount; the UNION collapses identical rows of the two parts.
QString GeradorXml::MontaSQLReceitaArrecadada(const QString &Tipo) const
{
    Q_UNUSED(Tipo); // the only caller asks for "17xx"
    const QString valor = QStringLiteral("CASE WHEN SUM(A.VAREC) < 0 THEN CAST(SUM(A.VAREC) AS NUMERIC(14,2)) * -1"
                                         " ELSE SUM(A.VAREC) END AS Valor");
    const QString periodo = QStringLiteral(" (%1)").arg(periodCondition(QStringLiteral("A.DTREC")));
    return QStringLiteral("SELECT SUBSTRING(REPLACE(B.CODRE, '.', '') FROM 1 FOR 8) AS CodigoItemReceita,"
                          " B.FONTE_STN AS FonteRecursos,"
                          " CASE WHEN A.VAREC < 0 THEN 'Sim' ELSE 'Nao' END AS Estorno,"
                          " CASE WHEN A.VAREC < 0 THEN '2' ELSE '1' END AS Deducao,"
                          " COALESCE(B.COMPFR_STN, 0) AS ComplementoFonte, %1"
                          " FROM RECEIT A"
                          " INNER JOIN RECDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"
                          " INNER JOIN RECTAB ON (RECTAB.CODRE = B.CODRE AND RECTAB.DB = B.DB)"
                          " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                          " WHERE%2 AND (B.CODRE NOT LIKE '95%') AND (B.CODRE NOT LIKE '97%') AND (B.EXTRA = 'N')"
                          " AND (A.VAREC <> 0) AND")
               .arg(valor, periodo)
        + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5"
                         " UNION"
                         " SELECT '9' || SUBSTRING(REPLACE(B.CODRE, '.', '') FROM 1 FOR 8) AS CodigoItemReceita,"
                         " B.FONTE_STN AS FonteRecursos,"
                         " CASE WHEN A.VAREC > 0 THEN 'Sim' ELSE 'Nao' END AS Estorno,"
                         " '3' AS Deducao,"
                         " COALESCE(B.COMPFR_STN, 0) AS ComplementoFonte, %1"
                         " FROM RECEIT A"
                         " INNER JOIN RECDIS B ON (B.FICHA = A.FICHADEDUZ AND B.DB = A.DB)"
                         " INNER JOIN RECDIS C ON (C.FICHA = A.FICHA AND C.DB = A.DB)"
                         " INNER JOIN RECTAB ON (RECTAB.CODRE = B.CODRE AND RECTAB.DB = B.DB)"
                         " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                         " WHERE%2 AND ((C.CODRE LIKE '95%') OR (C.CODRE LIKE '97%')) AND (A.VAREC <> 0) AND")
              .arg(valor, periodo)
        + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5");
}

void GeradorXml::RemessaReceitaArrecadada()
{
    EscreveRemessa(
        { QStringLiteral("RemessaReceitaArrecadada"), QStringLiteral("ReceitasArrecadadas"),
            QStringLiteral("ReceitaArrecadada") },
        [this] { return MontaSQLReceitaArrecadada(QStringLiteral("17xx")); },
        [this] {
            const QString deducao = Campo(QStringLiteral("Deducao"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Mexer + Mes);
            Elemento(QStringLiteral("CodigoItemReceita"),
                FormataCampo(
                    QStringLiteral("SR"), Campo(QStringLiteral("CodigoItemReceita")), deducao == u"3" ? 9 : 8));
            Elemento(QStringLiteral("FonteRecursos"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("FonteRecursos")), 4));
            Elemento(QStringLiteral("CodigoAcompanhamentoExecucaoOrcamentaria"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("ComplementoFonte")), 4));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("Valor")));
            Elemento(QStringLiteral("Deducao"), deducao);
            Elemento(QStringLiteral("Estorno"), Campo(QStringLiteral("Estorno")));
        });
}

} // namespace sigfis::xml
