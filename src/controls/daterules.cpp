/*
 * Turns the loose text of a date edit into a date and back. The text first goes through normalize,
 * which gives it fixed positions for day, month and four-digit year; isEmpty, isValid, parse and
 * complete then read those positions, so they expect normalised text. Completion and the guessing
 * of a century depend on a current date handed in by the caller, usually the one from today, which
 * can be pinned to a fixed value.
 */
#include "daterules.h"

#include "brazilianformat.h"

#include <QStringList>

namespace controls::daterules {

namespace {

struct DateParts
{
    int day = 0;
    int month = 0;
    int year = 0;
};

// Blanks inside the slice are dropped, and a slice with no digits left counts as 0, which the
// callers treat as a missing part.
int readNumber(const QString &normalized, int from, int length)
{
    QString digits = normalized.mid(from, length);
    digits.remove(u' ');
    return digits.isEmpty() ? 0 : digits.toInt();
}

// The offsets fit "dd/mm/yyyy". A longer year is cut to its first four digits, so "01/02/20245"
// reads as 2024.
DateParts readParts(const QString &normalized)
{
    return { readNumber(normalized, 0, 2), readNumber(normalized, 3, 2), readNumber(normalized, 6, 4) };
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

QDate &fixedToday()
{
    static QDate date;
    return date;
}

} // namespace

QDate today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setToday(const QDate &date)
{
    fixedToday() = date;
}

// A month outside 1 to 12 gives 0, so no day can fit in it.
int daysInMonth(int month, int year)
{
    static constexpr int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

QString inputMask(bool century, QChar baseChar)
{
    return (century ? QStringLiteral("00/00/0000;") : QStringLiteral("00/00/00;")) + baseChar;
}

QString emptyPattern(bool century)
{
    return century ? QStringLiteral("00/00/0000") : QStringLiteral("00/00/00");
}

QString normalize(const QString &text, int overCentury, const QDate &today)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == brazil::dateSeparator)
            kept.append(c);
    }
    // The two extra separators guarantee three fields, so at(2) exists even for an empty text,
    // which ends up as "00/00/0000".
    kept += brazil::dateSeparator;
    kept += brazil::dateSeparator;
    const QStringList fields = kept.split(brazil::dateSeparator);

    const auto twoDigits = [](const QString &field) { return (QStringLiteral("00") + field).right(2); };
    const QString day = twoDigits(fields.at(0));
    const QString month = twoDigits(fields.at(1));

    QString year = fields.at(2);
    if (year.isEmpty()) {
        year = QStringLiteral("0000");
    } else if (year.size() < 4) {
        // The missing leading digits come from the reference year. With today in 2025 and a pivot
        // of 50, "24" becomes 2024, while "75" lies above the pivot, takes 1925 as reference and
        // becomes 1975. Three-digit years ignore the pivot.
        int referenceYear = today.year();
        if (overCentury != 0 && year.toInt() > overCentury && year.size() < 3)
            referenceYear -= 100;
        year = QString::number(referenceYear).rightJustified(4, u'0').left(4 - year.size()) + year;
    }
    return day + brazil::dateSeparator + month + brazil::dateSeparator + year;
}

bool isEmpty(const QString &normalized)
{
    for (const QChar c : normalized) {
        if (c >= u'1' && c <= u'9')
            return false;
    }
    return true;
}

bool isValid(const QString &normalized)
{
    const DateParts parts = readParts(normalized);
    return parts.day != 0 && parts.month >= 1 && parts.month <= 12 && parts.year != 0
        && parts.day <= daysInMonth(parts.month, parts.year);
}

QDate parse(const QString &normalized)
{
    if (isEmpty(normalized) || !isValid(normalized))
        return {};
    const DateParts parts = readParts(normalized);
    return QDate(parts.year, parts.month, parts.day);
}

QString complete(const QString &normalized, bool century, const QDate &today)
{
    // The year is settled first and the day last, because the length of February depends on both
    // other parts. With today in 2025, "31/02/0000" becomes 28/02/2025.
    DateParts parts = readParts(normalized);
    if (parts.year == 0)
        parts.year = today.year();
    if (parts.month == 0)
        parts.month = today.month();
    else if (parts.month > 12)
        parts.month = 12;
    if (parts.day == 0)
        parts.day = today.day();
    parts.day = std::min(parts.day, daysInMonth(parts.month, parts.year));
    return format(QDate(parts.year, parts.month, parts.day), century);
}

QString format(const QDate &date, bool century)
{
    if (!date.isValid())
        return {};
    const QString year = QString::number(date.year()).rightJustified(4, u'0');
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(century ? year : year.right(2));
}

} // namespace controls::daterules
