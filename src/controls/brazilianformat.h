#pragma once

#include <QDate>
#include <QString>

// Fixed Brazilian-Portuguese text rules for the controls: they never depend on the process locale.
namespace controls::brazil {

inline constexpr QChar dateSeparator = u'/';
inline constexpr QChar decimalSeparator = u',';
inline constexpr QChar thousandsSeparator = u'.';

// "janeiro" .. "dezembro" for month 1..12.
QString monthName(int month);
// "dom", "seg", ... "sáb" for weekday 1 = Sunday .. 7 = Saturday.
QString shortDayName(int weekdayFromSunday);

} // namespace controls::brazil
