/*
 * Turns a binary data packet into a DataPacket in one forward pass over its bytes. BinaryReader
 * moves a single position through the header, the field definitions, the dataset properties and
 * the records, and each part depends on the ones before it: the fields fix how many status bytes a
 * record has and how its values are laid out. Rows and change log entries are gathered first and
 * handed together to packet::buildRecords at the end. Malformed input ends the pass with an error
 * that carries the source name. isBinaryDataPacket tells from the first bytes whether a document
 * is in this form.
 */
#include "binarypacket_p.h"

#include "packetrows_p.h"

#include "platform/os/errormessage.h"
#include "platform/os/win1252.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// The binary form, little-endian throughout:
//
//   header (24 bytes)  signature 96 19 E0 BD, version, header size, field count (16 bits), record count (32 bits),
//                      packet flags, offset of the records (16 bits)
//   each field         name (length byte + bytes), size (16), type (16), attributes (16), property count (16),
//                      properties
//   dataset            property count (16), properties (the change log is the property CHANGE_LOG)
//   each record        status byte (the RowState of the XML form), two bits per field (1: null, 2: not changed
//                      from the original row), then the values of the other fields
//
// A property is a name (length byte + bytes), a size (16), a type (16) and its data: size bytes; for a varying
// type a length of size bytes and that many bytes; for an array type a count (32) of elements of size bytes.
// Field types carry a varying flag (the value is preceded by its length, in as many bytes as the field's size;
// the field's WIDTH property then holds its width) and an array flag in their upper bits.
namespace platform::data {

namespace {

constexpr char signature[] = "\x96\x19\xE0\xBD";
constexpr qsizetype headerSize = 24;

enum BinaryType {
    typeInteger = 1,
    typeUnsigned = 2,
    typeBoolean = 3,
    typeFloat = 4,
    typeBcd = 5,
    typeDate = 6,
    typeTime = 7,
    typeTimeStamp = 8,
    typeText = 9,
    typeWideText = 10,
    typeBytes = 11,
};
// A type number splits into the low six bits for the kind and the two flags above them: 0x49 is
// varying (0x40) text (9).
constexpr int typeMask = 0x3F;
constexpr int varyingFlag = 0x40;
constexpr int arrayFlag = 0x80;

constexpr int attributeReadOnly = 0x2;
constexpr int attributeRequired = 0x4;

constexpr int valueNull = 1;
constexpr int valueUnchanged = 2;

// A BCD value: digit count, sign (0x80) and decimal places (low six bits), then 32 digits, two to a byte.
constexpr qsizetype bcdBytes = 18;
constexpr int bcdDigits = 32;

constexpr qint64 millisecondsPerDay = 86400000;

enum class Encoding { Integer, Unsigned, Boolean, Float, Money, Bcd, Date, Time, TimeStamp, Ansi, Wide, Bytes };

// How a field's values lie in a record. Entries share their index with m_packet.fieldDefs, which
// holds the description callers get.
struct Column
{
    Encoding encoding = Encoding::Integer;
    int size = 0; // bytes of a fixed value, or of the length before a varying one
    bool varying = false;
};

// A property as read, with `data` holding the payload alone: the length before a varying property
// and the count before an array are already taken off.
struct Property
{
    QString name;
    int size = 0;
    int type = 0;
    QByteArray data;
    quint32 count = 0; // elements of an array property
};

// The fixed-width types extend the sign, so the single byte FF gives -1. Sizes other than 1, 2 and
// 4 read eight bytes; readField admits only 1, 2, 4 and 8 for integer fields.
qint64 littleEndianSigned(const char *data, int size)
{
    switch (size) {
    case 1:
        return qint8(data[0]);
    case 2:
        return qFromLittleEndian<qint16>(data);
    case 4:
        return qFromLittleEndian<qint32>(data);
    default:
        return qFromLittleEndian<qint64>(data);
    }
}

// Starts from the last byte, the most significant one: 34 12 gives 0x12 and then 0x1234. Takes up
// to eight bytes, and a size of 0 gives 0.
quint64 littleEndianUnsigned(const char *data, int size)
{
    quint64 result = 0;
    for (int index = size - 1; index >= 0; --index)
        result = (result << 8) | quint8(data[index]);
    return result;
}

// The text ends at the first zero byte, so padding after it in a fixed-size field is dropped.
QString ansiText(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return os::win1252::decode(end < 0 ? bytes : bytes.first(end));
}

// Serves one document once: read() consumes the position and moves the packet out. The document is
// held by reference and must outlive the reader.
class BinaryReader
{
public:
    BinaryReader(const QByteArray &document, const QString &sourceName)
        : m_bytes(document)
        , m_source(sourceName)
    {
    }

