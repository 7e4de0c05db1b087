// Restos-a-pagar files: the enrolment of the opening and of the closing, the cancellations of the month and the
// annulments of their liquidations.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/query.h"

#include <QScopeGuard>

namespace sigfis::xml {

void GeradorXml::RemessaInscricaoRestosPagar()
{
    // The database's enrolment procedure may write as it computes: its query runs in a transaction of its own.
    m_qryAux->setMayWrite(true);
    const auto leituraComum = qScopeGuard([this] { m_qryAux->setMayWrite(false); });
    EscreveRemessa(
        { QStringLiteral("RemessaInscricaoRestosPagar"), QStringLiteral("InscricoesRestosPagar"),
            QStringLiteral("InscricaoRestosPagar") },
        [this] {
            // The opening enrols the restos lines' commitments of earlier exercises under their former unit; the
            // closing enrols the exercise's own commitments unpaid at 31 December.
            const bool abertura = Periodo() == u"00";
            const QString colunas
                = QStringLiteral("SELECT %1 AS CodigoOrgao, %2 AS CodigoUnidadeOrcamentaria, U.ORGAO AS ORGAO2,"
                                 " U.UNIDADE AS UNIDADE, A.NEMPG AS NumeroEmpenho,"
                                 " EXTRACT(YEAR FROM B.DATAE) AS AnoEmpenho, B.DATAE AS DataMovimento,"
                                 " CAST(SUBSTRING(B.PRODU FROM 1 FOR 250) AS VARCHAR(250)) AS JUSTIFICATIVA,"
                                 " A.PROCESSADO AS ValorRestosPagarProcessado,"
                                 " A.NPROCESSADO AS ValorRestosPagarNaoProcessado"
                                 " FROM CALCULA_APAGAR(%3) A"
                                 " INNER JOIN DESPES B ON (%4)"
                                 " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                                 " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)")
                      .arg(abertura ? QStringLiteral("SUBSTRING(B.CODLO_ANT FROM 1 FOR 4)")
                                    : QStringLiteral("C.PODER || C.ORGAO"),
                          sqldespesa::unidadeOrcamentaria(), abertura ? SDtIni : SDtFim,
                          core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("A")));
            const QString selecao = abertura
                ? QStringLiteral(" LEFT JOIN TABUNIDADE U ON (U.CODLO = B.CODLO_ANT AND U.DB = B.DB)"
                                 " WHERE C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND B.DATAE < %1 AND")
                      .arg(SDtIni)
                : QStringLiteral(" INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                                 " WHERE C.EXTRA = 'N' AND %1 AND")
                      .arg(core::PeriodFilter(
                          m_inicioExercicio, m_periodo.last(), parametroInicioExercicio, parametroFimPeriodo)
                               .between(QStringLiteral("B.DATAE")));
            return colunas + selecao + FiltroEmpresa
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
        },
        [this] {
            const QString numero = NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho"));
            const QString ano = Campo(QStringLiteral("AnoEmpenho"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("CodigoOrgao")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("CodigoUnidadeOrcamentaria")));
            Elemento(QStringLiteral("Exercicio"), Mexer);
            Elemento(QStringLiteral("NumeroEmpenho"), numero);
            Elemento(QStringLiteral("AnoEmpenho"), ano);
            Elemento(
                QStringLiteral("DataInscricao"), FormataCampo(QStringLiteral("D"), QStringLiteral("31/12/") + ano, 10));
            Elemento(QStringLiteral("Competencia"), Mexer + Periodo());
            Elemento(QStringLiteral("ValorRestosPagarProcessado"), Valor(QStringLiteral("ValorRestosPagarProcessado")));
            Elemento(QStringLiteral("ValorRestosPagarNaoProcessado"),
                Valor(QStringLiteral("ValorRestosPagarNaoProcessado")));
            Elemento(QStringLiteral("Justificativa"), Campo(QStringLiteral("JUSTIFICATIVA")));
        });
}

void GeradorXml::RemessaRestosPagarCancelamento()
{
    EscreveRemessa(
        { QStringLiteral("RemessaRestosPagarCancelamento"), QStringLiteral("RestosPagarCancelamentos"),
            QStringLiteral("RestosPagarCancelamento"), true },
        [this] {
            // B is the cancellation entry: a negative row of the restos line pointing to the cancelled commitment,
            // EMP_ORIG that commitment's first row.
            return QStringLiteral(
                       "SELECT B.PKEMP AS NumeroCancelamento, EMP_ORIG.NEMPG AS NumeroEmpenho,"
                       " EXTRACT(YEAR FROM EMP_ORIG.DATAE) AS AnoEmpenho, CAST(B.DATAE AS DATE) AS DataCancelamento,"
                       " CASE WHEN C.RPROC = 'S' THEN '3' WHEN C.RPROC = 'N' AND B.SUBEM > 0 THEN '2'"
                       " WHEN C.RPROC = 'N' AND B.SUBEM = 0 THEN '1' ELSE '2' END AS Tipo,"
                       " U.ORGAO AS ORGAO2, U.UNIDADE AS UNIDADE, %1 AS CodigoUnidadeOrcamentaria,"
                       " SUBSTRING(B.CODLO_ANT FROM 1 FOR 4) AS CodigoOrgao,"
                       " CAST(SUBSTRING(B.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS Justificativa,"
                       " SENHA.CPF AS CPFResponsavel, B.VADEM * -1 AS VALOR"
                       " FROM DESPES B"
                       " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                       " LEFT JOIN TABUNIDADE U ON (U.CODLO = B.CODLO_ANT AND U.DB = B.DB)"
                       " INNER JOIN DESPES EMP_ORIG ON (%2)")
                       .arg(sqldespesa::unidadeOrcamentaria(),
                           core::primeiraLinhaEmpenho(
                               QStringLiteral("EMP_ORIG"), QStringLiteral("B.PKEMPA"), QStringLiteral("B.DB")))
                + sqldespesa::juncaoUsuario(QStringLiteral("B"))
                + QStringLiteral(" WHERE %1 AND").arg(periodCondition(QStringLiteral("B.DATAE"))) + FiltroEmpresa
                + core::databaseFilter(m_dm, QStringLiteral("B"), QStringLiteral("AND"))
                + QStringLiteral(" AND C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND B.VADEM < 0 AND ")
                + sqldespesa::apontaOutroEmpenho(QStringLiteral("B"));
        },
        [this] {
            const QString numeroEmpenho = NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho"));
            const QString numeroCancelamento = NumeroEmpenhoDaLinha(QStringLiteral("NumeroCancelamento"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Mexer + Mes);
            Elemento(QStringLiteral("NumeroEmpenho"), numeroEmpenho);
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            Elemento(QStringLiteral("Tipo"), Campo(QStringLiteral("Tipo")));
            Elemento(QStringLiteral("NumeroCancelamento"), numeroCancelamento);
            Elemento(QStringLiteral("DataCancelamento"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataCancelamento")), 10));
            Elemento(QStringLiteral("AnoCancelamento"), Mexer);
            Elemento(
                QStringLiteral("Cpf"), FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("CPFResponsavel")), 11));
            Elemento(QStringLiteral("Justificativa"), core::RemoveQuebras(Campo(QStringLiteral("Justificativa"))));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("CodigoOrgao")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("CodigoUnidadeOrcamentaria")));

            // The entry's own negative liquidation rows, of the session's database only: the same commitment key
            // may exist in another database of the multi-database layout.
            LinhasPorChave::Linhas liquidacoes = LinhasDoRegistro(
                ConsultaDoRegistro::LiquidacoesCancelamentoRestos, 0,
                [this] {
                    ConsultaPorChave consulta;
                    consulta.colunas = QStringLiteral("V.NUMSUB AS NumeroNotaLiquidacao,"
                                                      " EXTRACT(YEAR FROM V.DATAE) AS AnoLiquidacao,"
                                                      " V.VADEM * -1 AS VALOR");
                    consulta.origem = QStringLiteral(" FROM VIEWLIQ V");
                    consulta.antesDaChave = QStringLiteral("V.VADEM < 0");
                    consulta.chave = QStringList { QStringLiteral("V.PKEMP") };
                    consulta.parametros = QStringList { QStringLiteral("PKEMP") };
                    consulta.tabelaDoBanco = QStringLiteral("V");
                    consulta.ordem = QStringLiteral("V.RDB$DB_KEY");
                    consulta.chavesDoPeriodo = ChavesDosEmpenhosDoPeriodo(true);
                    return consulta;
                },
                {}, { Campo(QStringLiteral("NumeroCancelamento")) }, true);
            if (liquidacoes.isEmpty()) {
                ElementoNil(QStringLiteral("Liquidacoes"));
            } else {
                XmlDocNovo->beginTag(QStringLiteral("Liquidacoes"));
                for (; !liquidacoes.eof(); liquidacoes.next()) {
                    XmlDocNovo->beginTag(QStringLiteral("LiquidacaoRestosPagar"));
                    Identificador();
                    Elemento(QStringLiteral("NumeroNotaLiquidacao"),
                        Campo(liquidacoes, QStringLiteral("NumeroNotaLiquidacao")));
                    Elemento(QStringLiteral("AnoLiquidacao"), Campo(liquidacoes, QStringLiteral("AnoLiquidacao")));
                    Elemento(QStringLiteral("Valor"),
                        FormataCampo(QStringLiteral("V"), Campo(liquidacoes, QStringLiteral("VALOR")), 16));
                    XmlDocNovo->endTag(QStringLiteral("LiquidacaoRestosPagar"));
                }
                XmlDocNovo->endTag(QStringLiteral("Liquidacoes"));
            }
        });
}

// Offered in the file list, never written: no file, no status row.
void GeradorXml::RemessaRestosPagarCancelamentoAnulacao() { }

} // namespace sigfis::xml
