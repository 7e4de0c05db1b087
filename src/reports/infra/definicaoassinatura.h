#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace core {
class Tdm;
}

namespace reports::infra {

// The roles a signature can be redefined to, in list order; index 0 is the empty item and the index is what the
// signature file keeps in TIPO_.
const QStringList &papeisAssinatura();
// The lists' hint: which roles come from the entity registry and which from the responsible persons.
QString dicaPapeisAssinatura();

// " Empresa: <code> - <name>. "-style label of an entity number (already normalised); the consolidated text when
// it is 0 or has no entity row of the session's database.
QString rotuloEntidadeAssinatura(core::Tdm &dm, const QString &VarCodEMP);

// Name, office and CPF of a role of the entity.
struct DadosPapel
{
    QString NOME;
    QString CARGO;
    QString CPF;
};
// From the entity row (roles 1 to 5) or the entity's first responsible person of that role (6 to 12); none for
// the empty role or when the entity has no such row.
std::optional<DadosPapel> dadosPapelAssinatura(core::Tdm &dm, const QString &VarCodEMP, const QString &papel);

} // namespace reports::infra
