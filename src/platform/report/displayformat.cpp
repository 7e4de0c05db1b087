/*
 * Renders numbers, dates and times through layout masks. formatValue picks the route by the
 * value's kind; formatNumber and formatDateTime then fetch the parsed form of the mask from a
 * per-thread cache and append the result piece by piece to a stack buffer, from which the string
 * is made. Number masks are parsed into up to three sections, date masks into a list of pieces.
 * Parsing happens when a mask is not in the cache, so a parsed mask must depend on nothing but its
 * text.
 */
#include "displayformat.h"

#include "platform/data/brazilian.h"
#include "platform/data/columntext.h"

#include <QStringList>
#include <QVarLengthArray>

#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::report {

using platform::data::Decimal;
namespace brazil = platform::data::brazil;

namespace {

// The characters of a formatted value, gathered before its string is made once.
using Characters = QVarLengthArray<char16_t, 64>;

void append(Characters &text, QStringView part)
{
    text.append(part.utf16(), part.size());
}

QString toString(const Characters &text)
{
    return QString(reinterpret_cast<const QChar *>(text.constData()), text.size());
}

// Splits at ";" outside quotes.
QStringList splitSections(const QString &mask)
{
    // Starting with one empty section means that even an empty mask yields a section. Quotes stay
    // in the pieces because parseSection and literalText still have to interpret them: 0;'a;b'
    // splits into 0 and 'a;b'.
    QStringList sections { QString() };
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

// A literal piece of a mask: quotes removed, "$" as the Brazilian currency symbol.
QString literalText(const QString &piece)
{
    QString text;
    QChar quote;
    for (int i = 0; i < piece.size(); ++i) {
        const QChar c = piece.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                text.append(c);
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'$') {
            text.append(QString::fromUtf16(brazil::currencySymbol));
            // The symbol is set apart by one space whether or not the mask has it, so $0.00 and $
            // 0.00 print alike. A quoted $ never gets here and stays as written.
            if (i + 1 >= piece.size() || piece.at(i + 1) != u' ')
                text.append(u' ');
        } else {
            text.append(c);
        }
    }
    return text;
}

// One section of a number mask. Values are rounded to decimalMaximum places, and trailing zeros
// are then dropped down to decimalMinimum.
struct NumberSection
{
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    int integerMinimum = 0;
    int decimalMinimum = 0;
    int decimalMaximum = 0;
    bool thousands = false;
};

// Works in two passes: the first finds the span from the first to the last digit place, the second
// counts the places within it. What lies outside the span becomes prefix and suffix. The mask
// #,##0.0# gives thousands, integerMinimum 1, decimalMinimum 1 and decimalMaximum 2.
NumberSection parseSection(const QString &section)
{
    NumberSection parsed;
    int first = -1;
    int last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // A point or comma belongs to the number after a digit place has been seen; before
            // that it is part of the prefix.
            quote = c;
        } else if (c == u'0' || c == u'#' || ((c == u'.' || c == u',') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section without digit places is pure text, and formatNumber prints it in place of the
    // value.
    if (first < 0) {
        parsed.prefix = literalText(section);
        return parsed;
    }
    parsed.hasDigits = true;
    parsed.prefix = literalText(section.left(first));
    parsed.suffix = literalText(section.mid(last + 1));
    bool afterPoint = false;
    for (QChar c : section.mid(first, last - first + 1)) {
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            parsed.thousands = true;
        } else if (c == u'0') {
            if (afterPoint) {
                ++parsed.decimalMaximum;
                // A 0 makes the optional places before it required too, so 0.#0 always shows two
                // decimals.
                parsed.decimalMinimum = parsed.decimalMaximum;
            } else {
                ++parsed.integerMinimum;
            }
        } else if (c == u'#' && afterPoint) {
            ++parsed.decimalMaximum;
        }
    }
    return parsed;
}

// Appends the digits of a non-negative value already rounded to the section's decimals.
void appendDigits(Characters &out, Decimal rounded, const NumberSection &section)
{
    char plain[32]; // the unscaled digits, at least one before the point
    auto [end, error]
        = std::to_chars(plain, plain + sizeof plain, quint64(rounded.unscaled < 0 ? 0 : rounded.unscaled));
    int length = int(end - plain);
    const int scale = qMax(0, rounded.scale);
    // Pads with zeros on the left until one digit stands before the point: unscaled 5 at scale 2
    // becomes 005, read as 0.05. The ranges can overlap, hence memmove.
    if (length <= scale) {
        std::memmove(plain + scale + 1 - length, plain, std::size_t(length));
        std::memset(plain, '0', std::size_t(scale + 1 - length));
        length = scale + 1;
    }
    int integerSize = length - scale;
    int fractionSize = scale;
    while (fractionSize > section.decimalMinimum && plain[integerSize + fractionSize - 1] == '0')
        --fractionSize;
    // Without a required integer digit the lone zero goes: 0.5 through #.00 prints ,50 and zero
    // through # prints nothing.
    if (integerSize == 1 && plain[0] == '0' && section.integerMinimum == 0)
        integerSize = 0;
    const int padding = qMax(0, section.integerMinimum - integerSize);
    const int digits = integerSize + padding;
    for (int i = 0; i < digits; ++i) {
        // Places are counted from the right and include the padding, so 7 through 0,000 prints
        // 0.007 and 1234567 through #,##0 prints 1.234.567.
        if (section.thousands && i > 0 && (digits - i) % 3 == 0)
            out.append(brazil::thousandsSeparator.unicode());
        out.append(i < padding ? u'0' : char16_t(plain[i - padding]));
    }
    if (fractionSize > 0) {
        out.append(brazil::decimalSeparator.unicode());
        // The fraction is found from length - scale, because integerSize may have been cut to 0
        // above.
        for (int i = 0; i < fractionSize; ++i)
            out.append(char16_t(plain[length - scale + i]));
    }
}

// A mask's sections parsed once: reports format every row's values through the same few masks.
struct NumberMask
{
    NumberSection sections[3];
    bool given[3] = { true, false, false }; // the section is there and not empty
};

// A parsed mask from the few that a print uses, found by its text's address first: components keep their masks,
// so most look-ups need neither a hash nor a comparison of texts.
template <typename Parsed, typename Parse> const Parsed &cachedMask(const QString &mask, Parse parse)
{
    // One cache per thread needs no lock. The kept QString shares the mask's characters, so their
    // address cannot come to hold another text while the entry lives. The shared_ptr keeps the
    // parsed mask in place when the vector grows.
    thread_local std::vector<std::pair<QString, std::shared_ptr<const Parsed>>> masks;
    for (const auto &[known, parsed] : masks) {
        if (known.constData() == mask.constData() && known.size() == mask.size())
            return *parsed;
    }
    for (const auto &[known, parsed] : masks) {
        if (known == mask)
            return *parsed;
    }
    // The entry added first goes, and with it the object that earlier calls returned a reference
    // to. Use a reference before looking up further masks.
    if (masks.size() >= 64)
        masks.erase(masks.begin());
    masks.emplace_back(mask, std::make_shared<const Parsed>(parse(mask)));
    return *masks.back().second;
}

const NumberMask &numberMask(const QString &mask)
{
    return cachedMask<NumberMask>(mask, [](const QString &text) {
        const QStringList sections = splitSections(text);
        NumberMask parsed;
        for (int i = 0; i < 3 && i < sections.size(); ++i) {
            parsed.sections[i] = parseSection(sections.at(i));
            // The first section counts as given even when empty. An empty second or third one
            // counts as absent, so 0.00;;'none' still prints negatives through the first section
            // with a minus.
            parsed.given[i] = i == 0 || !sections.at(i).isEmpty();
        }
        return parsed;
    });
}

Decimal roundedFor(Decimal value, const NumberSection &section)
{
    return value.rescaled(section.decimalMaximum);
}

} // namespace

