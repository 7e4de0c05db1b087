#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::data {
class Dataset;
}

namespace sigfis::xml {

// The rows of a look-up read once for a whole file and found again by the values of their key columns: each
// record's rows in the order the statement returned them, every column as read (columnText).
class LinhasPorChave
{
public:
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
        std::vector<const QStringList *> m_linhas;
        std::size_t m_atual = 0;
    };

    // Keeps every row of the open dataset: its first `colunasChave` columns are the key.
    void le(platform::data::Dataset &consulta, int colunasChave);
    // The rows of a key, its values in the order of the key columns. Texts compare as the database compares
    // them: trailing blanks aside.
    Linhas linhas(const QStringList &chave) const;

    static QString textoDaChave(const QStringList &valores);

private:
    QHash<QString, int> m_colunas;
    QHash<QString, std::vector<QStringList>> m_linhas;
};

} // namespace sigfis::xml
