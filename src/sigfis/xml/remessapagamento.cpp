// Payments of the month, of commitments and of restos a pagar, and the annulments of payments of restos a pagar:
// each with the liquidations it paid and, per liquidation, the bank accounts it was paid from.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"
#include "sqldespesa.h"

#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

// Needs DESDIS joined under the alias C, so a query that adds this condition must have that join.
// RemessaPagamentoDeEmpenho asks for C.EXTRA = 'N' instead, so one budget line cannot feed both
// kinds of payment; an 'S' line whose BALCO begins with, say, 3212 enters neither.
const QString linhaDeRestos = QStringLiteral("(C.EXTRA = 'S' AND C.BALCO LIKE '3211%')");

// Split rows of a payment of the month that are not bank discounts: a discount row begins with DESCON in its cheque
// field, and the nested lists leave out every row naming DESCON anywhere.
QString semDesconto(const QString &alias, bool prefixo)
{
    // COALESCE matters because LIKE on a null cheque gives null, and the WHERE clause would then
    // drop an ordinary payment without a cheque. The two forms differ for a value such as 'X
    // DESCON 1': the prefix form keeps the row, the other drops it. The main queries pass true,
    // the nested lists false.
    return prefixo ? QStringLiteral("(NOT COALESCE(%1.CHEQN, '') LIKE 'DESCON%')").arg(alias)
                   : QStringLiteral("(COALESCE(%1.CHEQN, '') NOT LIKE '%DESCON%')").arg(alias);
}

} // namespace

// Picks the SQL column that is reported as the account number. The text names the aliases CB
// (DESCON) and DD (DESCON_DETALHE), so a query that uses it must join both tables under those
// names.
QString GeradorXml::ColunaContaPagadora() const
{
    return FUsaContaC == u"C" ? QStringLiteral("CB.CONTAC") : QStringLiteral("DD.CONTA");
}

// Select list of the account columns, meant to stand first in the query: the caller appends the
// summed value after it, so the columns to group by hold the first positions. The aliases are the
// names under which ListaContasPagadorasDe reads the rows back.
QString GeradorXml::ColunasContaPagadora() const
{
    const QString colunas = ColunaContaPagadora() + QStringLiteral(" AS CONTA, CB.BANCO, CB.AGENCIA");
    // The 2024 layout sends no account type.
    return Leiaute2024() ? colunas : colunas + QStringLiteral(", CB.TIPOCONTABANCARIA_MA AS TipoContaBancaria");
}

// Must equal the number of columns that ColunasContaPagadora returns: CONTA, BANCO and AGENCIA
// make 3 in the 2024 layout, and the account type makes 4 in the others. Change both methods
// together, or the grouping no longer fits the select list.
int GeradorXml::NumeroColunasContaPagadora() const
{
    return Leiaute2024() ? 3 : 4;
}

// Overload for a live query; the one below takes rows already gathered by key. Both hand over to
// the same template, so the XML is the same whichever source the accounts come from.
void GeradorXml::ListaContasPagadoras(const QString &lista, const QString &item, platform::db::Query &contas)
{
    ListaContasPagadorasDe(lista, item, contas);
}

void GeradorXml::ListaContasPagadoras(const QString &lista, const QString &item, LinhasPorChave::Linhas &contas)
{
    ListaContasPagadorasDe(lista, item, contas);
}

// The body is defined in this source file, so another one cannot instantiate it for a new row
// type; such a type needs its own overload here. The row type must offer first, eof and next and
// be accepted by Campo. The rows must carry VALOR, BANCO, AGENCIA and CONTA, plus
// TIPOCONTABANCARIA outside the 2024 layout.
template <typename Linhas>
void GeradorXml::ListaContasPagadorasDe(const QString &lista, const QString &item, Linhas &contas)
{
    XmlDocNovo->beginTag(lista);
    // Rewinds first, so the list is complete even if the rows were read before. With no rows the
    // loop is skipped and the list element is still opened and closed, with no items in it.
    for (contas.first(); !contas.eof(); contas.next()) {
        XmlDocNovo->beginTag(item);
        Identificador();
        Elemento(QStringLiteral("ValorContaPagadora"),
            FormataCampo(QStringLiteral("V"), Campo(contas, QStringLiteral("VALOR")), 16));
        Elemento(QStringLiteral("Banco"), Campo(contas, QStringLiteral("BANCO")));
        Elemento(QStringLiteral("Agencia"), Campo(contas, QStringLiteral("AGENCIA")));
        Elemento(QStringLiteral("ContaBancaria"), Campo(contas, QStringLiteral("CONTA")));
        // Same layout test as in ColunasContaPagadora: in the 2024 layout that select list has no
        // account type, so there is no such column to read here.
        if (!Leiaute2024())
            ElementoOuNil(QStringLiteral("TipoContaBancaria"), Campo(contas, QStringLiteral("TIPOCONTABANCARIA")));
        XmlDocNovo->endTag(item);
    }
    XmlDocNovo->endTag(lista);
}

