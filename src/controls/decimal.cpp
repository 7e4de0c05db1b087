/*
 * Implements exact decimals as a 64-bit unit count with a scale. Each arithmetic operation
 * computes in 128 bits and hands the raw result to normalize(), which finds the most decimal
 * places that fit, rounds once and strips trailing zeros. A result whose integer part is too large
 * comes back as nothing.
 */
#include "decimal.h"

#include <limits>

namespace controls {

namespace {

__extension__ typedef __int128 Int128;

// The limit is applied to the magnitude, so normalize() never returns the lowest 64-bit value,
// whose negation would overflow.
constexpr qint64 maxUnits = std::numeric_limits<qint64>::max();

// A 128-bit integer holds powers up to 10^38; the largest needed here is 10^37, when divide()
// yields a scale of 37.
Int128 powerOfTen(int exponent)
{
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

Int128 absolute(Int128 value)
{
    return value < 0 ? -value : value;
}

// Divides by 10^drop, halves away from zero.
Int128 dropDigits(Int128 units, int drop)
{
    if (drop <= 0)
        return units;
    const Int128 divisor = powerOfTen(drop);
    Int128 quotient = units / divisor;
    const Int128 remainder = absolute(units % divisor);
    // The remainder is compared as a magnitude and the step follows the sign: dropping one digit
    // turns 25 into 3 and -25 into -3.
    if (remainder * 2 >= divisor)
        quotient += units < 0 ? -1 : 1;
    return quotient;
}

// Zero counts as one digit.
int digitCount(Int128 value)
{
    value = absolute(value);
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

struct Normalized
{
    qint64 units;
    int scale;
};

// Brings an exact intermediate result into the 64-bit representation, dropping decimal places (rounded once)
// as needed, and strips trailing zeros.
std::optional<Normalized> normalize(Int128 units, int scale)
{
    if (scale < 0) {
        units *= powerOfTen(-scale);
        scale = 0;
    }
    // Starts with the fewest places that must go to reach maxScale, then drops more until the
    // units fit. 100/3 arrives as 21 threes at scale 19: dropping one digit leaves 20, still too
    // many, and dropping two leaves 19 threes at scale 17.
    int drop = std::max(scale - Decimal::maxScale, 0);
    while (drop <= scale) {
        // Each try starts again from the unrounded units. Rounding an already rounded candidate
        // could go wrong: 0.45 would become 0.5 and then 1.
        const Int128 candidate = dropDigits(units, drop);
        if (absolute(candidate) <= maxUnits) {
            units = candidate;
            scale -= drop;
            break;
        }
        ++drop;
    }
    if (absolute(units) > maxUnits)
        return std::nullopt;
    // Only decimal zeros are stripped: 150 at scale 2 becomes 15 at scale 1, while 150 at scale 0
    // stays. Zero ends at scale 0.
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Normalized { static_cast<qint64>(units), scale };
}

} // namespace

std::optional<Decimal> Decimal::fromUnits(qint64 units, int scale)
{
    if (scale < 0 || scale > maxScale)
        return std::nullopt;
    const auto normalized = normalize(units, scale);
    return Decimal(normalized->units, normalized->scale);
}

std::optional<Decimal> Decimal::fromString(const QString &text)
{
    QString body = text.trimmed();
    bool negative = false;
    if (body.startsWith(u'-')) {
        negative = true;
        body.remove(0, 1);
    }
    // A comma takes precedence over a point, and only the first separator splits the text. Any
    // other separator stays among the digits and fails the digit test, so "1.234,5" is refused.
    const qsizetype separator = body.indexOf(u',');
    const qsizetype point = separator >= 0 ? separator : body.indexOf(u'.');
    const QString integerDigits = point >= 0 ? body.left(point) : body;
    const QString fractionDigits = point >= 0 ? body.mid(point + 1) : QString();
    if (integerDigits.isEmpty() && fractionDigits.isEmpty())
        return std::nullopt;
    const QString all = integerDigits + fractionDigits;
    for (const QChar c : all) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // The places are counted as typed, so even trailing zeros beyond 18 make the text invalid.
    if (fractionDigits.size() > maxScale)
        return std::nullopt;
    Int128 units = 0;
    for (const QChar c : all) {
        units = units * 10 + (c.unicode() - u'0');
        // Checking after every digit keeps long input from overflowing the 128-bit sum as well.
        if (units > maxUnits)
            return std::nullopt;
    }
    const auto normalized = normalize(negative ? -units : units, int(fractionDigits.size()));
    if (!normalized)
        return std::nullopt;
    return Decimal(normalized->units, normalized->scale);
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= m_scale)
        return *this;
    // Negative `decimals` count as 0, so integer digits are never rounded away.
    const auto normalized = normalize(dropDigits(m_units, m_scale - std::max(decimals, 0)), std::max(decimals, 0));
    return Decimal(normalized->units, normalized->scale);
}

Decimal Decimal::roundedToSignificant(int digits) const
{
    const int excess = digitCount(m_units) - digits;
    if (excess <= 0)
        return *this;
    // The drop is limited to the decimal places present. 123.456 to 4 digits has 2 in excess and
    // becomes 123.5; 123456 at scale 0 stays whole.
    return rounded(m_scale - std::min(excess, m_scale));
}

std::optional<Decimal> Decimal::add(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    // Both operands are brought to the larger scale first: 1.5 + 0.25 is 150 + 25 at scale 2. With
    // scales up to 18 the sum stays near 2 x 10^37, inside 128 bits.
    const Int128 sum = Int128(a.m_units) * powerOfTen(scale - a.m_scale) + Int128(b.m_units) * powerOfTen(scale - b.m_scale);
    const auto normalized = normalize(sum, scale);
    if (!normalized)
        return std::nullopt;
    return Decimal(normalized->units, normalized->scale);
}

std::optional<Decimal> Decimal::subtract(const Decimal &a, const Decimal &b)
{
    return add(a, b.negated());
}

std::optional<Decimal> Decimal::multiply(const Decimal &a, const Decimal &b)
{
    const auto normalized = normalize(Int128(a.m_units) * Int128(b.m_units), a.m_scale + b.m_scale);
    if (!normalized)
        return std::nullopt;
    return Decimal(normalized->units, normalized->scale);
}

std::optional<Decimal> Decimal::divide(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return std::nullopt;
    // 19 extra digits keep the numerator inside 128 bits; the cut quotient is rounded once by normalize().
    constexpr int extraDigits = 19;
    const Int128 quotient = Int128(a.m_units) * powerOfTen(extraDigits) / Int128(b.m_units);
    const auto normalized = normalize(quotient, a.m_scale + extraDigits - b.m_scale);
    if (!normalized)
        return std::nullopt;
    return Decimal(normalized->units, normalized->scale);
}

QString Decimal::toString() const
{
    // Negating in unsigned arithmetic is defined even for the lowest 64-bit value.
    const quint64 magnitude = m_units < 0 ? quint64(0) - quint64(m_units) : quint64(m_units);
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        // Padding guarantees a digit before the point: 5 at scale 2 becomes "005", then "0.05".
        digits = digits.rightJustified(m_scale + 1, u'0');
        digits.insert(digits.size() - m_scale, u'.');
    }
    return m_units < 0 ? u'-' + digits : digits;
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    // Compared at a common scale, so 1.5 and 1.50 are equal.
    const int scale = std::max(a.m_scale, b.m_scale);
    const Int128 left = Int128(a.m_units) * powerOfTen(scale - a.m_scale);
    const Int128 right = Int128(b.m_units) * powerOfTen(scale - b.m_scale);
    return left < right ? std::strong_ordering::less
                        : (left > right ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace controls
