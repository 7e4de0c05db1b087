// Multi-year plan files: programs with the value of the exercise, and their indicators.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"

#include "core/data/databasenumber.h"
#include "core/helpers/conversion.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/query.h"

namespace sigfis::xml {

void GeradorXml::RemessaPPAPrograma()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPPAPrograma"), QStringLiteral("PPAProgramas"), QStringLiteral("PPAPrograma") },
        [this] {
            const QString exercicio
                = QStringLiteral("(SELECT FIRST 1 CC.MEXER FROM CADCLI CC%1)")
                      .arg(core::databaseFilter(m_dm, QStringLiteral("CC"), QStringLiteral("WHERE")));
            QString valor = QStringLiteral("CASE");
            for (int ano = 1; ano <= 4; ++ano) {
                // The plan cycle of the session's database number only: another database's cycle would pick
                // another plan year.
                valor += QStringLiteral(" WHEN EXISTS (SELECT 1 FROM PLA_CICLOPPA CIC WHERE CIC.ANO%1 = %2%3)"
                                        " THEN COALESCE(SUM(Prog.VLR%1_ATU), 0)")
                             .arg(ano)
                             .arg(exercicio, core::databaseFilter(m_dm, QStringLiteral("CIC"), QStringLiteral("AND")));
            }
            valor += QStringLiteral(" ELSE NULL END");
            const QString objetivo = QStringLiteral("CAST(SUBSTRING(CadProg.OBJETIVO FROM 1 FOR 120) AS VARCHAR(120))");
            return QStringLiteral("SELECT CadProg.PROGRAMA AS COD_PROG, CadProg.NOME AS DESCRICAO, %1 AS OBJETIVO,"
                                  " %2 AS ANO, %3 AS VALOR"
                                  " FROM PLA_PPAPROG Prog"
                                  " INNER JOIN TABPROGRAMA CadProg ON (CadProg.PK_TABPROGRAMA = Prog.FK_TABPROGRAMA)")
                       .arg(objetivo)
                       .arg(core::parseInteger(Mexer))
                       .arg(valor)
                + core::databaseFilter(m_dm, QStringLiteral("Prog"), QStringLiteral("WHERE"))
                + QStringLiteral(" GROUP BY CadProg.PROGRAMA, CadProg.NOME, %1 ORDER BY CadProg.PROGRAMA")
                      .arg(objetivo);
        },
        [this] { RegistroPPAPrograma(); });
}

void GeradorXml::RegistroPPAPrograma()
{
    Identificador();
    Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
    Elemento(QStringLiteral("Codigo"), Campo(QStringLiteral("COD_PROG")));
    Elemento(QStringLiteral("Descricao"), Campo(QStringLiteral("DESCRICAO")));
    Elemento(QStringLiteral("Ano"), Campo(QStringLiteral("ANO")));
    Elemento(QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR")), 16));
    Elemento(QStringLiteral("Objetivo"), core::RemoveQuebras(Campo(QStringLiteral("OBJETIVO")).left(120)));
}

void GeradorXml::RemessaPPAProgramaIndicador()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPPAProgramaIndicador"), QStringLiteral("Indicadores"),
            QStringLiteral("PPAProgramaIndicador") },
        [this] {
            return QStringLiteral(
                       "SELECT DISTINCT CadInd.DESCRICAO, Ind.PK_PLA_PPAINDICADOR AS CODMETA,"
                       " COALESCE(Ind.INDICE1_ALT, 0) AS VALOR_MODIFICADO,"
                       " COALESCE(Ind.INDICE1_ATU, 0) AS VALOR_FINAL, TB.PROGRAMA AS COD_PROG, %1 AS ANO"
                       " FROM PLA_PPAINDICADOR Ind"
                       " INNER JOIN PLA_PPACADINDICADOR CadInd"
                       " ON (CadInd.PK_PLA_PPACADINDICADOR = Ind.FK_PLA_PPACADINDICADOR)"
                       " INNER JOIN PPA_CADUNIMEDIDA UM ON (UM.PK_PPA_CADUNIMEDIDA = CadInd.FK_PPA_CADUNIMEDIDA)"
                       " INNER JOIN PLA_PPAPROG Prog ON (Prog.PK_PLA_PPAPROG = Ind.FK_PLA_PPAPROG)"
                       " INNER JOIN TABPROGRAMA TB ON (TB.PK_TABPROGRAMA = Prog.FK_TABPROGRAMA)")
                       .arg(core::parseInteger(Mexer))
                + core::databaseFilter(m_dm, QStringLiteral("Ind"), QStringLiteral("WHERE"));
        },
        [this] { RegistroPPAProgramaIndicador(); });
}

void GeradorXml::RegistroPPAProgramaIndicador()
{
    Identificador();
    Elemento(QStringLiteral("Nome"), Campo(QStringLiteral("DESCRICAO")));
    // The 2024 schema has no indicator code.
    if (!Leiaute2024())
        Elemento(QStringLiteral("CodigoIndicador"), Campo(QStringLiteral("CODMETA")));
    Elemento(QStringLiteral("ValorModificado"),
        FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR_MODIFICADO")), 16));
    Elemento(QStringLiteral("ValorFinal"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR_FINAL")), 16));
    Elemento(QStringLiteral("CodigoPPAPrograma"), Campo(QStringLiteral("COD_PROG")));
    Elemento(QStringLiteral("Ano"), Campo(QStringLiteral("ANO")));
    Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
}

} // namespace sigfis::xml
