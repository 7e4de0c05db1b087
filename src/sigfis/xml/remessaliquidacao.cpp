// Liquidation files: the liquidations of the month and their annulments, with the nested lists that other
// liquidation files share (attesting persons, sub-elements, retentions).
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

// These two texts are passed as the last argument of AdicionaErro in BlocoAtestadores: this one
// when a person's registration has no CPF, the next one when the liquidation has no attesting
// person at all.
const QString solucaoFornecedor = QStringLiteral("Módulo Contas >> Cadastros Auxiliares >> Fornecedores");
const QString solucaoLiquidacao = QStringLiteral("Módulo Contas >> Tela de Liquidação do Empenho");

} // namespace

// Reads ORGAO2 and UNIDADE from the current row, so a query whose record calls this method must
// select columns under those two aliases. ORGAO is no substitute: in these queries that alias
// holds PODER and ORGAO joined together.
QString GeradorXml::NumeroEmpenhoDaLinha(const QString &coluna) const
{
    return MontaNumeroEmpenho(Campo(QStringLiteral("ORGAO2")), Campo(QStringLiteral("UNIDADE")), Campo(coluna));
}

// Collects what the nested lists need to find and describe the record's liquidation. The caller
// names the columns of the two numbers, but PKEMP and TPEM are read under fixed names, so its
// query has to select both. The responsible person's CPF and the payroll mark are not set here; a
// caller whose query has them fills them afterwards.
GeradorXml::LiquidacaoDoRegistro GeradorXml::LiquidacaoDaLinha(const QString &numero, const QString &empenho) const
{
    LiquidacaoDoRegistro liquidacao;
    liquidacao.pkemp = Campo(QStringLiteral("PKEMP"));
    liquidacao.numero = Campo(numero);
    liquidacao.empenho = Campo(empenho);
    liquidacao.tipoEmpenho = Campo(QStringLiteral("TPEM"));
    return liquidacao;
}

