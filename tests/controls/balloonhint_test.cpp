/*
 * Checks the hint balloon's text layout, shape and placement, its timing settings, its reaction to
 * the mouse, and what happens as components come and go. Some tests call ActivateHint directly
 * with a screen rectangle and read the resulting geometry; another goes through a real widget
 * tooltip. The balloon window and the hint pauses are reached through static or global functions,
 * so they are shared beyond a single component. The fixture therefore creates its own component
 * for each test and hides the window afterwards.
 */
#include "balloonhint.h"
#include "widgettesting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace controls;

namespace {

class BalloonHintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        balloon = std::make_unique<TAkHintBalloon>();
        // The size is set in pixels, so the expected measurements do not depend on the screen's
        // resolution.
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        balloon->setFont(font);
        balloon->setColor(QColor(255, 255, 225));
    }

    void TearDown() override
    {
        // The test may already have destroyed the component, so window() is checked for null
        // first.
        if (TAkHintBalloon::window())
            TAkHintBalloon::window()->hide();
    }

    std::unique_ptr<TAkHintBalloon> balloon;
};

TEST_F(BalloonHintTest, OneSeparatorMakesTwoLinesAboveTheCursor)
{
    TAkHintBalloonWindow *window = TAkHintBalloon::window();
    window->ActivateHint(QRect(200, 300, 1, 1), QStringLiteral("Data de referência&do lançamento"));
    const QFontMetrics metrics(balloon->Font());
    EXPECT_EQ(window->lines(), (QStringList { QStringLiteral("Data de referência"), QStringLiteral("do lançamento") }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->horizontalDirection(), 1);
    EXPECT_EQ(window->verticalDirection(), 1);
    const int widest = metrics.horizontalAdvance(QStringLiteral("Data de referência"));
    // The balloon ends 18 pixels above the hint rectangle. With a font height of 14, two lines
    // make it 2 * 14 + 42 = 70 high, so its top is at 300 - 18 - 70 = 212.
    EXPECT_EQ(
        window->geometry(), QRect(200, 300 - 18 - (2 * metrics.height() + 42), widest + 22, 2 * metrics.height() + 42));

    // Shape: the corner outside the rounded body is cut out; the body and the tail are the balloon's colour.
    const QImage &image = window->balloonImage();
    const QRegion shape = window->mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_TRUE(shape.contains(QPoint(image.width() / 2, 5)));
    EXPECT_EQ(image.pixelColor(image.width() / 2, 3), balloon->Color());
    EXPECT_EQ(image.pixelColor(10, image.height() - 15), balloon->Color()); // inside the tail
    EXPECT_FALSE(shape.contains(QPoint(image.width() - 2, image.height() - 3))); // beside the tail
}

TEST_F(BalloonHintTest, TailFollowsTheDesktopEdges)
{
    TAkHintBalloonWindow *window = TAkHintBalloon::window();
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // At y = 20 there is no room above, so the balloon opens downwards with its top at 20 - 18 =
    // 2. Near the right edge it extends to the left and ends one pixel before the hint's x.
    window->ActivateHint(QRect(desktop.right() - 5, 20, 1, 1), QStringLiteral("Perto do canto"));
    EXPECT_EQ(window->horizontalDirection(), -1);
    EXPECT_EQ(window->verticalDirection(), -1);
    EXPECT_EQ(window->geometry().right(), desktop.right() - 6);
    EXPECT_EQ(window->geometry().top(), 2);

    window->ActivateHint(QRect(100, 20, 1, 1), QStringLiteral("Perto do topo"));
    EXPECT_EQ(window->horizontalDirection(), 1);
    EXPECT_EQ(window->verticalDirection(), -1);
    EXPECT_EQ(window->geometry().left(), 105); // tail on the left: 5 pixels further right
}

// The setter names cross over: setHintPause changes how long a hint stays, read by hintHidePause,
// and setHintTime changes the delay read by hintPause. Constructing a component must leave the
// 2500 set beforehand alone.
TEST_F(BalloonHintTest, HintPauseSetsTheApplicationsHidePauseOnlyWhenChanged)
{
    applicationhints::setHintHidePause(2500);
    TAkHintBalloon keeping;
    EXPECT_EQ(applicationhints::hintHidePause(), 2500);
    EXPECT_EQ(applicationhints::hintPause(), 500);
    keeping.setHintPause(7000);
    EXPECT_EQ(applicationhints::hintHidePause(), 7000);
    keeping.setHintTime(50);
    EXPECT_EQ(applicationhints::hintPause(), 50);
}

TEST_F(BalloonHintTest, ShowsForAWidgetWithAToolTipInsteadOfTheStandardOne)
{
    // A short delay lets the balloon appear well within the two seconds waited below.
    balloon->setHintTime(10);
    QWidget window;
    window.resize(300, 200);
    window.move(100, 300);
    window.setToolTip(QStringLiteral("Primeira&Segunda"));
    ASSERT_TRUE(controls::testing::showActive(window));
    // The cursor itself is moved as well as the event sent, so the real pointer position agrees
    // with the simulated move.
    QCursor::setPos(window.mapToGlobal(QPoint(50, 50)));
    QTest::mouseMove(&window, QPoint(50, 50));
    TAkHintBalloonWindow *balloonWindow = TAkHintBalloon::window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return balloonWindow->isVisible(); }, 2000));
    EXPECT_EQ(balloonWindow->lines().size(), 2);
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(balloonWindow->isVisible());
}

// While the cursor is over an open combo list, ActivateHint must change neither the place nor the
// text of the balloon already shown.
TEST_F(BalloonHintTest, ComboListUnderTheCursorKeepsTheBalloon)
{
    QWidget window;
    auto *combo = new QComboBox(&window);
    combo->addItems({ QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três") });
    window.move(50, 300);
    ASSERT_TRUE(controls::testing::showActive(window));
    TAkHintBalloonWindow *balloonWindow = TAkHintBalloon::window();
    balloonWindow->ActivateHint(QRect(150, 300, 1, 1), QStringLiteral("Escolha"));
    const QRect shown = balloonWindow->geometry();
    combo->showPopup();
    QWidget *list = combo->view()->window();
    // The list must be on screen before its centre is mapped to a cursor position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    QCursor::setPos(list->mapToGlobal(list->rect().center()));
    // Without this precondition, the unchanged balloon below would not be tested under the right
    // circumstances.
    ASSERT_TRUE(TAkHintBalloonWindow::CursorSobreLista());
    balloonWindow->ActivateHint(QRect(400, 500, 1, 1), QStringLiteral("Outra dica maior"));
    EXPECT_EQ(balloonWindow->geometry(), shown);
    EXPECT_EQ(balloonWindow->lines(), QStringList { QStringLiteral("Escolha") });
    combo->hidePopup();
}

// Components nest: the newest is the current one, and destroying it leaves the balloon installed
// for the fixture's component. Once that goes too, nothing is current.
TEST_F(BalloonHintTest, DestroyingTheComponentBringsTheStandardHintsBack)
{
    EXPECT_TRUE(TAkHintBalloon::balloonInstalled());
    {
        TAkHintBalloon second;
        EXPECT_EQ(TAkHintBalloon::current(), &second);
    }
    EXPECT_TRUE(TAkHintBalloon::balloonInstalled()); // the second one restores the balloon class
    balloon.reset();
    EXPECT_FALSE(TAkHintBalloon::balloonInstalled());
    EXPECT_EQ(TAkHintBalloon::current(), nullptr);
}

} // namespace
