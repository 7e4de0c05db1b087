// Multi-year plan files of the 2024 layout: the whole plan of the database every month, from the plan's own tables.
#include "udmgeraxml2024.h"

#include "core/data/databasenumber.h"
#include "core/helpers/conversion.h"

namespace sigfis::xml2024 {

namespace {

// The plan's four years are ANOFIM - 3 to ANOFIM, kept in the columns ANO1 to ANO4.
constexpr int anosDoPlano = 4;

} // namespace

// Gives one row per programme and plan end year, with the actions' amounts summed for the current
// exercise only. The year is matched to one of the columns ANO1 to ANO4 inside the SQL, because
// the plan's end year is known only per row.
void TDmGeraXML_2024::RemessaPPAPrograma()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPPAPrograma"), QStringLiteral("PPAProgramas"), QStringLiteral("PPAPrograma") },
        [this] {
            // A scalar subquery placed as text in each WHEN below, so the database itself compares
            // the exercise with the plan's end year.
            const QString exercicio
                = QStringLiteral("(SELECT FIRST 1 CAST(CC.MEXER AS INTEGER) FROM CADCLI CC%1)")
                      .arg(core::databaseFilter(m_dm, QStringLiteral("CC"), QStringLiteral("WHERE")));
            // With ANOFIM 2025 and exercise 2024, the branch for ano 3 matches (2025 - 1) and sums
            // ANO3. An exercise outside 2022 to 2025 matches no branch and leaves the value NULL,
            // whereas a matching year with no amounts gives 0.
            QString valor = QStringLiteral("CASE");
            for (int ano = 1; ano <= anosDoPlano; ++ano)
                valor += QStringLiteral(" WHEN %1 = D.ANOFIM - %2 THEN COALESCE(SUM(B.ANO%3), 0)")
                             .arg(exercicio)
                             .arg(anosDoPlano - ano)
                             .arg(ano);
            valor += QStringLiteral(" ELSE NULL END");
            // Used in both the SELECT and the GROUP BY, which must carry the same expression;
            // change it only here.
            const QString objetivo = QStringLiteral("CAST(SUBSTRING(C.OBJETIVO FROM 1 FOR 120) AS VARCHAR(120))");
            // The ANO column comes from Mexer as parsed here, while the CASE picks the amount by
            // the exercise read from CADCLI, so the two must agree. ANOFIM is grouped because the
            // CASE uses it outside the SUM.
            return QStringLiteral("SELECT * FROM (SELECT A.PROGRAMA AS COD_PROG, C.NOME AS DESCRICAO, %1 AS OBJETIVO,"
                                  " %2 AS ANO, %3 AS VALOR"
                                  " FROM PPA_PROGRAMA A"
                                  " INNER JOIN PPA_ACOES B ON (B.CODPROG = A.CODPROG AND B.DB = A.DB)"
                                  " INNER JOIN TABPROGRAMA C ON (C.PROGRAMA = A.PROGRAMA AND C.DB = A.DB)"
                                  " INNER JOIN PPA_CADASTRO D ON (D.CODLEI = A.CODLEI AND D.DB = A.DB)")
                       .arg(objetivo)
                       .arg(core::parseInteger(Mexer))
                       .arg(valor)
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("WHERE"))
                + QStringLiteral(" GROUP BY A.PROGRAMA, C.NOME, %1, D.ANOFIM) ORDER BY COD_PROG, ANO").arg(objetivo);
        },
        [this] { RegistroPPAPrograma(); });
}

void TDmGeraXML_2024::RemessaPPAProgramaIndicador()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPPAProgramaIndicador"), QStringLiteral("Indicadores"),
            QStringLiteral("PPAProgramaIndicador") },
        [this] {
            // Every goal gives one record per plan year: the planned value plus the changes of that year.
            QStringList anos;
            // With ANOFIM 2025, ano 1 gives the year 2022 from ANO1 and ano 4 gives 2025 from
            // ANO4.
            for (int ano = 1; ano <= anosDoPlano; ++ano) {
                // Summed in a subquery instead of joined, so a goal with several changes still
                // gives one row. A planned 100 with changes of 20 and -5 gives 15 as modified and
                // 115 as final; with no changes the result is 0 and 100.
                const QString alterado = QStringLiteral("COALESCE((SELECT SUM(M.ANO%1) FROM PPA_METAALT M"
                                                        " WHERE M.CODMETA = C.CODMETA AND M.DB = C.DB), 0)")
                                             .arg(ano);
                // The second arg() fills both uses of %2. The text it inserts already has its own
                // %1 replaced, so the last arg() finds only %3.
                anos << QStringLiteral("SELECT DISTINCT C.CODMETA, A.PROGRAMA AS COD_PROG, C.DESCRICAO,"
                                       " CAST(D.ANOFIM - %1 AS INTEGER) AS ANO, %2 AS VALOR_MODIFICADO,"
                                       " COALESCE(C.ANO%3, 0) + %2 AS VALOR_FINAL"
                                       " FROM PPA_METAS C"
                                       " INNER JOIN PPA_PROGRAMA A ON (A.CODPROG = C.CODPROG AND A.DB = C.DB)"
                                       " INNER JOIN PPA_CADASTRO D ON (D.CODLEI = A.CODLEI AND D.DB = A.DB)")
                            .arg(anosDoPlano - ano)
                            .arg(alterado)
                            .arg(ano)
                        + core::databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("WHERE"));
            }
            // The sort sits outside the union so that it orders the four years' rows together.
            return QStringLiteral("SELECT * FROM (") + anos.join(QStringLiteral(" UNION ALL "))
                + QStringLiteral(") ORDER BY COD_PROG, ANO");
        },
        [this] { RegistroPPAProgramaIndicador(); });
}

} // namespace sigfis::xml2024
