#pragma once

#include <QStringList>

#include <functional>

namespace Firebird {
class ITransaction;
}

namespace platform::db {

class Connection;

// A transaction on one connection: read committed, record versions, waiting on locks; read-write unless made
// read only. Rolled back when destroyed while active, and when its connection closes.
class Transaction
{
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit Transaction(Connection &connection, Access access = Access::ReadWrite);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Before start: the transaction takes `table` for its writes when it starts (protected write), waiting for
    // other writers of the table as for a row; others read it meanwhile but write it only after this one ends.
    // A lock that exists before any row: for a row that must not be inserted twice where no key refuses it.
    void reserveForWrite(const QString &table);
    void start();
    void commit();
    void rollback();
    // Commits the work so far and goes on in the same transaction context.
    void commitRetaining();
    bool isActive() const { return m_transaction != nullptr; }

    // Test seam: called just before each read-write transaction commits (a server that freezes at the commit);
    // empty: none. Returns the hook it replaces.
    static std::function<void()> setBeforeCommit(std::function<void()> hook);

    // Test seam: the answer to a read-write transaction's commit is lost, the work stored (StoredThenLost) or
    // rolled back (LostUnstored) first, as a server that stops answering at the commit leaves it either way; the
    // commit then raises UnconfirmedCommit, `afterLoss` (a server that stays away) called first. Asked at each
    // such commit; empty: every answer arrives. Returns the seam it replaces.
    enum class Answer { Arrives, StoredThenLost, LostUnstored };
    struct CommitAnswer
    {
        std::function<Answer()> answer;
        std::function<void()> afterLoss;
    };
    static CommitAnswer setCommitAnswer(CommitAnswer answer);

    // nullptr once the connection is gone.
    Connection *connection() const { return m_connection; }
    // Detail: the Firebird transaction, for this layer's classes; nullptr when not active.
    Firebird::ITransaction *handle() const { return m_transaction; }

private:
    friend class Connection;
    void end(bool commit);
    void detachFromConnection(bool commitPending);

    Connection *m_connection;
    Access m_access;
    QStringList m_reserved;
    Firebird::ITransaction *m_transaction = nullptr;
};

} // namespace platform::db
