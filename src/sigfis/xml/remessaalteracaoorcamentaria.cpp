// Budget changes of the month: decrees on expenditure lines and updates of the revenue forecast.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/databasenumber.h"
#include "core/data/sqlslots.h"
#include "platform/db/query.h"

namespace sigfis::xml {

// Gives EscreveRemessa the element names, a function that builds the statement and a function that
// writes a record's elements from its columns. The two functions are tied by the column aliases:
// an alias changed in the statement must change in the matching Campo call. Both ask Leiaute2024
// about the reversal column, and their answers must agree.
void GeradorXml::RemessaAlteracaoOrcamentariaDespesa()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAlteracaoOrcamentariaDespesa"), QStringLiteral("AlteracoesOrcamentariasDespesas"),
            QStringLiteral("AlteracaoOrcamentariaDespesa") },
        [this] {
            // Additions by decree, then (2026 layout) the reversals of such additions, written positive.
            const bool comEstorno = !Leiaute2024();
            // Builds one SELECT; only the summed amount and the condition on its sign differ
            // between calls. The GROUP BY goes by position: 18 columns stand before the sum, 19
            // with ESTORNO, so a column added or removed must change that list. Entries equal in
            // all of them become one record with their values added. B.IE is not written to the
            // file but still separates records. The WHERE ends in AND, so FiltroEmpresa must bring
            // a condition.
            const auto selecao = [this, comEstorno](const QString &valor, const QString &filtro) {
                // Both CASEs take the first match. For FONTEABERTURA, B.IE from 1 to 4 wins over
                // TIPOMOV: IE 4 gives '5' even when TIPOMOV is 'T'. For TIPOALTERACAO, a line with
                // DOTAC 0 and CREDITO 'EX' or 'ES' is settled by REABERTURA, a null counting as
                // 'N', before the sign of B.VALOR is looked at. The sign tested is the stored one,
                // not that of the summed amount, so '1' can come only from the reversals.
                return core::fillSlots(
                           u"SELECT C.PODER || C.ORGAO AS ORGAO, {budgetUnit} AS UNIDADEORCAMENTARIA,"
                           " '1' AS TIPOINSTRUMENTOALTERACAO, B.DTLAN, D.DATAPUB, D.LEI, D.DTLEI, C.FUNCAO, "
                           "C.SUBFUNCAO,"
                           " C.PROGRAMA, C.PROJATIV, {nature} AS CATEC, C.FONTE_STN AS FONTERECURSO,"
                           "{reversal} {actionType} AS TIPO_PROJATIV,"
                           " CASE WHEN B.IE = 1 THEN '1' WHEN B.IE = 2 THEN '2' WHEN B.IE = 3 THEN '3'"
                           " WHEN B.IE = 4 THEN '5' WHEN D.TIPOMOV = 'T' THEN '6' WHEN D.TIPOMOV = 'R' THEN '7'"
                           " WHEN D.TIPOMOV = 'F' THEN '8' END AS FONTEABERTURA,"
                           " CASE WHEN C.DOTAC = 0 AND C.CREDITO = 'EX' AND COALESCE(C.REABERTURA, 'N') <> 'S' THEN '4'"
                           " WHEN C.DOTAC = 0 AND C.CREDITO = 'ES' AND COALESCE(C.REABERTURA, 'N') <> 'S' THEN '3'"
                           " WHEN C.DOTAC = 0 AND C.CREDITO = 'EX' AND C.REABERTURA = 'S' THEN '6'"
                           " WHEN C.DOTAC = 0 AND C.CREDITO = 'ES' AND C.REABERTURA = 'S' THEN '5'"
                           " WHEN B.VALOR < 0 AND (C.DOTAC <> 0 OR (C.DOTAC = 0 AND C.CREDITO = 'OR')) THEN '1'"
                           " ELSE '2' END AS TIPOALTERACAO,"
                           " B.IE, D.DECRETONUM AS DECRETO, SUM({amount}) AS VALOR"
                           " FROM DESDIS C"
                           " INNER JOIN DESALD B ON (B.FICHA = C.FICHA AND B.DB = C.DB)"
                           " INNER JOIN CADDECRETO D ON (D.DECRETO = B.DECRETO AND D.DB = B.DB)"
                           " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                           " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = C.PROJATIV AND TP.DB = C.DB)"
                           " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                           " INNER JOIN TABCATEC CT ON (CT.PK_TABCATEC = C.FK_TABCATEC)"
                           " WHERE {period} AND {sign} AND",
                           { { u"budgetUnit", sqldespesa::unidadeOrcamentaria() },
                               { u"nature",
                                   sqldespesa::naturezaDespesa(QStringLiteral("CT"), QStringLiteral("C"), true) },
                               { u"reversal",
                                   comEstorno ? QStringLiteral(" CASE WHEN B.DECRETO_ORIG IS NOT NULL"
                                                               " OR B.FK_DECRETO_ORIG IS NOT NULL THEN 'Sim'"
                                                               " ELSE 'Nao' END AS ESTORNO,")
                                              : QString() },
                               { u"actionType", sqldespesa::tipoProjativ(QStringLiteral("TP")) }, { u"amount", valor },
                               { u"period", periodCondition(QStringLiteral("B.DTLAN")) }, { u"sign", filtro } })
                    + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("C"), QStringLiteral("AND"))
                    + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18")
                    + (comEstorno ? QStringLiteral(", 19") : QString());
            };
            // Without the reversal column, an entry with a positive value is taken whether or not
            // it has a DECRETO_ORIG.
            if (!comEstorno)
                return selecao(QStringLiteral("B.VALOR"), QStringLiteral("B.VALOR > 0"));
            // The two conditions exclude each other, so no entry is counted twice. A stored -500
            // with a DECRETO_ORIG comes out as 500. Both halves come from the same function
            // because UNION ALL needs the same columns in the same order.
            return selecao(QStringLiteral("B.VALOR"), QStringLiteral("B.VALOR > 0 AND B.DECRETO_ORIG IS NULL"))
                + QStringLiteral(" UNION ALL ")
                + selecao(QStringLiteral("B.VALOR * -1"), QStringLiteral("B.VALOR < 0 AND B.DECRETO_ORIG IS NOT NULL"));
        },
        [this] {
            const auto data
                = [this](const QString &coluna) { return FormataCampo(QStringLiteral("D"), Campo(coluna), 10); };
            Identificador();
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            // This is DECRETONUM under the alias DECRETO, not the D.DECRETO that joins the decree
            // to its entries.
            Elemento(QStringLiteral("NumeroInstrumentoAlteracao"), Campo(QStringLiteral("DECRETO")));
            // The 2024 statement has no ESTORNO column, so it may be read only under the same
            // condition that put it there.
            if (!Leiaute2024())
                Elemento(QStringLiteral("Estorno"), Campo(QStringLiteral("ESTORNO")));
            Elemento(QStringLiteral("AnoAlteracao"), Mexer);
            Elemento(QStringLiteral("TipoInstrumentoAlteracao"), Campo(QStringLiteral("TIPOINSTRUMENTOALTERACAO")));
            // The entry's own date, the one the period is checked against. It is also grouped by,
            // so a decree with entries on two days gives separate records.
            Elemento(QStringLiteral("DataInstrumentoAlteracao"), data(QStringLiteral("DTLAN")));
            Elemento(QStringLiteral("DataPublicacao"), data(QStringLiteral("DATAPUB")));
            Elemento(QStringLiteral("NumeroLeiAutorizativa"), Campo(QStringLiteral("LEI")));
            Elemento(QStringLiteral("DataLeiAutorizativa"), data(QStringLiteral("DTLEI")));
            Elemento(QStringLiteral("TipoAlteracao"), Campo(QStringLiteral("TIPOALTERACAO")));
            Elemento(QStringLiteral("FonteAbertura"), Campo(QStringLiteral("FONTEABERTURA")));
            Elemento(QStringLiteral("CodigoFuncao"), Campo(QStringLiteral("FUNCAO")));
            Elemento(QStringLiteral("CodigoSubFuncao"), Campo(QStringLiteral("SUBFUNCAO")));
            Elemento(QStringLiteral("CodigoPrograma"), Campo(QStringLiteral("PROGRAMA")));
            Elemento(QStringLiteral("TipoAcao"), Campo(QStringLiteral("TIPO_PROJATIV")));
            Elemento(QStringLiteral("CodigoAcao"), Campo(QStringLiteral("PROJATIV")));
            Elemento(QStringLiteral("NaturezaDespesa"), Campo(QStringLiteral("CATEC")));
            Elemento(QStringLiteral("FonteRecurso"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("FONTERECURSO")), 4));
            // Reversals were already turned positive in the statement, so no sign is changed here.
            Elemento(QStringLiteral("ValorAlteracao"),
                FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR")), 16));
            // The same code as TipoAlteracao: a change to that CASE reaches both elements.
            Elemento(QStringLiteral("CodigoCreditoAdicional"), Campo(QStringLiteral("TIPOALTERACAO")));
        });
}

