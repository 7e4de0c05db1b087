// Liquidations of restos a pagar of the month: the general file with its nested lists, and the files by
// supporting document (invoices, sundry documents, advances, per diems, payroll).
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/databasenumber.h"
#include "core/data/empenho.h"
#include "core/data/sqlslots.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

// A restos-a-pagar budget line under the alias.
QString linhaDeRestos(const QString &alias)
{
    // QString::arg replaces both %1 marks with the alias, while the % before the closing quote
    // stays as the LIKE wildcard because no digit follows it. For alias C the result is (C.EXTRA =
    // 'S' AND C.BALCO LIKE '3211%'). The parentheses keep the pair together wherever a caller
    // places it among other conditions.
    return QStringLiteral("(%1.EXTRA = 'S' AND %1.BALCO LIKE '3211%')").arg(alias);
}

// One part of the commitment's former expense nature (characters from, for), or the budget line's own part.
QString parteNatureza(const QString &coluna, int de, int tamanho)
{
    // Positions count from 1 and include the dots, so in 3.3.90.39.05 the call (8, 2) gives 39 and
    // (11, 2) gives 05. COALESCE turns to the DESDIS column only when CATEC_ANT is NULL; a short
    // or empty text gives an empty part instead. The aliases E and DESDIS are fixed here, so the
    // query that uses this must join both under those names.
    return QStringLiteral("COALESCE(SUBSTRING(E.CATEC_ANT FROM %1 FOR %2), DESDIS.%3)")
        .arg(de)
        .arg(tamanho)
        .arg(coluna);
}

// The period's liquidations A of restos commitments (sqldespesa::liquidacoesDasLinhasDeRestos), with their
// commitment's first row B, budget line C, entity, creditor F and the commitment's former budget unit U (left out
// of the file when the unit is missing, if asked); periodo is the condition on A's date.
QString liquidacoesDeRestos(bool unidadeObrigatoria, const QString &periodo)
{
    // The result runs from the FROM to the last join, and the caller adds its own WHERE. The arg
    // call binds to the second literal alone, so percent signs in the text returned by sqldespesa
    // are never read as place marks. With LEFT a commitment without a unit stays in the file and
    // U.ORGAO and U.UNIDADE come back NULL; with INNER its rows disappear.
    return sqldespesa::liquidacoesDasLinhasDeRestos(
               QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"), periodo)
        + QStringLiteral(" INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                         " INNER JOIN DESFOR F ON (F.CODIF = B.CODIF AND F.DB = B.DB)"
                         " %1 JOIN TABUNIDADE U ON (U.CODLO = B.CODLO_ANT AND U.DB = B.DB)")
              .arg(unidadeObrigatoria ? QStringLiteral("INNER") : QStringLiteral("LEFT"));
}

// Columns of the commitment, its former budget unit and the liquidation shared by the document files.
QString colunasLiquidacaoRestos()
{
    // These columns work only over the aliases A, B, C and U that liquidacoesDeRestos sets up. The
    // row writers read them back by the names given after AS, so renaming one here means changing
    // the Campo calls in the document files too. ORGAO is the first four characters of the former
    // unit code, while ORGAO2 comes from the unit table.
    return QStringLiteral("C.EMPRESA, %1 AS UNIDADEORCAMENTARIA, SUBSTRING(B.CODLO_ANT FROM 1 FOR 4) AS ORGAO,"
                          " U.ORGAO AS ORGAO2, U.UNIDADE, B.NEMPG AS NUMEROEMPENHO, A.NUMSUB AS LIQUIDACAO,"
                          " EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAODEEMPENHO,"
                          " EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO")
        .arg(sqldespesa::unidadeOrcamentaria());
}

} // namespace