// Chooses the section, then formats the magnitude with that section's own decimals. A negative
// section gets no automatic minus, since it writes its own sign, as in (0.00).
QString formatNumber(Decimal value, const QString &mask)
{
    const NumberMask &parsed = numberMask(mask);
    const NumberSection &positive = parsed.sections[0];
    bool negative = value.unscaled < 0;
    const Decimal magnitude = negative ? -value : value;
    const NumberSection *section = &positive;
    bool sign = false;
    // Zero is judged after rounding to the first section's decimals: with 0.00;(0.00);'none', the
    // value -0.004 prints none. This comes before the sign test so that such a value does not
    // reach the negative section.
    if (parsed.given[2] && roundedFor(magnitude, positive).isZero()) {
        section = &parsed.sections[2];
        negative = false;
    } else if (negative && parsed.given[1]) {
        section = &parsed.sections[1];
    } else if (negative) {
        sign = true;
    }
    if (!section->hasDigits)
        return section->prefix;
    const Decimal rounded = roundedFor(magnitude, *section);
    Characters text;
    // A value that rounds to zero loses its minus, so -0.004 through 0.00 prints 0,00. The sign
    // goes before the prefix: -5 through $0.00 prints -R$ 5,00.
    if (sign && !rounded.isZero())
        text.append(u'-');
    append(text, section->prefix);
    appendDigits(text, rounded, *section);
    append(text, section->suffix);
    return toString(text);
}

