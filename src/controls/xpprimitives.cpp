/*
 * Paints the parts of the themed controls: gradients, frames, arrows, check marks, header cells
 * and button faces. The larger routines are built from the small ones, with blend supplying the
 * in-between colours. Named colours come from one table shared by the whole program, which
 * changeColor alters and resetColors restores; the frame colours are constants outside it.
 * Painting order matters in the composite routines, as later steps cover pixels of earlier ones.
 */
#include "xpprimitives.h"

#include "systemcolors.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace controls::xp {

namespace {

using ColorTable = QHash<QString, QColor>;

ColorTable defaultColors()
{
    return {
        { QStringLiteral("clEditBorder"), QColor(117, 157, 195) },
        { QStringLiteral("clBtnFaceShadow"), QColor(227, 227, 219) },
        { QStringLiteral("clBtnFaceLight"), QColor(244, 244, 238) },
        { QStringLiteral("clBtnBorder"), QColor(0, 60, 116) },
        { QStringLiteral("clBtnGrayText"), QColor(161, 161, 146) },
        { QStringLiteral("clBtnFaceSilver"), QColor(205, 204, 223) },
        { QStringLiteral("clCheckBorder"), QColor(28, 81, 128) },
        { QStringLiteral("clCheckMark"), QColor(33, 161, 33) },
        { QStringLiteral("clCheckMarkGrayed"), QColor(115, 193, 114) },
        { QStringLiteral("clGroupBoxBorder"), QColor(172, 168, 153) },
        { QStringLiteral("clGroupBoxTitle"), QColor(40, 77, 166) },
        { QStringLiteral("clProgressBorder"), QColor(104, 104, 104) },
        { QStringLiteral("clProgressBackground"), QColor(255, 255, 255) },
        { QStringLiteral("clProgressBar"), QColor(22, 171, 11) },
        { QStringLiteral("clArrowBtnBorder"), QColor(165, 185, 231) },
        { QStringLiteral("clArrowBtnBorderShadow"), QColor(133, 146, 217) },
        { QStringLiteral("clArrowBtnBorderDisable"), QColor(229, 229, 219) },
        { QStringLiteral("clArrowBtnFace"), QColor(193, 211, 251) },
        { QStringLiteral("clArrowBtnFaceLight"), QColor(210, 234, 254) },
        { QStringLiteral("clArrowBtnFaceShadow"), QColor(147, 172, 242) },
        { QStringLiteral("clArrowBtnFaceDisable"), QColor(237, 237, 230) },
        { QStringLiteral("clArrow"), QColor(77, 100, 133) },
        { QStringLiteral("clArrowDisable"), QColor(201, 201, 194) },
        { QStringLiteral("clPageControlBorder"), QColor(145, 155, 156) },
        { QStringLiteral("clPageControlFace"), QColor(248, 247, 246) },
        { QStringLiteral("clPageControlTabBorder"), QColor(145, 167, 180) },
        { QStringLiteral("clStatusBarBorder"), QColor(149, 147, 133) },
        { QStringLiteral("clGridHeaderFace"), QColor(231, 229, 217) },
        { QStringLiteral("clGridHeaderBorder"), QColor(179, 177, 167) },
        { QStringLiteral("clGridHeaderSelected"), QColor(229, 151, 0) },
    };
}

// Built on first use and kept until the program ends. It is handed out by reference, so a change
// shows in whatever is painted next.
ColorTable &colorTable()
{
    static ColorTable table = defaultColors();
    return table;
}

void line(QPainter &painter, int x1, int y1, int x2, int y2)
{
    painter.drawLine(x1, y1, x2, y2);
}

} // namespace

QColor color(const QString &id)
{
    // An unknown name gives an invalid QColor without any message.
    return colorTable().value(id);
}

bool changeColor(const QString &id, const QColor &colour)
{
    ColorTable &table = colorTable();
    // Only names already present can be changed, so the table keeps the set of names from
    // defaultColors.
    if (!table.contains(id))
        return false;
    table[id] = colour;
    return true;
}

void resetColors()
{
    colorTable() = defaultColors();
}

QColor sortTriangleColor()
{
    return QColor(100, 161, 201);
}

