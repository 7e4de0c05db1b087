/*
 * Reads and writes data packets. Reading sends the binary form to its own reader; otherwise
 * PacketReader turns the bytes into UTF-16, walks the XML once to collect columns, rows and change
 * log, and lets buildRecords() combine them. PacketWriter goes the other way: it settles attribute
 * names, writes the fields, numbers the rows for the change log and then writes the rows in that
 * same order. Both classes serve one document per object, since their result is moved out at the
 * end.
 */
#include "datapacket.h"

#include "binarypacket_p.h"
#include "packetrows_p.h"

#include "platform/os/win1252.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::data {

namespace {

using namespace packet;

// How a field's values are written in the document.
enum class Encoding { Text, WideText, Integer, Boolean, Float, Money, Fixed, Date, Time, DateTime, Base64 };

// One entry per field, at the same index as its definition in the packet. The bounds are used by
// the integer encoding alone.
struct Column
{
    QString attributeName; // as it appears in ROW elements
    Encoding encoding = Encoding::Text;
    qint64 minimum = 0;
    qint64 maximum = 0;
};

// Texts as the document holds them: UTF-16 already, or bytes still to be decoded (each byte one character).
enum class TextMode { Unicode, Ansi, Mixed };

// Latin-1 and Windows-1252 differ only in 0x80-0x9F.
const std::array<QChar, 32> &windows1252Controls()
{
    // Built once, on first use, by decoding the 32 bytes from 0x80 to 0x9F; fromAnsiBytes() then
    // needs just an index per character.
    static const std::array<QChar, 32> table = [] {
        std::array<QChar, 32> result;
        QByteArray bytes;
        for (int byte = 0x80; byte < 0xA0; ++byte)
            bytes.append(char(byte));
        const QString decoded = os::win1252::decode(bytes);
        for (int index = 0; index < 32; ++index)
            result[std::size_t(index)] = decoded.at(index);
        return result;
    }();
    return table;
}

// Expects text made by fromLatin1(), where a character's code is its byte. The character 0x80
// becomes the euro sign; codes of 0xA0 and above mean the same in both encodings, and those above
// 0xFF come from character references, so they stay.
QString fromAnsiBytes(QStringView bytes)
{
    QString text = bytes.toString();
    for (QChar &c : text) {
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = windows1252Controls()[c.unicode() - 0x80];
    }
    return text;
}

// Collects the characters back into bytes and decodes those: the two characters 0xC3 0xA7 become
// "ç". If the bytes are not valid UTF-8, the value is read as Windows-1252 instead of being
// refused.
QString fromUtf8Bytes(QStringView bytes)
{
    QByteArray raw;
    raw.reserve(bytes.size());
    for (const QChar c : bytes) {
        if (c.unicode() > 0xFF)
            return bytes.toString(); // a character reference: already Unicode
        raw.append(char(c.unicode()));
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(raw);
    return decoder.hasError() ? fromAnsiBytes(bytes) : text;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

class PacketReader
{
public:
    // The document is held by reference and must outlive the reader.
    PacketReader(const QByteArray &document, const QString &sourceName)
        : m_document(document)
        , m_source(sourceName)
    {
    }

    DataPacket read()
    {
        decode();
        QXmlStreamReader xml(m_text);
        // The helpers reach the stream through this pointer to a local object, so they can be
        // called only while read() is running.
        m_xml = &xml;
        if (!nextElement() || xml.name() != u"DATAPACKET")
            fail(QStringLiteral("not a data packet (no DATAPACKET element)"));
        bool haveFields = false;
        // ROWDATA needs METADATA ahead of it because row attributes are looked up in the columns
        // collected there. Other children are skipped whole.
        while (nextChildOf(u"DATAPACKET")) {
            if (xml.name() == u"METADATA") {
                readMetadata();
                haveFields = true;
            } else if (xml.name() == u"ROWDATA") {
                if (!haveFields)
                    fail(QStringLiteral("ROWDATA before METADATA"));
                readRows();
            } else {
                xml.skipCurrentElement();
            }
        }
        if (!haveFields)
            fail(QStringLiteral("no METADATA element"));
        checkXml();
        // Done last: the change log stands before the rows in the document and refers to them by
        // number, so both must be complete before they can be joined.
        packet::buildRecords(m_rows, m_changeLog, m_packet, m_source);
        return std::move(m_packet);
    }

private:
    [[noreturn]] void fail(const QString &problem) const { packet::fail(m_source, problem); }

    void checkXml() const
    {
        // The stream reader reports errors through its state rather than by throwing, so this is
        // asked after each move to another element.
        if (m_xml->hasError())
            fail(QStringLiteral("malformed document (line %1, column %2: %3)")
                     .arg(m_xml->lineNumber())
                     .arg(m_xml->columnNumber())
                     .arg(m_xml->errorString()));
    }

    // The next start element anywhere; false at the end of the document.
    bool nextElement()
    {
        while (!m_xml->atEnd()) {
            if (m_xml->readNext() == QXmlStreamReader::StartElement)
                return true;
        }
        checkXml();
        return false;
    }

    // The next child element of the element being read; false at its end tag.
    bool nextChildOf(QStringView parent)
    {
        // The call returns false at an end tag, on an error and at the end of the input alike; the
        // checks that follow let only the parent's own end tag count as a normal finish. This
        // works as long as the caller consumes each child completely, end tag included, before
        // asking for the next.
        const bool found = m_xml->readNextStartElement();
        checkXml();
        if (!found && !(m_xml->isEndElement() && m_xml->name() == parent))
            fail(QStringLiteral("unexpected end of the document inside %1").arg(parent));
        return found;
    }

    // Settles how the bytes are read: a byte order mark comes first, then the encoding named in
    // the XML declaration, then the bytes themselves. m_text and m_mode are set together, because
    // text() relies on the mode to know whether a value still has to be decoded.
    void decode()
    {
        QByteArray bytes = m_document;
        std::optional<QString> declared;
        // The mark decides on UTF-8 here, but a declaration that follows it and names an encoding
        // still replaces this choice.
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            bytes.remove(0, 3);
            declared = QStringLiteral("utf-8");
        } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            // The decoder takes the byte order from the mark, so one branch serves both orders.
            QStringDecoder decoder(QStringDecoder::Utf16);
            m_text = decoder(bytes);
            m_mode = TextMode::Unicode;
            blankDeclaration();
            return;
        }
        if (bytes.startsWith("<?xml")) {
            const qsizetype end = bytes.indexOf("?>");
            if (end < 0)
                fail(QStringLiteral("malformed XML declaration"));
            static const QRegularExpression encodingPattern(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
            // Just the part before "?>" is searched, so an attribute or value further on that
            // contains "encoding=" cannot be mistaken for the declaration's.
            const QRegularExpressionMatch match = encodingPattern.match(QString::fromLatin1(bytes.left(end)));
            if (match.hasMatch())
                declared = match.captured(1).toLower();
        }
        if (declared) {
            if (*declared == u"utf-8" || *declared == u"utf8") {
                QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                m_text = decoder(bytes);
                // A document that declares UTF-8 is held to it. The fallback to Windows-1252 is
                // kept for documents that declare nothing.
                if (decoder.hasError())
                    fail(QStringLiteral("text that is not UTF-8 in a document that declares UTF-8"));
                m_mode = TextMode::Unicode;
            } else if (*declared == u"windows-1252" || *declared == u"cp1252" || *declared == u"iso-8859-1"
                || *declared == u"latin1" || *declared == u"iso8859-1") {
                // Latin-1 maps every byte to the character of the same code, so nothing is lost
                // and the XML can be parsed now; the values get their final characters later, in
                // text().
                m_text = QString::fromLatin1(bytes);
                m_mode = TextMode::Ansi;
            } else {
                fail(QStringLiteral("unsupported encoding \"%1\"").arg(*declared));
            }
        } else {
            m_text = QString::fromLatin1(bytes);
            // Pure ASCII reads the same under the encodings considered here, so its values need no
            // further decoding.
            if (isAscii(m_text)) {
                m_mode = TextMode::Unicode;
            } else {
                QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                QString unicode = decoder(bytes);
                if (decoder.hasError()) {
                    // Bytes that are not UTF-8 as a whole may still hold UTF-8 in some columns.
                    // m_text stays in its Latin-1 form, and text() decides value by value from the
                    // column's kind.
                    m_mode = TextMode::Mixed;
                } else {
                    m_text = std::move(unicode);
                    m_mode = TextMode::Unicode;
                }
            }
        }
        blankDeclaration();
    }

    // The characters are decoded already: the declaration's encoding must not be applied again.
    void blankDeclaration()
    {
        // The declaration is overwritten with blanks, not cut out, and its line breaks stay, so
        // the line and column numbers in error messages still match the source document.
        if (!m_text.startsWith(u"<?xml"))
            return;
        const qsizetype end = m_text.indexOf(u"?>");
        for (qsizetype index = 0; index < end + 2; ++index) {
            if (m_text.at(index) != u'\n' && m_text.at(index) != u'\r')
                m_text[index] = u' ';
        }
    }

    // In a mixed document wide columns are tried as UTF-8 and the others are taken as
    // Windows-1252. Field names are passed as not wide.
    QString text(QStringView raw, bool wide) const
    {
        if (m_mode == TextMode::Unicode)
            return raw.toString();
        if (m_mode == TextMode::Mixed && wide)
            return fromUtf8Bytes(raw);
        return fromAnsiBytes(raw);
    }

    // Metadata ------------------------------------------------------------------------------------------------

    void readMetadata()
    {
        bool haveFields = false;
        while (nextChildOf(u"METADATA")) {
            if (m_xml->name() == u"FIELDS") {
                readFields();
                haveFields = true;
            } else if (m_xml->name() == u"PARAMS") {
                readParams();
            } else {
                m_xml->skipCurrentElement();
            }
        }
        if (!haveFields)
            fail(QStringLiteral("no FIELDS element"));
    }

    void readParams()
    {
        // Taken before the element is skipped, because the reader's attributes belong to the
        // current start element.
        const QXmlStreamAttributes attributes = m_xml->attributes();
        const QStringView changeLog = attributes.value(QStringLiteral("CHANGE_LOG"));
        if (!changeLog.isEmpty()) {
            const QList<QStringView> numbers = changeLog.split(u' ', Qt::SkipEmptyParts);
            // The log is a flat list of number triples: six numbers make two entries, while seven
            // are refused.
            if (numbers.size() % 3 != 0)
                fail(QStringLiteral("malformed CHANGE_LOG"));
            for (qsizetype index = 0; index < numbers.size(); index += 3) {
                bool ok1 = false;
                bool ok2 = false;
                bool ok3 = false;
                m_changeLog.push_back({ numbers.at(index).toInt(&ok1), numbers.at(index + 1).toInt(&ok2),
                    numbers.at(index + 2).toInt(&ok3) });
                // The entry is already in the list at this point, but fail() throws and the whole
                // packet is given up with it.
                if (!ok1 || !ok2 || !ok3)
                    fail(QStringLiteral("malformed CHANGE_LOG"));
            }
        }
        m_xml->skipCurrentElement();
    }

    void readFields()
    {
        while (nextChildOf(u"FIELDS")) {
            if (m_xml->name() != u"FIELD") {
                m_xml->skipCurrentElement();
                continue;
            }
            readField();
        }
        // Rows without columns could not be interpreted, so an empty field list ends the load
        // here.
        if (m_packet.fieldDefs.isEmpty())
            fail(QStringLiteral("no fields"));
    }

    void readField()
    {
        const QXmlStreamAttributes attributes = m_xml->attributes();
        const QString attributeName = attributes.value(QStringLiteral("attrname")).toString();
        if (attributeName.isEmpty())
            fail(QStringLiteral("a FIELD without attrname"));
        const QStringView realName = attributes.value(QStringLiteral("fieldname"));
        FieldDef definition;
        // "fieldname" carries the real name when that cannot serve as an XML attribute; "attrname"
        // is then merely the key used in the rows. The definition gets the real name, and the
        // column below keeps the key.
        definition.name = text(realName.isEmpty() ? QStringView(attributeName) : realName, false);
        const QString type = attributes.value(QStringLiteral("fieldtype")).toString().toLower();
        const QString subtype = attributes.value(QStringLiteral("SUBTYPE")).toString();
        // A missing attribute counts as 0, which later code takes as "no limit given". A negative
        // number or other text is refused with the field's name.
        const auto number = [&](const char16_t *name) {
            const QStringView value = attributes.value(QString::fromUtf16(name));
            if (value.isEmpty())
                return 0;
            bool ok = false;
            const int result = value.toInt(&ok);
            if (!ok || result < 0)
                fail(QStringLiteral("field '%1': invalid %2 \"%3\"")
                         .arg(definition.name, QString::fromUtf16(name), value.toString()));
            return result;
        };
        const int width = number(u"WIDTH");
        // A missing attribute compares unequal, so the field is then optional; the same holds for
        // "readonly".
        definition.required = attributes.value(QStringLiteral("required")).compare(u"true", Qt::CaseInsensitive) == 0;
        definition.readOnly = attributes.value(QStringLiteral("readonly")).compare(u"true", Qt::CaseInsensitive) == 0;

        Column column;
        column.attributeName = attributeName;
        // The bounds come from the declared type, which can be narrower than the field type: "ui2"
        // becomes an Integer field but accepts just 0 to 65535.
        const auto integer = [&](FieldType fieldType, qint64 minimum, qint64 maximum) {
            definition.type = fieldType;
            column.encoding = Encoding::Integer;
            column.minimum = minimum;
            column.maximum = maximum;
        };
        if (type == u"string") {
            definition.type
                = subtype.compare(u"FixedChar", Qt::CaseInsensitive) == 0 ? FieldType::FixedChar : FieldType::String;
            definition.size = width;
        } else if (type == u"string.uni") {
            definition.type = FieldType::String;
            // A WIDTH of 40 means 20 characters.
            definition.size = width / 2; // bytes of UTF-16
            column.encoding = Encoding::WideText;
        } else if (type == u"i1" || type == u"i2" || type == u"ui1") {
            integer(FieldType::SmallInt, type == u"ui1" ? 0 : std::numeric_limits<qint16>::min(),
                type == u"ui1" ? 255 : std::numeric_limits<qint16>::max());
        } else if (type == u"ui2") {
            integer(FieldType::Integer, 0, 65535);
        } else if (type == u"i4") {
            integer(FieldType::Integer, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        } else if (type == u"ui4") {
            // The upper half of the unsigned range does not fit 32 signed bits, so the field takes
            // the next wider type.
            integer(FieldType::LargeInt, 0, std::numeric_limits<quint32>::max());
        } else if (type == u"i8") {
            integer(FieldType::LargeInt, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        } else if (type == u"boolean") {
            definition.type = FieldType::Boolean;
            column.encoding = Encoding::Boolean;
        } else if (type == u"r8" || type == u"r4") {
            // Money shares its field type with ordinary floating-point numbers and is told apart
            // by SUBTYPE. It gets a fixed-point encoding so that amounts do not pass through a
            // double when their text can be read exactly.
            const bool money = subtype.compare(u"Money", Qt::CaseInsensitive) == 0;
            definition.type = money ? FieldType::Currency : FieldType::Float;
            column.encoding = money ? Encoding::Money : Encoding::Float;
        } else if (type == u"fixed" || type == u"fixedfmt") {
            definition.type = FieldType::Bcd;
            definition.precision = width;
            definition.scale = number(u"DECIMALS");
            // DECIMALS is later the scale for Decimal::parse(), so it must stay within what
            // Decimal can hold. It is compared with the precision just when WIDTH gave one.
            if (definition.scale > Decimal::maxScale
                || (definition.precision > 0 && definition.scale > definition.precision))
                fail(QStringLiteral("field '%1': invalid DECIMALS").arg(definition.name));
            column.encoding = Encoding::Fixed;
        } else if (type == u"date") {
            definition.type = FieldType::Date;
            column.encoding = Encoding::Date;
        } else if (type == u"time") {
            definition.type = FieldType::Time;
            column.encoding = Encoding::Time;
        } else if (type == u"datetime" || type == u"sqldatetime") {
            definition.type = FieldType::DateTime;
            column.encoding = Encoding::DateTime;
        } else if (type == u"bin.hex") {
            static const QStringList textSubtypes
                = { QStringLiteral("Text"), QStringLiteral("Formatted"), QStringLiteral("HMemo") };
            // The same fieldtype holds text or bytes, depending on SUBTYPE. Text columns keep the
            // character encodings, while other or missing subtypes are read as Base64.
            if (textSubtypes.contains(subtype, Qt::CaseInsensitive)) {
                definition.type = FieldType::Memo;
            } else if (subtype.compare(u"WideText", Qt::CaseInsensitive) == 0) {
                definition.type = FieldType::Memo;
                column.encoding = Encoding::WideText;
            } else {
                definition.type = FieldType::Blob;
                column.encoding = Encoding::Base64;
            }
            definition.size = width;
        } else {
            fail(QStringLiteral("field '%1': unknown field type \"%2\"").arg(definition.name, type));
        }
        // Names are compared without regard to case, so "Total" and "TOTAL" count as the same
        // field.
        for (const FieldDef &existing : std::as_const(m_packet.fieldDefs)) {
            if (existing.name.compare(definition.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("field '%1' is defined twice").arg(definition.name));
        }
        // The definition and the column are appended together; the row code uses one index for
        // both lists.
        m_packet.fieldDefs.append(definition);
        m_columns.push_back(column);
        m_xml->skipCurrentElement(); // PARAM children (origin, provider flags) are not kept
    }

    // Rows ----------------------------------------------------------------------------------------------------

    void readRows()
    {
        const std::size_t width = m_columns.size();
        while (nextChildOf(u"ROWDATA")) {
            if (m_xml->name() != u"ROW")
                fail(QStringLiteral("unexpected element %1 in ROWDATA").arg(m_xml->name()));
            packet::Row row;
            // Starts as a row of NULL values, so a column whose attribute is left out stays NULL.
            row.values.resize(width);
            const QXmlStreamAttributes attributes = m_xml->attributes();
            std::size_t expected = 0;
            for (const QXmlStreamAttribute &attribute : attributes) {
                const QStringView name = attribute.name();
                // The state acts on the attributes that come after it: parse() receives it to
                // judge empty values, and the presence flags start from here. writeRow() and
                // writeChangedRow() put it first for this reason.
                if (name == u"RowState") {
                    bool ok = false;
                    row.state = attribute.value().toInt(&ok);
                    if (!ok)
                        fail(QStringLiteral("row %1: invalid RowState").arg(m_rows.size() + 1));
                    // In a pure modification row a missing attribute means "unchanged", not NULL.
                    // The flags record which columns were given, so the two cases can be told
                    // apart; for other rows the list stays empty.
                    if (row.state & rowModified && !(row.state & (rowInserted | rowDeleted)))
                        row.present.assign(width, false);
                    continue;
                }
                // The search starts behind the previous match. For attributes in field order it
                // passes over the left-out columns and does not start again from the first field.
                const std::size_t column = columnOf(name, expected);
                expected = column + 1;
                row.values[column] = parse(column, attribute.value(), row.state);
                if (!row.present.empty())
                    row.present[column] = true;
            }
            // Added after its values were read, so m_rows.size() + 1 is the number of the current
            // row in the error messages above.
            m_rows.push_back(std::move(row));
            m_xml->skipCurrentElement();
        }
    }

    // Attributes usually come in field order, some left out: try the next field first.
    std::size_t columnOf(QStringView name, std::size_t expected) const
    {
        for (std::size_t column = expected; column < m_columns.size(); ++column) {
            if (m_columns[column].attributeName == name)
                return column;
        }
        // Reached when an attribute stands before its predecessor in field order. The second bound
        // matters when the previous match was the last column, since expected then equals the
        // number of columns.
        for (std::size_t column = 0; column < expected && column < m_columns.size(); ++column) {
            if (m_columns[column].attributeName == name)
                return column;
        }
        fail(QStringLiteral("row %1: attribute %2 is not a field").arg(m_rows.size() + 1).arg(name));
    }

    // Does not return, so the cases in parse() that end with it cannot run on into the next one.
    [[noreturn]] void badValue(std::size_t column, QStringView raw, const QString &problem) const
    {
        fail(QStringLiteral("row %1, field '%2': \"%3\" %4")
                 .arg(m_rows.size() + 1)
                 .arg(m_packet.fieldDefs.at(qsizetype(column)).name, raw.toString(), problem));
    }

    // Turns one attribute into a value of the column's encoding. Text that does not fit is refused
    // with its row and field instead of being cut or replaced by NULL. An empty attribute in a
    // modification row clears the field, except for text fields, where it continues to the text
    // case below.
    Value parse(std::size_t column, QStringView raw, int rowState) const
    {
        const FieldDef &definition = m_packet.fieldDefs.at(qsizetype(column));
        const Column &layout = m_columns[column];
        // In a modification row an empty attribute clears the value.
        if (raw.isEmpty() && (rowState & rowModified) && !isTextType(definition.type))
            return Value();
        switch (layout.encoding) {
        case Encoding::Text:
        case Encoding::WideText: {
            QString value = text(raw, layout.encoding == Encoding::WideText);
            // The limit counts UTF-16 units after decoding, not bytes of the document. A size of 0
            // and memo fields have no limit.
            if (definition.type != FieldType::Memo && definition.size > 0 && value.size() > definition.size)
                badValue(column, raw, QStringLiteral("is longer than the field's %1 characters").arg(definition.size));
            return Value(std::move(value));
        }
        case Encoding::Integer: {
            bool ok = false;
            const qint64 number = raw.toLongLong(&ok);
            if (!ok)
                badValue(column, raw, QStringLiteral("is not an integer"));
            if (number < layout.minimum || number > layout.maximum)
                badValue(column, raw, QStringLiteral("does not fit the field"));
            return Value(number);
        }
        case Encoding::Boolean:
            if (raw.compare(u"TRUE", Qt::CaseInsensitive) == 0)
                return Value(true);
            if (raw.compare(u"FALSE", Qt::CaseInsensitive) == 0)
                return Value(false);
            badValue(column, raw, QStringLiteral("is not TRUE or FALSE"));
        case Encoding::Float: {
            bool ok = false;
            const double number = raw.toDouble(&ok);
            if (!ok || !std::isfinite(number))
                badValue(column, raw, QStringLiteral("is not a number"));
            return Value(number);
        }
        case Encoding::Money: {
            bool ok = false;
            // The text is first read as a fixed-point number, which keeps amounts exact. Text
            // refused there gets a second try as a double and is then rounded to four decimals.
            Decimal amount = Decimal::parse(raw, Currency::scale, &ok);
            if (!ok) {
                const double number = raw.toDouble(&ok);
                // Scaled by 10^4, the limit of 9.2e14 becomes 9.2e18, just under the largest
                // 64-bit integer of about 9.22e18; larger amounts would overflow.
                if (!ok || !std::isfinite(number) || std::abs(number) >= 9.2e14)
                    badValue(column, raw, QStringLiteral("is not an amount"));
                amount = Decimal::fromDouble(number, Currency::scale);
            }
            return Value(amount);
        }
        case Encoding::Fixed: {
            bool ok = false;
            const Decimal number = Decimal::parse(raw, definition.scale, &ok);
            if (!ok)
                badValue(column, raw, QStringLiteral("is not a number"));
            // The comparison is made on the unscaled integer. With precision 5 and scale 2, 999.99
            // is 99999 and fits, while 1000.00 is 100000 and is refused. From 19 digits on the
            // limit exceeds what a 64-bit integer can hold, so no check is made.
            if (definition.precision > 0 && definition.precision < 19
                && (number.unscaled >= powerOfTen(definition.precision)
                    || number.unscaled <= -powerOfTen(definition.precision)))
                badValue(column, raw, QStringLiteral("does not fit %1 digits").arg(definition.precision));
            return Value(number);
        }
        case Encoding::Date: {
            const QDate date = parseDate(raw);
            if (!date.isValid() || raw.size() != 8)
                badValue(column, raw, QStringLiteral("is not a date (yyyymmdd)"));
            return Value(date);
        }
        case Encoding::Time: {
            const QTime time = parseTime(raw);
            if (!time.isValid())
                badValue(column, raw, QStringLiteral("is not a time (hh:nn:sssss)"));
            return Value(time);
        }
        case Encoding::DateTime: {
            const QDate date = parseDate(raw.left(8));
            // A value of eight characters is a date alone and means midnight.
            QTime time(0, 0);
            if (raw.size() > 8) {
                // Something other than "T" after the date gives an invalid time, which the check
                // below turns into an error.
                time = raw.at(8) == u'T' ? parseTime(raw.mid(9)) : QTime();
            }
            if (!date.isValid() || !time.isValid())
                badValue(column, raw, QStringLiteral("is not a date and time (yyyymmddThh:nn:sssss)"));
            return Value(localDateTime(date, time));
        }
        case Encoding::Base64: {
            QByteArray ascii;
            ascii.reserve(raw.size());
            for (const QChar c : raw) {
                // Checked before the character is narrowed to one byte, which would otherwise turn
                // a foreign character into some other one.
                if (c.unicode() > 0x7F)
                    badValue(column, raw.left(40), QStringLiteral("is not Base64"));
                // Line breaks and blanks are dropped here because the strict decoding below would
                // refuse them.
                if (!c.isSpace())
                    ascii.append(char(c.unicode()));
            }
            const auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
            // The message quotes the first 40 characters, since a binary value can be very long.
            if (!decoded)
                badValue(column, raw.left(40), QStringLiteral("is not Base64"));
            return Value(*decoded);
        }
        }
        return Value();
    }

    // The moment of a local date and time. Asking the time-zone database for every value costs more than the rest
    // of the load; the offset from UTC is asked once per day instead, and used as the moment's fixed offset when it
    // does not change within that day.
    QDateTime localDateTime(QDate date, QTime time) const
    {
        // A marker that cannot be a real offset in seconds; it stands for a day on which the
        // offset changes.
        constexpr int offsetChanges = std::numeric_limits<int>::min();
        auto known = m_utcOffsets.constFind(date.toJulianDay());
        if (known == m_utcOffsets.cend()) {
            // The first and the last moment of the day are compared. At three hours behind UTC
            // both give -10800, and that number then serves the remaining values of the day.
            const int first = QDateTime(date, QTime(0, 0)).offsetFromUtc();
            const int last = QDateTime(date, QTime(23, 59, 59, 999)).offsetFromUtc();
            known = m_utcOffsets.insert(date.toJulianDay(), first == last ? first : offsetChanges);
        }
        // On a day with a change the offset depends on the hour, so Qt works it out for each
        // value.
        if (known.value() == offsetChanges)
            return QDateTime(date, time);
        return QDateTime(date, time, Qt::OffsetFromUTC, known.value());
    }

    // Clears *ok on a character that is not a digit but does not set it to true. The caller starts
    // with true and can run several parts through the same flag. Empty text gives 0 and leaves the
    // flag alone.
    static int digits(QStringView text, bool *ok)
    {
        int result = 0;
        for (const QChar c : text) {
            if (!c.isDigit()) {
                *ok = false;
                return 0;
            }
            result = result * 10 + c.digitValue();
        }
        return result;
    }

    static QDate parseDate(QStringView raw)
    {
        if (raw.size() != 8)
            return {};
        bool ok = true;
        const int year = digits(raw.mid(0, 4), &ok);
        const int month = digits(raw.mid(4, 2), &ok);
        const int day = digits(raw.mid(6, 2), &ok);
        // QDate itself refuses impossible dates such as 30 February by being invalid, and the
        // callers test for that.
        return ok ? QDate(year, month, day) : QDate();
    }

    // hh:nn:ss followed by up to three digits of milliseconds.
    static QTime parseTime(QStringView raw)
    {
        // The length is checked before the characters at 2 and 5 are read, so short text cannot be
        // indexed past its end.
        if (raw.size() < 8 || raw.size() > 11 || raw.at(2) != u':' || raw.at(5) != u':')
            return {};
        bool ok = true;
        const int hours = digits(raw.mid(0, 2), &ok);
        const int minutes = digits(raw.mid(3, 2), &ok);
        const int seconds = digits(raw.mid(6, 2), &ok);
        int milliseconds = 0;
        if (raw.size() > 8) {
            const QStringView fraction = raw.mid(8);
            milliseconds = digits(fraction, &ok);
            // The digits are a decimal fraction of a second: "10:15:305" ends in the fraction "5",
            // which is multiplied up to 500 milliseconds.
            for (qsizetype missing = fraction.size(); missing < 3; ++missing)
                milliseconds *= 10;
        }
        // Hours above 23 or minutes and seconds above 59 give an invalid time, which the callers
        // refuse.
        return ok ? QTime(hours, minutes, seconds, milliseconds) : QTime();
    }

    const QByteArray &m_document;
    QString m_source;
    QString m_text;
    TextMode m_mode = TextMode::Unicode;
    QXmlStreamReader *m_xml = nullptr;
    DataPacket m_packet;
    std::vector<Column> m_columns;
    std::vector<packet::Row> m_rows;
    std::vector<packet::ChangeLogEntry> m_changeLog;
    // Mutable so that the const parsing path can fill it; it saves a time-zone lookup for dates
    // that repeat across rows.
    mutable QHash<qint64, int> m_utcOffsets; // by Julian day
};

// Writer ------------------------------------------------------------------------------------------------------

class PacketWriter
{
public:
    // Keeps a reference: the packet must stay alive and unchanged until write() has returned.
    explicit PacketWriter(const DataPacket &packet)
        : m_packet(packet)
    {
    }

    QByteArray write()
    {
        m_out.reserve(1 << 16);
        // Must run before the fields and rows are written, since both take their attribute names
        // from this list by column index.
        nameAttributes();
        // The declaration names no encoding, so the reader judges such a document by its bytes.
        m_out += "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
        for (qsizetype index = 0; index < m_packet.fieldDefs.size(); ++index)
            writeField(m_packet.fieldDefs.at(index), index);
        m_out += "</FIELDS>";
        // Writes the change log, closes METADATA and opens ROWDATA itself, which is why just the
        // closing tags are left here.
        writeRowsAndParams();
        m_out += "</ROWDATA></DATAPACKET>";
        return std::move(m_out);
    }

private:
    static bool isXmlName(const QString &name)
    {
        if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == u'_'))
            return false;
        for (const QChar c : name) {
            if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
                return false;
        }
        // "RowState" would be a legal attribute name, but in a row it holds the row's state, so a
        // field of that name has to travel under another one.
        return name.compare(u"RowState", Qt::CaseInsensitive) != 0;
    }

    // A field whose name cannot be an attribute's (a blank, a leading digit) travels under another attribute
    // name, with its own name in "fieldname".
    void nameAttributes()
    {
        // The names that can be used unchanged are reserved first, so an invented name cannot
        // collide with a field that comes later. They are kept in upper case to make the
        // comparison independent of letter case.
        QSet<QString> taken;
        for (const FieldDef &definition : m_packet.fieldDefs) {
            if (isXmlName(definition.name))
                taken.insert(definition.name.toUpper());
        }
        for (const FieldDef &definition : m_packet.fieldDefs) {
            if (definition.name.isEmpty())
                throw DatasetError(QStringLiteral("A field without name cannot be written to a data packet"));
            if (isXmlName(definition.name)) {
                m_attributeNames.append(definition.name);
                continue;
            }
            QString base;
            // "2nd name" becomes "F_2nd_name". If that is taken, a number starting at 2 is added
            // until the name is free: "F_2nd_name2".
            for (const QChar c : definition.name)
                base += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : u'_';
            base.prepend(u"F_");
            QString name = base;
            for (int suffix = 2; taken.contains(name.toUpper()); ++suffix)
                name = base + QString::number(suffix);
            taken.insert(name.toUpper());
            m_attributeNames.append(name);
        }
    }

    void writeField(const FieldDef &definition, qsizetype index)
    {
        m_out += "<FIELD attrname=\"";
        appendText(m_attributeNames.at(index));
        if (m_attributeNames.at(index) != definition.name) {
            m_out += "\" fieldname=\"";
            appendText(definition.name);
        }
        m_out += "\" fieldtype=\"";
        QByteArray subtype;
        // -1 means that the attribute is left out; 0 is a real value for the decimals.
        int width = -1;
        int decimals = -1;
        switch (definition.type) {
        case FieldType::String:
        case FieldType::FixedChar:
            m_out += "string";
            if (definition.type == FieldType::FixedChar)
                subtype = "FixedChar";
            // Without a declared size the longest stored text sets the width, with at least 1 for
            // a column that has no text. The reader refuses text longer than WIDTH, so the measure
            // has to cover each value that will be written.
            width = definition.size > 0 ? definition.size : std::max(longestText(index), 1);
            break;
        case FieldType::Memo:
        case FieldType::Blob:
            m_out += "bin.hex";
            subtype = definition.type == FieldType::Memo ? "Text" : "Binary";
            if (definition.size > 0)
                width = definition.size;
            break;
        case FieldType::SmallInt:
            m_out += "i2";
            break;
        case FieldType::Integer:
            m_out += "i4";
            break;
        case FieldType::LargeInt:
            m_out += "i8";
            break;
        case FieldType::Boolean:
            m_out += "boolean";
            break;
        case FieldType::Float:
            m_out += "r8";
            break;
        case FieldType::Currency:
            m_out += "r8";
            subtype = "Money";
            break;
        case FieldType::Bcd: {
            // Wide enough for every value, so that the packet reads again.
            const int precision = std::max(
                { definition.precision > 0 ? definition.precision : 18, mostDigits(index), definition.scale });
            // The BCD type of up to 18 digits with at most 4 decimals, the formatted BCD type beyond.
            m_out += precision <= 18 && definition.scale <= 4 ? "fixed" : "fixedFMT";
            width = precision;
            // Written even when 0, so that the number of decimals is stated for this type in each
            // packet.
            decimals = definition.scale;
            break;
        }
        case FieldType::Date:
            m_out += "date";
            break;
        case FieldType::Time:
            m_out += "time";
            break;
        case FieldType::DateTime:
            m_out += "dateTime";
            break;
        case FieldType::Unknown:
            // Thrown while the document is still in memory, so the caller gets no partial packet.
            throw DatasetError(
                QStringLiteral("Field '%1' has no type and cannot be written to a data packet").arg(definition.name));
        }
        m_out += '"';
        if (definition.readOnly)
            m_out += " readonly=\"true\"";
        if (definition.required)
            m_out += " required=\"true\"";
        if (decimals >= 0)
            m_out += " DECIMALS=\"" + QByteArray::number(decimals) + '"';
        if (!subtype.isEmpty())
            m_out += " SUBTYPE=\"" + subtype + '"';
        if (width >= 0)
            m_out += " WIDTH=\"" + QByteArray::number(width) + '"';
        m_out += "/>";
    }

    // Digits of the widest value of a NUMERIC column at the field's scale.
    int mostDigits(qsizetype column) const
    {
        const int scale = m_packet.fieldDefs.at(column).scale;
        int most = 0;
        const auto measure = [&](const RecordPtr &record) {
            // A modified record writes both its fetched and its current values, so both count
            // towards the width.
            for (const auto *values : { &record->values, &record->original }) {
                if (std::size_t(column) >= values->size() || (*values)[std::size_t(column)].isNull())
                    continue;
                const qint64 unscaled = (*values)[std::size_t(column)].toDecimal(scale).unscaled;
                // The subtraction is done unsigned because negating the smallest 64-bit integer
                // would overflow.
                quint64 magnitude = unscaled < 0 ? 0 - quint64(unscaled) : quint64(unscaled);
                int digits = 1;
                // Counts digits of the unscaled number: 12.50 at scale 2 is 1250 and gives 4. Zero
                // counts as one digit.
                while (magnitude >= 10) {
                    magnitude /= 10;
                    ++digits;
                }
                most = std::max(most, digits);
            }
        };
        for (const RecordPtr &record : m_packet.rows)
            measure(record);
        for (const RecordPtr &record : m_packet.deleted)
            measure(record);
        return most;
    }

    // Measures fetched and current values of live and deleted rows, just as mostDigits() does for
    // numbers, because both kinds of values appear in the document.
    int longestText(qsizetype column) const
    {
        qsizetype longest = 0;
        const auto measure = [&](const RecordPtr &record) {
            for (const auto *values : { &record->values, &record->original }) {
                if (std::size_t(column) < values->size())
                    longest = std::max(longest, (*values)[std::size_t(column)].toString().size());
            }
        };
        for (const RecordPtr &record : m_packet.rows)
            measure(record);
        for (const RecordPtr &record : m_packet.deleted)
            measure(record);
        return int(longest);
    }

    // Deleted rows keep their place among the others: before the first live row fetched or added after them.
    std::vector<const Record *> documentOrder() const
    {
        std::vector<const Record *> deleted;
        for (const RecordPtr &record : m_packet.deleted)
            deleted.push_back(record.get());
        // Deleted records may stand in the order of their deletion, while the merge below needs
        // them by serial.
        std::stable_sort(
            deleted.begin(), deleted.end(), [](const Record *a, const Record *b) { return a->serial < b->serial; });
        std::vector<const Record *> order;
        auto nextDeleted = deleted.cbegin();
        for (const RecordPtr &record : m_packet.rows) {
            // With live serials 1, 3 and 4 and deleted serial 2, the result is 1, 2, 3, 4.
            // ClientDataSet relies on this order of serials to put an undeleted row back in its
            // place.
            while (nextDeleted != deleted.cend() && (*nextDeleted)->serial < record->serial)
                order.push_back(*nextDeleted++);
            order.push_back(record.get());
        }
        // What remains was deleted behind the last live row and goes to the end.
        order.insert(order.end(), nextDeleted, deleted.cend());
        return order;
    }

    void writeRowsAndParams()
    {
        // One order serves the numbering and the output. The numbers in the change log are right
        // just because both loops go through it in the same way.
        const std::vector<const Record *> order = documentOrder();
        // Row numbers first, for the change log: record -> (its row, the row of its fetched values).
        QHash<const Record *, std::pair<int, int>> rowNumbers;
        int next = 1;
        for (const Record *record : order) {
            // A modified record takes two rows, the fetched values first and the changes after
            // them. An unmodified, a modified and a deleted record in turn get the numbers 1, then
            // 3 with 2 as its original, then 4; 0 means that there is no row of original values.
            if (record->status == UpdateStatus::Modified) {
                rowNumbers.insert(record, { next + 1, next });
                next += 2;
            } else {
                rowNumbers.insert(record, { next, 0 });
                ++next;
            }
        }

        QByteArray changeLog;
        const auto logChange = [&](const Record *record) {
            const auto found = rowNumbers.constFind(record);
            // Skips a record that has no row in the document, has no change, or was logged before.
            if (found == rowNumbers.cend() || record->status == UpdateStatus::Unmodified)
                return;
            const int state = record->status == UpdateStatus::Inserted ? rowInserted
                : record->status == UpdateStatus::Deleted              ? rowDeleted
                                                                       : rowModified;
            if (!changeLog.isEmpty())
                changeLog += ' ';
            changeLog += QByteArray::number(found->first) + ' ' + QByteArray::number(found->second) + ' '
                + QByteArray::number(state);
            // Removing the number keeps a record from being logged twice when the second loop
            // below meets it again.
            rowNumbers.erase(found);
        };
        // The listed changes come first, in the order in which they were made. The second loop
        // adds changed records that the list does not mention, in document order.
        for (const RecordPtr &record : m_packet.changes)
            logChange(record.get());
        for (const Record *record : order)
            logChange(record);
        // PARAMS belongs to METADATA and so precedes the rows it refers to; this is why the rows
        // had to be numbered beforehand.
        m_out += changeLog.isEmpty() ? "<PARAMS/>" : "<PARAMS CHANGE_LOG=\"" + changeLog + "\"/>";
        m_out += "</METADATA><ROWDATA>";

        for (const Record *record : order) {
            switch (record->status) {
            case UpdateStatus::Inserted:
                writeRow(record->values, rowInserted);
                break;
            case UpdateStatus::Modified:
                // The two rows must stay together and in this order, matching the pair of numbers
                // given above.
                writeRow(originalValues(*record), rowOriginal);
                writeChangedRow(originalValues(*record), record->values);
                break;
            case UpdateStatus::Deleted:
                // A row edited before its deletion is written with the values it was fetched with.
                writeRow(originalValues(*record), rowDeleted);
                break;
            case UpdateStatus::Unmodified:
                writeRow(record->values, 0);
                break;
            }
        }
    }

    static const std::vector<Value> &originalValues(const Record &record)
    {
        // An empty list means that no earlier values were saved, so the current values are the
        // fetched ones.
        return record.original.empty() ? record.values : record.original;
    }

    void writeRow(const std::vector<Value> &values, int state)
    {
        m_out += "<ROW";
        if (state != 0)
            m_out += " RowState=\"" + QByteArray::number(state) + '"';
        // A record may hold more or fewer values than there are definitions; what is common to
        // both is written.
        const qsizetype count = std::min(m_packet.fieldDefs.size(), qsizetype(values.size()));
        for (qsizetype column = 0; column < count; ++column) {
            const Value &value = values[std::size_t(column)];
            // NULL is expressed by leaving the attribute out, while an empty text is written as an
            // empty attribute.
            if (!value.isNull())
                writeAttribute(column, value);
        }
        m_out += "/>";
    }

    // Writes just the columns that differ from the fetched values. Here a missing attribute means
    // "unchanged", so a value that became NULL needs an empty attribute to be seen at all.
    void writeChangedRow(const std::vector<Value> &original, const std::vector<Value> &values)
    {
        m_out += "<ROW RowState=\"8\"";
        const qsizetype count = std::min(m_packet.fieldDefs.size(), qsizetype(values.size()));
        for (qsizetype column = 0; column < count; ++column) {
            const Value &value = values[std::size_t(column)];
            // A column without a fetched value is compared with itself and so counts as unchanged.
            const Value &before = std::size_t(column) < original.size() ? original[std::size_t(column)] : value;
            if (value == before)
                continue;
            if (value.isNull()) {
                m_out += ' ';
                appendText(m_attributeNames.at(column));
                m_out += "=\"\"";
            } else {
                writeAttribute(column, value);
            }
        }
        m_out += "/>";
    }

    void writeAttribute(qsizetype column, const Value &value)
    {
        const FieldDef &definition = m_packet.fieldDefs.at(column);
        m_out += ' ';
        appendText(m_attributeNames.at(column));
        m_out += "=\"";
        // The field's type decides the form, not the kind of the stored value, so the text agrees
        // with the fieldtype announced in METADATA. The value must not be NULL; both callers
        // handle that case before.
        switch (definition.type) {
        case FieldType::String:
        case FieldType::FixedChar:
        case FieldType::Memo:
            appendText(value.toString());
            break;
        case FieldType::Blob:
            m_out += value.toBytes().toBase64();
            break;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt:
            m_out += QByteArray::number(value.toInt64());
            break;
        case FieldType::Boolean:
            m_out += value.toBool() ? "TRUE" : "FALSE";
            break;
        case FieldType::Float:
            appendFloat(value.toDouble(), definition.name);
            break;
        case FieldType::Currency:
            // Written at the scale of Currency as plain decimal text, which the reader takes back
            // without going through a double.
            m_out += value.toDecimal(Currency::scale).toShortString().toLatin1();
            break;
        case FieldType::Bcd:
            m_out += value.toDecimal(definition.scale).toShortString().toLatin1();
            break;
        case FieldType::Date:
            appendDate(value.toDate());
            break;
        case FieldType::Time:
            appendTime(value.toTime());
            break;
        case FieldType::DateTime: {
            const QDateTime moment = value.toDateTime();
            appendDate(moment.date());
            m_out += 'T';
            // The time is written even at midnight, although the reader also accepts the date
            // alone.
            appendTime(moment.time());
            break;
        }
        case FieldType::Unknown:
            break;
        }
        m_out += '"';
    }

    // Pads with zeros on the left: 7 with width 2 gives "07". The number must not be negative, the
    // width must not exceed the buffer's 12 characters, and digits beyond the width are lost from
    // the left.
    void appendDigits(int number, int width)
    {
        char buffer[12];
        for (int position = width - 1; position >= 0; --position) {
            buffer[position] = char('0' + number % 10);
            number /= 10;
        }
        m_out.append(buffer, width);
    }

    void appendDate(QDate date)
    {
        appendDigits(date.year(), 4);
        appendDigits(date.month(), 2);
        appendDigits(date.day(), 2);
    }

    void appendTime(QTime time)
    {
        appendDigits(time.hour(), 2);
        m_out += ':';
        appendDigits(time.minute(), 2);
        m_out += ':';
        appendDigits(time.second(), 2);
        // Milliseconds follow the seconds without a separator, as parseTime() expects: half a
        // second after 10:15:30 is "10:15:30500".
        appendDigits(time.msec(), 3);
    }

    void appendFloat(double number, const QString &fieldName)
    {
        // The reader accepts finite numbers only, so such a value is refused while writing, with
        // the name of its field.
        if (!std::isfinite(number))
            throw DatasetError(
                QStringLiteral("Field '%1': %2 cannot be written to a data packet").arg(fieldName).arg(number));
        // The shortest text that reads back as the same double: 0.1 stays "0.1" and no precision
        // is lost.
        QByteArray text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        const qsizetype exponent = text.indexOf('e');
        if (exponent >= 0) {
            // 1e-05 -> 1E-5
            QByteArray digits = text.mid(exponent + 1);
            const bool negative = digits.startsWith('-');
            if (digits.startsWith('-') || digits.startsWith('+'))
                digits.remove(0, 1);
            // Keeps at least one digit, so an exponent of zeros would still leave "0".
            while (digits.size() > 1 && digits.startsWith('0'))
                digits.remove(0, 1);
            // The plus sign is dropped and a minus kept: "1e+20" becomes "1E20".
            text = text.left(exponent) + 'E' + (negative ? "-" : "") + digits;
        }
        m_out += text;
    }

    // Attribute text in Windows-1252 with the markup characters, line breaks, tabs and characters outside the code
    // page as references.
    void appendText(const QString &text)
    {
        // Goes through UTF-16 units; a pair of surrogates is the one case that takes two of them.
        // The branches go from the plain ranges to the rare ones, and the last resort is a numeric
        // reference.
        for (qsizetype index = 0; index < text.size(); ++index) {
            const char16_t code = text.at(index).unicode();
            switch (code) {
            case u'&':
                m_out += "&amp;";
                continue;
            case u'<':
                m_out += "&lt;";
                continue;
            case u'>':
                m_out += "&gt;";
                continue;
            case u'"':
                m_out += "&quot;";
                continue;
            case u'\'':
                m_out += "&apos;";
                continue;
            default:
                break;
            }
            if (code < 0x20) {
                // Tab, line feed and carriage return as references; XML cannot carry the other controls at all.
                if (code == 0x09 || code == 0x0A || code == 0x0D) {
                    // An XML parser turns a raw tab or line break inside an attribute into a
                    // blank; as a reference, "&#010;" for a line feed, it survives reading.
                    m_out += "&#";
                    appendDigits(code, 3);
                    m_out += ';';
                }
            } else if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
                // In these ranges the character code and the Windows-1252 byte are the same, so no
                // conversion is needed: "ç" is 0xE7 in both.
                m_out += char(code);
            } else if (os::win1252::canEncode(QStringView(text).mid(index, 1))) {
                // Covers characters whose byte lies between 0x80 and 0x9F, such as the euro sign,
                // written as byte 0x80.
                m_out += os::win1252::encode(QStringView(text).mid(index, 1));
            } else if (QChar::isHighSurrogate(code) && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
                // The two halves are joined into one code point, as XML does not allow references
                // to single surrogates: U+1F600 becomes "&#128512;".
                m_out += "&#" + QByteArray::number(QChar::surrogateToUcs4(code, text.at(index + 1).unicode())) + ';';
                // The low half has been written together with the high one and must not be met
                // again.
                ++index;
            } else if (QChar::isSurrogate(code) || code >= 0xFFFE) {
                m_out += '?'; // not a character: nothing XML can carry
            } else {
                m_out += "&#" + QByteArray::number(uint(code)) + ';';
            }
        }
    }

    const DataPacket &m_packet;
    // At the same index as the field definitions; filled by nameAttributes().
    QStringList m_attributeNames; // by column
    QByteArray m_out;
};

} // namespace

DataPacket readDataPacket(const QByteArray &document, const QString &sourceName)
{
    // Asked before the bytes are treated as text, because the binary form has no character
    // encoding to detect.
    if (isBinaryDataPacket(document))
        return readBinaryDataPacket(document, sourceName);
    return PacketReader(document, sourceName).read();
}

QByteArray writeDataPacket(const DataPacket &packet)
{
    // Writes the XML form in memory and throws DatasetError for a field without name or type or
    // for a number that is not finite. The packet itself is not altered.
    return PacketWriter(packet).write();
}

} // namespace platform::data
