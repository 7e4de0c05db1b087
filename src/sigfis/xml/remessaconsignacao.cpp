// Withholdings kept back from the payments of the month, of commitments and of restos a pagar, and their
// annulments: per withholding type, the liquidations the amount belongs to and the accounts of each share.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/databasenumber.h"
#include "core/data/sqlslots.h"
#include "core/helpers/general.h"
#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

// Reads the alias C, so a query may use this condition only when it joins DESDIS under that name.
// The accounts query below adds that join just for restos.
const QString linhaDeRestos = QStringLiteral("(C.EXTRA = 'S' AND C.BALCO LIKE '3211%')");

// The receiving item's MSC account, or its court account when it has no MSC relationship.
const QString contaRetencao = QStringLiteral("COALESCE(PM.CONTA_MATRIZ, RECDIS.BALCO_KAVO)");
// Provides the alias PM that contaRetencao reads and must come after the join to RECDIS. Being a
// LEFT JOIN, it keeps an item without a mapping, for which COALESCE then falls back to BALCO_KAVO.
const QString juncaoMatriz
    = QStringLiteral(" LEFT JOIN CONPLA_KAVO_MATRIZ PM ON (PM.DB = RECDIS.DB AND PM.BALCO = RECDIS.BALCO_KAVO)");

// The 2024 layout types by the account alone.
QString tipoRetencao(bool porReceita)
{
    // The callers in this file pass !Leiaute2024(), so the records and their liquidations and
    // accounts get their type from the same expression and can be matched on it.
    return sqldespesa::tipoConsignacaoRetencao(contaRetencao, porReceita);
}

// "Sim" when the withheld amount becomes budget revenue.
const QString conversaoReceita = QStringLiteral("CASE WHEN RECDIS.EXTRA = 'N' THEN 'Sim' ELSE 'Nao' END");

QString sinal(bool anulacao)
{
    // The result is appended straight after a SUM(...): annulling rows that add up to -50 come out
    // as 50, while payments keep their sign with an empty suffix.
    return anulacao ? QStringLiteral(" * -1") : QString();
}

// The columns and joins of a withholding record's payment (or annulment) that every file of the family shares:
// the commitment B with its budget line C, the entity, and the latest user record of the order's user.
const QString juncaoCompromisso = sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("B"), QStringLiteral("A"))
    + QStringLiteral(" INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)");

// Joins of an annulling split row A to its order O and, through the annulled instalment PORIG, to the order OP2 of
// the annulled payment and the commitment EMP_ORIG.
const QString juncaoAnulacao
    = QStringLiteral(" INNER JOIN ORDPAG O ON (O.ORDPG = A.ORDPG AND O.DB = A.DB)"
                     " INNER JOIN DESSUB PORIG ON (PORIG.PKEMP = DESSUB.PKEMP AND PORIG.NUMSUB = DESSUB.NUMSUBA"
                     " AND PORIG.DB = DESSUB.DB)"
                     " INNER JOIN SUBORD SO ON (SO.FK_DESSUB = PORIG.PK_DESSUB)"
                     " INNER JOIN ORDPAG OP2 ON (OP2.PK_ORDPAG = SO.FK_ORDPAG)"
                     " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)")
    + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("EMP_ORIG"), QStringLiteral("PORIG"));

} // namespace

