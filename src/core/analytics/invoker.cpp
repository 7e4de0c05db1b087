/*
 * Runs each command on its own thread and counts the unfinished ones for the whole process, across
 * all invokers, so that shutdown can wait for them.
 */
#include "invoker.h"

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex runningLock;
std::condition_variable runningChanged;
int running = 0;

void runCommand(const ICommandPtr &command)
{
    try {
        // An exception must not leave the thread function: it would end the process.
        command->Execute();
    } catch (...) {
        // A hit that fails is dropped without a word.
    }
    {
        std::lock_guard<std::mutex> locker(runningLock);
        --running;
    }
    runningChanged.notify_all();
}

} // namespace

IInvoker &TGoogleAnalyticsInvoker::Add(const ICommandPtr &Value)
{
    m_commands.append(Value);
    return *this;
}

IInvoker &TGoogleAnalyticsInvoker::Execute()
{
    for (const ICommandPtr &command : std::as_const(m_commands)) {
        {
            // Counted before the thread starts, so a wait begun right after Execute cannot miss
            // it.
            std::lock_guard<std::mutex> locker(runningLock);
            ++running;
        }
        QThread *thread = QThread::create([command] { runCommand(command); });
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
    }
    return *this;
}

int TGoogleAnalyticsInvoker::runningCount()
{
    std::lock_guard<std::mutex> locker(runningLock);
    return running;
}

bool TGoogleAnalyticsInvoker::waitForRunning(int timeoutMs)
{
    std::unique_lock<std::mutex> locker(runningLock);
    // Returns true at once when nothing runs, false if commands remain at the timeout.
    return runningChanged.wait_for(locker, std::chrono::milliseconds(timeoutMs), [] { return running == 0; });
}