// Writes the list of attesting persons in one of three ways: the persons found for the
// liquidation, else the responsible person's CPF if the variant allows it, else a nil item. A
// person without CPF and a liquidation without persons both set the status to "2", and the first
// also reports an error for that person.
void GeradorXml::BlocoAtestadores(const VarianteAtestadores &variante, const LiquidacaoDoRegistro &liquidacao)
{
    const bool restos = variante.restos;
    LinhasPorChave::Linhas atestadores = LinhasDoRegistro(
        ConsultaDoRegistro::Atestadores, restos,
        [this, restos] {
            // The builder describes the query without a record's values. Those are passed
            // separately at the end of the call, as PKEMP and then the liquidation number.
            ConsultaPorChave consulta;
            consulta.colunas = QStringLiteral("DESFOR.CODIF, DESFOR.NOME, DESFOR.INSMF");
            consulta.origem = QStringLiteral(" FROM VIEWLIQ_ATESTADORES VA"
                                             " INNER JOIN DESFOR ON (DESFOR.CODIF = VA.CODIF AND DESFOR.DB = VA.DB)");
            // The key columns, the parameter names and the values passed to LinhasDoRegistro
            // correspond by position. Reordering one of them without the other two would compare a
            // commitment key with a liquidation number.
            consulta.chave = QStringList { QStringLiteral("VA.PKEMP"), QStringLiteral("VA.NUMLIQ") };
            consulta.parametros = QStringList { QStringLiteral("PKEMP"), QStringLiteral("NUMLIQ") };
            consulta.tabelaDoBanco = QStringLiteral("VA");
            // RDB$DB_KEY is Firebird's internal record address, so the persons come out in the
            // order of storage and not by name or code.
            consulta.ordem = QStringLiteral("VA.RDB$DB_KEY, DESFOR.RDB$DB_KEY");
            // The key set must match the restos flag that is also handed to LinhasDoRegistro,
            // since the two kinds of liquidation have separate sets for the period.
            consulta.chavesDoPeriodo
                = restos ? ChavesDasLiquidacoesDeRestosDoPeriodo() : ChavesDasLiquidacoesDoPeriodo();
            return consulta;
        },
        {}, { liquidacao.pkemp, liquidacao.numero }, variante.comEco);

    // The list element is opened before the rows are looked at, so it is present in all three
    // cases; when nobody is found it holds one nil item.
    XmlDocNovo->beginTag(variante.lista);
    if (!atestadores.isEmpty()) {
        while (!atestadores.eof()) {
            // Trimming makes a CPF of blanks count as missing in the check below. The item is
            // still written first, and the error is added after it.
            const QString cpf = Campo(atestadores, QStringLiteral("INSMF")).trimmed();
            XmlDocNovo->beginTag(variante.item);
            Identificador();
            // A variant with an empty name element lists the persons by CPF alone, as the two
            // liquidation files of this unit do.
            if (!variante.nome.isEmpty())
                Elemento(variante.nome, Campo(atestadores, QStringLiteral("NOME")));
            Elemento(variante.elementoCpf, FormataCampo(variante.tipoCpf, cpf, 11));
            XmlDocNovo->endTag(variante.item);
            // The check is inside the loop, so a liquidation with two persons lacking a CPF gives
            // two messages, each with that person's code and name.
            if (cpf.isEmpty()) {
                AdicionaErro(1, QStringLiteral("VAZIO"),
                    QStringLiteral("CPF do Responsável pelo Atesto não foi informado no cadastro de fornecedores. ")
                        + u'\r' + QStringLiteral("Fornececor nº ") + Campo(atestadores, QStringLiteral("CODIF"))
                        + QStringLiteral(", Nome Fornececor ") + Campo(atestadores, QStringLiteral("NOME"))
                        + QStringLiteral(", Liquidação nº ") + liquidacao.numero + QStringLiteral(", Empenho nº ")
                        + liquidacao.empenho + QStringLiteral(", Verifique! "),
                    solucaoFornecedor);
                StatusXML = QStringLiteral("2");
            }
            atestadores.next();
        }
    } else if (variante.comResponsavel && !liquidacao.cpfResponsavel.trimmed().isEmpty()) {
        // No person was found, but the record's query supplied a responsible person's CPF. That
        // one item carries no name, even if the variant has a name element, and its format is the
        // fixed "SR" and not the variant's own.
        XmlDocNovo->beginTag(variante.item);
        Identificador();
        Elemento(variante.elementoCpf, FormataCampo(QStringLiteral("SR"), liquidacao.cpfResponsavel, 11));
        XmlDocNovo->endTag(variante.item);
    } else {
        ElementoNil(variante.item);
        // For a payroll commitment, a variant that accepts the responsible person adds no message.
        // The status below is set outside this check and so does not depend on it.
        if (!(variante.comResponsavel && liquidacao.folha)) {
            // The ending of the message is chosen in this order: the variant's own ending, then
            // the one with the commitment type, then the default. With liquidation 7 and
            // commitment 123 the default reads "...na liquidação nº7 do empenho nº 123, Verifique!
            // ". In the first two cases the words before the commitment number come from
            // empenhoNaMensagem.
            const QString empenho = !variante.fimMensagem.isEmpty()
                ? variante.empenhoNaMensagem + liquidacao.empenho + variante.fimMensagem
                : variante.mensagemComTipo
                ? variante.empenhoNaMensagem + liquidacao.empenho + QStringLiteral(" Tipo de Empenho '")
                    + liquidacao.tipoEmpenho + QStringLiteral("' , Verifique! ")
                : QStringLiteral(" do empenho nº ") + liquidacao.empenho + QStringLiteral(", Verifique! ");
            AdicionaErro(1, QStringLiteral("VAZIO"),
                QStringLiteral("Responsável pelo Atesto não foi informado na liquidação nº") + liquidacao.numero
                    + empenho,
                solucaoLiquidacao);
        }
        StatusXML = QStringLiteral("2");
    }
    XmlDocNovo->endTag(variante.lista);
}

