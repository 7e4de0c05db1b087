#pragma once

namespace platform::os {

// A logout or system shutdown (SIGTERM, SIGINT, SIGHUP) ends the application's event loop, so that the program
// closes in order. The signals are blocked in every thread and read by the event loop: a signal delivered to a
// thread of the embedded database engine would interrupt it and hang its detach.
//
// Call blockTerminationSignals() first thing in main, before any thread starts (threads inherit the mask), and
// quitOnTerminationSignals() as soon as the QCoreApplication exists: a signal that arrives while start-up shows a
// message box ends that box's event loop too, and terminationRequested() tells start-up to go no further.
void blockTerminationSignals();
void quitOnTerminationSignals();
bool terminationRequested();

} // namespace platform::os
