#include "widgettesting.h"
#include "xpprimitives.h"
#include "xpstyle.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace controls;

namespace {

QImage canvas(int width, int height, const QColor &fill = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

TEST(XPPrimitives, BlendAndFrames)
{
    EXPECT_EQ(xp::blend(QColor(0, 0, 0), QColor(255, 255, 255), 50), QColor(127, 127, 127));
    EXPECT_EQ(xp::blend(QColor(200, 100, 50), QColor(0, 0, 0), 0), QColor(200, 100, 50));
    EXPECT_EQ(xp::blend(QColor(200, 100, 50), QColor(10, 20, 30), 100), QColor(10, 20, 30));

    QImage image = canvas(10, 10);
    QPainter painter(&image);
    const xp::FrameSet hot = xp::frameSet(xp::Frame::Hot);
    xp::fourColourFrame(painter, QRect(0, 0, 10, 10), hot);
    painter.end();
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
    const QColor half(127, 127, 127);
    for (const QPoint &point : { QPoint(0, 1), QPoint(1, 1), QPoint(1, 0), QPoint(9, 8), QPoint(8, 8), QPoint(8, 9) })
        EXPECT_EQ(image.pixelColor(point), half);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    xp::roundCorners(image, QRect(0, 0, 10, 10), Qt::black, Qt::white, true);
    EXPECT_EQ(image.pixelColor(0, 0), half);

    QImage mark = canvas(13, 13);
    QPainter painter(&mark);
    xp::checkMark(painter, 0, 0, Qt::black);
    painter.end();
    for (const QPoint &point : { QPoint(2, 4), QPoint(4, 6), QPoint(9, 1), QPoint(2, 6), QPoint(4, 8), QPoint(9, 3) })
        EXPECT_EQ(mark.pixelColor(point), QColor(Qt::black));
    EXPECT_EQ(mark.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(mark.pixelColor(9, 6), QColor(Qt::white));
}

TEST(XPPrimitives, VerticalGradientRunsFromStartToEnd)
{
    QImage image = canvas(4, 256);
    QPainter painter(&image);
    xp::gradient(painter, image.rect(), xp::GradientDirection::Vertical, QColor(255, 0, 0), QColor(0, 0, 255));
    painter.end();
    EXPECT_EQ(image.pixelColor(2, 0), QColor(0, 0, 255));
    // Band i covers rows i * h / 255 up to (i + 1) * h / 255: the last rows get band 254.
    EXPECT_EQ(image.pixelColor(2, 255), QColor(254, 0, 1));
    EXPECT_EQ(image.pixelColor(2, 128).red(), 128);
}

TEST(XPPrimitives, UnknownColourNameChangesNothing)
{
    EXPECT_FALSE(xp::changeColor(QStringLiteral("clNaoExiste"), Qt::red));
    EXPECT_TRUE(xp::changeColor(QStringLiteral("clEditBorder"), Qt::red));
    EXPECT_EQ(xp::color(QStringLiteral("clEditBorder")), QColor(Qt::red));
    xp::resetColors();
    EXPECT_EQ(xp::color(QStringLiteral("clEditBorder")), QColor(117, 157, 195));
}

// A screen with a panel marked Tag 99 and controls inside and outside it.
class XPStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(screen.get());
        outside = new QLineEdit(screen.get());
        button = new QPushButton(QStringLiteral("Gravar"), screen.get());
        panel = new QFrame(screen.get());
        panel->setProperty("Tag", 99);
        auto *panelLayout = new QVBoxLayout(panel);
        inside = new QLineEdit(panel);
        panelLayout->addWidget(inside);
        layout->addWidget(outside);
        layout->addWidget(button);
        layout->addWidget(panel);
        ASSERT_TRUE(controls::testing::showActive(*screen));
        component = std::make_unique<TAkXPStyle>(screen.get());
        component->setSkipTag(99);
        component->Loaded();
    }

    std::unique_ptr<QWidget> screen;
    QLineEdit *outside = nullptr;
    QPushButton *button = nullptr;
    QFrame *panel = nullptr;
    QLineEdit *inside = nullptr;
    std::unique_ptr<TAkXPStyle> component;
};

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
    EXPECT_FALSE(component->isHooked(ok) && ok->style() == component->style() && !dialog.isActiveWindow());
    ASSERT_TRUE(controls::testing::showActive(dialog));
    EXPECT_TRUE(component->isHooked(ok));
    EXPECT_EQ(ok->style(), component->style());
}

TEST_F(XPStyleTest, SwitchingOffAndOnHooksNoControlTwice)
{
    const int hooks = component->hookCount();
    component->setActive(false);
    QDialog later;
    auto *edit = new QLineEdit(&later);
    ASSERT_TRUE(controls::testing::showActive(later));
    EXPECT_FALSE(component->isHooked(edit)); // created while off: not queued
    component->setActive(true);
    EXPECT_TRUE(component->isHooked(edit));
    EXPECT_EQ(component->hookCount(), hooks + 1);
}

TEST_F(XPStyleTest, DestroyingTheComponentGivesTheControlsTheirLookBack)
{
    component.reset();
    EXPECT_EQ(outside->style(), QApplication::style());
    EXPECT_EQ(button->style(), QApplication::style());
    outside->repaint(); // nothing refers to the destroyed style
}

TEST_F(XPStyleTest, GrayedCheckBoxShowsAGreenSquareBrighterWhenHot)
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 13, 13);
    option.state = QStyle::State_Enabled | QStyle::State_NoChange;
    QImage image = canvas(13, 13);
    QPainter painter(&image);
    component->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    option.state |= QStyle::State_MouseOver;
    QImage hotImage = canvas(13, 13);
    QPainter hotPainter(&hotImage);
    component->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &hotPainter);
    painter.end();
    hotPainter.end();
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
    option.state = QStyle::State_Enabled;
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
    other->show();
    other->setFocus();
    EXPECT_NE(frameColour(), xp::frameSet(xp::Frame::Focused).outerTopLeft);
}

} // namespace