// These colours don't come from the table, so changeColor leaves the frames as they are.
FrameSet frameSet(Frame frame)
{
    switch (frame) {
    case Frame::Hot:
        return { QColor(254, 221, 149), QColor(229, 151, 0), QColor(253, 216, 137), QColor(249, 183, 59) };
    case Frame::Focused:
        return { QColor(188, 212, 246), QColor(105, 130, 238), QColor(188, 212, 246), QColor(157, 187, 235) };
    case Frame::ButtonFace:
        return { QColor(255, 255, 255), QColor(228, 225, 214), QColor(245, 245, 234), QColor(240, 240, 232) };
    case Frame::InactiveTab:
        return { QColor(255, 255, 255), QColor(213, 208, 196), QColor(245, 245, 234), QColor(226, 223, 214) };
    case Frame::Box:
        return { QColor(226, 223, 214), QColor(245, 245, 234), QColor(240, 240, 234), QColor(245, 245, 234) };
    case Frame::ArrowNormal:
        return { QColor(201, 216, 252), QColor(178, 205, 251), QColor(201, 216, 252), QColor(182, 209, 251) };
    case Frame::ArrowHot:
        return { QColor(221, 240, 254), QColor(194, 226, 252), QColor(220, 237, 253), QColor(196, 232, 254) };
    case Frame::ArrowPressed:
        return { QColor(124, 164, 240), QColor(162, 178, 238), QColor(131, 166, 244), QColor(151, 167, 238) };
    case Frame::ArrowDisabled:
        return { QColor(241, 241, 236), QColor(235, 235, 227), QColor(240, 240, 234), QColor(236, 236, 228) };
    }
    return {};
}

// 0 percent gives a and 100 gives b, in whole numbers: from 227 to 244 at 50 percent is 227 + 850
// / 100 = 235.
QColor blend(const QColor &a, const QColor &b, int percent)
{
    const auto channel = [percent](int from, int to) { return from + percent * (to - from) / 100; };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The end colour comes before the start colour in the parameters; start is painted at the top or
// left.
void gradient(QPainter &painter, const QRect &rect, GradientDirection direction, const QColor &end, const QColor &start)
{
    // An empty rectangle would also mean a division by zero in the diagonal case.
    if (rect.isEmpty())
        return;
    const auto band = [&](int i) {
        const auto channel = [i](int from, int to) { return from + i * (to - from) / 255; };
        return QColor(
            channel(start.red(), end.red()), channel(start.green(), end.green()), channel(start.blue(), end.blue()));
    };
    if (direction == GradientDirection::Diagonal) {
        // Bands of equal x / width + y / height from the top-left corner to the bottom-right one, drawn
        // off-screen and copied in one piece.
        const int w = rect.width();
        const int h = rect.height();
        QImage strips(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            auto *row = reinterpret_cast<QRgb *>(strips.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // The mean of x / w and y / h scaled to 256 steps: in a 100 by 50 area the pixel
                // (50, 25) gives 5000 * 256 / 10000 = 128. The 64-bit type keeps the products from
                // overflowing.
                const qint64 position = (qint64(x) * h + qint64(y) * w) * 256 / (2 * qint64(w) * h);
                row[x] = band(int(std::min<qint64>(position, 255))).rgb();
            }
        }
        painter.drawImage(rect.topLeft(), strips);
        return;
    }
    const bool vertical = direction == GradientDirection::Vertical;
    const int length = vertical ? rect.height() : rect.width();
    // The 256 colour steps are spread over the length. On 51 pixels from is i / 5, so only i = 4,
    // 9, 14 and so on cover a pixel, and the others are skipped as empty.
    for (int i = 0; i < 256; ++i) {
        const int from = i * length / 255;
        const int to = (i + 1) * length / 255;
        if (to <= from)
            continue;
        const QRect part = vertical ? QRect(rect.left(), rect.top() + from, rect.width(), to - from)
                                    : QRect(rect.left() + from, rect.top(), to - from, rect.height());
        // The step for i = 255 begins just past the far edge; cutting it to rect keeps longer
        // areas from being painted over their border.
        painter.fillRect(part.intersected(rect), band(i));
    }
}

// Softens the corners of a border already drawn into an image, with a colour halfway between
// border and background.
void roundCorners(QImage &image, const QRect &rect, const QColor &border, const QColor &background, bool singlePixel)
{
    const QRgb mixed = blend(border, background, 50).rgb();
    // The rectangle may reach past the image, where setPixel would be invalid, so such points are
    // skipped.
    const auto set = [&image, mixed](int x, int y) {
        if (image.rect().contains(x, y))
            image.setPixel(x, y, mixed);
    };
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    if (singlePixel) {
        set(l, t);
        set(r, t);
        set(l, b);
        set(r, b);
        return;
    }
    // Touches the three neighbours of each corner but not the corner itself: for a top left at (0,
    // 0) these are (0, 1), (1, 1) and (1, 0).
    for (const auto &[dx, dy] : { std::pair { 0, 1 }, std::pair { 1, 1 }, std::pair { 1, 0 } }) {
        set(l + dx, t + dy);
        set(r - dx, t + dy);
        set(l + dx, b - dy);
        set(r - dx, b - dy);
    }
}

// Gives the same pixels as the image version, but through a painter, whose pen is put back
// afterwards.
void roundCorners(
    QPainter &painter, const QRect &rect, const QColor &border, const QColor &background, bool singlePixel)
{
    painter.save();
    painter.setPen(blend(border, background, 50));
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    if (singlePixel) {
        painter.drawPoint(l, t);
        painter.drawPoint(r, t);
        painter.drawPoint(l, b);
        painter.drawPoint(r, b);
    } else {
        for (const auto &[dx, dy] : { std::pair { 0, 1 }, std::pair { 1, 1 }, std::pair { 1, 0 } }) {
            painter.drawPoint(l + dx, t + dy);
            painter.drawPoint(r - dx, t + dy);
            painter.drawPoint(l + dx, b - dy);
            painter.drawPoint(r - dx, b - dy);
        }
    }
    painter.restore();
}

void fourColourFrame(QPainter &painter, const QRect &rect, const FrameSet &set)
{
    painter.save();
    // The bottom and right lines are drawn last, so the bottom-left and top-right corner pixels
    // take their colour.
    const auto frame = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        line(painter, r.left(), r.top(), r.right(), r.top());
        line(painter, r.left(), r.top(), r.left(), r.bottom());
        painter.setPen(bottomRight);
        line(painter, r.left(), r.bottom(), r.right(), r.bottom());
        line(painter, r.right(), r.top(), r.right(), r.bottom());
    };
    frame(rect, set.outerTopLeft, set.outerBottomRight);
    // The second frame lies one pixel inside the first, so the two together make a border two
    // pixels thick.
    frame(rect.adjusted(1, 1, -1, -1), set.innerTopLeft, set.innerBottomRight);
    painter.restore();
}

