/*
 * Drags a window by shifting it with each mouse move seen on the watched widgets while the left
 * button is held.
 */
#include "dragmove.h"

#include <QMouseEvent>
#include <QWidget>

namespace controls {

DragToMove::DragToMove(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
}

void DragToMove::watch(QWidget &widget)
{
    widget.installEventFilter(this);
}

bool DragToMove::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            m_last = mouse->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const QPoint now = mouse->globalPosition().toPoint();
            // Global positions are used because local ones change as the window moves. From
            // (500,300) to (510,305) the window shifts by (10,5).
            m_window.move(m_window.pos() + now - m_last);
            // Without this, the next move would add the same distance again.
            m_last = now;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace controls
