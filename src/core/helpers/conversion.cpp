/*
 * Converts decimal text to integers strictly. parseInteger64 scans the characters itself,
 * parseInteger narrows its result to 32 bits, and both reject bad input through conversionError
 * with the whole original text.
 */
#include "conversion.h"
#include "platform/data/invalidinteger.h"

#include <limits>
#include <stdexcept>

namespace core {

namespace {

[[noreturn]] void conversionError(const QString &text)
{
    platform::data::throwInvalidInteger(text);
}

} // namespace

qint64 parseInteger64(const QString &text)
{
    qsizetype position = 0;
    while (position < text.size() && text[position] == u' ')
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == u'-' || text[position] == u'+')) {
        negative = text[position] == u'-';
        ++position;
    }
    if (position == text.size())
        conversionError(text);
    quint64 value = 0;
    // This is 2^63, one above the largest qint64: as a magnitude it is valid only behind a minus
    // sign, which the check after the loop enforces.
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max()) + 1;
    for (; position < text.size(); ++position) {
        const char16_t character = text[position].unicode();
        if (character < u'0' || character > u'9')
            conversionError(text);
        const quint64 digit = character - u'0';
        // Testing before multiplying keeps value * 10 + digit within the limit, so the unsigned
        // arithmetic cannot wrap.
        if (value > (limit - digit) / 10)
            conversionError(text);
        value = value * 10 + digit;
    }
    if (!negative && value == limit)
        conversionError(text);
    // Negating while unsigned avoids signed overflow for 2^63, which becomes the smallest qint64.
    return negative ? qint64(0 - value) : qint64(value);
}

int parseInteger(const QString &text)
{
    const qint64 value = parseInteger64(text);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        conversionError(text);
    return int(value);
}

} // namespace core
