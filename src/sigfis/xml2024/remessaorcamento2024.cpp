// Budget actions of the 2024 layout: the measure unit and the goal come from the action's own record.
#include "core/data/databasenumber.h"
#include "udmgeraxml2024.h"

#include "platform/db/query.h"

#include <algorithm>

namespace sigfis::xml2024 {

// The first lambda builds the query and the second writes one record from its columns. A missing
// or unusable measure unit is logged and changes the status, but does not leave the record out.
void TDmGeraXML_2024::RemessaAcaoOrcamentaria()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAcaoOrcamentaria"), QStringLiteral("AcoesOrcamentarias"),
            QStringLiteral("AcaoOrcamentaria") },
        [this] {
            // Filtro has to be set before the return below, which joins it into the inner WHERE.
            // The condition passed in ties the filter's FI2 rows to the budget line B by function,
            // subfunction, programme and action.
            Filtro = FiltroPeriodoOrcamento(QStringLiteral("B"),
                QStringLiteral("(FI2.FUNCAO = B.FUNCAO AND FI2.SUBFUNCAO = B.SUBFUNCAO"
                               " AND FI2.PROGRAMA = B.PROGRAMA AND FI2.PROJATIV = B.PROJATIV)"));
            // The lines of the period first, the measure unit joined to their actions after: the period filter's
            // look-up runs once per budget line, not once per line and unit.
            const QString colunas = QStringLiteral(
                "X.CODAUDESP, X.INDICADOR, X.META, X.TIPOATIV, X.PROJATIV, X.NOME, X.FUNCAO, X.SUBFUNCAO, X.PROGRAMA");
            // An action repeats in the inner query for each of its budget lines, and the outer
            // GROUP BY folds equal rows into one. It lists the same columns as the SELECT, hence
            // the shared string. The LEFT JOIN keeps actions that have no unit, so they still
            // reach the error log. TIPO 3 and 4 both become '3', and an unlisted type becomes an
            // empty text. Each arg() works on its own literal before the parts are joined, so the
            // filter texts are not searched for placeholders.
            return QStringLiteral("SELECT %1, UN.SIGLA_KAVO"
                                  " FROM (SELECT ENT.CODAUDESP, A.INDICADOR,"
                                  " CAST(SUBSTRING(A.DESCR FROM 1 FOR 240) AS VARCHAR(240)) AS META,"
                                  " CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2'"
                                  " WHEN A.TIPO IN ('3', '4') THEN '3' ELSE '' END AS TIPOATIV,"
                                  " A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, A.CODCADUNIMEDIDA, A.DB"
                                  " FROM TABPROJATIV A"
                                  " INNER JOIN DESDIS B ON (B.PROJATIV = A.PROJATIV AND B.DB = A.DB)"
                                  " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                                  " WHERE B.EXTRA = 'N' AND")
                       .arg(colunas)
                + FiltroEmpresa + Filtro + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(") X"
                                 " LEFT JOIN PPA_CADUNIMEDIDA UN ON (UN.CODIGO = X.CODCADUNIMEDIDA AND UN.DB = X.DB)"
                                 " GROUP BY %1, UN.SIGLA_KAVO")
                      .arg(colunas);
        },
        [this] {
            const QString projativ = Campo(QStringLiteral("PROJATIV"));
            const QString sigla = Campo(QStringLiteral("SIGLA_KAVO")).trimmed();
            QString unidadeMedida;
            // Trimming first makes a unit of blanks count as missing. This test also keeps empty
            // text away from the digit check below, which an empty range would pass.
            if (sigla.isEmpty()) {
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("Projeto/Atividade Nº ") + projativ
                        + QStringLiteral(" está sem Unidade de Medida informada., Verifique! "),
                    QStringLiteral(" 1 - Módulo PPA >> Tabelas Auxiliares >> Proj. Ativ. >> campo Unidade de Medida. ")
                        + u'\r' + QStringLiteral(" 2 - Módulo KAVO QZ >> Relacionamento >> Unidade de Medida PPA. "));
                StatusXML = QStringLiteral("2");
            } else {
                // The court code in the first two characters ("5" alone is code 5).
                const QString inicio = sigla.left(2);
                // Only the characters 0 to 9 pass, and both must be digits when there are two.
                // "12KG" gives "12" and passes, while "5K" fails because of the K and goes to the
                // error branch.
                if (std::all_of(inicio.begin(), inicio.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
                    // The round trip through an integer drops a leading zero: "07" goes out as
                    // "7".
                    unidadeMedida = QString::number(inicio.toInt());
                } else {
                    // A code the court does not know is listed like a missing one; the record goes out without it.
                    AdicionaErro(1, QStringLiteral("VAZIO"),
                        QStringLiteral("Projeto/Atividade Nº ") + projativ
                            + QStringLiteral(" tem Unidade de Medida sem código do tribunal (\"") + sigla
                            + QStringLiteral("\"), Verifique! "),
                        QStringLiteral(" Módulo KAVO QZ >> Relacionamento >> Unidade de Medida PPA. "));
                    StatusXML = QStringLiteral("2");
                }
            }

            // The elements are written in the order of these calls, after the record's identifier.
            // The year is the session's Mexer and not a column of the query.
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), Campo(QStringLiteral("CODAUDESP")));
            Elemento(QStringLiteral("Ano"), Mexer);
            Elemento(QStringLiteral("TipoAcao"), Campo(QStringLiteral("TIPOATIV")));
            Elemento(QStringLiteral("CodigoAcao"), projativ);
            Elemento(QStringLiteral("Descricao"), Campo(QStringLiteral("NOME")));
            Elemento(QStringLiteral("Produto"), Campo(QStringLiteral("INDICADOR")));
            Elemento(QStringLiteral("Funcao"), Campo(QStringLiteral("FUNCAO")));
            Elemento(QStringLiteral("SubFuncao"), Campo(QStringLiteral("SUBFUNCAO")));
            Elemento(QStringLiteral("Programa"), Campo(QStringLiteral("PROGRAMA")));
            // Still empty when either error above was logged.
            Elemento(QStringLiteral("UnidadeMedida"), unidadeMedida);
            Elemento(QStringLiteral("Meta"), Campo(QStringLiteral("META")));
        });
}

} // namespace sigfis::xml2024
