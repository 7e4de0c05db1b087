#include "linhasporchave.h"

#include "platform/data/columntext.h"
#include "platform/data/dataset.h"

namespace sigfis::xml {

namespace {

QString semBrancosAoFim(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == u' ')
        --fim;
    return texto.left(fim);
}

} // namespace

int LinhasPorChave::indice(const QString &coluna) const
{
    // A record loop asks for the same few names on every record: each name as written is folded once.
    auto pedida = m_pedidas.constFind(coluna);
    if (pedida == m_pedidas.cend())
        pedida = m_pedidas.insert(coluna, m_colunas.value(coluna.toUpper(), -1));
    return *pedida;
}

QString LinhasPorChave::Linhas::campo(const QString &coluna) const
{
    if (eof())
        return {};
    const int indice = m_conjunto->indice(coluna);
    return indice < 0 ? QString() : m_conjunto->texto(m_linhas.at(m_atual), indice);
}

LinhasPorChave::Linhas LinhasPorChave::Linhas::filtradas(const QString &coluna, const QString &valor) const
{
    Linhas linhas;
    linhas.m_conjunto = m_conjunto;
    if (!m_conjunto)
        return linhas;
    const int indice = m_conjunto->indice(coluna);
    if (indice < 0)
        return linhas;
    const QString procurado = semBrancosAoFim(valor);
    for (const Linha linha : m_linhas) {
        if (semBrancosAoFim(m_conjunto->texto(linha, indice)) == procurado)
            linhas.m_linhas.push_back(linha);
    }
    return linhas;
}

QString LinhasPorChave::textoDaChave(const QStringList &valores)
{
    QString texto;
    for (const QString &valor : valores) {
        texto += semBrancosAoFim(valor);
        texto += QChar(0x1f);
    }
    return texto;
}

QString LinhasPorChave::texto(Linha linha, int coluna) const
{
    return platform::data::columnText(linha[coluna], m_tipos.at(coluna));
}

void LinhasPorChave::le(platform::data::Dataset &consulta, int colunasChave)
{
    m_colunas.clear();
    m_pedidas.clear();
    m_tipos.clear();
    m_linhas.clear();
    m_valores.clear();
    const int colunas = consulta.fieldCount();
    for (int coluna = 0; coluna < colunas; ++coluna) {
        m_colunas.insert(consulta.field(coluna).fieldName().toUpper(), coluna);
        m_tipos.push_back(consulta.field(coluna).dataType());
    }
    // Filled whole before any row is handed out: the rows' places do not move afterwards.
    m_valores.reserve(std::size_t(consulta.recordCount()) * std::size_t(colunas));
    QStringList chave;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const std::size_t inicio = m_valores.size();
        for (int coluna = 0; coluna < colunas; ++coluna)
            m_valores.push_back(consulta.field(coluna).value());
        chave.clear();
        for (int coluna = 0; coluna < colunasChave && coluna < colunas; ++coluna)
            chave << texto(m_valores.data() + inicio, coluna);
        m_linhas[textoDaChave(chave)].push_back(inicio);
    }
}

LinhasPorChave::Linhas LinhasPorChave::linhas(const QStringList &chave) const
{
    Linhas linhas;
    linhas.m_conjunto = this;
    const auto encontradas = m_linhas.constFind(textoDaChave(chave));
    if (encontradas != m_linhas.cend()) {
        linhas.m_linhas.reserve(encontradas->size());
        for (const std::size_t inicio : *encontradas)
            linhas.m_linhas.push_back(m_valores.data() + inicio);
    }
    return linhas;
}

} // namespace sigfis::xml
