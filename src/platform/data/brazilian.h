#pragma once

#include <QChar>
#include <QString>

// Fixed Brazilian-Portuguese text rules: separators and the names of months and weekdays as a Brazilian
// installation writes them. Never taken from the process locale.
namespace platform::data::brazil {

inline constexpr QChar dateSeparator = u'/';
inline constexpr QChar timeSeparator = u':';
inline constexpr QChar decimalSeparator = u',';
inline constexpr QChar thousandsSeparator = u'.';
// The currency symbol that a "$" of a number mask stands for.
inline constexpr char16_t currencySymbol[] = u"R$";

// A number typed with thousands separators ("1.234,56", "-1.234.567") without them ("1234,56", "-1234567"); any
// other text as it is (a single "." without a comma stays the decimal point of machine text: "1.5").
QString withoutThousandsSeparators(QStringView text);

// A number as a Brazilian user types it (',' the decimal separator, '.' between groups of three digits:
// "1.234,56", "-0,01", "1.234" for a thousand two hundred thirty-four) in the machine form "1234.56"; empty for
// any other text ("1.5", "1,2,3", "doze").
QString typedNumber(QStringView text);

// "janeiro" .. "dezembro" for month 1..12; empty for another number.
QString monthName(int month);
// "jan" .. "dez".
QString shortMonthName(int month);
// "domingo" .. "sábado" for weekday 1 = Sunday .. 7 = Saturday.
QString dayName(int weekdayFromSunday);
// "dom", "seg", ... "sáb".
QString shortDayName(int weekdayFromSunday);

} // namespace platform::data::brazil
