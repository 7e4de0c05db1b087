/*
 * Paints Qt widgets in the Windows XP look through a proxy style and puts that style on the
 * widgets of the application's windows. Qt asks for an element through drawPrimitive, drawControl
 * or drawComplexControl; these choose a painter that works with the xp primitives and the shared
 * colour table, while elements without a case go on to QProxyStyle. TAkXPStyle owns one
 * XPProxyStyle and sets it widget by widget, keeping each widget's earlier style in m_hooks so
 * that its destructor can put it back. Windows polished while it is active wait in two queues,
 * which the next window activation empties.
 */
#include "xpstyle.h"

#include "systemcolors.h"
#include "xpprimitives.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

namespace controls {

using xp::color;

namespace {

// The table is read at each call and nothing is cached, so a colour changed through ChangeColor
// takes effect the next time a widget is painted.
QColor named(const char *id)
{
    return color(QString::fromLatin1(id));
}

// The colour to show outside rounded corners, where the parent would be visible. Without a widget
// or a parent the option's own window colour stands in, so option must not be null then.
QColor parentBackground(const QWidget *widget, const QStyleOption *option)
{
    if (widget && widget->parentWidget())
        return widget->parentWidget()->palette().color(QPalette::Window);
    return option->palette.color(QPalette::Window);
}

// Decides which controls hook() may restyle; widget must not be null. A class refused here keeps
// its style, but InitControls still goes through its children.
bool isHookable(const QWidget *widget)
{
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    // These classes are matched by their exact meta-object name, so a subclass with its own
    // Q_OBJECT does not match here, whereas the casts below accept subclasses too.
    if (className == u"TAkInternalUpDown" || className == u"TAkGauge" || className == u"TDBLookupComboBox")
        return true;
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QGroupBox *>(widget)
        || qobject_cast<const QListView *>(widget) || qobject_cast<const QTreeView *>(widget)
        || qobject_cast<const QTableView *>(widget) || qobject_cast<const QProgressBar *>(widget)
        || qobject_cast<const QTabWidget *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QStatusBar *>(widget)
        // The parts the painters of grids, lists and page controls draw.
        || qobject_cast<const QHeaderView *>(widget) || qobject_cast<const QTabBar *>(widget);
}

// A disabled item's image: each pixel the grey of its channels' average plus 20, at most 246.
QPixmap greyed(const QPixmap &pixmap)
{
    // ARGB32 has four bytes per pixel and colours not multiplied by alpha. The QRgb cast of the
    // scan line relies on the first, a correct average of half-transparent pixels on the second.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x];
            // For (200, 100, 60) the average is 120 and the result 140; white would give 275 and
            // is held at 246, black becomes 20. Alpha is kept, so the shape of the picture stays.
            const int grey = std::min((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3 + 20, 246);
            row[x] = qRgba(grey, grey, grey, qAlpha(pixel));
        }
    }
    return QPixmap::fromImage(image);
}

// Whether a status bar's panel stands right of all its other visible panels.
bool isLastPanel(const QWidget *panel)
{
    // A null panel, or one whose parent is not a status bar, counts as not last and so keeps its
    // separator.
    const auto *bar = panel ? qobject_cast<const QStatusBar *>(panel->parentWidget()) : nullptr;
    if (!bar)
        return false;
    // Left edges are compared, hidden widgets and the size grip ignored. With panels at 0, 80 and
    // 200 the one at 200 is last; hide it and the one at 80 becomes last.
    for (const QWidget *other : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != panel && other->isVisible() && !qobject_cast<const QSizeGrip *>(other)
            && other->geometry().left() > panel->geometry().left())
            return false;
    }
    return true;
}

// The picture of a button whose icon holds several: the disabled one while disabled, the active one while the
// left button is held, the "on" one while down, else the normal one. A disabled button whose icon has no
// disabled picture shows its normal one.
QPixmap buttonPicture(const QIcon &icon, const QSize &size, bool enabled, bool leftDown, bool down)
{
    // Asks whether the icon itself carries a picture for the mode. QIcon::pixmap alone cannot
    // tell, as it derives a missing picture from another mode and would, for example, return a
    // generated grey one for Disabled.
    const auto holds
        = [&icon](QIcon::Mode mode, QIcon::State state) { return !icon.availableSizes(mode, state).isEmpty(); };
    // The order of the tests sets the precedence: disabled wins over held, held over down. A
    // disabled button without a picture of its own still passes through the later tests.
    if (!enabled && holds(QIcon::Disabled, QIcon::Off))
        return icon.pixmap(size, QIcon::Disabled, QIcon::Off);
    if (leftDown && holds(QIcon::Active, QIcon::Off))
        return icon.pixmap(size, QIcon::Active, QIcon::Off);
    if (down && holds(QIcon::Normal, QIcon::On))
        return icon.pixmap(size, QIcon::Normal, QIcon::On);
    return icon.pixmap(size, QIcon::Normal, QIcon::Off);
}

} // namespace

// XPProxyStyle

XPProxyStyle::XPProxyStyle()
    : QProxyStyle(nullptr)
{
}

void XPProxyStyle::polish(QWidget *widget)
{
    // The base style polishes first, then hovering is switched on. Without WA_Hover Qt does not
    // repaint a widget as the mouse enters or leaves, and the State_MouseOver tests of the
    // painters would have no visible effect.
    QProxyStyle::polish(widget);
    // Hot parts follow the mouse.
    widget->setAttribute(Qt::WA_Hover);
}

int XPProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    // Must agree with the 13 pixel box that checkBox draws, since layouts place the caption by
    // this metric.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return 13;
    // One more than the 13 of the circle in radioButton, because its one-pixel pen adds half a
    // pixel on each side.
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 14;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize XPProxyStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Room for what menuItem draws around the caption: a 24 pixel icon column, 6 pixels before the
    // text and 6 after it, with the rest left between caption and shortcut. A base size of 100 x
    // 20 becomes 174 x 25.
    if (type == CT_MenuItem && !qobject_cast<const QMenuBar *>(widget))
        result += QSize(74, 5);
    else if (type == CT_MenuBarItem)
        result += QSize(12, 0); // the caption's margins on the bar
    return result;
}

// Draws two nested one-pixel frames, the outer in the border colour and the inner in the widget's
// base colour, so that the inner one merges with the field. The interior is not touched, which
// lets the combo and spin boxes call this after their base painting.
void XPProxyStyle::flatBorder(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const QRect area = option->rect;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(named("clEditBorder"));
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and height,
    // hence the -1. For a 100 pixel wide area the outer frame covers columns 0 to 99 and the inner
    // one 1 to 98.
    painter->drawRect(area.adjusted(0, 0, -1, -1));
    painter->setPen(widget ? widget->palette().color(QPalette::Base) : option->palette.color(QPalette::Base));
    painter->drawRect(area.adjusted(1, 1, -2, -2));
    painter->restore();
}

// Also used for the box in a group box title. It reads just the state, rectangle and palette of
// the option, so an option of any type will do.
void XPProxyStyle::checkBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const bool enabled = option->state & State_Enabled;
    const bool pressed = option->state & State_Sunken;
    const bool hot = enabled && (option->state & State_MouseOver);
    // Centred vertically with integer division: in a row 20 pixels high the box starts 3 pixels
    // down.
    QRect box(option->rect.left(), option->rect.top() + (option->rect.height() - 13) / 2, 13, 13);
    painter->save();
    if (qobject_cast<const QCheckBox *>(widget)) {
        // A check box's box column runs its whole height in its own colour, the box one pixel above the middle.
        const QRect column(option->rect.left(), 0, 13, widget->height());
        painter->fillRect(column, option->palette.color(QPalette::Window));
        // In a check box 20 pixels high this gives (20 - 13) / 2 - 1 = 2. The position in
        // option->rect is replaced, as the column is measured from the top of the widget.
        box.moveTop(column.top() + (column.height() - 13) / 2 - 1);
    }
    // Disabled is tested before pressed, so a disabled box never shows the pressed shade.
    const QColor face = !enabled ? colors::clWindow() : pressed ? named("clBtnFaceShadow") : named("clBtnFaceLight");
    painter->fillRect(box, face);
    painter->setPen(enabled ? named("clCheckBorder") : colors::clBtnShadow());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    // The hot frame wins even while the box is pressed. Pressed without the mouse over it shows no
    // inner frame, and a disabled box shows none either.
    if (enabled) {
        if (hot)
            xp::fourColourFrame(*painter, box.adjusted(1, 1, -1, -1), xp::frameSet(xp::Frame::Hot));
        else if (!pressed)
            xp::fourColourFrame(*painter, box.adjusted(1, 1, -1, -1), xp::frameSet(xp::Frame::Box));
    }
    // The undecided state is tested before State_On so that it shows a 7 x 7 square (13 less 3 on
    // each side) instead of a tick. The tick, moved by one pixel, spans columns 3 to 10 and rows 2
    // to 9 of the box.
    if (option->state & State_NoChange)
        painter->fillRect(box.adjusted(3, 3, -3, -3), hot ? named("clCheckMark") : named("clCheckMarkGrayed"));
    else if (option->state & State_On)
        xp::checkMark(*painter, box.left() + 1, box.top() + 1, enabled ? QColor(33, 161, 33) : colors::clBtnShadow());
    painter->restore();
}

void XPProxyStyle::radioButton(const QStyleOption *option, QPainter *painter) const
{
    const bool enabled = option->state & State_Enabled;
    const bool hot = enabled && (option->state & State_MouseOver);
    // The half-pixel offset puts the centre line of the antialiased outline on pixel centres. On
    // whole coordinates a one-pixel line would smear over two pixels.
    const QRectF circle(option->rect.left() + 0.5, option->rect.top() + (option->rect.height() - 14) / 2 + 0.5, 13, 13);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(enabled ? named("clCheckBorder") : colors::clBtnShadow());
    painter->setBrush(enabled ? named("clBtnFaceLight") : colors::clWindow());
    painter->drawEllipse(circle);
    if (hot) {
        // The ring's path runs 2 pixels inside the outline and its pen is 2 wide, so it covers the
        // band from 1 to 3 pixels inside and leaves the 5 pixel dot of a checked button free.
        painter->setPen(QPen(QColor(249, 183, 59), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(circle.adjusted(2, 2, -2, -2));
    }
    if (option->state & State_On) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(enabled ? QColor(33, 161, 33) : colors::clBtnShadow());
        painter->drawEllipse(circle.adjusted(4, 4, -4, -4));
    }
    painter->restore();
}

// Paints in layers from back to front: parent's background, face, gradient, border, inner frame,
// corners, focus rectangle. Each layer covers part of the one before, so the order matters. The
// caption comes separately through CE_PushButtonLabel.
void XPProxyStyle::pushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const QRect area = option->rect;
    const bool hot = (option->state & State_MouseOver) && (option->state & State_Enabled);
    const bool pressed = option->state & State_Sunken;
    const QColor background = parentBackground(widget, option);
    painter->save();
    // The outermost pixels take the parent's colour first, because the rounded border drawn later
    // leaves the corner pixels uncovered.
    painter->setPen(background);
    painter->drawRect(area.adjusted(0, 0, -1, -1));
    // The part above the gradient stays plain. On a button 24 pixels high the gradient starts at
    // row 6, or at row 12 while hot, and runs to the lower edge.
    const int gradientTop = hot && !pressed ? area.height() / 2 : area.height() / 4;
    const QRect gradientArea(area.left(), area.top() + gradientTop, area.width(), area.height() - gradientTop);
    if (pressed) {
        painter->fillRect(area.adjusted(1, 1, -1, -1), named("clBtnFaceSilver"));
        // gradient takes the end colour before the start colour: a pressed button goes from silver
        // at the top to white, a released one from the light face colour to silver.
        xp::gradient(*painter, gradientArea.adjusted(1, 0, -1, -1), xp::GradientDirection::Vertical, Qt::white,
            named("clBtnFaceSilver"));
    } else {
        painter->fillRect(area.adjusted(1, 1, -1, -1), Qt::white);
        xp::gradient(*painter, gradientArea.adjusted(1, 0, -1, -1), xp::GradientDirection::Vertical,
            named("clBtnFaceSilver"), named("clBtnFaceLight"));
    }
    painter->setPen(named("clBtnBorder"));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(area.adjusted(0, 0, -1, -1), 4, 4);
    if (!pressed) {
        // The default button gives up its frame while any push button has the focus, so that two
        // buttons do not look like the default at once.
        const bool focused = option->state & State_HasFocus;
        const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton)
            && !qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (hot)
            xp::fourColourFrame(*painter, area.adjusted(1, 1, -1, -1), xp::frameSet(xp::Frame::Hot));
        else if (focused || isDefault)
            xp::fourColourFrame(*painter, area.adjusted(1, 1, -1, -1), xp::frameSet(xp::Frame::Focused));
    }
    // Runs after the fills and frames, which would otherwise paint over the blended corner pixels.
    xp::roundCorners(*painter, area, named("clBtnBorder"), background);
    // The focus rectangle, dotted, 2 pixels inside.
    if (option->state & State_HasFocus) {
        QPen dotted(option->palette.color(QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter->setPen(dotted);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area.adjusted(2, 2, -3, -3));
    }
    painter->restore();
}