// Writes the CPF of the person responsible or, when it is blank, a nil element plus an error
// entry. It does not stop the record: the caller goes on with the remaining elements. CODAUDESP is
// read from the current row of the main query, so a remittance that calls this must select that
// column. Both callers pass the note number (ORDPGSEQ) as the order, and that is the number the
// message shows.
void GeradorXml::CpfTesoureiro(const QString &elemento, const QString &cpf, const QString &ordem)
{
    // A CPF made of blanks counts as missing. The trimmed copy serves the test alone; the text
    // given to FormataCampo is the one received.
    if (!cpf.trimmed().isEmpty()) {
        Elemento(elemento, FormataCampo(QStringLiteral("SR"), cpf, 11));
        return;
    }
    ElementoNil(elemento);
    AdicionaErro(1, QStringLiteral("VAZIO"),
        QStringLiteral("O Tesoureiro não foi informado para a Entidade KAVO Nº ") + Campo(QStringLiteral("CODAUDESP"))
            + QStringLiteral(" da ordem de pagamento nº ") + ordem + QStringLiteral(", Verifique! "),
        QStringLiteral("Módulo Contas >> Cadastros Auxiliares >> Entidades Contábeis >> Campo Tesoureiro. "));
    // Marks the whole remittance as having an error, not just this record; LiquidacaoRestosPaga
    // sets the same value for a missing organ code.
    StatusXML = QStringLiteral("2");
}

// The accounts of one liquidation's share of a payment order in the month.
void GeradorXml::ContasPagadorasPagamento(
    const QString &pkemp, const QString &liquidacao, const QString &ordem, bool restos)
{
    // The condition on restos changes the SQL, so the flag is passed beside the query's identifier
    // as well as captured by the lambda that builds the text. The key values at the end follow the
    // order of chave and parametros: commitment, liquidation, order.
    LinhasPorChave::Linhas contas = LinhasDoRegistro(
        ConsultaDoRegistro::ContasPagadorasPagamento, restos,
        [this, restos] {
            ConsultaPorChave consulta;
            consulta.colunas = ColunasContaPagadora() + QStringLiteral(", SUM(A.VALOR) AS VALOR");
            // Goes from the payment split to its DESSUB row, to the liquidation and then to the
            // commitment. DESDIS is joined just for restos, because linhaDeRestos tests C; the
            // commitment case has no condition on C here, its caller having already chosen the
            // payment. DESCON_DETALHE and DESCON give the account and its bank.
            consulta.origem
                = QStringLiteral(" FROM RATEIO_PAGAMENTO A"
                                 " INNER JOIN DESSUB ON (DESSUB.PKEMP = A.PKEMP AND DESSUB.NUMSUB = A.NUMSUB"
                                 " AND DESSUB.DB = A.DB)"
                                 " INNER JOIN VIEWLIQ V ON (V.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ)")
                + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("E"), QStringLiteral("V"))
                + (restos ? QStringLiteral(" INNER JOIN DESDIS C ON (C.PK_DESDIS = E.FK_DESDIS)") : QString())
                + QStringLiteral(" INNER JOIN DESCON_DETALHE DD ON (DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD"
                                 " AND DD.DB = A.DB)"
                                 " INNER JOIN DESCON CB ON (CB.CONTA = DD.CONTA AND CB.DB = DD.DB)"
                                 " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = A.EMPRESA AND ENT.DB = A.DB)");
            // The liquidation is matched on DESSUB.NUMLIQ, while the callers pass V.NUMSUB under
            // the name NumeroLiquidacaoEmpenho. The values agree because the queries that produce
            // it join V.NUMSUB = PA.NUMLIQ.
            consulta.chave = QStringList { QStringLiteral("DESSUB.PKEMP"), QStringLiteral("DESSUB.NUMLIQ"),
                QStringLiteral("A.ORDPG") };
            consulta.parametros
                = QStringList { QStringLiteral("PKEMP"), QStringLiteral("NUMLIQ"), QStringLiteral("ORDPG") };
            // Both texts go into one arg call, which fills the placeholders in a single pass; the
            // percent signs of the LIKE pattern inside them are not scanned again. The fragment
            // ends in a bare AND, so FiltroEmpresa has to supply a complete condition and its own
            // separator in front.
            consulta.aposChave
                = QStringLiteral("%1 AND %2")
                      .arg(periodCondition(QStringLiteral("A.DTLAN")), semDesconto(QStringLiteral("A"), false))
                + (restos ? QStringLiteral(" AND ") + linhaDeRestos : QString())
                + QStringLiteral(" AND A.VALOR > 0 AND") + FiltroEmpresa;
            consulta.tabelaDoBanco = QStringLiteral("A");
            // Leaves out the last column, the SUM, which is appended after the account columns.
            // Splits of one order and liquidation drawn on the same account thus add up: 100 and
            // 50 become one ContaPagadora of 150.
            consulta.colunasAgrupadas = NumeroColunasContaPagadora();
            return consulta;
        },
        // Kept to the month by its own condition: every account row of the month, by liquidation and order.
        {}, { pkemp, liquidacao, ordem }, true);
    ListaContasPagadoras(QStringLiteral("ContasPagadoras"), QStringLiteral("ContaPagadora"), contas);
}

