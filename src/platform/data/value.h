#pragma once

#include "currency.h"
#include "decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace platform::data {

// One field value as it travels between the database, datasets and files. Exact numbers stay exact: integers as
// 64-bit, NUMERIC and currency as Decimal; only FLOAT/DOUBLE columns are double.
class Value
{
public:
    enum class Kind { Null, Boolean, Integer, Decimal, Float, Text, Bytes, Date, Time, DateTime };

    Value() = default;
    Value(bool value)
        : m_data(value)
    {
    }
    Value(int value)
        : m_data(qint64(value))
    {
    }
    Value(qint64 value)
        : m_data(value)
    {
    }
    Value(double value)
        : m_data(value)
    {
    }
    Value(Decimal value)
        : m_data(value)
    {
    }
    Value(Currency value)
        : m_data(value.toDecimal())
    {
    }
    Value(const QString &value)
        : m_data(value)
    {
    }
    Value(const char16_t *value)
        : m_data(QString::fromUtf16(value))
    {
    }
    Value(const QByteArray &value)
        : m_data(value)
    {
    }
    Value(QDate value)
        : m_data(value)
    {
    }
    Value(QTime value)
        : m_data(value)
    {
    }
    Value(const QDateTime &value)
        : m_data(value)
    {
    }
    // Text literals must say what they are: Value(u"...") or Value(QStringLiteral("...")).
    Value(const char *) = delete;

    Kind kind() const { return Kind(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    // The stored text or integer itself; nullptr for a value of another kind (fast paths of sorting and searching).
    const QString *textIf() const { return std::get_if<QString>(&m_data); }
    const qint64 *integerIf() const { return std::get_if<qint64>(&m_data); }

    // Conversions follow the rules of a dataset field read with another type; text that is not a number reads as
    // 0 for the numeric conversions and throws in the strict ones below.
    bool toBool() const;
    qint64 toInt64() const;
    int toInt() const { return int(toInt64()); }
    double toDouble() const;
    Decimal toDecimal(int scale) const;
    Currency toCurrency() const { return Currency::fromDecimal(toDecimal(Currency::scale)); }
    QString toString() const;
    QByteArray toBytes() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;

    // Exact equality of kind and value (Decimal compares by value across scales).
    friend bool operator==(const Value &a, const Value &b);

    // Total order for sorting and locating: nulls first, numbers by value across kinds, texts optionally without case.
    static int compare(const Value &a, const Value &b, bool caseInsensitive = false);

private:
    std::variant<std::monostate, bool, qint64, Decimal, double, QString, QByteArray, QDate, QTime, QDateTime> m_data;
};

} // namespace platform::data
