/*
 * Checks exact parsing and printing of decimal texts, arithmetic across scales, and the comparison
 * and conversion rules of Value. A Decimal is a qint64 unscaled number plus a scale, so 1234.56 is
 * 123456 at scale 2. The tests share no fixture and go from the bare Decimal through Currency up
 * to Value, which can hold either.
 */
#include "platform/data/currency.h"
#include "platform/data/value.h"

#include <gtest/gtest.h>

using namespace platform::data;

TEST(Decimal, ParsesAndPrintsExactly)
{
    struct Case
    {
        const char16_t *text;
        int scale;
        qint64 unscaled;
        const char16_t *printed;
    };
    // Surplus digits round half away from zero: -0.005 at scale 2 is -0.5 units and becomes -1,
    // while 0.004 is 0.4 units and becomes 0.
    const Case cases[] = {
        { u"1234.56", 2, 123456, u"1234.56" },
        { u"1234,5", 2, 123450, u"1234.50" },
        { u"-0.005", 2, -1, u"-0.01" },
        { u"0.004", 2, 0, u"0.00" },
        { u"  7 ", 0, 7, u"7" },
        { u"99999999999999.99", 2, 9999999999999999, u"99999999999999.99" },
        { u"-12", 4, -120000, u"-12.0000" },
        // As a Brazilian user types it: dots group thousands before a decimal comma, or when there are several.
        { u"1.234,56", 2, 123456, u"1234.56" },
        { u" -12.345.678,9 ", 2, -1234567890, u"-12345678.90" },
        { u"1.234.567", 0, 1234567, u"1234567" },
    };
    for (const Case &c : cases) {
        bool ok = false;
        const Decimal value = Decimal::parse(QString::fromUtf16(c.text), c.scale, &ok);
        EXPECT_TRUE(ok) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(value.unscaled, c.unscaled) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(value.toString(), QString::fromUtf16(c.printed));
    }
    for (const char16_t *bad : { u"", u"-", u"1.2.3", u"1e5", u"12a", u"99999999999999999999", u"1.23,4", u"12.345.67",
             u"1,234.56", u"1.234,5,6" }) {
        // Starts as the opposite of the expected result, so a parse that leaves the flag alone
        // fails here.
        bool ok = true;
        Decimal::parse(QString::fromUtf16(bad), 2, &ok);
        EXPECT_FALSE(ok) << QString::fromUtf16(bad).toStdString();
    }
}

TEST(Decimal, ArithmeticAndComparisonAcrossScales)
{
    const Decimal a { 12345, 2 }; // 123.45
    const Decimal b { 5, 1 }; // 0.5
    EXPECT_EQ((a + b).toString(), QStringLiteral("123.95"));
    EXPECT_EQ((a - b).toString(), QStringLiteral("122.95"));
    EXPECT_TRUE(b < a);
    EXPECT_EQ((Decimal { 50, 2 }), b);
    // 1.25 holds 12.5 tenths, which goes to 13, and the negative mirrors it to -13.
    EXPECT_EQ(Decimal({ 125, 2 }).rescaled(1).unscaled, 13);
    EXPECT_EQ(Decimal({ -125, 2 }).rescaled(1).unscaled, -13);
    // The smallest qint64 has no positive counterpart, so printing it by plain negation would
    // overflow.
    EXPECT_EQ(Decimal({ std::numeric_limits<qint64>::min(), 0 }).toString(), QStringLiteral("-9223372036854775808"));
}

TEST(Currency, IsScaledByTenThousand)
{
    // Four decimals are kept as whole units: 101000 + 2000 = 103000.
    const Currency amount = Currency::parse(u"10.10") + Currency::parse(u"0.2");
    EXPECT_EQ(amount.units(), 103000);
    EXPECT_EQ(amount.rounded(2).toString(), QStringLiteral("10.30"));
    EXPECT_EQ(Value(amount).toCurrency(), amount);
}

TEST(Value, ComparesNumbersByValueAndNullsFirst)
{
    // 2 against 1.50 must be compared as numbers, not by the unscaled 2 and 150.
    EXPECT_EQ(Value::compare(Value(qint64(2)), Value(Decimal { 150, 2 })), 1);
    EXPECT_EQ(Value::compare(Value(), Value(0)), -1);
    EXPECT_EQ(Value::compare(Value(u"abc"), Value(u"ABC"), true), 0);
    EXPECT_NE(Value::compare(Value(u"abc"), Value(u"ABC")), 0);
    EXPECT_EQ(Value(u"12").toInt64(), 12);
    EXPECT_THROW(Value(u"x1").toInt64(), std::invalid_argument);
    // A text with a fraction is no whole number: refused, never rounded.
    EXPECT_EQ(Value(u"12,00").toInt64(), 12);
    for (const char16_t *fraction : { u"1,5", u"1.234,56", u"-0,01" })
        EXPECT_THROW(Value(fraction).toInt64(), std::invalid_argument) << QString::fromUtf16(fraction).toStdString();
}
