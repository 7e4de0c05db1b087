// Budget files: appropriations, organs, budget units, programs and budget actions.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"

#include "core/data/databasenumber.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

// The court's action type from TABPROJATIV.TIPO: projects 1, activities 2, the other kinds 3.
QString tipoAcao(const QString &alias)
{
    // Returns a piece of SQL, not a value, so the alias must exist in the statement that receives
    // it. TIPO is compared as text: '3' and '4' both give '3', and a null or unlisted type falls
    // to ELSE and gives an empty string. Callers that group must repeat the same expression in
    // GROUP BY.
    return QStringLiteral("CASE WHEN %1.TIPO = '1' THEN '1' WHEN %1.TIPO = '2' THEN '2'"
                          " WHEN %1.TIPO IN ('3', '4') THEN '3' ELSE '' END")
        .arg(alias);
}

// The budget unit's court code, or characters 3 to 6 of its location code when it has none.
QString codigoUnidade(const QString &unidade, const QString &linha)
{
    // COALESCE with TRIM treats a null code and one made of blanks alike. It also covers a unit
    // that an outer join did not find, since its columns are null: location '020305' then gives
    // '0305'. The trimming serves the test alone, so a code that is present comes out as stored.
    // The second alias must be a source that exposes CODLO.
    return QStringLiteral("CASE WHEN COALESCE(TRIM(%1.CODAUDESP), '') = '' THEN SUBSTRING(%2.CODLO FROM 3 FOR 4)"
                          " ELSE %1.CODAUDESP END")
        .arg(unidade, linha);
}

} // namespace

// Writes one record for each combination of unit, program, action, function, nature and funding
// source, with the appropriations of its budget lines added up. The first lambda must set Filtro
// before it joins the statement together, because the member is read in that same expression.
void GeradorXml::RemessaDotacao()
{
    EscreveRemessa(
        { QStringLiteral("RemessaDotacao"), QStringLiteral("Dotacoes"), QStringLiteral("Dotacao") },
        [this] {
            // The period OR takes the lines with an appropriation. Other periods take lines whose
            // appropriation is zero and whose DT_INSERIR meets the period condition, so the DOTAC
            // total of those records is 0. The parentheses around the condition keep its own
            // operators from mixing with the surrounding AND.
            Filtro = Periodo() == u"OR"
                ? QStringLiteral(" AND (A.DOTAC <> 0) ")
                : QStringLiteral(" AND (A.DOTAC = 0) AND (%1) ").arg(periodCondition(QStringLiteral("A.DT_INSERIR")));
            // COD_KAVO wins when it is filled in; otherwise the category loses its dots. Either
            // way six characters remain: '3.3.90.30.01' becomes '33903001' and then '339030'.
            // Lines that differ only after the sixth character therefore fall into one group.
            const QString naturezaDespesa
                = QStringLiteral("SUBSTRING(CASE WHEN COALESCE(CT.COD_KAVO, '') = '' THEN REPLACE(A.CATEC, '.', '')"
                                 " ELSE CT.COD_KAVO END FROM 1 FOR 6)");
            const QString unidade = codigoUnidade(QStringLiteral("U"), QStringLiteral("A"));
            const QString tipo = tipoAcao(QStringLiteral("TP"));
            // The 2024 layout keeps the budget lines of each location apart: two units with one court code stay
            // two records.
            const QString codlo = Leiaute2024() ? QStringLiteral(" A.CODLO,") : QString();
            // Both arg calls take the same four fragments in the same order, so the expressions in
            // SELECT and GROUP BY stay identical, as the grouping requires. The codlo fragment
            // brings its own trailing comma, which leaves both lists well formed when it is empty.
            // Since the joins are inner, a budget line without its unit, action, company or
            // category row is left out. A further selected column must be added to the GROUP BY as
            // well.
            return QStringLiteral(
                       "SELECT %1 AS CD_UNIDADEORCAMENTARIA, A.PROGRAMA, %2 AS TIPO, A.PROJATIV, A.FUNCAO, A.SUBFUNCAO,"
                       " %3 AS CATEC,%4 A.FONTE_STN, SUM(A.DOTAC) AS DOTAC, A.PODER || A.ORGAO AS ORGAO"
                       " FROM DESDIS A"
                       " INNER JOIN TABUNIDADE U ON (U.CODLO = A.CODLO AND U.DB = A.DB)"
                       " INNER JOIN TABPROJATIV TP ON (TP.PROJATIV = A.PROJATIV AND TP.DB = A.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = A.EMPRESA AND ENT.DB = A.DB)"
                       " INNER JOIN TABCATEC CT ON (CT.PK_TABCATEC = A.FK_TABCATEC)"
                       " WHERE A.EXTRA = 'N' AND")
                       .arg(unidade, tipo, naturezaDespesa, codlo)
                + FiltroEmpresa + Filtro + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" GROUP BY %3,%4 A.PROJATIV, %2, A.FONTE_STN, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA,"
                                 " A.PODER || A.ORGAO, %1")
                      .arg(unidade, tipo, naturezaDespesa, codlo);
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            // The year is the same for the whole file: it comes from the member Mexer and not from
            // the row.
            Elemento(QStringLiteral("Ano"), Mexer);
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("CD_UNIDADEORCAMENTARIA")));
            Elemento(QStringLiteral("CodigoPrograma"), Campo(QStringLiteral("PROGRAMA")));
            Elemento(QStringLiteral("TipoAcao"), Campo(QStringLiteral("TIPO")));
            Elemento(QStringLiteral("CodigoAcao"), Campo(QStringLiteral("PROJATIV")));
            Elemento(QStringLiteral("CodigoFuncao"), Campo(QStringLiteral("FUNCAO")));
            Elemento(QStringLiteral("CodigoSubFuncao"), Campo(QStringLiteral("SUBFUNCAO")));
            Elemento(QStringLiteral("NaturezaDespesa"), Campo(QStringLiteral("CATEC")));
            Elemento(QStringLiteral("CodigoFonteRecurso"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("FONTE_STN")), 4));
            Elemento(
                QStringLiteral("ValorDotacao"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("DOTAC")), 16));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
        });
}

