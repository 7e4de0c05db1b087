/*
 * Checks the text columnText() makes of a value and its column type, from one table that a single
 * loop runs through. The type matters as much as the value: a text loses its trailing blanks as
 * FixedChar and keeps them as String.
 */
#include "platform/data/columntext.h"

#include <gtest/gtest.h>

using platform::data::columnText;
using platform::data::Decimal;
using platform::data::FieldType;
using platform::data::Value;

TEST(ColumnText, RendersEachColumnTypeAsABrazilianInstallationDid)
{
    struct Case
    {
        Value value;
        FieldType type;
        QString expected;
    };
    // Decimal holds an unscaled number and its scale, so { 123450, 2 } is 1234.50 and gives
    // 1234,5: decimal comma, no trailing zeros, no thousands separator. Floats stop at 15
    // significant digits and go over to an exponent somewhere between 0.00001 and 0.000001. A
    // DateTime at midnight shows the date alone.
    const Case cases[] = {
        { Value(), FieldType::String, QString() },
        { Value(), FieldType::Bcd, QString() },
        { Value(qint64(2026)), FieldType::Integer, u"2026"_qs },
        { Value(qint64(-7)), FieldType::SmallInt, u"-7"_qs },
        { Value(Decimal { 123450, 2 }), FieldType::Bcd, u"1234,5"_qs },
        { Value(Decimal { 123456789, 2 }), FieldType::Bcd, u"1234567,89"_qs },
        { Value(Decimal { 0, 2 }), FieldType::Bcd, u"0"_qs },
        { Value(Decimal { -25, 2 }), FieldType::Bcd, u"-0,25"_qs },
        { Value(Decimal { 150000, 2 }), FieldType::Bcd, u"1500"_qs },
        { Value(0.1), FieldType::Float, u"0,1"_qs },
        { Value(1234.5), FieldType::Float, u"1234,5"_qs },
        { Value(-2.0), FieldType::Float, u"-2"_qs },
        { Value(1.0 / 3.0), FieldType::Float, u"0,333333333333333"_qs },
        { Value(0.00001), FieldType::Float, u"0,00001"_qs },
        { Value(0.000001), FieldType::Float, u"1E-6"_qs },
        { Value(123456789012345.0), FieldType::Float, u"123456789012345"_qs },
        { Value(1.5e20), FieldType::Float, u"1,5E20"_qs },
        { Value(QDate(2026, 2, 5)), FieldType::Date, u"05/02/2026"_qs },
        { Value(QDateTime(QDate(2026, 2, 5), QTime(0, 0))), FieldType::DateTime, u"05/02/2026"_qs },
        { Value(QDateTime(QDate(2026, 2, 5), QTime(9, 3, 7))), FieldType::DateTime, u"05/02/2026 09:03:07"_qs },
        { Value(QTime(14, 30, 0)), FieldType::Time, u"14:30:00"_qs },
        { Value(u"01  "_qs), FieldType::FixedChar, u"01"_qs },
        { Value(u"  01  "_qs), FieldType::FixedChar, u"  01"_qs },
        { Value(u"07 - ton "_qs), FieldType::String, u"07 - ton "_qs },
        { Value(true), FieldType::Boolean, u"True"_qs },
        { Value(false), FieldType::Boolean, u"False"_qs },
    };
    // QString compares null and empty as equal, so the null rows only prove that the text is
    // empty.
    for (const Case &c : cases)
        EXPECT_EQ(columnText(c.value, c.type), c.expected) << c.expected.toStdString();
}
