#include "decimal.h"

#include "brazilian.h"

#include <cmath>
#include <stdexcept>

namespace platform::data {

qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

namespace {

__extension__ using Int128 = __int128;

qint64 divideRounded(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
        return quotient + (value < 0 ? -1 : 1);
    return quotient;
}

qint64 multiplyChecked(qint64 value, qint64 factor)
{
    qint64 result = 0;
    if (__builtin_mul_overflow(value, factor, &result))
        throw std::overflow_error("número fora da faixa dos valores decimais");
    return result;
}

} // namespace

Decimal Decimal::parse(QStringView text, int scale, bool *ok)
{
    if (ok)
        *ok = false;
    QStringView rest = text.trimmed();
    QString ungrouped;
    if (rest.contains(brazil::thousandsSeparator)
        && (rest.contains(brazil::decimalSeparator) || rest.count(brazil::thousandsSeparator) > 1)) {
        ungrouped = brazil::withoutThousandsSeparators(rest);
        rest = ungrouped;
    }
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    qint64 digitsValue = 0;
    int decimals = 0;
    bool seenSeparator = false;
    bool seenDigit = false;
    int roundingDigit = -1;
    for (const QChar character : rest) {
        if (character == u'.' || character == u',') {
            if (seenSeparator)
                return {};
            seenSeparator = true;
            continue;
        }
        if (!character.isDigit() || character.unicode() > 0x7F)
            return {};
        seenDigit = true;
        const int digit = character.unicode() - u'0';
        if (seenSeparator && decimals >= scale) {
            if (roundingDigit < 0)
                roundingDigit = digit;
            continue;
        }
        if (__builtin_mul_overflow(digitsValue, qint64(10), &digitsValue)
            || __builtin_add_overflow(digitsValue, qint64(digit), &digitsValue))
            return {};
        if (seenSeparator)
            ++decimals;
    }
    if (!seenDigit)
        return {};
    qint64 unscaledValue = 0;
    if (__builtin_mul_overflow(digitsValue, powerOfTen(scale - decimals), &unscaledValue))
        return {};
    if (roundingDigit >= 5)
        ++unscaledValue;
    if (ok)
        *ok = true;
    return { negative ? -unscaledValue : unscaledValue, scale };
}

Decimal Decimal::fromDouble(double value, int scale)
{
    const double scaledValue = std::round(value * double(powerOfTen(scale)));
    if (!std::isfinite(scaledValue) || std::fabs(scaledValue) > 9.2e18)
        throw std::overflow_error("número fora da faixa dos valores decimais");
    return { qint64(scaledValue), scale };
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale == scale)
        return *this;
    if (newScale > scale)
        return { multiplyChecked(unscaled, powerOfTen(newScale - scale)), newScale };
    return { divideRounded(unscaled, powerOfTen(scale - newScale)), newScale };
}

double Decimal::toDouble() const
{
    return double(unscaled) / double(powerOfTen(scale));
}

QString Decimal::toString() const
{
    const bool negative = unscaled < 0;
    // Work on the magnitude as unsigned so the smallest 64-bit value prints too.
    const quint64 magnitude = negative ? quint64(0) - quint64(unscaled) : quint64(unscaled);
    QString digits = QString::number(magnitude);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    return negative ? u'-' + digits : digits;
}

QString Decimal::toShortString() const
{
    QString text = toString();
    if (scale > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == u"-0" ? QStringLiteral("0") : text;
}

Decimal operator+(Decimal a, Decimal b)
{
    const int scale = std::max(a.scale, b.scale);
    qint64 sum = 0;
    if (__builtin_add_overflow(a.rescaled(scale).unscaled, b.rescaled(scale).unscaled, &sum))
        throw std::overflow_error("número fora da faixa dos valores decimais");
    return { sum, scale };
}

Decimal operator-(Decimal a, Decimal b)
{
    return a + (-b);
}

std::strong_ordering operator<=>(Decimal a, Decimal b)
{
    if (a.scale == b.scale)
        return a.unscaled <=> b.unscaled;
    // Compare at the larger scale in 128 bits so no rescale can overflow.
    const int scale = std::max(a.scale, b.scale);
    const Int128 left = Int128(a.unscaled) * powerOfTen(scale - a.scale);
    const Int128 right = Int128(b.unscaled) * powerOfTen(scale - b.scale);
    return left <=> right;
}

} // namespace platform::data
