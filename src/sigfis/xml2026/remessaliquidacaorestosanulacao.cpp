// Annulments of liquidations of unprocessed restos a pagar.
#include "udmgeraxml2026.h"

#include "formatacampo.h"
#include "sqldespesa.h"

#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/query.h"

namespace sigfis::xml2026 {

namespace {

// One part of the commitment's former expense nature (characters from, for), or the budget line's own part.
QString parteNatureza(const QString &coluna, int de, int tamanho)
{
    return QStringLiteral("COALESCE(SUBSTRING(E.CATEC_ANT FROM %1 FOR %2), DESDIS.%3)")
        .arg(de)
        .arg(tamanho)
        .arg(coluna);
}

} // namespace

void TDmGeraXML_2026::RemessaLiquidacaoRestosPagarAnulacao()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoRestosPagarAnulacao"), QStringLiteral("LiquidacoesRestosPagarAnulacoes"),
            QStringLiteral("LiquidacaoRestosPagarAnulacao"), true },
        [this] {
            // A is the annulment, V the liquidation it annuls, B the commitment on an unprocessed restos line.
            return QStringLiteral(
                       "SELECT A.PKEMP, B.NEMPG AS NumeroEmpenhoAN, EMP_ORIG.NEMPG AS NumeroEmpenhoOrigem,"
                       " EXTRACT(YEAR FROM B.DATAE) AS AnoEmpenho, V.NUMSUB AS NumeroLiquidacaoRestosPagar,"
                       " EXTRACT(YEAR FROM V.DATAE) AS AnoLiquidacao, A.NUMSUB AS NumeroEstorno,"
                       " CAST(A.DATAE AS DATE) AS DataEstorno, SENHA.CPF AS CpfResponsavel,"
                       " CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS Justificativa,"
                       " U.ORGAO AS ORGAO2, U.UNIDADE AS UNIDADE, %1 AS CodigoUnidadeOrcamentaria,"
                       " SUBSTRING(B.CODLO_ANT FROM 1 FOR 4) AS CodigoOrgao,"
                       " CASE WHEN COALESCE(A.FOLHA_ID_LIQ, B.FOLHA_CTRL_ID) IS NOT NULL THEN 'S' ELSE 'N' END"
                       " AS EMPENHO_FOLHA, B.TPEM, SUM(A.VADEM) * -1 AS VALOR"
                       " FROM VIEWLIQ A"
                       " INNER JOIN VIEWLIQ V ON (V.PKEMP = A.PKEMP AND V.NUMSUB = A.NUMSUBA AND V.DB = A.DB)"
                       " INNER JOIN DESPES B ON (B.PKEMP = A.PKEMP AND B.DB = A.DB)"
                       " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                       " INNER JOIN DESPES EMP_ORIG ON (EMP_ORIG.PKEMP = V.PKEMP AND EMP_ORIG.DB = V.DB)"
                       " LEFT JOIN TABUNIDADE U ON (U.CODLO = B.CODLO_ANT AND U.DB = B.DB)")
                       .arg(sqldespesa::unidadeOrcamentaria())
                + sqldespesa::juncaoUsuario(QStringLiteral("A"))
                + QStringLiteral(" WHERE A.DATAE BETWEEN %1 AND %2 AND C.EXTRA = 'S' AND C.BALCO LIKE '3211%'"
                                 " AND C.RPROC = 'N' AND")
                      .arg(SDtIni, SDtFim)
                + FiltroEmpresa + FiltraDB(QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND A.VADEM < 0 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16");
        },
        [this] {
            LiquidacaoDoRegistro anulacao
                = LiquidacaoDaLinha(QStringLiteral("NumeroEstorno"), QStringLiteral("NumeroEmpenhoAN"));
            anulacao.cpfResponsavel = Campo(QStringLiteral("CpfResponsavel"));
            anulacao.folha = Campo(QStringLiteral("EMPENHO_FOLHA")) == u"S";
            const QString numeroEmpenho = NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenhoOrigem"));

            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), numeroEmpenho);
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            Elemento(
                QStringLiteral("NumeroLiquidacaoRestosPagar"), Campo(QStringLiteral("NumeroLiquidacaoRestosPagar")));
            Elemento(QStringLiteral("AnoLiquidacao"), Campo(QStringLiteral("AnoLiquidacao")));
            Elemento(QStringLiteral("NumeroDocumentoAnulacao"), anulacao.numero);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("DataAnulacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataEstorno")), 10));
            Elemento(QStringLiteral("CPFResponsavel"), FormataCampo(QStringLiteral("SR"), anulacao.cpfResponsavel, 11));
            Elemento(QStringLiteral("Justificativa"), core::RemoveQuebras(Campo(QStringLiteral("Justificativa"))));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("CodigoOrgao")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("CodigoUnidadeOrcamentaria")));

            VarianteAtestadores atestadores { QStringLiteral("LiquidacoesRestosPagarAnulacoesResponsaveis"),
                QStringLiteral("LiquidacaoRestosPagarAnulacaoResponsavel"), QString(), QStringLiteral("SR"), true };
            atestadores.elementoCpf = QStringLiteral("CPFResponsavel");
            atestadores.empenhoNaMensagem = QStringLiteral(" do empenho de restos a pagar nº ");
            BlocoAtestadores(atestadores, anulacao);
            BlocoSubElementosRestosAnulacao(anulacao);
            BlocoRetencoesRestosAnulacao(anulacao);
        });
}

