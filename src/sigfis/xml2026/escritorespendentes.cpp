// Writers whose files are offered but written elsewhere or not at all.
#include "udmgeraxml2026.h"

namespace sigfis::xml2026 {

// Offered in the file list, never written: no file, no status row.
void TDmGeraXML_2026::RemessaDescentralizacaoOrcamentaria() { }
void TDmGeraXML_2026::RemessaRestosPagarCancelamentoAnulacao() { }

// Not built yet: each behaves as a file that is not checked. A writer that lands moves out of this list.
void TDmGeraXML_2026::RemessaPagamentoDeEmpenho()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaPagamentoRestosPagarAnulacao()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaLiquidacaoRestosPagar()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaLiquidacaoRestosPagarAdiantamento()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaLiquidacaoRestosPagarDiaria()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaLiquidacaoRestosPagarDocumentoDiverso()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaLiquidacaoRestosPagarFolhaPagamento()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaLiquidacaoRestosPagarNotaFiscal()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaPagamentoRestosPagar()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaPagamentoDeEmpenhoConsignacaoRetencao()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaPagamentoRestosPagarConsignacaoRetencao()
{
    EscritorPendente();
}

void TDmGeraXML_2026::RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao()
{
    EscritorPendente();
}

} // namespace sigfis::xml2026
