/*
 * Decides which writers run for a period of the 2024 layout, and runs them. The first two
 * characters of the period chosen on the screen select a fixed table of names and member
 * functions. The list of names and the run itself read that same table, so they cannot differ in
 * content or order. A run walks the table until its end or until the stop flag is found set, which
 * ends it by exception. The fund code look-up stands apart from this and uses the module's own
 * query.
 */
#include "udmgeraxml2024.h"
#include "core/data/databasenumber.h"

#include "platform/db/query.h"

namespace sigfis::xml2024 {

namespace {

// Anything other than the three special periods counts as a month, with no check of the range:
// "07" does, and so does an empty text. "OR" is matched in either case.
bool ehMes(const QString &periodo)
{
    return periodo != u"00" && periodo != u"13" && periodo.compare(u"OR", Qt::CaseInsensitive) != 0;
}

} // namespace

// The tables are function-local statics, built on the first call and kept until the program ends,
// so the returned reference stays valid. The order of the entries is the order in which the
// writers run.
const std::vector<TDmGeraXML_2024::EntradaEscritor> &TDmGeraXML_2024::TabelaDoPeriodo(const QString &periodo)
{
    using D = TDmGeraXML_2024;
    static const std::vector<EntradaEscritor> abertura = {
        { "RemessaContaBancaria", &D::RemessaContaBancaria },
        { "RemessaConciliacaoBancaria", &D::RemessaConciliacaoBancaria },
        { "RemessaInscricaoRestosPagar", &D::RemessaInscricaoRestosPagar },
    };
    static const std::vector<EntradaEscritor> encerramento = {
        { "RemessaInscricaoRestosPagar", &D::RemessaInscricaoRestosPagar },
        { "RemessaBalancete", &D::RemessaBalancete },
    };
    static const std::vector<EntradaEscritor> orcamento = {
        { "RemessaDotacao", &D::RemessaDotacao },
        { "RemessaOrgao", &D::RemessaOrgao },
        { "RemessaPrevisaoDeReceita", &D::RemessaPrevisaoDeReceita },
        { "RemessaPrograma", &D::RemessaPrograma },
        { "RemessaAcaoOrcamentaria", &D::RemessaAcaoOrcamentaria },
        { "RemessaUnidadeOrcamentaria", &D::RemessaUnidadeOrcamentaria },
    };
    // Starts from a copy of the budget table, so a writer added there also runs every month, ahead
    // of the others. That table must be declared first, because this initialiser reads it; being
    // static, it needs no capture.
    static const std::vector<EntradaEscritor> mensal = [] {
        std::vector<EntradaEscritor> escritores = orcamento;
        escritores.insert(escritores.end(),
            {
                { "RemessaPPAPrograma", &D::RemessaPPAPrograma },
                { "RemessaPPAProgramaIndicador", &D::RemessaPPAProgramaIndicador },
                { "RemessaLiquidacaoEmpenhoAdiantamento", &D::RemessaLiquidacaoEmpenhoAdiantamento },
                { "RemessaAlteracaoOrcamentariaDespesa", &D::RemessaAlteracaoOrcamentariaDespesa },
                { "RemessaAlteracaoOrcamentariaReceita", &D::RemessaAlteracaoOrcamentariaReceita },
                { "RemessaAnulacaoPagamentoDeEmpenho", &D::RemessaAnulacaoPagamentoDeEmpenho },
                { "RemessaAnulacaoDeLiquidacaoDeEmpenho", &D::RemessaAnulacaoDeLiquidacaoDeEmpenho },
                { "RemessaAnulacaoDeEmpenho", &D::RemessaAnulacaoDeEmpenho },
                { "RemessaBalancete", &D::RemessaBalancete },
                { "RemessaContaBancaria", &D::RemessaContaBancaria },
                { "RemessaConciliacaoBancaria", &D::RemessaConciliacaoBancaria },
                { "RemessaDescentralizacaoOrcamentaria", &D::EscritorSemArquivo },
                { "RemessaLiquidacaoEmpenhoDiaria", &D::RemessaLiquidacaoEmpenhoDiaria },
                { "RemessaLiquidacaoEmpenhoDocumentoDiverso", &D::RemessaLiquidacaoEmpenhoDocumentoDiverso },
                { "RemessaEmpenho", &D::RemessaEmpenho },
                { "RemessaEmpenhoAtoJuridico", &D::RemessaEmpenhoAtoJuridico },
                { "RemessaEmpenhoInstrumentoPrevio", &D::RemessaEmpenhoInstrumentoPrevio },
                { "RemessaLiquidacaoEmpenhoFolhaPagamento", &D::RemessaLiquidacaoEmpenhoFolhaPagamento },
                { "RemessaLiquidacaoDeEmpenho", &D::RemessaLiquidacaoDeEmpenho },
                { "RemessaLiquidacaoEmpenhoNotaFiscal", &D::RemessaLiquidacaoEmpenhoNotaFiscal },
                { "RemessaPagamentoDeEmpenho", &D::RemessaPagamentoDeEmpenho },
                { "RemessaReceitaArrecadada", &D::RemessaReceitaArrecadada },
                { "RemessaRegularizacaoConciliacaoBancaria", &D::RemessaRegularizacaoConciliacaoBancaria },
                { "RemessaPagamentoRestosPagarAnulacao", &D::RemessaPagamentoRestosPagarAnulacao },
                { "RemessaRestosPagarCancelamento", &D::RemessaRestosPagarCancelamento },
                { "RemessaRestosPagarCancelamentoAnulacao", &D::EscritorSemArquivo },
                { "RemessaLiquidacaoRestosPagarAnulacao", &D::RemessaLiquidacaoRestosPagarAnulacao },
                { "RemessaLiquidacaoRestosPagar", &D::RemessaLiquidacaoRestosPagar },
                { "RemessaLiquidacaoRestosPagarAdiantamento", &D::RemessaLiquidacaoRestosPagarAdiantamento },
                { "RemessaLiquidacaoRestosPagarDiaria", &D::RemessaLiquidacaoRestosPagarDiaria },
                { "RemessaLiquidacaoRestosPagarDocumentoDiverso", &D::RemessaLiquidacaoRestosPagarDocumentoDiverso },
                { "RemessaLiquidacaoRestosPagarFolhaPagamento", &D::RemessaLiquidacaoRestosPagarFolhaPagamento },
                { "RemessaLiquidacaoRestosPagarNotaFiscal", &D::RemessaLiquidacaoRestosPagarNotaFiscal },
                { "RemessaPagamentoRestosPagar", &D::RemessaPagamentoRestosPagar },
                { "RemessaPagamentoDeEmpenhoConsignacaoRetencao", &D::RemessaPagamentoDeEmpenhoConsignacaoRetencao },
                { "RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao",
                    &D::RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao },
                { "RemessaPagamentoRestosPagarConsignacaoRetencao",
                    &D::RemessaPagamentoRestosPagarConsignacaoRetencao },
                { "RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao",
                    &D::RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao },
            });
        return escritores;
    }();

    // "00" and "13" have to be settled first: ehMes is false for them too, and they would
    // otherwise fall into the budget table. After these two tests only "OR" fails ehMes.
    if (periodo == u"00")
        return abertura;
    if (periodo == u"13")
        return encerramento;
    if (!ehMes(periodo))
        return orcamento;
    return mensal;
}

// Static and without side effects on a run, so the names can be had before any generator exists.
QStringList TDmGeraXML_2024::EscritoresDoPeriodo(const QString &periodo)
{
    QStringList nomes;
    for (const EntradaEscritor &entrada : TabelaDoPeriodo(periodo))
        nomes << QString::fromLatin1(entrada.nome);
    return nomes;
}

// Looks the code up through a bound parameter, limited to the session's database by the added
// filter. Each call reopens the member query m_qrQuery, so a caller must not be in the middle of
// reading rows from it.
QString TDmGeraXML_2024::DEVOLVE_FONTE(const QString &Campo)
{
    platform::db::Query &consulta = *m_qrQuery;
    AbreQuerySemEco(consulta,
        QStringLiteral("SELECT FONCODIGOKAVO FROM FONCODIGO WHERE FONCODIGO = :FONCODIGO")
            + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")),
        { { QStringLiteral("FONCODIGO"), Campo } });
    // Only a missing row gives "0"; a row that is found returns whatever its column holds as text.
    // The value is taken before the close, which ends access to the row.
    const QString fonte
        = consulta.isEmpty() ? QStringLiteral("0") : consulta.fieldByName(QStringLiteral("FONCODIGOKAVO")).asString();
    consulta.close();
    return fonte;
}

// The writers run one after another on this object, so what one leaves in the members is there for
// the next. Only the first two characters of the combo text matter: a text starting with "07" runs
// the monthly table.
void TDmGeraXML_2024::ExecutaEscritores()
{
    // The stop flag is tested before each writer: once set, the run ends as after a stop during a file, without
    // the clean-up and the completion message.
    for (const EntradaEscritor &entrada : TabelaDoPeriodo(_FiltroTela._CboMes.left(2))) {
        // Throwing leaves the loop and skips the message processing below. The flag is not tested
        // here after the last writer.
        if (Parar)
            throw xml::GeracaoInterrompida();
        (this->*entrada.escritor)();
    }
    // Reached only when every writer of the table has returned without an exception.
    m_view.processaMensagens();
}

} // namespace sigfis::xml2024