void checkMark(QPainter &painter, int left, int top, const QColor &colour)
{
    painter.save();
    painter.setPen(colour);
    // Three copies of the stroke, one pixel apart downwards, give the mark its thickness. With
    // left and top at 0 the first runs (2, 4), (4, 6), (9, 1), and the whole mark fills x 2 to 9
    // and y 1 to 8.
    for (int i = 1; i <= 3; ++i) {
        const QPoint stroke[]
            = { QPoint(left + 2, top + i + 3), QPoint(left + 4, top + i + 5), QPoint(left + 9, top + i) };
        painter.drawPolyline(stroke, 3);
    }
    painter.restore();
}

void arrow(QPainter &painter, const QRect &rect, ArrowDirection direction, int size, const QColor &colour)
{
    painter.save();
    painter.setPen(colour);
    const QPoint centre = rect.center();
    // Three nested angles of two lines each, every one a pixel wider to both sides and moved by n
    // in the pointing direction. For size 0 pointing down, half is 1, 2 and 3, half / 2 is 0, 1
    // and 1, and the tips lie 0, 2 and 3 pixels below the centre.
    for (int n = 0; n < 3; ++n) {
        const int half = size + 1 + n;
        switch (direction) {
        case ArrowDirection::Down:
            painter.drawLine(centre.x() - half, centre.y() - half / 2 + n, centre.x(), centre.y() + half / 2 + n);
            painter.drawLine(centre.x(), centre.y() + half / 2 + n, centre.x() + half, centre.y() - half / 2 + n);
            break;
        case ArrowDirection::Up:
            painter.drawLine(centre.x() - half, centre.y() + half / 2 - n, centre.x(), centre.y() - half / 2 - n);
            painter.drawLine(centre.x(), centre.y() - half / 2 - n, centre.x() + half, centre.y() + half / 2 - n);
            break;
        case ArrowDirection::Right:
            painter.drawLine(centre.x() - half / 2 + n, centre.y() - half, centre.x() + half / 2 + n, centre.y());
            painter.drawLine(centre.x() + half / 2 + n, centre.y(), centre.x() - half / 2 + n, centre.y() + half);
            break;
        case ArrowDirection::Left:
            painter.drawLine(centre.x() + half / 2 - n, centre.y() - half, centre.x() - half / 2 - n, centre.y());
            painter.drawLine(centre.x() - half / 2 - n, centre.y(), centre.x() + half / 2 - n, centre.y() + half);
            break;
        }
    }
    painter.restore();
}

