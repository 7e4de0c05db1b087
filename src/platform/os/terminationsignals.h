#pragma once

namespace platform::os {

// A logout or system shutdown (SIGTERM, SIGINT, SIGHUP) ends the application's event loop, so that the program
// closes in order. The signals are blocked in every thread and read by the event loop: a signal delivered to a
// thread of the embedded database engine would interrupt it and hang its detach.
//
// Call blockTerminationSignals() first thing in main, before any thread starts (threads inherit the mask), and
// quitOnTerminationSignals() once the QCoreApplication exists.
void blockTerminationSignals();
void quitOnTerminationSignals();

} // namespace platform::os
