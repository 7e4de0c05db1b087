#pragma once

#include <QString>

namespace core {
class Tdm;
}

namespace reports::infra {

// The scope an analytical report prints for (the index of the screen's scope radio group).
enum class Escopo {
    Consolidado = 0,
    Entidade = 1,
    Grupo = 2,
};

// Whether the session user may print the scope: the consolidated body (and a group left blank, which prints it)
// needs the consolidated permission, an entity must be one of the permitted ones, a group one whose entities are
// all permitted. A blank entity box is left to the caller. Shows the warning (titled `titulo`) and returns false
// when not.
bool verificaEscopo(
    core::Tdm &dm, Escopo escopo, const QString &entidade, const QString &grupo, const QString &titulo = QString());

} // namespace reports::infra