// The annulled amount by the commitment's former expense nature.
void TDmGeraXML_2026::BlocoSubElementosRestosAnulacao(const LiquidacaoDoRegistro &anulacao)
{
    const QString natureza = QStringLiteral("COALESCE(NULLIF(CT.COD_KAVO, ''), REPLACE(E.CATEC_ANT, '.', ''))");
    AbreQuerySemEco(*m_QryAux2,
        QStringLiteral("SELECT %1 AS CATEC, SUM(V.VADEM) * -1 AS VALOR"
                       " FROM VIEWLIQ V"
                       " INNER JOIN DESPES E ON (E.PKEMP = V.PKEMP AND E.DB = V.DB)"
                       " INNER JOIN DESDIS ON (DESDIS.PK_DESDIS = E.FK_DESDIS)"
                       " INNER JOIN TABCATEC CT ON (CT.DB = V.DB AND CT.CATEGORIA = %2 AND CT.GRUPO = %3"
                       " AND CT.MODALIDADE = %4 AND CT.ELEMENTO = %5 AND CT.DESDOBRO = %6)"
                       " WHERE V.VADEM < 0 AND V.PKEMP = %7 AND V.NUMSUB = %8")
                .arg(natureza, parteNatureza(QStringLiteral("CATEGORIA"), 1, 1),
                    parteNatureza(QStringLiteral("GRUPO"), 3, 1), parteNatureza(QStringLiteral("MODALIDADE"), 5, 2),
                    parteNatureza(QStringLiteral("ELEMENTO"), 8, 2), parteNatureza(QStringLiteral("DESDOBRO"), 11, 2),
                    core::literalSql(anulacao.pkemp), core::literalSql(anulacao.numero))
            + FiltraDB(QStringLiteral("V"), QStringLiteral("AND")) + QStringLiteral(" GROUP BY %1").arg(natureza));
    VarianteLista variante { QStringLiteral("LiquidacoesRestosPagarAnulacoesSubElementos"),
        QStringLiteral("LiquidacaoRestosPagarAnulacaoSubElemento"), true };
    variante.tipoNatureza = QStringLiteral("N");
    ListaSubElementos(variante);
}

// The withholdings of the annulled liquidation's discount rows of key -1; nil when there is none.
void TDmGeraXML_2026::BlocoRetencoesRestosAnulacao(const LiquidacaoDoRegistro &anulacao)
{
    const QString conta = QStringLiteral("COALESCE(PM.CONTA_MATRIZ, RECDIS.BALCO_KAVO)");
    AbreQuerySemEco(*m_QryAux2,
        QStringLiteral("SELECT %1 AS BALCO_KAVO, RECDIS.FONTE_STN, %2 AS TipoConsignacaoRetencao,"
                       " %3 AS TipoPessoa, DESFOR.INSMF AS CpfCnpjCredor, DESFOR.NOME AS NomeCredor,"
                       " SUM(R.VALOR) * -1 AS VALOR"
                       " FROM DESCSUB R"
                       " INNER JOIN RECDIS ON (RECDIS.FICHA = R.FICHA AND RECDIS.DB = R.DB)"
                       " INNER JOIN DESSUB ON (DESSUB.PK_DESSUB = R.FK_DESSUB)"
                       " INNER JOIN VIEWLIQ V ON (V.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ)"
                       " INNER JOIN DESPES ON (DESPES.PK_DESPES = V.FK_DESPES)"
                       " INNER JOIN DESFOR ON (DESFOR.CODIF = DESPES.CODIF AND DESFOR.DB = DESPES.DB)"
                       " LEFT JOIN CONPLA_KAVO_MATRIZ PM ON (PM.DB = RECDIS.DB AND PM.BALCO = RECDIS.BALCO_KAVO)"
                       " WHERE DESSUB.PKEMP = %4 AND DESSUB.NUMLIQ = %5 AND R.PK_DESCSUB = -1")
                .arg(conta, sqldespesa::tipoConsignacaoRetencao(conta),
                    sqldespesa::tipoPessoa(QStringLiteral("DESFOR"), false), core::literalSql(anulacao.pkemp),
                    core::literalSql(anulacao.numero))
            + FiltraDB(QStringLiteral("R"), QStringLiteral("AND")) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6"));
    platform::db::Query &retencoes = *m_QryAux2;

    const QString lista = QStringLiteral("LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes");
    if (retencoes.isEmpty()) {
        ElementoNil(lista);
        return;
    }
    const QString item = QStringLiteral("LiquidacaoRestosPagarAnulacaoConsignacaoRetencao");
    XmlDocNovo->beginTag(lista);
    for (; !retencoes.eof(); retencoes.next()) {
        const QString tipoPessoa = Campo(retencoes, QStringLiteral("TipoPessoa")).trimmed();
        XmlDocNovo->beginTag(item);
        Identificador();
        Elemento(QStringLiteral("ContaContabil"), Campo(retencoes, QStringLiteral("BALCO_KAVO")));
        Elemento(
            QStringLiteral("TipoConsignacaoRetencao"), Campo(retencoes, QStringLiteral("TipoConsignacaoRetencao")));
        Elemento(QStringLiteral("CodigoFonteRecurso"),
            FormataCampo(QStringLiteral("N"), Campo(retencoes, QStringLiteral("FONTE_STN")), 4));
        Elemento(QStringLiteral("CpfCnpjCredor"),
            FormataCampo(
                QStringLiteral("SR"), Campo(retencoes, QStringLiteral("CpfCnpjCredor")), tipoPessoa == u"2" ? 11 : 14));
        Elemento(QStringLiteral("NaturezaCredor"), tipoPessoa);
        Elemento(QStringLiteral("NomeCredor"), Campo(retencoes, QStringLiteral("NomeCredor")).left(20));
        Elemento(
            QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(retencoes, QStringLiteral("VALOR")), 16));
        XmlDocNovo->endTag(item);
    }
    XmlDocNovo->endTag(lista);
}

} // namespace sigfis::xml2026
