#include "connection.h"

#include "catalog_p.h"
#include "firebird_p.h"
#include "statement.h"
#include "transaction.h"

#include "platform/os/win1252.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::db {
namespace {

using detail::Status;

// Database parameter block for attaching to or creating a database.
class ParameterBlock
{
public:
    explicit ParameterBlock(Status &status)
        : m_status(status)
        , m_builder(detail::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0))
    {
        m_status.check();
    }
    ~ParameterBlock() { m_builder->dispose(); }

    void addText(unsigned char tag, const QString &value)
    {
        if (value.isEmpty())
            return;
        m_builder->insertString(&m_status, tag, value.toUtf8().constData());
        m_status.check();
    }
    void addNumber(unsigned char tag, int value)
    {
        m_builder->insertInt(&m_status, tag, value);
        m_status.check();
    }
    void addFlag(unsigned char tag)
    {
        m_builder->insertTag(&m_status, tag);
        m_status.check();
    }
    unsigned length() { return m_builder->getBufferLength(&m_status); }
    const unsigned char *data() { return m_builder->getBuffer(&m_status); }

private:
    Status &m_status;
    Firebird::IXpbBuilder *m_builder;
};

void fillCommon(ParameterBlock &block, const ConnectionParams &params)
{
    block.addFlag(isc_dpb_utf8_filename);
    block.addText(isc_dpb_user_name, params.user);
    block.addText(isc_dpb_password, params.password);
    block.addText(isc_dpb_sql_role_name, params.role);
    block.addText(isc_dpb_lc_ctype, params.charset);
    block.addNumber(isc_dpb_sql_dialect, params.dialect);
    if (!Connection::hostOf(params.database).isEmpty() && params.connectTimeoutSeconds > 0)
        block.addNumber(isc_dpb_connect_timeout, params.connectTimeoutSeconds);
}

} // namespace

Connection::Connection()
    : m_ownTransaction(std::make_unique<Transaction>(*this))
    , m_defaultTransaction(m_ownTransaction.get())
    , m_readTransaction(std::make_unique<Transaction>(*this, Transaction::Access::ReadOnly))
    , m_catalog(std::make_unique<detail::Catalog>())
{
}

Connection::Connection(const ConnectionParams &params)
    : Connection()
{
    open(params);
}

Connection::~Connection()
{
    close();
    for (Transaction *transaction : m_transactions)
        transaction->m_connection = nullptr;
    for (Statement *statement : m_statements)
        statement->m_connection = nullptr;
    m_transactions.clear();
    m_statements.clear();
}

void Connection::open(const ConnectionParams &params)
{
    close();
    const QString charset = params.charset.trimmed().toUpper();
    if (charset == u"WIN1252" || charset == u"NONE" || charset.isEmpty())
        m_textCodec = TextCodec::Win1252;
    else if (charset == u"UTF8" || charset == u"UNICODE_FSS")
        m_textCodec = TextCodec::Utf8;
    else if (charset == u"ISO8859_1")
        m_textCodec = TextCodec::Latin1;
    else
        throw Error(QStringLiteral("Unsupported connection character set: %1").arg(params.charset));
    m_params = params;
    m_remote = !hostOf(params.database).isEmpty();

    Status status(this);
    ParameterBlock block(status);
    fillCommon(block, params);
    const QByteArray path = params.database.toUtf8();
    if (isRemote() && params.connectTimeoutSeconds > 0 && params.answerCheckSeconds > 0) {
        m_attachment
            = attachBounded(path, QByteArray(reinterpret_cast<const char *>(block.data()), qsizetype(block.length())));
        return;
    }
    Firebird::IAttachment *attachment
        = detail::provider()->attachDatabase(&status, path.constData(), block.length(), block.data());
    status.check();
    m_attachment = attachment;
}

namespace {

// An attach that runs on a thread of its own, so that its caller can stop waiting for it.
struct PendingAttach
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    Firebird::IAttachment *attachment = nullptr;
    Firebird::CheckStatusWrapper status { detail::master()->getStatus() };

    ~PendingAttach() { status.dispose(); }
};

} // namespace