// Writes the liquidations of the current record and, inside each one, the accounts that paid its
// share. It reads the key from the record's row: PKEMP and ORDPG, the type and, where it applies,
// the conversion. The record's query must therefore select them under those names. The four record
// kinds share this method and differ in the flags and tag names of the variant.
void GeradorXml::BlocoLiquidacoesConsignacao(const VarianteConsignacao &variante)
{
    const QString tipoDoRegistro = Campo(QStringLiteral("TipoConsignacaoRetencao"));
    // The 2026 payment records tell the withholdings converted into revenue apart.
    const bool comConversao = !variante.anulacao && !Leiaute2024();
    const bool anulacao = variante.anulacao;
    const bool restos = variante.restos;
    // Gives the four kinds a number each: payment 0, annulment 1, payment of restos 2, annulment
    // of restos 3. They must stay distinct because the SQL built below changes with both flags, in
    // its sign and in its restos condition. A further flag that changes the SQL needs a bit of its
    // own here.
    const unsigned chaveVariante = (anulacao ? 1u : 0u) | (restos ? 2u : 0u);
    // This has to be the same expression as in the record's query, because the rows are compared
    // with the record's type by value in filtradas.
    const auto tipo = [this] { return tipoRetencao(!Leiaute2024()); };
    // The column is read only when the record's query selects it. In annulments and in the 2024
    // layout the text stays empty and takes no part in the key.
    const QString conversao = comConversao ? Campo(QStringLiteral("ConversaoReceita")) : QString();
    const auto colunasConversao = [comConversao] {
        return comConversao ? QStringLiteral(", %1 AS ConversaoReceita").arg(conversaoReceita) : QString();
    };
    // The record's (or the liquidation's) key: the commitment, the order and, in the 2026 payment records, the
    // conversion into revenue.
    const auto chaveConversao = [&](QStringList colunas, QStringList parametros, ConsultaPorChave &consulta) {
        // Column, parameter and value are three parallel lists. The conversion is added last in
        // the first two here and last in the values in comValorConversao, both under the same
        // flag, so the positions keep matching.
        if (comConversao) {
            colunas << conversaoReceita;
            parametros << QStringLiteral("CONVERSAO");
        }
        consulta.chave = colunas;
        consulta.parametros = parametros;
    };
    // The value comes in as an argument because the two levels take it from different rows: the
    // liquidations from the record, the accounts from the liquidation being written.
    const auto comValorConversao = [&](QStringList valores, const QString &conversaoDaLinha) {
        if (comConversao)
            valores << conversaoDaLinha;
        return valores;
    };

    // The split rows of the record's order in the month that carry its withholdings, by liquidation; those of the
    // record's withholding type.
    LinhasPorChave::Linhas liquidacoes = LinhasDoRegistro(
        ConsultaDoRegistro::LiquidacoesConsignacao, chaveVariante,
        [&] {
            // The key holds the commitment and the order but not the withholding type. An order
            // with two types therefore gets the rows of both, and filtradas afterwards keeps those
            // of the record's type. Without that step each of the two records would list the
            // other's liquidations as well.
            ConsultaPorChave consulta;
            consulta.distinta = true;
            // ORDPG and PKEMP are not written to the file; they are selected because the accounts
            // query further down needs them as its key. The last column is the sum, with its sign
            // turned for annulments.
            consulta.colunas = QStringLiteral("RAT.ORDPG, V.PKEMP, V.NUMSUB AS NumeroLiquidacaoEmpenho,"
                                              " EXTRACT(YEAR FROM V.DATAE) AS AnoLiquidacaoEmpenho,"
                                              " %1 AS TipoConsignacaoRetencao%2, SUM(RAT.VALOR)%3 AS DESCO")
                                   .arg(tipo(), colunasConversao(), sinal(anulacao));
            // The path goes from the split row to its withholding line by commitment, instalment
            // and FICHAREC, from there to the instalment P, and through P.NUMLIQ to the
            // liquidation V. The sum is taken over RAT, so a join that matched several rows for
            // one split row would multiply the amount.
            consulta.origem
                = QStringLiteral(" FROM RATEIO_PAGAMENTO RAT"
                                 " INNER JOIN DESCSUB RET ON (RET.PKEMP = RAT.PKEMP AND RET.NUMSUB = RAT.NUMSUB"
                                 " AND RET.FICHA = RAT.FICHAREC AND RET.DB = RAT.DB)"
                                 " INNER JOIN DESSUB P ON (P.PK_DESSUB = RET.FK_DESSUB)"
                                 " INNER JOIN VIEWLIQ V ON (V.PKEMP = P.PKEMP AND V.NUMSUB = P.NUMLIQ AND V.DB = P.DB)")
                + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("E"), QStringLiteral("V"))
                + QStringLiteral(" INNER JOIN DESDIS C ON (C.FICHA = E.FICHA AND C.DB = E.DB)"
                                 " INNER JOIN RECDIS ON (RECDIS.PK_RECDIS = RET.FK_RECDIS)")
                + juncaoMatriz;
            // By the commitment's key: two commitments of one number (of different years) do not share their
            // liquidations.
            chaveConversao({ QStringLiteral("RET.PKEMP"), QStringLiteral("RAT.ORDPG") },
                { QStringLiteral("CHAVE"), QStringLiteral("ORDPG") }, consulta);
            // These conditions are added to the key. They keep the split rows of the period whose
            // CHEQN contains DESCONTO and, for restos, the budget lines of linhaDeRestos. The
            // accounts query repeats them on its own alias, and a change here belongs there too.
            consulta.aposChave = periodCondition(QStringLiteral("RAT.DTLAN"))
                + (restos ? QStringLiteral(" AND ") + linhaDeRestos : QString())
                + QStringLiteral(" AND (RAT.CHEQN LIKE '%DESCONTO%')");
            consulta.tabelaDoBanco = QStringLiteral("P");
            // Counts the columns before the sum: order, commitment, liquidation number, year and
            // type make 5, and the conversion makes 6. It must change together with the column
            // list above.
            consulta.colunasAgrupadas = comConversao ? 6 : 5;
            return consulta;
        },
        {}, comValorConversao({ Campo(QStringLiteral("PKEMP")), Campo(QStringLiteral("ORDPG")) }, conversao), true)
                                             .filtradas(QStringLiteral("TipoConsignacaoRetencao"), tipoDoRegistro);

    // The list's tag is opened before the loop and closed after it, so a record without matching
    // liquidations still gets the list element, with no items in it.
    XmlDocNovo->beginTag(variante.listaLiquidacoes);
    for (; !liquidacoes.eof(); liquidacoes.next()) {
        XmlDocNovo->beginTag(variante.itemLiquidacao);
        Identificador();
        Elemento(variante.numeroLiquidacao, Campo(liquidacoes, QStringLiteral("NumeroLiquidacaoEmpenho")));
        Elemento(variante.anoLiquidacao, Campo(liquidacoes, QStringLiteral("AnoLiquidacaoEmpenho")));
        // The amount is this liquidation's part of the withholding, summed from the split rows,
        // and not the record's total.
        Elemento(QStringLiteral("ValorConsignadoRetidoLiquidacao"),
            FormataCampo(QStringLiteral("V"), Campo(liquidacoes, QStringLiteral("DESCO")), 16));
        // A withholding that becomes budget revenue is not paid out through a bank account.
        if (comConversao && conversao != u"Nao") {
            // Any value other than "Nao" leads here, and the accounts are not queried at all.
            // Annulments and the 2024 layout take the other branch whatever the withholding
            // becomes.
            ElementoNil(variante.listaContas);
        } else {
            // Runs once per liquidation, with that liquidation's key, and narrows the result to
            // its withholding type in the same way as the outer query.
            LinhasPorChave::Linhas contas = LinhasDoRegistro(
                ConsultaDoRegistro::ContasConsignacao, chaveVariante,
                [&] {
                    ConsultaPorChave consulta;
                    consulta.distinta = true;
                    // The leading columns come from ColunasContaPagadora, so their number is not
                    // known here and has to be asked for when grouping.
                    consulta.colunas = QStringLiteral("%1, %2 AS TipoConsignacaoRetencao%3, SUM(A.VALOR)%4 AS VALOR")
                                           .arg(ColunasContaPagadora(), tipo(), colunasConversao(), sinal(anulacao));
                    // The joins start again from the split row, now under the alias A, and go on
                    // to the account detail DD and the account CB. Both are inner joins, so a
                    // split row whose account is not found there gives no paying account. DESDIS
                    // is joined only for restos, the one case in which the condition below reads
                    // C.
                    consulta.origem
                        = QStringLiteral(" FROM RATEIO_PAGAMENTO A"
                                         " INNER JOIN DESCSUB ON (DESCSUB.PKEMP = A.PKEMP AND DESCSUB.NUMSUB = A.NUMSUB"
                                         " AND DESCSUB.FICHA = A.FICHAREC AND DESCSUB.DB = A.DB)"
                                         " INNER JOIN DESSUB ON (DESSUB.PK_DESSUB = DESCSUB.FK_DESSUB)"
                                         " INNER JOIN VIEWLIQ V ON (V.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ)")
                        + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("E"), QStringLiteral("V"))
                        + (restos ? QStringLiteral(" INNER JOIN DESDIS C ON (C.FICHA = E.FICHA AND C.DB = E.DB)")
                                  : QString())
                        + QStringLiteral(" INNER JOIN DESCON_DETALHE DD ON (DD.CONTA = A.CONTA"
                                         " AND DD.CONTAD = A.CONTAD AND DD.DB = A.DB)"
                                         " INNER JOIN DESCON CB ON (CB.CONTA = DD.CONTA AND CB.DB = DD.DB)"
                                         " INNER JOIN RECDIS ON (RECDIS.PK_RECDIS = DESCSUB.FK_RECDIS)")
                        + juncaoMatriz;
                    // The liquidation number joins the key at this level. The outer query matched
                    // V.NUMSUB with P.NUMLIQ, so the number it returned can be compared with
                    // DESSUB.NUMLIQ here. The values passed below must keep this order:
                    // commitment, liquidation, order.
                    chaveConversao(
                        { QStringLiteral("DESSUB.PKEMP"), QStringLiteral("DESSUB.NUMLIQ"), QStringLiteral("A.ORDPG") },
                        { QStringLiteral("CHAVE"), QStringLiteral("NUMLIQ"), QStringLiteral("ORDPG") }, consulta);
                    // The same rows as on the liquidation's level: the period, DESCONTO in CHEQN
                    // and the restos condition. If the two differed, the accounts could show
                    // amounts that the liquidation above them does not include.
                    consulta.aposChave = QStringLiteral("(A.CHEQN LIKE '%DESCONTO%')")
                        + (restos ? QStringLiteral(" AND ") + linhaDeRestos : QString())
                        + QStringLiteral(" AND %1").arg(periodCondition(QStringLiteral("A.DTLAN")));
                    consulta.tabelaDoBanco = QStringLiteral("DESCSUB");
                    // The paying account's columns plus the type make the grouped columns, and the
                    // conversion adds one more. The sum stays outside the count.
                    consulta.colunasAgrupadas = NumeroColunasContaPagadora() + (comConversao ? 2 : 1);
                    return consulta;
                },
                {},
                comValorConversao({ Campo(liquidacoes, QStringLiteral("PKEMP")),
                                      Campo(liquidacoes, QStringLiteral("NumeroLiquidacaoEmpenho")),
                                      Campo(liquidacoes, QStringLiteral("ORDPG")) },
                    comConversao ? Campo(liquidacoes, QStringLiteral("ConversaoReceita")) : QString()),
                true)
                                                .filtradas(QStringLiteral("TipoConsignacaoRetencao"),
                                                    Campo(liquidacoes, QStringLiteral("TipoConsignacaoRetencao")));
            // The rows were already narrowed to the liquidation's type, so the list gets only the
            // accounts that paid this withholding.
            ListaContasPagadoras(variante.listaContas, variante.itemConta, contas);
        }
        XmlDocNovo->endTag(variante.itemLiquidacao);
    }
    XmlDocNovo->endTag(variante.listaLiquidacoes);
}