// Called twice for one bar: first with contents false for the groove, then with contents true for
// the filled part on top of it.
void XPProxyStyle::progressBar(
    const QStyleOption *option, QPainter *painter, const QWidget *widget, bool contents) const
{
    const QRect area = option->rect;
    painter->save();
    if (!contents) {
        const QColor background = parentBackground(widget, option);
        painter->fillRect(area, background);
        painter->setPen(named("clProgressBorder"));
        painter->setBrush(named("clProgressBackground"));
        painter->drawRoundedRect(area.adjusted(0, 0, -1, -1), 4, 4);
        xp::fourColourFrame(*painter, area.adjusted(1, 1, -1, -1), xp::frameSet(xp::Frame::Box));
        xp::roundCorners(*painter, area, named("clProgressBorder"), background);
    } else if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
        // The subtraction is done in 64 bits, since the distance between two int limits can exceed
        // the range of int.
        const qint64 span = qint64(bar->maximum) - bar->minimum;
        const qint64 done = qint64(bar->progress) - bar->minimum;
        const QRect inner = area.adjusted(3, 3, -3, -3);
        // In an area 100 pixels wide the inner width is 94, so 50 of 200 steps fill 94 * 50 / 200
        // = 23 pixels. Progress below the minimum, as after QProgressBar::reset, is clamped to an
        // empty bar, and a range of zero fills nothing instead of dividing by zero.
        const int width = span > 0 ? int(inner.width() * std::clamp<qint64>(done, 0, span) / span) : 0;
        painter->fillRect(QRect(inner.left(), inner.top(), width, inner.height()), named("clProgressBar"));
    }
    painter->restore();
}

// Draws a whole header cell including caption and sort mark, which is why drawControl has nothing
// left to do for CE_HeaderLabel.
void XPProxyStyle::headerSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (!header)
        return;
    // Stays null for headers whose parent is not a table view, such as a tree's; their sections
    // are then never drawn as current.
    const auto *view = widget ? qobject_cast<const QTableView *>(widget->parentWidget()) : nullptr;
    if (header->orientation == Qt::Vertical) {
        // The indicator column: a diagonal gradient, the current row's cell lighter and with an arrow.
        const bool current = view && view->currentIndex().row() == header->section;
        const QColor middle = xp::blend(named("clGridHeaderFace"), colors::clWindow(), 50);
        // End colour first, then start colour. The current row runs from the window colour to the
        // half mix, the others from the half mix to the header colour, so the two gradients meet
        // at the same middle tone.
        xp::gradient(*painter, option->rect, xp::GradientDirection::Diagonal,
            current ? middle : named("clGridHeaderFace"), current ? colors::clWindow() : middle);
        painter->save();
        painter->setPen(named("clGridHeaderFace"));
        painter->drawLine(option->rect.topLeft(), option->rect.topRight());
        painter->drawLine(option->rect.topLeft(), option->rect.bottomLeft());
        // The darker lines are drawn last and so own the corner pixels they share with the light
        // lines above.
        painter->setPen(named("clGridHeaderBorder"));
        painter->drawLine(option->rect.bottomLeft(), option->rect.bottomRight());
        painter->drawLine(option->rect.topRight(), option->rect.bottomRight());
        painter->restore();
        if (current)
            xp::arrow(*painter, option->rect.translated(-1, 0), xp::ArrowDirection::Right, 1, named("clArrow"));
        return;
    }
    xp::HeaderCell cell;
    cell.face = named("clGridHeaderFace");
    cell.pressed = option->state & State_Sunken;
    // Hot here means the column of the current cell, not the mouse. With whole rows selected no
    // column stands out, so the mark is dropped. The section is a logical index like the model
    // column, so the comparison also holds after columns have been moved.
    cell.hot = view && view->currentIndex().column() == header->section
        && view->selectionBehavior() != QAbstractItemView::SelectRows;
    cell.leftSeparator
        = header->position != QStyleOptionHeader::Beginning && header->position != QStyleOptionHeader::OnlyOneSection;
    cell.alignment = header->textAlignment;
    cell.caption = header->text;
    if (header->sortIndicator != QStyleOptionHeader::None) {
        // Row by row the line is 2 * half + 1 pixels long around column 5: for SortDown 7, 5, 3
        // and 1 pixels, for the other direction the reverse.
        QPixmap triangle(12, 4);
        triangle.fill(Qt::transparent);
        QPainter marker(&triangle);
        marker.setPen(xp::sortTriangleColor());
        const bool pointingDown = header->sortIndicator == QStyleOptionHeader::SortDown;
        for (int row = 0; row < 4; ++row) {
            const int half = pointingDown ? 3 - row : row;
            marker.drawLine(5 - half, row, 5 + half, row);
        }
        // Painting has to end before the pixmap is copied into the cell, so that the cell gets a
        // finished picture and not one with an active painter.
        marker.end();
        cell.image = triangle;
        // The triangle goes on the side away from the text: left of a right-aligned caption, right
        // of any other.
        cell.imageOnRight = !(header->textAlignment & Qt::AlignRight);
    }
    xp::headerCell(*painter, option->rect, cell, widget ? widget->font() : QApplication::font(),
        option->palette.color(QPalette::ButtonText));
}