void arrowButton(
    QPainter &painter, const QRect &rect, bool enabled, int size, ArrowDirection direction, bool pressed, bool hot)
{
    // Disabled wins over pressed, and pressed over hot. The frame set below follows the same
    // order, while the border has no hot colour.
    const QColor face = !enabled ? color(QStringLiteral("clArrowBtnFaceDisable"))
        : pressed                ? color(QStringLiteral("clArrowBtnFaceShadow"))
        : hot                    ? color(QStringLiteral("clArrowBtnFaceLight"))
                                 : color(QStringLiteral("clArrowBtnFace"));
    const QColor border = !enabled ? color(QStringLiteral("clArrowBtnBorderDisable"))
        : pressed                  ? color(QStringLiteral("clArrowBtnBorderShadow"))
                                   : color(QStringLiteral("clArrowBtnBorder"));
    painter.save();
    painter.setPen(border);
    painter.setBrush(face);
    // The outline of a one-pixel pen extends one pixel beyond the given width and height, so the
    // rectangle is shrunk to stay inside rect.
    painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 2, 2);
    painter.restore();
    // The corners are blended with clWindow, so the button suits a background of that colour.
    roundCorners(painter, rect, border, colors::clWindow(), true);
    const Frame set = !enabled ? Frame::ArrowDisabled
        : pressed              ? Frame::ArrowPressed
        : hot                  ? Frame::ArrowHot
                               : Frame::ArrowNormal;
    fourColourFrame(painter, rect.adjusted(1, 1, -1, -1), frameSet(set));
    arrow(painter, rect, direction, size,
        enabled ? color(QStringLiteral("clArrow")) : color(QStringLiteral("clArrowDisable")));
}

// A caption exactly as wide as the space stays whole; a wider one ends in an ellipsis.
QString fitted(const QFontMetrics &metrics, const QString &caption, int width)
{
    return metrics.horizontalAdvance(caption) <= width ? caption : metrics.elidedText(caption, Qt::ElideRight, width);
}

