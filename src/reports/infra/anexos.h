#pragma once

#include <QString>
#include <QStringList>

namespace core {
class Tdm;
class TDmPermissao;
} // namespace core

// What the annex launchers share: the entity list, the period texts and the place-and-date line.
namespace reports::infra {

// The entity code of an entity-list item: the digits before its first "-" (last four), 0 for "00 - CONSOLIDADO".
int codEmpDoItem(const QString &item);
// An entity-list item: "<number, at least two digits> - <name>".
QString itemEntidade(int empresa, const QString &nome);
// The entity list: "00 - CONSOLIDADO" and every entity, or only the entities the user is limited to; each item
// "<number, at least two digits> - <name>".
QStringList itensEntidadesAnexos(core::Tdm &dm, core::TDmPermissao &permissao);
// The place-and-date line of the client record for the end date "dd/mm/yyyy"; an invalid date raises the
// conversion error.
QString dataRefCliente(core::Tdm &dm, const QString &DtFim);
// The program-wide report-period texts of the period.
void defineDatasRelatorio(const QString &DtInicio, const QString &DtFim);

} // namespace reports::infra