// Right of the last title an empty title cell; below the last row the indicator column takes the grid's colour.
void XPProxyStyle::headerEmptyArea(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *header = qobject_cast<const QHeaderView *>(widget);
    const QWidget *grid = widget ? widget->parentWidget() : nullptr;
    // Without State_Horizontal this is the area below the row indicators. The grid's palette is
    // used because the header's own may differ from it.
    if (!(option->state & State_Horizontal)) {
        painter->fillRect(option->rect, (grid ? grid->palette() : option->palette).color(QPalette::Base));
        return;
    }
    // A strip this narrow has no room for a title cell, so it gets the plain face colour.
    if (option->rect.width() <= 2) {
        painter->fillRect(option->rect, named("clGridHeaderFace"));
        return;
    }
    xp::HeaderCell cell;
    cell.face = named("clGridHeaderFace");
    cell.rightSeparator = false;
    // The separator closes off the last title; a header without sections has nothing to separate
    // from.
    cell.leftSeparator = header && header->count() > 0;
    xp::headerCell(*painter, option->rect, cell, widget ? widget->font() : QApplication::font(),
        option->palette.color(QPalette::ButtonText));
}

// Draws the tab's shape without its text. The active tab is wider than its rectangle and carries
// an orange strip, which other tabs show only under the mouse.
void XPProxyStyle::tab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const bool active = option->state & State_Selected;
    const bool hot = option->state & State_MouseOver;
    // One free column remains at the right of each tab. For a tab 80 pixels wide the area is
    // columns 0 to 78, and the active one grows to -2 to 80, overlapping its neighbours.
    QRect area = option->rect.adjusted(0, 0, -1, 0);
    if (active)
        area.adjust(-2, 0, 2, 0);
    painter->save();
    painter->setPen(named("clPageControlTabBorder"));
    painter->setBrush(active ? named("clPageControlFace") : named("clBtnFaceLight"));
    // The rectangle is made taller so that its bottom line falls below the tab's own area, leaving
    // the tab open towards the page.
    painter->drawRoundedRect(area.adjusted(0, 0, -1, 2), 4, 4);
    if (!active)
        xp::fourColourFrame(*painter, area.adjusted(1, 1, -1, -1), xp::frameSet(xp::Frame::InactiveTab));
    if (hot || active) {
        // Of the strip's three rows the top is dark, the middle orange and the bottom light. The
        // light lines come last and take the bottom left and top right corner pixels.
        const QRect strip(area.left(), area.top(), area.width(), 3);
        painter->fillRect(strip, QColor(249, 183, 59));
        painter->setPen(QColor(229, 151, 0));
        painter->drawLine(strip.topLeft(), strip.topRight());
        painter->drawLine(strip.topLeft(), strip.bottomLeft());
        painter->setPen(QColor(253, 216, 137));
        painter->drawLine(strip.bottomLeft(), strip.bottomRight());
        painter->drawLine(strip.topRight(), strip.bottomRight());
        // The corners must be blended from the colour that borders them: the dark orange of the
        // strip here, the normal tab border in the other branch.
        xp::roundCorners(*painter, area, QColor(229, 151, 0), named("clPageControlFace"));
    } else {
        xp::roundCorners(*painter, area, named("clPageControlTabBorder"), parentBackground(widget, option));
    }
    // The active tab of a focused page control: a dotted focus rectangle 3 pixels inside.
    if (active && (option->state & State_HasFocus)) {
        QPen dotted(option->palette.color(QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter->setPen(dotted);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area.adjusted(3, 3, -4, -4));
    }
    painter->restore();
}

