/*
 * Turns Brazilian number text into machine form and supplies Portuguese month and weekday names
 * from fixed tables. The two number functions differ in strictness: one removes grouping dots and
 * passes other text through, the other accepts a whole typed number or returns empty text. The
 * name functions share one lookup that takes numbers starting at 1.
 */
#include "brazilian.h"

#include <QRegularExpression>

#include <array>

namespace platform::data::brazil {

namespace {

template <std::size_t N> QString pick(const std::array<const char16_t *, N> &names, int number)
{
    // Checked before the subtraction, so 0, a negative number or N + 1 gives empty text instead of
    // an index outside the table.
    if (number < 1 || number > int(N))
        return {};
    return QString::fromUtf16(names[std::size_t(number - 1)]);
}

} // namespace

QString withoutThousandsSeparators(QStringView text)
{
    // The first alternative also matches "1.234", so the condition below additionally asks for a
    // comma or a second dot.
    static const QRegularExpression grouped(
        QStringLiteral("^\\s*[+-]?\\d{1,3}(?:\\.\\d{3})+(?:,\\d*)?\\s*$|^\\s*[+-]?\\d{1,3}(?:\\.\\d{3}){2,}\\s*$"));
    QString result = text.toString();
    // Dots before a comma, or more than one dot, in groups of three digits: thousands separators.
    if ((text.contains(decimalSeparator) || text.count(thousandsSeparator) > 1) && grouped.match(result).hasMatch())
        result.remove(thousandsSeparator);
    return result;
}

QString typedNumber(QStringView text)
{
    static const QRegularExpression typed(QStringLiteral("^([+-]?)(\\d+|\\d{1,3}(?:\\.\\d{3})+)?(?:,(\\d*))?$"));
    const QRegularExpressionMatch match = typed.match(text.trimmed().toString());
    // The pattern makes both digit parts optional; this refuses "", "-" and ",", which would
    // otherwise pass as numbers.
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return {};
    QString number = match.captured(1) + match.captured(2).remove(thousandsSeparator);
    // ",5" has no integer digits and becomes "0.5"; "1.234," has no decimals and becomes "1234".
    if (match.capturedLength(2) == 0)
        number += u'0';
    if (match.capturedLength(3) > 0)
        number += u'.' + match.captured(3);
    return number;
}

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
