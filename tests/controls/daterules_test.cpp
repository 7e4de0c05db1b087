/*
 * Checks the date text rules with tables of cases run against a fixed current date, so results
 * don't change with the day of the run. Typed text is first normalized to dd/mm/yyyy, with zeros
 * for what is absent; the emptiness, validity, parsing and completion cases start from such
 * normalized text.
 */
#include "daterules.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// A month end of 31 days, so that completing a day in a shorter month has to be cut back.
const QDate today(2026, 3, 31);

struct NormalizeCase
{
    const char *typed;
    // Two-digit years above this go to the previous century; 0 turns that off, as 95 gives 2095
    // with 0 but 1995 with 50.
    int overCentury;
    const char *normalized;
};

TEST(DateRules, NormalizesTypedText)
{
    // A short year replaces only the last digits of the current one: 9 over 2026 gives 2029, and
    // 195 gives 2195.
    const NormalizeCase cases[] = {
        { "05/03/2026", 0, "05/03/2026" },
        { "5/3/", 0, "05/03/0000" }, // fields typed short, blanks of the mask stripped
        { "05/03/____", 0, "05/03/0000" },
        { "", 0, "00/00/0000" },
        { "05/03/9", 0, "05/03/2029" }, // the year completed from the current one
        { "05/03/26", 0, "05/03/2026" },
        { "05/03/5", 0, "05/03/2025" },
        { "05/03/95", 0, "05/03/2095" },
        { "05/03/95", 50, "05/03/1995" }, // above the pivot: previous century
        { "05/03/50", 50, "05/03/2050" },
        { "05/03/5", 50, "05/03/2025" },
        { "05/03/195", 50, "05/03/2195" }, // three digits never move back a century
        { "1 / 1 /1999", 0, "01/01/1999" },
        { "ab12/x3/y2026", 0, "12/03/2026" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(
            daterules::normalize(QString::fromUtf8(c.typed), c.overCentury, today), QString::fromUtf8(c.normalized));
    }
}

struct ValidityCase
{
    const char *normalized;
    bool empty;
    bool valid;
};

TEST(DateRules, TellsEmptyAndValidDates)
{
    // Empty means zeros throughout. 01/01/0000 is neither empty nor valid, so the two answers are
    // not opposites.
    const ValidityCase cases[] = {
        { "00/00/0000", true, false },
        { "00/00/00", true, false },
        { "29/02/2024", false, true },
        { "29/02/2026", false, false },
        { "29/02/1900", false, false },
        { "29/02/2000", false, true },
        { "31/04/2026", false, false },
        { "30/04/2026", false, true },
        { "00/04/2026", false, false },
        { "15/13/2026", false, false },
        { "15/00/2026", false, false },
        { "01/01/0000", false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.normalized);
        const QString text = QString::fromLatin1(c.normalized);
        EXPECT_EQ(daterules::isEmpty(text), c.empty);
        EXPECT_EQ(daterules::isValid(text), c.valid);
        // An invalid text must parse to a null date, which keeps parse and isValid in agreement.
        EXPECT_EQ(daterules::parse(text).isNull(), !c.valid);
    }
    EXPECT_EQ(daterules::parse(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
}

struct CompletionCase
{
    const char *normalized;
    bool century;
    const char *completed;
};

TEST(DateRules, CompletesFromToday)
{
    // A zero part is taken from today and a part too large is lowered: month 13 becomes 12, and
    // day 31 in February becomes 28 or 29 depending on the year.
    const CompletionCase cases[] = {
        { "05/03/0000", true, "05/03/2026" },
        { "31/02/2026", true, "28/02/2026" },
        { "31/02/2024", true, "29/02/2024" },
        { "00/04/2026", true, "30/04/2026" }, // today's day 31, limited to April
        { "10/13/2026", true, "10/12/2026" },
        { "10/00/2025", true, "10/03/2025" },
        { "05/03/2026", false, "05/03/26" },
        { "05/03/1995", false, "05/03/95" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.normalized);
        EXPECT_EQ(
            daterules::complete(QString::fromLatin1(c.normalized), c.century, today), QString::fromLatin1(c.completed));
    }
}

TEST(DateRules, FormatsAndMasks)
{
    EXPECT_EQ(daterules::format(QDate(2026, 3, 5), true), u"05/03/2026");
    EXPECT_EQ(daterules::format(QDate(2026, 3, 5), false), u"05/03/26");
    // A null date gives empty text, not a row of zeros.
    EXPECT_EQ(daterules::format(QDate(), true), QString());
    EXPECT_EQ(daterules::inputMask(true, u'_'), u"00/00/0000;_");
    EXPECT_EQ(daterules::inputMask(false, u' '), u"00/00/00; ");
    EXPECT_EQ(daterules::emptyPattern(true), u"00/00/0000");
}

} // namespace
