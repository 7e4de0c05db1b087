/*
 * Checks the XP look at three levels. The drawing primitives and the style's own draw calls paint
 * into small images whose pixels are then compared with exact colours. The component is tested by
 * which controls carry its style as windows open, as it is switched off and on and when it is
 * destroyed. Other tests show a real form, pass it to InitControls and grab its widgets. The named
 * colours are shared by the whole program, so a test that changes one must reset them before the
 * next test reads them.
 */
#include "systemcolors.h"
#include "widgettesting.h"
#include "xpprimitives.h"
#include "xpstyle.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QStyleOptionTab>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Fills the image because a new QImage holds undefined pixels. RGB32 has no transparency, so a
// pixel read back compares equal to an opaque colour, and the fill shows where nothing was
// painted.
QImage canvas(int width, int height, const QColor &fill = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The last argument of blend is the second colour's share in percent: 0 gives the first colour,
// 100 the second. Half of 255 is 127.5, and the fraction is cut to 127.
TEST(XPPrimitives, BlendAndFrames)
{
    EXPECT_EQ(xp::blend(QColor(0, 0, 0), QColor(255, 255, 255), 50), QColor(127, 127, 127));
    EXPECT_EQ(xp::blend(QColor(200, 100, 50), QColor(0, 0, 0), 0), QColor(200, 100, 50));
    EXPECT_EQ(xp::blend(QColor(200, 100, 50), QColor(10, 20, 30), 100), QColor(10, 20, 30));

    QImage image = canvas(10, 10);
    QPainter painter(&image);
    const xp::FrameSet hot = xp::frameSet(xp::Frame::Hot);
    xp::fourColourFrame(painter, QRect(0, 0, 10, 10), hot);
    // Ending the painter completes the drawing before the pixels are read.
    painter.end();
    // The frame is two pixels thick: on a 10 by 10 square the outer lines are row and column 0 and
    // 9, the inner ones 1 and 8. Samples at 5 stay clear of the corners, where two sides meet.
    EXPECT_EQ(image.pixelColor(5, 0), hot.outerTopLeft);
    EXPECT_EQ(image.pixelColor(0, 5), hot.outerTopLeft);
    EXPECT_EQ(image.pixelColor(5, 9), hot.outerBottomRight);
    EXPECT_EQ(image.pixelColor(9, 5), hot.outerBottomRight);
    EXPECT_EQ(image.pixelColor(5, 1), hot.innerTopLeft);
    EXPECT_EQ(image.pixelColor(8, 5), hot.innerBottomRight);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST(XPPrimitives, RoundedCornersAndCheckMark)
{
    QImage image = canvas(10, 10);
    xp::roundCorners(image, QRect(0, 0, 10, 10), Qt::black, Qt::white);
    // Black and white mixed half and half, with the fraction cut off as in blend.
    const QColor half(127, 127, 127);
    // The three pixels around the top left corner, then the three around the bottom right one.
    for (const QPoint &point : { QPoint(0, 1), QPoint(1, 1), QPoint(1, 0), QPoint(9, 8), QPoint(8, 8), QPoint(8, 9) })
        EXPECT_EQ(image.pixelColor(point), half);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    // The additional argument makes the corner pixel itself take the half tone; without it that
    // pixel is white.
    xp::roundCorners(image, QRect(0, 0, 10, 10), Qt::black, Qt::white, true);
    EXPECT_EQ(image.pixelColor(0, 0), half);

    QImage mark = canvas(13, 13);
    QPainter painter(&mark);
    xp::checkMark(painter, 0, 0, Qt::black);
    painter.end();
    // The points are the upper and lower ends of the stroke in columns 2, 4 and 9, two rows apart.
    // The mark goes down from (2,4) to (4,6) and up to (9,1), three pixels thick.
    for (const QPoint &point : { QPoint(2, 4), QPoint(4, 6), QPoint(9, 1), QPoint(2, 6), QPoint(4, 8), QPoint(9, 3) })
        EXPECT_EQ(mark.pixelColor(point), QColor(Qt::black));
    EXPECT_EQ(mark.pixelColor(0, 0), QColor(Qt::white));
    // Column 9 is black down to row 3 only, so row 6 lies below the stroke.
    EXPECT_EQ(mark.pixelColor(9, 6), QColor(Qt::white));
}

// The vertical gradient has the second colour passed at the top and the first at the bottom.
TEST(XPPrimitives, VerticalGradientRunsFromStartToEnd)
{
    // With 256 rows for 255 bands one band gets two rows: band 254 starts at 254 * 256 / 255 = 254
    // and ends before 256, so it fills rows 254 and 255. Full red is therefore not reached.
    QImage image = canvas(4, 256);
    QPainter painter(&image);
    xp::gradient(painter, image.rect(), xp::GradientDirection::Vertical, QColor(255, 0, 0), QColor(0, 0, 255));
    painter.end();
    EXPECT_EQ(image.pixelColor(2, 0), QColor(0, 0, 255));
    // Band i covers rows i * h / 255 up to (i + 1) * h / 255: the last rows get band 254.
    EXPECT_EQ(image.pixelColor(2, 255), QColor(254, 0, 1));
    // Row 128 belongs to band 128, which starts at 128 * 256 / 255 = 128, and the red channel
    // equals the band number.
    EXPECT_EQ(image.pixelColor(2, 128).red(), 128);
}

TEST(XPPrimitives, UnknownColourNameChangesNothing)
{
    EXPECT_FALSE(xp::changeColor(QStringLiteral("clNaoExiste"), Qt::red));
    EXPECT_TRUE(xp::changeColor(QStringLiteral("clEditBorder"), Qt::red));
    EXPECT_EQ(xp::color(QStringLiteral("clEditBorder")), QColor(Qt::red));
    // The colour table outlives the test, so without the reset the red border would reach later
    // tests.
    xp::resetColors();
    EXPECT_EQ(xp::color(QStringLiteral("clEditBorder")), QColor(117, 157, 195));
}

// A screen with a panel marked Tag 99 and controls inside and outside it.
class XPStyleTest : public ::testing::Test
{
protected:
    // Builds and shows the screen first, then attaches the component, so the controls already
    // exist when it loads. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        screen = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(screen.get());
        outside = new QLineEdit(screen.get());
        button = new QPushButton(QStringLiteral("Gravar"), screen.get());
        panel = new QFrame(screen.get());
        // The mark is a dynamic property, matched by the value given to setSkipTag below. The edit
        // inside the panel carries no mark of its own.
        panel->setProperty("Tag", 99);
        auto *panelLayout = new QVBoxLayout(panel);
        inside = new QLineEdit(panel);
        panelLayout->addWidget(inside);
        layout->addWidget(outside);
        layout->addWidget(button);
        layout->addWidget(panel);
        ASSERT_TRUE(controls::testing::showActive(*screen));
        component = std::make_unique<TAkXPStyle>(screen.get());
        // The tag is set before Loaded(), so the panel is already excluded when the component
        // starts its work.
        component->setSkipTag(99);
        component->Loaded();
    }

    std::unique_ptr<QWidget> screen;
    QLineEdit *outside = nullptr;
    QPushButton *button = nullptr;
    QFrame *panel = nullptr;
    QLineEdit *inside = nullptr;
    // Declared after the screen and so destroyed before it: the component goes while the controls
    // it styled still exist.
    std::unique_ptr<TAkXPStyle> component;
};

// Compares style pointers: a control has the look when its style() is the component's own object.
// The inner edit must be skipped because of its parent's mark.
TEST_F(XPStyleTest, TaggedPanelKeepsItsOwnLookWithEverythingInside)
{
    EXPECT_EQ(outside->style(), component->style());
    EXPECT_EQ(button->style(), component->style());
    EXPECT_NE(inside->style(), component->style());
    EXPECT_FALSE(component->isHooked(panel));
}

TEST_F(XPStyleTest, LaterFormGetsTheLookWhenActivated)
{
    QDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    dialog.show();
    // Fails only if the button is hooked and styled while the dialog is still inactive. The window
    // system may activate the dialog during show(), and then an early hook is correct.
    EXPECT_FALSE(component->isHooked(ok) && ok->style() == component->style() && !dialog.isActiveWindow());
    ASSERT_TRUE(controls::testing::showActive(dialog));
    EXPECT_TRUE(component->isHooked(ok));
    EXPECT_EQ(ok->style(), component->style());
}

TEST_F(XPStyleTest, SwitchingOffAndOnHooksNoControlTwice)
{
    // Taken after loading, so it already counts the fixture's controls.
    const int hooks = component->hookCount();
    component->setActive(false);
    QDialog later;
    auto *edit = new QLineEdit(&later);
    ASSERT_TRUE(controls::testing::showActive(later));
    EXPECT_FALSE(component->isHooked(edit)); // created while off: not queued
    component->setActive(true);
    EXPECT_TRUE(component->isHooked(edit));
    // Only the new edit may add to the count. If switching on hooked the fixture's controls again,
    // the count would rise by more than one.
    EXPECT_EQ(component->hookCount(), hooks + 1);
}

TEST_F(XPStyleTest, DestroyingTheComponentGivesTheControlsTheirLookBack)
{
    // QWidget::setStyle does not take ownership, so a control left with the component's style
    // would hold a dangling pointer. A widget without a style of its own reports the
    // application's.
    component.reset();
    EXPECT_EQ(outside->style(), QApplication::style());
    EXPECT_EQ(button->style(), QApplication::style());
    outside->repaint(); // nothing refers to the destroyed style
}

TEST_F(XPStyleTest, GrayedCheckBoxShowsAGreenSquareBrighterWhenHot)
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 13, 13);
    // State_NoChange is the third state of a check box, neither checked nor unchecked.
    option.state = QStyle::State_Enabled | QStyle::State_NoChange;
    QImage image = canvas(13, 13);
    QPainter painter(&image);
    component->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    // The same option is painted a second time with only the mouse state added, so a difference in
    // colour comes from that alone.
    option.state |= QStyle::State_MouseOver;
    QImage hotImage = canvas(13, 13);
    QPainter hotPainter(&hotImage);
    component->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &hotPainter);
    painter.end();
    hotPainter.end();
    // The middle of the 13 by 13 box, well inside the square.
    EXPECT_EQ(image.pixelColor(6, 6), QColor(115, 193, 114));
    EXPECT_EQ(hotImage.pixelColor(6, 6), QColor(33, 161, 33));
    EXPECT_EQ(image.pixelColor(0, 6), QColor(28, 81, 128)); // the border
}