void GeradorXml::RemessaOrgao()
{
    EscreveRemessa(
        { QStringLiteral("RemessaOrgao"), QStringLiteral("Orgaos"), QStringLiteral("Orgao") },
        [this] {
            // FI2 is no alias of the statement below, so FiltroPeriodoOrcamento has to supply it.
            // The condition tells it which budget lines belong to the same organ as A; the other
            // budget files pass their own key in the same way.
            Filtro = FiltroPeriodoOrcamento(
                QStringLiteral("A"), QStringLiteral("(FI2.PODER = A.PODER AND FI2.ORGAO = A.ORGAO)"));
            // An organ has many budget lines, and DISTINCT brings them down to one row. The name
            // is part of that comparison, so an organ found under two different names would give
            // two rows. The code is power and organ joined together: '02' and '01' give '0201'.
            return QStringLiteral("SELECT DISTINCT A.PODER || A.ORGAO AS ORGAO, O.NOME"
                                  " FROM DESDIS A"
                                  " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = A.EMPRESA AND ENT.DB = A.DB)"
                                  " INNER JOIN TABORGAO O ON (O.PODER = A.PODER AND O.ORGAO = A.ORGAO AND O.DB = A.DB)"
                                  " WHERE A.EXTRA = 'N' AND")
                + FiltroEmpresa + Filtro + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Ano"), Mexer);
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("DescricaoOrgao"), Campo(QStringLiteral("NOME")));
        });
}