// The withholdings of the month's payments: one record per commitment, order, withholding type, conversion and
// creditor, with the sum of its withholding lines on instalments paid in the month.
QString GeradorXml::SqlConsignacoesPagamento(bool restos) const
{
    // The parts that vary, conversion and payment year, are extra columns, and the GROUP BY counts
    // them: 15 fixed columns, plus 1 for restos, plus 1 outside the 2024 layout. A 2026 restos
    // query therefore groups by 17. The organ of restos comes from the first four characters of
    // CODLO_ANT, that of current commitments from the budget line, and the join to TABUNIDADE
    // follows the same choice. The callers may read AnoPagamento and ConversaoReceita only where
    // these columns are selected.
    const QString conversao
        = Leiaute2024() ? QString() : QStringLiteral(" %1 AS ConversaoReceita,").arg(conversaoReceita);
    // A.PKEMP: the commitment's key, which ties the record's liquidations to it.
    return core::fillSlots(
               u"SELECT DISTINCT A.PKEMP, B.NEMPG AS NumeroEmpenho, {budgetUnit} AS UNIDADEORCAMENTARIA,"
               " {organ} AS ORGAO, U.ORGAO AS ORGAO2, U.UNIDADE, O.ORDPG, O.ORDPGSEQ AS NumeroNotaPagamento,"
               " CAST(O.DTPAG AS DATE) AS DataPagamento,{paymentYear}{conversion} {withholding}"
               " AS TipoConsignacaoRetencao,"
               " EXTRACT(YEAR FROM B.DATAE) AS AnoEmpenho, COALESCE(SENHA.CPF, ENT.CPF_TESOU) AS CpfResponsavel,"
               " REPLACE(REPLACE(REPLACE(DESFOR.INSMF, '.', ''), '/', ''), '-', '') AS FORNECEDOR_CNPJ,"
               " {creditorKind} AS TipoPessoa, DESFOR.NOME AS FORNECEDOR_NOME, SUM(DESCSUB.VALOR) AS VALOR"
               " FROM DESCSUB"
               " INNER JOIN DESSUB ON (DESSUB.PK_DESSUB = DESCSUB.FK_DESSUB)"
               " INNER JOIN RECDIS ON (RECDIS.PK_RECDIS = DESCSUB.FK_RECDIS)"
               " INNER JOIN SUBORD A ON (A.PKEMP = DESSUB.PKEMP AND A.NUMSUB = DESSUB.NUMSUB AND A.DB = DESSUB.DB)"
               " INNER JOIN ORDPAG O ON (O.ORDPG = A.ORDPG AND O.DB = A.DB)",
               { { u"budgetUnit", sqldespesa::unidadeOrcamentaria() },
                   { u"organ",
                       restos ? QStringLiteral("SUBSTRING(B.CODLO_ANT FROM 1 FOR 4)")
                              : QStringLiteral("(C.PODER || C.ORGAO)") },
                   { u"paymentYear",
                       restos ? QStringLiteral(" EXTRACT(YEAR FROM O.DTPAG) AS AnoPagamento,") : QString() },
                   { u"conversion", conversao }, { u"withholding", tipoRetencao(!Leiaute2024()) },
                   { u"creditorKind", sqldespesa::tipoPessoa(QStringLiteral("DESFOR"), false) } })
        + juncaoCompromisso
        + QStringLiteral(" INNER JOIN TABUNIDADE U ON (U.CODLO = %1 AND U.DB = %2)"
                         " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)"
                         " INNER JOIN DESFOR ON (DESFOR.PK_DESFOR = B.FK_DESFOR)")
              .arg(restos ? QStringLiteral("B.CODLO_ANT") : QStringLiteral("C.CODLO"),
                  restos ? QStringLiteral("B.DB") : QStringLiteral("C.DB"))
        + sqldespesa::juncaoUsuario(QStringLiteral("O")) + juncaoMatriz
        + QStringLiteral(" WHERE %1 AND %2 AND")
              .arg(periodCondition(QStringLiteral("DESSUB.DTPAG")),
                  restos ? linhaDeRestos : QStringLiteral("(C.EXTRA = 'N')"))
        + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" AND (DESCSUB.VALOR > 0)")
        + sqldespesa::agrupaColunas(15 + (restos ? 1 : 0) + (Leiaute2024() ? 0 : 1));
}