TEST_F(XPStyleTest, DefaultButtonShowsTheBlueFrameWhileAnEditHasTheFocus)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(0, 0, 60, 20);
    option.features = QStyleOptionButton::DefaultButton;
    // Overwrites the state taken by initFrom, so neither focus nor mouse can influence the frame.
    option.state = QStyle::State_Enabled;
    // Paints with the same option at each call. The button is passed along as the widget, through
    // which the style can find out where the focus is; row 1 is the first row inside the button's
    // border.
    const auto frameColour = [&] {
        QImage image = canvas(60, 20);
        QPainter painter(&image);
        component->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
        painter.end();
        return image.pixelColor(30, 1);
    };
    outside->setFocus();
    EXPECT_EQ(frameColour(), xp::frameSet(xp::Frame::Focused).outerTopLeft);
    auto *other = new QPushButton(QStringLiteral("Outro"), screen.get());
    // A child added to a visible window stays hidden until shown, and a hidden widget cannot take
    // the focus.
    other->show();
    other->setFocus();
    // Once another push button has the focus, the default button loses the blue frame, although
    // its own option has not changed.
    EXPECT_NE(frameColour(), xp::frameSet(xp::Frame::Focused).outerTopLeft);
}

// The status bar's top rows in three blends of its border colour, the last row the middle one's, the row above
// it the inner one's.
TEST_F(XPStyleTest, StatusBarRowsBlendItsBorderIntoItsColour)
{
    QStyleOption option;
    option.rect = QRect(0, 0, 40, 20);
    // Differs from the white canvas, so the check on row 10 proves that the style fills the bar
    // itself.
    option.palette.setColor(QPalette::Window, QColor(236, 233, 216));
    QImage image = canvas(40, 20);
    QPainter painter(&image);
    component->style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter);
    painter.end();
    const QColor border = xp::color(QStringLiteral("clStatusBarBorder"));
    const QColor own(236, 233, 216);
    // The third argument is the share of the bar's own colour: 0 leaves the pure border colour,
    // and 38 and 76 fade it towards the bar.
    EXPECT_EQ(image.pixelColor(20, 0), xp::blend(border, own, 0));
    EXPECT_EQ(image.pixelColor(20, 1), xp::blend(border, own, 38));
    EXPECT_EQ(image.pixelColor(20, 2), xp::blend(border, own, 76));
    EXPECT_EQ(image.pixelColor(20, 19), xp::blend(border, own, 38));
    EXPECT_EQ(image.pixelColor(20, 18), xp::blend(border, own, 76));
    EXPECT_EQ(image.pixelColor(20, 10), own);
}

