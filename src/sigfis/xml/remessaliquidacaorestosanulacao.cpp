// Annulments of liquidations of unprocessed restos a pagar.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/query.h"

namespace sigfis::xml {

// Produces the annulment file by handing EscreveRemessa the names to write and two lambdas: the
// first composes the statement, the second turns a row into the elements of one record. The layout
// flag comListas is captured by both, because the columns selected, the grouping and the nested
// lists must agree. In the layout with lists, the second lambda goes on to fill one
// LiquidacaoDoRegistro from the row and passes it to the attestors, sub-elements and withholdings
// blocks in turn. That object must be complete before the first block is called.
void GeradorXml::RemessaLiquidacaoRestosPagarAnulacao()
{
    // The 2024 file carries the annulment alone: no namespace, no nested lists.
    const bool comListas = !Leiaute2024();
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoRestosPagarAnulacao"), QStringLiteral("LiquidacoesRestosPagarAnulacoes"),
            QStringLiteral("LiquidacaoRestosPagarAnulacao"), comListas },
        [this, comListas] {
            // A is the annulment, V the liquidation it annuls, B and EMP_ORIG the commitment's first row on an
            // unprocessed restos line C; the statement starts from the restos lines.
            const QString colunasDasListas = comListas
                ? QStringLiteral(" B.NEMPG AS NumeroEmpenhoAN, %1 AS EMPENHO_FOLHA, B.TPEM,")
                      .arg(sqldespesa::empenhoFolha(QStringLiteral("A"), QStringLiteral("B")))
                : QString();
            // The grouping is by column position, so this limit has to match the SELECT list: 13
            // plain columns up to CodigoOrgao, and three more (NumeroEmpenhoAN, EMPENHO_FOLHA,
            // TPEM) when there are lists, which makes 16. The SUM then stands at 14 or 17 and
            // stays out of the grouping. A column added before VALOR means raising both numbers.
            QStringList agrupamento;
            for (int coluna = 1; coluna <= (comListas ? 16 : 13); ++coluna)
                agrupamento << QString::number(coluna);
            // The fragment in %3 follows AS VALOR directly, so it has to bring the FROM clause and
            // the aliases A, B and C that the later joins use. Only negative A.VADEM rows pass the
            // WHERE, and the factor -1 makes the total positive: -150.00 and -50.00 in one group
            // give 200.00. A join that matched twice would count an amount twice, hence the single
            // row for EMP_ORIG. An annulment without its liquidation in V drops out, while a
            // missing unit in U only leaves nulls.
            return QStringLiteral(
                       "SELECT A.PKEMP, EMP_ORIG.NEMPG AS NumeroEmpenhoOrigem,"
                       " EXTRACT(YEAR FROM B.DATAE) AS AnoEmpenho, V.NUMSUB AS NumeroLiquidacaoRestosPagar,"
                       " EXTRACT(YEAR FROM V.DATAE) AS AnoLiquidacao, A.NUMSUB AS NumeroEstorno,"
                       " CAST(A.DATAE AS DATE) AS DataEstorno, SENHA.CPF AS CpfResponsavel,"
                       " CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS Justificativa,"
                       " U.ORGAO AS ORGAO2, U.UNIDADE AS UNIDADE, %1 AS CodigoUnidadeOrcamentaria,"
                       " SUBSTRING(B.CODLO_ANT FROM 1 FOR 4) AS CodigoOrgao,%2 SUM(A.VADEM) * -1 AS VALOR%3"
                       " INNER JOIN VIEWLIQ V ON (V.PKEMP = A.PKEMP AND V.NUMSUB = A.NUMSUBA AND V.DB = A.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                       " INNER JOIN DESPES EMP_ORIG ON (%4)"
                       " LEFT JOIN TABUNIDADE U ON (U.CODLO = B.CODLO_ANT AND U.DB = B.DB)")
                       .arg(sqldespesa::unidadeOrcamentaria(), colunasDasListas,
                           sqldespesa::liquidacoesDasLinhasDeRestos(QStringLiteral("C"), QStringLiteral("B"),
                               QStringLiteral("A"), periodCondition(QStringLiteral("A.DATAE"))),
                           core::primeiraLinhaEmpenho(QStringLiteral("EMP_ORIG"), QStringLiteral("V")))
                + sqldespesa::juncaoUsuario(QStringLiteral("A"))
                + QStringLiteral(" WHERE C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND C.RPROC = 'N' AND") + FiltroEmpresa
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND A.VADEM < 0 GROUP BY ") + agrupamento.join(QStringLiteral(", "));
        },
        [this, comListas] {
            // This number comes from EMP_ORIG; the nested blocks further down work with the number
            // of B instead.
            const QString numeroEmpenho = NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenhoOrigem"));
            const QString cpfResponsavel = Campo(QStringLiteral("CpfResponsavel"));

            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), numeroEmpenho);
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            Elemento(
                QStringLiteral("NumeroLiquidacaoRestosPagar"), Campo(QStringLiteral("NumeroLiquidacaoRestosPagar")));
            Elemento(QStringLiteral("AnoLiquidacao"), Campo(QStringLiteral("AnoLiquidacao")));
            Elemento(QStringLiteral("NumeroDocumentoAnulacao"), Campo(QStringLiteral("NumeroEstorno")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("DataAnulacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataEstorno")), 10));
            Elemento(QStringLiteral("CPFResponsavel"), FormataCampo(QStringLiteral("SR"), cpfResponsavel, 11));
            Elemento(QStringLiteral("Justificativa"), core::RemoveQuebras(Campo(QStringLiteral("Justificativa"))));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("CodigoOrgao")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("CodigoUnidadeOrcamentaria")));
            // The 2024 record ends here. Going on would read NumeroEmpenhoAN and EMPENHO_FOLHA,
            // which that layout's statement does not select.
            if (!comListas)
                return;

            LiquidacaoDoRegistro anulacao
                = LiquidacaoDaLinha(QStringLiteral("NumeroEstorno"), QStringLiteral("NumeroEmpenhoAN"));
            // The CPF goes in as read from the row, without the 11-character formatting used for
            // the element above.
            anulacao.cpfResponsavel = cpfResponsavel;
            anulacao.folha = Campo(QStringLiteral("EMPENHO_FOLHA")) == u"S";
            // The variant carries what differs between files that share the attestors block: list
            // and record names, CPF element and format, and message wording. Set its fields before
            // the BlocoAtestadores call.
            VarianteAtestadores atestadores { QStringLiteral("LiquidacoesRestosPagarAnulacoesResponsaveis"),
                QStringLiteral("LiquidacaoRestosPagarAnulacaoResponsavel"), QString(), QStringLiteral("SR"), true };
            atestadores.elementoCpf = QStringLiteral("CPFResponsavel");
            // The spaces at both ends matter, since the phrase is a fragment to be set between
            // other pieces of a message.
            atestadores.empenhoNaMensagem = QStringLiteral(" do empenho de restos a pagar nº ");
            atestadores.restos = true;
            BlocoAtestadores(atestadores, anulacao);
            VarianteLista subElementos { QStringLiteral("LiquidacoesRestosPagarAnulacoesSubElementos"),
                QStringLiteral("LiquidacaoRestosPagarAnulacaoSubElemento"), true };
            subElementos.tipoNatureza = QStringLiteral("N");
            BlocoSubElementosRestos(subElementos, anulacao);
            BlocoRetencoesRestos({ QStringLiteral("LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes"),
                                     QStringLiteral("LiquidacaoRestosPagarAnulacaoConsignacaoRetencao"), true },
                anulacao);
        });
}

} // namespace sigfis::xml
