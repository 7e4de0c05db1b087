#pragma once

#include <platform/data/decimal.h>

#include <optional>

// Exact arithmetic on decimals for the numeric edits and their calculator. Results keep as many decimal places
// as a 64-bit value holds (at most 18) and lose no trailing digit silently: what does not fit is rounded once,
// halves away from zero; nothing is returned when the integer part does not fit (or on division by zero).
namespace controls::decimalarithmetic {

using platform::data::Decimal;

std::optional<Decimal> add(const Decimal &a, const Decimal &b);
std::optional<Decimal> subtract(const Decimal &a, const Decimal &b);
std::optional<Decimal> multiply(const Decimal &a, const Decimal &b);
std::optional<Decimal> divide(const Decimal &a, const Decimal &b);

// Rounded to at most `decimals` places (never widened), trailing zeros dropped.
Decimal rounded(const Decimal &value, int decimals);
// Rounded to at most `digits` significant digits by dropping decimal places (integer digits are kept).
Decimal roundedToSignificant(const Decimal &value, int digits);
// The same value without trailing decimal zeros.
Decimal normalized(const Decimal &value);
// |value|
inline Decimal absolute(const Decimal &value)
{
    return value.unscaled < 0 ? -value : value;
}

} // namespace controls::decimalarithmetic
