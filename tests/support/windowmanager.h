#pragma once

#include <QSize>
#include <QString>

// Window frames exist only under a window manager (the offscreen platform has none). A test that checks sizes or
// keys with the frame runs itself again on a virtual X display with a window manager:
//
//     ... the checks (under the window manager, on the xcb platform, when underWindowManager()) ...
//     alsoUnderWindowManager();

// Whether this process is such a second run.
bool underWindowManager();

struct WindowManagerRun
{
    // Why the run was not made (no Xvfb or window manager installed); empty when it was.
    QString skipped;
    bool passed = false;
    QString output;
};

// Runs the current test in a new process of this executable on a virtual screen of the size (Xvfb) with a window
// manager (openbox), both started for it and stopped afterwards.
WindowManagerRun runUnderWindowManager(QSize screen = { 1366, 768 });

// The usual ending of such a test: outside that run, the run, its failure told, or a skip when it cannot be made.
void alsoUnderWindowManager();
