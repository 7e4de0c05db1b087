#pragma once

#include <QString>

// What a reader checks on a report printed from the demo.
namespace demoprint {

// An amount as printed ("1.234,56", "-7,00") in cents.
qint64 centavos(const QString &valor);

// The text of a printed report (pdftotext's layout, pages split by form feeds): no amount stands alone on its
// line (each has its code or description) and no detail line (one that begins with its code or number) is printed
// twice.
void confereLinhas(const QString &texto);

} // namespace demoprint
