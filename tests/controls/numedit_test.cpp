/*
 * Works the amount edit as a user would, with keys, the clipboard, focus changes and the
 * calculator, inside a dialog that has a second edit and a default button. While focused, the edit
 * holds plain text; on leaving, the text is fixed to its decimals, checked against the range and
 * painted with separators. The calculator takes the edit's value, and only a confirmed valid
 * result goes back. Tests that open it hand over their steps beforehand.
 */
#include "numberrules.h"
#include "numcalculator.h"
#include "numedit.h"
#include "widgettesting.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace controls;
using controls::testing::BeepCounter;
using platform::data::Decimal;

namespace {

Decimal amount(const char *text)
{
    // Takes the decimal comma, as in the edit. Text the reader refuses throws here, so a mistyped
    // expectation can't pass as 0.
    return numberrules::read(QString::fromLatin1(text)).value();
}

class NumEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = std::make_unique<QDialog>();
        auto *layout = new QVBoxLayout(dialog.get());
        edit = new TAkNumEdit(dialog.get());
        next = new QLineEdit(dialog.get());
        auto *ok = new QPushButton(QStringLiteral("OK"), dialog.get());
        // Needed by the test for the Enter key, which must get past the edit to this button.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
        layout->addWidget(edit);
        layout->addWidget(next);
        layout->addWidget(ok);
        ASSERT_TRUE(controls::testing::showActive(*dialog));
        edit->setFocus();
    }

    // Keys are sent to the edit itself, whether or not it has the focus.
    void type(const QString &keys) { QTest::keyClicks(edit, keys); }
    void leave() { QTest::keyClick(edit, Qt::Key_Tab); }
    void paste(const QString &clipboard)
    {
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    std::unique_ptr<QDialog> dialog;
    TAkNumEdit *edit = nullptr;
    QLineEdit *next = nullptr;
};

TEST_F(NumEditTest, TypedAmountIsFixedOnLeavingAndShownWithSeparators)
{
    type(QStringLiteral("1234,5"));
    leave();
    EXPECT_TRUE(next->hasFocus());
    // Leaving changes the text to two decimals, but the thousands separator exists only in the
    // painted form, so the text stays easy to edit.
    EXPECT_EQ(edit->text(), u"1234,50");
    EXPECT_EQ(edit->paintedText(), u"1.234,50");
    EXPECT_EQ(edit->Value(), amount("1234,5"));
    EXPECT_TRUE(edit->isModified());
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), u"1234,50");

    edit->setFocus();
    EXPECT_EQ(edit->text(), u"1234,50");
    // Coming back selects everything, so the next typed digit replaces the amount.
    EXPECT_EQ(edit->selectedText(), u"1234,50");
}

TEST_F(NumEditTest, EveryChangeOfTheTextRaisesTheChangeEvent)
{
    QStringList seen;
    QObject::connect(edit, &ButtonEdit::OnChange, [&] { seen << edit->text(); });
    // Two keys give two events and setting the value gives one more, with the text already in its
    // final form at each.
    type(QStringLiteral("12"));
    edit->setValue(amount("7"));
    EXPECT_EQ(seen, (QStringList { QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("7,00") }));
}

TEST_F(NumEditTest, KeysActOnTheTextLikeAUserSeesIt)
{
    BeepCounter beeps;
    // The point is accepted as the decimal comma.
    type(QStringLiteral("12.34"));
    EXPECT_EQ(edit->text(), u"12,34");
    // The cursor now stands between 3 and 4. Both decimals are in use, so typing 5 pushes the 4
    // out and gives 12,35 with the cursor at the end.
    QTest::keyClick(edit, Qt::Key_Left);
    type(QStringLiteral("5")); // the last decimal makes room
    EXPECT_EQ(edit->text(), u"12,35");
    EXPECT_EQ(edit->cursorPosition(), 5);
    type(QStringLiteral("6")); // at the end there is none
    EXPECT_EQ(edit->text(), u"12,35");
    EXPECT_EQ(beeps.count(), 1);
    QTest::keyClick(edit, Qt::Key_Home);
    type(QStringLiteral("-"));
    EXPECT_EQ(edit->text(), u"-12,35");
    EXPECT_EQ(edit->cursorPosition(), 1); // still in front of the same digit
    QTest::keyClick(edit, Qt::Key_Home);
    // Both keys are refused, each with a beep, which brings the count from 1 to 3.
    type(QStringLiteral("9x")); // in front of the minus, and a letter
    EXPECT_EQ(edit->text(), u"-12,35");
    EXPECT_EQ(beeps.count(), 3);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), u"-12,3");
}

struct PasteCase
{
    const char *clipboard;
    const char *text;
};

TEST_F(NumEditTest, PastesTheNumberOfTheClipboardText)
{
    // Pasting takes the number out of the text, then cuts surplus decimals without rounding:
    // 1.234,567 gives 1234,56, not 1234,57.
    const PasteCase cases[] = {
        { "-1.234,56", "-1234,56" }, { "R$ 1.234,56", "1234,56" }, { "R$ -5", "5" }, { "abc", "0" },
        { "1.234,567", "1234,56" }, // no more decimals than the edit has
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clipboard);
        // Everything is selected so that each paste replaces the result of the case before.
        edit->selectAll();
        paste(QString::fromUtf8(c.clipboard));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
    }

    // A known value before the refused paste shows that the old text is kept, not cleared.
    edit->setValue(amount("7"));
    BeepCounter beeps;
    paste(QStringLiteral("12345678901234567890")); // beyond any amount: refused
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(edit->text(), u"7,00");
}

