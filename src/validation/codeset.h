#pragma once

#include "core/helpers/conversion.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <vector>

// Code tables of the courts, kept as data written the way the court publishes them, and the one evaluator of a
// candidate code against them.
namespace validation {

// A set of whole numbers written as "500, 501, 540-544" (ranges inclusive; "2000-21000/1000" steps by 1000).
class CodeSet
{
public:
    CodeSet() = default;
    CodeSet(const char *text); // NOLINT: tables are written as text
    static CodeSet parse(const QString &text);

    CodeSet operator+(const CodeSet &other) const;
    CodeSet operator-(const CodeSet &other) const;
    bool contains(qint64 value) const;
    int size() const { return int(m_values.size()); }
    const std::vector<qint64> &values() const { return m_values; }
    // The members as text, ", " between them.
    QString joined() const;

private:
    void normalise();
    std::vector<qint64> m_values; // sorted, unique
};

// Composite codes d GGG T...: every first digit of `firstDigits` with every group and tail of `groupsWithTails`,
// written "001, 090, 111-115 with 0000; 116, 117 with 0000, 0040 or 0060" (tails of `tailWidth` digits).
CodeSet compositeCodes(const CodeSet &firstDigits, const QString &groupsWithTails, int tailWidth);

// Strict conversions of a whole text: optional leading blanks, a sign, decimal digits; anything else raises
// std::invalid_argument "'<text>' não é um valor inteiro válido".
inline int toInteger(const QString &text)
{
    return core::parseInteger(text);
}
inline qint64 toInteger64(const QString &text)
{
    return core::parseInteger64(text);
}

// What a table row accepts. The tests run in the order: emptiness, length or text, value.
struct CodeRule
{
    enum class Kind {
        Any, // every text, not read
        AnyButEmpty,
        None,
        Values, // the value of the text is a member of `values`
        Texts, // the text is one of `texts`
        MaxLength, // any text of at most `width` characters
    };
    enum class Length {
        Free,
        Exactly, // other lengths refused (or accepted with `otherLengthsValid`)
        AtLeast,
        ShortIsZero, // shorter than `width`: valid only when its value is 0
    };

    Kind kind = Kind::Any;
    CodeSet values;
    QStringList texts;
    bool emptyValid = false;
    Length length = Length::Free;
    int width = 0;
    bool lengthOfTrimmed = false; // the length (and a text) looked at without the surrounding blanks
    bool otherLengthsValid = false;
    bool wide = false; // values beyond 32 bits (read as 64-bit numbers)

    // Whether `code` is accepted; may raise the conversion error.
    bool accepts(const QString &code) const;
};

CodeRule anyValue();
CodeRule anyButEmpty();
CodeRule noValue();
CodeRule valuesIn(const CodeSet &values, bool emptyValid = false);
CodeRule textsIn(const QStringList &texts, bool emptyValid = false);
CodeRule maxLength(int width);
// A value of exactly / at least `width` characters.
CodeRule valuesOfWidth(
    CodeRule::Length length, int width, const CodeSet &values, bool trimmed, bool emptyValid = false);

constexpr int FirstYear = std::numeric_limits<int>::min();
constexpr int LastYear = std::numeric_limits<int>::max();

// One row of a state's table: the exercises it covers (inclusive) and its rule.
template <typename Rule> struct YearRow
{
    int from;
    int to;
    Rule rule;
};

// The row covering `year`; nullptr when none does.
template <typename Rule> const Rule *ruleForYear(const QList<YearRow<Rule>> &rows, int year)
{
    for (const YearRow<Rule> &row : rows) {
        if (year >= row.from && year <= row.to)
            return &row.rule;
    }
    return nullptr;
}

} // namespace validation
