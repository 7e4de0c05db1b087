#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace controls {

// Moves a window while the left mouse button drags over the widgets it watches (a borderless pop-up has no
// title bar to drag). Owned by the window.
class DragToMove : public QObject
{
public:
    explicit DragToMove(QWidget &window);

    void watch(QWidget &widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    QPoint m_last;
};

} // namespace controls