// A grid of two rows and two narrow columns: the indicator column below the last row in the grid's colour, the
// square between the scroll bars in the title face.
TEST_F(XPStyleTest, GridIndicatorColumnBelowTheRowsAndTheScrollCorner)
{
    // Declared before the form, so the view is destroyed before the model it reads from.
    QStandardItemModel model(2, 2);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *view = new QTableView(&form);
    QTableView &grid = *view;
    layout->addWidget(view);
    grid.setModel(&model);
    // The square in the corner exists only while both scroll bars are visible, so they are forced
    // on.
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form.resize(300, 200);
    ASSERT_TRUE(controls::testing::showActive(form));
    component->InitControls(&form);
    QHeaderView *rows = grid.verticalHeader();
    // length() is the height of all rows together. The header must be taller than that, or there
    // would be no empty area to sample two pixels below the last row.
    ASSERT_LT(rows->length() + 4, rows->height());
    const QImage column = rows->grab().toImage();
    EXPECT_EQ(column.pixelColor(rows->width() / 2, rows->length() + 2), grid.palette().color(QPalette::Base));
    EXPECT_NE(column.pixelColor(rows->width() / 2, rows->sectionSize(0) / 2), grid.palette().color(QPalette::Base));

    const QImage whole = grid.grab().toImage();
    const QScrollBar *vertical = grid.verticalScrollBar();
    const QScrollBar *horizontal = grid.horizontalScrollBar();
    // Takes x from the middle of the vertical bar and y from the middle of the horizontal one,
    // both in grid coordinates. They cross in the square between the bars.
    const int x = vertical->mapTo(&grid, QPoint(vertical->width() / 2, 0)).x();
    const int y = horizontal->mapTo(&grid, QPoint(0, horizontal->height() / 2)).y();
    EXPECT_EQ(whole.pixelColor(x, y), xp::color(QStringLiteral("clGridHeaderFace")));
}

