/*
 * Reads a look-up into memory once and then answers searches by key without running the statement
 * again. le comes first: it copies the values, gives each distinct key a group and sorts the rows
 * by group, counting them first. linhas then cuts out one group's range as a Linhas, walked with
 * eof, campo and next. A Linhas points to this object and into its values, so it is usable only
 * while the object lives and until the next le.
 */
#include "linhasporchave.h"

#include "platform/data/columntext.h"
#include "platform/data/dataset.h"

#include <utility>

namespace sigfis::xml {

namespace {

// Takes off only the spaces at the end: "AB  " gives "AB", " AB" stays as it is, and a text of
// blanks becomes empty.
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
    // An unknown name is kept too, as -1. The cache is written from const methods, so an object
    // serves one thread at a time.
    if (pedida == m_pedidas.cend())
        pedida = m_pedidas.insert(coluna, m_colunas.value(coluna.toUpper(), -1));
    return *pedida;
}

QString LinhasPorChave::Linhas::campo(const QString &coluna) const
{
    // Also covers a default Linhas, whose m_conjunto is null: without rows it is at its end.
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

// The mark after each value keeps ("AB", "C") apart from ("A", "BC"). A search must give as many
// values as le had key columns; a shorter key makes another text and finds nothing.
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
    m_grupos.clear();
    m_faixas.clear();
    m_inicios.clear();
    m_valores.clear();
    const int colunas = consulta.fieldCount();
    for (int coluna = 0; coluna < colunas; ++coluna) {
        m_colunas.insert(consulta.field(coluna).fieldName().toUpper(), coluna);
        m_tipos.push_back(consulta.field(coluna).dataType());
    }
    // Filled whole before any row is handed out: the rows' places do not move afterwards.
    const std::size_t total = std::size_t(consulta.recordCount());
    m_valores.reserve(total * std::size_t(colunas));
    std::vector<std::size_t> grupoDaLinha;
    grupoDaLinha.reserve(total);
    std::vector<std::size_t> &contagem = m_faixas; // rows per group while reading
    QStringList chave;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const std::size_t inicio = m_valores.size();
        for (int coluna = 0; coluna < colunas; ++coluna)
            m_valores.push_back(consulta.field(coluna).value());
        chave.clear();
        for (int coluna = 0; coluna < colunasChave && coluna < colunas; ++coluna)
            chave << texto(m_valores.data() + inicio, coluna);
        const QString texto = textoDaChave(chave);
        auto grupo = m_grupos.constFind(texto);
        if (grupo == m_grupos.cend()) {
            grupo = m_grupos.insert(texto, contagem.size());
            contagem.push_back(0);
        }
        ++contagem[*grupo];
        grupoDaLinha.push_back(*grupo);
    }
    // Each group's first place, then the rows put in their group's places in the order read.
    std::size_t lugar = 0;
    // Counts 2, 1, 3 become the starts 0, 2, 3. The total, 6, is then added as the end of the last
    // group, so that linhas can read m_faixas[grupo + 1] for the last group as well.
    for (std::size_t &faixa : m_faixas)
        lugar += std::exchange(faixa, lugar);
    m_faixas.push_back(lugar);
    std::vector<std::size_t> proximo(m_faixas.begin(), m_faixas.end() - 1);
    m_inicios.resize(grupoDaLinha.size());
    // With four columns and the keys A, B, A, the rows start at 0, 4 and 8, and m_inicios becomes
    // 0, 8, 4.
    for (std::size_t linha = 0; linha < grupoDaLinha.size(); ++linha)
        m_inicios[proximo[grupoDaLinha[linha]]++] = linha * std::size_t(colunas);
}

LinhasPorChave::Linhas LinhasPorChave::linhas(const QStringList &chave) const
{
    Linhas linhas;
    linhas.m_conjunto = this;
    const auto encontrado = m_grupos.constFind(textoDaChave(chave));
    if (encontrado != m_grupos.cend()) {
        const std::size_t de = m_faixas[*encontrado];
        const std::size_t ate = m_faixas[*encontrado + 1];
        linhas.m_linhas.reserve(ate - de);
        for (std::size_t lugar = de; lugar < ate; ++lugar)
            linhas.m_linhas.push_back(m_valores.data() + m_inicios[lugar]);
    }
    return linhas;
}

} // namespace sigfis::xml
