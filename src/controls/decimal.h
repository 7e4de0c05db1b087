#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace controls {

// An exact decimal number: a 64-bit count of units of 10^-scale, scale 0..18. The numeric edits and their
// calculator hold amounts in it, so that typed amounts never pass through binary floating point.
class Decimal
{
public:
    static constexpr int maxScale = 18;

    constexpr Decimal() = default;
    // Nothing when the scale is outside 0..18.
    static std::optional<Decimal> fromUnits(qint64 units, int scale);
    static Decimal fromInteger(qint64 value) { return Decimal(value, 0); }
    // "[-]digits[,digits]" or with "." as the separator; nothing for any other text or a value that does not fit.
    static std::optional<Decimal> fromString(const QString &text);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    Decimal negated() const { return Decimal(-m_units, m_scale); }
    Decimal abs() const { return isNegative() ? negated() : *this; }
    // Rounded to at most `decimals` places, halves away from zero.
    Decimal rounded(int decimals) const;
    // Rounded to at most `digits` significant digits by dropping decimal places (integer digits are kept).
    Decimal roundedToSignificant(int digits) const;

    // Arithmetic; nothing when the result does not fit (or on division by zero). Results keep as many decimal
    // places as fit; a quotient is cut at the precision that fits and then rounded once.
    static std::optional<Decimal> add(const Decimal &a, const Decimal &b);
    static std::optional<Decimal> subtract(const Decimal &a, const Decimal &b);
    static std::optional<Decimal> multiply(const Decimal &a, const Decimal &b);
    static std::optional<Decimal> divide(const Decimal &a, const Decimal &b);

    // Plain text with "." as the separator and no trailing zeros ("-1234.5"): for storage and debugging.
    QString toString() const;

    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return (a <=> b) == 0; }

private:
    constexpr Decimal(qint64 units, int scale) : m_units(units), m_scale(scale) { }

    qint64 m_units = 0;
    int m_scale = 0;
};

} // namespace controls
