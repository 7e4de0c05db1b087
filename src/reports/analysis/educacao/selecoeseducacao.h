#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace reports::analysis {

// What one value line of the education statement counts, as SQL conditions over DESDIS (alias D): the line's
// selection, the broad selection of its budget lines when it differs, and the selection of the annex-8 breakdowns
// (alias B) of the personnel lines.
struct Selecao
{
    QString detalhada;
    QString ampla;
    QString desdobro;
};

// The selections of the value lines by exercise: the classification of education spending changed in 2022 and in
// 2023. Exercises before 2021 have none.
class SelecoesEducacao
{
public:
    explicit SelecoesEducacao(int exercicio);

    // The inactive-personnel categories, each a prefix: "3.1.90.92.59" belongs to them before 2023 only.
    QStringList inativos() const;
    // The conjunction of "category NOT LIKE item%" and the disjunction of "category LIKE item%" over the list.
    QString excetoCatec() const;
    QString inativosCatec() const;
    // The category blocks of 2022 on.
    QString blocoA() const;
    QString blocoB() const;
    QString blocoC() const;

    // The line's selection; empty when the exercise has none for the code.
    Selecao selecao(int codigo) const;
    QList<int> codigos() const;

private:
    void monta2021();
    void monta2022();
    void monta2023();

    int m_exercicio;
    QHash<int, Selecao> m_tabela;
};

} // namespace reports::analysis
