#include "reports/infra/empenho.h"

namespace reports::infra {

QString primeiraLinhaEmpenho(const QString &despes, const QString &pkemp, const QString &db)
{
    return QStringLiteral("%1.PK_DESPES = (SELECT MIN(PRIMEIRA.PK_DESPES) FROM DESPES PRIMEIRA "
                          "WHERE PRIMEIRA.PKEMP = %2 AND PRIMEIRA.DB = %3 AND PRIMEIRA.PKEMPA IS NULL)")
        .arg(despes, pkemp, db);
}

QString primeiraLinhaEmpenho(const QString &despes, const QString &origem)
{
    return primeiraLinhaEmpenho(despes, origem + QStringLiteral(".PKEMP"), origem + QStringLiteral(".DB"));
}

QString umaLinhaPorEmpenho(const QString &fonte, const QString &colunas)
{
    return QStringLiteral("(SELECT DISTINCT %1 FROM %2)").arg(colunas, fonte);
}

} // namespace reports::infra