// A group box's title in the look's title colour while it has its parent's font, in its own text colour once it
// has a font of its own.
TEST_F(XPStyleTest, GroupBoxTitleColourFollowsItsFont)
{
    // Looks for one pixel of exactly the given colour in the title's area. One is enough, since
    // smoothed glyph edges are mixed with the background. The area is measured with the group's
    // own font, so the larger title is covered too.
    const auto titleHas = [](QGroupBox &group, const QColor &colour) {
        const QImage image = group.grab().toImage();
        for (int y = 0; y < group.fontMetrics().height(); ++y) {
            for (int x = 8; x < 8 + group.fontMetrics().horizontalAdvance(group.title()) + 4; ++x) {
                if (image.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    };
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *parents = new QGroupBox(QStringLiteral("MMMM IIII"), &form);
    auto *own = new QGroupBox(QStringLiteral("MMMM IIII"), &form);
    // Four points larger and bold, so it surely differs from the font inherited from the form.
    own->setFont(QFont(form.font().family(), form.font().pointSize() + 4, QFont::Bold));
    QPalette text = own->palette();
    // A colour distinct from the title colour, so the test can tell which of the two was used.
    text.setColor(QPalette::WindowText, QColor(200, 0, 0));
    own->setPalette(text);
    layout->addWidget(parents);
    layout->addWidget(own);
    ASSERT_TRUE(controls::testing::showActive(form));
    component->InitControls(&form);
    const QColor title = xp::color(QStringLiteral("clGroupBoxTitle"));
    EXPECT_TRUE(titleHas(*parents, title));
    EXPECT_FALSE(titleHas(*own, title));
    EXPECT_TRUE(titleHas(*own, QColor(200, 0, 0)));
}

// A disabled menu item's image turns grey: the average of each pixel's channels plus 20, at most 246.
TEST_F(XPStyleTest, DisabledMenuItemImageTurnsGrey)
{
    QPixmap image(16, 16);
    image.fill(QColor(200, 100, 30)); // average 110
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 120, 22);
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.icon = QIcon(image);
    item.text = QStringLiteral("Imprimir");
    // Paints the item in the given state and reads a pixel within the image, in the middle of the
    // 22 rows.
    const auto iconPixel = [&](QStyle::State state) {
        item.state = state;
        QImage target = canvas(120, 22);
        QPainter painter(&target);
        component->style()->drawControl(QStyle::CE_MenuItem, &item, &painter);
        painter.end();
        return target.pixelColor(12, 11);
    };
    EXPECT_EQ(iconPixel(QStyle::State_Enabled), QColor(200, 100, 30));
    // Without State_Enabled the item counts as disabled: (200 + 100 + 30) / 3 = 110, plus 20 gives
    // 130.
    EXPECT_EQ(iconPixel(QStyle::State_None), QColor(130, 130, 130));
    image.fill(QColor(250, 250, 250));
    // The icon keeps the picture it was made from, so the refilled pixmap needs a new icon. Its
    // average of 250 plus 20 would be 270, which the limit brings down to 246.
    item.icon = QIcon(image);
    EXPECT_EQ(iconPixel(QStyle::State_None), QColor(246, 246, 246));
}

// A focused push button shows a dotted focus rectangle 2 pixels inside its border; an unfocused one none.
TEST_F(XPStyleTest, FocusedButtonShowsItsFocusRectangleTwoPixelsInside)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(0, 0, 60, 20);
    const QColor text = option.palette.color(QPalette::ButtonText);
    // Counts the pixels in the text colour along column 2, the left side of the focus rectangle.
    // Rows 3 to 16 leave out its corners.
    const auto dotsAtColumnTwo = [&](QStyle::State state) {
        option.state = state;
        QImage image = canvas(60, 20);
        QPainter painter(&image);
        component->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
        painter.end();
        int dots = 0;
        for (int y = 3; y < 17; ++y)
            dots += image.pixelColor(2, y) == text;
        return dots;
    };
    // More than two dots show a dotted line without fixing the row on which the dots start.
    EXPECT_GT(dotsAtColumnTwo(QStyle::State_Enabled | QStyle::State_HasFocus), 2);
    EXPECT_EQ(dotsAtColumnTwo(QStyle::State_Enabled), 0);
}

// The active tab of a focused page control shows a dotted focus rectangle 3 pixels inside; an inactive tab none.
TEST_F(XPStyleTest, TheFocusedPageControlsActiveTabShowsItsFocusRectangle)
{
    QStyleOptionTab option;
    option.rect = QRect(0, 0, 80, 22);
    option.palette = QApplication::palette();
    const QColor text = option.palette.color(QPalette::ButtonText);
    const auto dotsAtColumnOne = [&](QStyle::State state) {
        option.state = state;
        QImage image = canvas(80, 22);
        QPainter painter(&image);
        component->style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter);
        painter.end();
        // The active tab is 2 pixels wider on each side: its focus rectangle stands at x = 1.
        int dots = 0;
        // The active tab starts at x = -2, and 3 pixels further in is column 1. The rows at both
        // ends are left out.
        for (int y = 4; y < 18; ++y)
            dots += image.pixelColor(1, y) == text;
        return dots;
    };
    EXPECT_GT(dotsAtColumnOne(QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus), 2);
    EXPECT_EQ(dotsAtColumnOne(QStyle::State_Enabled | QStyle::State_Selected), 0);
    // Focus alone is not enough: the tab must also be the selected one.
    EXPECT_EQ(dotsAtColumnOne(QStyle::State_Enabled | QStyle::State_HasFocus), 0);
}

