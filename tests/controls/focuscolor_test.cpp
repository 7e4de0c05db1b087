/*
 * Checks that the control with the focus gets the highlight colour and that the previous one gets
 * back exactly what it had. The tests move the focus between real controls in a shown window and
 * read the Base colour of their palettes. The fixture leaves the focus on the button before the
 * highlighter is created, so that no edit starts highlighted. Tags, a handler and the list of
 * special controls decide which controls take part.
 */
#include "dateedit.h"
#include "focuscolor.h"
#include "systemcolors.h"
#include "widgettesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace controls;

namespace {

QColor baseOf(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

// A screen under the main window's instance: money green, font unchanged, Tag 99 skipped.
class FocusColorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        first = new QLineEdit(window.get());
        date = new TAkDateEdit(window.get());
        combo = new QComboBox(window.get());
        combo->setEditable(true);
        grid = new QTableView(window.get());
        button = new QPushButton(QStringLiteral("OK"), window.get());
        // The list type is spelled out because the pointers have different classes and no common
        // type would be deduced.
        for (QWidget *widget : std::initializer_list<QWidget *> { first, date, combo, grid, button })
            layout->addWidget(widget);
        ASSERT_TRUE(controls::testing::showActive(*window));
        // The focus has to be on a control that takes no highlight, so that the colour read next
        // is the ordinary one.
        button->setFocus();
        plain = baseOf(first);

        focusColor = std::make_unique<TAkFocusColor>(window.get());
        focusColor->setChangeFont(false);
        focusColor->setColor(colors::clMoneyGreen());
        focusColor->setSkipTag(99);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *first = nullptr;
    TAkDateEdit *date = nullptr;
    QComboBox *combo = nullptr;
    QTableView *grid = nullptr;
    QPushButton *button = nullptr;
    QColor plain;
    // Declared last and so destroyed first, while the window it was created for still exists.
    std::unique_ptr<TAkFocusColor> focusColor;
};

TEST_F(FocusColorTest, HighlightsTheFocusedEditAndRestoresTheLastOne)
{
    first->setFocus();
    EXPECT_EQ(baseOf(first), colors::clMoneyGreen());
    // Tab follows the order in which the controls were created, so the date edit comes next.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(baseOf(first), plain);
    // Having the old colour is not enough: the palette must no longer count as set explicitly, or
    // the edit would stop following palette changes of its parents.
    EXPECT_FALSE(first->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(baseOf(date), colors::clMoneyGreen());
    combo->setFocus();
    EXPECT_EQ(baseOf(combo), colors::clMoneyGreen());
    EXPECT_EQ(baseOf(date), plain);
    button->setFocus();
    EXPECT_EQ(baseOf(combo), plain);
    // The button gets no highlight, yet reaching it must still restore the combo box and leave
    // nothing highlighted.
    EXPECT_EQ(focusColor->highlighted(), nullptr);
}

TEST_F(FocusColorTest, KeepsAControlsOwnColourAndFont)
{
    // Starts from the edit's current palette and font and changes one property in each, so the
    // later checks can tell a true restore from a reset to defaults.
    QPalette own = first->palette();
    own.setColor(QPalette::Base, Qt::yellow);
    first->setPalette(own);
    QFont bold = first->font();
    bold.setBold(true);
    first->setFont(bold);
    focusColor->setChangeFont(true);
    focusColor->setFont(QFont(QStringLiteral("Tahoma"), 8));

    first->setFocus();
    EXPECT_EQ(baseOf(first), colors::clMoneyGreen());
    EXPECT_EQ(first->font().family(), QFont(QStringLiteral("Tahoma")).family());
    button->setFocus();
    EXPECT_EQ(baseOf(first), QColor(Qt::yellow));
    EXPECT_TRUE(first->font().bold());
}

TEST_F(FocusColorTest, SkipsTaggedControlsWithoutAsking)
{
    // Records which controls the handler is asked about. The tagged date edit is missing from the
    // list, so the tag is tested before the handler is called.
    QStringList asked;
    focusColor->setOnChangeControl(
        [&asked](TAkFocusColor *, QWidget *control, bool &) { asked << control->metaObject()->className(); });
    date->setProperty("Tag", 99);
    first->setFocus();
    date->setFocus();
    EXPECT_EQ(baseOf(date), plain);
    // Skipping the new control does not skip restoring the old one.
    EXPECT_EQ(baseOf(first), plain);
    EXPECT_EQ(asked, QStringList { QStringLiteral("QLineEdit") });
}

TEST_F(FocusColorTest, HandlerMayRefuseTheHighlight)
{
    focusColor->setOnChangeControl(
        [this](TAkFocusColor *, QWidget *control, bool &change) { change = control != date; });
    first->setFocus();
    date->setFocus();
    EXPECT_EQ(baseOf(date), plain);
    EXPECT_EQ(baseOf(first), plain);
}

TEST_F(FocusColorTest, GridOnlyWhenListedAsSpecial)
{
    // A table view takes the focus but is left plain by default. Its class name is matched without
    // regard to case, and setting the list acts on the control already focused, with no new focus
    // change.
    grid->setFocus();
    EXPECT_EQ(baseOf(grid), plain);
    focusColor->setSpecialControls({ QStringLiteral("qtableview") });
    EXPECT_EQ(baseOf(grid), colors::clMoneyGreen()); // re-applied at once
}

TEST_F(FocusColorTest, ColourChangeRecoloursTheFocusedControl)
{
    first->setFocus();
    // The edit keeps the focus throughout, so the new colour has to be applied by the setter.
    focusColor->setColor(Qt::cyan);
    EXPECT_EQ(baseOf(first), QColor(Qt::cyan));
}

TEST_F(FocusColorTest, DestroyedHighlightedControlIsForgotten)
{
    first->setFocus();
    // Deleting the edit also removes it from its window, so it isn't deleted twice. The
    // highlighter must forget it at once, or the next focus change would restore a control that no
    // longer exists.
    delete first;
    EXPECT_EQ(focusColor->highlighted(), nullptr);
    date->setFocus();
    EXPECT_EQ(baseOf(date), colors::clMoneyGreen());
}

} // namespace
