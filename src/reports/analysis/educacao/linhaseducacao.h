#pragma once

#include <QList>
#include <QString>

namespace reports::analysis {

// The exercises a line of the education spending statement belongs to.
enum class Vigencia {
    Todos,
    Desde2023,
    Ate2022,
};

// One line of the statement: its print order, its numbering, the code that selects its statement, whether it is a
// heading ("SOMA") or a value line ("SQL"), its caption (the leading blanks indent it) and its group.
struct LinhaEducacao
{
    int ordem;
    int nivel1;
    int nivel2;
    int nivel3;
    int codigo;
    const char *filtro;
    const char *descricao;
    Vigencia vigencia;
};

struct GrupoEducacao
{
    const char *nome;
    QList<LinhaEducacao> linhas;
};

// The statement's groups in calculation order, each with its lines in the order they are appended.
const QList<GrupoEducacao> &gruposEducacao();
// The lines of the exercise, with their group's name, in the order they are appended.
QList<QPair<QString, LinhaEducacao>> linhasDoExercicio(int exercicio);

} // namespace reports::analysis
