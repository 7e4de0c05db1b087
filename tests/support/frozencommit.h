#pragma once

#include "firebirdserver.h"
#include "testthread.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

namespace testsupport {

// The server's number of the attachment that `connection` holds now.
inline qint64 attachmentOf(platform::db::Connection &connection)
{
    return connection.select(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).at(0).at(0).toInt64();
}

// Returns once the server ended `attachment`, which it does after settling what that attachment had sent (applied,
// or dropped once it saw the program gone); fails the test when it has not within `deadline`. Each look attaches
// afresh (a transaction keeps one view of the monitoring tables); a look the server refuses is tried again.
inline void waitUntilAttachmentEnds(const platform::db::ConnectionParams &params, qint64 attachment,
    std::chrono::milliseconds deadline = std::chrono::seconds(60))
{
    const auto limit = std::chrono::steady_clock::now() + deadline;
    QString lastError;
    for (;;) {
        try {
            platform::db::Connection look(params);
            if (look.select(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"),
                        { { QStringLiteral("ID"), platform::data::Value(attachment) } })
                    .at(0)
                    .at(0)
                    .toInt64()
                == 0)
                return;
        } catch (const std::exception &error) {
            lastError = QString::fromUtf8(error.what());
        }
        if (std::chrono::steady_clock::now() >= limit) {
            ADD_FAILURE() << "the server did not end attachment " << attachment << " in time "
                          << lastError.toStdString();
            return;
        }
        QThread::msleep(50);
    }
}

// Freezes `server` at freeze() (called as the program commits on `program`) and, once the program gave up on the
// commit's answer and connects `program` again, or when the guard goes, thaws it and waits until it settled what
// the attachment had sent: what the program reads next is what the server holds. A program that never gives up
// fails the test after a minute, and the server thaws then.
template <typename ProgramConnection> class FrozenUntilReconnect
{
public:
    FrozenUntilReconnect(const FirebirdServer &server, ProgramConnection &program)
        : m_server(server)
        , m_program(program)
        , m_look(program.params())
        , m_attachment(attachmentOf(program))
        , m_previousConnect(program.BeforeConnect)
    {
        program.BeforeConnect = [this](auto &connection) {
            thawAndSettle();
            if (m_previousConnect)
                m_previousConnect(connection);
        };
    }
    ~FrozenUntilReconnect()
    {
        m_program.BeforeConnect = m_previousConnect;
        thawAndSettle();
        m_deadline.reset();
    }
    FrozenUntilReconnect(const FrozenUntilReconnect &) = delete;
    FrozenUntilReconnect &operator=(const FrozenUntilReconnect &) = delete;

    void freeze()
    {
        if (m_frozen)
            return;
        m_server.freeze();
        m_frozen = true;
        m_deadline.emplace([this](const std::stop_token &stop) {
            if (!sleepFor(stop, std::chrono::minutes(1)))
                return;
            ADD_FAILURE() << "the program did not give up on the frozen server's answer";
            thaw();
        });
    }
    // Whether freeze() was called.
    bool frozen() const { return m_frozen; }

private:
    void thaw()
    {
        if (m_frozen && !m_thawed.exchange(true))
            m_server.thaw();
    }
    void thawAndSettle()
    {
        if (!m_frozen || m_settled)
            return;
        thaw();
        m_settled = true;
        waitUntilAttachmentEnds(m_look, m_attachment);
    }

    const FirebirdServer &m_server;
    ProgramConnection &m_program;
    const platform::db::ConnectionParams m_look;
    const qint64 m_attachment;
    decltype(ProgramConnection::BeforeConnect) m_previousConnect;
    std::atomic_bool m_frozen = false;
    std::atomic_bool m_thawed = false;
    bool m_settled = false;
    std::optional<TestThread> m_deadline;
};

// Runs `action` with `server` frozen at the first commit the program makes on `program` (see
// FrozenUntilReconnect); returns once the server settled it. An exception that leaves `action` fails the test,
// named, and the test goes on.
template <typename ProgramConnection>
void freezeAtCommit(const FirebirdServer &server, ProgramConnection &program, const std::function<void()> &action)
{
    FrozenUntilReconnect<ProgramConnection> frozen(server, program);
    const auto previous = platform::db::Transaction::setBeforeCommit([&frozen] { frozen.freeze(); });
    const QScopeGuard restore([&previous] { platform::db::Transaction::setBeforeCommit(previous); });
    try {
        action();
    } catch (...) {
        ADD_FAILURE() << "the save or delete ended on an exception: " << currentException();
    }
    if (!frozen.frozen())
        ADD_FAILURE() << "nothing was committed";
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

// The outcomes a lost answer is forced to in turn: stored, not stored, and stored with the server staying away.
struct LostCommitOutcome
{
    const char *nome;
    LostCommitAnswer::Answer resposta;
    bool servidorLonge;
};
inline constexpr LostCommitOutcome lostCommitOutcomes[] {
    { "stored", LostCommitAnswer::Answer::StoredThenLost, false },
    { "not stored", LostCommitAnswer::Answer::LostUnstored, false },
    { "server still away", LostCommitAnswer::Answer::StoredThenLost, true },
};

// The server that stays away after a lost answer: with `away`, `atLoss()` (given to LostCommitAnswer) freezes
// `server` as the program sees the loss, and it thaws at thaw() or when this ends.
class AwayAtLoss
{
public:
    AwayAtLoss(const FirebirdServer &server, bool away)
        : m_server(server)
        , m_away(away)
    {
    }
    ~AwayAtLoss() { thaw(); }
    AwayAtLoss(const AwayAtLoss &) = delete;
    AwayAtLoss &operator=(const AwayAtLoss &) = delete;

    std::function<void()> atLoss()
    {
        return [this] {
            if (m_away) {
                m_server.freeze();
                m_frozen = true;
            }
        };
    }
    void thaw()
    {
        if (m_frozen)
            m_server.thaw();
        m_frozen = false;
    }

private:
    const FirebirdServer &m_server;
    const bool m_away;
    bool m_frozen = false;
};

// Reopens a program connection with the program's bounds on a server's answer a fifth as long, which
// reconnections keep: it gives up on a commit to a server that stopped answering after the answer check and the
// connect timeout (7 s).
template <typename ProgramConnection> void reopenWithShortAnswerBounds(ProgramConnection &connection)
{
    platform::db::ConnectionParams bounds = connection.connectionParams();
    bounds.connectTimeoutSeconds = 3;
    bounds.answerCheckSeconds = 4;
    connection.Close();
    connection.open(bounds);
}

} // namespace testsupport
