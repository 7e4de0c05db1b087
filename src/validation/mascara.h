#pragma once

#include "platform/data/decimal.h"

#include <QString>

namespace validation {

// A number in the picture notation of number masks, with Brazilian separators (decimal comma, thousands dot),
// never the process locale: "0" a forced digit, "#" an optional one, "." the decimal separator's place, "," anywhere
// switches thousands grouping on. "#,##0.00" gives 1.234,50; "#.0,00" gives -1.234,500 and ,500; "000000" gives
// 000042. Rounded half away from zero.
QString formataMascara(platform::data::Decimal valor, const QString &mascara);

} // namespace validation
