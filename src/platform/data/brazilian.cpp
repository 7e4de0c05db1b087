#include "brazilian.h"

#include <array>

namespace platform::data::brazil {

namespace {

template <std::size_t N> QString pick(const std::array<const char16_t *, N> &names, int number)
{
    if (number < 1 || number > int(N))
        return {};
    return QString::fromUtf16(names[std::size_t(number - 1)]);
}

} // namespace

QString monthName(int month)
{
    static const std::array<const char16_t *, 12> names = { u"janeiro", u"fevereiro", u"março", u"abril", u"maio",
        u"junho", u"julho", u"agosto", u"setembro", u"outubro", u"novembro", u"dezembro" };
    return pick(names, month);
}

QString shortMonthName(int month)
{
    return monthName(month).left(3);
}

QString dayName(int weekdayFromSunday)
{
    static const std::array<const char16_t *, 7> names
        = { u"domingo", u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira", u"sexta-feira", u"sábado" };
    return pick(names, weekdayFromSunday);
}

QString shortDayName(int weekdayFromSunday)
{
    static const std::array<const char16_t *, 7> names = { u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb" };
    return pick(names, weekdayFromSunday);
}

} // namespace platform::data::brazil