// Gives the pairs (PKEMP, NUMSUB) that the sub-element and retention blocks hand to their queries
// as the keys of the period. It uses the same joins, period condition and restos test as the
// general file, so the keys cover the records that file writes.
QString GeradorXml::ChavesDasLiquidacoesDeRestosDoPeriodo() const
{
    // DISTINCT keeps each pair once, however many joined rows lead to it. Neither FiltroEmpresa
    // nor the test for a positive value is applied, so the set may be wider than the records
    // written; the blocks then look up the pair of one liquidation at a time.
    return QStringLiteral("SELECT DISTINCT A.PKEMP, A.NUMSUB")
        + sqldespesa::liquidacoesDasLinhasDeRestos(
            QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"), periodCondition(QStringLiteral("A.DATAE")))
        + QStringLiteral(" WHERE ") + linhaDeRestos(QStringLiteral("C"))
        + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
}

// Writes the sub-elements of one liquidation: the lambda describes the query, LinhasDoRegistro
// returns the rows for the pair (pkemp, numero), and ListaSubElementos turns them into XML. The
// liquidation must therefore have both key fields filled in before the call.
void GeradorXml::BlocoSubElementosRestos(const VarianteLista &variante, const LiquidacaoDoRegistro &liquidacao)
{
    // Taken into a local so that the lambda captures the flag by value and keeps no reference to
    // variante.
    const bool anulacao = variante.anulacao;
    LinhasPorChave::Linhas subElementos = LinhasDoRegistro(
        ConsultaDoRegistro::SubElementosRestos, anulacao,
        [this, anulacao] {
            // The code from COD_KAVO wins when it is filled in. NULLIF turns an empty one into
            // NULL, so COALESCE moves on to the former nature without its dots: 3.3.90.39.05
            // becomes 33903905.
            const QString natureza = QStringLiteral("COALESCE(NULLIF(CT.COD_KAVO, ''), REPLACE(E.CATEC_ANT, '.', ''))");
            ConsultaPorChave consulta;
            // For a cancellation the sum is multiplied by -1, so a total of -150.00 is reported as
            // 150.00; otherwise the sign slot is filled with nothing and the sum stays as stored.
            consulta.colunas = core::fillSlots(u"{nature} AS CATEC, SUM(V.VADEM){sign} AS VALOR",
                { { u"nature", natureza }, { u"sign", anulacao ? QStringLiteral(" * -1") : QString() } });
            // Joining only the first row of the commitment matters for the SUM: a commitment with
            // three rows would otherwise count each VADEM three times. All five parts of the
            // nature must match a TABCATEC row, since this is an inner join, and a liquidation
            // whose nature is not in that table adds no sub-element. DESDIS is joined for the
            // fallback values in parteNatureza.
            consulta.origem = core::fillSlots(u" FROM VIEWLIQ V"
                                              " INNER JOIN DESPES E ON ({firstRow})"
                                              " INNER JOIN DESDIS ON (DESDIS.PK_DESDIS = E.FK_DESDIS)"
                                              " INNER JOIN TABCATEC CT ON (CT.DB = V.DB AND CT.CATEGORIA = {category}"
                                              " AND CT.GRUPO = {group} AND CT.MODALIDADE = {modality}"
                                              " AND CT.ELEMENTO = {element} AND CT.DESDOBRO = {breakdown})",
                { { u"firstRow", core::primeiraLinhaEmpenho(QStringLiteral("E"), QStringLiteral("V")) },
                    { u"category", parteNatureza(QStringLiteral("CATEGORIA"), 1, 1) },
                    { u"group", parteNatureza(QStringLiteral("GRUPO"), 3, 1) },
                    { u"modality", parteNatureza(QStringLiteral("MODALIDADE"), 5, 2) },
                    { u"element", parteNatureza(QStringLiteral("ELEMENTO"), 8, 2) },
                    { u"breakdown", parteNatureza(QStringLiteral("DESDOBRO"), 11, 2) } });
            // This call completes the query in place. It receives the same natureza expression
            // that is selected as CATEC, because a plain column next to a SUM has to be grouped by
            // that very expression; change one and the other must follow.
            PorLiquidacaoDoValor(consulta, anulacao, natureza);
            // The keys must come from the restos query, so that the rows fetched belong to the
            // same set of liquidations as the file's records.
            consulta.chavesDoPeriodo = ChavesDasLiquidacoesDeRestosDoPeriodo();
            return consulta;
        },
        {}, { liquidacao.pkemp, liquidacao.numero }, false);
    ListaSubElementos(variante, subElementos);
}

// Writes the retentions of one liquidation, found by the same key pair as the sub-elements. The
// query itself is the shared one from ConsultaRetencoesDaLiquidacao, with only its period keys set
// here.
void GeradorXml::BlocoRetencoesRestos(const VarianteLista &variante, const LiquidacaoDoRegistro &liquidacao)
{
    const bool anulacao = variante.anulacao;
    LinhasPorChave::Linhas retencoes = LinhasDoRegistro(
        ConsultaDoRegistro::RetencoesRestos, anulacao,
        [this, anulacao] {
            ConsultaPorChave consulta = ConsultaRetencoesDaLiquidacao(anulacao, true);
            // Set after the shared query is built, so these keys replace any that it came with.
            consulta.chavesDoPeriodo = ChavesDasLiquidacoesDeRestosDoPeriodo();
            return consulta;
        },
        {}, { liquidacao.pkemp, liquidacao.numero }, false);

    // A liquidation without retentions still gets the list element, marked nil. The return has to
    // come before beginTag, or the list would be written a second time as an open tag.
    if (retencoes.isEmpty()) {
        ElementoNil(variante.lista);
        return;
    }
    XmlDocNovo->beginTag(variante.lista);
    // The rows are read forward once, and each pass writes one complete item, opened and closed
    // inside the loop.
    for (; !retencoes.eof(); retencoes.next()) {
        // Trimmed because the value is compared with a one-character text below, and padding from
        // the database would make that fail. Kind 2 formats the document with 11 digits, the
        // length of a CPF; any other value, a blank one included, gives the 14 of a CNPJ.
        const QString tipoPessoa = Campo(retencoes, QStringLiteral("TipoPessoa")).trimmed();
        XmlDocNovo->beginTag(variante.item);
        Identificador();
        Elemento(QStringLiteral("ContaContabil"), Campo(retencoes, QStringLiteral("BALCO_KAVO")));
        Elemento(
            QStringLiteral("TipoConsignacaoRetencao"), Campo(retencoes, QStringLiteral("TipoConsignacaoRetencao")));
        Elemento(QStringLiteral("CodigoFonteRecurso"),
            FormataCampo(QStringLiteral("N"), Campo(retencoes, QStringLiteral("FONTE_STN")), 4));
        // The 2024 schema names the creditor's document CNPJCredor and has no creditor kind.
        Elemento(Leiaute2024() ? QStringLiteral("CNPJCredor") : QStringLiteral("CpfCnpjCredor"),
            FormataCampo(
                QStringLiteral("SR"), Campo(retencoes, QStringLiteral("CpfCnpjCredor")), tipoPessoa == u"2" ? 11 : 14));
        // The kind still decides the width of the document under both layouts; only its own
        // element depends on the layout.
        if (!Leiaute2024())
            Elemento(QStringLiteral("NaturezaCredor"), tipoPessoa);
        // Only the first 20 characters of the name are sent; a shorter name passes unchanged.
        Elemento(QStringLiteral("NomeCredor"), Campo(retencoes, QStringLiteral("NomeCredor")).left(20));
        Elemento(
            QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(retencoes, QStringLiteral("VALOR")), 16));
        XmlDocNovo->endTag(variante.item);
    }
    XmlDocNovo->endTag(variante.lista);
}

