/*
 * Holds money as a whole number of ten-thousandths, so 1.2345 is stored as 12345 units.
 * Conversions, addition and subtraction go through Decimal at the fixed scale of 4, while
 * comparison and negation work directly on the units.
 */
#pragma once

#include "decimal.h"

namespace platform::data {

// The fixed-point money type: a 64-bit integer scaled by 10^4.
class Currency
{
public:
    static constexpr int scale = 4;

    constexpr Currency() = default;
    // Takes units as they are: fromUnits(5) is 0.0005, not 5.
    static constexpr Currency fromUnits(qint64 units) { return Currency(units); }
    // Digits beyond the fourth decimal are rounded away by rescaled().
    static Currency fromDecimal(Decimal value) { return Currency(value.rescaled(scale).unscaled); }
    static Currency fromDouble(double value) { return fromDecimal(Decimal::fromDouble(value, scale)); }
    // "1234.56", "-0,5": see Decimal::parse.
    static Currency parse(QStringView text, bool *ok = nullptr)
    {
        return Currency(Decimal::parse(text, scale, ok).unscaled);
    }

    constexpr qint64 units() const { return m_units; }
    Decimal toDecimal() const { return { m_units, scale }; }
    // Rounded half away from zero to `decimals` places.
    Decimal rounded(int decimals) const { return toDecimal().rescaled(decimals); }
    double toDouble() const { return toDecimal().toDouble(); }
    bool isZero() const { return m_units == 0; }

    friend Currency operator+(Currency a, Currency b) { return fromDecimal(a.toDecimal() + b.toDecimal()); }
    friend Currency operator-(Currency a, Currency b) { return fromDecimal(a.toDecimal() - b.toDecimal()); }
    friend Currency operator-(Currency a) { return Currency(-a.m_units); }
    Currency &operator+=(Currency other) { return *this = *this + other; }
    Currency &operator-=(Currency other) { return *this = *this - other; }
    // With one common scale, comparing the units gives the order of the amounts.
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 units)
        : m_units(units)
    {
    }
    qint64 m_units = 0;
};

} // namespace platform::data
