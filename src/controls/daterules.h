#pragma once

#include <QDate>
#include <QString>

// The date edits' text rules: normalising what was typed into the mask, emptiness, validity, parsing and
// completion. The separator is the Brazilian "/"; `OverCentury` is the two-digit-year pivot (0 = off).
// The empty date is the null QDate.
namespace controls::daterules {

// Input mask of the editing state ("00/00/0000;_"); every digit is optional.
QString inputMask(bool century, QChar baseChar);
// "00/00/00" or "00/00/0000": what the empty date reads as.
QString emptyPattern(bool century);

// Typed text -> "dd/mm/yyyy" (the year may be longer when more than four digits were typed).
QString normalize(const QString &text, int overCentury, const QDate &today);
// True when the normalised text holds none of the digits 1 to 9.
bool isEmpty(const QString &normalized);
bool isValid(const QString &normalized);
// The date of a valid normalised text; the empty date otherwise.
QDate parse(const QString &normalized);
// A missing year, month or day taken from today (month above 12 -> 12), the day limited to the month's length,
// written in the display format.
QString complete(const QString &normalized, bool century, const QDate &today);
// The date in the display format; empty text for the empty date.
QString format(const QDate &date, bool century);

int daysInMonth(int month, int year);

// Today's date for completion and for the calendar; tests fix it (a null date returns to the system clock).
QDate today();
void setToday(const QDate &date);

} // namespace controls::daterules
