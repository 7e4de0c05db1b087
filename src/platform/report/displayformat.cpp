#include "displayformat.h"

#include "platform/data/brazilian.h"
#include "platform/data/columntext.h"

#include <QStringList>

namespace platform::report {

using platform::data::Decimal;
namespace brazil = platform::data::brazil;

namespace {

// Splits at ";" outside quotes.
QStringList splitSections(const QString &mask)
{
    QStringList sections { QString() };
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

// A literal piece of a mask: quotes removed, "$" as the Brazilian currency symbol.
QString literalText(const QString &piece)
{
    QString text;
    QChar quote;
    for (int i = 0; i < piece.size(); ++i) {
        const QChar c = piece.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                text.append(c);
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'$') {
            text.append(QString::fromUtf16(brazil::currencySymbol));
            if (i + 1 >= piece.size() || piece.at(i + 1) != u' ')
                text.append(u' ');
        } else {
            text.append(c);
        }
    }
    return text;
}

struct NumberSection
{
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    int integerMinimum = 0;
    int decimalMinimum = 0;
    int decimalMaximum = 0;
    bool thousands = false;
};

NumberSection parseSection(const QString &section)
{
    NumberSection parsed;
    int first = -1;
    int last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#' || ((c == u'.' || c == u',') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        parsed.prefix = literalText(section);
        return parsed;
    }
    parsed.hasDigits = true;
    parsed.prefix = literalText(section.left(first));
    parsed.suffix = literalText(section.mid(last + 1));
    bool afterPoint = false;
    for (QChar c : section.mid(first, last - first + 1)) {
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            parsed.thousands = true;
        } else if (c == u'0') {
            if (afterPoint) {
                ++parsed.decimalMaximum;
                parsed.decimalMinimum = parsed.decimalMaximum;
            } else {
                ++parsed.integerMinimum;
            }
        } else if (c == u'#' && afterPoint) {
            ++parsed.decimalMaximum;
        }
    }
    return parsed;
}

QString groupThousands(const QString &digits)
{
    QString grouped;
    const int size = int(digits.size());
    for (int i = 0; i < size; ++i) {
        if (i > 0 && (size - i) % 3 == 0)
            grouped.append(brazil::thousandsSeparator);
        grouped.append(digits.at(i));
    }
    return grouped;
}

// The digits of a non-negative value already rounded to the section's decimals.
QString numberText(Decimal rounded, const NumberSection &section)
{
    QString plain = rounded.toString(); // "1234.50"
    if (plain.startsWith(u'-'))
        plain.remove(0, 1);
    const qsizetype point = plain.indexOf(u'.');
    QString integer = point < 0 ? plain : plain.left(point);
    QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    while (fraction.size() > section.decimalMinimum && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (integer == u"0" && section.integerMinimum == 0)
        integer.clear();
    while (integer.size() < section.integerMinimum)
        integer.prepend(u'0');
    if (section.thousands)
        integer = groupThousands(integer);
    return fraction.isEmpty() ? integer : integer + brazil::decimalSeparator + fraction;
}

Decimal roundedFor(Decimal value, const NumberSection &section)
{
    return value.rescaled(section.decimalMaximum);
}

} // namespace

QString formatNumber(Decimal value, const QString &mask)
{
    const QStringList sections = splitSections(mask);
    const NumberSection positive = parseSection(sections.at(0));
    bool negative = value.unscaled < 0;
    const Decimal magnitude = negative ? -value : value;
    NumberSection section = positive;
    bool sign = false;
    if (sections.size() >= 3 && !sections.at(2).isEmpty() && roundedFor(magnitude, positive).isZero()) {
        section = parseSection(sections.at(2));
        negative = false;
    } else if (negative && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        section = parseSection(sections.at(1));
    } else if (negative) {
        sign = true;
    }
    if (!section.hasDigits)
        return section.prefix;
    const Decimal rounded = roundedFor(magnitude, section);
    const QString text = section.prefix + numberText(rounded, section) + section.suffix;
    return sign && !rounded.isZero() ? u'-' + text : text;
}

QString formatDateTime(const QDateTime &moment, const QString &mask)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text;
    bool afterHour = false;
    const int size = int(mask.size());
    auto run = [&](int at) {
        int length = 1;
        while (at + length < size && mask.at(at + length).toLower() == mask.at(at).toLower())
            ++length;
        return length;
    };
    auto padded = [](int number, int width) { return QString::number(number).rightJustified(width, u'0'); };
    for (int i = 0; i < size;) {
        const QChar c = mask.at(i);
        const QChar lower = c.toLower();
        if (c == u'\'' || c == u'"') {
            const qsizetype end = mask.indexOf(c, i + 1);
            text += mask.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? size : int(end) + 1;
            continue;
        }
        const int length = run(i);
        int used = length;
        if (lower == u'd') {
            const int weekday = date.dayOfWeek() % 7 + 1; // Sunday first
            if (length >= 4) {
                text += brazil::dayName(weekday);
                used = 4;
            } else if (length == 3) {
                text += brazil::shortDayName(weekday);
            } else {
                text += length == 2 ? padded(date.day(), 2) : QString::number(date.day());
            }
        } else if (lower == u'm') {
            if (afterHour && length <= 2) {
                text += length == 2 ? padded(time.minute(), 2) : QString::number(time.minute());
                afterHour = false;
            } else if (length >= 4) {
                text += brazil::monthName(date.month());
                used = 4;
            } else if (length == 3) {
                text += brazil::shortMonthName(date.month());
            } else {
                text += length == 2 ? padded(date.month(), 2) : QString::number(date.month());
            }
        } else if (lower == u'y') {
            text += length <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        } else if (lower == u'h') {
            text += length >= 2 ? padded(time.hour(), 2) : QString::number(time.hour());
            used = qMin(length, 2);
            afterHour = true;
        } else if (lower == u'n') {
            text += length >= 2 ? padded(time.minute(), 2) : QString::number(time.minute());
            used = qMin(length, 2);
        } else if (lower == u's') {
            text += length >= 2 ? padded(time.second(), 2) : QString::number(time.second());
            used = qMin(length, 2);
        } else if (lower == u'z') {
            text += length >= 3 ? padded(time.msec(), 3) : QString::number(time.msec());
            used = qMin(length, 3);
        } else if (c == u'/') {
            text += brazil::dateSeparator;
            used = 1;
        } else if (c == u':') {
            text += brazil::timeSeparator;
            used = 1;
        } else {
            text += c;
            used = 1;
        }
        i += used;
    }
    return text;
}

QString formatValue(const platform::data::Value &value, platform::data::FieldType type, const QString &mask)
{
    using Kind = platform::data::Value::Kind;
    if (value.isNull())
        return {};
    if (mask.isEmpty())
        return platform::data::columnText(value, type);
    switch (value.kind()) {
    case Kind::Integer:
        return formatNumber(Decimal { value.toInt64(), 0 }, mask);
    case Kind::Decimal:
        return formatNumber(value.toDecimal(4), mask);
    case Kind::Float:
        return formatNumber(Decimal::fromDouble(value.toDouble(), 6), mask);
    case Kind::Date:
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), mask);
    case Kind::Time:
        return formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()), mask);
    case Kind::DateTime:
        return formatDateTime(value.toDateTime(), mask);
    default:
        return platform::data::columnText(value, type);
    }
}

} // namespace platform::report
