#include "wrappedlines.h"

#include "textshaper.h"

#include <algorithm>

namespace platform::report {

namespace {

// The length of the longest start of the text that fits the width: at least one character, never half of a
// surrogate pair.
qsizetype fittingPrefix(TextShaper &shaper, QStringView text, double width)
{
    qsizetype fits = 1;
    qsizetype over = 2;
    while (over < text.size() && shaper.width(text.left(over)) <= width) {
        fits = over;
        over *= 2;
    }
    over = std::min(over, text.size());
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        (shaper.width(text.left(middle)) <= width ? fits : over) = middle;
    }
    if (fits > 1 && text[fits - 1].isHighSurrogate())
        --fits;
    return fits;
}

} // namespace

std::vector<WrappedLine> wrapLines(TextShaper &shaper, const QString &text, double width)
{
    std::vector<WrappedLine> lines;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    for (const QString &paragraph : normalized.split(u'\n')) {
        QString line;
        // The blanks between two words of a line stay as typed; a line break takes them.
        int blanks = 0;
        for (const QString &word : paragraph.split(u' ')) {
            if (word.isEmpty()) {
                ++blanks;
                continue;
            }
            const QString candidate = line.isEmpty() ? word : line + QString(blanks + 1, u' ') + word;
            blanks = 0;
            if (shaper.width(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines.push_back({ line, false });
            // A word wider than the line breaks where the line ends.
            QStringView rest(word);
            while (rest.size() > 1 && shaper.width(rest) > width) {
                const qsizetype fits = fittingPrefix(shaper, rest, width);
                lines.push_back({ rest.left(fits).toString(), false });
                rest = rest.mid(fits);
            }
            line = rest.toString();
        }
        lines.push_back({ line, true });
    }
    while (!lines.empty() && lines.back().text.isEmpty())
        lines.pop_back();
    return lines;
}

} // namespace platform::report
