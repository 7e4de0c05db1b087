#include "serverwatch_p.h"

#include "connection.h"
#include "firebird_p.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::db::detail {
namespace {

using Clock = std::chrono::steady_clock;

// Set on the watcher's own thread, whose trial attachments are not watched.
thread_local bool onWatcherThread = false;

struct WatchedCall
{
    quint64 id = 0;
    const Connection *connection = nullptr;
    Firebird::IAttachment *attachment = nullptr;
    Clock::time_point nextCheck;
    bool checking = false;
    bool aborted = false;
};

// Whether the server answers a new attachment within the connect timeout.
bool serverAnswers(const ConnectionParams &params)
{
    try {
        Connection trial(params);
        trial.close();
        return true;
    } catch (const Error &error) {
        // Refused for another reason (a password changed, too many attachments): the server is alive.
        return !error.isConnectionLost() && !error.hasErrorCode(errorcodes::connectionRejected);
    }
}

class Watcher
{
public:
    static Watcher &instance()
    {
        static Watcher watcher;
        return watcher;
    }

    // Every call on a server connection comes here: it takes the lock and a place in the list, nothing more. The
    // watcher is not woken (it looks at the list every quarter second, and no call is due before its check
    // period), and the connection's parameters are read only when a call is checked.
    quint64 add(const Connection *connection)
    {
        const Clock::time_point due = Clock::now() + std::chrono::seconds(connection->params().answerCheckSeconds);
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        WatchedCall &call = m_calls.emplace_back();
        call.id = m_nextId++;
        call.connection = connection;
        call.attachment = connection->attachment();
        call.nextCheck = due;
        return call.id;
    }

    void remove(quint64 id)
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_calls, [id](const WatchedCall &call) { return call.id == id; });
    }

    bool takeAborted(const Connection *connection)
    {
        std::lock_guard lock(m_mutex);
        for (WatchedCall &call : m_calls) {
            if (call.connection == connection && call.aborted) {
                call.aborted = false;
                return true;
            }
        }
        return false;
    }

    ~Watcher()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_wake.notify_one();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    Watcher() = default;

    void run()
    {
        onWatcherThread = true;
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            m_wake.wait_for(lock, std::chrono::milliseconds(250));
            const Clock::time_point now = Clock::now();
            for (WatchedCall &call : m_calls) {
                if (call.checking || now < call.nextCheck)
                    continue;
                check(lock, call.id);
                break; // the list may have changed while unlocked
            }
        }
    }

    // Called locked; unlocks while the server is asked.
    void check(std::unique_lock<std::mutex> &lock, quint64 id)
    {
        WatchedCall *call = find(id);
        call->checking = true;
        // The call is still waiting, so its connection is still there.
        const ConnectionParams params = call->connection->params();
        lock.unlock();
        const bool answers = serverAnswers(params);
        lock.lock();
        call = find(id);
        if (!call)
            return; // the call ended meanwhile
        call->checking = false;
        call->nextCheck = Clock::now() + std::chrono::seconds(params.answerCheckSeconds);
        if (answers || call->aborted)
            return;
        // The call is still waiting, so its attachment is still there.
        Status status;
        call->attachment->cancelOperation(&status, fb_cancel_abort);
        call->aborted = true;
    }

    WatchedCall *find(quint64 id)
    {
        for (WatchedCall &call : m_calls) {
            if (call.id == id)
                return &call;
        }
        return nullptr;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<WatchedCall> m_calls;
    std::thread m_thread;
    quint64 m_nextId = 1;
    bool m_stopping = false;
};

} // namespace

ServerWatch::ServerWatch(const Connection *connection)
{
    if (!connection || onWatcherThread || !connection->attachment() || !connection->isRemote()
        || connection->params().answerCheckSeconds <= 0)
        return;
    m_id = Watcher::instance().add(connection);
}

ServerWatch::~ServerWatch()
{
    if (m_id != 0)
        Watcher::instance().remove(m_id);
}

bool takeAbortedByWatch(const Connection *connection)
{
    return Watcher::instance().takeAborted(connection);
}

} // namespace platform::db::detail