// Draws both menu entries and menu bar items; widget tells them apart. The layers are background,
// icon column, selection, then icon and text, so the selection lies under the text. Each way out
// after the save must restore the painter.
void XPProxyStyle::menuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    const bool onBar = qobject_cast<const QMenuBar *>(widget);
    const QRect area = option->rect;
    const bool selected = option->state & State_Selected;
    const bool enabled = option->state & State_Enabled;
    // In a menu the column is kept even without an icon so that the captions line up. A bar item
    // without an icon gives the space to its caption.
    const int iconColumn = onBar && item->icon.isNull() ? 0 : 24;
    painter->save();
    painter->fillRect(area, colors::clWindow());
    if (!onBar)
        xp::gradient(*painter, QRect(area.left(), area.top(), iconColumn, area.height()),
            xp::GradientDirection::Horizontal, QColor(135, 173, 228), colors::clWindow());
    if (selected && enabled) {
        painter->setPen(colors::clNavy());
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area.adjusted(0, 0, -1, -1));
        const QRect inside = area.adjusted(1, 1, -1, -1);
        // On the bar: blue while its menu is open, orange while the mouse is over it.
        const QColor tone = option->state & State_Sunken ? QColor(135, 173, 228) : QColor(255, 212, 151);
        // The gradient ends in the full tone and starts with a quarter of it: where the window
        // channel is 255 and the tone's is 151, the start is 255 - 26 = 229. In a menu the
        // selection is one flat colour.
        if (onBar)
            xp::gradient(
                *painter, inside, xp::GradientDirection::Vertical, tone, xp::blend(colors::clWindow(), tone, 25));
        else
            painter->fillRect(inside, QColor(255, 238, 194));
    }
    // Handled after the background so that the icon column runs on behind separators. The line
    // starts at 24 + 6 = 30 pixels, where captions start as well.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(QColor(106, 140, 203));
        const int y = area.center().y();
        painter->drawLine(area.left() + iconColumn + 6, y, area.right(), y);
        painter->restore();
        return;
    }
    const QRect iconArea(area.left(), area.top(), iconColumn, area.height());
    // The box with the tick replaces a missing icon. A checked item that has an icon shows the
    // icon, drawn by the other branch.
    if (!onBar && item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked && item->icon.isNull()) {
        const QRect square = iconArea.adjusted(3, 3, -3, -3);
        painter->setPen(colors::clNavy());
        painter->setBrush(selected ? QColor(254, 128, 62) : QColor(255, 192, 111));
        painter->drawRect(square.adjusted(0, 0, -1, -1));
        xp::checkMark(*painter, square.center().x() - 5, square.center().y() - 6, Qt::black);
    } else if (!item->icon.isNull()) {
        const QPixmap pixmap = item->icon.pixmap(16, 16);
        // The centre of a 24 pixel column is column 11; less 7 gives 4, so a 16 pixel icon has 4
        // free pixels on either side.
        painter->drawPixmap(iconArea.center() - QPoint(7, 7), enabled ? pixmap : greyed(pixmap));
    }
    QFont font = item->font;
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    painter->setFont(font);
    painter->setPen(enabled ? colors::clMenuText() : colors::clGrayText());
    const QRect textArea = area.adjusted(iconColumn + 6, 0, -6, 0);
    QString caption = item->text;
    QString shortcut;
    // Qt passes the shortcut in the same string after a tab: "Open\tCtrl+O" is split into "Open",
    // drawn at the left, and "Ctrl+O", drawn at the right. Without a tab the shortcut stays empty.
    if (const qsizetype tab = caption.indexOf(u'\t'); tab >= 0) {
        shortcut = caption.mid(tab + 1);
        caption.truncate(tab);
    }
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    if (!onBar && !shortcut.isEmpty())
        painter->drawText(textArea, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
    painter->restore();
}

void XPProxyStyle::statusBar(const QStyleOption *option, QPainter *painter) const
{
    const QRect area = option->rect;
    const QColor own = option->palette.color(QPalette::Window);
    painter->save();
    painter->fillRect(area, own);
    // The share of the bar's own colour in each of the three top lines, which makes the border
    // fade inwards. From a border channel of 100 to an own channel of 200 the lines are 100, 138
    // and 176.
    const int percents[] = { 0, 38, 76 };
    for (int i = 0; i < 3; ++i) {
        painter->setPen(xp::blend(named("clStatusBarBorder"), own, percents[i]));
        painter->drawLine(area.left(), area.top() + i, area.right(), area.top() + i);
    }
    // The outer frame's bottom lies below the bar: the last row has the middle frame's colour.
    painter->setPen(xp::blend(named("clStatusBarBorder"), own, 38));
    painter->drawLine(area.left(), area.bottom(), area.right(), area.bottom());
    painter->setPen(xp::blend(named("clStatusBarBorder"), own, 76));
    painter->drawLine(area.left(), area.bottom() - 1, area.right(), area.bottom() - 1);
    painter->restore();
}

