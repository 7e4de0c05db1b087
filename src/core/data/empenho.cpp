#include "core/data/empenho.h"

namespace core {

QString primeiraLinhaEmpenho(const QString &despes, const QString &pkemp, const QString &db)
{
    // Written as an equality on the commitment, which the engine follows through its index, and a check that no
    // earlier row exists; a comparison with a correlated MIN made it scan DESPES once per row.
    return QStringLiteral("%1.PKEMP = %2 AND %1.DB = %3 AND NOT EXISTS (SELECT 1 FROM DESPES ANTERIOR"
                          " WHERE ANTERIOR.PKEMP = %1.PKEMP AND ANTERIOR.DB = %1.DB"
                          " AND ANTERIOR.PK_DESPES < %1.PK_DESPES)")
        .arg(despes, pkemp, db);
}

QString primeiraLinhaEmpenho(const QString &despes, const QString &origem)
{
    return primeiraLinhaEmpenho(despes, origem + QStringLiteral(".PKEMP"), origem + QStringLiteral(".DB"));
}

QString primeiraLinhaDoMovimento(const QString &despes, const QString &movimento)
{
    return primeiraLinhaEmpenho(despes, movimento + QStringLiteral(".PKEMP + 0"), movimento + QStringLiteral(".DB"));
}

QString umaLinhaPorEmpenho(const QString &fonte, const QString &colunas)
{
    return QStringLiteral("(SELECT DISTINCT %1 FROM %2)").arg(colunas, fonte);
}

} // namespace core