// Hands EscreveRemessa the root, list and item names, a lambda that builds the SQL and a lambda
// that writes one record from the current row. The methods for the supporting documents follow the
// same pattern. This is the one that also nests the lists of sub-elements and retentions.
void GeradorXml::RemessaLiquidacaoRestosPagar()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoRestosPagar"), QStringLiteral("LiquidacoesRestosPagar"),
            QStringLiteral("LiquidacaoRestosPagar"), true },
        [this] {
            // The aliases differ from those in liquidacoesDeRestos: here B is the budget line,
            // DESPES the commitment and C the creditor. The origin slot follows the last column
            // directly, so its text must bring its own leading space. The CPF comes from the
            // holder for the period and, when that is NULL, from the entity. The text ends in AND
            // because FiltroEmpresa is appended next and must hold a condition.
            return core::fillSlots(
                       u"SELECT DESPES.NEMPG AS NumeroEmpenho, A.PKEMP, A.NUMSUB, A.NUMSUB AS NumeroNotaLiquidacao,"
                       " {budgetUnit} AS CodigoUnidadeOrcamentaria, U.ORGAO AS ORGAO2, U.UNIDADE,"
                       " A.DATAE AS DataLiquidacao, DESPES.TPEM, {payroll} AS EMPENHO_FOLHA,"
                       " SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 4) AS CodigoOrgao,"
                       " COALESCE(RESP.CPF, ENT.CPF_ORDENA) AS CPFResponsavel,"
                       " EXTRACT(YEAR FROM A.DATAE) AS AnoLiquidacao, EXTRACT(YEAR FROM DESPES.DATAE) AS AnoEmpenho,"
                       " {document} AS TipoDocumento, A.VADEM AS ValorLiquidacao{origin}"
                       " INNER JOIN DESFOR C ON (C.CODIF = DESPES.CODIF AND C.DB = DESPES.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                       " LEFT JOIN TABUNIDADE U ON (U.CODLO = DESPES.CODLO_ANT AND U.DB = DESPES.DB)"
                       " LEFT JOIN ORDENPER RESP ON (RESP.CODPER = A.CODPER AND RESP.DB = A.DB)"
                       " WHERE {restos} AND A.VADEM > 0 AND",
                       { { u"budgetUnit", sqldespesa::unidadeOrcamentaria() },
                           { u"payroll", sqldespesa::empenhoFolha(QStringLiteral("A"), QStringLiteral("DESPES")) },
                           { u"document", sqldespesa::tipoDocumento(QStringLiteral("A")) },
                           { u"origin",
                               sqldespesa::liquidacoesDasLinhasDeRestos(QStringLiteral("B"), QStringLiteral("DESPES"),
                                   QStringLiteral("A"), periodCondition(QStringLiteral("A.DATAE"))) },
                           { u"restos", linhaDeRestos(QStringLiteral("B")) } })
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + sqldespesa::ordemDoMovimento(QStringLiteral("A"));
        },
        [this] {
            // Reads the key of the current row, including PKEMP, which is selected for this
            // purpose and is not written as an element. The blocks below depend on this object, so
            // it is built before anything is written.
            LiquidacaoDoRegistro liquidacao
                = LiquidacaoDaLinha(QStringLiteral("NUMSUB"), QStringLiteral("NumeroEmpenho"));
            // Both fields are set before BlocoAtestadores receives the liquidation. The CPF is
            // also kept for the check at the end of the record.
            liquidacao.cpfResponsavel = Campo(QStringLiteral("CPFResponsavel"));
            liquidacao.folha = Campo(QStringLiteral("EMPENHO_FOLHA")) == u"S";

            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            Elemento(QStringLiteral("NumeroNotaLiquidacao"), Campo(QStringLiteral("NumeroNotaLiquidacao")));
            Elemento(QStringLiteral("AnoLiquidacao"), Campo(QStringLiteral("AnoLiquidacao")));
            Elemento(QStringLiteral("DataLiquidacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataLiquidacao")), 10));
            Elemento(QStringLiteral("ValorLiquidacao"), Valor(QStringLiteral("ValorLiquidacao")));
            // This list names its CPF element itself and formats the number with the SR kind,
            // where the invoice and sundry document files use I. The restos flag is set as in
            // those files, before the block is called.
            VarianteAtestadores atestadores { QStringLiteral("ResponsaveisLiquidacao"), QStringLiteral("Responsavel"),
                QString(), QStringLiteral("SR"), true };
            atestadores.elementoCpf = QStringLiteral("CPFResponsavel");
            atestadores.restos = true;
            BlocoAtestadores(atestadores, liquidacao);
            Elemento(QStringLiteral("TipoDocumento"), Campo(QStringLiteral("TipoDocumento")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("CodigoOrgao")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("CodigoUnidadeOrcamentaria")));
            // tipoNatureza is filled in after construction and must be set before the call, since
            // BlocoSubElementosRestos passes the variant on to ListaSubElementos.
            VarianteLista subElementos { QStringLiteral("SubElementos"),
                QStringLiteral("LiquidacaoRestosPagarSubelemento") };
            subElementos.tipoNatureza = QStringLiteral("N");
            BlocoSubElementosRestos(subElementos, liquidacao);
            // Elements leave in the order of the calls, so this list closes the record. With no
            // retentions it is a single nil element.
            BlocoRetencoesRestos(
                { QStringLiteral("ConsignacoesRetencoes"), QStringLiteral("ConsignacaoRetencao") }, liquidacao);

            // The record has already been written at this point, so a missing CPF does not hold it
            // back; it adds an error for the user and sets the status. A CPF made only of spaces
            // counts as missing. Nothing in this method sets the status back, so one such row is
            // enough to mark the whole file.
            if (liquidacao.cpfResponsavel.trimmed().isEmpty()) {
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("CPF do Autorizador de Despesa não cadastrado. (Ordenador por Período ou "
                                   "Entidades Contábeis)."),
                    QStringLiteral("Módulo Contas >> Cadastros Auxiliares, utilizar os cadastros \"13 - Entidades "
                                   "Contábeis\" ou \"10 - Cargos >> Cargos por Período\"."));
                StatusXML = QStringLiteral("2");
            }
        });
}

