/*
 * Checks two pure functions behind the hint balloon: one splits the hint text into lines, the
 * other places the balloon around the proposed point and tells on which side its tail goes. Both
 * run on plain values, so no window or font is needed.
 */
#include "hintrules.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

struct SplitCase
{
    const char *hint;
    QStringList lines;
};

TEST(HintRules, SplitsLines)
{
    // Two separators in a row keep the blank line between them, but one at the end adds none. A
    // carriage return with line feed counts as one break.
    const SplitCase cases[] = {
        { "Data de referência", { QStringLiteral("Data de referência") } },
        { "Primeira&Segunda", { QStringLiteral("Primeira"), QStringLiteral("Segunda") } },
        { "a&&b", { QStringLiteral("a"), QString(), QStringLiteral("b") } },
        { "a\r\nb\nc", { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") } },
        { "a&", { QStringLiteral("a") } },
        { "", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(hintrules::splitLines(QString::fromUtf8(c.hint), u'&'), c.lines);
    }
    // With another separator the ampersand is ordinary text.
    EXPECT_EQ(hintrules::splitLines(QStringLiteral("a|b&c"), u'|'),
        (QStringList { QStringLiteral("a"), QStringLiteral("b&c") }));
}

struct PlacementCase
{
    QPoint proposed;
    int lines;
    QRect rect;
    // 1 puts the tail at the left and -1 at the right; in dv, 1 means the balloon is above and -1
    // below.
    int dh;
    int dv;
};

TEST(HintRules, PlacesTheBalloon)
{
    // "H" 13 pixels high, widest line 50 pixels, desktop 1000 pixels wide.
    const PlacementCase cases[] = {
        { { 100, 300 }, 1, QRect(100, 227, 72, 55), 1, 1 }, // above the cursor, tail at the bottom left
        { { 100, 300 }, 2, QRect(100, 214, 72, 68), 1, 1 },
        { { 980, 300 }, 1, QRect(908, 227, 72, 55), -1, 1 }, // near the right edge: tail on the right
        { { 100, 30 }, 1, QRect(105, 12, 72, 55), 1, -1 }, // near the top: below, 5 pixels further right
        { { 980, 30 }, 1, QRect(908, 12, 72, 55), -1, -1 },
    };
    for (const auto &c : cases) {
        const hintrules::BalloonPlacement placement = hintrules::place(c.proposed, 13, 50, c.lines, 1000);
        EXPECT_EQ(placement.rect, c.rect);
        EXPECT_EQ(placement.FDH, c.dh);
        EXPECT_EQ(placement.FDV, c.dv);
    }
}

} // namespace
