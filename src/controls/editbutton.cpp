/*
 * Draws the small buttons beside the edits, including their default pictures, which are painted in
 * code instead of loaded. A glyph is a strip of square cells, the normal picture first and the
 * disabled one second. paintEvent() picks the cell through glyphCount() and draws the frame to
 * match the button's state.
 */
#include "editbutton.h"

#include "systemcolors.h"

#include <QPainter>

#include <functional>

namespace controls {

namespace glyphs {

namespace {

// Draws `image` (13 x 13, on a transparent background) normally and greyed into a strip of two.
QPixmap twoStateStrip(const std::function<void(QPainter &, const QColor &, const QColor &)> &draw)
{
    QImage strip(26, 13, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    draw(painter, QColor(0, 64, 192), QColor(220, 0, 0));
    // Moves the origin one cell to the right, so the same drawing code fills the disabled half.
    painter.translate(13, 0);
    draw(painter, QColor(160, 160, 160), QColor(128, 128, 128));
    // The painter must let go of the image before it is converted.
    painter.end();
    return QPixmap::fromImage(strip);
}

} // namespace

QPixmap calendar()
{
    return twoStateStrip([](QPainter &painter, const QColor &ink, const QColor &mark) {
        painter.fillRect(1, 1, 11, 3, ink);
        painter.setPen(ink);
        painter.drawRect(1, 1, 10, 10);
        painter.fillRect(2, 4, 9, 7, Qt::white);
        for (int y = 5; y <= 9; y += 2) {
            for (int x = 3; x <= 9; x += 2)
                painter.drawPoint(x, y);
        }
        // Drawn last, so that the marked day covers the four dots in the lower right of the grid.
        painter.fillRect(7, 7, 3, 3, mark);
    });
}

QPixmap calculator()
{
    // This picture uses only the ink colour, so the mark colour is left unnamed.
    return twoStateStrip([](QPainter &painter, const QColor &ink, const QColor &) {
        painter.setPen(ink);
        painter.drawRect(2, 0, 8, 12);
        painter.fillRect(4, 2, 5, 2, ink);
        for (int y = 6; y <= 10; y += 2) {
            for (int x = 4; x <= 8; x += 2)
                painter.drawPoint(x, y);
        }
    });
}

} // namespace glyphs

EditButton::EditButton(QPixmap defaultGlyph, QWidget *parent)
    : QAbstractButton(parent)
    , m_defaultGlyph(std::move(defaultGlyph))
    , m_glyph(m_defaultGlyph)
{
    // A click must not take the keyboard focus away from the edit.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void EditButton::setGlyph(const QPixmap &glyph)
{
    // A null pixmap brings back the default picture.
    m_glyph = glyph.isNull() ? m_defaultGlyph : glyph;
    update();
}

int EditButton::glyphCount() const
{
    const int width = m_glyph.width();
    const int height = m_glyph.height();
    // Cells are square, so the width must be a multiple of the height: 26 x 13 holds two, while 20
    // x 16 counts as one picture. A null pixmap has height 0 and stops here before the division.
    if (height <= 0 || width % height != 0)
        return 1;
    const int count = width / height;
    // The result is never 0, because paintEvent() divides by it. Five or more cells also count as
    // a single picture.
    return count >= 1 && count <= 4 ? count : 1;
}

void EditButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, colors::clBtnFace());
    const bool pressed = isDown();
    if (pressed) {
        painter.setPen(colors::clBtnShadow());
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
    } else if (isEnabled()) {
        // Raised look: two nested frames, the inner one a pixel further in. A disabled button gets
        // neither these nor the pressed edge and stays flat.
        const auto frame = [&painter](QRect r, const QColor &topLeft, const QColor &bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        };
        frame(area, colors::clBtnFace(), colors::clWindowFrame());
        frame(area.adjusted(1, 1, -1, -1), colors::clBtnHighlight(), colors::clBtnShadow());
    }

    const int count = glyphCount();
    const int cellWidth = m_glyph.width() / count;
    int cell = 0;
    // Only the first two cells are ever shown; a third or fourth is ignored.
    if (!isEnabled() && count >= 2)
        cell = 1;
    const QRect source(cell * cellWidth, 0, cellWidth, m_glyph.height());
    // Centred by the width of one cell, not of the whole strip. The shift by one pixel below makes
    // the picture follow the press.
    QPoint at((area.width() - cellWidth) / 2, (area.height() - m_glyph.height()) / 2);
    if (pressed)
        at += QPoint(1, 1);
    // A glyph without a disabled cell is faded instead.
    if (!isEnabled() && count < 2)
        painter.setOpacity(0.4);
    painter.drawPixmap(at, m_glyph, source);
}

// The four button classes differ only in the default picture they pass on: a calendar for dates, a
// calculator for numbers.
TAkBtnDateEdit::TAkBtnDateEdit(QWidget *parent)
    : EditButton(glyphs::calendar(), parent)
{
}
TAkBtnDBDateEdit::TAkBtnDBDateEdit(QWidget *parent)
    : EditButton(glyphs::calendar(), parent)
{
}
TAkBtnNumEdit::TAkBtnNumEdit(QWidget *parent)
    : EditButton(glyphs::calculator(), parent)
{
}
TAkBtnDBNumEdit::TAkBtnDBNumEdit(QWidget *parent)
    : EditButton(glyphs::calculator(), parent)
{
}

} // namespace controls
