#include "terminationsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform::os {

namespace {

sigset_t terminationSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    return signals;
}

int signalDescriptor = -1;
bool requested = false;

} // namespace

void blockTerminationSignals()
{
    const sigset_t signals = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void quitOnTerminationSignals()
{
    if (signalDescriptor >= 0)
        return;
    blockTerminationSignals();
    const sigset_t signals = terminationSignals();
    signalDescriptor = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalDescriptor < 0)
        return;
    auto *notifier = new QSocketNotifier(signalDescriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        signalfd_siginfo information;
        while (::read(signalDescriptor, &information, sizeof information) == sizeof information) { }
        requested = true;
        // quit() closes the windows of a running application in order; exit() also ends the nested loops of modal
        // boxes, and the loops of those still to come, where the application loop has not started yet.
        QCoreApplication::quit();
        QCoreApplication::exit(0);
    });
}

bool terminationRequested()
{
    return requested;
}

} // namespace platform::os
