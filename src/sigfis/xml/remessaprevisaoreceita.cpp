// Revenue forecast file.
#include "core/data/databasenumber.h"
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"

#include "platform/db/query.h"

namespace sigfis::xml {

// The forecast revenue by item and fund source, and the forecast deductions as negative amounts with a code
// "9" + the deduction's revenue code. Rows come only when the reference month is January.
QString GeradorXml::MontaSQLPrevisaoReceita(const QString &Tipo) const
{
    Q_UNUSED(Tipo); // the only caller asks for "17xx"
    const QString janeiro
        = QStringLiteral(" AND (CAST(:%1 AS DATE) = CAST(%2 AS DATE))").arg(parametroInicioAno, SDtIni);
    return QStringLiteral("SELECT SUBSTRING(REPLACE(B.CODRE, '.', '') FROM 1 FOR 8) AS CODRE, B.FONTE_STN,"
                          " CASE WHEN B.TOTOR < 0 THEN '2' ELSE '1' END AS DEDUCAO, SUM(B.TOTOR) AS TOTOR"
                          " FROM RECDIS B"
                          " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                          " WHERE B.EXTRA = 'N' AND (B.CODRE NOT LIKE '95%') AND (B.CODRE NOT LIKE '97%') AND")
        + FiltroEmpresa + janeiro + core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND"))
        + QStringLiteral(" GROUP BY 1, 2, 3"
                         " HAVING SUM(B.TOTOR) > 0"
                         " UNION"
                         " SELECT '9' || SUBSTRING(REPLACE(D.CODRE, '.', '') FROM 1 FOR 8) AS CODRE, B.FONTE_STN,"
                         " '3' AS DEDUCAO, -SUM(D.VALOR) AS TOTOR"
                         " FROM RECORC_DEDUCOES D"
                         " INNER JOIN RECDIS B ON (B.FICHA = D.FICHA AND B.DB = D.DB)"
                         " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                         " WHERE")
        + FiltroEmpresa + janeiro + core::databaseFilter(m_dm, QStringLiteral("D"), QStringLiteral("AND"))
        + QStringLiteral(" GROUP BY 1, 2, 3");
}

void GeradorXml::RemessaPrevisaoDeReceita()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPrevisaoDeReceita"), QStringLiteral("PrevisaoDeReceitas"),
            QStringLiteral("PrevisaoDeReceita") },
        [this] { return MontaSQLPrevisaoReceita(QStringLiteral("17xx")); },
        [this] {
            const QString deducao = Campo(QStringLiteral("DEDUCAO"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Ano"), Mexer);
            Elemento(QStringLiteral("CodigoItemReceita"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CODRE")), deducao == u"3" ? 9 : 8));
            Elemento(QStringLiteral("FonteRecursos"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("FONTE_STN")), 4));
            Elemento(QStringLiteral("ValorPrevisaoReceita"),
                FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("TOTOR")), 16));
            Elemento(QStringLiteral("Deducao"), deducao);
        });
}

} // namespace sigfis::xml