// A tall check box: its box column in its own colour from top to bottom, the box one pixel above the middle.
TEST_F(XPStyleTest, CheckBoxColumnFilledAndBoxOnePixelAboveTheMiddle)
{
    QWidget form;
    auto *box = new QCheckBox(QStringLiteral("Ativo"), &form);
    QPalette own = box->palette();
    // A colour of its own, so that pixels around the box cannot be mistaken for the form's
    // background.
    own.setColor(QPalette::Window, QColor(200, 220, 240));
    box->setPalette(own);
    box->setGeometry(0, 0, 80, 30);
    ASSERT_TRUE(controls::testing::showActive(form));
    component->InitControls(&form);
    const QImage image = box->grab().toImage();
    const int left = 0; // the caption right of the box
    // The box is 13 pixels high: (30 - 13) / 2 gives 8, less one is 7, so it covers rows 7 to 19.
    const int top = (30 - 13) / 2 - 1;
    EXPECT_EQ(image.pixelColor(left + 6, top), QColor(28, 81, 128)); // the border's top row
    EXPECT_EQ(image.pixelColor(left + 6, top + 12), QColor(28, 81, 128));
    // The row just above the box and the first and last rows of the control must all show the
    // control's own colour.
    EXPECT_EQ(image.pixelColor(left + 6, top - 1), QColor(200, 220, 240));
    EXPECT_EQ(image.pixelColor(left + 6, 0), QColor(200, 220, 240));
    EXPECT_EQ(image.pixelColor(left + 6, 29), QColor(200, 220, 240));
}