// The annulments of withholdings of the month: one record per annulling split row (commitment, instalment, order)
// and withholding type, with the sum of its negative withholding lines written positive.
QString GeradorXml::SqlConsignacoesAnulacao(bool restos) const
{
    // The commitment's key ties a record's liquidations to it; the 2024 record of restos lists none.
    const bool comChave = !restos || !Leiaute2024();
    // The 2024 record lists no liquidations and names no organ or budget unit.
    const QString colunasDe2026 = Leiaute2024() ? QString()
                                                : QStringLiteral(" %1 AS UNIDADEORCAMENTARIA, %2 AS ORGAO,")
                                                      .arg(sqldespesa::unidadeOrcamentaria(),
                                                          restos ? QStringLiteral("SUBSTRING(B.CODLO_ANT FROM 1 FOR 4)")
                                                                 : QStringLiteral("(C.PODER || C.ORGAO)"));
    // O is the annulling order and OP2 the order of the annulled payment, so the record carries
    // both note numbers. The lines are negative, and the sum of -30 and -20 goes out as 50.
    // Grouping counts 13 fixed columns, one more for the commitment's key, and three more outside
    // the 2024 layout (order, budget unit and organ). The key is left out only for restos in the
    // 2024 layout. A column added to the list must be added to that count.
    return QStringLiteral("SELECT DISTINCT %1 EMP_ORIG.NEMPG AS NumeroEmpenho, A.NUMSUB AS PARCELA,%2 '1' AS TIPO,"
                          " U.ORGAO AS ORGAO2, U.UNIDADE,%3"
                          " OP2.ORDPGSEQ AS NumeroNotaPagamento, EXTRACT(YEAR FROM OP2.DTPAG) AS AnoNotaPagamento,"
                          " O.ORDPGSEQ AS NumeroNotaAnulacao, CAST(O.DTPAG AS DATE) AS DataAnulacao,"
                          " %4 AS TipoConsignacaoRetencao, EXTRACT(YEAR FROM B.DATAE) AS AnoEmpenho,"
                          " COALESCE(SENHA.CPF, ENT.CPF_TESOU) AS CpfResponsavel,"
                          " CAST(SUBSTRING(O.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS JUSTIFICATIVA,"
                          " SUM(DESCSUB.VALOR) * -1 AS VALOR"
                          " FROM DESCSUB"
                          " INNER JOIN DESSUB ON (DESSUB.PK_DESSUB = DESCSUB.FK_DESSUB)"
                          " INNER JOIN RECDIS ON (RECDIS.PK_RECDIS = DESCSUB.FK_RECDIS)"
                          " INNER JOIN RATEIO_PAGAMENTO A ON (A.PKEMP = DESCSUB.PKEMP AND A.NUMSUB = DESCSUB.NUMSUB"
                          " AND A.FICHAREC = DESCSUB.FICHA AND A.DB = DESCSUB.DB)")
               .arg(comChave ? QStringLiteral("A.PKEMP,") : QString(),
                   Leiaute2024() ? QString() : QStringLiteral(" A.ORDPG,"), colunasDe2026, tipoRetencao(!Leiaute2024()))
        + juncaoCompromisso
        + QStringLiteral(" INNER JOIN TABUNIDADE U ON (U.CODLO = %1 AND U.DB = %2)")
              .arg(restos ? QStringLiteral("B.CODLO_ANT") : QStringLiteral("C.CODLO"),
                  restos ? QStringLiteral("B.DB") : QStringLiteral("C.DB"))
        + juncaoAnulacao + sqldespesa::juncaoUsuario(QStringLiteral("O")) + juncaoMatriz
        + QStringLiteral(" WHERE %1 AND %2 AND")
              .arg(periodCondition(QStringLiteral("A.DTLAN")),
                  restos ? linhaDeRestos : QStringLiteral("(C.EXTRA = 'N')"))
        + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" AND (DESCSUB.VALOR < 0) AND (A.CHEQN LIKE '%DESCONTO%')")
        + sqldespesa::agrupaColunas((comChave ? 14 : 13) + (Leiaute2024() ? 0 : 3));
}