// Writes one record for each invoice, not for each liquidation: a liquidation with two invoices of
// 300.00 and 200.00 gives two records with those values and the same liquidation number.
void GeradorXml::RemessaLiquidacaoRestosPagarNotaFiscal()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoRestosPagarNotaFiscal"),
            QStringLiteral("LiquidacoesRestosPagarNotasFiscais"), QStringLiteral("LiquidacaoRestosPagarNotaFiscal"),
            true },
        [this] {
            // The inner join with NOTA leaves out liquidations that have no invoice, and the WHERE
            // drops invoices without a positive value or with a number of twelve zeros. The
            // attestation date falls back on the liquidation date when DTATESTO is NULL. The DANFE
            // columns are constants, so the writer can read them like any other column.
            return QStringLiteral("SELECT DISTINCT %1, B.TPEM, A.PKEMP, F.INSMF AS CPFCNPJEMITENTE,"
                                  " F.NOME AS NOMEEMITENTE,"
                                  " CAST(COALESCE(A.DTATESTO, A.DATAE) AS DATE) AS DTATESTO, %2 AS TIPOPESSOA,"
                                  " SUBSTRING(A.PRODU FROM 1 FOR 255) AS OBJETO, NOTA.NOTA, NOTA.SERIE, NOTA.DTLAN,"
                                  " 'false' AS TEM_DANFE, '' AS CHAVEDANFE, '' AS NUMERODANFE, NOTA.VALOR")
                       .arg(colunasLiquidacaoRestos(), sqldespesa::tipoPessoa(QStringLiteral("F"), false))
                + liquidacoesDeRestos(false, periodCondition(QStringLiteral("A.DATAE")))
                + QStringLiteral(" INNER JOIN NOTA ON (NOTA.PKEMP = A.PKEMP AND NOTA.NUMSUB = A.NUMSUB"
                                 " AND NOTA.DB = A.DB)")
                + QStringLiteral(" WHERE") + FiltroEmpresa
                + core::databaseFilter(m_dm, QStringLiteral("NOTA"), QStringLiteral("AND"))
                + QStringLiteral(" AND %1 AND NOTA.VALOR > 0 AND NOTA.NOTA <> '000000000000'")
                      .arg(linhaDeRestos(QStringLiteral("C")));
        },
        [this] {
            // LiquidacaoDaLinha works from the current row, which is why PKEMP and TPEM are in the
            // SELECT although no element below is filled from them.
            LiquidacaoDoRegistro liquidacao
                = LiquidacaoDaLinha(QStringLiteral("LIQUIDACAO"), QStringLiteral("NUMEROEMPENHO"));
            // Assigned after LiquidacaoDaLinha, so that this fixed text replaces whatever
            // commitment type was read from the row, and before BlocoAtestadores uses the object.
            liquidacao.tipoEmpenho = QStringLiteral("RESTOS A PAGAR");
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroLiquidacaoRestosPagar"), liquidacao.numero);
            Elemento(QStringLiteral("DANFE"), Campo(QStringLiteral("TEM_DANFE")));
            Elemento(QStringLiteral("ChaveDANFE"), Campo(QStringLiteral("CHAVEDANFE")));
            Elemento(QStringLiteral("NumeroNF"), Campo(QStringLiteral("NOTA")));
            Elemento(QStringLiteral("Serie"), Campo(QStringLiteral("SERIE")));
            Elemento(QStringLiteral("Data"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DTLAN")), 10));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
            // The two settings that follow must be in place before the block runs: one gives the
            // wording that introduces the commitment number in its messages, the other marks the
            // liquidation as restos.
            VarianteAtestadores atestadores { QStringLiteral("Atestadores"), QStringLiteral("Atestador"),
                QStringLiteral("NomeAtestador"), QStringLiteral("I") };
            atestadores.empenhoNaMensagem = QStringLiteral(" do empenho nº ");
            atestadores.restos = true;
            BlocoAtestadores(atestadores, liquidacao);
            Elemento(QStringLiteral("DataAtestacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DTATESTO")), 10));
            Elemento(QStringLiteral("AnoLiquidacaoRestosPagar"), Campo(QStringLiteral("ANOLIQUIDACAODEEMPENHO")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
        });
}

