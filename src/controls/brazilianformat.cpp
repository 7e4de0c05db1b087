/*
 * Looks up Portuguese month and short weekday names in fixed tables, giving a null string for
 * numbers out of range.
 */
#include "brazilianformat.h"

#include <array>

namespace controls::brazil {

QString monthName(int month)
{
    static const std::array<const char16_t *, 12> names = { u"janeiro", u"fevereiro", u"março", u"abril", u"maio",
        u"junho", u"julho", u"agosto", u"setembro", u"outubro", u"novembro", u"dezembro" };
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(names[month - 1]);
}

QString shortDayName(int weekdayFromSunday)
{
    static const std::array<const char16_t *, 7> names = { u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb" };
    // Counting starts at 1 for Sunday, so 2 gives "seg"; QDate::dayOfWeek() starts at Monday and
    // needs converting first.
    if (weekdayFromSunday < 1 || weekdayFromSunday > 7)
        return {};
    return QString::fromUtf16(names[weekdayFromSunday - 1]);
}

} // namespace controls::brazil