// The creditor and the responsible person of a withholding record; the 2026 layout adds the conversion into revenue.
void GeradorXml::CredorConsignacao()
{
    // The text is trimmed before the comparison with "2", since padding from a fixed-width column
    // would otherwise send a person down the 14-digit branch.
    const QString tipoPessoa = Campo(QStringLiteral("TipoPessoa")).trimmed();
    Elemento(QStringLiteral("NomeCredor"), Campo(QStringLiteral("FORNECEDOR_NOME")));
    // The query has already removed dots, slashes and hyphens, so only digits are formatted: 11 of
    // them for a CPF, when the type is "2", and 14 for a CNPJ in the other cases. The element's
    // name depends on the layout as well.
    Elemento(Leiaute2024() ? QStringLiteral("CNPJCredor") : QStringLiteral("CpfCnpjCredor"),
        FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("FORNECEDOR_CNPJ")), tipoPessoa == u"2" ? 11 : 14));
    if (!Leiaute2024())
        Elemento(QStringLiteral("NaturezaCredor"), tipoPessoa);
    // This is the CPF of the order's user or, when the user has none, the one registered for the
    // entity; the query makes that choice.
    Elemento(QStringLiteral("CPF"), FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("CpfResponsavel")), 11));
    // SqlConsignacoesPagamento selects this column only outside the 2024 layout, so the condition
    // here must stay the same as the one there.
    if (!Leiaute2024())
        Elemento(QStringLiteral("ConversaoReceita"), Campo(QStringLiteral("ConversaoReceita")));
}