// Covers liquidations backed by a receipt or another sundry document. One liquidation is one
// document here, so the liquidation's own number, date and value stand for those of the document.
void GeradorXml::RemessaLiquidacaoRestosPagarDocumentoDiverso()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoRestosPagarDocumentoDiverso"),
            QStringLiteral("LiquidacoesRestosPagarDocumentosDiversos"),
            QStringLiteral("LiquidacaoRestosPagarDocumentoDiverso"), true },
        [this] {
            // A text in DOC that holds RECIBO gives kind 1, even if it also holds OUTRO; the other
            // rows let in by the WHERE give kind 2. The percent signs around these words are not
            // place marks, as no digit follows them. Slot %2 stands before the next column without
            // a comma, so its text must supply the comma itself whenever it adds the foreign
            // supplier column. The closing condition checks NOTA and VIEWLIQ_DOCFISCAL, each with
            // its own database filter.
            return QStringLiteral("SELECT DISTINCT %1, B.TPEM, A.PKEMP, F.INSMF AS CPFCNPJEMITENTE,"
                                  " F.NOME AS NOMEEMITENTE,"
                                  " CAST(COALESCE(A.DTATESTO, A.DATAE) AS DATE) AS DTATESTO,"
                                  " CASE WHEN A.DOC LIKE '%RECIBO%' THEN '1' ELSE '2' END AS TIPODOCFISCAL,"
                                  "%2 %3 AS TIPOPESSOA, A.DATAE, A.VADEM,"
                                  " EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAORESTOSPAGAR")
                       .arg(colunasLiquidacaoRestos(), sqldespesa::estrangeiro(QStringLiteral("F"), !Leiaute2024()),
                           sqldespesa::tipoPessoa(QStringLiteral("F"), !Leiaute2024()))
                + liquidacoesDeRestos(false, periodCondition(QStringLiteral("A.DATAE"))) + QStringLiteral(" WHERE")
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND %1 AND A.VADEM > 0 AND (A.DOC LIKE '%OUTRO%' OR A.DOC LIKE '%RECIBO%')")
                      .arg(linhaDeRestos(QStringLiteral("C")))
                + sqldespesa::semNotaNemDocumentoFiscal(
                    core::databaseFilter(m_dm, QStringLiteral("NOTA"), QStringLiteral("AND")),
                    core::databaseFilter(m_dm, QStringLiteral("VIEWLIQ_DOCFISCAL"), QStringLiteral("AND")));
        },
        [this] {
            LiquidacaoDoRegistro liquidacao
                = LiquidacaoDaLinha(QStringLiteral("LIQUIDACAO"), QStringLiteral("NUMEROEMPENHO"));
            // Trimmed once and used twice: to choose between 11 and 14 digits for the issuer's
            // document, and as the value of NaturezaEmitente.
            const QString tipoPessoa = Campo(QStringLiteral("TIPOPESSOA")).trimmed();
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroLiquidacaoRestosPagar"), liquidacao.numero);
            // The document has no number of its own in the query, so the liquidation number is
            // repeated.
            Elemento(QStringLiteral("NumeroDocumento"), liquidacao.numero);
            Elemento(QStringLiteral("Tipo"), Campo(QStringLiteral("TIPODOCFISCAL")));
            Elemento(
                QStringLiteral("DataEmissao"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATAE")), 10));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VADEM")));
            // Only the tag name changes with the layout. The later name also allows for a foreign
            // tax number, and goes together with the FornecedorEstrangeiro element at the end of
            // the record.
            Elemento(Leiaute2024() ? QStringLiteral("CpfCnpjEmitente") : QStringLiteral("CpfCnpjNifEmitente"),
                FormataCampo(
                    QStringLiteral("SR"), Campo(QStringLiteral("CPFCNPJEMITENTE")), tipoPessoa == u"2" ? 11 : 14));
            Elemento(QStringLiteral("NaturezaEmitente"), tipoPessoa);
            Elemento(QStringLiteral("Nome"), Campo(QStringLiteral("NOMEEMITENTE")));
            // The closing text names the commitment type in the message itself; the invoice file
            // sets tipoEmpenho on the liquidation instead.
            VarianteAtestadores atestadores { QStringLiteral("Atestadores"), QStringLiteral("Atestador"),
                QStringLiteral("Nome"), QStringLiteral("I") };
            atestadores.empenhoNaMensagem = QStringLiteral(" do empenho nº ");
            atestadores.fimMensagem = QStringLiteral(" Tipo de Empenho \"RESTOS A PAGAR\", Verifique! ");
            atestadores.restos = true;
            BlocoAtestadores(atestadores, liquidacao);
            Elemento(QStringLiteral("DataAtestacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DTATESTO")), 10));
            Elemento(QStringLiteral("AnoLiquidacaoRestosPagar"), Campo(QStringLiteral("ANOLIQUIDACAODEEMPENHO")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            // Uses the same layout test that was passed to sqldespesa::estrangeiro in the query.
            // The two must stay in step, since the ESTRANGEIRO column is read only where that
            // layout asks for it.
            if (!Leiaute2024())
                Elemento(QStringLiteral("FornecedorEstrangeiro"), Campo(QStringLiteral("ESTRANGEIRO")).trimmed());
        });
}

