#include "core/data/empenho.h"

namespace core {

namespace {

// Written as an equality on the commitment, which the engine follows through its index, and a check that no
// earlier first row exists; a comparison with a correlated MIN made it scan DESPES once per row.
QString primeiraLinha(const QString &despes, const QString &pkemp, const QString &db, bool semAnulacoes)
{
    const QString anulacoes = semAnulacoes ? QStringLiteral(" AND %1.PKEMPA IS NULL").arg(despes) : QString();
    const QString anterioresAnulacoes = semAnulacoes ? QStringLiteral(" AND ANTERIOR.PKEMPA IS NULL") : QString();
    return QStringLiteral("%1.PKEMP = %2 AND %1.DB = %3%4 AND NOT EXISTS (SELECT 1 FROM DESPES "
                          "ANTERIOR WHERE ANTERIOR.PKEMP = %1.PKEMP AND ANTERIOR.DB = %1.DB%5 "
                          "AND ANTERIOR.PK_DESPES < %1.PK_DESPES)")
        .arg(despes, pkemp, db, anulacoes, anterioresAnulacoes);
}

} // namespace

QString primeiraLinhaEmpenho(const QString &despes, const QString &pkemp, const QString &db)
{
    return primeiraLinha(despes, pkemp, db, true);
}

QString primeiraLinhaEmpenho(const QString &despes, const QString &origem)
{
    return primeiraLinhaEmpenho(despes, origem + QStringLiteral(".PKEMP"), origem + QStringLiteral(".DB"));
}

QString primeiraLinhaDoMovimento(const QString &despes, const QString &origem)
{
    return primeiraLinha(despes, origem + QStringLiteral(".PKEMP"), origem + QStringLiteral(".DB"), false);
}

QString umaLinhaPorEmpenho(const QString &fonte, const QString &colunas)
{
    return QStringLiteral("(SELECT DISTINCT %1 FROM %2)").arg(colunas, fonte);
}

} // namespace core
