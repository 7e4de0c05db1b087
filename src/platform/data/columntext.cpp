/*
 * Turns a stored value into the fixed Brazilian text of a column. The kind of the value chooses
 * the format; the field type matters just for fixed-length text, whose trailing blanks are
 * dropped. Floating-point numbers and dates have helpers of their own, so that neither depends on
 * the process locale. The overload for a field passes its value and data type on.
 */
#include "columntext.h"

#include "platform/os/win1252.h"

#include <cmath>
#include <iterator>

namespace platform::data {

namespace {

// General form with 15 significant digits, the text stored files hold for floating-point values.
QString floatText(double number)
{
    // NaN and the infinities have no digits to take apart and must leave before the scientific
    // form is split.
    if (std::isnan(number))
        return QStringLiteral("NAN");
    if (std::isinf(number))
        return number < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Also catches negative zero, which therefore gets no sign.
    if (number == 0)
        return QStringLiteral("0");

    // "d.dddddddddddddde+XX": the digits and the power of ten of the first one.
    const QString scientific = QString::number(std::fabs(number), 'e', 14);
    const qsizetype ePosition = scientific.indexOf(u'e');
    QString digits = scientific.left(ePosition).remove(u'.');
    const int power = scientific.mid(ePosition + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    // For 1234.5 the digits are "12345" and the power is 3, so four digits stand before the comma:
    // "1234,5".
    const int integerDigits = power + 1;
    // 0.00001 has power -5, giving -4 here, and is still written out as "0,00001"; 0.000001 gives
    // -5 and becomes "1E-6". At the other end 1E15 gives 16 and also takes the exponent form.
    if (integerDigits > 15 || integerDigits < -4) {
        text = digits.left(1);
        if (digits.size() > 1)
            text.append(u',').append(digits.mid(1));
        text.append(u'E').append(QString::number(power));
    } else if (integerDigits <= 0) {
        // 0.05 has the digit "5" and integerDigits -1, so one zero is put between the comma and
        // the digit.
        text = QStringLiteral("0,") + QString(-integerDigits, u'0') + digits;
    } else if (digits.size() <= integerDigits) {
        // Restores the zeros stripped above: 1200 has the digits "12" and needs four places.
        text = digits + QString(integerDigits - digits.size(), u'0');
    } else {
        text = digits.left(integerDigits) + u',' + digits.mid(integerDigits);
    }
    return number < 0 ? u'-' + text : text;
}

// "dd/MM/yyyy", written digit by digit for the four-digit years (what a generator asks of every date it writes).
QString dayMonthYear(QDate date)
{
    const int year = date.year();
    // The digit-by-digit path assumes exactly four year digits; other years and invalid dates go
    // to Qt, which gives empty text for an invalid date.
    if (!date.isValid() || year < 1000 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    const int day = date.day();
    const int month = date.month();
    const char16_t text[] = { char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/', char16_t(u'0' + month / 10),
        char16_t(u'0' + month % 10), u'/', char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
        char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10) };
    return QString(reinterpret_cast<const QChar *>(text), std::size(text));
}

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return end == text.size() ? text : text.left(end);
}

} // namespace

QString columnText(const Value &value, FieldType type)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Value::Kind::Integer:
        return QString::number(value.toInt64());
    case Value::Kind::Decimal:
        return value.toString().replace(u'.', u','); // the shortest form
    case Value::Kind::Float:
        return floatText(value.toDouble());
    case Value::Kind::Text: {
        QString text = value.toString();
        return type == FieldType::FixedChar ? withoutTrailingBlanks(text) : text;
    }
    case Value::Kind::Bytes:
        return platform::os::win1252::decode(value.toBytes());
    case Value::Kind::Date:
        return dayMonthYear(value.toDate());
    case Value::Kind::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case Value::Kind::DateTime: {
        const QDateTime moment = value.toDateTime();
        const QString date = dayMonthYear(moment.date());
        // The comparison includes milliseconds: half a second past midnight is written with "
        // 00:00:00", not as the date alone.
        return moment.time() == QTime(0, 0) ? date : date + moment.time().toString(QStringLiteral(" HH:mm:ss"));
    }
    }
    return {};
}

QString columnText(const platform::data::Field &field)
{
    return columnText(field.value(), field.dataType());
}

} // namespace platform::data