    DataPacket read()
    {
        // Taking the whole header first proves that 24 bytes exist, which the two reads at fixed
        // offsets below rely on.
        take(headerSize, QStringLiteral("the header"));
        const int fieldCount = qFromLittleEndian<quint16>(m_bytes.constData() + 12);
        const quint32 recordCount = qFromLittleEndian<quint32>(m_bytes.constData() + 14);
        if (fieldCount == 0)
            fail(QStringLiteral("no fields"));
        for (int index = 0; index < fieldCount; ++index)
            readField();
        const int propertyCount = unsignedNumber(2, QStringLiteral("the dataset properties"));
        for (int index = 0; index < propertyCount; ++index) {
            const Property property = readProperty(QStringLiteral("the dataset properties"));
            if (property.name == u"CHANGE_LOG")
                readChangeLog(property);
        }
        // Each record takes its status and field bits at least: a count the file cannot hold is a truncation.
        const qsizetype smallestRecord = 1 + statusBytes();
        // Done before the reserve, so that a false count cannot ask for a huge allocation. With
        // five fields a record takes at least 3 bytes; if 10 bytes remain, a count of 4 is refused
        // and record 4 is named as the one cut short.
        if (qint64(recordCount) * smallestRecord > m_bytes.size() - m_position)
            truncated(QStringLiteral("record %1").arg((m_bytes.size() - m_position) / smallestRecord + 1));
        m_rows.reserve(recordCount);
        for (quint32 index = 0; index < recordCount; ++index)
            readRecord();
        // Runs after the last record, because change log and rows are needed together. The packet
        // is a member, so returning it without a copy takes the explicit move.
        packet::buildRecords(m_rows, m_changeLog, m_packet, m_source);
        return std::move(m_packet);
    }

private:
    [[noreturn]] void fail(const QString &problem) const { packet::fail(m_source, problem); }

    [[noreturn]] void truncated(const QString &part) const
    {
        fail(QStringLiteral("truncated binary data packet (it ends inside %1)").arg(part));
    }

    // The way through which the document's bytes are consumed: it checks the bounds, advances the
    // position and returns a pointer into the document. Comparing with the remaining size avoids
    // adding an unchecked count to the position, which could overflow.
    const char *take(qsizetype count, const QString &part)
    {
        if (count < 0 || m_bytes.size() - m_position < count)
            truncated(part);
        const char *data = m_bytes.constData() + m_position;
        m_position += count;
        return data;
    }

    quint64 unsignedNumber(int size, const QString &part) { return littleEndianUnsigned(take(size, part), size); }

    QString shortName(const QString &part)
    {
        const int length = quint8(*take(1, part));
        return ansiText(QByteArrayView(take(length, part), length));
    }