// A status bar of three panels: an etched separator after the first two, none after the last.
TEST_F(XPStyleTest, StatusBarSeparatesEveryPanelButTheLast)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *bar = new QStatusBar(&form);
    // The size grip would take up space at the right end, where the test looks for a separator
    // after the last panel.
    bar->setSizeGripEnabled(false);
    QList<QLabel *> panels;
    for (const char *text : { "Usuario", "Entidade", "Exercicio" }) {
        panels << new QLabel(QString::fromLatin1(text), bar);
        bar->addWidget(panels.last()); // from the left, room to spare after the last
    }
    layout->addWidget(bar);
    form.resize(400, 60);
    ASSERT_TRUE(controls::testing::showActive(form));
    component->InitControls(&form);
    const QImage image = bar->grab().toImage();
    const QColor etched
        = xp::blend(xp::color(QStringLiteral("clStatusBarBorder")), bar->palette().color(QPalette::Window), 50);
    // Searches from the panel's right edge up to 4 pixels further, at half its height. The exact
    // column of the line in the gap is left open, and the search stops at the image's edge.
    const auto separatorAfter = [&](const QLabel *panel) {
        const int y = panel->geometry().center().y();
        for (int x = panel->geometry().right(); x <= std::min(panel->geometry().right() + 4, image.width() - 1); ++x) {
            if (image.pixelColor(x, y) == etched)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(separatorAfter(panels[0]));
    EXPECT_TRUE(separatorAfter(panels[1]));
    EXPECT_FALSE(separatorAfter(panels[2]));
}

// A button whose icon holds several pictures shows the one of its state; a disabled one whose icon has a single
// picture shows that picture, not a greyed copy.
TEST_F(XPStyleTest, ButtonsShowThePictureOfTheirState)
{
    const auto filled = [](const QColor &colour) {
        QPixmap pixmap(16, 16);
        pixmap.fill(colour);
        return pixmap;
    };
    // Red is the normal picture, blue the disabled one, green the one while pressed and yellow the
    // one while checked.
    QIcon several(filled(Qt::red));
    several.addPixmap(filled(Qt::blue), QIcon::Disabled);
    several.addPixmap(filled(Qt::green), QIcon::Active);
    several.addPixmap(filled(Qt::yellow), QIcon::Normal, QIcon::On);
    const QIcon single(filled(Qt::red));
    QWidget form;
    auto *speed = new QToolButton(&form);
    auto *bit = new QPushButton(&form);
    speed->setCheckable(true);
    // The casts give both pointers one common type, which the braced list needs.
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(speed), static_cast<QAbstractButton *>(bit) }) {
        button->setIconSize(QSize(16, 16));
        button->resize(40, 40);
    }
    bit->move(50, 0);
    ASSERT_TRUE(controls::testing::showActive(form));
    component->InitControls(&form);
    // In a button of 40 by 40 a centred picture of 16 by 16 covers pixels 12 to 27, so (20,20) is
    // inside it.
    const auto centre = [](QAbstractButton *button) { return button->grab().toImage().pixelColor(20, 20); };
    struct Case
    {
        QAbstractButton *button;
        QIcon icon;
        bool enabled;
        // Goes to setDown(): the button is being pressed.
        bool held;
        // Goes to setChecked(), not to setDown(), and so has an effect on the checkable tool
        // button only.
        bool down;
        QColor shown;
    };
    const Case cases[] = {
        { speed, several, true, false, false, Qt::red },
        { speed, several, false, false, false, Qt::blue },
        { speed, several, true, true, false, Qt::green },
        { speed, several, true, false, true, Qt::yellow },
        { speed, single, false, false, false, Qt::red },
        { bit, several, false, false, false, Qt::blue },
        { bit, several, true, true, false, Qt::green },
        { bit, single, false, false, false, Qt::red },
    };
    // Each row sets the icon and the states anew, so nothing is carried over from the row before.
    for (const Case &test : cases) {
        test.button->setIcon(test.icon);
        test.button->setEnabled(test.enabled);
        test.button->setDown(test.held);
        if (test.button->isCheckable())
            test.button->setChecked(test.down);
        EXPECT_EQ(centre(test.button), test.shown)
            << (test.button == speed ? "speed " : "bit ") << test.enabled << test.held << test.down;
    }
}

