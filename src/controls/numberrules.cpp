#include "numberrules.h"

#include "brazilianformat.h"

namespace controls::numberrules {

namespace {

// Integer and fraction digit strings of the value rounded to `decimals` places, the fraction padded.
void splitDigits(const Decimal &value, int decimals, QString &integerDigits, QString &fractionDigits)
{
    const Decimal rounded = value.rounded(decimals).abs();
    const QString plain = rounded.toString();
    const qsizetype point = plain.indexOf(u'.');
    integerDigits = point >= 0 ? plain.left(point) : plain;
    fractionDigits = point >= 0 ? plain.mid(point + 1) : QString();
    fractionDigits = fractionDigits.leftJustified(decimals, u'0');
}

QString compose(const Decimal &value, int decimals, bool thousands)
{
    QString integerDigits;
    QString fractionDigits;
    splitDigits(value, decimals, integerDigits, fractionDigits);
    if (thousands) {
        for (qsizetype at = integerDigits.size() - 3; at > 0; at -= 3)
            integerDigits.insert(at, brazil::thousandsSeparator);
    }
    QString text = integerDigits;
    if (decimals > 0)
        text += brazil::decimalSeparator + fractionDigits;
    const bool negative = !value.rounded(decimals).isZero() && value.isNegative();
    return negative ? u'-' + text : text;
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
    while (integerDigits.size() > 1 && integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
    if (integerDigits.size() > Decimal::maxScale)
        return std::nullopt;
    const qsizetype fractionRoom = Decimal::maxScale - (integerDigits == u"0" ? 0 : integerDigits.size());
    fractionDigits.truncate(fractionRoom);

    QString plain = integerDigits.isEmpty() ? QStringLiteral("0") : integerDigits;
    if (!fractionDigits.isEmpty())
        plain += u'.' + fractionDigits;
    std::optional<Decimal> number = Decimal::fromString(plain);
    if (number && !number->isZero() && text.startsWith(u'-'))
        number = number->negated();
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
    QString text = value.toString();
    text.replace(u'.', brazil::decimalSeparator);
    return text;
}

} // namespace controls::numberrules