// Builds the query of the liquidation's values by nature of expense and leaves the writing to
// ListaSubElementos. The anulacao flag decides both the sign filter and the sign of the sum, and
// it is also handed to LinhasDoRegistro beside the query kind.
void GeradorXml::BlocoSubElementosLiquidacao(const VarianteLista &variante, const LiquidacaoDoRegistro &liquidacao)
{
    const bool anulacao = variante.anulacao;
    LinhasPorChave::Linhas subElementos = LinhasDoRegistro(
        ConsultaDoRegistro::SubElementosLiquidacao, anulacao,
        [this, anulacao] {
            // The same expression is selected as CATEC and handed to PorLiquidacaoDoValor for the
            // grouping. The two must stay identical, because Firebird rejects a selected column
            // that is neither aggregated nor grouped.
            const QString natureza = sqldespesa::naturezaDespesa(QStringLiteral("CT"), QStringLiteral("E"), false);
            // The liquidation's nature is that of the first row of the commitment it is booked on, a 'DA'
            // commitment too.
            const QString empenho = core::primeiraLinhaEmpenho(QStringLiteral("E"), QStringLiteral("V"));
            ConsultaPorChave consulta;
            // Annulments are stored as negative values and reported as positive ones: rows of -100
            // and -50 with the same nature give one row of 150. For ordinary liquidations the
            // second marker is replaced by nothing.
            consulta.colunas = QStringLiteral("%1 AS CATEC, SUM(V.VADEM%2) AS VALOR")
                                   .arg(natureza, anulacao ? QStringLiteral(" * -1") : QString());
            // The markers do not appear in numeric order: %2, the commitment's first row, stands
            // in the DESPES join, and %1, the classification, in the last one. The arguments
            // follow the numbers, not the text.
            consulta.origem
                = QStringLiteral(" FROM VIEWLIQ V"
                                 " INNER JOIN DESPES E ON (%2)"
                                 " INNER JOIN DESDIS ON (DESDIS.PK_DESDIS = E.FK_DESDIS)"
                                 " INNER JOIN TABCATEC CT ON %1")
                      .arg(sqldespesa::juncaoClassificacao(QStringLiteral("CT"), QStringLiteral("E")), empenho);
            PorLiquidacaoDoValor(consulta, anulacao, natureza);
            consulta.chavesDoPeriodo = ChavesDasLiquidacoesDoPeriodo();
            return consulta;
        },
        {}, { liquidacao.pkemp, liquidacao.numero }, true);
    ListaSubElementos(variante, subElementos);
}

// The rows of the sub-element query on the second query, one item each: the record's number, value and nature.
void GeradorXml::ListaSubElementos(const VarianteLista &variante, LinhasPorChave::Linhas &subElementos)
{
    // With no rows the loop is skipped and an empty list element remains. Unlike the retentions
    // block, nothing here writes a nil.
    XmlDocNovo->beginTag(variante.lista);
    while (!subElementos.eof()) {
        XmlDocNovo->beginTag(variante.item);
        Identificador();
        Elemento(QStringLiteral("Valor"),
            FormataCampo(QStringLiteral("V"), Campo(subElementos, QStringLiteral("VALOR")), 16));
        // The nature is written as the query returns it unless the variant names a format, in
        // which case it passes through FormataCampo with a width of 8.
        const QString natureza = Campo(subElementos, QStringLiteral("CATEC"));
        Elemento(QStringLiteral("NaturezaDespesa"),
            variante.tipoNatureza.isEmpty() ? natureza : FormataCampo(variante.tipoNatureza, natureza, 8));
        XmlDocNovo->endTag(variante.item);
        subElementos.next();
    }
    XmlDocNovo->endTag(variante.lista);
}