// One record per row of SqlConsignacoesPagamento for the current commitments. The record's own
// fields come first, then the creditor, and last the nested liquidations, which take their key
// from the same row.
void GeradorXml::RemessaPagamentoDeEmpenhoConsignacaoRetencao()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPagamentoDeEmpenhoConsignacaoRetencao"),
            QStringLiteral("PagamentosDeEmpenhoConsignacoesRetencoes"),
            QStringLiteral("PagamentoDeEmpenhoConsignacaoRetencao"), !Leiaute2024() },
        [this] { return SqlConsignacoesPagamento(false); },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            // For current commitments the organ is PODER and ORGAO of the budget line joined
            // together; the restos query fills the same alias from another column.
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            Elemento(QStringLiteral("NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao"),
                Campo(QStringLiteral("NumeroNotaPagamento")));
            Elemento(QStringLiteral("DataPagamento"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataPagamento")), 10));
            Elemento(QStringLiteral("TipoConsignacaoRetencaoPaga"), Campo(QStringLiteral("TipoConsignacaoRetencao")));
            Elemento(QStringLiteral("ValorPago"), Valor(QStringLiteral("VALOR")));
            CredorConsignacao();
            // The six names are given by position and are all strings, so two of them swapped
            // would still compile and show only in the XML: list and item of the liquidations,
            // their number and year, then list and item of the accounts. Both flags keep their
            // defaults for this kind.
            BlocoLiquidacoesConsignacao({ QStringLiteral("LiquidacoesDePagamento"),
                QStringLiteral("PagamentoDeEmpenhoConsignacaoRetencaoLiquidacaoPagamento"),
                QStringLiteral("NumeroLiquidacaoEmpenho"), QStringLiteral("AnoLiquidacaoEmpenho"),
                QStringLiteral("ContasPagadoras"),
                QStringLiteral("PagamentoDeEmpenhoConsignacaoRetencaoLiquidacaoPagamentoContaPagadora") });
        });
}

