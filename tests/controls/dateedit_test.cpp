/*
 * Tests the plain date edit inside a dialog like the ones it is used in, together with its pop-up
 * calendar. Keys typed into the mask stay pending until the edit is left; then the missing parts
 * are completed from a fixed today, and an impossible date is either limited or refused with the
 * focus kept. Because the calendar is modal here, its checks are registered with whenModal()
 * before the call that opens it, and must close it for that call to return.
 */
#include "datecalendar.h"
#include "dateedit.h"
#include "daterules.h"
#include "editbutton.h"
#include "widgettesting.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace controls;
using controls::testing::BeepCounter;

namespace {

// A dialog as the screens build them: the date edit, a next field, OK (default) and Cancel.
class DateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 31st is chosen on purpose: used as a missing day, it has to be limited in shorter
        // months.
        daterules::setToday(QDate(2026, 3, 31));
        dialog = std::make_unique<QDialog>();
        auto *layout = new QVBoxLayout(dialog.get());
        edit = new TAkDateEdit(dialog.get());
        next = new QLineEdit(dialog.get());
        ok = new QPushButton(QStringLiteral("OK"), dialog.get());
        cancel = new QPushButton(QStringLiteral("Cancelar"), dialog.get());
        // Enter in the edit reaches this button only because it is the default one.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, dialog.get(), &QDialog::reject);
        // The casts give the list one element type, since a braced list of different pointer types
        // cannot be deduced.
        for (QWidget *widget : { static_cast<QWidget *>(edit), static_cast<QWidget *>(next), static_cast<QWidget *>(ok),
                 static_cast<QWidget *>(cancel) })
            layout->addWidget(widget);
        ASSERT_TRUE(controls::testing::showActive(*dialog));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    // Today is global state, so the fixed date is taken back after each test.
    void TearDown() override { daterules::setToday(QDate()); }

    void type(const QString &keys) { QTest::keyClicks(edit, keys); }
    void leave() { QTest::keyClick(edit, Qt::Key_Tab); }

