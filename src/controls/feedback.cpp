/*
 * Holds one process-wide replacement for the beep; while it is empty, beep() falls back to the
 * application's own sound.
 */
#include "feedback.h"

#include <QApplication>

namespace controls {

namespace {

std::function<void()> &beepHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

std::function<void()> setBeepHandler(std::function<void()> handler)
{
    return std::exchange(beepHandler(), std::move(handler));
}

} // namespace controls
