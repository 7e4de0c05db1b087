/*
 * Checks the date and number edits bound to dataset fields, from typed keys to the stored value.
 * Typing puts the dataset into edit mode, but the field keeps its old value until the edit is
 * left, Enter is pressed or the dataset is posted. At that point the text is completed or
 * validated, then either written or refused. The tests therefore compare the edit's text, the
 * field and the dataset state at separate moments, and also go through the modeless calendar and
 * calculator.
 */
#include "datecalendar.h"
#include "daterules.h"
#include "dbdateedit.h"
#include "dbnumedit.h"
#include "numberrules.h"
#include "numcalculator.h"
#include "widgettesting.h"

#include <platform/data/dataset.h>
#include <platform/os/abort.h>

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace controls;
using platform::data::Dataset;
using platform::data::DatasetState;
using platform::data::Decimal;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;

namespace {

// A registration screen over a dataset of two rows: a date, an amount NUMERIC(15,2) and a small integer.
class DataAwareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed today makes completed dates predictable: "0503" has no year and takes 2026 from
        // here.
        daterules::setToday(QDate(2026, 3, 31));
        FieldDef date { QStringLiteral("DATA"), FieldType::Date };
        FieldDef amount { QStringLiteral("VALOR"), FieldType::Bcd };
        amount.precision = 15;
        amount.scale = 2;
        FieldDef quantity { QStringLiteral("QTD"), FieldType::SmallInt };
        dataset.fieldDefs() = { date, amount, quantity };
        dataset.createDataset();
        // The amount is an unscaled integer with its scale: { 123450, 2 } is 1234.50.
        dataset.appendRecord({ QDate(2026, 1, 15), Decimal { 123450, 2 }, 3 });
        // The second row is all null, for the tests that move on to see how an empty field is
        // shown.
        dataset.appendRecord({ Value(), Value(), Value() });
        dataset.commitUpdates();
        // Appending ends on the null row, while the tests expect to start on the filled one.
        dataset.first();

        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        dateEdit = new TAkDBDateEdit(window.get());
        numEdit = new TAkDBNumEdit(window.get());
        next = new QLineEdit(window.get());
        layout->addWidget(dateEdit);
        layout->addWidget(numEdit);
        layout->addWidget(next);
        dateEdit->setDataSource(&dataset);
        dateEdit->setDataField(QStringLiteral("DATA"));
        numEdit->setDataSource(&dataset);
        numEdit->setDataField(QStringLiteral("VALOR"));
        ASSERT_TRUE(controls::testing::showActive(*window));
        // Focus starts outside both edits, so they show their unfocused form and the first
        // setFocus() on either is a real entry.
        next->setFocus();
    }

    void TearDown() override
    {
        // The edits are linked to the dataset, so they are destroyed while it still exists.
        window.reset();
        // The fixed date is global state and must not carry over into other tests.
        daterules::setToday(QDate());
    }

    void typeInto(QWidget *edit, const QString &keys)
    {
        edit->setFocus();
        QTest::keyClicks(edit, keys);
    }
    // Tab makes the edit validate and write its text; when the value is refused, focus stays where
    // it was.
    void leave(QWidget *edit) { QTest::keyClick(edit, Qt::Key_Tab); }

    Dataset dataset;
    std::unique_ptr<QWidget> window;
    TAkDBDateEdit *dateEdit = nullptr;
    TAkDBNumEdit *numEdit = nullptr;
    QLineEdit *next = nullptr;
};

TEST_F(DataAwareTest, DateEditShowsTheFieldAndWritesTheCompletedDate)
{
    EXPECT_EQ(dateEdit->text(), u"15/01/2026");
    EXPECT_TRUE(dateEdit->isReadOnly());
    typeInto(dateEdit, QStringLiteral("0503"));
    EXPECT_EQ(dataset.state(), DatasetState::Edit); // typing put the dataset into edit mode
    // The dataset is already in edit mode, but the field holds the old date until the edit is
    // left.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 1, 15));
    leave(dateEdit);
    EXPECT_EQ(dateEdit->text(), u"05/03/2026");
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 3, 5));
    // Posting ends the edit before the cursor moves to the null row.
    dataset.post();

    dataset.next();
    EXPECT_TRUE(dateEdit->DateEmpty());
    EXPECT_TRUE(dateEdit->paintedText().isEmpty());
}

TEST_F(DataAwareTest, DateEditEscapeDropsThePendingChange)
{
    typeInto(dateEdit, QStringLiteral("0101"));
    QTest::keyClick(dateEdit, Qt::Key_Escape);
    EXPECT_EQ(dateEdit->text(), u"15/01/2026");
    // Leaving after Escape shows that nothing is still waiting to be written.
    leave(dateEdit);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 1, 15));
}

TEST_F(DataAwareTest, DateEditEmptyTextClearsTheField)
{
    dateEdit->setFocus();
    // Entering the edit selects its text, so one Delete empties the whole date.
    QTest::keyClick(dateEdit, Qt::Key_Delete);
    leave(dateEdit);
    EXPECT_TRUE(dataset.fieldByName(QStringLiteral("DATA")).isNull());
}

