#pragma once

#include "platform/report/layout.h"

#include <QStringList>

namespace platform::report {

// The page header of a portrait A4 list: four label lines at the left named by lineNames (the first a bold
// 12-point heading, the others 8-point lines), the title centred below them as ppTituloRelatorio, "page N of M" at
// the right as ppPagina and a rule under it all as ppLinhaCabecalho.
Band listPageHeader(const QStringList &lineNames, const QString &title);
// A page footer that is only a rule across the page.
Band ruleFooter();

} // namespace platform::report