void GeradorXml::RemessaUnidadeOrcamentaria()
{
    EscreveRemessa(
        { QStringLiteral("RemessaUnidadeOrcamentaria"), QStringLiteral("UnidadesOrcamentarias"),
            QStringLiteral("UnidadeOrcamentaria") },
        [this] {
            // The lines are matched by location here, not by the court code that goes into the
            // record.
            Filtro = FiltroPeriodoOrcamento(QStringLiteral("A"), QStringLiteral("(FI2.CODLO = A.CODLO)"));
            // The lines summed per location first: the units, which have no index on the location, are read once
            // per location and not once per budget line.
            const QString unidade = codigoUnidade(QStringLiteral("U"), QStringLiteral("X"));
            // The outer grouping merges locations that share organ, unit code and name: two of
            // them with 100 and 50 end as one row of 150. The LEFT JOIN keeps a location that has
            // no unit row, with characters taken from the location as its code and a null name.
            // Each arg call binds to its own literal before the pieces are joined, so the fragment
            // has to be supplied twice.
            return QStringLiteral("SELECT X.CODAUDESP, X.ORGAO, %1 AS UNIDADE, U.NOME, SUM(X.DOTAC) AS DOTAC"
                                  " FROM (SELECT ENT.CODAUDESP, A.PODER || A.ORGAO AS ORGAO, A.CODLO, A.DB,"
                                  " SUM(A.DOTAC) AS DOTAC"
                                  " FROM DESDIS A"
                                  " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = A.EMPRESA AND ENT.DB = A.DB)"
                                  " WHERE A.EXTRA = 'N' AND")
                       .arg(unidade)
                + FiltroEmpresa + Filtro + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" GROUP BY ENT.CODAUDESP, A.PODER || A.ORGAO, A.CODLO, A.DB) X"
                                 " LEFT JOIN TABUNIDADE U ON (U.CODLO = X.CODLO AND U.DB = X.DB)"
                                 " GROUP BY X.CODAUDESP, X.ORGAO, %1, U.NOME")
                      .arg(unidade);
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Ano"), Mexer);
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADE")));
            Elemento(QStringLiteral("DescricaoUnidadeOrcamentaria"), Campo(QStringLiteral("NOME")));
        });
}

void GeradorXml::RemessaPrograma()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPrograma"), QStringLiteral("Programas"), QStringLiteral("Programa") },
        [this] {
            // The budget lines are B in this statement and A is the program table, so the filter
            // has to be given B.
            Filtro = FiltroPeriodoOrcamento(QStringLiteral("B"), QStringLiteral("(FI2.PROGRAMA = B.PROGRAMA)"));
            const QString objetivo = QStringLiteral("CAST(SUBSTRING(A.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255))");
            // The join repeats a program for each of its budget lines, and the grouping reduces
            // them again. ENT.CODAUDESP is part of the key: a program with lines in two managing
            // units gives two rows. A program with no budget line that passes the filters does not
            // appear.
            return QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, ENT.CODAUDESP, %1 AS OBJETIVO,"
                                  " SUM(B.DOTAC) AS DOTAC"
                                  " FROM TABPROGRAMA A"
                                  " INNER JOIN DESDIS B ON (B.PROGRAMA = A.PROGRAMA AND B.DB = A.DB)"
                                  " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                                  " WHERE B.EXTRA = 'N' AND")
                       .arg(objetivo)
                + FiltroEmpresa + Filtro + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" GROUP BY A.PROGRAMA, A.NOME, ENT.CODAUDESP, %1").arg(objetivo);
        },
        [this] {
            Identificador();
            // Taken from the row, unlike the records above that use VarUnidade, since the
            // statement groups by this code.
            Elemento(QStringLiteral("CodigoUnidadeGestora"), Campo(QStringLiteral("CODAUDESP")));
            Elemento(QStringLiteral("Ano"), Mexer);
            Elemento(QStringLiteral("CodigoPrograma"), Campo(QStringLiteral("PROGRAMA")));
            Elemento(QStringLiteral("Descricao"), Campo(QStringLiteral("NOME")));
            // The cut comes before RemoveQuebras, so the 255 characters are counted on the text as
            // it was read.
            Elemento(QStringLiteral("Objetivo"), core::RemoveQuebras(Campo(QStringLiteral("OBJETIVO")).left(255)));
        });
}

