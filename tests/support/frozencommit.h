#pragma once

#include "firebirdserver.h"
#include "testthread.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace testsupport {

// Runs `action` with `server` frozen at the first commit the program makes and thawed 8 s later; returns once the
// server resumed and settled what it had received, which it applies or, once it sees the program gone, drops. An
// exception that leaves `action` fails the test, named, and the test goes on.
inline void freezeAtCommit(const FirebirdServer &server, const std::function<void()> &action)
{
    std::optional<TestThread> thaw;
    const auto previous = platform::db::Transaction::setBeforeCommit([&] {
        if (thaw)
            return;
        server.freeze();
        thaw.emplace([&server](const std::stop_token &stop) {
            sleepFor(stop, std::chrono::seconds(8));
            server.thaw();
        });
    });
    {
        const QScopeGuard restore([&previous] { platform::db::Transaction::setBeforeCommit(previous); });
        try {
            action();
        } catch (...) {
            ADD_FAILURE() << "the save or delete ended on an exception: " << currentException();
        }
    }
    if (thaw)
        thaw->join();
    else
        ADD_FAILURE() << "nothing was committed";
    QThread::sleep(3);
}

// Within its scope, the answer to the first read-write commit is lost: the work stored first (StoredThenLost) or
// not (LostUnstored), whatever the machine's speed; `afterLoss` runs before the program sees the loss (a server
// that stays away). Every later commit is answered.
class LostCommitAnswer
{
public:
    using Answer = platform::db::Transaction::Answer;

    explicit LostCommitAnswer(Answer answer, std::function<void()> afterLoss = {})
        : m_previous(platform::db::Transaction::setCommitAnswer({ [this, answer] {
                                                                     if (m_commits++ > 0)
                                                                         return Answer::Arrives;
                                                                     return answer;
                                                                 },
            std::move(afterLoss) }))
    {
    }
    ~LostCommitAnswer() { platform::db::Transaction::setCommitAnswer(std::move(m_previous)); }
    LostCommitAnswer(const LostCommitAnswer &) = delete;
    LostCommitAnswer &operator=(const LostCommitAnswer &) = delete;

    // The read-write commits made so far.
    int commits() const { return m_commits; }

private:
    int m_commits = 0;
    platform::db::Transaction::CommitAnswer m_previous;
};

// Reopens a program connection with the program's bounds on a server's answer a fifth as long, which
// reconnections keep: it gives up on a commit after the answer check and the connect timeout (7 s), before
// freezeAtCommit thaws the server (8 s).
template <typename ProgramConnection> void reopenWithShortAnswerBounds(ProgramConnection &connection)
{
    platform::db::ConnectionParams bounds = connection.connectionParams();
    bounds.connectTimeoutSeconds = 3;
    bounds.answerCheckSeconds = 4;
    connection.Close();
    connection.open(bounds);
}

} // namespace testsupport