void glyphAndCaption(QPainter &painter, const QRect &rect, const QPixmap &glyph, const QString &caption, bool centred,
    bool pressed, GlyphLayout layout, int spacing, const QColor &captionColour)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // Measured in logical pixels, so a 32-pixel glyph with a device pixel ratio of 2 counts as 16.
    const QSize glyphSize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    const QSize textSize = caption.isEmpty() ? QSize() : QSize(metrics.horizontalAdvance(caption), metrics.height());
    // The spacing counts only when both glyph and caption are there, or a lone one would sit off
    // centre.
    const int gap = glyph.isNull() || caption.isEmpty() ? 0 : spacing;
    QPoint glyphAt;
    QRect textRect;
    switch (layout) {
    case GlyphLayout::Top:
    case GlyphLayout::Bottom: {
        // A glyph 16 high, a gap of 4 and a text 14 high make a block of 34. In a height of 60 it
        // starts at 13, which puts the text at 33 with the glyph on top, or the glyph at 31 with
        // the text on top.
        const int blockHeight = glyphSize.height() + gap + textSize.height();
        const int top = rect.top() + (rect.height() - blockHeight) / 2;
        const int glyphTop = layout == GlyphLayout::Top ? top : top + textSize.height() + gap;
        const int textTop = layout == GlyphLayout::Top ? top + glyphSize.height() + gap : top;
        glyphAt = QPoint(rect.left() + (rect.width() - glyphSize.width()) / 2, glyphTop);
        textRect = QRect(rect.left(), textTop, rect.width(), textSize.height());
        break;
    }
    case GlyphLayout::Right:
    case GlyphLayout::Left: {
        const int blockWidth = glyphSize.width() + gap + textSize.width();
        // Only the Left layout heeds centred: without it the block starts 5 pixels from the edge.
        // The other layouts are centred either way.
        int left = rect.left() + (rect.width() - blockWidth) / 2;
        if (layout == GlyphLayout::Left && !centred)
            left = rect.left() + 5;
        const int glyphLeft = layout == GlyphLayout::Left ? left : left + textSize.width() + gap;
        const int textLeft = layout == GlyphLayout::Left ? left + glyphSize.width() + gap : left;
        glyphAt = QPoint(glyphLeft, rect.top() + (rect.height() - glyphSize.height()) / 2);
        textRect = QRect(textLeft, rect.top(), textSize.width(), rect.height());
        break;
    }
    }
    if (pressed) {
        glyphAt += QPoint(1, 1);
        textRect.translate(1, 1);
    }
    // Limited after the pressed shift, so that a long caption stays 3 pixels inside both edges.
    // The width left here decides where the caption is shortened.
    textRect.setLeft(std::max(textRect.left(), rect.left() + 3));
    textRect.setRight(std::min(textRect.right(), rect.right() - 3));
    if (!glyph.isNull())
        painter.drawPixmap(glyphAt, glyph);
    if (!caption.isEmpty()) {
        painter.save();
        painter.setPen(captionColour);
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
            fitted(metrics, caption, textRect.width()));
        painter.restore();
    }
}