// The sub-elements of each liquidation V of the file, grouped by their nature: the annulled ones (negative
// value) or the others.
void GeradorXml::PorLiquidacaoDoValor(ConsultaPorChave &consulta, bool anulacao, const QString &natureza)
{
    // The comparisons are strict, so an entry of value zero belongs to neither side. The flag must
    // be the one used for the sum's sign: with it the filter keeps the negative rows that the
    // query multiplies by -1.
    consulta.antesDaChave = QStringLiteral("V.VADEM %1 0").arg(anulacao ? QStringLiteral("<") : QStringLiteral(">"));
    // VIEWLIQ calls the liquidation number NUMSUB, while the parameter keeps the name NUMLIQ used
    // by the other lists. For an annulment the number is that of the annulling entry itself.
    consulta.chave = QStringList { QStringLiteral("V.PKEMP"), QStringLiteral("V.NUMSUB") };
    consulta.parametros = QStringList { QStringLiteral("PKEMP"), QStringLiteral("NUMLIQ") };
    consulta.tabelaDoBanco = QStringLiteral("V");
    consulta.agrupamento = natureza;
}

// Builds the query of the amounts withheld from a liquidation, added up by account, type and
// creditor. The account, type and person expressions are kept in variables because they appear in
// both the column list and the grouping, which have to agree. The optional source column is added
// to both or to neither.
GeradorXml::ConsultaPorChave GeradorXml::ConsultaRetencoesDaLiquidacao(bool anulacao, bool comFonteStn) const
{
    // PM's account takes precedence and RECDIS's is used when PM has none. As the rows are grouped
    // by the result, withholdings of 30 and 20 from two RECDIS accounts with the same CONTA_MATRIZ
    // become one row of 50, provided type, source if selected, and creditor also agree.
    const QString conta = QStringLiteral("COALESCE(PM.CONTA_MATRIZ, RECDIS.BALCO_KAVO)");
    // The fragment brings its own leading comma, which is why the markers %1 and %2 stand together
    // in the grouping and no comma precedes %2 in the columns.
    const QString fonte = comFonteStn ? QStringLiteral(", RECDIS.FONTE_STN") : QString();
    const QString tipo = sqldespesa::tipoConsignacaoRetencao(conta, !Leiaute2024());
    const QString pessoa = sqldespesa::tipoPessoa(QStringLiteral("DESFOR"), false);
    ConsultaPorChave consulta;
    consulta.colunas = QStringLiteral("%1 AS BALCO_KAVO%2, %3 AS TIPOCONSIGNACAORETENCAO, %4 AS TIPOPESSOA,"
                                      " DESFOR.INSMF AS CPFCNPJCREDOR, DESFOR.NOME AS NOMECREDOR,"
                                      " SUM(R.VALOR%5) AS VALOR")
                           .arg(conta, fonte, tipo, pessoa, anulacao ? QStringLiteral(" * -1") : QString());
    consulta.origem = sqldespesa::retencoesDaLiquidacao();
    consulta.chave = QStringList { QStringLiteral("DESSUB.PKEMP"), QStringLiteral("DESSUB.NUMLIQ") };
    consulta.parametros = QStringList { QStringLiteral("PKEMP"), QStringLiteral("NUMLIQ") };
    // Only the withholding rows of key -1 are listed.
    consulta.aposChave = QStringLiteral("R.PK_DESCSUB = -1");
    consulta.tabelaDoBanco = QStringLiteral("R");
    consulta.agrupamento = QStringLiteral("%1%2, %3, %4, DESFOR.INSMF, DESFOR.NOME").arg(conta, fonte, tipo, pessoa);
    consulta.chavesDoPeriodo = ChavesDasLiquidacoesDoPeriodo();
    return consulta;
}