Firebird::IAttachment *Connection::attachBounded(const QByteArray &path, const QByteArray &parameters)
{
    // Firebird's connect timeout ends only the wait for the connection itself: a server that stops answering
    // after it (during the login, or the attach) would be waited for without end. The attach gets the bound of
    // the other calls, the answer check and the connect timeout.
    auto pending = std::make_shared<PendingAttach>();
    std::thread([pending, path, parameters] {
        Firebird::IAttachment *attachment = detail::provider()->attachDatabase(&pending->status, path.constData(),
            unsigned(parameters.size()), reinterpret_cast<const unsigned char *>(parameters.constData()));
        std::lock_guard lock(pending->mutex);
        pending->done = true;
        if (pending->abandoned) {
            // Its caller gave up: an attachment that came too late is let go.
            if (attachment) {
                Firebird::CheckStatusWrapper status(detail::master()->getStatus());
                attachment->detach(&status);
                if (status.getState() & Firebird::IStatus::STATE_ERRORS)
                    attachment->release();
                status.dispose();
            }
            return;
        }
        pending->attachment = attachment;
        pending->finished.notify_one();
    }).detach();

    // The engine's words for a network failure first, as every reader of the error knows it; ours after them.
    const auto notAnswered = [this](const QString &detail, std::vector<long> codes) {
        codes.insert(codes.begin(), errorcodes::networkError);
        Error error(QStringLiteral("Unable to complete network request to host \"%1\": o servidor não respondeu%2")
                        .arg(host(), detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail)),
            std::move(codes));
        error.setServerStoppedAnswering();
        return error;
    };
    const auto started = std::chrono::steady_clock::now();
    std::unique_lock lock(pending->mutex);
    const auto bound = std::chrono::seconds(m_params.answerCheckSeconds + m_params.connectTimeoutSeconds);
    if (!pending->finished.wait_for(lock, bound, [&] { return pending->done; })) {
        pending->abandoned = true;
        throw notAnswered(QString(), {});
    }
    if (!(pending->status.getState() & Firebird::IStatus::STATE_ERRORS))
        return pending->attachment;
    Error error = detail::errorFromStatus(&pending->status, this);
    // The connect timeout ran out: a server that does not answer, not one that refused.
    if (error.hasErrorCode(errorcodes::connectionRejected)
        && std::chrono::steady_clock::now() - started >= std::chrono::seconds(m_params.connectTimeoutSeconds))
        throw notAnswered(error.message(), error.errorCodes());
    throw error;
}

void Connection::open()
{
    if (m_params.database.isEmpty())
        throw Error(QStringLiteral("No database given for the connection"));
    open(ConnectionParams(m_params));
}

void Connection::close(PendingWork pending)
{
    if (!m_attachment)
        return;
    releaseAll(pending);
    m_catalog->relations.clear();
    Status status(this);
    m_attachment->detach(&status);
    if (status.failed())
        m_attachment->release(); // the connection was lost: only the handle is left to free
    m_attachment = nullptr;
}

void Connection::releaseAll(PendingWork pending)
{
    for (Statement *statement : m_statements)
        statement->release();
    for (Transaction *transaction : m_transactions) {
        if (!transaction->isActive())
            continue;
        try {
            transaction->end(pending == PendingWork::Commit);
        } catch (const Error &) {
            // The connection goes away regardless; a failed commit leaves the work undone.
        }
    }
}

void Connection::createDatabase(const ConnectionParams &params, int pageSize)
{
    Status status;
    ParameterBlock block(status);
    fillCommon(block, params);
    block.addText(isc_dpb_set_db_charset, params.charset);
    if (pageSize > 0)
        block.addNumber(isc_dpb_page_size, pageSize);
    const QByteArray path = params.database.toUtf8();
    Firebird::IAttachment *attachment
        = detail::provider()->createDatabase(&status, path.constData(), block.length(), block.data());
    status.check();
    attachment->detach(&status);
    if (status.failed()) {
        attachment->release();
        status.raise();
    }
}

void Connection::dropDatabase()
{
    requireOpen();
    releaseAll(PendingWork::Rollback);
    Status status(this);
    m_attachment->dropDatabase(&status);
    status.check();
    m_attachment = nullptr;
}

Transaction &Connection::defaultTransaction()
{
    return *m_defaultTransaction;
}

