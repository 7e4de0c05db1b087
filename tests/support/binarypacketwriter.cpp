/*
 * Builds binary data packets in memory, either from fields and rows added one by one or from a
 * whole ClientDataSet through of(). Fields, rows and change log are only collected at first;
 * packet() then lays them out in one pass, and the small append helpers write every number
 * little-endian. Cells are matched to fields by position, so rows must follow the order in which
 * fields were added. A field's type, size and properties decide how value() encodes its cells,
 * which ties addField() and value() together: a change in one needs the same change in the other.
 */
#include "binarypacketwriter.h"

#include "platform/os/win1252.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace platform::data;

namespace testsupport {

namespace {

// T alone sets how many bytes are written, which is why callers name it explicitly instead of
// letting it follow from the argument.
template <typename T> void append(QByteArray &out, T number)
{
    char bytes[sizeof(T)];
    qToLittleEndian(number, bytes);
    out.append(bytes, sizeof(T));
}

// Writes the low bytes first and drops what does not fit: 300 in two bytes gives 2C 01. A negative
// integer cast to quint64 comes out as two's complement of the given size.
void appendSized(QByteArray &out, quint64 number, int size)
{
    for (int index = 0; index < size; ++index) {
        out.append(char(number & 0xFF));
        number >>= 8;
    }
}

void appendDouble(QByteArray &out, double number)
{
    quint64 raw;
    std::memcpy(&raw, &number, sizeof raw);
    append<quint64>(out, raw);
}

// The length takes a single byte, so a name may have at most 255 bytes.
void appendName(QByteArray &out, const QByteArray &name)
{
    out.append(char(name.size()));
    out.append(name);
}

// An array property carries its element count, a varying one its length in bytes, and a plain one
// neither, so the data of a plain one must be exactly size bytes long. WIDTH 20 becomes 05, the
// five letters, 02 00, 02 00, 14 00.
void appendProperty(QByteArray &out, const BinaryProperty &property)
{
    appendName(out, property.name);
    append<quint16>(out, quint16(property.size));
    append<quint16>(out, quint16(property.type));
    if (property.type & BinaryPacketWriter::Array)
        append<quint32>(out, quint32(property.count));
    else if (property.type & BinaryPacketWriter::Varying)
        appendSized(out, quint64(property.data.size()), property.size);
    out.append(property.data);
}

// Counts 1 January of year 1 as day 1, hence the added one.
qint64 dayNumber(QDate date)
{
    return QDate(1, 1, 1).daysTo(date) + 1;
}

// Gives 18 bytes whatever the number: the digit count, the scale with the top bit set for a
// negative, and 16 bytes with two digits each, filled from the left. -12.34 has unscaled -1234 and
// scale 2, so it becomes 04 82 12 34 followed by 14 zero bytes.
QByteArray bcd(const Decimal &number)
{
    const QByteArray digits = QByteArray::number(number.unscaled < 0 ? -number.unscaled : number.unscaled);
    QByteArray out;
    out.append(char(digits.size()));
    out.append(char(number.scale | (number.unscaled < 0 ? 0x80 : 0)));
    QByteArray nibbles(16, '\0');
    for (qsizetype index = 0; index < digits.size(); ++index) {
        const int digit = digits.at(index) - '0';
        nibbles[index / 2] = char(nibbles[index / 2] | (index % 2 == 0 ? digit << 4 : digit));
    }
    return out + nibbles;
}

} // namespace

// The value is kept in two bytes, so it must lie between 0 and 65535.
BinaryProperty BinaryPacketWriter::numberProperty(const QByteArray &name, int value)
{
    QByteArray data;
    append<quint16>(data, quint16(value));
    return { name, 2, Unsigned, data };
}

// Size 1 is the width of the length prefix, which limits the text to 255 bytes.
BinaryProperty BinaryPacketWriter::textProperty(const QByteArray &name, const QByteArray &text)
{
    return { name, 1, Text | Varying, text };
}

void BinaryPacketWriter::addField(const FieldDef &definition)
{
    BinaryField field;
    field.name = platform::os::win1252::encode(definition.name);
    field.attributes = (definition.required ? 4 : 0) | (definition.readOnly ? 2 : 0);
    // Also serves the varying types, where size is the width of the length prefix and not the
    // length of the data.
    const auto fixed = [&](int type, int size) {
        field.type = type;
        field.size = size;
    };
    switch (definition.type) {
    case FieldType::String:
    case FieldType::FixedChar:
        // Up to size 255 one byte holds the length, from 256 on two are needed. The declared size
        // itself travels in the WIDTH property.
        fixed(Text | Varying, definition.size < 256 ? 1 : 2);
        field.properties.append(numberProperty("WIDTH", definition.size));
        if (definition.type == FieldType::FixedChar)
            field.properties.append(textProperty("SUBTYPE", "FixedChar"));
        break;
    case FieldType::Memo:
    case FieldType::Blob:
        fixed(Bytes | Varying, 4);
        field.properties.append(textProperty("SUBTYPE", definition.type == FieldType::Memo ? "Text" : "Binary"));
        break;
    case FieldType::SmallInt:
        fixed(Integer, 2);
        break;
    case FieldType::Integer:
        fixed(Integer, 4);
        break;
    case FieldType::LargeInt:
        fixed(Integer, 8);
        break;
    case FieldType::Boolean:
        fixed(Boolean, 2);
        break;
    case FieldType::Float:
        fixed(Float, 8);
        break;
    case FieldType::Currency:
        fixed(Float, 8);
        field.properties.append(textProperty("SUBTYPE", "Money"));
        break;
    case FieldType::Bcd:
        // The size holds the precision here and does not affect the cell, which bcd() writes with
        // its own fixed length. The scale goes into DECIMALS, where value() reads it back.
        fixed(Bcd, definition.precision);
        field.properties.append(numberProperty("DECIMALS", definition.scale));
        break;
    case FieldType::Date:
        fixed(Date, 4);
        break;
    case FieldType::Time:
        fixed(Time, 4);
        break;
    case FieldType::DateTime:
        fixed(TimeStamp, 8);
        break;
    // Type and size stay 0, so the column keeps its place but its cells add no bytes: value() cuts
    // them to length zero.
    case FieldType::Unknown:
        break;
    }
    addField(field);
}

// Encodes one cell that is neither null nor unchanged; packet() sends the other two as status bits
// alone.
QByteArray BinaryPacketWriter::value(const BinaryField &field, const Value &value) const
{
    QByteArray out;
    const auto property = [&](const QByteArray &name) {
        for (const BinaryProperty &candidate : field.properties) {
            if (candidate.name == name)
                return candidate.data;
        }
        return QByteArray();
    };
    const auto subtype = [&] { return property("SUBTYPE"); };
    // The mask removes the Varying and Array flags, leaving the bare type code.
    switch (field.type & 0x3F) {
    case Integer:
    case Unsigned:
        appendSized(out, quint64(value.toInt64()), field.size);
        break;
    case Boolean:
        appendSized(out, value.toBool() ? 0xFFFF : 0, field.size);
        break;
    case Float:
        // Money is brought to four decimals before it becomes a double; a plain float is written
        // as it is.
        appendDouble(out, subtype() == "Money" ? value.toDecimal(4).toDouble() : value.toDouble());
        break;
    case Bcd:
        out = bcd(value.toDecimal(
            property("DECIMALS").isEmpty() ? 0 : qFromLittleEndian<quint16>(property("DECIMALS").constData())));
        break;
    case Date:
        append<qint32>(out, qint32(dayNumber(value.toDate())));
        break;
    case Time:
        append<qint32>(out, qint32(value.toTime().msecsSinceStartOfDay()));
        break;
    case TimeStamp: {
        const QDateTime moment = value.toDateTime();
        // Milliseconds counted from the same day numbering, held in a double: 2 January of year 1
        // at 00:00:01 gives 2 * 86400000 + 1000 = 172801000. dayNumber() returns a qint64, so the
        // product does not overflow an int.
        appendDouble(out, double(dayNumber(moment.date()) * 86400000 + moment.time().msecsSinceStartOfDay()));
        break;
    }
    default: {
        QByteArray bytes;
        // Wide text is written as UTF-16 units, two bytes each. Bytes marked as Text, which is how
        // addField() describes a memo, are encoded like ordinary text; other Bytes go out raw.
        if ((field.type & 0x3F) == WideText || subtype() == "WideText") {
            const QString text = value.toString();
            for (const QChar c : text)
                append<quint16>(bytes, c.unicode());
        } else if ((field.type & 0x3F) == Bytes && subtype() != "Text") {
            bytes = value.toBytes();
        } else {
            bytes = platform::os::win1252::encode(value.toString());
        }
        // The prefix counts bytes and not characters, so wide "ab" has length 4. Without a prefix
        // the reader relies on the field size, so the value is padded with zeros or cut to it.
        if (field.type & Varying)
            appendSized(out, quint64(bytes.size()), field.size);
        else
            bytes = bytes.leftJustified(field.size, '\0', true);
        out += bytes;
    }
    }
    return out;
}

QByteArray BinaryPacketWriter::packet() const
{
    QByteArray out("\x96\x19\xE0\xBD", 4);
    append<qint32>(out, 1);
    append<qint32>(out, 24);
    append<quint16>(out, quint16(m_fields.size()));
    append<quint32>(out, quint32(m_rows.size()));
    append<qint32>(out, 3);
    // This field sits at byte 22 of the 24-byte header, the position patched later.
    append<quint16>(out, 0); // the offset of the records, filled in below
    for (const BinaryField &field : m_fields) {
        appendName(out, field.name);
        append<quint16>(out, quint16(field.size));
        append<quint16>(out, quint16(field.type));
        append<quint16>(out, quint16(field.attributes));
        append<quint16>(out, quint16(field.properties.size()));
        for (const BinaryProperty &property : field.properties)
            appendProperty(out, property);
    }
    // The count of dataset properties is written even when there are none, since the records
    // follow right after it.
    if (m_changeLog.empty()) {
        append<quint16>(out, 0);
    } else {
        append<quint16>(out, 1);
        QByteArray elements;
        for (const quint32 element : m_changeLog)
            append<quint32>(elements, element);
        appendProperty(out, { "CHANGE_LOG", 4, Unsigned | Array, elements, int(m_changeLog.size()) });
    }
    // Only now is the size of the field and property part known. The offset has 16 bits, so that
    // part must end within 65535 bytes.
    qToLittleEndian<quint16>(quint16(out.size()), out.data() + 22);

    for (const BinaryRow &row : m_rows) {
        out.append(char(row.status));
        // Four fields share a byte, rounded up: five fields take two bytes.
        QByteArray bits((m_fields.size() + 3) / 4, '\0');
        QByteArray values;
        for (qsizetype column = 0; column < m_fields.size(); ++column) {
            const bool unchanged = std::size_t(column) < row.unchanged.size() && row.unchanged[std::size_t(column)];
            // Declared outside the expression so that the reference below stays valid; a row with
            // fewer values than fields gets nulls for the rest.
            const Value none;
            const Value &cell = std::size_t(column) < row.values.size() ? row.values[std::size_t(column)] : none;
            // Unchanged wins over null, so a cell that was null and still is gets 2.
            const int status = unchanged ? 2 : cell.isNull() ? 1 : 0;
            // Column 5 lands in byte 1, shifted by two bits.
            bits[column / 4] = char(bits[column / 4] | status << (column % 4 * 2));
            if (status == 0)
                values += value(m_fields.at(column), cell);
        }
        // The status bits come first because they tell the reader which values follow; the values
        // are gathered apart for that reason.
        out += bits + values;
    }
    return out;
}

QByteArray BinaryPacketWriter::of(ClientDataSet &dataset)
{
    BinaryPacketWriter writer;
    for (const FieldDef &definition : dataset.fieldDefs())
        writer.addField(definition);
    const auto records = dataset.store();
    // Filled right after a row is added, when the row count equals its number counted from 1.
    // Unmodified records are left out, which keeps them out of the change log.
    QHash<const Record *, std::pair<quint32, quint32>> rowNumbers; // record -> its row, the row of its original
    const auto originalOf
        = [](const Record &record) { return record.original.empty() ? record.values : record.original; };
    // Deleted rows in their place among the others, as the serials say.
    std::vector<const Record *> order;
    for (const auto *list : { &records->rows, &records->deleted }) {
        for (const RecordPtr &record : *list)
            order.push_back(record.get());
    }
    // Records with equal serials keep the order of collection, current rows before deleted ones.
    std::stable_sort(
        order.begin(), order.end(), [](const Record *a, const Record *b) { return a->serial < b->serial; });
    for (const Record *record : order) {
        switch (record->status) {
        case UpdateStatus::Unmodified:
            writer.addRow({ 0, record->values, {} });
            break;
        case UpdateStatus::Inserted:
            writer.addRow({ 4, record->values, {} });
            rowNumbers.insert(record, { quint32(writer.m_rows.size()), 0 });
            break;
        case UpdateStatus::Modified: {
            // A modified record takes two rows, the original and then the change. As the first
            // record it gets rows 1 and 2, stored as { 2, 1 }.
            writer.addRow({ 1, record->original, {} });
            BinaryRow changed { 8, record->values, {} };
            // Compares by position, so original must hold as many values as the current record.
            for (std::size_t column = 0; column < record->values.size(); ++column)
                changed.unchanged.push_back(record->values[column] == record->original[column]);
            writer.addRow(changed);
            rowNumbers.insert(record, { quint32(writer.m_rows.size()), quint32(writer.m_rows.size() - 1) });
            break;
        }
        case UpdateStatus::Deleted:
            writer.addRow({ 2, originalOf(*record), {} });
            rowNumbers.insert(record, { quint32(writer.m_rows.size()), 0 });
            break;
        }
    }
    std::vector<quint32> changeLog;
    QSet<const Record *> logged;
    for (const auto &entry : records->log) {
        const Record *record = entry.record.get();
        // A record edited several times has several log entries but gets one triple, at the place
        // of its first entry.
        if (logged.contains(record) || !rowNumbers.contains(record))
            continue;
        logged.insert(record);
        const auto [row, original] = rowNumbers.value(record);
        // The state comes from the record's present status and not from the log entry. The
        // modified record above yields 2, 1, 8.
        const int state = record->status == UpdateStatus::Inserted ? 4
            : record->status == UpdateStatus::Deleted              ? 2
                                                                   : 8;
        changeLog.insert(changeLog.end(), { row, original, quint32(state) });
    }
    writer.setChangeLog(changeLog);
    return writer.packet();
}

} // namespace testsupport