    Property readProperty(const QString &part)
    {
        Property property;
        property.name = shortName(part);
        property.size = int(unsignedNumber(2, part));
        property.type = int(unsignedNumber(2, part));
        // The array flag is tested first, so a type with both flags is read as an array.
        if (property.type & arrayFlag) {
            property.count = quint32(unsignedNumber(4, part));
            // Multiplied in 64 bits, since a 32-bit count times a 16-bit size can exceed 32 bits.
            // take() then checks the product before QByteArray allocates that much.
            const qint64 bytes = qint64(property.count) * property.size;
            property.data = QByteArray(take(bytes, part), bytes);
        } else if (property.type & varyingFlag) {
            // Here the size is the width of the length that precedes the data, not the size of the
            // data.
            if (property.size != 1 && property.size != 2 && property.size != 4)
                fail(QStringLiteral("property %1 has a length of %2 bytes").arg(property.name).arg(property.size));
            const qsizetype length = qsizetype(unsignedNumber(property.size, part));
            property.data = QByteArray(take(length, part), length);
        } else {
            property.data = QByteArray(take(property.size, part), property.size);
        }
        return property;
    }

    // The log is a flat array of numbers, three to an entry. The size limit of 1 to 4 bytes keeps
    // each element within what littleEndianUnsigned can return.
    void readChangeLog(const Property &property)
    {
        if (!(property.type & arrayFlag) || property.count % 3 != 0 || property.size < 1 || property.size > 4)
            fail(QStringLiteral("malformed CHANGE_LOG"));
        const auto element = [&](quint32 index) {
            const quint64 number
                = littleEndianUnsigned(property.data.constData() + qsizetype(index) * property.size, property.size);
            // A number that does not fit an int becomes -1 instead of wrapping to some other
            // value: FF FF FF FF is 4294967295 and gives -1.
            return number > quint64(std::numeric_limits<int>::max()) ? -1 : int(number);
        };
        for (quint32 index = 0; index < property.count; index += 3)
            m_changeLog.push_back({ element(index), element(index + 1), element(index + 2) });
    }