TEST_F(DataAwareTest, DateEditRefusesAnInvalidDateWithoutTouchingTheField)
{
    // With AssumeDefault on, 31 February would be limited to the 28th; off, it is refused.
    dateEdit->setAssumeDefault(false);
    controls::testing::BeepCounter beeps;
    typeInto(dateEdit, QStringLiteral("31022026"));
    leave(dateEdit);
    EXPECT_TRUE(dateEdit->hasFocus());
    EXPECT_EQ(beeps.count(), 1);
    // A refusal leaves the previous date in the field, not a null.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 1, 15));
}

TEST_F(DataAwareTest, WithoutAutoEditNothingCanBeTyped)
{
    // Without auto edit, typing cannot move the dataset out of Browse, so the keys are dropped and
    // the text stays as it was.
    dateEdit->dataLink().setAutoEdit(false);
    typeInto(dateEdit, QStringLiteral("0503"));
    EXPECT_EQ(dateEdit->text(), u"15/01/2026");
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
    dateEdit->ShowCalendar(); // opens only in an editable state
    EXPECT_FALSE(TFrmDBDateEdCal::instance().isVisible());
}

TEST_F(DataAwareTest, ModelessCalendarPutsTheDateThroughTheField)
{
    dateEdit->setFocus();
    dateEdit->ShowCalendar();
    // The calendar is one shared instance. Being modeless here, it lets ShowCalendar() return at
    // once, so the test can send it keys directly.
    TFrmDBDateEdCal &calendar = TFrmDBDateEdCal::instance();
    ASSERT_TRUE(calendar.isVisible());
    EXPECT_EQ(calendar.activeDate(), QDate(2026, 1, 15));
    QTest::keyClick(calendar.StrGrid, Qt::Key_Right);
    QTest::keyClick(calendar.StrGrid, Qt::Key_Return);
    EXPECT_FALSE(calendar.isVisible());
    // Taking a day counts as a change by the user: the dataset enters edit mode and the edit shows
    // the 16th, but the field receives it only on leaving.
    EXPECT_EQ(dataset.state(), DatasetState::Edit);
    EXPECT_EQ(dateEdit->text(), u"16/01/2026");
    leave(dateEdit);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 1, 16));
}

TEST_F(DataAwareTest, NumEditShowsNumberFormAndWritesAnExactValue)
{
    EXPECT_EQ(numEdit->text(), u"1.234,50");
    EXPECT_EQ(numEdit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    numEdit->setFocus();
    // On entry the thousands separators go and only the decimal comma stays; they come back when
    // the edit is left.
    EXPECT_EQ(numEdit->text(), u"1234,50");
    QTest::keyClicks(numEdit, QStringLiteral("9876543,21"));
    leave(numEdit);
    EXPECT_EQ(numEdit->text(), u"9.876.543,21");
    // The parentheses are needed because EXPECT_EQ is a macro and would split its arguments at the
    // comma inside the braces. The value is compared as an exact decimal: 987654321 at scale 2 is
    // 9876543.21.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value().toDecimal(2), (Decimal { 987654321, 2 }));

    dataset.post();
    dataset.next();
    EXPECT_EQ(numEdit->text(), u"0,00"); // a null field shows 0
}

TEST_F(DataAwareTest, NumEditOutOfRangeWritesNothing)
{
    numEdit->setMinValue(Decimal { 0, 0 });
    numEdit->setMaxValue(Decimal { 2000, 0 });
    controls::testing::BeepCounter beeps;
    typeInto(numEdit, QStringLiteral("5000"));
    leave(numEdit);
    EXPECT_TRUE(numEdit->hasFocus());
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value().toDecimal(2), (Decimal { 123450, 2 }));
    // Escape restores the field's value in its focused form, 1234,50 without the separator. As
    // that lies within 0 to 2000, the edit can be left again.
    QTest::keyClick(numEdit, Qt::Key_Escape);
    EXPECT_EQ(numEdit->text(), u"1234,50");
    leave(numEdit);
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(DataAwareTest, FieldRefusingTheValueKeepsTheFocusAndReportsTheError)
{
    numEdit->setDataField(QStringLiteral("QTD"));
    numEdit->setDecimals(0);
    EXPECT_EQ(numEdit->text(), u"3");
    // 99999 passes the edit, which has no range set here, but does not fit a 16-bit field whose
    // largest value is 32767. The refusal therefore comes from the dataset.
    typeInto(numEdit, QStringLiteral("99999"));
    // The dataset's exception passes through the key event to the caller of leave(), and the edit
    // still keeps the focus with its text selected for retyping.
    EXPECT_THROW(leave(numEdit), platform::data::DatasetError);
    EXPECT_TRUE(numEdit->hasFocus());
    EXPECT_EQ(numEdit->selectedText(), numEdit->text());
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("QTD")).asInteger(), 3);
}