// A spin box's arrows: their column outlined in the window colour, the arrow buttons one pixel inside.
TEST_F(XPStyleTest, UpDownArrowsOutlinedInTheWindowColour)
{
    // Makes the protected initStyleOption callable, so the test can ask for the same rectangles
    // that the spin box paints with.
    struct Spin : QSpinBox
    {
        using QSpinBox::initStyleOption;
    };
    QWidget form;
    auto *spin = new Spin;
    spin->setParent(&form);
    spin->resize(80, 24);
    ASSERT_TRUE(controls::testing::showActive(form));
    component->InitControls(&form);
    QStyleOptionSpinBox option;
    spin->initStyleOption(&option);
    const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    const QRect down = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin);
    // The two arrow rectangles together form the column whose outline is checked.
    const QRect column = up.united(down);
    const QImage image = spin->grab().toImage();
    // The middle of the upper button, away from the line where the two buttons meet.
    const int middle = up.center().y();
    EXPECT_EQ(image.pixelColor(column.left(), middle), colors::clWindow());
    EXPECT_EQ(image.pixelColor(column.right(), middle), colors::clWindow());
    EXPECT_EQ(image.pixelColor(column.left() + 1, middle), xp::color(QStringLiteral("clArrowBtnBorder")));
}

// A page control of its own colour: the strip beside its tabs in its parent's colour; a sheet's image and
// caption centred as a block, 4 pixels apart.
TEST_F(XPStyleTest, PageControlTabStripAndSheetImage)
{
    QWidget form;
    QPalette parents = form.palette();
    parents.setColor(QPalette::Window, QColor(200, 220, 240));
    form.setPalette(parents);
    form.setAutoFillBackground(true);
    form.resize(300, 200);
    auto *pages = new QTabWidget(&form);
    QPalette own = pages->palette();
    // The form and the page control get different colours, and both fill their background, so a
    // pixel beside the tabs tells whose colour is shown.
    own.setColor(QPalette::Window, QColor(250, 200, 200));
    pages->setPalette(own);
    pages->setAutoFillBackground(true);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    pages->addTab(new QWidget, QIcon(red), QStringLiteral("Dados"));
    pages->addTab(new QWidget, QStringLiteral("Outros"));
    pages->setGeometry(0, 0, 300, 150);
    ASSERT_TRUE(controls::testing::showActive(form));
    component->InitControls(&form);
    const QImage image = pages->grab().toImage();
    QTabBar *bar = pages->tabBar();
    // The tabs must leave at least part of the 300 pixels free, or the sample 5 pixels to their
    // right would miss the strip.
    ASSERT_LT(bar->geometry().right() + 10, 300);
    EXPECT_EQ(image.pixelColor(bar->geometry().right() + 5, bar->geometry().center().y()), QColor(200, 220, 240));

    // A tab wider than its contents: the block stands in its middle.
    auto *strip = new QTabBar(&form);
    // Stretches two short tabs over 300 pixels, so the block has visible space on both sides.
    strip->setExpanding(true);
    strip->addTab(QIcon(red), QStringLiteral("Dados"));
    strip->addTab(QStringLiteral("Outros"));
    strip->setGeometry(0, 160, 300, strip->sizeHint().height());
    strip->show();
    // Called again because the tab bar was added after the first call.
    component->InitControls(&form);
    const QRect sheet = strip->tabRect(0);
    ASSERT_GT(sheet.width(), 100);
    const QFontMetrics metrics(strip->font());
    // Image, gap and caption in a row. With a caption of 30 pixels the block is 50 wide, and in a
    // tab of 150 it starts 50 pixels from the tab's left edge.
    const int block = 16 + 4 + metrics.horizontalAdvance(QStringLiteral("Dados"));
    const int left = sheet.left() + (sheet.width() - block) / 2;
    const QImage tabs = strip->grab().toImage();
    const int middle = sheet.center().y();
    // Stays -1 when no red is found, otherwise becomes the image's leftmost column on the middle
    // row.
    int first = -1;
    for (int x = sheet.left(); x <= sheet.right() && first < 0; ++x) {
        if (tabs.pixelColor(x, middle) == QColor(Qt::red))
            first = x;
    }
    // One pixel of tolerance allows for rounding when the spare width is odd.
    EXPECT_NEAR(first, left, 1);
}

} // namespace