    std::unique_ptr<QDialog> dialog;
    TAkDateEdit *edit = nullptr;
    QLineEdit *next = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

struct TypingCase
{
    const char *keys;
    // Highest two-digit year read as 20xx when it is not 0: with 50, "50" gives 2050 and "95"
    // gives 1995.
    int overCentury;
    QDate date;
};

TEST_F(DateEditTest, CompletesWhatWasTypedOnLeaving)
{
    // With 0 for the century limit, short years fall in the 2000s. "00042026" has no day, so
    // today's 31 is taken and limited to 30 April, while "31022026" becomes 28 February.
    const TypingCase cases[] = {
        { "0503", 0, QDate(2026, 3, 5) }, // day and month only: this year
        { "5/3", 0, QDate(2026, 3, 5) }, // the separator skips to the next field
        { "5.3.9", 0, QDate(2029, 3, 5) }, // "." types the separator; one-digit year
        { "05.03.26", 0, QDate(2026, 3, 5) },
        { "010195", 50, QDate(1995, 1, 1) },
        { "010150", 50, QDate(2050, 1, 1) },
        { "31022026", 0, QDate(2026, 2, 28) }, // an invalid day is limited (AssumeDefault)
        { "00042026", 0, QDate(2026, 4, 30) }, // no day: today's, limited to April
        { "15", 0, QDate(2026, 3, 15) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // The limit is set before typing because it is applied when the text is completed on
        // leaving.
        edit->setOverCentury(c.overCentury);
        edit->setFocus();
        // The previous case left its date in the edit, and the new keys must replace it.
        edit->selectAll();
        type(QString::fromLatin1(c.keys));
        leave();
        EXPECT_TRUE(next->hasFocus());
        EXPECT_EQ(edit->DateValue(), c.date);
        EXPECT_EQ(edit->DateText(), daterules::format(c.date, true));
        // Leaving ends the editing state once the date has been accepted.
        EXPECT_FALSE(edit->isEditing());
    }
}

// Digits typed with the cursor past the mask (a second click after the date) fill the mask from its first blank.
TEST_F(DateEditTest, DigitsTypedPastTheMaskFillItFromTheStart)
{
    // The first round starts with a blank mask. The second has the day typed already, so "042026"
    // must continue after "05" and give 05/04/2026.
    const QString digitados[] = { QString(), QStringLiteral("05") };
    for (const QString &antes : digitados) {
        SCOPED_TRACE(antes.toStdString());
        // A null date blanks the mask left filled by the round before.
        edit->setDateValue(QDate());
        next->setFocus();
        edit->setFocus();
        type(antes);
        // The end of the display text lies behind the last mask position, where a click after the
        // date would put the cursor.
        edit->setCursorPosition(int(edit->displayText().size()));
        type(antes.isEmpty() ? QStringLiteral("01012026") : QStringLiteral("042026"));
        leave();
        EXPECT_EQ(edit->DateValue(), antes.isEmpty() ? QDate(2026, 1, 1) : QDate(2026, 4, 5));
    }
}

// However a layout squeezes it, the edit shows its whole date beside the button.
TEST_F(DateEditTest, IsWideEnoughForTheWholeDate)
{
    for (const bool button : { false, true }) {
        edit->setShowButton(button);
        edit->setDateValue(QDate(2026, 12, 31));
        // The layout stops the dialog at its minimum size, so asking for 10 pixels leaves the edit
        // as narrow as it can get.
        dialog->resize(10, dialog->height());
        // The new geometry is applied by pending events, so it can be measured only after they
        // have run.
        QCoreApplication::processEvents();
        // The text margins are taken off because the space kept for the button is not available to
        // the date.
        const QRect livre = edit->contentsRect().marginsRemoved(edit->textMargins());
        EXPECT_GE(livre.width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("31/12/2026")) + 8) << button;
    }
}

TEST_F(DateEditTest, EmptyTextIsTheEmptyDate)
{
    edit->setDateValue(QDate(2026, 1, 2));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    leave();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_TRUE(edit->DateEmpty());
    // The empty date has a text form of its own, and setDateText() reads that form back as empty
    // while the edit itself shows nothing.
    EXPECT_EQ(edit->DateText(), u"00/00/0000");
    edit->setDateText(QStringLiteral("00/00/0000"));
    EXPECT_TRUE(edit->DateEmpty());
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(DateEditTest, InvalidDateWithoutAssumeDefaultKeepsTheFocus)
{
    edit->setAssumeDefault(false);
    {
        // The inner scope ends this counter before the second half, which counts its beeps from
        // zero.
        BeepCounter beeps;
        type(QStringLiteral("31022026"));
        leave();
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_TRUE(edit->isEditing());
        EXPECT_EQ(edit->selectedText(), edit->text());
        EXPECT_EQ(beeps.count(), 1);
        // The refused text stays visible for correction but is not taken as the edit's value.
        EXPECT_TRUE(edit->DateEmpty());
    }
    int errors = 0;
    QObject::connect(edit, &DateEditBase::OnDateError, [&errors] { ++errors; });
    BeepCounter beeps;
    // Leaving again with the same refused text repeats the check, this time with a handler
    // connected.
    leave();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(beeps.count(), 0); // the handler replaces the beep
    // The refusal left the text selected, so these keys replace it without a selectAll().
    type(QStringLiteral("28022026"));
    leave();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->DateValue(), QDate(2026, 2, 28));
}

TEST_F(DateEditTest, PastedTextThatIsNoDateIsNotTaken)
{
    edit->setDateValue(QDate(2026, 1, 2));
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    leave();
    // The paste replaces the selected date but brings no digits, so the mask ends up blank and
    // leaving gives the empty date instead of the old one.
    EXPECT_TRUE(edit->DateEmpty());

    edit->setAssumeDefault(false);
    edit->setFocus();
    edit->selectAll();
    // These digits do fit the mask, so the paste is accepted and the refusal comes only on
    // leaving.
    QApplication::clipboard()->setText(QStringLiteral("99/99/9999"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    BeepCounter beeps;
    leave();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(edit->DateEmpty());
}

TEST_F(DateEditTest, EnterAndEscapeReachTheDialogButtons)
{
    type(QStringLiteral("0503"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());

    // Accepting hid the dialog, so it has to be shown and activated again before Escape can be
    // tried.
    ASSERT_TRUE(controls::testing::showActive(*dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(DateEditTest, CenturyOffShowsTwoDigitsAndReadsThemBack)
{
    next->setFocus();
    edit->setCentury(false);
    edit->setDateValue(QDate(1995, 3, 5));
    EXPECT_EQ(edit->text(), u"05/03/95");
    // The displayed text is the only source of the value: "95" has lost its century and, with no
    // limit set, is read as 2095.
    EXPECT_EQ(edit->DateValue(), QDate(2095, 3, 5)); // re-read with the current century
    // With the limit at 50, 95 lies above it and reads as 1995, so the date survives the round
    // trip.
    edit->setOverCentury(50);
    edit->setDateValue(QDate(1995, 3, 5));
    EXPECT_EQ(edit->DateValue(), QDate(1995, 3, 5));
}

TEST_F(DateEditTest, OnChangeFiresForTypingNotForEntering)
{
    next->setFocus();
    // The value is set before the handler is connected, so only focus and typing can raise the
    // count.
    edit->setDateValue(QDate(2026, 1, 2));
    int changes = 0;
    QObject::connect(edit, &ButtonEdit::OnChange, [&changes] { ++changes; });
    edit->setFocus();
    EXPECT_EQ(changes, 0);
    type(QStringLiteral("1"));
    EXPECT_EQ(changes, 1);
}

// The calendar is modal for the plain edit: these tests act on it once its loop runs.
TEST_F(DateEditTest, CKeyOpensTheCalendarAndEnterTakesTheSelectedDay)
{
    ASSERT_FALSE(edit->ShowButton());
    edit->setDateValue(QDate(2026, 3, 5));
    edit->setFocus();
    bool shown = false;
    // The callback is registered first because the key press below does not return until the
    // calendar closes.
    controls::testing::whenModal([&] {
        TFrmDateEdCal &calendar = TFrmDateEdCal::instance();
        shown = calendar.isVisible();
        EXPECT_EQ(calendar.PanMonth->text(), u"Março/2026");
        EXPECT_EQ(calendar.activeDate(), QDate(2026, 3, 5));
        // Right moves one day and Down one week: 5, then 6, then 13 March.
        QTest::keyClick(calendar.StrGrid, Qt::Key_Right);
        QTest::keyClick(calendar.StrGrid, Qt::Key_Down);
        QTest::keyClick(calendar.StrGrid, Qt::Key_Return);
    });
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(TFrmDateEdCal::instance().isVisible());
    EXPECT_EQ(edit->DateValue(), QDate(2026, 3, 13));
    // focusWidget() asks for the dialog's own focus child, which does not depend on the dialog
    // being the active window.
    EXPECT_EQ(dialog->focusWidget(), edit);

    // With the button disabled "c" is an ordinary key (refused by the mask).
    edit->setEnabledBtn(false);
    // Should a calendar open after all, this records it and closes it, so the test fails instead
    // of hanging.
    controls::testing::whenModal([&] {
        shown = TFrmDateEdCal::instance().isVisible();
        TFrmDateEdCal::instance().reject();
    });
    shown = false;
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_FALSE(shown);
}

TEST_F(DateEditTest, CalendarStepsMonthsAndYears)
{
    edit->setDateValue(QDate(2024, 3, 31));
    controls::testing::whenModal([&] {
        TFrmDateEdCal &calendar = TFrmDateEdCal::instance();
        QWidget *upDown = calendar.UpDownMonth;
        // The two arrows share one widget, so the click's horizontal position picks the direction.
        const QPoint leftArrow(2, upDown->height() / 2);
        const QPoint rightArrow(upDown->width() - 2, upDown->height() / 2);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, leftArrow);
        // A plain click steps one month, Shift one year and Control ten years. The day is limited
        // to the month reached and not restored later: 31 March 2024 goes to 29 February, then 28
        // February 2025 and 2015, and back in March it is still the 28th.
        EXPECT_EQ(calendar.activeDate(), QDate(2024, 2, 29));
        EXPECT_EQ(calendar.PanMonth->text(), u"Fevereiro/2024");
        QTest::mouseClick(upDown, Qt::LeftButton, Qt::ShiftModifier, rightArrow);
        EXPECT_EQ(calendar.activeDate(), QDate(2025, 2, 28));
        QTest::mouseClick(upDown, Qt::LeftButton, Qt::ControlModifier, leftArrow);
        EXPECT_EQ(calendar.activeDate(), QDate(2015, 2, 28));
        QTest::mouseClick(upDown, Qt::LeftButton, {}, rightArrow);
        EXPECT_EQ(calendar.activeDate(), QDate(2015, 3, 28));
        // Rejecting throws away all the steps, so the edit must keep its first date.
        calendar.reject();
    });
    edit->ShowCalendar();
    EXPECT_EQ(edit->DateValue(), QDate(2024, 3, 31)); // closed without a change
}

TEST_F(DateEditTest, ClickingAGreyDayMovesToItsMonth)
{
    edit->setDateValue(QDate(2026, 3, 5));
    controls::testing::whenModal([&] {
        TFrmDateEdCal &calendar = TFrmDateEdCal::instance();
        CalendarGrid *grid = calendar.StrGrid;
        // March 2026 begins on a Sunday: the last cells hold 1..11 April in grey.
        EXPECT_EQ(grid->cellDate(0), QDate(2026, 3, 1));
        EXPECT_EQ(grid->cellDate(41), QDate(2026, 4, 11));
        // Cell 40 is 10 April. Clicking it redraws the grid for April, whose first day is a
        // Wednesday, so cell 0 becomes Sunday 29 March.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(40).center());
        EXPECT_EQ(calendar.activeDate(), QDate(2026, 4, 10));
        EXPECT_EQ(calendar.PanMonth->text(), u"Abril/2026");
        EXPECT_EQ(grid->selectedDate(), QDate(2026, 4, 10));
        EXPECT_EQ(grid->cellDate(0), QDate(2026, 3, 29));
        // A double click takes the day and closes the calendar. The cells are those of April by
        // now, so cell 9 is 29 March plus 9 days, 7 April.
        QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->cellRect(9).center());
    });
    edit->ShowCalendar();
    EXPECT_EQ(edit->DateValue(), QDate(2026, 4, 7));
}

TEST_F(DateEditTest, CalendarOpensInsideTheDesktop)
{
    const QRect desktop = edit->screen()->geometry();
    // A fixed width keeps the dialog narrow, so the edit is near the right edge as well as the
    // bottom.
    dialog->setFixedWidth(150);
    dialog->move(desktop.width() - dialog->width() - 10, desktop.height() - dialog->height() - 10);
    QApplication::processEvents();
    QPoint position;
    QPoint corner;
    const auto openAndMeasure = [&] {
        controls::testing::whenModal([&] {
            // Both points are read while the calendar is open, and the edit's corner is in screen
            // coordinates like the calendar's position.
            position = TFrmDateEdCal::instance().pos();
            corner = edit->mapToGlobal(QPoint(0, 0));
            TFrmDateEdCal::instance().reject();
        });
        edit->ShowCalendar();
    };
    openAndMeasure();
    // Near the bottom right corner: right-aligned with the edit, above it.
    EXPECT_EQ(position, QPoint(corner.x() + edit->width() - 179 - 2, corner.y() - 131 - 2));

    dialog->move(10, 10);
    // The move has to be processed before the edit's screen position is measured again.
    QApplication::processEvents();
    openAndMeasure();
    // With room on both sides the calendar opens below the edit and aligned with its left edge.
    EXPECT_EQ(position, QPoint(corner.x() - 2, corner.y() + edit->height() - 3));
}

TEST_F(DateEditTest, ConnectedButtonHandlerReplacesTheCalendar)
{
    edit->setShowButton(true);
    int clicks = 0;
    QObject::connect(edit, &ButtonEdit::OnBtnClick, [&clicks] { ++clicks; });
    // The button and the "c" key both lead to the handler, hence two clicks. No calendar may open,
    // as nothing here would close its modal loop.
    QTest::mouseClick(edit->button(), Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(clicks, 2);
}

} // namespace