// Lists the withholdings of one liquidation, or of one annulment with the sign turned. It asks for
// the query without the source column, so rows that differ only in source are summed together.
void GeradorXml::BlocoRetencoesLiquidacao(const VarianteLista &variante, const LiquidacaoDoRegistro &liquidacao)
{
    const bool anulacao = variante.anulacao;
    LinhasPorChave::Linhas retencoes = LinhasDoRegistro(
        ConsultaDoRegistro::RetencoesLiquidacao, anulacao,
        [this, anulacao] { return ConsultaRetencoesDaLiquidacao(anulacao, false); }, {},
        { liquidacao.pkemp, liquidacao.numero }, true);

    // An empty result makes the list element itself nil, and the return must come before beginTag,
    // or the element would be written a second time.
    if (retencoes.isEmpty()) {
        ElementoNil(variante.lista);
        return;
    }
    XmlDocNovo->beginTag(variante.lista);
    while (!retencoes.eof()) {
        // The kind is trimmed because it is compared with "2" below: that value gives the document
        // 11 positions, the length of a CPF, and any other value 14, the length of a CNPJ. A
        // padded "2 " would otherwise be formatted as a CNPJ.
        const QString tipoPessoa = Campo(retencoes, QStringLiteral("TIPOPESSOA")).trimmed();
        XmlDocNovo->beginTag(variante.item);
        Identificador();
        Elemento(
            QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(retencoes, QStringLiteral("VALOR")), 16));
        Elemento(
            QStringLiteral("TipoConsignacaoRetencao"), Campo(retencoes, QStringLiteral("TIPOCONSIGNACAORETENCAO")));
        Elemento(QStringLiteral("ContaContabil"), Campo(retencoes, QStringLiteral("BALCO_KAVO")));
        // The 2024 schema names the creditor's document CNPJCredor and has no creditor kind.
        Elemento(Leiaute2024() ? QStringLiteral("CNPJCredor") : QStringLiteral("CpfCnpjCredor"),
            FormataCampo(
                QStringLiteral("SR"), Campo(retencoes, QStringLiteral("CPFCNPJCREDOR")), tipoPessoa == u"2" ? 11 : 14));
        if (!Leiaute2024())
            Elemento(QStringLiteral("NaturezaCredor"), tipoPessoa);
        // The name is cut to 20 characters, so "Comercial de Alimentos Ltda" is sent as "Comercial
        // de Aliment".
        Elemento(QStringLiteral("NomeCredor"), Campo(retencoes, QStringLiteral("NOMECREDOR")).left(20));
        XmlDocNovo->endTag(variante.item);
        retencoes.next();
    }
    XmlDocNovo->endTag(variante.lista);
}

namespace {

// Columns shared by the liquidation and the liquidation-annulment queries.
QString folhaResponsavel(const QString &liquidacao, const QString &empenho)
{
    // The aliases RESP and ENT are fixed in this text, so a query that uses it must join ORDENPER
    // as RESP and TABEMPRESA as ENT. RESP is left joined, and when it has no row or no CPF the
    // entity's CPF_ORDENA is taken.
    return QStringLiteral("COALESCE(RESP.CPF, ENT.CPF_ORDENA) AS CPF_RESP, %1 AS EMPENHO_FOLHA")
        .arg(sqldespesa::empenhoFolha(liquidacao, empenho));
}

} // namespace

