#pragma once

#include "platform/data/value.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace Firebird {
class IAttachment;
}

namespace platform::db {

namespace detail {
struct Catalog;
}
class Transaction;
class Statement;

using Row = std::vector<data::Value>;
using Rows = std::vector<Row>;
// Parameter values by name (without the colon; names are case-insensitive).
using Parameters = std::vector<std::pair<QString, data::Value>>;

struct ConnectionParams
{
    // "path" opens the database in the embedded engine; "host:path" or "host/port:path" goes to a server.
    // Passed to Firebird as given.
    QString database;
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("WIN1252");
    int dialect = 3;
    // Over a server: seconds to wait for it to answer a connect, and seconds a call may wait on it before it
    // is checked with a new attachment (a server that does not answer that either ends the call). 0: no bound.
    int connectTimeoutSeconds = 15;
    int answerCheckSeconds = 20;
    // Seconds a write waits for a row that another user's open save holds before it fails. 0: no bound; negative:
    // no wait, the write fails at once.
    int lockTimeoutSeconds = 30;
};

// One attachment to a Firebird database. Not copyable; transactions and statements made on it refer to it and
// are released when it closes.
//
// Statements run in, by priority: the transaction given to the statement when it is active; else the
// connection's default transaction when it is active; else, for a SELECT while a ReadTransactionScope is open on
// the connection, the connection's shared read transaction; else an automatic transaction of their own, committed
// after the statement (rolled back when it fails).
class Connection
{
public:
    enum class PendingWork { Rollback, Commit };

    Connection();
    explicit Connection(const ConnectionParams &params); // opens
    virtual ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void open(const ConnectionParams &params);
    // Reopens with the parameters of the last open.
    void open();
    // Opens on first use; a subclass may gather its parameters there first.
    virtual void ensureOpen()
    {
        if (!isOpen())
            open();
    }
    // Ends the active transactions of this connection (rolled back unless told to commit), releases its
    // statements and detaches. Safe on a closed connection and after the connection was lost.
    void close(PendingWork pending = PendingWork::Rollback);
    bool isOpen() const { return m_attachment != nullptr; }

    const ConnectionParams &params() const { return m_params; }
    const QString &database() const { return m_params.database; }
    // Whether the database is reached through a server ("host:path", "host/port:path"), not the embedded engine.
    // Known when the parameters are taken: every call's status asks it.
    bool isRemote() const { return m_remote; }
    // The server's host name of a remote database; empty for the embedded engine.
    QString host() const;
    static QString hostOf(const QString &database);

    // Creates a database with the parameters' character set and dialect (and page size when above 0) and
    // leaves it closed. Fails when the file exists.
    static void createDatabase(const ConnectionParams &params, int pageSize = 0);
    // Drops the open database (its file is removed) and closes the connection.
    void dropDatabase();

    // The transaction that statements without an active transaction of their own use while it is active.
    // The connection owns one; another one may be set (nullptr restores the own one).
    Transaction &defaultTransaction();
    void setDefaultTransaction(Transaction *transaction);

    // Whether a statement that failed because the attachment was lost is run once more on a new attachment (see
    // runReconnecting). Off for this class.
    virtual bool autoReconnect() const { return false; }
    // Runs a statement's work. When it fails because the attachment was lost, the connection reconnects on its
    // own and no transaction of the connection was open, reconnects and runs it once more. Work inside an open
    // transaction died with the attachment: running it again alone would commit part of it, so it fails. A
    // reconnection that fails ends in the lost connection's error.
    void runReconnecting(const std::function<void()> &work);
    // Whether a transaction of this connection is active.
    bool hasActiveTransaction() const;

    // Whether a ReadTransactionScope is open on this connection.
    bool sharesReads() const { return m_readScopes > 0; }
    // The read-only transaction that SELECTs share while a scope is open, started on first use; nullptr without
    // a scope.
    Transaction *sharedReadTransaction();

    // One-statement helpers, in the transaction chosen as above.
    // Runs a statement; returns the number of rows affected.
    qint64 execute(const QString &sql, const Parameters &parameters = {});
    // Runs a statement and returns all of its rows.
    Rows select(const QString &sql, const Parameters &parameters = {});

    // Called after each statement of this connection ran, with the statement (traces and measurements).
    void setStatementObserver(std::function<void(Statement &)> observer) { m_statementObserver = std::move(observer); }

    // Detail: the Firebird attachment, for this layer's classes.
    Firebird::IAttachment *attachment() const { return m_attachment; }
    // Texts of this connection's character set.
    QString decode(const char *bytes, qsizetype length) const;
    QByteArray encode(const QString &text) const;
    bool usesWin1252() const { return m_textCodec == TextCodec::Win1252; }
    bool usesUtf8() const { return m_textCodec == TextCodec::Utf8; }

private:
    friend class Transaction;
    friend class Statement;
    friend class ReadTransactionScope;
    enum class TextCodec { Win1252, Utf8, Latin1 };

    void requireOpen() const;
    Firebird::IAttachment *attachBounded(const QByteArray &path, const QByteArray &parameters);
    void registerTransaction(Transaction *transaction);
    void unregisterTransaction(Transaction *transaction);
    void registerStatement(Statement *statement);
    void unregisterStatement(Statement *statement);
    void releaseAll(PendingWork pending);
    void endSharedReads();

    ConnectionParams m_params;
    bool m_remote = false;
    Firebird::IAttachment *m_attachment = nullptr;
    TextCodec m_textCodec = TextCodec::Win1252;
    // Declared before the own transaction, which registers itself on construction.
    std::vector<Transaction *> m_transactions;
    std::vector<Statement *> m_statements;
    std::unique_ptr<Transaction> m_ownTransaction;
    Transaction *m_defaultTransaction = nullptr;
    std::unique_ptr<Transaction> m_readTransaction;
    int m_readScopes = 0;
    std::unique_ptr<detail::Catalog> m_catalog; // column facts from the system tables, filled on demand
    std::function<void(Statement &)> m_statementObserver;
};

// While it lives, the SELECTs on its connections share one read-only read-committed transaction per connection
// instead of starting and committing one each (a generator run, a report print); what each one sees is what it saw
// in a transaction of its own. Every other statement keeps its own transaction. The shared one starts with the
// first statement that needs it, also anew after the connection reconnected, and ends with the outermost scope,
// however that ends. Scopes nest; the connections must outlive the scope.
class ReadTransactionScope
{
public:
    explicit ReadTransactionScope(Connection &connection);
    explicit ReadTransactionScope(std::initializer_list<Connection *> connections);
    ~ReadTransactionScope();
    ReadTransactionScope(const ReadTransactionScope &) = delete;
    ReadTransactionScope &operator=(const ReadTransactionScope &) = delete;

private:
    std::vector<Connection *> m_connections;
};

} // namespace platform::db
