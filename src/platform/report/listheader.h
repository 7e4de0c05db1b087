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
// A portrait A4 list of errors: the list page header, the rows grouped by TIPO (bands of no height) and within it
// by keyField (the group "ppGroup<keySuffix>", its 6.5 mm header holding keyHeader, a 1 mm footer), an 8.5 mm
// detail holding detail, and the rule footer.
Layout errorListLayout(const QString &name, const QString &pipeline, const QStringList &lineNames, const QString &title,
    const QString &keyField, const QString &keySuffix, const QList<Component> &keyHeader,
    const QList<Component> &detail);

} // namespace platform::report