    // Reads one definition and settles two things from it: the FieldDef that callers see and the
    // Column that readValue decodes with. Sizes are checked here, once per field, so that the
    // value readers can rely on them for each record.
    void readField()
    {
        const QString part = QStringLiteral("field %1").arg(m_packet.fieldDefs.size() + 1);
        FieldDef definition;
        definition.name = shortName(part);
        if (definition.name.isEmpty())
            fail(QStringLiteral("%1 has no name").arg(part));
        // No data packet, binary or XML, can carry a control character in a name.
        if (std::any_of(definition.name.cbegin(), definition.name.cend(), [](QChar c) { return c.unicode() < 0x20; }))
            fail(QStringLiteral("%1 has a name with control characters").arg(part));
        const int size = int(unsignedNumber(2, part));
        const int type = int(unsignedNumber(2, part));
        const int attributes = int(unsignedNumber(2, part));
        const int propertyCount = int(unsignedNumber(2, part));
        // -1 means that the field has no WIDTH property; the size then stands in for it where the
        // type allows.
        int width = -1;
        int decimals = 0;
        QString subtype;
        for (int index = 0; index < propertyCount; ++index) {
            const Property property = readProperty(part);
            // Called only for the numeric properties used below, so a property of another name may
            // have any form and is read past. Accepts a plain value of one to four bytes.
            const auto number = [&] {
                if (property.type & (arrayFlag | varyingFlag) || property.data.isEmpty() || property.data.size() > 4)
                    fail(QStringLiteral("field '%1': malformed property %2").arg(definition.name, property.name));
                return int(littleEndianUnsigned(property.data.constData(), int(property.data.size())));
            };
            if (property.name == u"WIDTH")
                width = number();
            else if (property.name == u"DECIMALS")
                decimals = number();
            else if (property.name == u"SUBTYPE")
                subtype = ansiText(property.data);
        }
        definition.required = attributes & attributeRequired;
        definition.readOnly = attributes & attributeReadOnly;

        Column column;
        column.size = size;
        column.varying = type & varyingFlag;
        const auto unknownType = [&] { unknownFieldType(definition.name, type, size); };
        // For types of fixed size: refuses the varying flag and sizes not listed. unknownFieldType
        // does not return, so the lines after a call can count on a valid size.
        const auto sizeIn = [&](std::initializer_list<int> sizes) {
            if (column.varying || std::find(sizes.begin(), sizes.end(), size) == sizes.end())
                unknownType();
        };
        // Array fields are mapped to 0, which no case handles, and so end in the default branch as
        // unknown.
        switch (type & arrayFlag ? 0 : type & typeMask) {
        case typeInteger:
        case typeUnsigned:
            sizeIn({ 1, 2, 4, 8 });
            column.encoding = (type & typeMask) == typeInteger ? Encoding::Integer : Encoding::Unsigned;
            // Eight unsigned bytes can exceed qint64, the type readValue converts the number to.
            if (column.encoding == Encoding::Unsigned && size == 8)
                unknownType();
            // The smallest type that holds every value of the field.
            definition.type = size == 8 ? FieldType::LargeInt
                : size == 4 ? (column.encoding == Encoding::Integer ? FieldType::Integer : FieldType::LargeInt)
                : size == 2 && column.encoding == Encoding::Unsigned ? FieldType::Integer
                                                                     : FieldType::SmallInt;
            break;
        case typeBoolean:
            sizeIn({ 1, 2, 4 });
            column.encoding = Encoding::Boolean;
            definition.type = FieldType::Boolean;
            break;
        case typeFloat: {
            sizeIn({ 4, 8 });
            const bool money = subtype.compare(u"Money", Qt::CaseInsensitive) == 0;
            column.encoding = money ? Encoding::Money : Encoding::Float;
            definition.type = money ? FieldType::Currency : FieldType::Float;
            break;
        }
        case typeBcd:
            if (column.varying)
                unknownType();
            // A BCD value takes 18 bytes in the record whatever size the field states; the stated
            // size serves as the precision when there is no WIDTH.
            column.size = int(bcdBytes);
            column.encoding = Encoding::Bcd;
            definition.type = FieldType::Bcd;
            definition.precision = width >= 0 ? width : size;
            definition.scale = decimals;
            // A precision of 0 sets no limit on the digits, here and in bcd(), so the scale is
            // then held only to Decimal::maxScale.
            if (definition.scale > Decimal::maxScale
                || (definition.precision > 0 && definition.scale > definition.precision))
                fail(QStringLiteral("field '%1': invalid DECIMALS").arg(definition.name));
            break;
        case typeDate:
        case typeTime:
            sizeIn({ 4 });
            column.encoding = (type & typeMask) == typeDate ? Encoding::Date : Encoding::Time;
            definition.type = (type & typeMask) == typeDate ? FieldType::Date : FieldType::Time;
            break;
        case typeTimeStamp:
            sizeIn({ 8 });
            column.encoding = Encoding::TimeStamp;
            definition.type = FieldType::DateTime;
            break;
        case typeText:
        case typeWideText:
        case typeBytes: {
            if (column.varying && size != 1 && size != 2 && size != 4)
                unknownType();
            // Without WIDTH, a varying field gets 0, which checkedText takes as no limit, since
            // its size only tells how wide the length is. A fixed field falls back on its size in
            // bytes.
            const int characters = width >= 0 ? width : column.varying ? 0 : size;
            static const QStringList textSubtypes
                = { QStringLiteral("Text"), QStringLiteral("Formatted"), QStringLiteral("HMemo") };
            if ((type & typeMask) == typeText) {
                column.encoding = Encoding::Ansi;
                definition.type = subtype.compare(u"FixedChar", Qt::CaseInsensitive) == 0 ? FieldType::FixedChar
                                                                                          : FieldType::String;
                definition.size = characters;
            } else if ((type & typeMask) == typeWideText) {
                column.encoding = Encoding::Wide;
                definition.type = FieldType::String;
                // A width of 40 bytes allows 20 characters.
                definition.size = characters / 2; // bytes of UTF-16
            } else if (textSubtypes.contains(subtype, Qt::CaseInsensitive)) {
                column.encoding = Encoding::Ansi;
                definition.type = FieldType::Memo;
                definition.size = characters;
            } else if (subtype.compare(u"WideText", Qt::CaseInsensitive) == 0) {
                column.encoding = Encoding::Wide;
                definition.type = FieldType::Memo;
                definition.size = characters;
            } else {
                column.encoding = Encoding::Bytes;
                definition.type = FieldType::Blob;
                definition.size = characters;
            }
            break;
        }
        default:
            unknownType();
        }
        // Names that differ only in case count as the same field.
        for (const FieldDef &existing : std::as_const(m_packet.fieldDefs)) {
            if (existing.name.compare(definition.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("field '%1' is defined twice").arg(definition.name));
        }
        // Both lists grow together and only here, after the checks have passed, which keeps one
        // column index good for both.
        m_packet.fieldDefs.append(definition);
        m_columns.push_back(column);
    }

    [[noreturn]] void unknownFieldType(const QString &name, int type, int size) const
    {
        fail(QStringLiteral("field '%1': unknown field type %2 of %3 bytes").arg(name).arg(type).arg(size));
    }

    // Records -------------------------------------------------------------------------------------------------

    qsizetype statusBytes() const { return (qsizetype(m_columns.size()) + 3) / 4; }

    void readRecord()
    {
        const QString part = QStringLiteral("record %1").arg(m_rows.size() + 1);
        packet::Row row;
        row.state = quint8(*take(1, part)) & ~0x40; // without the flag of changed detail rows
        const char *bits = take(statusBytes(), part);
        const std::size_t width = m_columns.size();
        row.values.resize(width);
        // Only a row that is modified and neither inserted nor deleted gets `present` filled.
        // There a false entry marks a value left as in the original row, which differs from a
        // value changed to null.
        const bool modification
            = (row.state & packet::rowModified) && !(row.state & (packet::rowInserted | packet::rowDeleted));
        if (modification)
            row.present.assign(width, true);
        for (std::size_t column = 0; column < width; ++column) {
            // The lowest bits belong to the first field of a byte: column 5 is in byte 1, shifted
            // right by 2.
            const int status = (quint8(bits[column / 4]) >> (column % 4 * 2)) & 3;
            // An unchanged or null field has no bytes in the record, so nothing may be taken for
            // it. Unchanged is tested first and wins when both bits are set; a null field keeps
            // its default Value and stays present.
            if (status & valueUnchanged) {
                if (modification)
                    row.present[column] = false;
            } else if (!(status & valueNull)) {
                try {
                    row.values[column] = readValue(column, part);
                } catch (const DatasetError &) {
                    throw;
                } catch (const std::exception &error) {
                    badValue(column, platform::os::errorMessage(error)); // a number out of the exact range
                }
            }
        }
        m_rows.push_back(std::move(row));
    }

    [[noreturn]] void badValue(std::size_t column, const QString &problem) const
    {
        // The row being read is added to m_rows only when complete, so its number is the current
        // size plus one.
        fail(QStringLiteral("record %1, field '%2': %3")
                 .arg(m_rows.size() + 1)
                 .arg(m_packet.fieldDefs.at(qsizetype(column)).name, problem));
    }

    Value readValue(std::size_t column, const QString &part)
    {
        const Column &layout = m_columns[column];
        // Text and bytes go this way even with a fixed size, because they need cutting, decoding
        // or a length check.
        if (layout.varying || layout.encoding == Encoding::Ansi || layout.encoding == Encoding::Wide
            || layout.encoding == Encoding::Bytes)
            return readVariable(column, part);
        const char *data = take(layout.size, part);
        switch (layout.encoding) {
        case Encoding::Integer:
            return Value(littleEndianSigned(data, layout.size));
        case Encoding::Unsigned:
            return Value(qint64(littleEndianUnsigned(data, layout.size)));
        case Encoding::Boolean:
            return Value(littleEndianUnsigned(data, layout.size) != 0);
        case Encoding::Float:
        case Encoding::Money: {
            const double number = floatingPoint(data, layout.size);
            if (!std::isfinite(number))
                badValue(column, QStringLiteral("is not a number"));
            if (layout.encoding == Encoding::Float)
                return Value(number);
            // In ten-thousandths, 9.2e14 is 9.2e18, just below the largest qint64 of about
            // 9.22e18.
            if (std::abs(number) >= 9.2e14)
                badValue(column, QStringLiteral("%1 is not an amount").arg(number));
            return Value(Decimal::fromDouble(number, Currency::scale));
        }
        case Encoding::Bcd:
            return bcd(column, data);
        case Encoding::Date: {
            // Day 1 is 1 January of the year 1, so day 366 is 1 January of the year 2. Zero and
            // negative days produce an invalid date and are refused.
            const qint32 days = qFromLittleEndian<qint32>(data);
            const QDate date = days > 0 ? QDate(1, 1, 1).addDays(days - 1) : QDate();
            if (!date.isValid())
                badValue(column, QStringLiteral("day %1 is not a date").arg(days));
            return Value(date);
        }
        case Encoding::Time: {
            const qint32 milliseconds = qFromLittleEndian<qint32>(data);
            if (milliseconds < 0 || milliseconds >= millisecondsPerDay)
                badValue(column, QStringLiteral("%1 ms is not a time of day").arg(milliseconds));
            return Value(QTime::fromMSecsSinceStartOfDay(milliseconds));
        }
        case Encoding::TimeStamp: {
            // Milliseconds since the day before 1 January of the year 1.
            const double milliseconds = floatingPoint(data, layout.size);
            // The lower bound is day 1 at midnight; the upper one keeps the rounding below within
            // qint64.
            if (!std::isfinite(milliseconds) || milliseconds < millisecondsPerDay || milliseconds > 4e17)
                badValue(column, QStringLiteral("is not a date and time"));
            const qint64 whole = qint64(std::llround(milliseconds));
            // The quotient is the day number and the remainder the time: 176400000 is 2 days and
            // 3600000 ms, which gives 2 January of the year 1 at 01:00.
            const QDate date = QDate(1, 1, 1).addDays(whole / millisecondsPerDay - 1);
            if (!date.isValid())
                badValue(column, QStringLiteral("is not a date and time"));
            return Value(QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(whole % millisecondsPerDay))));
        }
        default:
            return Value();
        }
    }

