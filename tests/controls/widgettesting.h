#pragma once

#include "feedback.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace controls::testing {

// Counts the controls' beeps while alive.
class BeepCounter
{
public:
    BeepCounter()
    {
        m_previous = setBeepHandler([this] { ++m_count; });
    }
    ~BeepCounter() { setBeepHandler(m_previous); }
    int count() const { return m_count; }

private:
    std::function<void()> m_previous;
    int m_count = 0;
};

// Shows a window and waits until it is the active one, as a user's window would be.
inline bool showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Runs `action` as soon as the modal loop about to start is running (a pop-up shown with exec()).
inline void whenModal(std::function<void()> action)
{
    QTimer::singleShot(0, qApp, std::move(action));
}

} // namespace controls::testing
