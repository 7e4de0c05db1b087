/*
 * Sends hand-made mouse events to a label inside a window and checks how far the window has moved.
 * Only a left-button drag on a label that was given to watch may move it; the right button and an
 * unwatched label leave it in place.
 */
#include "controls/dragmove.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void send(QWidget &target, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The local position is worked out anew for each event, because the window may have moved
    // under the pointer since the last one.
    QMouseEvent event(type, target.mapFromGlobal(QPointF(global)), QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

} // namespace

TEST(DragToMove, LeftButtonDragOnAWatchedWidgetMovesTheWindow)
{
    struct Case
    {
        Qt::MouseButton button;
        bool watched;
        QPoint moved;
    };
    const Case cases[] = {
        { Qt::LeftButton, true, QPoint(30, 25) },
        { Qt::RightButton, true, QPoint(0, 0) },
        { Qt::LeftButton, false, QPoint(0, 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        SCOPED_TRACE(c.watched);
        QWidget window(nullptr, Qt::Popup);
        window.setGeometry(100, 100, 200, 100);
        auto *title = new QLabel(QStringLiteral("março/2026"), &window);
        auto *drag = new controls::DragToMove(window);
        if (c.watched)
            drag->watch(*title);
        window.show();
        // Measured after showing, so only the drag counts, not where the platform put the window.
        const QPoint start = window.pos();

        send(*title, QEvent::MouseButtonPress, QPoint(110, 105), c.button, c.button);
        // Moves carry no changed button, only the held ones. From the press at 110, 105 the drag
        // reaches 140, 130, so the window moves by 30, 25; adding both distances from the press
        // would give 40, 30.
        send(*title, QEvent::MouseMove, QPoint(120, 110), Qt::NoButton, c.button);
        send(*title, QEvent::MouseMove, QPoint(140, 130), Qt::NoButton, c.button);
        send(*title, QEvent::MouseButtonRelease, QPoint(140, 130), c.button, Qt::NoButton);
        EXPECT_EQ(window.pos() - start, c.moved);
    }
}