    // The bytes are first put in the machine's order as an integer, and the bits are then copied
    // into the floating-point number. memcpy does this without the undefined behaviour of a
    // pointer cast.
    static double floatingPoint(const char *data, int size)
    {
        if (size == 4) {
            const quint32 raw = qFromLittleEndian<quint32>(data);
            float number;
            std::memcpy(&number, &raw, sizeof number);
            return number;
        }
        const quint64 raw = qFromLittleEndian<quint64>(data);
        double number;
        std::memcpy(&number, &raw, sizeof number);
        return number;
    }

    // Digits come two to a byte, the high half first. A digit count of 5, a second byte of 0x82
    // and the digits 1 2 3 4 5 give -123.45: 0x80 is the sign and the low six bits say 2 places.
    Value bcd(std::size_t column, const char *data) const
    {
        const FieldDef &definition = m_packet.fieldDefs.at(qsizetype(column));
        const int digits = quint8(data[0]);
        const int signAndPlaces = quint8(data[1]);
        if (signAndPlaces & 0x40)
            return Value(); // the blank value
        const int places = signAndPlaces & 0x3F;
        // The digit limit also keeps the loop inside the 18 bytes taken, as digit 32 lies in byte
        // 17.
        if (digits > bcdDigits || places > Decimal::maxScale)
            badValue(column, QStringLiteral("is not a BCD number (%1 digits, %2 decimals)").arg(digits).arg(places));
        qint64 unscaled = 0;
        for (int index = 0; index < digits; ++index) {
            const int byte = quint8(data[2 + index / 2]);
            const int digit = index % 2 == 0 ? byte >> 4 : byte & 0xF;
            if (digit > 9)
                badValue(column, QStringLiteral("is not a BCD number"));
            // Tested before the multiplication, because a signed overflow could not be detected
            // reliably afterwards.
            if (unscaled > (std::numeric_limits<qint64>::max() - digit) / 10)
                badValue(column, QStringLiteral("does not fit 18 digits"));
            unscaled = unscaled * 10 + digit;
        }
        Decimal number { signAndPlaces & 0x80 ? -unscaled : unscaled, places };
        // Surplus decimals are refused when dropping them changes the number: 1.505 does not go
        // into a field of scale 2.
        if (places > definition.scale && number.rescaled(definition.scale) != number)
            badValue(
                column, QStringLiteral("%1 has more than %2 decimals").arg(number.toString()).arg(definition.scale));
        number = number.rescaled(definition.scale);
        // Compared at the field's scale, so precision counts all digits: 5 digits with 2 decimals
        // allow up to 999.99, or 99999 unscaled. From 19 digits on the test is skipped, since 10
        // to the 19th exceeds qint64.
        if (definition.precision > 0 && definition.precision < 19
            && (number.unscaled >= powerOfTen(definition.precision)
                || number.unscaled <= -powerOfTen(definition.precision)))
            badValue(
                column, QStringLiteral("%1 does not fit %2 digits").arg(number.toString()).arg(definition.precision));
        return Value(number);
    }