// Writes the period's positive liquidations, one record per VIEWLIQ entry. An entry of 500 goes
// here, while one of -200 belongs to the annulment file below.
void GeradorXml::RemessaLiquidacaoDeEmpenho()
{
    EscreveRemessa(
        { QStringLiteral("RemessaLiquidacaoDeEmpenho"), QStringLiteral("LiquidacoesDeEmpenho"),
            QStringLiteral("LiquidacaoDeEmpenho"), true },
        [this] {
            // The text ends in a bare AND because FiltroEmpresa is appended next as a condition
            // without a leading one. The join to the commitment's first row keeps a commitment
            // with several DESPES rows from repeating the liquidation. The other inner joins leave
            // out a liquidation without budget line, creditor, unit or entity, but a missing RESP
            // does not.
            return core::fillSlots(
                       u"SELECT DESPES.NEMPG, A.PKEMP, A.NUMSUB AS LIQUIDACAO, {budgetUnit} AS UNIDADEORCAMENTARIA,"
                       " A.DATAE, DESPES.TPEM, {payroll}, B.PODER || B.ORGAO AS ORGAO, B.ORGAO AS ORGAO2, B.UNIDADE,"
                       " EXTRACT(YEAR FROM DESPES.DATAE) AS ANOEMPENHO, {document} AS TIPODOCUMENTO, A.VADEM"
                       " FROM VIEWLIQ A"
                       " INNER JOIN DESPES ON ({firstRow})"
                       " INNER JOIN DESDIS B ON (B.FICHA = DESPES.FICHA AND B.DB = DESPES.DB)"
                       " INNER JOIN DESFOR C ON (C.CODIF = DESPES.CODIF AND C.DB = DESPES.DB)"
                       " INNER JOIN TABUNIDADE U ON (U.CODLO = B.CODLO AND U.DB = B.DB)"
                       " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = B.EMPRESA AND ENT.DB = B.DB)"
                       " LEFT JOIN ORDENPER RESP ON (RESP.CODPER = A.CODPER AND RESP.DB = A.DB)"
                       " WHERE {period} AND B.EXTRA = 'N' AND A.VADEM > 0 AND",
                       { { u"budgetUnit", sqldespesa::unidadeOrcamentaria() },
                           { u"payroll", folhaResponsavel(QStringLiteral("A"), QStringLiteral("DESPES")) },
                           { u"document", sqldespesa::tipoDocumento(QStringLiteral("A")) },
                           { u"firstRow", core::primeiraLinhaEmpenho(QStringLiteral("DESPES"), QStringLiteral("A")) },
                           { u"period", periodCondition(QStringLiteral("A.DATAE")) } })
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"));
        },
        [this] {
            LiquidacaoDoRegistro liquidacao = LiquidacaoDaLinha(QStringLiteral("LIQUIDACAO"), QStringLiteral("NEMPG"));
            // This CPF stands in when the liquidation has no attesting persons, and the payroll
            // mark decides whether a missing one is reported. Both must be set before
            // BlocoAtestadores is called.
            liquidacao.cpfResponsavel = Campo(QStringLiteral("CPF_RESP"));
            liquidacao.folha = Campo(QStringLiteral("EMPENHO_FOLHA")) == u"S";

            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NEMPG")));
            Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"), liquidacao.numero);
            Elemento(QStringLiteral("DataLiquidacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATAE")), 10));
            Elemento(QStringLiteral("ValorBrutoLiquidacao"),
                FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VADEM")), 16));
            BlocoAtestadores({ QStringLiteral("ResponsaveisLiquidacao"), QStringLiteral("Responsavel"), QString(),
                                 QStringLiteral("SR"), true },
                liquidacao);
            Elemento(QStringLiteral("TipoDocumento"), Campo(QStringLiteral("TIPODOCUMENTO")));
            // The year comes from the generator's own state, whereas AnoEmpenho comes from the
            // commitment's date; the two differ when a commitment of an earlier year is
            // liquidated.
            Elemento(QStringLiteral("Ano"), Mexer);
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            BlocoSubElementosLiquidacao(
                { QStringLiteral("SubElemento"), QStringLiteral("LiquidacaoDeEmpenhoSubElemento") }, liquidacao);
            BlocoRetencoesLiquidacao(
                { QStringLiteral("ConsignacoesRetencoes"), QStringLiteral("ConsignacaoRetencao") }, liquidacao);
        });
}

