/*
 * Checks the number rules behind the amount edits: reading a number out of free text, writing it
 * with a decimal comma, and decimal arithmetic without binary rounding. Values are held as 64-bit
 * integers with a scale, so many cases sit at the edge of what fits. Operations that can overflow
 * return an empty optional.
 */
#include "decimalarithmetic.h"
#include "numberrules.h"

#include <gtest/gtest.h>

using namespace controls;
using platform::data::Decimal;

namespace {

Decimal dec(const char *text)
{
    const QString plain = QString::fromLatin1(text);
    const qsizetype point = plain.indexOf(u'.');
    // The scale is the count of digits after the point: 12.34 has 5 characters and the point at 2,
    // so 5 - 2 - 1 = 2. This keeps the expected values independent of the reader under test.
    return Decimal::parse(plain, point < 0 ? 0 : int(plain.size() - point - 1));
}

struct ReadCase
{
    const char *text;
    const char *number; // nullptr: refused
};

TEST(NumberRules, ReadsTheNumberOfAText)
{
    // Points are dropped as thousands separators and the comma starts the decimals. Text without
    // digits reads as 0, not as an error. Excess decimals are cut to keep 18 digits in all, so 12
    // keeps 16 of them, while an integer part too large is refused.
    const ReadCase cases[] = {
        { "1234,56", "1234.56" },
        { "-1.234,56", "-1234.56" },
        { "R$ 1.234,56", "1234.56" },
        { "R$ -5", "5" }, // a minus that is not the first character is ignored
        { "", "0" },
        { "abc", "0" },
        { "-0", "0" },
        { "-abc", "0" },
        { "1,2,3", "1.23" }, // only the first separator counts
        { ",5", "0.5" },
        { "0001,50", "1.5" },
        { "999999999999999999", "999999999999999999" },
        { "9999999999999999999", nullptr }, // 19 integer digits do not fit
        { "0,12345678901234567890", "0.123456789012345678" },
        { "12,12345678901234567890", "12.1234567890123456" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> number = numberrules::read(QString::fromUtf8(c.text));
        if (c.number == nullptr) {
            EXPECT_FALSE(number.has_value());
        } else {
            ASSERT_TRUE(number.has_value());
            // The short form has no trailing zeros, so 0001,50 is compared as 1.5.
            EXPECT_EQ(number->toShortString(), QString::fromLatin1(c.number));
        }
    }
}

struct FormatCase
{
    const char *number;
    int decimals;
    const char *fixed;
    const char *withThousands;
};

TEST(NumberRules, WritesFixedAndNumberForms)
{
    // Rounding comes before grouping, so a carry can create a new thousand: 999.995 becomes
    // 1000,00 and then 1.000,00. The sign is not counted as a digit when grouping.
    const FormatCase cases[] = {
        { "1234.5", 2, "1234,50", "1.234,50" },
        { "-1234567.891", 2, "-1234567,89", "-1.234.567,89" },
        { "0.005", 2, "0,01", "0,01" }, // halves away from zero
        { "-0.005", 2, "-0,01", "-0,01" },
        { "-0.004", 2, "0,00", "0,00" }, // no negative zero
        { "123", 0, "123", "123" },
        { "-456.78", 2, "-456,78", "-456,78" }, // three integer digits take no separator
        { "1234.5", 0, "1235", "1.235" },
        { "999.995", 2, "1000,00", "1.000,00" },
        { "100000", 3, "100000,000", "100.000,000" },
        { "0", 2, "0,00", "0,00" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(numberrules::fixed(dec(c.number), c.decimals), QString::fromLatin1(c.fixed));
        EXPECT_EQ(numberrules::withThousands(dec(c.number), c.decimals), QString::fromLatin1(c.withThousands));
    }
    // The general form writes only the decimals that matter and has no thousands separators.
    EXPECT_EQ(numberrules::general(dec("1234.50")), u"1234,5");
    EXPECT_EQ(numberrules::general(dec("0")), u"0");
    EXPECT_EQ(numberrules::general(dec("-0.25")), u"-0,25");
}

TEST(DecimalArithmetic, ComputesExactly)
{
    using namespace decimalarithmetic;
    EXPECT_EQ(add(dec("0.1"), dec("0.2")), dec("0.3"));
    EXPECT_EQ(subtract(dec("10"), dec("0.01")), dec("9.99"));
    EXPECT_EQ(multiply(dec("1.5"), dec("-2.25")), dec("-3.375"));
    EXPECT_EQ(divide(dec("1"), dec("4")), dec("0.25"));
    // The quotient is dereferenced directly, which is allowed only because the divisor is not
    // zero; the division by zero below gives an empty optional.
    EXPECT_EQ(roundedToSignificant(*divide(dec("2"), dec("3")), 15), dec("0.666666666666667"));
    EXPECT_EQ(roundedToSignificant(*divide(dec("-2"), dec("3")), 15), dec("-0.666666666666667"));
    // Rounding to 15 digits only shortens decimals; an integer of 18 digits is left whole.
    EXPECT_EQ(roundedToSignificant(dec("123456789012345678"), 15), dec("123456789012345678")); // integers stay
    EXPECT_FALSE(divide(dec("1"), dec("0")).has_value());
    // The result would be 18 followed by 18 zeros, above the signed 64-bit limit of about 9.22
    // times ten to the 18th, and there are no decimals to give up.
    EXPECT_FALSE(multiply(dec("9000000000000000000"), dec("2")).has_value());
    EXPECT_FALSE(add(dec("9000000000000000000"), dec("9000000000000000000")).has_value());
    // A product too precise for 64 bits keeps what fits, rounded once.
    EXPECT_EQ(multiply(dec("0.333333333333333333"), dec("3")), dec("0.999999999999999999"));
    // The full product needs 20 digits, so its last decimal is dropped and the scale falls from 18
    // to 17.
    EXPECT_EQ(multiply(dec("1.999999999999999999"), dec("10")), dec("19.99999999999999999"));
    EXPECT_EQ(rounded(dec("2.345"), 2), dec("2.35"));
    EXPECT_EQ(rounded(dec("-2.345"), 2), dec("-2.35"));
    EXPECT_EQ(normalized(dec("1.500")).scale, 1);
}

} // namespace