// Joins two SELECTs over the entries of RECALP. In both, alias B is the revenue the record is
// written under, giving the code, the source and the company. For an ordinary entry it is the
// entry's own account; for a deduction it is the one in FICHA_DEDUZ, and C is the entry's account,
// used to test the group. A deduction whose FICHA_DEDUZ finds no account is dropped by the inner
// join.
QString GeradorXml::MontaSQLAlteracaoReceita() const
{
    // The budget law and the opening decree of the exercise, from the budget parameters.
    const auto parametro = [this](const QString &coluna) {
        // Used as a single value inside the SELECT, so PARAMORC must give at most one row for the
        // database filter; with none, the column is null. The filter opens with WHERE here because
        // no condition comes before it.
        return QStringLiteral("(SELECT PARAMORC.%1 FROM PARAMORC").arg(coluna)
            + core::databaseFilter(m_dm, QStringLiteral("PARAMORC"), QStringLiteral("WHERE")) + QStringLiteral(")");
    };
    // The joins passed in must define alias B, which the shared text reads for FONTE_STN, EMPRESA
    // and DB.
    const auto selecao = [&](const QString &codigo, const QString &tipo, const QString &deducao, const QString &juncoes,
                             const QString &contas) {
        // TIPOATUALIZACAO is grouped by, so increases and decreases are not netted: +300 and -100
        // on one day for one revenue stay two rows instead of one of 200. The first seven columns
        // are the grouped ones, and the sum has to stay after them.
        return QStringLiteral("SELECT A.DTLAN, %1 AS CODIGOITEMRECEITA, %2 AS TIPOATUALIZACAO, %3 AS LEI,"
                              " %4 AS DECRETO, B.FONTE_STN AS FONTERECURSOS, %5 AS DEDUCAO, SUM(A.VALOR) AS VALOR"
                              " FROM RECALP A")
                   .arg(codigo, tipo, parametro(QStringLiteral("LEI")), parametro(QStringLiteral("DECABERTURA")),
                       deducao)
            + juncoes
            + QStringLiteral(" INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                             " WHERE %1 AND %2 AND")
                  .arg(periodCondition(QStringLiteral("A.DTLAN")), contas)
            + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
            + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7");
    };
    // The dots go first, then eight characters are kept: '1.1.1.8.01.1.1.00' gives '11180111', and
    // a deduction from it '911180111'. The test for groups 95 and 97 reads CODRE as stored, dots
    // included. On deductions the sign is read the other way round: a positive value gives type
    // '2', where an ordinary revenue gets '1'.
    const QString codigo = QStringLiteral("SUBSTRING(REPLACE(B.CODRE, '.', '') FROM 1 FOR 8)");
    // Ordinary revenues, then the deductions booked on accounts of groups 95 and 97 under the revenue they deduct.
    return selecao(codigo, QStringLiteral("CASE WHEN A.VALOR < 0 THEN '2' ELSE '1' END"),
               QStringLiteral("CASE WHEN B.TOTOR >= 0 THEN '1' ELSE '2' END"),
               QStringLiteral(" INNER JOIN RECDIS B ON (B.FICHA = A.FICHA AND B.DB = A.DB)"),
               QStringLiteral("SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95', '97')"))
        + QStringLiteral(" UNION ALL ")
        + selecao(QStringLiteral("'9' || ") + codigo, QStringLiteral("CASE WHEN A.VALOR > 0 THEN '2' ELSE '1' END"),
            QStringLiteral("'3'"),
            QStringLiteral(" INNER JOIN RECDIS B ON (B.FICHA = A.FICHA_DEDUZ AND B.DB = A.DB)"
                           " INNER JOIN RECDIS C ON (C.FICHA = A.FICHA AND C.DB = A.DB)"),
            QStringLiteral("SUBSTRING(C.CODRE FROM 1 FOR 2) IN ('95', '97')"));
}

// Writes a record for each row of MontaSQLAlteracaoReceita, whose aliases the Campo calls must
// match. Unlike the expenditure file, it has no part that depends on the layout.
void GeradorXml::RemessaAlteracaoOrcamentariaReceita()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAlteracaoOrcamentariaReceita"), QStringLiteral("AlteracoesOrcamentariasReceitas"),
            QStringLiteral("AlteracaoOrcamentariaReceita") },
        [this] { return MontaSQLAlteracaoReceita(); },
        [this] {
            const QString deducao = Campo(QStringLiteral("DEDUCAO"));
            // DEDUCAO "3" marks the rows of the second SELECT, whose code has the extra '9' in
            // front. They need nine characters where the others need eight, so the prefix, the
            // mark and this width must change together.
            const QString item = FormataCampo(
                QStringLiteral("SR"), Campo(QStringLiteral("CODIGOITEMRECEITA")), deducao == u"3" ? 9 : 8);
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(
                QStringLiteral("DataAlteracao"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DTLAN")), 10));
            Elemento(QStringLiteral("CodigoItemReceita"), item);
            Elemento(QStringLiteral("TipoAtualizacao"), Campo(QStringLiteral("TIPOATUALIZACAO")));
            Elemento(QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR")), 16));
            Elemento(QStringLiteral("Lei"), Campo(QStringLiteral("LEI")));
            Elemento(QStringLiteral("Decreto"), Campo(QStringLiteral("DECRETO")));
            Elemento(QStringLiteral("FonteRecursos"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("FONTERECURSOS")), 4));
            Elemento(QStringLiteral("Deducao"), deducao);
        });
}

// Offered in the file list, never written: no file, no status row.
void GeradorXml::RemessaDescentralizacaoOrcamentaria() { }

} // namespace sigfis::xml