// Writes the period's negative entries as annulments, linked to the liquidations they annul. The
// layout decides which columns are selected, and the record writer must not read the extra ones
// when they are absent.
void GeradorXml::RemessaAnulacaoDeLiquidacaoDeEmpenho()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho"), QStringLiteral("AnulacoesDeLiquidacaoDeEmpenho"),
            QStringLiteral("AnulacaoDeLiquidacaoDeEmpenho"), !Leiaute2024() },
        [this] {
            // The annulment entry A on the commitment B; the annulled liquidation comes from the same commitment
            // (V), or, for a 'DA' commitment, from every liquidation of the commitment it annuls (VL_ORIG). The 2024
            // file needs neither the attesting person nor the payroll mark: one record per annulment and
            // liquidation. A commitment of several DESPES rows counts once, through its first row, a 'DA'
            // commitment too. Both kinds are read in one pass over the period's annulments A, the 'DA' ones after
            // the others, each kind in the order of its columns.
            const bool comListas = !Leiaute2024();
            // The two conditions exclude each other and also steer the joins. A null TPEM
            // satisfies neither of them, so such a row fails the WHERE clause.
            const QString da = QStringLiteral("B.TPEM IN ('DA')");
            const QString outro = QStringLiteral("B.TPEM NOT IN ('DA')");
            // Picks a column from the side that applies. For NUMSUB it gives CASE WHEN B.TPEM IN
            // ('DA') THEN VL_ORIG.NUMSUB ELSE V.NUMSUB END.
            const auto daLiquidacao = [&](const QString &coluna) {
                return QStringLiteral("CASE WHEN %1 THEN VL_ORIG.%2 ELSE V.%2 END").arg(da, coluna);
            };
            // These are 14 columns, and the list columns below bring them to 17. Both numbers are
            // passed to agrupaColunas at the end of the query, so a column added or removed here
            // changes both. The summed VALOR stays last, outside the grouped ones.
            const QString nomes
                = QStringLiteral(
                    "B.NEMPG, A.NUMSUB, A.PKEMP, %1 AS NUMEROLIQUIDACAOEMPENHO,"
                    " EMP_ORIG.NEMPG AS NUMEROEMPENHOORIGEM, EXTRACT(YEAR FROM %2) AS ANOLIQUIDACAO,"
                    " C.ORGAO AS ORGAO2, C.UNIDADE, %3 AS UNIDADEORCAMENTARIA, C.PODER || C.ORGAO AS ORGAO,"
                    " %4 AS DATAANULACAO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,"
                    " SENHA.CPF AS CPFRESPONSAVEL, SUBSTRING(A.PRODU FROM 1 FOR 255) AS JUSTIFICATIVA")
                      .arg(daLiquidacao(QStringLiteral("NUMSUB")), daLiquidacao(QStringLiteral("DATAE")),
                          sqldespesa::unidadeOrcamentaria(),
                          comListas ? QStringLiteral("A.DATAE") : QStringLiteral("CAST(A.DATAE AS DATE)"));
            // Three further columns for the nested lists, starting with their own comma. They use
            // RESP, whose join is added under the same comListas condition; B.TPEM is there for
            // LiquidacaoDaLinha.
            const QString colunasDasListas = comListas
                ? QStringLiteral(", %1, B.TPEM").arg(folhaResponsavel(QStringLiteral("A"), QStringLiteral("B")))
                : QString();
            // The commitment of the annulled liquidations: V's first row, or the first row of the commitment that
            // the 'DA' commitment annuls.
            const QString origem = core::primeiraLinhaEmpenho(QStringLiteral("EMP_ORIG"),
                QStringLiteral("CASE WHEN %1 THEN B.PKEMPA ELSE V.PKEMP END").arg(da),
                QStringLiteral("CASE WHEN %1 THEN A.DB ELSE V.DB END").arg(da));
            // The joins to V and VL_ORIG carry the opposite conditions, so at most one of them
            // finds a row, and the WHERE clause requires the one that fits the commitment type. A
            // 'DA' annulment whose original commitment has liquidations 1 and 2 gives two records,
            // as the liquidation number is a grouping column. The leading " GROUP BY " of
            // agrupaColunas is cut off because its columns continue a clause already opened with
            // the CASE that puts the 'DA' rows last.
            return QStringLiteral("SELECT %1%2, SUM(A.VADEM * -1) AS VALOR"
                                  " FROM VIEWLIQ A"
                                  " INNER JOIN DESPES B ON (%3)"
                                  " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                                  " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                                  " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                                  " LEFT JOIN VIEWLIQ V ON (%4 AND V.PKEMP = A.PKEMP + 0 AND V.NUMSUB = A.NUMSUBA"
                                  " AND V.DB = A.DB)"
                                  " LEFT JOIN DESPES EMP_ORIG ON (%5)"
                                  " LEFT JOIN VIEWLIQ VL_ORIG ON (%6 AND VL_ORIG.PKEMP = EMP_ORIG.PKEMP"
                                  " AND VL_ORIG.DB = EMP_ORIG.DB)")
                       .arg(nomes, colunasDasListas,
                           sqldespesa::primeiraLinhaDoMovimento(QStringLiteral("B"), QStringLiteral("A")), outro,
                           origem, da)
                + (comListas ? QStringLiteral(" LEFT JOIN ORDENPER RESP ON (RESP.CODPER = A.CODPER AND RESP.DB = A.DB)")
                             : QString())
                + sqldespesa::juncaoUsuario(QStringLiteral("A"))
                + QStringLiteral(" WHERE %1 AND").arg(periodCondition(QStringLiteral("A.DATAE"))) + FiltroEmpresa
                + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND C.EXTRA = 'N' AND A.VADEM < 0 AND EMP_ORIG.PK_DESPES IS NOT NULL"
                                 " AND ((%1 AND V.PK_VIEWLIQ IS NOT NULL) OR (%2 AND VL_ORIG.PK_VIEWLIQ IS NOT NULL))"
                                 " GROUP BY CASE WHEN %2 THEN 2 ELSE 1 END, ")
                      .arg(outro, da)
                + sqldespesa::agrupaColunas(comListas ? 17 : 14).mid(QStringLiteral(" GROUP BY ").size());
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"), Campo(QStringLiteral("NUMEROLIQUIDACAOEMPENHO")));
            Elemento(QStringLiteral("AnoLiquidacao"), Campo(QStringLiteral("ANOLIQUIDACAO")));
            // NUMSUB is the annulling entry's own number; the number of the annulled liquidation
            // was written above from NUMEROLIQUIDACAOEMPENHO.
            Elemento(QStringLiteral("NumeroAnulacao"), Campo(QStringLiteral("NUMSUB")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NUMEROEMPENHOORIGEM")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("ANOEMPENHO")));
            Elemento(
                QStringLiteral("Data"), FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DATAANULACAO")), 10));
            Elemento(QStringLiteral("CPFResponsavel"),
                FormataCampo(QStringLiteral("SR"), Campo(QStringLiteral("CPFRESPONSAVEL")), 11));
            Elemento(QStringLiteral("Justificativa"), core::RemoveQuebras(Campo(QStringLiteral("JUSTIFICATIVA"))));
            // The query has already turned the sign, so a stored -300 arrives here as 300.
            Elemento(QStringLiteral("Valor"), FormataCampo(QStringLiteral("V"), Campo(QStringLiteral("VALOR")), 16));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            // The 2024 layout sends the annulment without its persons, sub-elements and retentions.
            if (Leiaute2024())
                return;
            // This has to follow the return for the 2024 layout, whose query selects neither
            // CPF_RESP, EMPENHO_FOLHA nor TPEM. The lists are looked up by the annulling entry's
            // NUMSUB, not by the annulled liquidation's number.
            LiquidacaoDoRegistro liquidacao = LiquidacaoDaLinha(QStringLiteral("NUMSUB"), QStringLiteral("NEMPG"));
            liquidacao.cpfResponsavel = Campo(QStringLiteral("CPF_RESP"));
            liquidacao.folha = Campo(QStringLiteral("EMPENHO_FOLHA")) == u"S";
            BlocoAtestadores({ QStringLiteral("LiquidacoesDeEmpenhoAnulacoesResponsaveis"),
                                 QStringLiteral("LiquidacaoDeEmpenhoAnulacaoResponsavelAnulacao"), QString(),
                                 QStringLiteral("SR"), true },
                liquidacao);
            // The true flag makes the list read the negative entries and report them as positive,
            // in line with the record's own value.
            BlocoSubElementosLiquidacao({ QStringLiteral("LiquidacoesDeEmpenhoAnulacoesSubElementos"),
                                            QStringLiteral("LiquidacaoDeEmpenhoAnulacaoSubElemento"), true },
                liquidacao);
            BlocoRetencoesLiquidacao({ QStringLiteral("LiquidacoesDeEmpenhoAnulacoesConsignacoesRetencoes"),
                                         QStringLiteral("LiquidacaoDeEmpenhoAnulacaoConsignacaoRetencao"), true },
                liquidacao);
        });
}

} // namespace sigfis::xml