// Writes the advances, taken from commitments whose TPEM_RESTO is AD. There is no list of
// attesters, so no liquidation object is built and each element comes straight from the row.
void GeradorXml::RemessaLiquidacaoRestosPagarAdiantamento()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoRestosPagarAdiantamento"),
            QStringLiteral("LiquidacoesRestosPagarAdiantamentos"),
            QStringLiteral("LiquidacaoRestosPagarAdiantamento") },
        [this] {
            // The deadline is DT_PREST_AD of the DESSUB row with the lowest key, and the
            // liquidation date if there is no such row or its date is NULL. A liquidation of 10
            // March with a first row dated 9 April gives 9 April. FIRST 1 keeps the sub-select to
            // a single value. The unit is joined with INNER, so a commitment without one is left
            // out, unlike in the general file. SENHA has to come from juncaoUsuario, added after
            // these joins.
            return QStringLiteral(
                       "SELECT DESPES.NEMPG AS NUMEROEMPENHO, A.NUMSUB AS LIQUIDACAO, U.ORGAO AS ORGAO2, U.UNIDADE,"
                       " %1 AS CODIGOUNIDADEORCAMENTARIA, A.DATAE, A.PROC,"
                       " CAST(COALESCE((SELECT FIRST 1 DS.DT_PREST_AD FROM DESSUB DS"
                       " WHERE DS.FK_VIEWLIQ = A.PK_VIEWLIQ ORDER BY DS.PK_DESSUB), A.DATAE) AS DATE) AS DATA_LIMITE,"
                       " SUBSTRING(A.PRODU FROM 1 FOR 255) AS FINALIDADE,"
                       " SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 4) AS CODIGOORGAO,"
                       " COALESCE(RESP.CPF, ENT.CPF_ORDENA) AS CPF_RESP, EXTRACT(YEAR FROM A.DATAE) AS ANO_LIQUIDACAO,"
                       " EXTRACT(YEAR FROM DESPES.DATAE) AS ANOEMPENHO, SENHA.CPF AS CPF_SERVIDOR,"
                       " SENHA.NOME AS NOME_SERVIDOR, A.VADEM%2"
                       " INNER JOIN DESFOR C ON (C.CODIF = DESPES.CODIF AND C.DB = DESPES.DB)"
                       " INNER JOIN TABUNIDADE U ON (U.CODLO = DESPES.CODLO_ANT AND U.DB = DESPES.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                       " LEFT JOIN ORDENPER RESP ON (RESP.CODPER = A.CODPER AND RESP.DB = A.DB)")
                       .arg(sqldespesa::unidadeOrcamentaria(),
                           sqldespesa::liquidacoesDasLinhasDeRestos(QStringLiteral("B"), QStringLiteral("DESPES"),
                               QStringLiteral("A"), periodCondition(QStringLiteral("A.DATAE"))))
                + sqldespesa::juncaoUsuario(QStringLiteral("A"))
                + QStringLiteral(" WHERE %1 AND DESPES.TPEM_RESTO = 'AD' AND A.VADEM > 0")
                      .arg(linhaDeRestos(QStringLiteral("B")))
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND")) + QStringLiteral(" AND")
                + FiltroEmpresa + sqldespesa::ordemDoEmpenhoEDoMovimento(QStringLiteral("DESPES"), QStringLiteral("A"));
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("NumeroLiquidacaoRestosPagar"), Campo(QStringLiteral("LIQUIDACAO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            // Both CPFs are formatted to a fixed 11 digits, as the person responsible and the
            // staff member are individuals and no kind needs testing.
            Elemento(QStringLiteral("CpfResponsavel"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPF_RESP")), 11));
            Elemento(QStringLiteral("CpfServidor"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPF_SERVIDOR")), 11));
            Elemento(QStringLiteral("NomeServidor"), Campo(QStringLiteral("NOME_SERVIDOR")));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VADEM")));
            Elemento(
                QStringLiteral("DataConcessao"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATAE")), 10));
            Elemento(QStringLiteral("DataLimite"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATA_LIMITE")), 10));
            // The purpose is free text cut to 255 characters in the SQL; its line breaks are taken
            // out so that the element holds one line.
            Elemento(QStringLiteral("Finalidade"), core::RemoveQuebras(Campo(QStringLiteral("FINALIDADE"))));
            Elemento(QStringLiteral("AnoLiquidacaoRestosPagar"), Campo(QStringLiteral("ANO_LIQUIDACAO")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("CODIGOORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("CODIGOUNIDADEORCAMENTARIA")));
            Elemento(QStringLiteral("ProcessoAdministrativo"), Campo(QStringLiteral("PROC")));
        });
}

// Writes the per diems. Unlike the other files it starts from the travel request and reaches the
// liquidation through IDSOLIC, so it builds its joins itself instead of using
// liquidacoesDasLinhasDeRestos.
void GeradorXml::RemessaLiquidacaoRestosPagarDiaria()
{
    // TemViagemAoExterior is passed as a function, not as a result, so it runs only when
    // EscreveRemessa calls it.
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoRestosPagarDiaria"), QStringLiteral("LiquidacoesRestosPagarDiarias"),
            QStringLiteral("LiquidacaoRestosPagarDiaria"), false, [this] { return TemViagemAoExterior(); } },
        [this] {
            // One filter on alias Z serves the member and trip fragments alike, so their
            // sub-selects have to use that alias.
            const QString filtro = core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND"));
            // D and E are left joins, but the inner join on E.CODIF and the test D.VADEM > 0 still
            // drop requests without a liquidation or commitment. Characters 8 and 9 of the former
            // nature must be 14, as in 3.3.90.14.00. The period is tested in the WHERE, since the
            // joins are written out here. NUMSUBSOLICITACAO is selected because the ORDER BY needs
            // it, which puts the requests of one commitment in sequence.
            return core::fillSlots(
                       u"SELECT DISTINCT {budgetUnit} AS UNIDADEORCAMENTARIA,"
                       " SUBSTRING(E.CODLO_ANT FROM 1 FOR 4) AS ORGAO, U.ORGAO AS ORGAO2, U.UNIDADE,"
                       " E.NEMPG AS NUMEROEMPENHO, D.NUMSUB AS LIQUIDACAO,"
                       " EXTRACT(YEAR FROM D.DATAE) AS ANOLIQUIDACAODEEMPENHO,"
                       " EXTRACT(YEAR FROM E.DATAE) AS ANOEMPENHO,"
                       " {memberCpf} AS CPFSERVIDOR, {memberName} AS SERVIDORNOME, AD.IDSOLIC AS NUMERODIARIA,"
                       " {trip}, D.VADEM, AD.NUMSUB AS NUMSUBSOLICITACAO"
                       " FROM ADIANT_SOLICITACAO AD"
                       " LEFT JOIN VIEWLIQ D ON (D.IDSOLIC = AD.IDSOLIC AND D.DB = AD.DB)"
                       " LEFT JOIN DESPES E ON ({firstRow})"
                       " INNER JOIN DESFOR F ON (F.CODIF = E.CODIF AND F.DB = E.DB)"
                       " INNER JOIN DESDIS S ON (S.FICHA = E.FICHA AND S.DB = E.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = S.EMPRESA AND ENT.DB = S.DB)"
                       " LEFT JOIN TABPODER ON (TABPODER.PODER = S.PODER AND TABPODER.DB = S.DB)"
                       " LEFT JOIN TABORGAO ON (TABORGAO.PODER = S.PODER AND TABORGAO.ORGAO = S.ORGAO"
                       " AND TABORGAO.DB = S.DB)"
                       " LEFT JOIN TABUNIDADE U ON (U.CODLO = E.CODLO_ANT AND U.DB = S.DB)"
                       " WHERE AD.TIPOSOLIC IN ('DM', 'DS') AND {restos}"
                       " AND SUBSTRING(E.CATEC_ANT FROM 8 FOR 2) = '14' AND",
                       { { u"budgetUnit", sqldespesa::unidadeOrcamentaria() },
                           { u"memberCpf", sqldespesa::doPrimeiroMembro(QStringLiteral("CPF"), filtro) },
                           { u"memberName", sqldespesa::doPrimeiroMembro(QStringLiteral("NOME"), filtro) },
                           { u"trip", sqldespesa::colunasViagem(filtro) },
                           { u"firstRow", core::primeiraLinhaEmpenho(QStringLiteral("E"), QStringLiteral("D")) },
                           { u"restos", linhaDeRestos(QStringLiteral("S")) } })
                + FiltroEmpresa + QStringLiteral(" AND D.VADEM > 0")
                + core::databaseFilter(m_dm, QStringLiteral("AD"), QStringLiteral("AND"))
                + QStringLiteral(" AND %1 ORDER BY NUMEROEMPENHO, NUMSUBSOLICITACAO")
                      .arg(periodCondition(QStringLiteral("D.DATAE")));
        },
        [this] {
            // A trip in Brazil names its state; a trip abroad names city and country only, the state nil.
            const bool noBrasil = Campo(QStringLiteral("INDICADORDESTINO")) == u"1";
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("NumeroLiquidacaoRestosPagar"), Campo(QStringLiteral("LIQUIDACAO")));
            Elemento(QStringLiteral("AnoLiquidacaoRestosPagar"), Campo(QStringLiteral("ANOLIQUIDACAODEEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("CPFServidor"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPFSERVIDOR")), 11));
            Elemento(QStringLiteral("NumeroDiaria"), Campo(QStringLiteral("NUMERODIARIA")));
            Elemento(QStringLiteral("Nome"), Campo(QStringLiteral("SERVIDORNOME")));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VADEM")));
            // A fraction of a day with the decimal point, which the court's decimal type requires.
            Elemento(
                QStringLiteral("QuantidadeDiarias"), Campo(QStringLiteral("QUANTIDADEDIARIAS")).replace(u',', u'.'));
            Elemento(
                QStringLiteral("DataSaida"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATASAIDA")), 10));
            Elemento(QStringLiteral("DataRetorno"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATARETORNO")), 10));
            Elemento(QStringLiteral("IndicadorDestino"), Campo(QStringLiteral("INDICADORDESTINO")));
            // The element is written in both cases, so the record keeps the same set of elements
            // whatever the destination.
            if (noBrasil)
                Elemento(QStringLiteral("EstadoDestino"), Campo(QStringLiteral("ESTADODESTINO")));
            else
                ElementoNil(QStringLiteral("EstadoDestino"));
            Elemento(QStringLiteral("CidadeDestino"), Campo(QStringLiteral("CIDADEDESTINO")));
            Elemento(QStringLiteral("PaisDestino"), Campo(QStringLiteral("PAISDESTINO")));
            Elemento(QStringLiteral("ObjetoDiaria"), Campo(QStringLiteral("OBJETODIARIA")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
        });
}

// Writes the payroll liquidations. The query asks liquidacoesDeRestos for a mandatory unit, so a
// commitment whose former unit is missing from TABUNIDADE does not appear here, though it can
// appear in the general file.
void GeradorXml::RemessaLiquidacaoRestosPagarFolhaPagamento()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoRestosPagarFolhaPagamento"),
            QStringLiteral("LiquidacoesRestosPagarFolhasPagamentos"),
            QStringLiteral("LiquidacaoRestosPagarFolhaPagamento") },
        [this] {
            // A row counts as payroll when its former nature starts with 3.1 or its document text
            // holds FOLHA: 3.1.90.11.01 passes by itself, 3.3.90.39.05 only with that word. The
            // parentheses around the OR keep it from bypassing the other conditions. The two
            // credit accounts listed give type 2; any other account, or NULL, gives type 1.
            return QStringLiteral("SELECT DISTINCT %1, SUBSTRING(A.PRODU FROM 1 FOR 200) AS OBJETO,"
                                  " CASE WHEN B.BALCO_CREDITO IN ('211110112', '211110102') THEN '2' ELSE '1' END"
                                  " AS CODIGOTIPOFOLHAPAGAMENTO, A.DATAE, A.VADEM")
                       .arg(colunasLiquidacaoRestos())
                + liquidacoesDeRestos(true, periodCondition(QStringLiteral("A.DATAE"))) + QStringLiteral(" WHERE")
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND %1 AND A.VADEM > 0 AND (B.CATEC_ANT LIKE '3.1%' OR A.DOC LIKE '%FOLHA%')")
                      .arg(linhaDeRestos(QStringLiteral("C")));
        },
        [this] {
            // Kept in a local because it fills two elements: the liquidation number also serves as
            // the payroll number.
            const QString liquidacao = Campo(QStringLiteral("LIQUIDACAO"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHO")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroLiquidacaoRestosPagar"), liquidacao);
            Elemento(QStringLiteral("NumeroFolhaPagamento"), liquidacao);
            // The reference year and month come from the generator's own fields, not from the row,
            // so all records of one file carry the same pair. The year of the liquidation is
            // written separately below, from the row.
            Elemento(QStringLiteral("AnoReferencia"), Mexer);
            Elemento(QStringLiteral("MesReferencia"), Mes);
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VADEM")));
            Elemento(QStringLiteral("Objeto"), core::RemoveQuebras(Campo(QStringLiteral("OBJETO"))));
            Elemento(QStringLiteral("AnoLiquidacaoRestosPagar"), Campo(QStringLiteral("ANOLIQUIDACAODEEMPENHO")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            // The responsible unit is the same one already written as CodigoUnidadeGestora at the
            // top of the record.
            Elemento(QStringLiteral("CodigoUnidadeGestoraResponsavel"), VarUnidade);
            Elemento(QStringLiteral("CodigoTipoFolhaPagamento"), Campo(QStringLiteral("CODIGOTIPOFOLHAPAGAMENTO")));
        });
}

} // namespace sigfis::xml
