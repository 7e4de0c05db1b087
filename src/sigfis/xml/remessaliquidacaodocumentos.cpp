// Liquidation files by supporting document: invoices, payroll, per diems, sundry documents and advances.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

// The joins from a liquidation A to its commitment B (the commitment's first DESPES row), budget line C, entity,
// budget unit and creditor F.
QString juncoesLiquidacao()
{
    // The text starts with a join, so the caller must already have brought in the liquidation
    // under the alias A. Since they are inner joins, a liquidation that lacks any of these rows
    // drops out of the file. Taking one DESPES row per commitment keeps a commitment of several
    // rows from repeating the liquidation.
    return QStringLiteral(" INNER JOIN DESPES B ON (%1)"
                          " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                          " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                          " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                          " INNER JOIN DESFOR F ON (F.CODIF = B.CODIF AND F.DB = B.DB)")
        .arg(core::primeiraLinhaEmpenho(QStringLiteral("B"), QStringLiteral("A")));
}

// Columns of the budget line and the commitment shared by these files.
QString colunasLiquidacao()
{
    // ORGAO2 and UNIDADE are there for NumeroEmpenhoDaLinha. PKEMP and TPEM are not included, so a
    // query whose record calls LiquidacaoDaLinha has to add them itself, as the invoice and sundry
    // document queries do. The aliases B, C and U come from juncoesLiquidacao, so the two
    // functions are used together.
    return QStringLiteral("C.EMPRESA, %1 AS UNIDADEORCAMENTARIA, C.PODER || C.ORGAO AS ORGAO, C.ORGAO AS ORGAO2,"
                          " C.UNIDADE, B.NEMPG AS NUMEROEMPENHO, A.NUMSUB AS LIQUIDACAO,"
                          " EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAODEEMPENHO,"
                          " EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO")
        .arg(sqldespesa::unidadeOrcamentaria());
}

// Without an attestation date the liquidation's date is used, and the cast drops the time of day:
// a null DTATESTO with a DATAE of 2024-03-15 10:30 gives 2024-03-15.
const QString dataAtesto = QStringLiteral("CAST(COALESCE(A.DTATESTO, A.DATAE) AS DATE) AS DTATESTO");

} // namespace