void headerCell(QPainter &painter, const QRect &rect, const HeaderCell &cell, const QFont &font, const QColor &text)
{
    if (rect.isEmpty())
        return;
    // The cell is composed off-screen and copied in one piece, so its layers don't appear one by
    // one.
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    const int w = rect.width();
    const int h = rect.height();
    const QColor face = cell.pressed ? blend(cell.face, color(QStringLiteral("clGridHeaderBorder")), 50) : cell.face;
    // A new QImage has undefined pixels, and the gradient stops three rows above the bottom. The
    // last row gets no other paint than this fill.
    image.fill(face);
    QPainter offscreen(&image);
    // Runs from the plain face at the top to a tone 40 percent nearer to clWindow at the bottom.
    gradient(offscreen, QRect(0, 0, w, std::max(h - 3, 0)), GradientDirection::Vertical,
        blend(face, colors::clWindow(), 40), face);

    // In a cell 100 wide, a 16-pixel image on the left stands at 3 and moves the text to 25 up to
    // 96; on the right it stands at 81 and the text ends at 77.
    int textLeft = 3;
    int textRight = w - 4;
    if (!cell.image.isNull()) {
        const int imageTop = (h - cell.image.height()) / 2;
        if (cell.imageOnRight) {
            offscreen.drawPixmap(w - 3 - cell.image.width(), imageTop, cell.image);
            textRight = w - 3 - cell.image.width() - 4;
        } else {
            offscreen.drawPixmap(3, imageTop, cell.image);
            textLeft = 3 + cell.image.width() + 6;
        }
    }
    offscreen.setFont(font);
    offscreen.setPen(text);
    // A narrow cell with an image can leave less than no room, so width and height stop at 0.
    const QRect textRect(textLeft, 0, std::max(textRight - textLeft, 0), std::max(h - 3, 0));
    // Only the horizontal part of the cell's alignment is used; vertically the text is centred in
    // the gradient area.
    offscreen.drawText(textRect, int(cell.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine,
        fitted(offscreen.fontMetrics(), cell.caption, textRect.width()));

    const QColor edge
        = cell.hot ? color(QStringLiteral("clGridHeaderSelected")) : color(QStringLiteral("clGridHeaderBorder"));
    // Three rows near the bottom shade from the face into the edge colour. They start from
    // cell.face even when the cell is pressed.
    const int rows[] = { h - 4, h - 3, h - 2 };
    const int percents[] = { 33, 66, 99 };
    for (int i = 0; i < 3; ++i) {
        offscreen.setPen(blend(cell.face, edge, percents[i]));
        offscreen.drawLine(0, rows[i], w - 1, rows[i]);
    }
    // Both separators end at h - 5, just above the shaded rows. The left one is nearly clWindow
    // and the right one dark, so neighbouring cells seem divided by a groove.
    if (cell.leftSeparator) {
        offscreen.setPen(blend(color(QStringLiteral("clGridHeaderBorder")), colors::clWindow(), 90));
        offscreen.drawLine(0, 2, 0, h - 5);
    }
    if (cell.rightSeparator) {
        offscreen.setPen(color(QStringLiteral("clGridHeaderBorder")));
        offscreen.drawLine(w - 2, 2, w - 2, h - 5);
    }
    // Painting on the image has to be finished before it is copied.
    offscreen.end();
    painter.drawImage(rect.topLeft(), image);
}

void buttonFace(QPainter &painter, const QRect &rect, const ButtonFace &button, const QColor &captionColour)
{
    const QColor F = button.face;
    // The first match wins: a disabled flat button keeps the bare face, then come pressed, down,
    // and hot or raised.
    QColor fill;
    if (button.flat && !button.enabled)
        fill = F;
    else if (button.pressed)
        fill = blend(color(QStringLiteral("clBtnFaceShadow")), color(QStringLiteral("clBtnFaceLight")), 50);
    else if (button.down)
        fill = color(QStringLiteral("clBtnFaceShadow"));
    else if (button.hot || !button.flat)
        fill = color(QStringLiteral("clBtnFaceLight"));
    else
        fill = F;
    // Here hot comes before down, unlike in the fill, so a flat button that is both has the full
    // border colour.
    QColor pen;
    if (!button.flat)
        pen = color(QStringLiteral("clBtnBorder"));
    else if (!button.enabled)
        pen = F;
    else if (button.hot)
        pen = color(QStringLiteral("clBtnBorder"));
    else if (button.down)
        pen = color(QStringLiteral("clBtnGrayText"));
    else
        pen = F;

    painter.save();
    // When the fill equals the face nothing is painted, outline included, and the caller's
    // background stays visible. An idle flat button relies on this.
    if (fill != F) {
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 4, 4);
    }
    QRect content = rect;
    if (button.dropDown) {
        // With rect.right() at 99 the divider is at 86, the arrow's area starts at 88 and the
        // content ends at 84. The divider shows only when hot, as a dark line with a light one
        // beside it.
        const int x = rect.right() - 13;
        if (button.hot) {
            painter.setPen(color(QStringLiteral("clBtnGrayText")));
            painter.drawLine(x, rect.top() + 3, x, rect.bottom() - 2);
            painter.setPen(colors::clWindow());
            painter.drawLine(x + 1, rect.top() + 3, x + 1, rect.bottom() - 2);
        }
        arrow(painter, QRect(x + 2, rect.top(), 8, rect.height()), ArrowDirection::Down, 0,
            color(QStringLiteral("clArrow")));
        content.setRight(rect.right() - 15);
    }
    // Glyph and caption are then drawn with the caller's painter state.
    painter.restore();

    // The content shifts when the button is down, but a press shifts it only while the button is
    // also hot.
    glyphAndCaption(painter, content, button.glyph, button.caption, button.centred,
        button.down || (button.hot && button.pressed), button.layout, button.spacing,
        button.enabled ? captionColour : color(QStringLiteral("clBtnGrayText")));

    // A flat button gets the inner frame only when hot. A raised one has the neutral frame when
    // idle and the Hot one when hot. Pressed, down and disabled buttons have none.
    if (button.enabled && !button.pressed && !button.down) {
        if ((button.hot && button.flat) || (!button.hot && !button.flat))
            fourColourFrame(painter, rect.adjusted(1, 1, -1, -1), frameSet(Frame::ButtonFace));
        else if (button.hot && !button.flat)
            fourColourFrame(painter, rect.adjusted(1, 1, -1, -1), frameSet(Frame::Hot));
    }
    // Comes last because the inner frame also covers the pixel diagonally inside each corner,
    // which has to end in the softened colour.
    if (!button.flat || (button.hot && button.enabled))
        roundCorners(painter, rect, color(QStringLiteral("clBtnBorder")), F);
    else if (button.flat && button.down && button.enabled)
        roundCorners(painter, rect, color(QStringLiteral("clBtnGrayText")), F);
}

} // namespace controls::xp