TEST_F(DataAwareTest, EnterWritesThePendingValueBeforeTheDialogActs)
{
    QDialog dialog;
    // These edits are bound to the same dataset and fields as the fixture's own pair, and belong
    // to the local dialog.
    auto *edit = new TAkDBDateEdit(&dialog);
    auto *amount = new TAkDBNumEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(amount);
    layout->addWidget(ok);
    edit->setDataSource(&dataset);
    edit->setDataField(QStringLiteral("DATA"));
    amount->setDataSource(&dataset);
    amount->setDataField(QStringLiteral("VALOR"));
    QDate savedDate;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        // The field is read at the moment OK is clicked, so savedDate is right only if Enter wrote
        // the date before the default button acted.
        savedDate = dataset.fieldByName(QStringLiteral("DATA")).asDate();
        dialog.accept();
    });
    ASSERT_TRUE(controls::testing::showActive(dialog));

    edit->setAssumeDefault(false);
    typeInto(edit, QStringLiteral("31022026"));
    controls::testing::BeepCounter beeps;
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(beeps.count(), 1); // refused: the dialog stays
    EXPECT_TRUE(dialog.isVisible());

    // The refused text is still in the edit and has to be replaced as a whole.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("05032026"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(savedDate, QDate(2026, 3, 5));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DataAwareTest, DataAwareCalculatorIsModelessAndItsCEStartsOver)
{
    numEdit->setFocus();
    numEdit->ShowCalculator();
    TFrmDBNumEdCalc &calculator = TFrmDBNumEdCalc::instance();
    ASSERT_TRUE(calculator.isVisible());
    // The calculator opens with the edit's value but drops the trailing zero: 1234,50 becomes
    // 1234,5.
    EXPECT_EQ(calculator.display(), u"1234,5");
    QTest::keyClicks(&calculator, QStringLiteral("*2"));
    QTest::keyClick(&calculator, Qt::Key_Escape); // CE: everything starts over
    // If "*2" or the opening value had survived Escape, the result would not be a plain 7 + 3 =
    // 10.
    QTest::keyClicks(&calculator, QStringLiteral("7+3="));
    EXPECT_EQ(calculator.display(), u"10");
    // The key "o" closes the calculator and hands its result to the edit; the field follows on
    // leaving.
    QTest::keyClicks(&calculator, QStringLiteral("o"));
    EXPECT_FALSE(calculator.isVisible());
    EXPECT_EQ(numEdit->Value(), (Decimal { 10, 0 }));
    leave(numEdit);
    // The same 10 read at scale 2 has the unscaled value 1000.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value().toDecimal(2), (Decimal { 1000, 2 }));
}

TEST_F(DataAwareTest, PastedTextGoesThroughTheField)
{
    numEdit->setFocus();
    numEdit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-1.000,5"));
    QTest::keyClick(numEdit, Qt::Key_V, Qt::ControlModifier);
    // The pasted thousands point is removed and the sign and comma are kept, giving the focused
    // form. Leaving then stores -1000.50, which is -100050 at scale 2.
    EXPECT_EQ(numEdit->text(), u"-1000,5");
    leave(numEdit);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value().toDecimal(2), (Decimal { -100050, 2 }));
}

} // namespace

TEST_F(DataAwareTest, PostFromElsewhereTakesTheValueStillBeingTyped)
{
    numEdit->setFocus();
    QTest::keyClicks(numEdit, QStringLiteral("77,7"));
    // Posting asks the focused edit for its text first, so 77,7 is stored as 7770 at scale 2
    // although the edit was never left.
    dataset.post(); // a toolbar button: the edit keeps the focus
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value().toDecimal(2), (Decimal { 7770, 2 }));
}

TEST_F(DataAwareTest, ARefusedValueAbandonsASaveStartedFromElsewhere)
{
    // Pairs an edit with text it must refuse, so both kinds of edit go through the same steps.
    struct Case
    {
        const char *name;
        QWidget *edit;
        QString typed;
    };
    dateEdit->setAssumeDefault(false);
    numEdit->setMinValue(Decimal { 0, 0 });
    numEdit->setMaxValue(Decimal { 2000, 0 });
    for (const Case &item : { Case { "invalid date", dateEdit, QStringLiteral("31022026") },
             Case { "amount out of range", numEdit, QStringLiteral("5000") } }) {
        SCOPED_TRACE(item.name);
        controls::testing::BeepCounter beeps;
        typeInto(item.edit, item.typed);
        // A toolbar button saves while the edit keeps the focus: the save stops, nothing is written.
        EXPECT_THROW(dataset.post(), platform::Abort);
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(dataset.state(), DatasetState::Edit);
        // Cancelling discards the open edit, so the next round starts from the stored row.
        dataset.cancel();
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 1, 15));
        EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value().toDecimal(2), (Decimal { 123450, 2 }));
        // Moving the focus away makes the next typeInto() a fresh entry.
        next->setFocus();
    }
}
