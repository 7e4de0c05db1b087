#pragma once

#include <QFlags>
#include <QList>
#include <QString>

namespace platform::data {

enum class FieldType {
    Unknown,
    String, // VARCHAR
    FixedChar, // CHAR, padded with blanks
    Memo, // text BLOB
    Blob, // binary BLOB
    SmallInt,
    Integer,
    LargeInt,
    Boolean,
    Float, // FLOAT and DOUBLE PRECISION
    Currency, // fixed point scaled by 10^4
    Bcd, // NUMERIC/DECIMAL: exact, with precision and scale
    Date,
    Time,
    DateTime,
};

// VARCHAR, CHAR and text BLOB fields.
constexpr bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo;
}

// Integer, floating-point, currency and NUMERIC fields: shown aligned to the right.
constexpr bool isNumeric(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt
        || type == FieldType::Float || type == FieldType::Currency || type == FieldType::Bcd;
}

enum class ProviderFlag {
    InUpdate = 0x1, // written by generated INSERT and UPDATE
    InWhere = 0x2, // compared in the WHERE of update mode "all" and "changed"
    InKey = 0x4, // identifies the row in every update mode
    Hidden = 0x8,
};
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

enum class FieldKind { Data, Calculated, InternalCalc, Lookup, Aggregate };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0; // characters for texts, bytes for blobs
    int precision = 0; // digits of a Bcd field
    int scale = 0; // decimals of a Bcd field
    bool required = false;
    bool readOnly = false;
    QString originTable;
    QString originColumn;
    ProviderFlags providerFlags = ProviderFlags(ProviderFlag::InUpdate) | ProviderFlag::InWhere;
    FieldKind kind = FieldKind::Data;
    QString displayLabel;
    // Mask of the text a grid shows ("#,##0.00"); empty: the column's text as read.
    QString displayFormat;
    bool visible = true;
};

using FieldDefs = QList<FieldDef>;

} // namespace platform::data
