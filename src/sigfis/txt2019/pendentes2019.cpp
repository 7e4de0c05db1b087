// Writers of the second part of the layout (commitments to restos a pagar), in the run's order. Those not built yet
// behave as files that are not checked; a writer that lands moves out of this list.
#include "udmgeral2019.h"

namespace sigfis::txt2019 {

void TdmGeral_2019::GeraEscritoresExecucao()
{
    GeraEmpenho();
    GeraEstorEmp();
    GeraLiqEmp();
    GeraPagEmp();
    GeraRetencao();
    GeraNotaFiscal();
    GeraFolhaPgt();
    GeraDiaria();
    GeraDocDiver();
    GeraProcesso();
    const QStringList arquivos = ArquivosNaOrdem();
    for (qsizetype indice = arquivos.indexOf(QStringLiteral("Contrato.txt")); indice < arquivos.size(); ++indice) {
        NomeARQ = arquivos.at(indice);
        if (m_view)
            m_view->tituloArquivo(PegaTituloARQ(NomeARQ));
        _GtodosPosition += 2;
    }
}

} // namespace sigfis::txt2019
