/*
 * Provides exact arithmetic on the platform's Decimal, with a 128-bit intermediate for each
 * operation. add(), multiply() and divide() pass their raw result to fit(), which keeps as many
 * places as 64 bits allow; the rounding functions only remove places. Results built here pass
 * through normalized(), so they carry no trailing decimal zeros. Operand scales are taken to be 0
 * to 18, which keeps the intermediates within range.
 */
#include "decimalarithmetic.h"

#include <limits>

namespace controls::decimalarithmetic {

namespace {

__extension__ typedef __int128 Int128;

constexpr qint64 maxUnits = std::numeric_limits<qint64>::max();

Int128 powerOfTen(int exponent)
{
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

Int128 magnitude(Int128 value)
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
    // Doubling the remainder avoids a fraction: 2345 with one digit dropped leaves 5, and 10 >= 10
    // rounds it to 235. -2345 gives -235.
    if (magnitude(units % divisor) * 2 >= divisor)
        quotient += units < 0 ? -1 : 1;
    return quotient;
}

int digitCount(Int128 value)
{
    value = magnitude(value);
    int count = 1;
    for (; value >= 10; value /= 10)
        ++count;
    return count;
}

// Brings an exact intermediate result into a Decimal, dropping decimal places (rounded once) as needed.
std::optional<Decimal> fit(Int128 units, int scale)
{
    int drop = std::max(scale - Decimal::maxScale, 0);
    // The first drop that fits keeps the most places. If even dropping all of them leaves too
    // large a number, the integer part does not fit and nothing is returned.
    for (; drop <= scale; ++drop) {
        const Int128 candidate = dropDigits(units, drop);
        if (magnitude(candidate) <= maxUnits)
            return normalized(Decimal { qint64(candidate), scale - drop });
    }
    return std::nullopt;
}

} // namespace

Decimal normalized(const Decimal &value)
{
    Decimal result = value;
    while (result.scale > 0 && result.unscaled % 10 == 0) {
        result.unscaled /= 10;
        --result.scale;
    }
    // The loop above skips a zero whose scale is negative; this gives every zero the scale 0.
    if (result.unscaled == 0)
        result.scale = 0;
    return result;
}

std::optional<Decimal> add(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.scale, b.scale);
    return fit(
        Int128(a.unscaled) * powerOfTen(scale - a.scale) + Int128(b.unscaled) * powerOfTen(scale - b.scale), scale);
}

std::optional<Decimal> subtract(const Decimal &a, const Decimal &b)
{
    return add(a, -b);
}

std::optional<Decimal> multiply(const Decimal &a, const Decimal &b)
{
    // The scales add up: 1.5 x 2.25 is 15 x 225 = 3375 at scale 3, or 3.375. A scale above 18 is
    // cut back by fit().
    return fit(Int128(a.unscaled) * Int128(b.unscaled), a.scale + b.scale);
}

std::optional<Decimal> divide(const Decimal &a, const Decimal &b)
{
    if (b.unscaled == 0)
        return std::nullopt;
    // 19 extra digits keep the numerator inside 128 bits. The quotient is cut there and rounded once by fit():
    // cutting first does not change which way a half rounds.
    constexpr int extraDigits = 19;
    const Int128 quotient = Int128(a.unscaled) * powerOfTen(extraDigits) / Int128(b.unscaled);
    // The extra digits raise the scale and the divisor's scale lowers it. 1/8 gives 125 followed
    // by 16 zeros at scale 19, which ends as 0.125.
    return fit(quotient, a.scale + extraDigits - b.scale);
}

Decimal rounded(const Decimal &value, int decimals)
{
    decimals = std::max(decimals, 0);
    if (decimals >= value.scale)
        return normalized(value);
    return normalized(Decimal { qint64(dropDigits(value.unscaled, value.scale - decimals)), decimals });
}

Decimal roundedToSignificant(const Decimal &value, int digits)
{
    const int excess = digitCount(value.unscaled) - digits;
    if (excess <= 0)
        return normalized(value);
    // Rounding up may carry: 99.96 to 3 digits drops one place and becomes 100.
    return rounded(value, value.scale - std::min(excess, value.scale));
}

} // namespace controls::decimalarithmetic
