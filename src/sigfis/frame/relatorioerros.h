#pragma once

#include "platform/report/layout.h"

namespace sigfis {

// The printed error list of a run: A4 portrait, the entity and exercise in the page header, the entries of the
// pipeline "XMLErros" grouped by file (TIPO) and record (ID), each group kept together on a page, the error in
// dark orange and the solution in blue below it. The TXT generator feeds it through its own pipeline name.
platform::report::Layout layoutRelatorioErros(const QString &pipeline = QStringLiteral("XMLErros"));

} // namespace sigfis