// Writes the annulments of withholdings on current commitments. In the 2024 layout the record ends
// with its value; in the later one it also names the organ and the budget unit and lists the
// annulled liquidations with their accounts.
void GeradorXml::RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao"),
            QStringLiteral("AnulacoesPagamentosDeEmpenhoConsignacoesRetencoes"),
            QStringLiteral("AnulacaoPagamentoDeEmpenhoConsignacaoRetencao"), !Leiaute2024() },
        [this] { return SqlConsignacoesAnulacao(false); },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            // The period's element changes place with the layout: before the commitment's number
            // in the later one, after the commitment's year in the 2024 one. The two conditions
            // exclude each other, so it is written exactly once.
            if (!Leiaute2024())
                Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            if (Leiaute2024()) {
                Elemento(QStringLiteral("Competencia"), Competencia());
            } else {
                // These two columns are missing from the 2024 query, so they may be read only in
                // this branch.
                Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
                Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            }
            // Number and year refer to the payment being annulled, while the annulment's number
            // and date below come from the annulling order. A payment of December annulled in
            // January shows two different years.
            Elemento(QStringLiteral("NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao"),
                Campo(QStringLiteral("NumeroNotaPagamento")));
            Elemento(QStringLiteral("AnoNotaPagamentoDeEmpenhoConsignacaoRetencao"),
                Campo(QStringLiteral("AnoNotaPagamento")));
            Elemento(QStringLiteral("NumeroNotaAnulacao"), Campo(QStringLiteral("NumeroNotaAnulacao")));
            Elemento(QStringLiteral("DataAnulacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataAnulacao")), 10));
            Elemento(QStringLiteral("CpfResponsavel"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("CpfResponsavel")), 11));
            Elemento(QStringLiteral("Justificativa"), Campo(QStringLiteral("JUSTIFICATIVA")));
            Elemento(QStringLiteral("TipoConsignacaoRetencaoPaga"), Campo(QStringLiteral("TipoConsignacaoRetencao")));
            Elemento(QStringLiteral("TipoAnulacaoMovimento"), Campo(QStringLiteral("TIPO")));
            // The query has already turned the sign, so the annulled amount goes out positive.
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
            // This has to leave before the nested block: the 2024 query does not select the ORDPG
            // that BlocoLiquidacoesConsignacao reads for its key.
            if (Leiaute2024())
                return;
            VarianteConsignacao variante { QStringLiteral("AnulacaoLiquidacoesDePagamentoDeEmpenho"),
                QStringLiteral("AnulacaoPagamentoDeEmpenhoConsignacaoRetencaoLiquidacaoPagamento"),
                QStringLiteral("NumeroLiquidacaoEmpenho"), QStringLiteral("AnoLiquidacaoEmpenho"),
                QStringLiteral("AnulacaoContasPagadoras"),
                QStringLiteral("AnulacaoPagamentoDeEmpenhoConsignacaoRetencaoLiquidacaoPagamentoContaPagadora") };
            // The flag turns the sign of the sums over the negative split rows and leaves the
            // conversion out of columns and key, as the annulments' query does not select it. It
            // has to be set before the call, since the queries are built inside it.
            variante.anulacao = true;
            BlocoLiquidacoesConsignacao(variante);
        });
}