// Writes one record per commitment, order and payment day. The first lambda builds the main query;
// the second writes a record from the row that query stands on, then fetches the liquidations for
// its commitment and order and, for each of them, the accounts.
void GeradorXml::RemessaPagamentoDeEmpenho()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPagamentoDeEmpenho"), QStringLiteral("PagamentosDeEmpenho"),
            QStringLiteral("PagamentoDeEmpenho"), true },
        [this] {
            // The ten columns before the SUM are the ones named by position in GROUP BY, so a
            // column added or removed here must change that list too. The CAST drops the time of
            // day: splits of 100 and 50 entered on the same day at different hours give one record
            // of 150. The CPF is that of the order's user, or the entity's treasurer when that is
            // null.
            return QStringLiteral("SELECT ENT.CODAUDESP, A.PKEMP, B.NEMPG AS NumeroEmpenho,"
                                  " EXTRACT(YEAR FROM B.DATAE) AS AnoEmpenho, C.ORGAO AS ORGAO2, C.UNIDADE,"
                                  " CAST(A.DTLAN AS DATE) AS DataPagamento, A.ORDPG, A.ORDPGSEQ AS NumeroNotaPagamento,"
                                  " COALESCE(SENHA.CPF, ENT.CPF_TESOU) AS CpfResponsavel, SUM(A.VALOR) AS VALOR"
                                  " FROM RATEIO_PAGAMENTO A"
                                  " INNER JOIN DESSUB ON (DESSUB.PKEMP = A.PKEMP AND DESSUB.NUMSUB = A.NUMSUB"
                                  " AND DESSUB.DB = A.DB)"
                                  " INNER JOIN VIEWLIQ V ON (V.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ)")
                + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("B"), QStringLiteral("A"))
                + QStringLiteral(" INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                                 " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                                 " INNER JOIN ORDPAG O ON (O.ORDPG = A.ORDPG AND O.DB = A.DB)"
                                 " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)")
                + sqldespesa::juncaoUsuario(QStringLiteral("O"))
                + QStringLiteral(" WHERE %1 AND C.EXTRA = 'N' AND").arg(periodCondition(QStringLiteral("A.DTLAN")))
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND A.VALOR > 0 AND %1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10")
                      .arg(semDesconto(QStringLiteral("A"), true));
        },
        [this] {
            // Campo with one argument reads the main query's row; with a row set as first argument
            // it reads that set. PKEMP and ORDPG appear in no element of the record: they are
            // selected to serve as the key of the nested list.
            const QString pkemp = Campo(QStringLiteral("PKEMP"));
            const QString ordem = Campo(QStringLiteral("ORDPG"));
            const QString nota = Campo(QStringLiteral("NumeroNotaPagamento"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho")));
            Elemento(QStringLiteral("Ano"), Campo(QStringLiteral("AnoEmpenho")));
            Elemento(QStringLiteral("NumeroNotaPagamentoEmpenho"), nota);
            Elemento(QStringLiteral("DataPagamento"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataPagamento")), 10));
            Elemento(QStringLiteral("ValorPago"), Valor(QStringLiteral("VALOR")));
            CpfTesoureiro(QStringLiteral("CpfResponsavel"), Campo(QStringLiteral("CpfResponsavel")), nota);

            // Nothing captured from the record goes into the SQL text; the commitment and the
            // order enter as key values. The text is therefore the same for all records of the
            // month, and its variant argument is a constant 0.
            LinhasPorChave::Linhas liquidacoes = LinhasDoRegistro(
                ConsultaDoRegistro::LiquidacoesPagamento, 0,
                [this] {
                    ConsultaPorChave consulta;
                    consulta.distinta = true;
                    consulta.colunas = QStringLiteral("P.ORDPG, P.PKEMP, V.NUMSUB AS NumeroLiquidacaoEmpenho,"
                                                      " EXTRACT(YEAR FROM V.DATAE) AS AnoLiquidacaoEmpenho,"
                                                      " %1 AS UNIDADEORCAMENTARIA,"
                                                      " (C.PODER || C.ORGAO) AS ORGAO, SUM(P.VALOR) AS VADEM")
                                           .arg(sqldespesa::unidadeOrcamentaria());
                    // PA is the DESSUB row of the payment itself, and its NUMLIQ points to the
                    // liquidation paid. A payment with NUMSUB 7 and NUMLIQ 3 is thus reported
                    // under liquidation 3, the NUMSUB of the V row, and not under 7.
                    consulta.origem = QStringLiteral(" FROM RATEIO_PAGAMENTO P"
                                                     " INNER JOIN DESSUB PA ON (PA.PKEMP = P.PKEMP"
                                                     " AND PA.NUMSUB = P.NUMSUB AND PA.DB = P.DB)"
                                                     " INNER JOIN VIEWLIQ V ON (V.PKEMP = PA.PKEMP"
                                                     " AND V.NUMSUB = PA.NUMLIQ AND V.DB = PA.DB)")
                        + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("E"), QStringLiteral("V"))
                        + QStringLiteral(" INNER JOIN DESDIS C ON (C.FICHA = E.FICHA AND C.DB = E.DB)"
                                         " INNER JOIN TABUNIDADE U ON (U.CODLO = C.CODLO AND U.DB = C.DB)"
                                         " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = P.EMPRESA AND ENT.DB = P.DB)");
                    consulta.chave = QStringList { QStringLiteral("P.PKEMP"), QStringLiteral("P.ORDPG") };
                    consulta.parametros = QStringList { QStringLiteral("PKEMP"), QStringLiteral("ORDPG") };
                    // Uses the same period and the same sign of value as the main query, so that
                    // annulments, which are negative splits, stay out of the liquidation totals.
                    consulta.aposChave
                        = QStringLiteral("%1 AND %2 AND P.VALOR > 0 AND")
                              .arg(periodCondition(QStringLiteral("P.DTLAN")), semDesconto(QStringLiteral("P"), false))
                        + FiltroEmpresa;
                    consulta.tabelaDoBanco = QStringLiteral("P");
                    // Counts the columns before SUM(P.VALOR): ORDPG, PKEMP, liquidation number,
                    // its year, budget unit and organ. Several splits of one liquidation in the
                    // same order become one row with their sum.
                    consulta.colunasAgrupadas = 6;
                    return consulta;
                },
                {}, { pkemp, ordem }, true);

            XmlDocNovo->beginTag(QStringLiteral("LiquidacoesPagamento"));
            // Starts without a call to first, so it relies on LinhasDoRegistro handing over the
            // rows at the first one. An empty set leaves LiquidacoesPagamento as an empty element.
            for (; !liquidacoes.eof(); liquidacoes.next()) {
                const QString numero = Campo(liquidacoes, QStringLiteral("NumeroLiquidacaoEmpenho"));
                XmlDocNovo->beginTag(QStringLiteral("LiquidacaoPagamento"));
                Identificador();
                Elemento(QStringLiteral("NumeroLiquidacaoEmpenho"), numero);
                Elemento(
                    QStringLiteral("AnoLiquidacaoEmpenho"), Campo(liquidacoes, QStringLiteral("AnoLiquidacaoEmpenho")));
                Elemento(QStringLiteral("CodigoOrgao"), Campo(liquidacoes, QStringLiteral("ORGAO")));
                Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"),
                    Campo(liquidacoes, QStringLiteral("UNIDADEORCAMENTARIA")));
                Elemento(QStringLiteral("ValorPagamentoLiquidacao"),
                    FormataCampo(QStringLiteral("V"), Campo(liquidacoes, QStringLiteral("VADEM")), 16));
                // The accounts go into a row set of their own, so this loop keeps its place. They
                // are written inside the liquidation's element, after its value, which is why the
                // call comes before endTag.
                ContasPagadorasPagamento(Campo(liquidacoes, QStringLiteral("PKEMP")), numero,
                    Campo(liquidacoes, QStringLiteral("ORDPG")), false);
                XmlDocNovo->endTag(QStringLiteral("LiquidacaoPagamento"));
            }
            XmlDocNovo->endTag(QStringLiteral("LiquidacoesPagamento"));
        });
}