QString formatDateTime(const QDateTime &moment, const QString &mask)
{
    return formatDateTime(moment.date(), moment.time(), mask);
}

namespace {

// One piece of a date mask: a literal text or a part of the date or time with its width.
struct DatePiece
{
    enum Kind {
        Literal,
        Day,
        DayName,
        ShortDayName,
        Month,
        MonthName,
        ShortMonthName,
        Year,
        Hour,
        Minute,
        Second,
        Milli
    };
    Kind kind = Literal;
    int width = 1; // 2: zero-padded to two digits (years: 2 or 4, milliseconds: 3)
    QString text;
};

// Reads the mask run by run: equal letters in a row, in either case, form one run, and its length
// picks the piece. Where used is less than the run, the rest is read as a new run, so ddddd gives
// the day's name and then the day number.
std::vector<DatePiece> parseDateMask(const QString &mask)
{
    std::vector<DatePiece> pieces;
    // Set by an hour and cleared by the m or mm that it turns into minutes. In hh:mm dd/mm the
    // first mm is therefore minutes and the second the month.
    bool afterHour = false;
    const int size = int(mask.size());
    auto run = [&](int at) {
        int length = 1;
        while (at + length < size && mask.at(at + length).toLower() == mask.at(at).toLower())
            ++length;
        return length;
    };
    auto literal = [&](const QString &text) {
        // Neighbouring literals are joined into one piece, which spares work when each value is
        // formatted.
        if (pieces.empty() || pieces.back().kind != DatePiece::Literal)
            pieces.push_back({ DatePiece::Literal, 1, {} });
        pieces.back().text += text;
    };
    for (int i = 0; i < size;) {
        const QChar c = mask.at(i);
        const QChar lower = c.toLower();
        if (c == u'\'' || c == u'"') {
            // A quote that is never closed takes the rest of the mask as literal text.
            const qsizetype end = mask.indexOf(c, i + 1);
            literal(mask.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? size : int(end) + 1;
            continue;
        }
        const int length = run(i);
        int used = length;
        const int padded = length >= 2 ? 2 : 1;
        if (lower == u'd') {
            if (length >= 4) {
                pieces.push_back({ DatePiece::DayName, 1, {} });
                used = 4;
            } else {
                pieces.push_back({ length == 3 ? DatePiece::ShortDayName : DatePiece::Day, padded, {} });
            }
        } else if (lower == u'm') {
            if (afterHour && length <= 2) {
                pieces.push_back({ DatePiece::Minute, padded, {} });
                afterHour = false;
            } else if (length >= 4) {
                pieces.push_back({ DatePiece::MonthName, 1, {} });
                used = 4;
            } else {
                pieces.push_back({ length == 3 ? DatePiece::ShortMonthName : DatePiece::Month, padded, {} });
            }
        } else if (lower == u'y') {
            // One or two letters give a two-digit year, three or more the full year; the whole run
            // is used up.
            pieces.push_back({ DatePiece::Year, length <= 2 ? 2 : 4, {} });
        } else if (lower == u'h') {
            pieces.push_back({ DatePiece::Hour, padded, {} });
            used = qMin(length, 2);
            afterHour = true;
        } else if (lower == u'n') {
            pieces.push_back({ DatePiece::Minute, padded, {} });
            used = qMin(length, 2);
        } else if (lower == u's') {
            pieces.push_back({ DatePiece::Second, padded, {} });
            used = qMin(length, 2);
        } else if (lower == u'z') {
            pieces.push_back({ DatePiece::Milli, length >= 3 ? 3 : 1, {} });
            used = qMin(length, 3);
        } else if (c == u'/') {
            literal(brazil::dateSeparator);
            used = 1;
        } else if (c == u':') {
            literal(brazil::timeSeparator);
            used = 1;
        } else {
            literal(c);
            used = 1;
        }
        i += used;
    }
    return pieces;
}

const std::vector<DatePiece> &dateMask(const QString &mask)
{
    return cachedMask<std::vector<DatePiece>>(mask, parseDateMask);
}

// The width is a minimum: 7 at width 3 gives 007, while 2024 at width 1 is not cut.
void appendNumber(Characters &text, int number, int width)
{
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    for (int i = int(end - digits); i < width; ++i)
        text.append(u'0');
    for (const char *digit = digits; digit != end; ++digit)
        text.append(char16_t(*digit));
}

} // namespace

QString formatDateTime(QDate date, QTime time, const QString &mask)
{
    Characters text;
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    for (const DatePiece &piece : dateMask(mask)) {
        switch (piece.kind) {
        case DatePiece::Literal:
            append(text, piece.text);
            break;
        case DatePiece::Day:
            appendNumber(text, day, piece.width);
            break;
        case DatePiece::DayName:
            // Qt numbers the days from Monday 1 to Sunday 7; the remainder turns Sunday into 1,
            // Monday into 2 and Saturday into 7.
            append(text, brazil::dayName(date.dayOfWeek() % 7 + 1)); // Sunday first
            break;
        case DatePiece::ShortDayName:
            append(text, brazil::shortDayName(date.dayOfWeek() % 7 + 1));
            break;
        case DatePiece::Month:
            appendNumber(text, month, piece.width);
            break;
        case DatePiece::MonthName:
            append(text, brazil::monthName(month));
            break;
        case DatePiece::ShortMonthName:
            append(text, brazil::shortMonthName(month));
            break;
        case DatePiece::Year:
            // The remainder leaves 5 for 2005, which the width then pads to 05.
            appendNumber(text, piece.width == 2 ? year % 100 : year, piece.width);
            break;
        case DatePiece::Hour:
            appendNumber(text, time.hour(), piece.width);
            break;
        case DatePiece::Minute:
            appendNumber(text, time.minute(), piece.width);
            break;
        case DatePiece::Second:
            appendNumber(text, time.second(), piece.width);
            break;
        case DatePiece::Milli:
            appendNumber(text, time.msec(), piece.width);
            break;
        }
    }
    return toString(text);
}

QString formatValue(const platform::data::Value &value, platform::data::FieldType type, const QString &mask)
{
    using Kind = platform::data::Value::Kind;
    // Null is settled before any mask, so it prints as empty and never through a zero section.
    if (value.isNull())
        return {};
    if (mask.isEmpty())
        return platform::data::columnText(value, type);
    switch (value.kind()) {
    case Kind::Integer:
        return formatNumber(Decimal { value.toInt64(), 0 }, mask);
    case Kind::Decimal:
        return formatNumber(value.toDecimal(4), mask);
    case Kind::Float:
        // The value is fixed at six decimals first, so digits beyond those cannot reach the mask.
        return formatNumber(Decimal::fromDouble(value.toDouble(), 6), mask);
    case Kind::Date:
        // Midnight fills in the missing time, so hour and minute places in the mask print zeros.
        return formatDateTime(value.toDate(), QTime(0, 0), mask);
    case Kind::Time:
        // The fixed date matters just when the mask has date places, which then print that day.
        return formatDateTime(QDate(1899, 12, 30), value.toTime(), mask);
    case Kind::DateTime:
        return formatDateTime(value.toDateTime(), mask);
    default:
        // Kinds without a number, date or time ignore the mask.
        return platform::data::columnText(value, type);
    }
}

} // namespace platform::report
