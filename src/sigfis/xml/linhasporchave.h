#pragma once

#include "platform/data/dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace sigfis::xml {

// The rows of a look-up read once for a whole file and found again by the values of their key columns: each
// record's rows in the order the statement returned them, each column's value as the dataset gave it and given as
// read (columnText) when asked for. The rows' values lie one after the other in one list.
class LinhasPorChave
{
public:
    // A row: its first column's value, the others after it.
    using Linha = const platform::data::Value *;
    // The rows of one key, walked as a query is.
    class Linhas
    {
    public:
        Linhas() = default;
        bool isEmpty() const { return m_linhas.empty(); }
        void first() { m_atual = 0; }
        bool eof() const { return m_atual >= m_linhas.size(); }
        void next() { ++m_atual; }
        // The column of the current row; empty when the look-up has no such column.
        QString campo(const QString &coluna) const;
        // The rows whose column holds the value (trailing blanks aside), on the first of them.
        Linhas filtradas(const QString &coluna, const QString &valor) const;

    private:
        friend class LinhasPorChave;
        const LinhasPorChave *m_conjunto = nullptr;
        std::vector<Linha> m_linhas;
        std::size_t m_atual = 0;
    };

    // Keeps every row of the open dataset: its first `colunasChave` columns are the key.
    void le(platform::data::Dataset &consulta, int colunasChave);
    // The rows of a key, its values in the order of the key columns. Texts compare as the database compares
    // them: trailing blanks aside.
    Linhas linhas(const QStringList &chave) const;

    static QString textoDaChave(const QStringList &valores);

private:
    QString texto(Linha linha, int coluna) const;
    // The column of a name as asked for, without regard to case; -1 when there is none.
    int indice(const QString &coluna) const;

    QHash<QString, int> m_colunas;
    mutable QHash<QString, int> m_pedidas; // names as asked for, and their columns
    std::vector<platform::data::FieldType> m_tipos;
    std::vector<platform::data::Value> m_valores; // every row's columns, row after row
    // Each key's rows, where their first column is in m_valores: the rows of one key lie together in m_inicios, in the
    // order read, from m_faixas[grupo] to m_faixas[grupo + 1]; m_grupos gives a key's group.
    QHash<QString, std::size_t> m_grupos;
    std::vector<std::size_t> m_faixas;
    std::vector<std::size_t> m_inicios;
};

} // namespace sigfis::xml
