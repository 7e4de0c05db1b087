/*
 * Checks how one typed character changes a numeric edit's text, with no widget involved. Each call
 * hands numerickeys::filter the text, cursor and selection, the key and the settings, and gets
 * back an outcome and a new state. A table covers digits, separators and signs; the other tests
 * vary the settings for room and for Escape.
 */
#include "numerickeys.h"

#include <gtest/gtest.h>

using namespace controls;
using numerickeys::Outcome;

namespace {

// One call and its expected result. Text is in Latin-1 with a decimal comma.
struct KeyCase
{
    const char *text;
    int cursor;
    // Number of characters selected from the cursor on: cursor 0 with 5 covers all of "12,34"; 0
    // means no selection.
    int selection;
    char key;
    int decimals;
    Outcome outcome;
    const char *after; // text after the key (unchanged when refused or dropped)
    int cursorAfter;
};

TEST(NumericKeys, FiltersTypedCharacters)
{
    // A comma typed at 1 in "123456" splits it into "1," and "23456", and two decimals leave
    // "1,23". A minus toggles the sign and the cursor moves with its digit: 2 becomes 3 in
    // "-150,00".
    const KeyCase cases[] = {
        { "12", 2, 0, '3', 2, Outcome::Typed, "123", 3 },
        { "12,34", 4, 0, '5', 2, Outcome::Typed, "12,35", 5 }, // full decimals: the last one makes room
        { "12,34", 5, 0, '5', 2, Outcome::Refused, "12,34", 5 }, // at the end there is none
        { "12,3", 4, 0, '5', 2, Outcome::Typed, "12,35", 5 },
        { "12,34", 1, 0, '5', 2, Outcome::Typed, "152,34", 2 }, // integer digits are free
        { "1234", 4, 0, '.', 2, Outcome::Typed, "1234,", 5 }, // "." types the decimal separator
        { "12,34", 1, 0, ',', 2, Outcome::Consumed, "12,34", 3 }, // a second one moves behind the first
        { "123456", 1, 0, ',', 2, Outcome::Typed, "1,23", 2 }, // cut to the number of decimals
        { "12", 2, 0, ',', 0, Outcome::Refused, "12", 2 },
        { "12,34", 0, 5, ',', 2, Outcome::Typed, ",", 1 }, // all selected: replaced
        { "150,00", 2, 0, '-', 2, Outcome::Consumed, "-150,00", 3 },
        { "-150,00", 3, 0, '-', 2, Outcome::Consumed, "150,00", 2 },
        { "0,00", 2, 0, '-', 2, Outcome::Consumed, "0,00", 2 },
        { "150,00", 0, 6, '-', 2, Outcome::Typed, "-", 1 },
        { "", 0, 0, '-', 2, Outcome::Typed, "-", 1 },
        { "-5", 0, 0, '1', 2, Outcome::Refused, "-5", 0 }, // nothing in front of the minus
        { "-5", 0, 0, '-', 2, Outcome::Consumed, "5", 0 },
        { "-5", 0, 2, '1', 2, Outcome::Typed, "1", 1 },
        { "12", 2, 0, 'a', 2, Outcome::Refused, "12", 2 },
        { "12", 2, 0, ' ', 2, Outcome::Refused, "12", 2 },
        { "12", 2, 0, '\b', 2, Outcome::PassOn, "12", 2 },
        { "12,34", 4, 0, '\b', 2, Outcome::PassOn, "12,34", 4 },
        { "999999999999999999", 18, 0, '9', 2, Outcome::Refused, "999999999999999999", 18 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + '" + c.key + "'");
        numerickeys::Settings settings;
        settings.decimals = c.decimals;
        const numerickeys::Result result = numerickeys::filter(
            { QString::fromLatin1(c.text), c.cursor, c.selection }, QChar::fromLatin1(c.key), settings);
        EXPECT_EQ(result.outcome, c.outcome);
        // For the other outcomes the state is not compared, so "after" and "cursorAfter" only
        // document those rows.
        if (c.outcome == Outcome::Typed || c.outcome == Outcome::Consumed) {
            EXPECT_EQ(result.state.text, QString::fromLatin1(c.after));
            EXPECT_EQ(result.state.cursor, c.cursorAfter);
        }
    }
}

TEST(NumericKeys, NoRoomDropsSilentlyExceptTheSignOfANegative)
{
    numerickeys::Settings settings;
    // Stands for a field that is already full, whatever the key.
    settings.fits = [](QChar) { return false; };
    EXPECT_EQ(numerickeys::filter({ QStringLiteral("123"), 3, 0 }, u'4', settings).outcome, Outcome::Dropped);
    EXPECT_EQ(numerickeys::filter({ QStringLiteral("123"), 3, 0 }, u'-', settings).outcome, Outcome::Dropped);
    // Taking the minus away shortens the text, so it needs no room.
    EXPECT_EQ(numerickeys::filter({ QStringLiteral("-123"), 3, 0 }, u'-', settings).state.text, u"123");
    // With a selection the typed key replaces it, room or not.
    EXPECT_EQ(numerickeys::filter({ QStringLiteral("123"), 0, 3 }, u'4', settings).outcome, Outcome::Typed);
    // An invalid character is refused even when there is no room, so that check outranks Dropped.
    EXPECT_EQ(numerickeys::filter({ QStringLiteral("123"), 3, 0 }, u'x', settings).outcome, Outcome::Refused);
}

TEST(NumericKeys, EscapeIsAKeyOfTheDataAwareEditOnly)
{
    numerickeys::Settings settings;
    EXPECT_EQ(
        numerickeys::filter({ QStringLiteral("1"), 1, 0 }, numerickeys::escape, settings).outcome, Outcome::Refused);
    // Only this setting differs between the two calls, so it alone turns the refusal into PassOn.
    settings.dataAware = true;
    EXPECT_EQ(
        numerickeys::filter({ QStringLiteral("1"), 1, 0 }, numerickeys::escape, settings).outcome, Outcome::PassOn);
}

} // namespace