void Connection::setDefaultTransaction(Transaction *transaction)
{
    if (transaction && transaction->connection() != this)
        throw Error(QStringLiteral("The default transaction must belong to the same connection"));
    m_defaultTransaction = transaction ? transaction : m_ownTransaction.get();
}

bool Connection::hasActiveTransaction() const
{
    return std::any_of(m_transactions.begin(), m_transactions.end(),
        [](const Transaction *transaction) { return transaction->isActive(); });
}

Transaction *Connection::sharedReadTransaction()
{
    if (m_readScopes == 0)
        return nullptr;
    if (!m_readTransaction->isActive())
        m_readTransaction->start();
    return m_readTransaction.get();
}

void Connection::endSharedReads()
{
    if (--m_readScopes > 0 || !m_readTransaction->isActive())
        return;
    // Nothing was written in it: a commit that fails (the connection was lost) leaves nothing to undo.
    try {
        m_readTransaction->commit();
    } catch (const Error &) {
        if (m_readTransaction->isActive()) {
            try {
                m_readTransaction->rollback();
            } catch (const Error &) {
            }
        }
    }
}

ReadTransactionScope::ReadTransactionScope(Connection &connection)
    : ReadTransactionScope({ &connection })
{
}

ReadTransactionScope::ReadTransactionScope(std::initializer_list<Connection *> connections)
    : m_connections(connections)
{
    for (Connection *connection : m_connections)
        ++connection->m_readScopes;
}

ReadTransactionScope::~ReadTransactionScope()
{
    for (Connection *connection : m_connections)
        connection->endSharedReads();
}

void Connection::runReconnecting(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Error &error) {
        if (!error.isConnectionLost() || !autoReconnect() || hasActiveTransaction())
            throw;
        close();
        // A server that did not answer a new attachment within the connect timeout either is not asked again.
        if (error.serverStoppedAnswering())
            throw;
        try {
            ensureOpen();
        } catch (const Error &) {
            // The server is still out of reach: what the caller learns is the lost connection, not the failed
            // connect (whose text, a rejected or refused connection, does not tell the user what happened).
            throw error;
        }
        work();
    }
}

qint64 Connection::execute(const QString &sql, const Parameters &parameters)
{
    qint64 rowsAffected = 0;
    runReconnecting([&] {
        Statement statement(*this, sql);
        statement.execute(parameters);
        rowsAffected = statement.rowsAffected();
    });
    return rowsAffected;
}

Rows Connection::select(const QString &sql, const Parameters &parameters)
{
    Rows rows;
    runReconnecting([&] {
        Statement statement(*this, sql);
        statement.execute(parameters);
        rows = statement.takeRows();
    });
    return rows;
}

QString Connection::host() const
{
    return hostOf(m_params.database);
}

QString Connection::hostOf(const QString &database)
{
    // "C:\path" is a local drive; "host:path" and "host/port:path" name a server.
    const qsizetype colon = database.indexOf(u':');
    if (colon <= 1)
        return {};
    const QString server = database.left(colon);
    return server.section(u'/', 0, 0);
}

QString Connection::decode(const char *bytes, qsizetype length) const
{
    switch (m_textCodec) {
    case TextCodec::Utf8:
        return QString::fromUtf8(bytes, length);
    case TextCodec::Latin1:
        return QString::fromLatin1(bytes, length);
    case TextCodec::Win1252:
        break;
    }
    return os::win1252::decode(QByteArrayView(bytes, length));
}

QByteArray Connection::encode(const QString &text) const
{
    switch (m_textCodec) {
    case TextCodec::Utf8:
        return text.toUtf8();
    case TextCodec::Latin1:
        return text.toLatin1();
    case TextCodec::Win1252:
        break;
    }
    return os::win1252::encode(text);
}

void Connection::requireOpen() const
{
    if (!m_attachment)
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta"));
}

void Connection::registerTransaction(Transaction *transaction)
{
    m_transactions.push_back(transaction);
}

void Connection::unregisterTransaction(Transaction *transaction)
{
    std::erase(m_transactions, transaction);
    if (m_defaultTransaction == transaction)
        m_defaultTransaction = m_ownTransaction.get();
}

void Connection::registerStatement(Statement *statement)
{
    m_statements.push_back(statement);
}

void Connection::unregisterStatement(Statement *statement)
{
    std::erase(m_statements, statement);
}

} // namespace platform::db
