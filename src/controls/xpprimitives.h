#pragma once

#include <QColor>
#include <QIcon>
#include <QRect>
#include <QString>

class QPainter;
class QImage;
class QFontMetrics;

// The colour table, frame sets and drawing primitives of the XP-style painting.
namespace controls::xp {

// The named colour of the table ("clEditBorder", "clBtnFaceLight", ...); invalid for an unknown name.
QColor color(const QString &id);
// Sets a named colour for every painter; an unknown name changes nothing. False when unknown.
bool changeColor(const QString &id, const QColor &colour);
// Puts every colour of the table back to its default.
void resetColors();
// The fixed colour of the sort triangles of grid titles.
QColor sortTriangleColor();

struct FrameSet
{
    QColor outerTopLeft;
    QColor outerBottomRight;
    QColor innerTopLeft;
    QColor innerBottomRight;
};

enum class Frame { Hot, Focused, ButtonFace, InactiveTab, Box, ArrowNormal, ArrowHot, ArrowPressed, ArrowDisabled };
FrameSet frameSet(Frame frame);

// 1. Each channel A + p * (B - A) / 100, integer division.
QColor blend(const QColor &a, const QColor &b, int percent);

enum class GradientDirection { Vertical, Horizontal, Diagonal };
// 2. 256 bands from `start` to `end` over the rectangle.
void gradient(
    QPainter &painter, const QRect &rect, GradientDirection direction, const QColor &end, const QColor &start);

// 3. The three pixels inside each corner (or only the corner pixels) blended half way from border to background.
void roundCorners(
    QImage &image, const QRect &rect, const QColor &border, const QColor &background, bool singlePixel = false);
void roundCorners(
    QPainter &painter, const QRect &rect, const QColor &border, const QColor &background, bool singlePixel = false);

// 4. An outer and an inner one-pixel frame.
void fourColourFrame(QPainter &painter, const QRect &rect, const FrameSet &set);

// 5. Three polylines (left + 2, top + i + 3) - (left + 4, top + i + 5) - (left + 9, top + i), i = 1..3.
void checkMark(QPainter &painter, int left, int top, const QColor &colour);

enum class ArrowDirection { Down, Up, Right, Left };
// 6. Three nested chevrons centred in the rectangle, the first with half-width size + 1.
void arrow(QPainter &painter, const QRect &rect, ArrowDirection direction, int size, const QColor &colour);

// 7. A rounded arrow button in the state's colours with its arrow.
void arrowButton(
    QPainter &painter, const QRect &rect, bool enabled, int size, ArrowDirection direction, bool pressed, bool hot);

enum class GlyphLayout { Left, Right, Top, Bottom };
// A caption that fits the width as it is; a longer one cut with an ellipsis (a caption that fits, "..." for one,
// is never elided away).
QString fitted(const QFontMetrics &metrics, const QString &caption, int width);

// 8. Glyph and caption laid out in the rectangle.
void glyphAndCaption(QPainter &painter, const QRect &rect, const QPixmap &glyph, const QString &caption, bool centred,
    bool pressed, GlyphLayout layout, int spacing, const QColor &captionColour);

struct HeaderCell
{
    QColor face;
    bool hot = false;
    bool pressed = false;
    bool rightSeparator = true;
    bool leftSeparator = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString caption;
    QPixmap image;
    bool imageOnRight = false;
};
// 9. A header cell drawn off-screen and copied onto the rectangle.
void headerCell(QPainter &painter, const QRect &rect, const HeaderCell &cell, const QFont &font, const QColor &text);

struct ButtonFace
{
    QString caption;
    bool centred = true;
    bool hot = false;
    bool pressed = false;
    bool down = false;
    bool enabled = true;
    bool flat = false;
    bool dropDown = false;
    int spacing = 4;
    QColor face;
    GlyphLayout layout = GlyphLayout::Left;
    QPixmap glyph;
};
// 10. The face of a (speed) button.
void buttonFace(QPainter &painter, const QRect &rect, const ButtonFace &button, const QColor &captionColour);

} // namespace controls::xp