// Differs from the commitment remittance in its grain: the commitment is not selected here, so an
// order makes one record per payment day even when it pays several commitments. An order paying
// 300 on one and 200 on another gives one record of 500 with two liquidations inside, where the
// other remittance would give two records.
void GeradorXml::RemessaPagamentoRestosPagar()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPagamentoRestosPagar"), QStringLiteral("PagamentosRestosPagar"),
            QStringLiteral("PagamentoRestosPagar"), true },
        [this] {
            // Six columns stand before the SUM and six positions are in GROUP BY; keep them in
            // step. AnoPagamento is taken from the order's DTPAG, while DataPagamento and the
            // month filter use the split's DTLAN.
            return QStringLiteral("SELECT ENT.CODAUDESP, EXTRACT(YEAR FROM O.DTPAG) AS AnoPagamento, A.ORDPG,"
                                  " CAST(A.DTLAN AS DATE) AS DataPagamento, A.ORDPGSEQ AS NumeroNotaPagamento,"
                                  " COALESCE(SENHA.CPF, ENT.CPF_TESOU) AS CpfResponsavel, SUM(A.VALOR) AS VALOR"
                                  " FROM RATEIO_PAGAMENTO A")
                + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("B"), QStringLiteral("A"))
                + QStringLiteral(" INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                                 " INNER JOIN ORDPAG O ON (O.ORDPG = A.ORDPG AND O.DB = A.DB)"
                                 " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)")
                + sqldespesa::juncaoUsuario(QStringLiteral("O"))
                + QStringLiteral(" WHERE %1 AND %2 AND").arg(periodCondition(QStringLiteral("A.DTLAN")), linhaDeRestos)
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND A.VALOR > 0 AND %1 GROUP BY 1, 2, 3, 4, 5, 6")
                      .arg(semDesconto(QStringLiteral("A"), true));
        },
        [this] {
            const QString ordem = Campo(QStringLiteral("ORDPG"));
            const QString nota = Campo(QStringLiteral("NumeroNotaPagamento"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroNotaPagamento"), nota);
            Elemento(QStringLiteral("DataPagamento"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataPagamento")), 10));
            Elemento(QStringLiteral("AnoPagamento"), Campo(QStringLiteral("AnoPagamento")));
            Elemento(QStringLiteral("ValorPagamento"), Valor(QStringLiteral("VALOR")));
            CpfTesoureiro(QStringLiteral("CPFResponsavel"), Campo(QStringLiteral("CpfResponsavel")), nota);

            // Every liquidation of restos that the order paid in the month, whatever its commitment.
            LinhasPorChave::Linhas liquidacoes = LiquidacoesRestosPagas(false, ordem);

            XmlDocNovo->beginTag(QStringLiteral("LiquidacoesPagamentos"));
            for (; !liquidacoes.eof(); liquidacoes.next()) {
                XmlDocNovo->beginTag(QStringLiteral("LiquidacaoPagamento"));
                LiquidacaoRestosPaga(liquidacoes);
                // The commitment has to come from the liquidation's row: the main row has none,
                // and it can change from one liquidation to the next. The final true makes the
                // account query apply linhaDeRestos as well.
                ContasPagadorasPagamento(Campo(liquidacoes, QStringLiteral("PKEMP")),
                    Campo(liquidacoes, QStringLiteral("NumeroLiquidacaoEmpenho")),
                    Campo(liquidacoes, QStringLiteral("ORDPG")), true);
                XmlDocNovo->endTag(QStringLiteral("LiquidacaoPagamento"));
            }
            XmlDocNovo->endTag(QStringLiteral("LiquidacoesPagamentos"));
        });
}

// The liquidations of restos a pagar that an order paid (or annulled) in the month, whatever their commitment.
LinhasPorChave::Linhas GeradorXml::LiquidacoesRestosPagas(bool anulacao, const QString &ordem)
{
    return LinhasDoRegistro(
        ConsultaDoRegistro::LiquidacoesRestosPagas, anulacao,
        [this, anulacao] {
            ConsultaPorChave consulta;
            consulta.distinta = true;
            // Annulled splits are stored as negative values and reported as positive ones: -100
            // and -50 sum to -150 and come out as 150. The organ and unit are cut from the
            // commitment's former location code: '020511' gives ORGAO '0205', ORGAO2 '05' and
            // UNIDADE2 '11'. ORGAO is written as it is, the other two go into the commitment
            // number.
            consulta.colunas
                = QStringLiteral(
                    "P.ORDPG, P.PKEMP, V.NUMSUB AS NumeroLiquidacaoEmpenho,"
                    " EXTRACT(YEAR FROM V.DATAE) AS AnoLiquidacaoEmpenho, E.NEMPG AS NumeroEmpenho,"
                    " EXTRACT(YEAR FROM E.DATAE) AS AnoEmpenho, %1 AS UNIDADEORCAMENTARIA,"
                    " SUBSTRING(E.CODLO_ANT FROM 1 FOR 4) AS ORGAO, SUBSTRING(E.CODLO_ANT FROM 3 FOR 2) AS ORGAO2,"
                    " SUBSTRING(E.CODLO_ANT FROM 5 FOR 2) AS UNIDADE2, SUM(P.VALOR)%2 AS VADEM")
                      .arg(sqldespesa::unidadeOrcamentaria(), anulacao ? QStringLiteral(" * -1") : QString());
            // TABUNIDADE is a LEFT JOIN on the former location code, so a liquidation whose code
            // has no unit stays in the list and LiquidacaoRestosPaga can report a blank organ. The
            // join with SUBORD supplies no column, but a split without a row there is left out.
            consulta.origem
                = QStringLiteral(
                      " FROM RATEIO_PAGAMENTO P"
                      " INNER JOIN DESSUB PA ON (PA.PKEMP = P.PKEMP AND PA.NUMSUB = P.NUMSUB AND PA.DB = P.DB)"
                      " INNER JOIN VIEWLIQ V ON (V.PKEMP = PA.PKEMP AND V.NUMSUB = PA.NUMLIQ AND V.DB = PA.DB)")
                + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("E"), QStringLiteral("V"))
                + QStringLiteral(
                    " INNER JOIN DESDIS C ON (C.FICHA = E.FICHA AND C.DB = E.DB)"
                    " INNER JOIN SUBORD SO ON (SO.PKEMP = P.PKEMP AND SO.NUMSUB = P.NUMSUB AND SO.DB = P.DB)"
                    " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = P.EMPRESA AND ENT.DB = P.DB)"
                    " LEFT JOIN TABUNIDADE U ON (U.CODLO = E.CODLO_ANT AND U.DB = E.DB)");
            // Keyed by the order alone, unlike the list for commitments, which also uses PKEMP.
            // That is why PKEMP is among the columns: the callers need it to fetch the accounts of
            // each liquidation.
            consulta.chave = QStringList { QStringLiteral("P.ORDPG") };
            consulta.parametros = QStringList { QStringLiteral("ORDPG") };
            // The fourth placeholder is the comparison: greater than zero for payments, less than
            // zero for annulments. A split of zero matches neither.
            consulta.aposChave
                = QStringLiteral("%1 AND %2 AND %3 AND P.VALOR %4 0 AND")
                      .arg(periodCondition(QStringLiteral("P.DTLAN")), semDesconto(QStringLiteral("P"), false),
                          linhaDeRestos, anulacao ? QStringLiteral("<") : QStringLiteral(">"))
                + FiltroEmpresa;
            consulta.tabelaDoBanco = QStringLiteral("P");
            // Ten columns precede the SUM, from ORDPG to UNIDADE2. The commitment's number and
            // year are among them, so liquidations with the same number under different
            // commitments remain separate rows.
            consulta.colunasAgrupadas = 10;
            return consulta;
        },
        {}, { ordem }, true);
}

// The elements of a liquidation of restos a pagar that a payment (or its annulment) lists. A commitment without organ
// code at positions 3-4 of its former location code is reported and written all the same.
void GeradorXml::LiquidacaoRestosPaga(const LinhasPorChave::Linhas &liquidacoes)
{
    const QString empenho = Campo(liquidacoes, QStringLiteral("NumeroEmpenho"));
    const QString orgao = Campo(liquidacoes, QStringLiteral("ORGAO2"));
    const QString unidade = Campo(liquidacoes, QStringLiteral("UNIDADE2"));
    // The organ part alone decides whether the error is raised; the unit is there to complete the
    // message. Trimming makes a code with blanks in positions 3-4 count as missing, like a null or
    // short one.
    if (orgao.trimmed().isEmpty()) {
        AdicionaErro(1, QStringLiteral("VAZIO"),
            QStringLiteral("O Código Local inválido ou vazio no Empenho de Restos a Pagar Nº ") + empenho
                + QStringLiteral(" Órgão: ") + orgao + QStringLiteral(" Unidade: ") + unidade
                + QStringLiteral(", Verifique! "),
            QStringLiteral("Módulo Contas >> Tela de Empenho"));
        StatusXML = QStringLiteral("2");
    }
    Identificador();
    Elemento(QStringLiteral("AnoEmpenho"), Campo(liquidacoes, QStringLiteral("AnoEmpenho")));
    // Takes the organ and unit cut from the former location code, not those of the present budget
    // line, so the number is built from the code recorded on the commitment itself.
    Elemento(QStringLiteral("NumeroEmpenho"), MontaNumeroEmpenho(orgao, unidade, empenho));
    Elemento(
        QStringLiteral("NumeroLiquidacaoRestosPagar"), Campo(liquidacoes, QStringLiteral("NumeroLiquidacaoEmpenho")));
    Elemento(QStringLiteral("AnoLiquidacaoRestosPagar"), Campo(liquidacoes, QStringLiteral("AnoLiquidacaoEmpenho")));
    Elemento(QStringLiteral("CodigoOrgao"), Campo(liquidacoes, QStringLiteral("ORGAO")));
    Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(liquidacoes, QStringLiteral("UNIDADEORCAMENTARIA")));
    Elemento(QStringLiteral("ValorPagamentoLiquidacao"),
        FormataCampo(QStringLiteral("V"), Campo(liquidacoes, QStringLiteral("VADEM")), 16));
}

