#pragma once

#include <QString>

#include <optional>

namespace core {
class Tdm;
class TDmPermissao;
} // namespace core
namespace platform::db {
class Query;
}

// The queries of the generator screens' entity and destination inputs.
namespace sigfis {

// The entity look-up's list: the entities the user may use (restricted users) or all of the session's, by name.
QString sqlListaEntidades(core::Tdm &dm, core::TDmPermissao &permissao);
// Prepares the query of one entity by its code, as the look-up's list has it. Pass only a code of digits: a
// restricted user's query carries the code in its text.
void preparaConsultaEntidade(
    core::Tdm &dm, core::TDmPermissao &permissao, platform::db::Query &consulta, const QString &codigo);
// The name of an entity's destination of that code in the session's database; none when there is no such row.
std::optional<QString> nomeDestino(
    core::Tdm &dm, platform::db::Query &consulta, const QString &empresa, const QString &codigo);

} // namespace sigfis
