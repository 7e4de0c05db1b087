#include "screeninputblocker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

ScreenInputBlocker::~ScreenInputBlocker()
{
    release();
}

void ScreenInputBlocker::block(QWidget *screen)
{
    m_screen = screen;
    if (m_screen && !m_installed) {
        QCoreApplication::instance()->installEventFilter(this);
        m_installed = true;
    }
}

void ScreenInputBlocker::release()
{
    if (m_installed) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_installed = false;
    }
}

void ScreenInputBlocker::letThrough(QWidget *control)
{
    m_letThrough.append(control);
}

bool ScreenInputBlocker::blocks(const QWidget *widget) const
{
    QWidget *screen = m_screen;
    if (!screen || !widget)
        return false;
    for (const QPointer<QWidget> &control : m_letThrough) {
        if (control && (control == widget || control->isAncestorOf(widget)))
            return false;
    }
    // A screen inside the main window's workspace: its frame's buttons close it, and the main window's buttons
    // close it to open another screen in its place. The whole window waits; the screen's own windows do not.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget()); frame && !m_frameLetThrough)
        return widget->window() == frame->window();
    return widget == screen || screen->isAncestorOf(widget);
}

bool ScreenInputBlocker::eventFilter(QObject *target, QEvent *event)
{
    if (!isUserInput(event->type()))
        return false;
    if (!blocks(qobject_cast<const QWidget *>(target)))
        return false;
    // Taken by the focus widget, the key fires no shortcut; the key press itself is then ignored here.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    return true;
}
