#pragma once

#include <QString>

#include <vector>

// The lines a text wraps into in a component's width (an internal part of the report engine).
namespace platform::report {

class TextShaper;

struct WrappedLine
{
    QString text;
    bool paragraphEnd = false;
};

// The lines of `text` within `width` (pixels at the measuring resolution): paragraphs at each line break, words
// kept whole unless one alone is wider than the line, the blanks between the words of a line as typed, empty lines
// at the end dropped.
std::vector<WrappedLine> wrapLines(TextShaper &shaper, const QString &text, double width);

} // namespace platform::report
