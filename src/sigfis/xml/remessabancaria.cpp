// Bank files: the bank accounts with their balances, the open conciliation items and their regularizations.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/databasenumber.h"
#include "core/data/sqlslots.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "platform/data/decimal.h"
#include "platform/db/query.h"

namespace sigfis::xml {

namespace {

using platform::data::Decimal;

// A column's amount as read ("1234,5"; empty is 0), kept exact at four decimals.
Decimal valorDaColuna(const QString &texto)
{
    // A blank column, or one of spaces alone, is taken as zero here, so it does not reach the
    // parse and its failure branch below.
    if (texto.trimmed().isEmpty())
        return Decimal { 0, 4 };
    // The text is parsed straight into a decimal of scale 4, with no binary floating point on the
    // way, which lets the balance check compare for an exact zero. Text that does not parse raises
    // an error instead of counting as 0 and distorting the difference.
    bool ok = false;
    const Decimal valor = Decimal::parse(texto.trimmed(), 4, &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um número válido").arg(texto));
    return valor;
}

// "#,##0.00;-#,##0.00" with the Brazilian separators: 1.234,50 and -0,75.
QString formataValor(Decimal valor)
{
    // Work goes on in whole centavos: -0,75 becomes -75 and its absolute value 75, which splits
    // into "0" and "75". The sign has to come from the centavos, since the integer part 0 has lost
    // it.
    const Decimal centavos = valor.rescaled(2);
    const qint64 absoluto = centavos.unscaled < 0 ? -centavos.unscaled : centavos.unscaled;
    QString inteiro = QString::number(absoluto / 100);
    // Dots go in from the right, so an insertion does not move the positions still to come.
    // "1234567" has 7 digits: the first dot goes in at 4 and the next at 1, giving "1.234.567".
    // With three digits or fewer the loop does not run.
    for (qsizetype posicao = inteiro.size() - 3; posicao > 0; posicao -= 3)
        inteiro.insert(posicao, u'.');
    // The remainder is padded to two digits: 123405 centavos give "1.234" and 5, written
    // "1.234,05" and not "1.234,5".
    return (centavos.unscaled < 0 ? QStringLiteral("-") : QString()) + inteiro + u','
        + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// One balance of a bank account: a sum over the account's movements that the procedure returns between two
// dates, under the conditions of the period.
QString saldoDoProcedimento(const QString &expressao, const QString &conta, const QString &inicio, const QString &fim,
    const QString &condicoes, const QString &filtroDB)
{
    // An aggregate without GROUP BY returns exactly one row, so the text can stand as a column of
    // the outer SELECT. The database filter follows the conditions with nothing between them and
    // must therefore bring its own leading AND, as the caller asks of databaseFilter.
    return core::fillSlots(
        u"(SELECT CAST({sum} AS NUMERIC(18,2)) FROM PROCEDURE_ORDCAIBANCO({account}, {first}, {last}) Z"
        " WHERE {conditions}{database})",
        { { u"sum", expressao }, { u"account", conta }, { u"first", inicio }, { u"last", fim },
            { u"conditions", condicoes }, { u"database", filtroDB } });
}

} // namespace

// One lambda supplies the SQL and the other writes one record from the current row, so each column
// name read here must exist as an alias in MontaSQLContaBancaria. The order of the calls is the
// order of the elements in the record.
void GeradorXml::RemessaContaBancaria()
{
    EscreveRemessa(
        { QStringLiteral("RemessaContaBancaria"), QStringLiteral("ContasBancarias"), QStringLiteral("ContaBancaria"),
            true },
        [this] { return MontaSQLContaBancaria(); },
        [this] {
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Competencia"), Mexer + Periodo());
            // The bank's name is cut to its first 20 characters; a shorter one stays whole.
            Elemento(QStringLiteral("NomeBanco"), Campo(QStringLiteral("BANCONOME")).left(20));
            ElementoData(QStringLiteral("AberturaContaBancaria"), Campo(QStringLiteral("DATA_ABERTURA")));
            ElementoData(QStringLiteral("EncerramentoContaBancaria"), Campo(QStringLiteral("DATA_ENCERRA")));
            Elemento(QStringLiteral("SaldoInicialContaBancaria"), Valor(QStringLiteral("SALDOFONTEINICIAL")));
            Elemento(QStringLiteral("EntradasFinanceiras"), Valor(QStringLiteral("ENTRADAS")));
            Elemento(QStringLiteral("SaidasFinanceiras"), Valor(QStringLiteral("SAIDAS")));
            Elemento(QStringLiteral("SaldoFinalContaBancaria"), Valor(QStringLiteral("SALDOFONTEFINAL")));
            Elemento(QStringLiteral("ContaContabil"), Campo(QStringLiteral("BALCO_KAVO")));
            Elemento(QStringLiteral("CodigoBanco"), Campo(QStringLiteral("BANCO")));
            Elemento(QStringLiteral("CodigoAgencia"), Campo(QStringLiteral("AGENCIA")));
            Elemento(QStringLiteral("NumeroContaBancaria"), Campo(QStringLiteral("CONTA")));
            Elemento(QStringLiteral("DescricaoContaBancaria"), Campo(QStringLiteral("CONTANOME")));
            // A blank source of funds becomes a nil element rather than an empty one; a filled one
            // is formatted as text with a size of 4.
            const QString fonte = Campo(QStringLiteral("FONTE_STN"));
            if (fonte.trimmed().isEmpty())
                ElementoNil(QStringLiteral("FonteRecursos"));
            else
                Elemento(QStringLiteral("FonteRecursos"), FormataCampo(QStringLiteral("S"), fonte, 4));
            if (!Leiaute2024())
                ElementoOuNil(QStringLiteral("TipoContaBancaria"), Campo(QStringLiteral("TipoContaBancaria")));
            // The check reads the same row again after its elements are written, so a difference
            // adds an error message and does not take the record out of the file.
            VerificaSaldoContaBancaria();
        });
}

// Gives the dates whose movements belong to the month. January starts one day late because the
// exercise's first day is already the opening balance; the bank accounts and the conciliation
// items both rely on this.
core::PeriodFilter GeradorXml::periodoDoMovimento(bool janeiro) const
{
    if (!janeiro)
        return m_periodo;
    // With an exercise that starts on 1 January the movement starts on 2 January. The later start
    // has a parameter of its own, because SDtIni is still needed for the first day itself; the end
    // shares the usual parameter.
    return core::PeriodFilter(
        m_inicioExercicio.addDays(1), m_periodo.last(), parametroInicioMovimentoJaneiro, parametroFimPeriodo);
}

// Each account gets four scalar subqueries over the same procedure: opening balance, closing
// balance, inflows and outflows. They differ in dates and conditions, and those have to fit
// together so that opening + inflows - outflows gives the closing balance that
// VerificaSaldoContaBancaria tests.
QString GeradorXml::MontaSQLContaBancaria() const
{
    const QString periodo = Periodo();
    const int mes = core::parseInteger(Mes);
    const QString primeiroDia = u':' + parametroInicioExercicio;
    // Conciliated in the session's exercise or later; accounted before it: against its first day, bound.
    const QString anoConciliado = QStringLiteral(" AND (Z.DTCONCILIA >= %1)").arg(primeiroDia);
    // Leaves out the movements accounted within the exercise up to the compared date. With "> 31
    // March", one accounted on 15 March drops out, one accounted on 2 April stays, and so do one
    // from before the exercise and one with no accounting date.
    const auto contabilizado = [&primeiroDia](const QString &comparacao) {
        return QStringLiteral(" AND (Z.DTCONTABILIZADO IS NULL OR Z.DTCONTABILIZADO %1 OR"
                              " Z.DTCONTABILIZADO < %2)")
            .arg(comparacao, primeiroDia);
    };
    const QString filtroZ = core::databaseFilter(m_dm, QStringLiteral("Z"), QStringLiteral("AND"));
    // SUM over no rows is NULL, so COALESCE turns an account without movements into 0. The inflow
    // and outflow sums below do the same.
    const QString saldo = QStringLiteral("COALESCE(SUM(Z.CREDI) - SUM(Z.DEBIT), 0)");
    const QString entradas = QStringLiteral("COALESCE(SUM(Z.CREDI), 0)");
    const QString saidas = QStringLiteral("COALESCE(SUM(Z.DEBIT), 0)");
    const QString daConta = QStringLiteral("(Z.CONTA = A.CONTA) AND ");
    // Ties a balance to the account of the outer row: A.CONTA is the procedure's argument and is
    // compared again with Z.CONTA. It also adds the lower limit on the conciliation date, which
    // semMovimento below does without.
    const auto daContaA
        = [&](const QString &expressao, const QString &inicio, const QString &fim, const QString &condicoes) {
              return saldoDoProcedimento(
                  expressao, QStringLiteral("A.CONTA"), inicio, fim, daConta + condicoes + anoConciliado, filtroZ);
          };

    QString inicial, final, movimento;
    // Period "00" is the opening of the exercise: both dates of the procedure are the first day,
    // and the closing balance is the very same expression as the opening one. With inflows and
    // outflows of 0 the record closes by construction.
    if (periodo == u"00") {
        const QString abertura = QStringLiteral("(Z.DTCONCILIA IS NULL OR Z.DTCONCILIA <= %1)").arg(primeiroDia)
            + contabilizado(QStringLiteral("> ") + primeiroDia);
        inicial = daContaA(saldo, primeiroDia, primeiroDia, abertura);
        final = inicial;
        // No movements in the opening: the account '-1' has none.
        const QString nenhum = QStringLiteral("'30.12.1899'");
        // Keeps the shape of the normal subqueries, a NUMERIC(18,2) that COALESCE brings to 0, so
        // the outer query needs no special case for the opening.
        const auto semMovimento = [&](const QString &expressao) {
            return saldoDoProcedimento(
                expressao, QStringLiteral("'-1'"), nenhum, nenhum, QStringLiteral("(Z.CONTA = '-1')"), filtroZ);
        };
        // Two columns travel in one string: the first already carries its alias ENTRADAS, and the
        // template's "%3 AS SAIDAS" names the second. The monthly branch must build its string the
        // same way.
        movimento = semMovimento(entradas) + QStringLiteral(" AS ENTRADAS, ") + semMovimento(saidas);
    } else {
        const bool janeiro = mes == 1;
        // The opening balance compares the accounting date with the period's first day, the
        // closing balance with its last day. A movement accounted in mid-month therefore still
        // counts in the opening balance but no longer in the closing one.
        const QString depoisDoInicio = contabilizado(QStringLiteral(">= ") + SDtIni);
        const QString depoisDoFim = contabilizado(QStringLiteral("> ") + SDtFim);
        // January has no earlier month within the exercise, so its opening balance comes from the
        // first day alone; the movement then starts on the following day and does not count that
        // day twice.
        if (janeiro) {
            inicial = daContaA(saldo, primeiroDia, primeiroDia,
                QStringLiteral("(Z.DTCONCILIA IS NULL OR Z.DTCONCILIA = %1)").arg(SDtIni) + depoisDoInicio);
        } else {
            // From the second month on, the opening balance runs from the exercise's first day to
            // the end of the previous month. For March that is 1 January to the last day of
            // February, with conciliation dates before 1 March.
            inicial = daContaA(saldo, primeiroDia, u':' + parametroFimMesAnterior,
                QStringLiteral("(Z.DTCONCILIA IS NULL OR Z.DTCONCILIA < %1)").arg(SDtIni) + depoisDoInicio);
        }
        // The closing balance runs over the exercise up to the period's last day, not over the
        // month alone, since it accumulates what the opening balance already held.
        final = daContaA(saldo, primeiroDia, SDtFim,
            QStringLiteral("(Z.DTCONCILIA IS NULL OR Z.DTCONCILIA <= %1)").arg(SDtFim) + depoisDoFim);
        // Inflows and outflows take the conciliation dates of the month itself, with January from
        // its second day, and the same accounting condition as the closing balance.
        const core::PeriodFilter mesDoMovimento = periodoDoMovimento(janeiro);
        const QString noMes
            = QStringLiteral("(Z.DTCONCILIA IS NULL OR %1)").arg(mesDoMovimento.between(QStringLiteral("Z.DTCONCILIA")))
            + depoisDoFim;
        // The parameter named here must be the one that periodoDoMovimento puts in its filter, so
        // the procedure's first date and the range on DTCONCILIA begin on the same day.
        const QString inicioMovimento = u':' + (janeiro ? parametroInicioMovimentoJaneiro : parametroInicioPeriodo);
        movimento = daContaA(entradas, inicioMovimento, SDtFim, noMes) + QStringLiteral(" AS ENTRADAS, ")
            + daContaA(saidas, inicioMovimento, SDtFim, noMes);
    }

    // An account closed before the period's first day is left out; the whole date counts, not only its month,
    // so an account closed in an earlier year does not come back.
    const QString aberta = QStringLiteral(" AND (A.DATA_ENCERRA IS NULL OR A.DATA_ENCERRA >= %1)").arg(SDtIni);
    // With "C" the account goes out under CONTAC. The outer query then adds up accounts that share
    // it, provided the other grouped columns agree too: balances of 100,00 and 50,00 become one
    // record of 150,00.
    const QString conta = FUsaContaC == u"C" ? QStringLiteral("CONTAC") : QStringLiteral("CONTA");
    // The 2024 layout sends no account type, so the type does not split an account's record either.
    const QString tipoConta = Leiaute2024() ? QStringLiteral("''") : QStringLiteral("A.TIPOCONTABANCARIA_MA");
    // TABELA computes the balances per account and the outer SELECT sums them. The multi-argument
    // arg fills its markers in one pass, so the inserted subqueries are not searched for markers,
    // and the filters are appended afterwards. Grouping is by position: a column added to either
    // list shifts the numbers in its GROUP BY.
    return QStringLiteral("WITH RECURSIVE TABELA AS (SELECT DISTINCT A.EMPRESA,"
                          " COALESCE(PM.CONTA_MATRIZ, A.BALCO_KAVO) AS BALCO_KAVO, '' AS FONTE_STN, A.BANCO,"
                          " A.AGENCIA, A.CONTA, A.CONTAC, BANCOS.NOME AS BANCONOME, A.NOME_COMPLETO AS CONTANOME,"
                          " %4 AS TipoContaBancaria, CAST(A.DTLAN AS DATE) AS DATA_ABERTURA,"
                          " CAST(A.DATA_ENCERRA AS DATE) AS DATA_ENCERRA,"
                          " %1 AS SALDOFONTEINICIAL, %2 AS SALDOFONTEFINAL, %3 AS SAIDAS"
                          " FROM DESCON A"
                          " INNER JOIN TABEMPRESA ENT ON (ENT.EMPRESA = A.EMPRESA AND ENT.DB = A.DB)"
                          " LEFT JOIN AGENCIA ON (AGENCIA.PK_AGENCIA = A.FK_AGENCIA)"
                          " LEFT JOIN BANCOS ON (BANCOS.PK_BANCOS = AGENCIA.FK_BANCOS)"
                          " LEFT JOIN CONPLA_KAVO_MATRIZ PM ON (PM.DB = A.DB AND PM.BALCO = A.BALCO_KAVO)"
                          " WHERE (A.BALCO NOT LIKE '3111%')")
               .arg(inicial, final, movimento, tipoConta)
        + aberta + QStringLiteral(" AND") + FiltroEmpresa
        + core::databaseFilter(m_dm, QStringLiteral("A"), QStringLiteral("AND"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13)"
                         " SELECT EMPRESA, BALCO_KAVO, FONTE_STN, BANCO, AGENCIA, %1 AS CONTA, BANCONOME, CONTANOME,"
                         " TipoContaBancaria, DATA_ABERTURA, DATA_ENCERRA, SUM(SALDOFONTEINICIAL) AS SALDOFONTEINICIAL,"
                         " SUM(ENTRADAS) AS ENTRADAS, SUM(SAIDAS) AS SAIDAS, SUM(SALDOFONTEFINAL) AS SALDOFONTEFINAL"
                         " FROM TABELA"
                         " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11")
              .arg(conta);
}

// Opening balance + inflows - outflows must give the closing balance; a record that does not close is written
// all the same and reported.
void GeradorXml::VerificaSaldoContaBancaria()
{
    // The amounts come from the same columns as the record's elements. For example 1.000,00 +
    // 250,50 - 100,25 gives 1.150,25; against a closing balance of 1.150,00 the difference is 0,25
    // and is reported.
    const Decimal inicial = valorDaColuna(Campo(QStringLiteral("SALDOFONTEINICIAL")));
    const Decimal entradas = valorDaColuna(Campo(QStringLiteral("ENTRADAS")));
    const Decimal saidas = valorDaColuna(Campo(QStringLiteral("SAIDAS")));
    const Decimal final = valorDaColuna(Campo(QStringLiteral("SALDOFONTEFINAL")));
    const Decimal diferenca = inicial + entradas - saidas - final;
    // There is no tolerance: a single centavo is enough for a report.
    if (diferenca.isZero())
        return;
    const QChar quebra = u'\r';
    AdicionaErro(1, QStringLiteral("ERRO"),
        QStringLiteral("Inconsistência de Saldo (Saldo Inicial + Entradas - Saídas) <> (Saldo Final). ") + quebra
            + QStringLiteral("   Entidade  ---------------> ") + Campo(QStringLiteral("EMPRESA")) + u' ' + quebra
            + QStringLiteral("   Conta Bancária nº  ------> ") + Campo(QStringLiteral("CONTA")) + u' ' + quebra
            + QStringLiteral("   Saldo Inicial  ----------> ") + formataValor(inicial) + u' ' + quebra
            + QStringLiteral("   Entradas  ---------------> ") + formataValor(entradas) + u' ' + quebra
            + QStringLiteral("   Saídas  -----------------> ") + formataValor(saidas) + u' ' + quebra
            + QStringLiteral("   Saldo Final  ------------> ") + formataValor(final) + u' ' + quebra
            + QStringLiteral("   Diferença  --------------> ") + formataValor(diferenca) + u' ' + quebra
            + QStringLiteral("Verifique! "),
        QStringLiteral("Módulo Contas >> Conta Corrente >> Conciliação Bancária"));
    // Set only when a record does not close; a record that closes returns earlier and leaves the
    // status of previous ones as it is.
    StatusXML = QStringLiteral("2");
}

// Writes one record per group of conciliation items, with the item values summed by the query. The
// period decides which items enter, and the item's type decides which of its dates is sent.
void GeradorXml::RemessaConciliacaoBancaria()
{
    EscreveRemessa(
        { QStringLiteral("RemessaConciliacaoBancaria"), QStringLiteral("ConciliacoesBancarias"),
            QStringLiteral("ConciliacaoBancaria"), true },
        [this] {
            const QString periodo = Periodo();
            const QString primeiroDia = u':' + parametroInicioExercicio;
            QString condicao;
            // The opening period takes the items dated exactly on its first day; no range and no
            // launch date come into play.
            if (periodo == u"00") {
                condicao = QStringLiteral(" (CS.DATAREF = %1)").arg(SDtIni);
            } else {
                // Items of the month, and the items of type 3 dated at the month's reference date; an item
                // launched before the exercise is left out.
                const bool janeiro = periodo == u"01";
                // An item without a launch date borrows this one so that it passes the test
                // against the exercise's first day. In January it is the second day, in other
                // months the first; an item launched on 30 December before the exercise fails the
                // test.
                const QString semLancamento = janeiro ? u':' + parametroInicioMovimentoJaneiro : primeiroDia;
                // The outer parentheses keep the OR together before the AND conditions that
                // follow. The CAST gives the bound parameter a date type inside COALESCE.
                condicao = QStringLiteral(" ((%1) OR (CS.TIPO = '3' AND CS.DATAREF = %2))"
                                          " AND (COALESCE(CS.DATALANC, CAST(%3 AS DATE)) >= %4)")
                               .arg(periodoDoMovimento(janeiro).between(QStringLiteral("CS.DATAREF")), SDtFim,
                                   semLancamento, primeiroDia);
            }
            // CONTAC exists on the joined account, CONTA on the item itself. The join is a LEFT
            // JOIN, so with "C" an item whose account is not found has no account number.
            const QString conta = FUsaContaC == u"C" ? QStringLiteral("DESCON.CONTAC") : QStringLiteral("CS.CONTA");
            const QString tipoConta
                = Leiaute2024() ? QStringLiteral("''") : QStringLiteral("DESCON.TIPOCONTABANCARIA_MA");
            // The exercise is the launch date's year, or the reference date's when there is no
            // launch date. VALOR is the 18th column and the only sum; the 17 before it are grouped
            // by position, so a new plain column goes before it and into the list.
            return QStringLiteral("SELECT '' AS UnidadeOrcamentaria, '' AS Orgao,"
                                  " EXTRACT(YEAR FROM COALESCE(CS.DATALANC, CS.DATAREF)) AS EXERCICIO, CS.DATAREF,"
                                  " CS.SEQUENCIAL AS NumeroConciliacao, CS.EMPRESA, CS.DATALANC AS DataConciliacao,"
                                  " CS.DATACONC, %1 AS ContaBancaria, DESCON.BANCO, DESCON.AGENCIA, CS.CHEQN,"
                                  " CS.UNIDADE, CS.TIPO, CS.CONTA_CORRENTE, CS.DESCRICAO,"
                                  " %2 AS TipoContaBancaria, SUM(CS.VALOR) AS VALOR"
                                  " FROM CONCILIACAO_QZ CS"
                                  " LEFT JOIN TABEMPRESA ENT ON (ENT.EMPRESA = CS.EMPRESA AND ENT.DB = CS.DB)"
                                  " LEFT JOIN DESCON ON (DESCON.CONTA = CS.CONTA AND DESCON.DB = CS.DB)"
                                  " WHERE")
                       .arg(conta, tipoConta)
                + condicao + QStringLiteral(" AND") + FiltroEmpresa
                + core::databaseFilter(m_dm, QStringLiteral("CS"), QStringLiteral("AND"))
                + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17");
        },
        [this] {
            const QString tipo = Campo(QStringLiteral("TIPO"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Exercicio"), Campo(QStringLiteral("EXERCICIO")));
            Elemento(QStringLiteral("Competencia"), Mexer + Periodo());
            Elemento(QStringLiteral("NumeroConciliacao"), Campo(QStringLiteral("NumeroConciliacao")));
            // Type 3 items are dated by their reference date, the same date by which the query
            // picks them at the month's end; the other types send their launch date.
            Elemento(QStringLiteral("DataConciliacao"),
                FormataCampo(QStringLiteral("D"),
                    Campo(tipo == u"3" ? QStringLiteral("DATAREF") : QStringLiteral("DataConciliacao")), 10));
            Elemento(QStringLiteral("Banco"), Campo(QStringLiteral("BANCO")));
            Elemento(QStringLiteral("Agencia"), Campo(QStringLiteral("AGENCIA")));
            Elemento(QStringLiteral("ContaBancaria"), Campo(QStringLiteral("ContaBancaria")));
            if (!Leiaute2024())
                ElementoOuNil(QStringLiteral("TipoContaBancaria"), Campo(QStringLiteral("TipoContaBancaria")));
            Elemento(QStringLiteral("Tipo"), tipo);
            Elemento(QStringLiteral("Descricao"), Campo(QStringLiteral("DESCRICAO")));
            Elemento(QStringLiteral("Valor"), Valor(QStringLiteral("VALOR")));
        });
}

// Writes the regularizations whose reference date falls in the period. No column of the joined
// conciliation is selected, so DISTINCT folds the copies that several matching items would
// produce.
void GeradorXml::RemessaRegularizacaoConciliacaoBancaria()
{
    EscreveRemessa(
        { QStringLiteral("RemessaRegularizacaoConciliacaoBancaria"),
            QStringLiteral("RegularizacoesConciliacaoBancaria"), QStringLiteral("RegularizacaoConciliacaoBancaria") },
        [this] {
            // FiltroEmpresa comes right after WHERE and right before an AND, so it has to be a
            // complete condition with its own spacing; an empty one would leave "WHERE AND".
            return QStringLiteral("SELECT DISTINCT R.SEQ_CONCILIA AS NumeroConciliacaoBancaria,"
                                  " EXTRACT(YEAR FROM R.DATALANC) AS AnoConciliacaoBancaria,"
                                  " R.DATAREG AS DataRegularizacao, R.DESCRICAO AS Descricao,"
                                  " R.VALOR AS ValorRegularizacao"
                                  " FROM REGULARIZACAO_QZ R"
                                  " LEFT JOIN CONCILIACAO_QZ C ON (C.REG_ORIGEM = R.REG_ORIGEM AND C.ORIGEM = R.ORIGEM"
                                  " AND C.DB = R.DB)"
                                  " LEFT JOIN TABEMPRESA ENT ON (ENT.EMPRESA = R.EMPRESA AND ENT.DB = R.DB)"
                                  " WHERE")
                + FiltroEmpresa + QStringLiteral("AND (%1)").arg(periodCondition(QStringLiteral("R.DATAREF")))
                + core::databaseFilter(m_dm, QStringLiteral("R"), QStringLiteral("AND"))
                + QStringLiteral(" ORDER BY 1, 2, 3, 4");
        },
        [this] {
            // The launch date's year serves twice, as the exercise and as the conciliation's year.
            const QString ano = Campo(QStringLiteral("AnoConciliacaoBancaria"));
            Identificador();
            Elemento(QStringLiteral("CodigoUnidadeGestora"), VarUnidade);
            Elemento(QStringLiteral("Exercicio"), ano);
            Elemento(QStringLiteral("Competencia"), Mexer + Mes);
            Elemento(QStringLiteral("AnoConciliacaoBancaria"), ano);
            Elemento(QStringLiteral("NumeroConciliacaoBancaria"), Campo(QStringLiteral("NumeroConciliacaoBancaria")));
            Elemento(QStringLiteral("DataRegularizacao"),
                FormataCampo(QStringLiteral("D"), Campo(QStringLiteral("DataRegularizacao")), 10));
            Elemento(QStringLiteral("ValorRegularização"), Valor(QStringLiteral("ValorRegularizacao")));
            Elemento(QStringLiteral("Descricao"), Campo(QStringLiteral("Descricao")));
        });
}

} // namespace sigfis::xml
