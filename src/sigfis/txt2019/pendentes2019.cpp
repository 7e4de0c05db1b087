// Writers of the second part of the layout (commitments to restos a pagar): not built yet. Each behaves as a file
// that is not checked; a writer that lands moves out of this list.
#include "udmgeral2019.h"

namespace sigfis::txt2019 {

void TdmGeral_2019::GeraEscritoresExecucao()
{
    GeraEmpenho();
    GeraEstorEmp();
    GeraLiqEmp();
    const QStringList arquivos = ArquivosNaOrdem();
    for (qsizetype indice = arquivos.indexOf(QStringLiteral("PagEmp.txt")); indice < arquivos.size(); ++indice) {
        NomeARQ = arquivos.at(indice);
        if (m_view)
            m_view->tituloArquivo(PegaTituloARQ(NomeARQ));
        _GtodosPosition += 2;
    }
}

} // namespace sigfis::txt2019
