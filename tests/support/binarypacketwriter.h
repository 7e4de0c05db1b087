#pragma once

#include "platform/data/clientdataset.h"

#include <QByteArray>
#include <QList>

#include <vector>

// Test support: binary data packets written from the published layout of the form (little-endian; a 24-byte
// header with signature, field and record counts; the fields with size, type, attributes and properties; the
// dataset properties; then each record's status byte, two status bits per field and the values), to feed the
// reader packets it did not write itself.
namespace testsupport {

struct BinaryProperty
{
    QByteArray name;
    int size = 0;
    int type = 0;
    QByteArray data; // the element bytes of an array property
    int count = -1; // elements of an array property
};

struct BinaryField
{
    QByteArray name;
    int size = 0;
    int type = 0;
    int attributes = 0;
    QList<BinaryProperty> properties;
};

struct BinaryRow
{
    int status = 0;
    std::vector<platform::data::Value> values;
    std::vector<bool> unchanged; // fields a modification row leaves as they were
};

class BinaryPacketWriter
{
public:
    enum Type {
        Integer = 1,
        Unsigned = 2,
        Boolean = 3,
        Float = 4,
        Bcd = 5,
        Date = 6,
        Time = 7,
        TimeStamp = 8,
        Text = 9,
        WideText = 10,
        Bytes = 11,
        Nested = 14,
        Varying = 0x40,
        Array = 0x80,
    };

    void addField(const BinaryField &field) { m_fields.append(field); }
    // The binary field for a field definition, in the binary packet's field-type codes.
    void addField(const platform::data::FieldDef &definition);
    void addRow(const BinaryRow &row) { m_rows.push_back(row); }
    // Triples "row original-row state", rows numbered from 1.
    void setChangeLog(const std::vector<quint32> &changeLog) { m_changeLog = changeLog; }

    QByteArray packet() const;

    static BinaryProperty numberProperty(const QByteArray &name, int value);
    static BinaryProperty textProperty(const QByteArray &name, const QByteArray &text);

    // The dataset's fields and rows (natural order, deleted rows last, modified rows as their original row
    // followed by the changed fields) with its change log.
    static QByteArray of(platform::data::ClientDataSet &dataset);

private:
    QByteArray value(const BinaryField &field, const platform::data::Value &value) const;

    QList<BinaryField> m_fields;
    std::vector<BinaryRow> m_rows;
    std::vector<quint32> m_changeLog;
};

} // namespace testsupport
