#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// While a screen's work runs under a wait window, the user's clicks, keys and wheel turns on the screen are ignored:
// the work lets events through so that the wait window paints, and a second action must not start inside the first.
// A screen in the main window's workspace takes the whole main window along (its child window's frame, the buttons
// that open another screen in its place): neither may close and delete the screen under its own work. The screen's
// own windows opened meanwhile (message boxes, the wait window) keep their input, and so do the controls let through
// (a stop button).
class ScreenInputBlocker : public QObject
{
public:
    ScreenInputBlocker() = default;
    ~ScreenInputBlocker() override;
    ScreenInputBlocker(const ScreenInputBlocker &) = delete;
    ScreenInputBlocker &operator=(const ScreenInputBlocker &) = delete;

    // Blocks the screen's input until release(); a screen of null blocks nothing.
    void block(QWidget *screen);
    void release();
    // A control of the screen that keeps working while the screen is blocked.
    void letThrough(QWidget *control);
    // The screen's child window frame and the main window around it keep working: a screen whose close waits for its
    // work.
    void letFrameThrough() { m_frameLetThrough = true; }

protected:
    bool eventFilter(QObject *target, QEvent *event) override;

private:
    bool blocks(const QWidget *widget) const;

    QPointer<QWidget> m_screen;
    QList<QPointer<QWidget>> m_letThrough;
    bool m_frameLetThrough = false;
    bool m_installed = false;
};