// The fourth value of the descriptor depends on the layout here, while the other two remittances
// pass true. It is false in the 2024 layout, the one in which the record below ends before its
// liquidations.
void GeradorXml::RemessaPagamentoRestosPagarAnulacao()
{
    EscreveRemessa(
        { QStringLiteral("RemessaPagamentoRestosPagarAnulacao"), QStringLiteral("PagamentosRestosPagarAnulacoes"),
            QStringLiteral("PagamentoRestosPagarAnulacao"), !Leiaute2024() },
        [this] {
            // A is the annulling split and PAN its DESSUB row; PAN.NUMSUBA leads to PORIG, the
            // payment annulled, and SUBORD leads from there to its order OP2. NumeroNotaPagamento
            // and its year therefore belong to the original order, while NumeroAnulacaoPagamento
            // is the ORDPGSEQ of the annulling split. Twelve columns precede the SUM, or thirteen
            // with A.ORDPG, which is placed before it so that the grouped positions stay
            // contiguous; agrupaColunas receives the same count.
            return QStringLiteral(
                       "SELECT EMP_ORIG.NEMPG AS NumeroEmpenho, EXTRACT(YEAR FROM B.DATAE) AS AnoEmpenho,"
                       " %1 AS UNIDADEORCAMENTARIA, SUBSTRING(B.CODLO_ANT FROM 1 FOR 4) AS ORGAO,"
                       " U.ORGAO AS ORGAO2, U.UNIDADE, CAST(A.DTLAN AS DATE) AS DataAnulacao,"
                       " OP2.ORDPGSEQ AS NumeroNotaPagamento, EXTRACT(YEAR FROM OP2.DTPAG) AS AnoNotaPagamento,"
                       " A.ORDPGSEQ AS NumeroAnulacaoPagamento, COALESCE(SENHA.CPF, ENT.CPF_TESOU) AS CpfResponsavel,"
                       " O.PRODU AS Justificativa%2, SUM(A.VALOR) * -1 AS VALOR"
                       " FROM RATEIO_PAGAMENTO A")
                       .arg(sqldespesa::unidadeOrcamentaria(),
                           // The 2024 record lists no liquidations: it has no order of its own.
                           Leiaute2024() ? QString() : QStringLiteral(", A.ORDPG"))
                + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("B"), QStringLiteral("A"))
                + QStringLiteral(
                    " INNER JOIN DESDIS C ON (C.FICHA = B.FICHA AND C.DB = B.DB)"
                    " INNER JOIN TABUNIDADE U ON (U.CODLO = B.CODLO_ANT AND U.DB = B.DB)"
                    " INNER JOIN ORDPAG O ON (O.ORDPG = A.ORDPG AND O.DB = A.DB)"
                    " INNER JOIN DESSUB PAN ON (PAN.PKEMP = A.PKEMP AND PAN.NUMSUB = A.NUMSUB AND PAN.DB = A.DB)"
                    " INNER JOIN DESSUB PORIG ON (PORIG.PKEMP = PAN.PKEMP AND PORIG.NUMSUB = PAN.NUMSUBA"
                    " AND PORIG.DB = PAN.DB)"
                    " INNER JOIN SUBORD SO ON (SO.FK_DESSUB = PORIG.PK_DESSUB)"
                    " INNER JOIN ORDPAG OP2 ON (OP2.PK_ORDPAG = SO.FK_ORDPAG)"
                    " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB)")
                + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("EMP_ORIG"), QStringLiteral("PORIG"))
                + sqldespesa::juncaoUsuario(QStringLiteral("O"))
                + QStringLiteral(" WHERE %1 AND %2 AND").arg(periodCondition(QStringLiteral("A.DTLAN")), linhaDeRestos)
                + FiltroEmpresa + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
                + QStringLiteral(" AND A.VALOR < 0 AND %1").arg(semDesconto(QStringLiteral("A"), true))
                + sqldespesa::agrupaColunas(Leiaute2024() ? 12 : 13);
        },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("NumeroEmpenho"), NumeroEmpenhoDaLinha(QStringLiteral("NumeroEmpenho")));
            Elemento(QStringLiteral("AnoEmpenho"), Campo(QStringLiteral("AnoEmpenho")));
            Elemento(QStringLiteral("Competencia"), Competencia());
            Elemento(QStringLiteral("NumeroAnulacao"), Campo(QStringLiteral("NumeroAnulacaoPagamento")));
            Elemento(QStringLiteral("DataAnulacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataAnulacao")), 10));
            Elemento(QStringLiteral("NumeroNotaPagamento"), Campo(QStringLiteral("NumeroNotaPagamento")));
            Elemento(QStringLiteral("AnoPagamentoRestosPagar"), Campo(QStringLiteral("AnoNotaPagamento")));
            Elemento(QStringLiteral("CPFResponsavel"),
                FormataCampo(QStringLiteral("N"), Campo(QStringLiteral("CpfResponsavel")), 11));
            Elemento(QStringLiteral("Justificativa"), Campo(QStringLiteral("Justificativa")));
            // Already positive, since the main query multiplies the sum of the negative splits by
            // -1.
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
            Elemento(QStringLiteral("CodigoOrgao"), Campo(QStringLiteral("ORGAO")));
            Elemento(QStringLiteral("CodigoUnidadeOrcamentaria"), Campo(QStringLiteral("UNIDADEORCAMENTARIA")));
            // This return must stay ahead of the lines below: in the 2024 layout the main query
            // does not select ORDPG, which they need as the key of the liquidations.
            if (Leiaute2024())
                return;

            // The order passed is the annulling one (A.ORDPG), not the original OP2, because the
            // negative splits are recorded under it.
            LinhasPorChave::Linhas liquidacoes = LiquidacoesRestosPagas(true, Campo(QStringLiteral("ORDPG")));

            XmlDocNovo->beginTag(QStringLiteral("LiquidacoesPagamentosRestosPagarAnulacoes"));
            for (; !liquidacoes.eof(); liquidacoes.next()) {
                const QString numero = Campo(liquidacoes, QStringLiteral("NumeroLiquidacaoEmpenho"));
                XmlDocNovo->beginTag(QStringLiteral("LiquidacaoPagamentoRestosPagarAnulacao"));
                LiquidacaoRestosPaga(liquidacoes);

                // ContasPagadorasPagamento cannot serve here, as it takes splits above zero. This
                // query follows the same joins and key but takes the negative splits and turns
                // their sum positive.
                LinhasPorChave::Linhas contas = LinhasDoRegistro(
                    ConsultaDoRegistro::ContasPagadorasRestosAnulacao, 0,
                    [this] {
                        ConsultaPorChave consulta;
                        // The account type is selected without a layout test because this code is
                        // reached just outside the 2024 layout, where ListaContasPagadorasDe
                        // expects that column.
                        consulta.colunas = QStringLiteral("%1 AS CONTA, CB.BANCO, CB.AGENCIA,"
                                                          " CB.TIPOCONTABANCARIA_MA AS TipoContaBancaria,"
                                                          " SUM(A.VALOR) * -1 AS VALOR")
                                               .arg(ColunaContaPagadora());
                        consulta.origem = QStringLiteral(" FROM RATEIO_PAGAMENTO A"
                                                         " INNER JOIN DESSUB ON (DESSUB.PKEMP = A.PKEMP"
                                                         " AND DESSUB.NUMSUB = A.NUMSUB AND DESSUB.DB = A.DB)"
                                                         " INNER JOIN VIEWLIQ V ON (V.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ)")
                            + sqldespesa::juncaoDespesaDoMovimento(QStringLiteral("E"), QStringLiteral("V"))
                            + QStringLiteral(
                                " INNER JOIN DESDIS C ON (C.PK_DESDIS = E.FK_DESDIS)"
                                " INNER JOIN DESCON_DETALHE DD ON (DD.CONTA = A.CONTA"
                                " AND DD.CONTAD = A.CONTAD AND DD.DB = A.DB)"
                                " INNER JOIN DESCON CB ON (CB.CONTA = DD.CONTA AND CB.DB = DD.DB)"
                                " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = A.EMPRESA AND ENT.DB = A.DB)");
                        consulta.chave = QStringList { QStringLiteral("DESSUB.PKEMP"), QStringLiteral("DESSUB.NUMLIQ"),
                            QStringLiteral("A.ORDPG") };
                        consulta.parametros = QStringList { QStringLiteral("PKEMP"), QStringLiteral("NUMLIQ"),
                            QStringLiteral("ORDPG") };
                        consulta.aposChave = QStringLiteral("%1 AND %2 AND %3 AND A.VALOR < 0 AND")
                                                 .arg(periodCondition(QStringLiteral("A.DTLAN")),
                                                     semDesconto(QStringLiteral("A"), false), linhaDeRestos)
                            + FiltroEmpresa;
                        consulta.tabelaDoBanco = QStringLiteral("A");
                        // CONTA, BANCO, AGENCIA and the account type, the columns before the SUM.
                        // The number is fixed, as the select list above does not vary with the
                        // layout.
                        consulta.colunasAgrupadas = 4;
                        return consulta;
                    },
                    {},
                    { Campo(liquidacoes, QStringLiteral("PKEMP")), numero,
                        Campo(liquidacoes, QStringLiteral("ORDPG")) },
                    true);
                ListaContasPagadoras(QStringLiteral("LiquidacoesPagamentosRestosPagarContasPagadorasAnulacoes"),
                    QStringLiteral("LiquidacaoPagamentoRestosPagarContaPagadoraAnulacao"), contas);
                XmlDocNovo->endTag(QStringLiteral("LiquidacaoPagamentoRestosPagarAnulacao"));
            }
            XmlDocNovo->endTag(QStringLiteral("LiquidacoesPagamentosRestosPagarAnulacoes"));
        });
}

} // namespace sigfis::xml
