#include "conversion.h"

#include <limits>
#include <stdexcept>

namespace core {

int parseInteger(const QString &text)
{
    const auto fail = [&text]() -> int {
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    };
    qsizetype position = 0;
    while (position < text.size() && text[position] == u' ')
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == u'-' || text[position] == u'+')) {
        negative = text[position] == u'-';
        ++position;
    }
    if (position == text.size())
        return fail();
    qint64 value = 0;
    for (; position < text.size(); ++position) {
        const char16_t character = text[position].unicode();
        if (character < u'0' || character > u'9')
            return fail();
        value = value * 10 + (character - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return fail();
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        return fail();
    return int(value);
}

} // namespace core
