/*
 * Drives the calculator engine through scripted key strings and checks what it displays. Each
 * table row gets a fresh engine, opened with a starting value; press() turns the row's characters
 * into engine calls in order, and display() is compared once at the end. A second test looks past
 * the display at the accumulator and pending operator after an error.
 */
#include "calculatorengine.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Keys: digits, ",", "<" backspace, + - * / = %, "T" sign, "L" clear all, "E" clear entry.
void press(CalculatorEngine &engine, const QString &keys)
{
    using Op = CalculatorEngine::Operator;
    for (const QChar key : keys) {
        switch (key.unicode()) {
        case u'+':
            engine.pressOperator(Op::Add);
            break;
        case u'-':
            engine.pressOperator(Op::Subtract);
            break;
        case u'*':
            engine.pressOperator(Op::Multiply);
            break;
        case u'/':
            engine.pressOperator(Op::Divide);
            break;
        case u'=':
            engine.pressEquals();
            break;
        case u'%':
            engine.pressPercent();
            break;
        case u'T':
            engine.pressSign();
            break;
        case u'L':
            engine.clearAll();
            break;
        case u'E':
            engine.clearEntry();
            break;
        case u'<':
            // Backspace goes through typeEntry() as a control character, the same entry point as
            // the digits and the comma.
            engine.typeEntry(u'\b');
            break;
        default:
            engine.typeEntry(key);
        }
    }
}

struct CalculatorCase
{
    const char *opened;
    const char *keys;
    const char *display;
};

TEST(CalculatorEngine, FollowsTheKeys)
{
    // Percent is taken of the value before it: on 200, "50%" gives 200 * 50 / 100 = 100, and
    // "+10%=" adds 20 to reach 220. "E" drops the entry but keeps the pending operation, so
    // "+5E3=" on 10 is 10 + 3 = 13.
    const CalculatorCase cases[] = {
        { "10", "", "10" },
        { "10", "+5=", "15" }, // the first operator works on the edit's value
        { "10", "7+1=", "8" }, // a typed entry replaces it
        { "10", "+=", "10" }, // "=" without an entry does nothing
        { "0", "2*3+4=", "10" }, // a pending operator applies when the next one is pressed
        { "0", "2*3+", "6" },
        { "0", "0,1+0,2=", "0,3" },
        { "0", "10/3=", "3,33333333333333" },
        { "0", "2/3=", "0,666666666666667" },
        { "0", "1/0=", "E" },
        { "0", "1/0=5", "5" }, // typing after the error starts over
        { "0", "99999999*99999999=", "E" },
        { "0", "123456789012345", "12345678901234" },
        { "0", "1,5,5", "1,55" },
        { "0", "12<", "1" },
        { "0", "1<", "0" },
        { "200", "50%", "100" },
        { "200", "+10%=", "220" },
        { "5", "T", "-5" },
        { "0", "7T", "-7" },
        { "0", "7TT", "7" },
        { "0", "T", "0" },
        { "10", "+5E", "0" },
        { "10", "+5E3=", "13" },
        { "10", "+5L", "0" },
        { "-2,5", "*2=", "-5" },
    };
    for (const auto &c : cases) {
        // Both strings go into the trace because many rows share the same opening value.
        SCOPED_TRACE(std::string(c.opened) + " " + c.keys);
        CalculatorEngine engine;
        engine.open(platform::data::Decimal::parse(QString::fromLatin1(c.opened), 4));
        press(engine, QString::fromLatin1(c.keys));
        EXPECT_EQ(engine.display(), QString::fromLatin1(c.display));
    }
}

TEST(CalculatorEngine, ErrorAfterDivisionByZeroResetsEverything)
{
    CalculatorEngine engine;
    // A Decimal is built from an unscaled integer and a scale, so { 8, 0 } is 8.
    engine.open(platform::data::Decimal { 8, 0 });
    press(engine, QStringLiteral("/0="));
    EXPECT_TRUE(engine.displayIsError());
    EXPECT_TRUE(engine.accumulator().isZero());
    EXPECT_EQ(engine.pendingOperator(), CalculatorEngine::Operator::None);
}

} // namespace