// Writes one record per invoice and not per liquidation: a liquidation with invoices of 300 and
// 200 gives two records, with the same liquidation number and their own values.
void GeradorXml::RemessaLiquidacaoEmpenhoNotaFiscal()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoEmpenhoNotaFiscal"), QStringLiteral("LiquidacoesEmpenhoNotasFiscais"),
            QStringLiteral("LiquidacaoEmpenhoNotaFiscal"), true },
        [this] {
            // NOTA leads the joins, and the liquidation is found through its commitment key,
            // number and database. The period is tested on the liquidation's date, so an invoice
            // issued in an earlier month is sent in the month it is liquidated. Invoices numbered
            // with twelve zeros are left out, as are those with a null number or value, because a
            // comparison with null is not true. DISTINCT merges rows only when they agree in all
            // the selected columns.
            return QStringLiteral("SELECT DISTINCT %1, B.TPEM, A.PKEMP, F.INSMF AS CPFCNPJEMITENTE,"
                                  " F.NOME AS NOMEEMITENTE, %2 AS TIPOPESSOA, 'false' AS TEM_DANFE,"
                                  " '' AS CHAVEDANFE, '' AS NUMERODANFE, %3,"
                                  " SUBSTRING(A.PRODU FROM 1 FOR 255) AS OBJETO,"
                                  " NOTA.NOTA, NOTA.SERIE, NOTA.DTLAN, NOTA.VALOR"
                                  " FROM NOTA"
                                  " INNER JOIN VIEWLIQ A ON (A.PKEMP = NOTA.PKEMP AND A.NUMSUB = NOTA.NUMSUB"
                                  " AND A.DB = NOTA.DB)")
                       .arg(colunasLiquidacao(), sqldespesa::tipoPessoa(QStringLiteral("F"), false), dataAtesto)
                + juncoesLiquidacao() + QStringLiteral(" WHERE %1 AND").arg(periodCondition(QStringLiteral("A.DATAE")))
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("NOTA"), QStringLiteral("AND"))
                + QStringLiteral(" AND C.EXTRA = 'N' AND NOTA.VALOR > 0 AND NOTA.NOTA <> '000000000000'");
        },
        [this] {
            // The responsible person's CPF and the payroll mark are not filled here because the
            // query does not select them. The record's number and commitment are used in the
            // message about a missing attesting person.
            LiquidacaoDoRegistro liquidacao
                = LiquidacaoDaLinha(QStringLiteral("LIQUIDACAO"), QStringLiteral("NUMEROEMPENHO"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"), liquidacao.numero);
            Elemento(QStringLiteral("DANFE"), Campo(QStringLiteral("TEM_DANFE")));
            Elemento(QStringLiteral("ChaveDANFE"), Campo(QStringLiteral("CHAVEDANFE")));
            Elemento(QStringLiteral("NumeroNF"), Campo(QStringLiteral("NOTA")));
            Elemento(QStringLiteral("Serie"), Campo(QStringLiteral("SERIE")));
            // Date and value are those of the invoice row. The liquidation's own total is not
            // selected, so nothing here compares the invoices with it.
            Elemento(QStringLiteral("Data"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DTLAN")), 10));
            Elemento(QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR")), 16));
            // This variant gives a name element, so the persons are listed with name and CPF, and
            // the CPF uses another format than in the liquidation file. With no responsible
            // person's CPF in the record, a liquidation without persons gets the nil item and the
            // error message.
            BlocoAtestadores({ QStringLiteral("Atestadores"), QStringLiteral("Atestador"),
                                 QStringLiteral("NomeAtestador"), QStringLiteral("I"), false, true, false },
                liquidacao);
            // The query has already replaced a missing attestation date by the liquidation's date,
            // so no check for an empty value is needed on that account.
            Elemento(QStringLiteral("DataAtestacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DTATESTO")), 10));
            Elemento(QStringLiteral("AnoLiquidacaoEmpenho"), Campo(QStringLiteral("ANOLIQUIDACAODEEMPENHO")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
        });
}

// Writes the liquidations that count as payroll, whether by the commitment's nature of expense or
// by the document text. It has no nested lists, so the query selects neither PKEMP nor TPEM and
// the record does not use LiquidacaoDaLinha.
void GeradorXml::RemessaLiquidacaoEmpenhoFolhaPagamento()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoEmpenhoFolhaPagamento"),
            QStringLiteral("LiquidacoesEmpenhoFolhasPagamentos"), QStringLiteral("LiquidacaoEmpenhoFolhaPagamento") },
        [this] {
            // Either condition is enough: a CATEC beginning with 3.1 or a DOC containing FOLHA.
            // The parentheses around them are needed because AND binds tighter than OR; without
            // them any document with FOLHA would pass regardless of period and entity. The two
            // listed BALCO_CREDITO accounts give the payroll type '2', and any other account, a
            // null one included, gives '1'.
            return QStringLiteral("SELECT DISTINCT %1, SUBSTRING(A.PRODU FROM 1 FOR 200) AS OBJETO,"
                                  " CASE WHEN B.BALCO_CREDITO IN ('211110112', '211110102') THEN '2' ELSE '1' END"
                                  " AS CODIGOTIPOFOLHAPAGAMENTO, A.DATAE, A.VADEM"
                                  " FROM VIEWLIQ A")
                       .arg(colunasLiquidacao())
                + juncoesLiquidacao() + QStringLiteral(" WHERE %1 AND").arg(periodCondition(QStringLiteral("A.DATAE")))
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(
                    " AND C.EXTRA = 'N' AND A.VADEM > 0 AND (B.CATEC LIKE '3.1%' OR A.DOC LIKE '%FOLHA%')");
        },
        [this] {
            // The number is kept because it is written twice below: as the liquidation's number
            // and as the payroll's number, for which the query has no column of its own.
            const QString liquidacao = Campo(QStringLiteral("LIQUIDACAO"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"), liquidacao);
            Elemento(QStringLiteral("NumeroFolhaPagamento"), liquidacao);
            // Reference year and month come from the generator's own state and not from the
            // liquidation's date, whereas AnoLiquidacaoDeEmpenho is taken from that date.
            Elemento(QStringLiteral("AnoReferencia"), Mexer);
            Elemento(QStringLiteral("MesReferencia"), Mes);
            Elemento(QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VADEM")), 16));
            Elemento(QStringLiteral("AnoLiquidacaoDeEmpenho"), Campo(QStringLiteral("ANOLIQUIDACAODEEMPENHO")));
            Elemento(QStringLiteral("Objeto"), core::RemoveQuebras(Campo(QStringLiteral("OBJETO"))));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            // The unit responsible for the payroll is the same VarUnidade that heads the record as
            // managing unit.
            Elemento(QStringLiteral("CodigoUnidadeGestoraResponsavel"), VarUnidade);
            Elemento(QStringLiteral("CodigoTipoFolhaPagamento"), Campo(QStringLiteral("CODIGOTIPOFOLHAPAGAMENTO")));
        });
}

// Writes the per diems, starting from the travel requests and not from the liquidations. The last
// header member is a function, so EscreveRemessa receives the check for trips abroad as something
// to call and not as a finished value.
void GeradorXml::RemessaLiquidacaoEmpenhoDiaria()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoEmpenhoDiaria"), QStringLiteral("LiquidacoesEmpenhoDiarias"),
            QStringLiteral("LiquidacaoEmpenhoDiaria"), false, [this] { return TemViagemAoExterior(); } },
        [this] {
            // For commitments of types GL and ES the server is the request's first member (the creditor when it has
            // none); for the others the creditor.
            const QString filtro = core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND"));
            // NULLIF turns an empty member value into null so that COALESCE can move on to the
            // creditor. The fallback is decided per column, once for the CPF and once for the
            // name. A commitment of any other type, or with a null type, takes the creditor
            // directly.
            const auto doServidor = [&](const QString &coluna, const QString &credor) {
                return QStringLiteral("CASE WHEN E.TPEM IN ('GL', 'ES') THEN COALESCE(NULLIF(%1, ''), %2) ELSE %2 END")
                    .arg(sqldespesa::doPrimeiroMembro(coluna, filtro), credor);
            };
            // A request appears once for each positive liquidation that carries its IDSOLIC. The
            // joins to D and E are left joins, but the inner joins on E and the condition on
            // D.VADEM still remove requests without a liquidation or commitment. The period is
            // tested on the liquidation's date, not on the travel dates. The final ORDER BY uses
            // the column aliases, so renaming NUMEROEMPENHO or NUMSUBSOLICITACAO in the select
            // list would break it.
            return QStringLiteral("SELECT DISTINCT %1 AS UNIDADEORCAMENTARIA, S.PODER || S.ORGAO AS ORGAO, E.NEMPG AS "
                                  "NUMEROEMPENHO,"
                                  " D.NUMSUB AS LIQUIDACAO, EXTRACT(YEAR FROM D.DATAE) AS ANOLIQUIDACAODEEMPENHO,"
                                  " EXTRACT(YEAR FROM E.DATAE) AS ANOEMPENHO, S.ORGAO AS ORGAO2, S.UNIDADE,"
                                  " %2 AS CPFSERVIDOR, %3 AS SERVIDORNOME, AD.IDSOLIC AS NUMERODIARIA, %4,"
                                  " D.VADEM, AD.NUMSUB AS NUMSUBSOLICITACAO"
                                  " FROM ADIANT_SOLICITACAO AD"
                                  " LEFT JOIN VIEWLIQ D ON (D.IDSOLIC = AD.IDSOLIC AND D.DB = AD.DB)"
                                  " LEFT JOIN DESPES E ON (%5)"
                                  " INNER JOIN DESFOR F ON (F.CODIF = E.CODIF AND F.DB = E.DB)"
                                  " INNER JOIN DESDIS S ON (S.FICHA = E.FICHA AND S.DB = E.DB)"
                                  " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = S.EMPRESA AND ENT.DB = S.DB)"
                                  " LEFT JOIN TABPODER ON (TABPODER.PODER = S.PODER AND TABPODER.DB = S.DB)"
                                  " LEFT JOIN TABORGAO ON (TABORGAO.PODER = S.PODER AND TABORGAO.ORGAO = S.ORGAO"
                                  " AND TABORGAO.DB = S.DB)"
                                  " LEFT JOIN TABUNIDADE U ON (U.PODER = S.PODER AND U.ORGAO = S.ORGAO"
                                  " AND U.UNIDADE = S.UNIDADE AND U.DB = S.DB)"
                                  " WHERE AD.TIPOSOLIC IN ('DM', 'DS') AND S.EXTRA = 'N' AND S.ELEMENTO = '14' AND")
                       .arg(sqldespesa::unidadeOrcamentaria(),
                           doServidor(QStringLiteral("CPF"), QStringLiteral("F.INSMF")),
                           doServidor(QStringLiteral("NOME"), QStringLiteral("F.NOME")),
                           sqldespesa::colunasViagem(filtro),
                           core::primeiraLinhaEmpenho(QStringLiteral("E"), QStringLiteral("D")))
                + FiltroEmpresa + QStringLiteral(" AND D.VADEM > 0")
                + core::databaseFilter(m_dm, QStringLiteral("AD"), QStringLiteral("AND"))
                + QStringLiteral(" AND %1 ORDER BY NUMEROEMPENHO, NUMSUBSOLICITACAO")
                      .arg(periodCondition(QStringLiteral("D.DATAE")));
        },
        [this] {
            // A missing travel date is sent as the fixed text 1899-12-31, so the date elements are
            // never built from an empty value. A stored date goes through the usual date format.
            const auto dataViagem = [this](const QString &coluna) {
                const QString data = Campo(coluna);
                return data.isEmpty() ? QStringLiteral("1899-12-31") : FormataCampo(QStringLiteral("D"), data, 10);
            };
            // Domestic trips name state and city in Brazil; trips abroad the city and the trip's country, the state
            // nil.
            const QString indicador = Campo(QStringLiteral("INDICADORDESTINO"));
            // Anything other than exactly "1" counts as a trip abroad, an empty indicator
            // included. The value is compared as read, without trimming.
            const bool exterior = indicador != u"1";
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"), Campo(QStringLiteral("LIQUIDACAO")));
            Elemento(QStringLiteral("AnoLiquidacaoDeEmpenho"), Campo(QStringLiteral("ANOLIQUIDACAODEEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("CPFServidor"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPFSERVIDOR")), 11));
            // The per diem's number is the IDSOLIC of the request, which is also the link to the
            // liquidation. Two liquidations of the same request therefore repeat it.
            Elemento(QStringLiteral("NumeroDiaria"), Campo(QStringLiteral("NUMERODIARIA")));
            Elemento(QStringLiteral("Nome"), Campo(QStringLiteral("SERVIDORNOME")));
            // The value is that of the liquidation; the request contributes the number, the dates,
            // the quantity and the destination.
            Elemento(QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VADEM")), 16));
            // The quantity is written without FormataCampo, so a decimal comma is turned into a
            // point here: "2,5" becomes "2.5".
            Elemento(
                QStringLiteral("QuantidadeDiarias"), Campo(QStringLiteral("QUANTIDADEDIARIAS")).replace(u',', u'.'));
            Elemento(QStringLiteral("DataSaida"), dataViagem(QStringLiteral("DATASAIDA")));
            Elemento(QStringLiteral("DataRetorno"), dataViagem(QStringLiteral("DATARETORNO")));
            Elemento(QStringLiteral("IndicadorDestino"), indicador);
            if (exterior)
                ElementoNil(QStringLiteral("EstadoDestino"));
            else
                Elemento(QStringLiteral("EstadoDestino"), Campo(QStringLiteral("ESTADODESTINO")));
            Elemento(QStringLiteral("CidadeDestino"), Campo(QStringLiteral("CIDADEDESTINO")));
            // The 2024 layout sends a domestic trip's country as stored.
            Elemento(QStringLiteral("PaisDestino"),
                exterior || Leiaute2024() ? Campo(QStringLiteral("PAISDESTINO")) : QStringLiteral("BRASIL"));
            Elemento(QStringLiteral("ObjetoDiaria"), Campo(QStringLiteral("OBJETODIARIA")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
        });
}

// Writes the liquidations supported by receipts or other documents. The layout changes three
// things together: the columns selected, the name of the issuer's document element and the
// presence of the foreign supplier mark.
void GeradorXml::RemessaLiquidacaoEmpenhoDocumentoDiverso()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoEmpenhoDocumentoDiverso"),
            QStringLiteral("LiquidacoesEmpenhoDocumentosDiversos"), QStringLiteral("LiquidacaoEmpenhoDocumentoDiverso"),
            true },
        [this] {
            // RECIBO is tested before the default, so a DOC that contains both RECIBO and OUTRO is
            // sent as type '1', and one with OUTRO alone as '2'. No comma stands between the
            // markers %2 and %3, so the text from estrangeiro must be empty or end with its own
            // comma. The condition of semNotaNemDocumentoFiscal comes last and needs a filter for
            // each of the two tables it is given.
            return QStringLiteral("SELECT DISTINCT %1, A.PKEMP, B.TPEM,"
                                  " CASE WHEN A.DOC LIKE '%RECIBO%' THEN '1' ELSE '2' END AS TIPODOCFISCAL,"
                                  " F.INSMF AS CPFCNPJEMITENTE, F.NOME AS NOMEEMITENTE,%2"
                                  " %3 AS TIPOPESSOA, %4, A.DATAE, A.VADEM"
                                  " FROM VIEWLIQ A")
                       .arg(colunasLiquidacao(), sqldespesa::estrangeiro(QStringLiteral("F"), !Leiaute2024()),
                           sqldespesa::tipoPessoa(QStringLiteral("F"), !Leiaute2024()), dataAtesto)
                + juncoesLiquidacao() + QStringLiteral(" WHERE %1 AND").arg(periodCondition(QStringLiteral("A.DATAE")))
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(
                    " AND C.EXTRA = 'N' AND A.VADEM > 0 AND (A.DOC LIKE '%OUTRO%' OR A.DOC LIKE '%RECIBO%')")
                + sqldespesa::semNotaNemDocumentoFiscal(
                    core::databaseFilter(m_dm, QStringLiteral("NOTA"), QStringLiteral("AND")),
                    core::databaseFilter(m_dm, QStringLiteral("VIEWLIQ_DOCFISCAL"), QStringLiteral("AND")));
        },
        [this] {
            LiquidacaoDoRegistro liquidacao
                = LiquidacaoDaLinha(QStringLiteral("LIQUIDACAO"), QStringLiteral("NUMEROEMPENHO"));
            // The trimmed kind is used twice: as the element NaturezaEmitente and to choose the
            // length of the issuer's document, 11 positions for "2" and 14 otherwise.
            const QString tipoPessoa = Campo(QStringLiteral("TIPOPESSOA")).trimmed();
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"), liquidacao.numero);
            // The document has no number of its own in the query, so the liquidation's number is
            // written again in its place.
            Elemento(QStringLiteral("NumeroDocumento"), liquidacao.numero);
            Elemento(QStringLiteral("Tipo"), Campo(QStringLiteral("TIPODOCFISCAL")));
            Elemento(
                QStringLiteral("DataEmissao"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATAE")), 10));
            Elemento(QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VADEM")), 16));
            // The layouts differ only in the element's name; the column, the format and the length
            // are the same for both.
            Elemento(Leiaute2024() ? QStringLiteral("CpfCnpjEmitente") : QStringLiteral("CpfCnpjNifEmitente"),
                FormataCampo(
                    QStringLiteral("SR"), Campo(QStringLiteral("CPFCNPJEMITENTE")), tipoPessoa == u"2" ? 11 : 14));
            Elemento(QStringLiteral("NaturezaEmitente"), tipoPessoa);
            Elemento(QStringLiteral("Nome"), Campo(QStringLiteral("NOMEEMITENTE")));
            // As in the invoice file the persons are listed with their names, but the name element
            // is called Nome here, and the differing flags at the end select other behaviour for
            // this variant.
            BlocoAtestadores({ QStringLiteral("Atestadores"), QStringLiteral("Atestador"), QStringLiteral("Nome"),
                                 QStringLiteral("I"), false, false, true },
                liquidacao);
            Elemento(QStringLiteral("DataAtestacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DTATESTO")), 10));
            Elemento(QStringLiteral("AnoLiquidacaoDeEmpenho"), Campo(QStringLiteral("ANOLIQUIDACAODEEMPENHO")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            // The column ESTRANGEIRO is requested from the query under the same layout condition,
            // so the two have to change together; otherwise the record would read a column that
            // was not selected.
            if (!Leiaute2024())
                Elemento(QStringLiteral("FornecedorEstrangeiro"), Campo(QStringLiteral("ESTRANGEIRO")).trimmed());
        });
}

// Writes the positive liquidations of commitments of type 'AD' as advances. The query has its own
// joins and aliases: here B is the budget line and C the creditor, while in juncoesLiquidacao B is
// the commitment and C the budget line.
void GeradorXml::RemessaLiquidacaoEmpenhoAdiantamento()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoEmpenhoAdiantamento"), QStringLiteral("LiquidacoesEmpenhoAdiantamentos"),
            QStringLiteral("LiquidacaoEmpenhoAdiantamento") },
        [this] {
            // The limit date is that of the DESSUB row with the lowest PK_DESSUB. If there is no
            // such row, or its DT_PREST_AD is null, the liquidation's date is used; later rows are
            // not looked at. The query has no DISTINCT and relies on the single DESPES row of
            // primeiraLinhaDoMovimento to give one record per liquidation. FiltroEmpresa brings no
            // AND, so one is added just before it, and the ordering has to stay at the very end.
            return QStringLiteral(
                       "SELECT DESPES.NEMPG AS NUMEROEMPENHO, A.NUMSUB AS LIQUIDACAO, B.ORGAO AS ORGAO2, B.UNIDADE,"
                       " %1 AS UNIDADEORCAMENTARIA, A.DATAE, A.PROC,"
                       " CAST(COALESCE((SELECT FIRST 1 DS.DT_PREST_AD FROM DESSUB DS"
                       " WHERE DS.FK_VIEWLIQ = A.PK_VIEWLIQ ORDER BY DS.PK_DESSUB), A.DATAE) AS DATE) AS DATA_LIMITE,"
                       " SUBSTRING(A.PRODU FROM 1 FOR 255) AS FINALIDADE, B.PODER || B.ORGAO AS ORGAO,"
                       " COALESCE(RESP.CPF, ENT.CPF_ORDENA) AS CPF_RESP, EXTRACT(YEAR FROM A.DATAE) AS ANO_LIQUIDACAO,"
                       " EXTRACT(YEAR FROM DESPES.DATAE) AS ANOEMPENHO, SENHA.CPF AS CPF_SERVIDOR,"
                       " SENHA.NOME AS NOME_SERVIDOR, A.VADEM"
                       " FROM VIEWLIQ A"
                       " INNER JOIN DESPES ON (%2)"
                       " INNER JOIN DESDIS B ON (B.FICHA = DESPES.FICHA AND B.DB = DESPES.DB)"
                       " INNER JOIN DESFOR C ON (C.CODIF = DESPES.CODIF AND C.DB = DESPES.DB)"
                       " INNER JOIN TABUNIDADE U ON (U.CODLO = B.CODLO AND U.DB = B.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                       " LEFT JOIN ORDENPER RESP ON (RESP.CODPER = A.CODPER AND RESP.DB = A.DB)")
                       .arg(sqldespesa::unidadeOrcamentaria(),
                           sqldespesa::primeiraLinhaDoMovimento(QStringLiteral("DESPES"), QStringLiteral("A")))
                + sqldespesa::juncaoUsuario(QStringLiteral("A"))
                + QStringLiteral(" WHERE %1 AND B.EXTRA = 'N' AND DESPES.TPEM = 'AD'"
                                 " AND A.VADEM > 0")
                      .arg(periodCondition(QStringLiteral("A.DATAE")))
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND")) + QStringLiteral(" AND")
                + FiltroEmpresa + sqldespesa::ordemDoEmpenhoEDoMovimento(QStringLiteral("DESPES"), QStringLiteral("A"));
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"), Campo(QStringLiteral("LIQUIDACAO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            // The CPF of the responsible person falls back to the entity's CPF_ORDENA in the
            // query, so it is empty only when neither has one.
            Elemento(QStringLiteral("CpfResponsavel"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPF_RESP")), 11));
            // The server's CPF and name come from SENHA, the user joined through juncaoUsuario,
            // and not from the commitment's creditor.
            Elemento(QStringLiteral("CpfServidor"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPF_SERVIDOR")), 11));
            Elemento(QStringLiteral("NomeServidor"), Campo(QStringLiteral("NOME_SERVIDOR")));
            Elemento(QStringLiteral("NumeroProcessoAdministrativo"), Campo(QStringLiteral("PROC")));
            Elemento(QStringLiteral("ValorConcedido"),
                FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VADEM")), 16));
            // The advance is dated by its liquidation. When no limit date was found, DataLimite
            // below carries this same day.
            Elemento(
                QStringLiteral("DataConcessao"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATAE")), 10));
            Elemento(QStringLiteral("DataLimite"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATA_LIMITE")), 10));
            Elemento(QStringLiteral("Finalidade"), core::RemoveQuebras(Campo(QStringLiteral("FINALIDADE"))));
            Elemento(QStringLiteral("AnoLiquidacaoDeEmpenho"), Campo(QStringLiteral("ANO_LIQUIDACAO")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
        });
}

} // namespace sigfis::xml
