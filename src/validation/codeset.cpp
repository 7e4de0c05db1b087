/*
 * Turns code lists written as text into sets of whole numbers and tests candidate codes against
 * rules built on them. Text goes through CodeSet::parse, and the values are kept sorted and
 * unique, which contains and the difference operator depend on. The small functions at the end
 * fill in a CodeRule for the common cases, and CodeRule::accepts applies it. Bad table text throws
 * std::logic_error, while a candidate code is converted by toInteger or toInteger64, which raise
 * their own error.
 */
#include "codeset.h"

#include <QStringView>

#include <algorithm>
#include <stdexcept>

namespace validation {

namespace {

// Table entries are written by hand in this library: a malformed one is a programming error.
qint64 tableNumber(QStringView text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::logic_error("malformed code table entry: " + text.toString().toStdString());
    return value;
}

} // namespace

CodeSet::CodeSet(const char *text)
    : CodeSet(parse(QString::fromLatin1(text)))
{
}

CodeSet CodeSet::parse(const QString &text)
{
    CodeSet set;
    for (QStringView item : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        const qsizetype dash = item.indexOf(u'-');
        // A dash at position 0 is a minus sign, so -5 is a single value; a range cannot start
        // below zero.
        if (dash <= 0) {
            set.m_values.push_back(tableNumber(item));
            continue;
        }
        QStringView end = item.mid(dash + 1);
        qint64 step = 1;
        if (const qsizetype slash = end.indexOf(u'/'); slash >= 0) {
            step = tableNumber(end.mid(slash + 1));
            end = end.left(slash);
        }
        // 2000-21000/1000 yields 2000, 3000 and so on up to 21000. The step has to be above zero
        // for the loop to end, and a range whose end is below its start adds nothing.
        for (qint64 value = tableNumber(item.left(dash)); value <= tableNumber(end); value += step)
            set.m_values.push_back(value);
    }
    set.normalise();
    return set;
}

void CodeSet::normalise()
{
    // Sorting comes first because unique only drops equal neighbours.
    std::sort(m_values.begin(), m_values.end());
    m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
}

CodeSet CodeSet::operator+(const CodeSet &other) const
{
    CodeSet result = *this;
    result.m_values.insert(result.m_values.end(), other.m_values.begin(), other.m_values.end());
    result.normalise();
    return result;
}

// Both inputs are sorted, as set_difference requires, and its output keeps that order, so
// normalise is not needed. Members of other that are absent here are ignored.
CodeSet CodeSet::operator-(const CodeSet &other) const
{
    CodeSet result;
    std::set_difference(m_values.begin(), m_values.end(), other.m_values.begin(), other.m_values.end(),
        std::back_inserter(result.m_values));
    return result;
}

bool CodeSet::contains(qint64 value) const
{
    return std::binary_search(m_values.begin(), m_values.end(), value);
}

QString CodeSet::joined() const
{
    QStringList texts;
    for (qint64 value : m_values)
        texts << QString::number(value);
    return texts.join(QStringLiteral(", "));
}

CodeSet compositeCodes(const CodeSet &firstDigits, const QString &groupsWithTails, int tailWidth)
{
    qint64 tailScale = 1;
    for (int i = 0; i < tailWidth; ++i)
        tailScale *= 10;
    QStringList codes;
    for (const QString &part : groupsWithTails.split(u';', Qt::SkipEmptyParts)) {
        const QStringList sides = part.split(QStringLiteral(" with "));
        if (sides.size() != 2)
            throw std::logic_error("malformed composite code entry: " + part.toStdString());
        const CodeSet groups = CodeSet::parse(sides[0]);
        const CodeSet tails = CodeSet::parse(QString(sides[1]).replace(QStringLiteral(" or "), QStringLiteral(", ")));
        for (qint64 digit : firstDigits.values()) {
            for (qint64 group : groups.values()) {
                // Digit 1, group 111 and tail 0040 with tailWidth 4 give (1000 + 111) * 10000 + 40
                // = 11110040. The scale restores the leading zeros that the tail loses as a
                // number.
                for (qint64 tail : tails.values())
                    codes << QString::number((digit * 1000 + group) * tailScale + tail);
            }
        }
    }
    return CodeSet::parse(codes.join(u','));
}

bool CodeRule::accepts(const QString &code) const
{
    switch (kind) {
    case Kind::Any:
        return true;
    case Kind::None:
        return false;
    // Counts blanks too and returns before the test for empty text, so an empty code passes
    // whatever emptyValid says.
    case Kind::MaxLength:
        return code.size() <= width;
    default:
        break;
    }
    if (code.trimmed().isEmpty())
        return emptyValid;
    if (kind == Kind::AnyButEmpty)
        return true;
    const QString measured = lengthOfTrimmed ? code.trimmed() : code;
    switch (length) {
    case Length::Free:
        break;
    case Length::Exactly:
        // With otherLengthsValid, a code of another length passes without its value being read.
        if (measured.size() != width)
            return otherLengthsValid;
        break;
    case Length::AtLeast:
        if (measured.size() < width)
            return false;
        break;
    // With width 4, 00 passes, 12 is refused, and 0012 goes on to the set.
    case Length::ShortIsZero:
        if (measured.size() < width)
            return toInteger(code) == 0;
        break;
    }
    if (kind == Kind::Texts)
        return texts.contains(measured);
    return values.contains(wide ? toInteger64(code) : qint64(toInteger(code)));
}

CodeRule anyValue()
{
    return {};
}

CodeRule anyButEmpty()
{
    CodeRule rule;
    rule.kind = CodeRule::Kind::AnyButEmpty;
    return rule;
}

CodeRule noValue()
{
    CodeRule rule;
    rule.kind = CodeRule::Kind::None;
    return rule;
}

CodeRule valuesIn(const CodeSet &values, bool emptyValid)
{
    CodeRule rule;
    rule.kind = CodeRule::Kind::Values;
    rule.values = values;
    rule.emptyValid = emptyValid;
    return rule;
}

CodeRule textsIn(const QStringList &texts, bool emptyValid)
{
    CodeRule rule;
    rule.kind = CodeRule::Kind::Texts;
    rule.texts = texts;
    rule.emptyValid = emptyValid;
    return rule;
}

CodeRule maxLength(int width)
{
    CodeRule rule;
    rule.kind = CodeRule::Kind::MaxLength;
    rule.width = width;
    return rule;
}

// Leaves otherLengthsValid and wide at false. The trimmed flag changes only how the length is
// measured: the value is still read from the text as given.
CodeRule valuesOfWidth(CodeRule::Length length, int width, const CodeSet &values, bool trimmed, bool emptyValid)
{
    CodeRule rule = valuesIn(values, emptyValid);
    rule.length = length;
    rule.width = width;
    rule.lengthOfTrimmed = trimmed;
    return rule;
}

} // namespace validation
