/*
 * Starts a Firebird transaction on a connection and ends it by commit or rollback, turning the
 * client library's status into exceptions. An object registers with its connection when built,
 * gathers table reservations, then goes through start() and one of the ending calls, and may be
 * started again afterwards. commit(), rollback() and the destructor all go through end(), while
 * commitRetaining() talks to Firebird directly and leaves the transaction open. Two process-wide
 * hooks let outside code run before a read-write commit or simulate the loss of its answer.
 */
#include "transaction.h"

#include "connection.h"
#include "firebird_p.h"

#include <utility>

namespace platform::db {

namespace {

std::function<void()> &beforeCommit()
{
    static std::function<void()> hook;
    return hook;
}

Transaction::CommitAnswer &commitAnswer()
{
    static Transaction::CommitAnswer seam;
    return seam;
}

// What the client library reports for a commit whose answer did not come.
UnconfirmedCommit lostAnswer()
{
    if (commitAnswer().afterLoss)
        commitAnswer().afterLoss();
    return UnconfirmedCommit(
        Error(QStringLiteral("Unable to complete network request to host. Error writing data to the connection."),
            { errorcodes::networkError, errorcodes::networkWriteError }));
}

} // namespace

Transaction::Transaction(Connection &connection, Access access)
    : m_connection(&connection)
    , m_access(access)
{
    connection.registerTransaction(this);
}

Transaction::~Transaction()
{
    if (isActive()) {
        // end() throws when the rollback fails, and an exception leaving a destructor would
        // terminate the process.
        try {
            end(false);
        } catch (const Error &) {
            // Nothing more can be done for a transaction whose rollback fails.
        }
    }
    if (m_connection)
        m_connection->unregisterTransaction(this);
}

void Transaction::reserveForWrite(const QString &table)
{
    // Takes effect at the next start(), which reads the list without clearing it, so the
    // reservations also apply to later starts of this object.
    m_reserved.append(table);
}

void Transaction::start()
{
    if (!m_connection)
        throw Error(QStringLiteral("The transaction's connection no longer exists"));
    if (isActive())
        throw Error(QStringLiteral("The transaction is already active"));
    // Like a query, the work that starts here connects first: a connection lost with the server is opened again
    // by the user's next action.
    m_connection->ensureOpen();
    detail::Status status(m_connection);
    const std::vector<unsigned char> parameters = detail::transactionParameters(
        m_connection->params().lockTimeoutSeconds, m_access == Access::ReadOnly, m_reserved);
    Firebird::ITransaction *transaction
        = m_connection->attachment()->startTransaction(&status, unsigned(parameters.size()), parameters.data());
    status.check();
    // Set only after the check, so a failed start leaves no handle behind.
    m_transaction = transaction;
}

void Transaction::commit()
{
    end(true);
}

void Transaction::rollback()
{
    end(false);
}

void Transaction::commitRetaining()
{
    if (!isActive())
        throw Error(QStringLiteral("The transaction is not active"));
    detail::Status status(m_connection);
    // Neither the before-commit hook nor the commit-answer seam is consulted here.
    m_transaction->commitRetaining(&status);
    if (!status.failed())
        return;
    Error error = detail::errorFromStatus(&status, m_connection);
    if (error.isConnectionLost())
        throw UnconfirmedCommit(error);
    throw error;
}

Transaction::CommitAnswer Transaction::setCommitAnswer(CommitAnswer answer)
{
    return std::exchange(commitAnswer(), std::move(answer));
}

std::function<void()> Transaction::setBeforeCommit(std::function<void()> hook)
{
    return std::exchange(beforeCommit(), std::move(hook));
}

void Transaction::end(bool commit)
{
    if (!isActive())
        throw Error(QStringLiteral("The transaction is not active"));
    // Runs before anything is sent, so if the hook throws, the transaction is still active and can
    // be rolled back.
    if (commit && m_access == Access::ReadWrite && beforeCommit())
        beforeCommit()();
    const Answer answer
        = commit && m_access == Access::ReadWrite && commitAnswer().answer ? commitAnswer().answer() : Answer::Arrives;
    if (answer == Answer::LostUnstored) {
        // The nested call passes false and so skips both hooks; if this rollback fails, its error
        // is thrown instead of the lost answer.
        end(false);
        throw lostAnswer();
    }
    detail::Status status(m_connection);
    if (commit) {
        m_transaction->commit(&status);
        if (!status.failed()) {
            // A successful commit has already released the interface, so the pointer is only
            // dropped; calling release() as well would free it twice.
            m_transaction = nullptr;
            if (answer == Answer::StoredThenLost)
                throw lostAnswer();
            return;
        }
        Error error = detail::errorFromStatus(&status, m_connection);
        if (error.isConnectionLost()) {
            m_transaction->release();
            m_transaction = nullptr;
            throw UnconfirmedCommit(error);
        }
        // Otherwise the transaction stays active so that the caller can roll it back.
        throw error;
    }
    m_transaction->rollback(&status);
    if (!status.failed()) {
        m_transaction = nullptr;
        return;
    }
    // A failed rollback does not release the interface, so it is done here, before raise() leaves
    // the function.
    m_transaction->release();
    m_transaction = nullptr;
    status.raise();
}

} // namespace platform::db