// In the switch, return means the element is done, and break hands it to the base style below. A
// new case must choose between the two, or the base style paints over it.
void XPProxyStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    try {
        switch (element) {
        case PE_FrameLineEdit:
            flatBorder(option, painter, widget);
            return;
        case PE_Frame:
            // Only scroll areas get the flat border; other frames that use PE_Frame keep the base
            // look.
            if (qobject_cast<const QAbstractScrollArea *>(widget)) {
                flatBorder(option, painter, widget);
                return;
            }
            break;
        case PE_IndicatorCheckBox:
            checkBox(option, painter, widget);
            return;
        case PE_FrameFocusRect:
            // A push button and a page control's tab draw their own focus rectangles with their faces.
            if (qobject_cast<const QPushButton *>(widget) || qobject_cast<const QTabBar *>(widget))
                return;
            break;
        case PE_PanelScrollAreaCorner:
            // The square between a grid's scroll bars.
            if (qobject_cast<const QTableView *>(widget)) {
                painter->fillRect(option->rect, named("clGridHeaderFace"));
                return;
            }
            break;
        case PE_IndicatorRadioButton:
            radioButton(option, painter);
            return;
        case PE_FrameTabWidget:
            painter->save();
            if (const auto *pages = qobject_cast<const QTabWidget *>(widget)) {
                // The tab strip beside the page area in the colour of the page control's parent.
                const QRect page = option->rect.adjusted(0, -2, 0, 0);
                const QRect whole = pages->rect();
                // Taking the page from the whole widget leaves the tab strip, whichever side it is
                // on. With a page that starts at row 22 the strip is rows 0 to 19, since the page
                // is extended by two rows. A region can consist of several rectangles, hence the
                // loop.
                const QRegion strip = QRegion(whole).subtracted(page);
                for (const QRect &part : strip)
                    painter->fillRect(part, parentBackground(pages, option));
            }
            painter->setPen(named("clPageControlBorder"));
            painter->setBrush(named("clPageControlFace"));
            painter->drawRect(option->rect.adjusted(0, -2, -1, -1));
            painter->restore();
            return;
        case PE_PanelStatusBar:
            statusBar(option, painter);
            return;
        case PE_FrameStatusBarItem: {
            // The widget passed here is the panel itself, not the status bar, which isLastPanel
            // depends on to compare it with its siblings.
            if (isLastPanel(widget))
                return; // the last panel has no separator
            const QRect area = option->rect;
            const QColor own = option->palette.color(QPalette::Window);
            painter->save();
            // The separator is a pair of lines, a shaded one and beside it one in the window
            // colour, each stopping a pixel short at top and bottom.
            painter->setPen(xp::blend(named("clStatusBarBorder"), own, 50));
            painter->drawLine(area.right() - 1, area.top() + 1, area.right() - 1, area.bottom() - 1);
            painter->setPen(colors::clWindow());
            painter->drawLine(area.right(), area.top() + 1, area.right(), area.bottom() - 1);
            painter->restore();
            return;
        }
        default:
            break;
        }
    } catch (...) {
        // A painter that fails leaves the control its own painting.
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Follows the same rule as drawPrimitive: return ends the painting, while break or an exception
// leads to the base style at the end.
void XPProxyStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    try {
        switch (element) {
        case CE_PushButtonBevel:
            pushButton(option, painter, widget);
            return;
        case CE_PushButtonLabel:
            // With no icon the caption alone is shortened to the width less 3 pixels on either
            // side. An option of another type fails both casts' tests and goes to the base style.
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
                button && button->icon.isNull()) {
                painter->save();
                painter->setPen(option->state & State_Enabled ? option->palette.color(QPalette::ButtonText)
                                                              : named("clBtnGrayText"));
                const QRect area = option->rect.adjusted(3, 0, -3, 0);
                painter->drawText(area, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                    xp::fitted(painter->fontMetrics(), button->text, area.width()));
                painter->restore();
                return;
            } else if (button) {
                // A button with a picture: picture and caption centred as a block, moved while held.
                const bool enabled = option->state & State_Enabled;
                const bool held = option->state & State_Sunken;
                painter->save();
                xp::glyphAndCaption(*painter, option->rect,
                    buttonPicture(button->icon, button->iconSize, enabled, held, false), button->text, true, held,
                    xp::GlyphLayout::Left, 4,
                    enabled ? option->palette.color(QPalette::ButtonText) : named("clBtnGrayText"));
                painter->restore();
                return;
            }
            break;
        case CE_ProgressBarGroove:
            progressBar(option, painter, widget, false);
            return;
        case CE_ProgressBarContents:
            progressBar(option, painter, widget, true);
            return;
        case CE_HeaderSection:
            headerSection(option, painter, widget);
            return;
        case CE_HeaderEmptyArea:
            headerEmptyArea(option, painter, widget);
            return;
        case CE_HeaderLabel:
            // headerSection has already drawn the caption; letting the base style draw the label
            // would print it a second time.
            if (qstyleoption_cast<const QStyleOptionHeader *>(option))
                return; // drawn with the section
            break;
        case CE_TabBarTabShape:
            tab(option, painter, widget);
            return;
        case CE_TabBarTabLabel:
            if (const auto *sheet = qstyleoption_cast<const QStyleOptionTab *>(option)) {
                // The sheet's image and caption centred as a block, the image above the caption on tabs at
                // the sides.
                const bool sides = sheet->shape == QTabBar::RoundedWest || sheet->shape == QTabBar::RoundedEast
                    || sheet->shape == QTabBar::TriangularWest || sheet->shape == QTabBar::TriangularEast;
                const bool enabled = option->state & State_Enabled;
                // A tab without an icon passes a null pixmap, and an icon without a valid size is
                // taken at 16 x 16.
                const QPixmap image = sheet->icon.isNull()
                    ? QPixmap()
                    : sheet->icon.pixmap(sheet->iconSize.isValid() ? sheet->iconSize : QSize(16, 16),
                        enabled ? QIcon::Normal : QIcon::Disabled);
                painter->save();
                xp::glyphAndCaption(*painter, option->rect, image, sheet->text, true, false,
                    sides ? xp::GlyphLayout::Top : xp::GlyphLayout::Left, 4,
                    option->palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
                painter->restore();
                return;
            }
            break;
        case CE_MenuItem:
        case CE_MenuBarItem:
            menuItem(option, painter, widget);
            return;
        case CE_MenuBarEmptyArea:
            painter->fillRect(option->rect, Qt::white);
            return;
        case CE_SizeGrip: {
            const QRect area = option->rect;
            const QColor shade = xp::blend(named("clStatusBarBorder"), option->palette.color(QPalette::Window), 50);
            // r is the row and k the column counted from the right, giving a triangle of six dots.
            // Row 3 has dots at right - 2, - 6 and - 10 and lies at bottom - 2; row 1 has a single
            // dot at bottom - 10.
            for (int r = 3; r >= 1; --r) {
                for (int k = 1; k <= r; ++k) {
                    const QPoint dot(area.right() + 1 - 4 * k + 1, area.bottom() + 1 + 4 * r - 15);
                    // The shaded square goes on top, one pixel up and left, so the white one
                    // remains visible as a highlight at its lower right.
                    painter->fillRect(QRect(dot, QSize(2, 2)), Qt::white);
                    painter->fillRect(QRect(dot - QPoint(1, 1), QSize(2, 2)), shade);
                }
            }
            return;
        }
        default:
            break;
        }
    } catch (...) {
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Combo and spin boxes let the base style paint first and then cover its frame and arrows. Tool
// buttons and group boxes are drawn entirely here and reach the base style only if the option has
// an unexpected type.
void XPProxyStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    try {
        switch (control) {
        case CC_ComboBox: {
            // Has to come first: everything below is painted over the result.
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            flatBorder(option, painter, widget);
            if (!combo)
                return;
            const int thumb = QProxyStyle::pixelMetric(PM_ScrollBarExtent, option, widget);
            const QRect inner = option->rect.adjusted(2, 2, -2, -2);
            // QRect::right is the last column inside the rectangle, hence the + 1. With an inner
            // right edge of 97 and a thumb of 17 the button covers columns 81 to 97.
            const QRect button(inner.right() - thumb + 1, inner.top(), thumb, inner.height());
            const bool over = option->state & State_MouseOver;
            // A plain combo box opens wherever it is clicked, so its arrow is hot under the mouse
            // anywhere; an editable one lights up only when the mouse is on the arrow itself.
            const bool hot = over && (!combo->editable || (option->activeSubControls & SC_ComboBoxArrow));
            xp::arrowButton(*painter, button, option->state & State_Enabled, 1, xp::ArrowDirection::Down,
                option->state & State_Sunken, hot);
            return;
        }
        case CC_SpinBox: {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
            if (!spin)
                return;
            flatBorder(option, painter, widget);
            const bool over = option->state & State_MouseOver;
            // The arrows' column outlined in the window colour, its two halves inside.
            const QRect column = subControlRect(control, option, SC_SpinBoxUp, widget)
                                     .united(subControlRect(control, option, SC_SpinBoxDown, widget));
            painter->save();
            painter->setPen(colors::clWindow());
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(column.adjusted(0, 0, -1, -1));
            painter->restore();
            const QRect inner = column.adjusted(1, 1, -1, -1);
            // The upper half is rounded down and the lower takes the remainder, so no row is left
            // unpainted: 17 rows are split into 8 and 9.
            const QRect upper(inner.left(), inner.top(), inner.width(), inner.height() / 2);
            const QRect lower(inner.left(), upper.bottom() + 1, inner.width(), inner.height() - upper.height());
            for (const SubControl part : { SC_SpinBoxUp, SC_SpinBoxDown }) {
                const QRect area = part == SC_SpinBoxUp ? upper : lower;
                const bool onPart = option->activeSubControls & part;
                // An arrow is also greyed when a step in its direction is not possible, for
                // instance the upper one at the maximum of a box that does not wrap.
                const bool enabled = (option->state & State_Enabled)
                    && (spin->stepEnabled
                        & (part == SC_SpinBoxUp ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled));
                // Sunken and mouse-over belong to the whole spin box. Joining them with onPart
                // keeps the other arrow from looking pressed or hot.
                xp::arrowButton(*painter, area, enabled, 0,
                    part == SC_SpinBoxUp ? xp::ArrowDirection::Up : xp::ArrowDirection::Down,
                    onPart && (option->state & State_Sunken), onPart && over);
            }
            return;
        }
        case CC_ToolButton: {
            const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
            if (!tool)
                break;
            // Gathers the option's state into a ButtonFace, so that buttonFace needs to know
            // nothing of Qt's style options.
            xp::ButtonFace face;
            // A button of icons only without an icon shows its caption; one of text only shows no glyph.
            face.caption
                = tool->toolButtonStyle == Qt::ToolButtonIconOnly && !tool->icon.isNull() ? QString() : tool->text;
            face.enabled = option->state & State_Enabled;
            face.hot = face.enabled && (option->state & State_MouseOver);
            face.pressed = option->state & State_Sunken;
            face.down = option->state & State_On;
            face.flat = option->state & State_AutoRaise;
            face.dropDown = tool->features & QStyleOptionToolButton::MenuButtonPopup;
            face.face = parentBackground(widget, option);
            // buttonPicture reads the enabled, pressed and down fields, so they must be filled in
            // before this. For a text-only button the glyph stays null.
            if (tool->toolButtonStyle != Qt::ToolButtonTextOnly)
                face.glyph = buttonPicture(tool->icon, tool->iconSize, face.enabled, face.pressed, face.down);
            face.layout
                = tool->toolButtonStyle == Qt::ToolButtonTextUnderIcon ? xp::GlyphLayout::Top : xp::GlyphLayout::Left;
            painter->save();
            painter->setFont(tool->font);
            xp::buttonFace(*painter, option->rect, face, option->palette.color(QPalette::ButtonText));
            painter->restore();
            return;
        }
        case CC_GroupBox: {
            const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
            if (!group)
                break;
            const QFontMetrics metrics(widget ? widget->font() : QApplication::font());
            // The frame's top line runs through the middle of the title: with a font height of 16
            // it lies 7 pixels below the top of the box.
            const int top = option->rect.top() + metrics.height() / 2 - 1;
            painter->save();
            painter->setPen(named("clGroupBoxBorder"));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(
                QRect(option->rect.left(), top, option->rect.width() - 1, option->rect.bottom() - top), 6, 6);
            if (!group->text.isEmpty()) {
                // The title is 4 pixels wider than its text, and filling it blanks out the frame
                // line behind. The frame must therefore be drawn before it.
                const QRect title(option->rect.left() + 8, option->rect.top(),
                    metrics.horizontalAdvance(group->text) + 4, metrics.height());
                painter->fillRect(title, option->palette.color(QPalette::Window));
                // The title colour of the look, unless the group box has a font of its own.
                const bool parentFont = !widget || !widget->testAttribute(Qt::WA_SetFont);
                painter->setPen(parentFont ? named("clGroupBoxTitle") : option->palette.color(QPalette::WindowText));
                painter->drawText(title, Qt::AlignCenter | Qt::TextShowMnemonic, group->text);
            }
            painter->restore();
            if (group->subControls & SC_GroupBoxCheckBox) {
                QStyleOptionButton box;
                // Copies only the part common to all options, such as state and palette, because
                // the two option types differ beyond it. The rectangle is then replaced by that of
                // the check box, and checkBox needs no more than this.
                box.QStyleOption::operator=(*option);
                box.rect = subControlRect(CC_GroupBox, option, SC_GroupBoxCheckBox, widget);
                checkBox(&box, painter, widget);
            }
            return;
        }
        default:
            break;
        }
    } catch (...) {
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// TAkXPStyle

TAkXPStyle::TAkXPStyle(QObject *owner)
    : QObject(owner)
    , m_style(new XPProxyStyle)
{
    // Makes this object the style's owner, so the style lives until the QObject base is destroyed,
    // after the destructor below has taken it off the widgets. The filter on qApp sees the events
    // of all objects of the application's main thread.
    m_style->setParent(this);
    qApp->installEventFilter(this);
}

// The filter goes first so that no event is handled during the restoring. Widgets get their
// earlier style back while m_style still exists; a null previous makes the widget follow its
// parent or the application again.
TAkXPStyle::~TAkXPStyle()
{
    qApp->removeEventFilter(this);
    for (const Hook &hooked : std::as_const(m_hooks)) {
        if (hooked.widget)
            hooked.widget->setStyle(hooked.previous);
    }
    m_hooks.clear();
}

void TAkXPStyle::ChangeColor(const QString &id, const QColor &colour)
{
    xp::changeColor(id, colour);
}

// Switching on hooks the windows that exist now, and later ones come in through eventFilter.
// Switching off stops the collecting of new windows but leaves hooked widgets as they are until
// the destructor runs.
void TAkXPStyle::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (m_active)
        hookAllForms();
}

// May run after setActive has already hooked the same windows; hook and InitMenus pass over
// widgets that are in m_hooks, so a second pass adds just what is new.
void TAkXPStyle::Loaded()
{
    if (m_active)
        hookAllForms();
}

// The windows themselves are not restyled, only their child controls and their menus.
void TAkXPStyle::hookAllForms()
{
    for (QWidget *form : QApplication::topLevelWidgets()) {
        if (form == nullptr || form->windowType() == Qt::ToolTip || form->windowType() == Qt::Desktop)
            continue;
        InitControls(form);
        InitMenus(form);
    }
}

// A skip tag of 0 turns skipping off. That is needed because a widget without a Tag property reads
// as 0 and would otherwise match.
bool TAkXPStyle::skipped(const QWidget *widget) const
{
    return m_skipTag != 0 && widget->property("Tag").toInt() == m_skipTag;
}

// Guards against a second hook, which would record m_style itself as the previous style and lose
// the real one.
bool TAkXPStyle::isHooked(const QWidget *widget) const
{
    return std::any_of(
        m_hooks.cbegin(), m_hooks.cend(), [widget](const Hook &hooked) { return hooked.widget == widget; });
}

void TAkXPStyle::hook(QWidget *widget)
{
    if (isHooked(widget) || !isHookable(widget))
        return;
    // Must be read before setStyle, which changes both the attribute and the style. Only a style
    // set on the widget itself is remembered; an inherited one is stored as null, so that
    // restoring returns to inheriting instead of fixing it.
    QStyle *previous = widget->testAttribute(Qt::WA_SetStyle) ? widget->style() : nullptr;
    m_hooks.append({ widget, previous });
    widget->setStyle(m_style);
    widget->update();
}

void TAkXPStyle::InitControls(QWidget *container)
{
    if (!container)
        return;
    // Takes one level at a time so that a skipped child also excludes everything below it. Child
    // windows are left to their own pass, and menus to InitMenus.
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (skipped(child) || child->isWindow() || qobject_cast<QMenu *>(child) || qobject_cast<QMenuBar *>(child))
            continue;
        // Descends even when hook refuses the child, since a plain container may hold controls
        // that can be hooked.
        hook(child);
        InitControls(child);
    }
}

void TAkXPStyle::InitMenus(QWidget *form)
{
    if (!form)
        return;
    QList<QWidget *> menus;
    // Unlike InitControls this searches all levels in one go, so submenus are found as well, and a
    // skip tag excludes just the menu that carries it.
    for (QMenuBar *bar : form->findChildren<QMenuBar *>())
        menus << bar;
    for (QMenu *menu : form->findChildren<QMenu *>())
        menus << menu;
    for (QWidget *menu : std::as_const(menus)) {
        if (skipped(menu) || isHooked(menu))
            continue;
        // Repeats the steps of hook instead of calling it, because isHookable does not accept
        // menus and menu bars.
        QStyle *previous = menu->testAttribute(Qt::WA_SetStyle) ? menu->style() : nullptr;
        m_hooks.append({ menu, previous });
        menu->setStyle(m_style);
    }
}

// Watches the whole application but consumes nothing: the base call at the end returns false, so
// each event still reaches its receiver.
bool TAkXPStyle::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // A form created while the component lives waits for the next change of the active window.
        if (m_active && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // Tool tips and popups are not queued. The contains test keeps a window that is
            // polished again before the next activation from being queued twice; FFormMenuList is
            // filled alongside and needs no test of its own.
            if (widget->isWindow() && widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup
                && !FFormList.contains(widget)) {
                FFormList.append(widget);
                FFormMenuList.append(widget);
            }
        }
        break;
    case QEvent::WindowActivate:
        // Each window is taken off the list before its controls are hooked, so one that is queued
        // meanwhile is handled by the same loop. Controls come before menus, and both lists are
        // empty afterwards.
        while (!FFormList.isEmpty())
            InitControls(FFormList.takeFirst());
        while (!FFormMenuList.isEmpty())
            InitMenus(FFormMenuList.takeFirst());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace controls