// Joins two sources: the main statement gives the actions found in the budget lines, and a keyed
// lookup for each row adds product, goal and unit of measure from the PPA tables. A failed lookup
// does not stop the record; it is reported as an error and the record is written with those fields
// empty.
void GeradorXml::RemessaAcaoOrcamentaria()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAcaoOrcamentaria"), QStringLiteral("AcoesOrcamentarias"),
            QStringLiteral("AcaoOrcamentaria"), true },
        [this] {
            // The key has four parts because an action can occur under several functions or
            // programs. Leaving one part out would let a budget line of another combination count
            // for this one.
            Filtro = FiltroPeriodoOrcamento(QStringLiteral("B"),
                QStringLiteral("(FI2.FUNCAO = B.FUNCAO AND FI2.SUBFUNCAO = B.SUBFUNCAO"
                               " AND FI2.PROGRAMA = B.PROGRAMA AND FI2.PROJATIV = B.PROJATIV)"));
            const QString tipo = tipoAcao(QStringLiteral("A"));
            // The grouping gives one row per combination, not per action: action 2001 budgeted
            // under functions 10 and 12 yields two records.
            return QStringLiteral("SELECT ENT.CODAUDESP, A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA,"
                                  " %1 AS TIPOATIV"
                                  " FROM TABPROJATIV A"
                                  " INNER JOIN DESDIS B ON (B.PROJATIV = A.PROJATIV AND B.DB = A.DB)"
                                  " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                                  " WHERE B.EXTRA = 'N' AND")
                       .arg(tipo)
                + FiltroEmpresa + Filtro + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" GROUP BY ENT.CODAUDESP, A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, %1")
                      .arg(tipo);
        },
        [this] {
            const QString projativ = Campo(QStringLiteral("PROJATIV"));
            // The action's first PPA record of the managing unit, action, function, subfunction and program.
            const LinhasPorChave::Linhas ppa = LinhasDoRegistro(
                ConsultaDoRegistro::ProdutoDaAcao, 0,
                [] {
                    // The query is described in parts instead of being written as finished SQL.
                    // Aliases used in the columns, key, order and table fields must all exist in
                    // origem.
                    ConsultaPorChave consulta;
                    consulta.colunas
                        = QStringLiteral("UM.DESCRICAO AS PRODUTONOME, CI.DESCRICAO AS META, UM.SIGLA_KAVO");
                    // The inner joins require the PPA record to have its company, action,
                    // function, subfunction and program. Indicator and unit are outer joins, so a
                    // record without them still comes back. The unit hangs on the indicator:
                    // without an indicator all three columns are null, while an indicator lacking
                    // its unit still gives META.
                    consulta.origem = QStringLiteral(
                        " FROM PLA_PPAACOES P"
                        " INNER JOIN TABEMPRESA ENT2 ON (ENT2.EMPRESA = P.EMPRESA AND ENT2.DB = P.DB)"
                        " INNER JOIN TABPROJATIV Z ON (Z.PK_TABPROJATIV = P.FK_TABPROJATIV)"
                        " INNER JOIN TABFUNCAO F ON (F.PK_TABFUNCAO = P.FK_TABFUNCAO)"
                        " INNER JOIN TABSUBFUNCAO SF ON (SF.PK_TABSUBFUNCAO = P.FK_TABSUBFUNCAO)"
                        " INNER JOIN PLA_PPAPROG PP ON (PP.PK_PLA_PPAPROG = P.FK_PLA_PPAPROG)"
                        " INNER JOIN TABPROGRAMA PR ON (PR.PK_TABPROGRAMA = PP.FK_TABPROGRAMA)"
                        " LEFT JOIN PLA_PPACADINDICADOR CI ON (CI.PK_PLA_PPACADINDICADOR = P.FK_PLA_PPACADINDICADOR)"
                        " LEFT JOIN PPA_CADUNIMEDIDA UM ON (UM.PK_PPA_CADUNIMEDIDA = CI.FK_PPA_CADUNIMEDIDA)");
                    // This list, the parameter names and the names and values passed after the
                    // lambda run in parallel. The same position must mean the same field in each
                    // one, or the lookup compares, say, a function with a program.
                    consulta.chave = QStringList { QStringLiteral("ENT2.CODAUDESP"), QStringLiteral("Z.PROJATIV"),
                        QStringLiteral("F.FUNCAO"), QStringLiteral("SF.SUBFUNCAO"), QStringLiteral("PR.PROGRAMA") };
                    consulta.parametros = QStringList { QStringLiteral("CODAUDESP"), QStringLiteral("PROJATIV"),
                        QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA") };
                    consulta.tabelaDoBanco = QStringLiteral("Z");
                    // RDB$DB_KEY is Firebird's physical row position, so the first record means
                    // the first in storage and not the oldest or the best. With several PPA
                    // records for one key, the choice can change after a backup and restore.
                    consulta.ordem = QStringLiteral("P.RDB$DB_KEY");
                    consulta.primeira = true;
                    return consulta;
                },
                { QStringLiteral("CODAUDESP"), QStringLiteral("PROJATIV"), QStringLiteral("FUNCAO"),
                    QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA") },
                { Campo(QStringLiteral("CODAUDESP")), projativ, Campo(QStringLiteral("FUNCAO")),
                    Campo(QStringLiteral("SUBFUNCAO")), Campo(QStringLiteral("PROGRAMA")) },
                true);
            // Guards each read from ppa below, as the lookup may find no row.
            const bool temPpa = !ppa.isEmpty();
            const QString sigla = temPpa ? Campo(ppa, QStringLiteral("SIGLA_KAVO")) : QString();
            // One test covers several cases: no PPA record, no indicator, no unit, or a unit whose
            // SIGLA_KAVO is blank. That is why the message below offers more than one place to
            // look.
            const bool semUnidade = sigla.trimmed().isEmpty();
            if (semUnidade) {
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("Projeto/Atividade Nº ") + projativ
                        + QStringLiteral(" está sem Unidade de Medida informada., Verifique! "),
                    QStringLiteral(" 1 - Módulo PPA >> Ações >> Cadastro de Ações PPA >> campo Produto da Ação. ")
                        + u'\r' + QStringLiteral(" 2 - Módulo KAVO QZ >> Relacionamento >> Unidade de Medida PPA. ")
                        + u'\r'
                        + QStringLiteral(" 3 - O projeto/atividade foi digitado em ficha de despesa no módulo"
                                         " Contas, porém, não foi digitado no PPA. "));
                // The status is a member and outlives this row. Later rows that do have a unit do
                // not set it back here, so one incomplete action marks the run.
                StatusXML = QStringLiteral("2");
            }

            // There is no return after the error, so a row without a unit of measure still gets
            // its record.
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), Campo(QStringLiteral("CODAUDESP")));
            Elemento(QStringLiteral("Ano"), Mexer);
            Elemento(QStringLiteral("TipoAcao"), Campo(QStringLiteral("TIPOATIV")));
            Elemento(QStringLiteral("CodigoAcao"), projativ);
            Elemento(QStringLiteral("Descricao"), Campo(QStringLiteral("NOME")));
            // The product name is the description of the unit of measure, as selected in the
            // lookup.
            Elemento(QStringLiteral("Produto"), temPpa ? Campo(ppa, QStringLiteral("PRODUTONOME")) : QString());
            Elemento(QStringLiteral("Funcao"), Campo(QStringLiteral("FUNCAO")));
            Elemento(QStringLiteral("SubFuncao"), Campo(QStringLiteral("SUBFUNCAO")));
            Elemento(QStringLiteral("Programa"), Campo(QStringLiteral("PROGRAMA")));
            // The first two characters hold the number, and the conversion to integer drops a
            // leading zero: '05' is written as 5. The empty case is handled first so that a
            // missing unit does not turn into a number.
            Elemento(QStringLiteral("UnidadeMedida"),
                semUnidade ? QString() : QString::number(core::parseInteger(sigla.left(2))));
            Elemento(QStringLiteral("Meta"), temPpa ? Campo(ppa, QStringLiteral("META")) : QString());
            // No column feeds this element or the next; they are written the same way whatever the
            // row contains.
            ElementoNil(QStringLiteral("PlanoOrcamentario"));
            ElementoNil(QStringLiteral("Beneficiarios"));
        });
}

} // namespace sigfis::xml