    Value readVariable(std::size_t column, const QString &part)
    {
        const Column &layout = m_columns[column];
        const FieldDef &definition = m_packet.fieldDefs.at(qsizetype(column));
        // Only a varying value has its length in the record; otherwise the field's size is the
        // length.
        const qsizetype length = layout.varying ? qsizetype(unsignedNumber(layout.size, part)) : layout.size;
        const QByteArrayView bytes(take(length, part), length);
        switch (layout.encoding) {
        case Encoding::Bytes:
            return Value(bytes.toByteArray());
        case Encoding::Wide: {
            if (length % 2 != 0)
                badValue(column, QStringLiteral("has an odd number of UTF-16 bytes"));
            // Units are assembled one by one, so the result does not depend on the machine's byte
            // order or on the alignment of the data.
            QString text(length / 2, Qt::Uninitialized);
            for (qsizetype index = 0; index < text.size(); ++index)
                text[index] = QChar(qFromLittleEndian<quint16>(bytes.data() + 2 * index));
            const qsizetype end = text.indexOf(QChar(0));
            return checkedText(column, end < 0 ? text : text.left(end), definition);
        }
        // Only Ansi gets here: readField refuses the varying flag for numbers, dates and times.
        default:
            return checkedText(column, ansiText(bytes), definition);
        }
    }