TEST_F(NumEditTest, OutOfRangeKeepsTheFocus)
{
    edit->setMinValue(amount("0"));
    edit->setMaxValue(amount("100"));
    int outOfRange = 0;
    QObject::connect(edit, &NumEditBase::OnOutOfRange, [&outOfRange] { ++outOfRange; });
    type(QStringLiteral("150"));
    leave();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_TRUE(edit->hasFocus());
    // The text is fixed to 150,00 before the range check, and it is left selected so that typing
    // 100 replaces it.
    EXPECT_EQ(edit->selectedText(), u"150,00");

    type(QStringLiteral("100"));
    leave();
    EXPECT_TRUE(next->hasFocus());
    // The limits belong to the range, so exactly 100 is accepted.
    EXPECT_EQ(edit->Value(), amount("100"));

    // The minimum is already 0, so this switches the range check off; -999 then passes and the
    // counter stays at 1.
    edit->setMaxValue(amount("0")); // both 0: no range
    edit->setFocus();
    type(QStringLiteral("-999"));
    leave();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(outOfRange, 1);
}

TEST_F(NumEditTest, DecimalsZeroRefusesTheSeparator)
{
    edit->setDecimals(0);
    BeepCounter beeps;
    // Only the comma is refused, with one beep; the 5 after it is still taken, which gives 125.
    type(QStringLiteral("12,5"));
    EXPECT_EQ(edit->text(), u"125");
    EXPECT_EQ(beeps.count(), 1);
    edit->setDecimals(3);
    // Changing the decimals rewrites the present text at once, with no need to leave the edit.
    EXPECT_EQ(edit->text(), u"125,000");
}

TEST_F(NumEditTest, EnterReachesTheDefaultButton)
{
    type(QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Return);
    // A dialog that was never accepted has the result Rejected, so this fails if the edit keeps
    // the key to itself.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(NumEditTest, CalculatorResultGoesIntoTheEdit)
{
    edit->setValue(amount("10"));
    edit->setFocus();
    QString shown;
    // The steps are handed over before the key is pressed, since the key press returns only once
    // the calculator has closed.
    controls::testing::whenModal([&] {
        TFrmNumEdCalc &calculator = TFrmNumEdCalc::instance();
        EXPECT_EQ(calculator.PanDisplay->text(), u"10");
        QTest::keyClicks(&calculator, QStringLiteral("+5="));
        shown = calculator.PanDisplay->text();
        QTest::mouseClick(calculator.BtnOK, Qt::LeftButton);
    });
    // The letter C opens the calculator instead of being refused like other letters.
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(shown, u"15");
    EXPECT_EQ(edit->Value(), amount("15"));
    // The result arrives as a selected amount, ready to be overwritten.
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(NumEditTest, CalculatorErrorIsNotTaken)
{
    edit->setValue(amount("10"));
    QString shown;
    controls::testing::whenModal([&] {
        TFrmNumEdCalc &calculator = TFrmNumEdCalc::instance();
        // Dividing by zero shows E. The o key confirms and closes the calculator, but with an
        // error showing, the edit keeps its 10.
        QTest::keyClicks(&calculator, QStringLiteral("1/0="));
        shown = calculator.PanDisplay->text();
        QTest::keyClicks(&calculator, QStringLiteral("o"));
    });
    edit->ShowCalculator();
    EXPECT_EQ(shown, u"E");
    EXPECT_FALSE(TFrmNumEdCalc::instance().isVisible());
    EXPECT_EQ(edit->Value(), amount("10"));
}

TEST_F(NumEditTest, CalculatorKeysForClearingAndCancelling)
{
    edit->setValue(amount("10"));
    QStringList shown;
    controls::testing::whenModal([&] {
        TFrmNumEdCalc &calculator = TFrmNumEdCalc::instance();
        // Escape clears only the 3 and keeps the pending multiplication by 10, so 4 and equals
        // give 40. L drops the whole calculation.
        QTest::keyClicks(&calculator, QStringLiteral("*3"));
        QTest::keyClick(&calculator, Qt::Key_Escape); // clears the entry
        shown << calculator.PanDisplay->text();
        QTest::keyClicks(&calculator, QStringLiteral("4="));
        shown << calculator.PanDisplay->text();
        QTest::keyClicks(&calculator, QStringLiteral("L")); // clears everything
        shown << calculator.PanDisplay->text();
        QTest::keyClicks(&calculator, QStringLiteral("c")); // cancels
    });
    edit->ShowCalculator();
    EXPECT_EQ(shown, (QStringList { QStringLiteral("0"), QStringLiteral("40"), QStringLiteral("0") }));
    // Cancelling leaves the amount alone, although the calculator had reached other values.
    EXPECT_EQ(edit->Value(), amount("10"));
}

} // namespace
