#include "udmgeraxml2026.h"

#include <vector>

namespace sigfis::xml2026 {

void TDmGeraXML_2026::ExecutaEscritores()
{
    static const std::vector<Escritor> abertura = {
        &TDmGeraXML_2026::RemessaContaBancaria,
        &TDmGeraXML_2026::RemessaConciliacaoBancaria,
        &TDmGeraXML_2026::RemessaInscricaoRestosPagar,
    };
    static const std::vector<Escritor> encerramento = {
        &TDmGeraXML_2026::RemessaInscricaoRestosPagar,
        &TDmGeraXML_2026::RemessaBalancete,
    };
    static const std::vector<Escritor> orcamento = {
        &TDmGeraXML_2026::RemessaDotacao,
        &TDmGeraXML_2026::RemessaOrgao,
        &TDmGeraXML_2026::RemessaPrevisaoDeReceita,
        &TDmGeraXML_2026::RemessaPrograma,
        &TDmGeraXML_2026::RemessaAcaoOrcamentaria,
        &TDmGeraXML_2026::RemessaUnidadeOrcamentaria,
        &TDmGeraXML_2026::RemessaPPAPrograma,
        &TDmGeraXML_2026::RemessaPPAProgramaIndicador,
    };
    static const std::vector<Escritor> mensal = {
        &TDmGeraXML_2026::RemessaDotacao,
        &TDmGeraXML_2026::RemessaOrgao,
        &TDmGeraXML_2026::RemessaPrevisaoDeReceita,
        &TDmGeraXML_2026::RemessaPrograma,
        &TDmGeraXML_2026::RemessaAcaoOrcamentaria,
        &TDmGeraXML_2026::RemessaUnidadeOrcamentaria,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoAdiantamento,
        &TDmGeraXML_2026::RemessaAlteracaoOrcamentariaDespesa,
        &TDmGeraXML_2026::RemessaAlteracaoOrcamentariaReceita,
        &TDmGeraXML_2026::RemessaAnulacaoPagamentoDeEmpenho,
        &TDmGeraXML_2026::RemessaAnulacaoDeLiquidacaoDeEmpenho,
        &TDmGeraXML_2026::RemessaAnulacaoDeEmpenho,
        &TDmGeraXML_2026::RemessaBalancete,
        &TDmGeraXML_2026::RemessaContaBancaria,
        &TDmGeraXML_2026::RemessaConciliacaoBancaria,
        &TDmGeraXML_2026::RemessaDescentralizacaoOrcamentaria,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoDiaria,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoDocumentoDiverso,
        &TDmGeraXML_2026::RemessaEmpenho,
        &TDmGeraXML_2026::RemessaEmpenhoAtoJuridico,
        &TDmGeraXML_2026::RemessaEmpenhoInstrumentoPrevio,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoFolhaPagamento,
        &TDmGeraXML_2026::RemessaLiquidacaoDeEmpenho,
        &TDmGeraXML_2026::RemessaLiquidacaoEmpenhoNotaFiscal,
        &TDmGeraXML_2026::RemessaPagamentoDeEmpenho,
        &TDmGeraXML_2026::RemessaReceitaArrecadada,
        &TDmGeraXML_2026::RemessaRegularizacaoConciliacaoBancaria,
        &TDmGeraXML_2026::RemessaPagamentoRestosPagarAnulacao,
        &TDmGeraXML_2026::RemessaRestosPagarCancelamento,
        &TDmGeraXML_2026::RemessaRestosPagarCancelamentoAnulacao,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarAnulacao,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagar,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarAdiantamento,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarDiaria,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarDocumentoDiverso,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarFolhaPagamento,
        &TDmGeraXML_2026::RemessaLiquidacaoRestosPagarNotaFiscal,
        &TDmGeraXML_2026::RemessaPagamentoRestosPagar,
        &TDmGeraXML_2026::RemessaPagamentoDeEmpenhoConsignacaoRetencao,
        &TDmGeraXML_2026::RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao,
        &TDmGeraXML_2026::RemessaPagamentoRestosPagarConsignacaoRetencao,
        &TDmGeraXML_2026::RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao,
    };

    const QString periodo = Periodo();
    const std::vector<Escritor> *escritores = nullptr;
    if (periodo == u"00")
        escritores = &abertura;
    else if (periodo == u"13")
        escritores = &encerramento;
    else if (periodo == u"OR")
        escritores = &orcamento;
    else if (periodo >= u"01" && periodo <= u"12" && periodo.size() == 2 && periodo.at(0).isDigit()
        && periodo.at(1).isDigit())
        escritores = &mensal;
    if (!escritores)
        return;

    // A stop heard between two writers ends the run as a stop during a file does: the remaining writers do not run,
    // and neither the clean-up nor the completion message happen.
    int executados = 0;
    for (const Escritor escritor : *escritores) {
        if (Parar)
            throw GeracaoInterrompida();
        (this->*escritor)();
        if (++executados % 3 == 0)
            m_view.processaMensagens();
    }
    m_view.processaMensagens();
}

} // namespace sigfis::xml2026