    Value checkedText(std::size_t column, QString text, const FieldDef &definition) const
    {
        // Memos and fields of size 0 have no limit. The text was already cut at its first zero, so
        // padding does not count towards the length.
        if (definition.type != FieldType::Memo && definition.size > 0 && text.size() > definition.size)
            badValue(column,
                QStringLiteral("\"%1\" is longer than the field's %2 characters").arg(text).arg(definition.size));
        return Value(std::move(text));
    }

    // A reference, not a copy; the pointers from take() lead into this array.
    const QByteArray &m_bytes;
    QString m_source;
    qsizetype m_position = 0;
    DataPacket m_packet;
    std::vector<Column> m_columns;
    std::vector<packet::Row> m_rows;
    std::vector<packet::ChangeLogEntry> m_changeLog;
};

} // namespace

bool isBinaryDataPacket(const QByteArray &document)
{
    // The length is given explicitly because the array also holds the terminating zero of its
    // literal. A document shorter than four bytes gives false.
    return document.startsWith(QByteArrayView(signature, 4));
}

DataPacket readBinaryDataPacket(const QByteArray &document, const QString &sourceName)
{
    // The reader lives only for this call, so its reference to the document stays valid
    // throughout.
    return BinaryReader(document, sourceName).read();
}

} // namespace platform::data
