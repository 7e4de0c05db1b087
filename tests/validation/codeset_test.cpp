/*
 * Checks the building blocks of the code tables: sets read from text lists, composite codes,
 * strict number conversion and the rules that accept or refuse a value. The last test brings them
 * together, since a CodeRule may convert its text and so pass on the conversion's exception.
 */
#include "validation/codeset.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace validation;

TEST(CodeSet, ReadsListsRangesAndStepsLikeTheCourtTables)
{
    const CodeSet set = "500, 501, 540-544, 2000-5000/1000";
    // Two single codes, five from 540 to 544 and four from 2000 to 5000 in steps of 1000; both
    // ends of a range belong to it.
    EXPECT_EQ(set.size(), 2 + 5 + 4);
    for (qint64 member : { 500, 501, 540, 544, 2000, 3000, 5000 })
        EXPECT_TRUE(set.contains(member)) << member;
    for (qint64 outsider : { 502, 539, 545, 2500, 6000 })
        EXPECT_FALSE(set.contains(outsider)) << outsider;
    // Works from left to right, and joined() sorts by value: 9 is added last but comes first.
    EXPECT_EQ((set - "540-544" + "9").joined(), QStringLiteral("9, 500, 501, 2000, 3000, 4000, 5000"));
}

TEST(CodeSet, CompositeCodesJoinFirstDigitGroupAndTail)
{
    const CodeSet codes
        = compositeCodes("1, 2", QStringLiteral("001, 540-541 with 0000; 116 with 0000, 0040 or 0060"), 4);
    // Two first digits times three groups with one tail plus one group with three tails, so 12.
    // Digit 1, group 001 and tail 0000 give 10010000.
    EXPECT_EQ(codes.size(), 2 * (3 + 3));
    for (qint64 member : { 10010000, 15400000, 25410000, 11160040, 21160060 })
        EXPECT_TRUE(codes.contains(member)) << member;
    EXPECT_FALSE(codes.contains(11170000));
    // 2800111101 is above 2147483647, so members need 64 bits.
    EXPECT_TRUE(compositeCodes("2", QStringLiteral("800 with 111101"), 6).contains(2800111101LL));
}

TEST(CodeSet, StrictConversionOfWholeNumbers)
{
    EXPECT_EQ(toInteger(QStringLiteral("0042")), 42);
    EXPECT_EQ(toInteger(QStringLiteral(" -7")), -7);
    EXPECT_EQ(toInteger(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(toInteger64(QStringLiteral("7155294720")), 7155294720LL);
    for (const char *bad : { "", " ", "A1", "1 ", "1.5", "2147483648", "-", "9223372036854775808" }) {
        // The message is checked as well as the type, hence no EXPECT_THROW.
        try {
            toInteger(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("'%1' não é um valor inteiro válido").arg(bad));
        }
    }
    EXPECT_THROW(toInteger64(QStringLiteral("9223372036854775808")), std::invalid_argument);
}

TEST(CodeRule, EmptinessThenLengthThenValue)
{
    const CodeRule exactly3 = valuesOfWidth(CodeRule::Length::Exactly, 3, "500", false, true);
    EXPECT_TRUE(exactly3.accepts(QString()));
    EXPECT_TRUE(exactly3.accepts(QStringLiteral("500")));
    EXPECT_FALSE(exactly3.accepts(QStringLiteral("0500")));
    EXPECT_FALSE(exactly3.accepts(QStringLiteral("50")));
    // Three characters pass the length test, so the letter reaches the conversion.
    EXPECT_THROW(exactly3.accepts(QStringLiteral("5A0")), std::invalid_argument);
    EXPECT_FALSE(exactly3.accepts(QStringLiteral("ABCD"))); // the length fails before any conversion
    EXPECT_TRUE(anyValue().accepts(QStringLiteral("ABC")));
    EXPECT_FALSE(anyButEmpty().accepts(QStringLiteral("  ")));
    EXPECT_FALSE(noValue().accepts(QStringLiteral("1")));
    EXPECT_TRUE(maxLength(4).accepts(QStringLiteral("ABCD")));
    EXPECT_FALSE(maxLength(4).accepts(QStringLiteral("98765")));
}
