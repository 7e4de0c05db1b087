/*
 * Converts between the edits' text and Decimal values. read() sorts the digits to either side of
 * the separator and builds a scaled integer from them; fixed() and withThousands() share
 * compose(), while general() only normalizes and swaps the decimal point.
 */
#include "numberrules.h"

#include "brazilianformat.h"
#include "decimalarithmetic.h"

namespace controls::numberrules {

namespace {

QString compose(const Decimal &value, int decimals, bool thousands)
{
    const Decimal rounded = decimalarithmetic::rounded(value, decimals);
    const QString plain = decimalarithmetic::absolute(rounded).toString();
    const qsizetype point = plain.indexOf(u'.');
    QString integerDigits = point >= 0 ? plain.left(point) : plain;
    const QString fractionDigits = (point >= 0 ? plain.mid(point + 1) : QString()).leftJustified(decimals, u'0');
    if (thousands) {
        // Working from the right keeps the remaining positions valid: 1234567 gets a separator at
        // 4, then at 1, giving 1.234.567.
        for (qsizetype at = integerDigits.size() - 3; at > 0; at -= 3)
            integerDigits.insert(at, brazil::thousandsSeparator);
    }
    QString text = integerDigits;
    if (decimals > 0)
        text += brazil::decimalSeparator + fractionDigits;
    // The sign comes from the rounded value, so -0,001 with two decimals shows as 0,00 without a
    // minus.
    return rounded.unscaled < 0 ? u'-' + text : text;
}

} // namespace

std::optional<Decimal> read(const QString &text)
{
    QString integerDigits;
    QString fractionDigits;
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            (separatorSeen ? fractionDigits : integerDigits).append(c);
        else if (c == brazil::decimalSeparator)
            separatorSeen = true;
    }
    // Leading zeros must not count towards the limit on integer digits.
    while (integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
    if (integerDigits.size() > Decimal::maxScale)
        return std::nullopt;
    // At most 18 digits in all: they always fit in 64 bits.
    fractionDigits.truncate(Decimal::maxScale - integerDigits.size());

    // For "-1.234,50" the digits 1234 and 50 give 123450 units at scale 2; the sign is applied
    // last.
    qint64 units = 0;
    for (const QChar c : integerDigits + fractionDigits)
        units = units * 10 + (c.unicode() - u'0');
    Decimal number = decimalarithmetic::normalized(Decimal { units, int(fractionDigits.size()) });
    if (number.unscaled != 0 && text.startsWith(u'-'))
        number = -number;
    return number;
}

QString fixed(const Decimal &value, int decimals)
{
    return compose(value, decimals, false);
}

QString withThousands(const Decimal &value, int decimals)
{
    return compose(value, decimals, true);
}

QString general(const Decimal &value)
{
    QString text = decimalarithmetic::normalized(value).toString();
    text.replace(u'.', brazil::decimalSeparator);
    return text;
}

} // namespace controls::numberrules
