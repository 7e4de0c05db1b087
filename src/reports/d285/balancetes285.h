#pragma once

#include "reports/infra/modelo.h"
#include "reports/infra/moneymask.h"

namespace core {
class Tdm;
}

namespace reports::d285 {

// What the trial balances and the availabilities quadro share.
namespace balancetes {

// The open exercise as a number (0 when unknown).
int exercicio(core::Tdm &dm);
// A text as an SQL literal, quotes doubled.
QString literal(const QString &texto);

// The text of a sum variable over a field, in a band that a group or the report resets.
platform::report::Component soma(
    const QString &nome, const QString &campo, const QRectF &rect, const QString &grupo = {}, bool negrito = true);
// A label or field in bold.
platform::report::Component negrito(platform::report::Component c);
// Renames a component of a list (the shared blocks carry the usual names; some models print under others).
void renomeia(QList<platform::report::Component> &componentes, const QString &de, const QString &para);

} // namespace balancetes

} // namespace reports::d285
