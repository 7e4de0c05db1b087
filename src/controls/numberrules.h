#pragma once

#include <platform/data/decimal.h>

#include <QString>

#include <optional>

// The numeric edits' text rules, with the Brazilian separators: "," for decimals, "." for thousands.
namespace controls::numberrules {

using platform::data::Decimal;

// The number a text stands for: the digits and the first decimal separator are kept, everything else
// (thousands separators, spaces, currency signs, letters, a minus not in front) is dropped; a "-" as the first
// character negates. An empty text reads as 0. Decimal places beyond what a 64-bit value holds are cut;
// nothing when the integer part has more than 18 digits.
std::optional<Decimal> read(const QString &text);

// Fixed form for editing: "-1234,50" (rounded to `decimals`, halves away from zero).
QString fixed(const Decimal &value, int decimals);
// Number form for display: "-1.234,50".
QString withThousands(const Decimal &value, int decimals);
// General form: the shortest exact text, no thousands separators ("1234,5", "0", "-0,25").
QString general(const Decimal &value);

} // namespace controls::numberrules
