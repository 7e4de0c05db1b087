/*
 * Exercises the check box with real mouse and key events on a shown window, then reads back its
 * state, its click count and single pixels of its painted face. The fixture's OnClick handler
 * feeds clicks and checkedInHandler, which the tests compare with what the user did. Colours at
 * two fixed points tell the checked, unchecked and pressed looks apart.
 */
#include "checkbox.h"
#include "imagelist.h"
#include "systemcolors.h"
#include "widgettesting.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace controls;

namespace {

class CheckBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        // The window is the parent and deletes the box, so the raw pointer is valid only while
        // window lives.
        box = new TAkCheckBox(window.get());
        box->setCaption(QStringLiteral("&Mostrar Empenhos"));
        box->move(10, 10);
        ASSERT_TRUE(controls::testing::showActive(*window));
        QObject::connect(box, &TAkCheckBox::OnClick, [this] {
            ++clicks;
            // Read inside the handler to prove that the new state is already set when OnClick
            // fires.
            checkedInHandler = box->Checked();
        });
    }

    QColor pixel(int x, int y) const { return box->grab().toImage().pixelColor(x, y); }

    std::unique_ptr<QWidget> window;
    TAkCheckBox *box = nullptr;
    int clicks = 0;
    bool checkedInHandler = false;
};

// The built-in box of a 17-pixel-high control sits at (0, 2); its inside starts at (1, 3) and the first stroke
// of the mark at (3, 7).
constexpr QPoint faceAt(1, 3);
constexpr QPoint markAt(3, 7);

TEST_F(CheckBoxTest, ClickTogglesAndFiresOnce)
{
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(checkedInHandler);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(pixel(faceAt.x(), faceAt.y()), QColor(0, 128, 0));
    EXPECT_EQ(pixel(markAt.x(), markAt.y()), QColor(Qt::white));

    // Setting the state from code repaints the box but fires no OnClick, so the count stays at 1.
    box->setChecked(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pixel(faceAt.x(), faceAt.y()), colors::clBtnFace());
}

TEST_F(CheckBoxTest, PressedLookWhileHeldAndNoClickWhenReleasedOutside)
{
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box->isTranslating());
    EXPECT_EQ(pixel(faceAt.x(), faceAt.y()), colors::clBtnFace());
    EXPECT_EQ(pixel(markAt.x(), markAt.y()), QColor(128, 128, 128));
    // The release lands 20 pixels beyond the right edge, which cancels the press.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() + 20, 5));
    EXPECT_FALSE(box->isTranslating());
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(CheckBoxTest, SpaceBarAndAcceleratorToggle)
{
    box->setFocus();
    QTest::keyPress(box, Qt::Key_Space);
    EXPECT_TRUE(box->isTranslating());
    EXPECT_FALSE(box->Checked());
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    QTest::keyClick(window.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);
    // The box has focus here, yet a key that is neither space nor its accelerator leaves it alone.
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckBoxTest, PicturesFromAnImageList)
{
    ImageList pictures(16, 20);
    // The order matters: the default indexes 0, 1 and 2 make blue the checked picture, red the
    // unchecked one and yellow the pressed one.
    for (const QColor &colour : { QColor(Qt::blue), QColor(Qt::red), QColor(Qt::yellow) }) {
        QPixmap picture(16, 20);
        picture.fill(colour);
        pictures.add(picture);
    }
    box->setGlyphs(&pictures);
    EXPECT_GE(box->height(), 20);
    EXPECT_EQ(box->IndexChecked(), 0);
    EXPECT_EQ(box->IndexUnchecked(), 1);
    EXPECT_EQ(box->IndexTranslate(), 2);
    EXPECT_EQ(pixel(8, 10), QColor(Qt::red));
    box->setChecked(true);
    EXPECT_EQ(pixel(8, 10), QColor(Qt::blue));

    box->setIndexChecked(5); // not in the list: the built-in box is drawn
    EXPECT_EQ(box->IndexChecked(), -1);
    // Box area 16 x 20: the box sits at (2, 4), its inside at (3, 5).
    EXPECT_EQ(pixel(3, 5), QColor(0, 128, 0));
}

} // namespace