// The same flow as for current commitments, with true passed to the query so that it takes the
// restos lines and their earlier budget classification. The elements have names of their own,
// while the column aliases stay shared.
void GeradorXml::RemessaPagamentoRestosPagarConsignacaoRetencao()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPagamentoRestosPagarConsignacaoRetencao"),
            QStringLiteral("PagamentosRestosPagarConsignacoesRetencoes"),
            QStringLiteral("PagamentoRestosPagarConsignacaoRetencao"), !Leiaute2024() },
        [this] { return SqlConsignacoesPagamento(true); },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroRestosPagarEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho")));
            Elemento(QStringLiteral("AnoRestosPagarEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            // The payment's year is a column that the query adds only for restos, so the record of
            // current commitments cannot read it.
            Elemento(QStringLiteral("AnoNotaPagamentoRestosPagarConsignacaoRetencao"),
                Campo(QStringLiteral("AnoPagamento")));
            Elemento(QStringLiteral("NumeroNotaPagamentoRestosPagarConsignacaoRetencao"),
                Campo(QStringLiteral("NumeroNotaPagamento")));
            Elemento(QStringLiteral("TipoConsignacaoRetencaoPaga"), Campo(QStringLiteral("TipoConsignacaoRetencao")));
            Elemento(QStringLiteral("DataPagamento"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataPagamento")), 10));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            Elemento(QStringLiteral("ValorPago"), Valor(QStringLiteral("VALOR")));
            CredorConsignacao();
            VarianteConsignacao variante { QStringLiteral("LiquidacoesDePagamento"),
                QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamento"),
                QStringLiteral("NumeroLiquidacaoRestosPagar"), QStringLiteral("AnoLiquidacaoRestosPagar"),
                QStringLiteral("ContasPagadoras"),
                QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamentoContaPagadora") };
            // Must agree with the true given to SqlConsignacoesPagamento above. Without it the
            // nested queries would leave out the restos condition and share the number of the
            // payments of current commitments.
            variante.restos = true;
            BlocoLiquidacoesConsignacao(variante);
        });
}

// Combines the two variations: the restos lines and the turned sign. As with the other annulments,
// the record names no creditor, because the annulments' query selects none.
void GeradorXml::RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao()
{
    EscreveRemessa(
        { QStringLiteral("RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao"),
            QStringLiteral("AnulacoesPagamentosRestosPagarConsignacoesRetencoes"),
            QStringLiteral("AnulacaoPagamentoRestosPagarConsignacaoRetencao"), !Leiaute2024() },
        [this] { return SqlConsignacoesAnulacao(true); },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroRestosPagarEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho")));
            Elemento(QStringLiteral("AnoRestosPagarEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            // As in the other annulment record, this note and its year are those of the annulled
            // payment, reached through the annulled instalment, and not those of the annulling
            // order.
            Elemento(QStringLiteral("NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao"),
                Campo(QStringLiteral("NumeroNotaPagamento")));
            Elemento(QStringLiteral("AnoNotaPagamentoDeEmpenhoConsignacaoRetencao"),
                Campo(QStringLiteral("AnoNotaPagamento")));
            Elemento(QStringLiteral("NumeroNotaAnulacao"), Campo(QStringLiteral("NumeroNotaAnulacao")));
            Elemento(QStringLiteral("DataAnulacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataAnulacao")), 10));
            Elemento(QStringLiteral("Justificativa"), Campo(QStringLiteral("JUSTIFICATIVA")));
            Elemento(QStringLiteral("CpfResponsavel"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("CpfResponsavel")), 11));
            Elemento(QStringLiteral("TipoConsignacaoRetencaoPaga"), Campo(QStringLiteral("TipoConsignacaoRetencao")));
            Elemento(QStringLiteral("TipoAnulacaoMovimento"), Campo(QStringLiteral("TIPO")));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
            // For restos the 2024 query selects neither the organ and budget unit nor the
            // commitment's key and the order. Everything after this point depends on them, so the
            // order of this return and the lines below matters.
            if (Leiaute2024())
                return;
            // Here the organ and the budget unit come after the value, while the annulments of
            // current commitments write them right after the commitment's year.
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            VarianteConsignacao variante { QStringLiteral("LiquidacoesDePagamentosRPConsignacoesRetencoesAnulacoes"),
                QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamentoAnulacao"),
                QStringLiteral("NumeroLiquidacaoRestosPagar"), QStringLiteral("AnoLiquidacaoRestosPagar"),
                QStringLiteral("ContasPagadorasRPConsignacoesRetencoesAnulacoes"),
                QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamentoContaPagadoraAnulacao") };
            // With both flags on, the variant's number is 3: the nested queries apply the restos
            // condition and multiply their sums by -1, and the accounts are listed without looking
            // at the conversion.
            variante.restos = true;
            variante.anulacao = true;
            BlocoLiquidacoesConsignacao(variante);
        });
}

} // namespace sigfis::xml
