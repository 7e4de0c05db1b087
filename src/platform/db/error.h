#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace platform::db {

// A failure of the database layer. Errors reported by Firebird carry the error codes of the status vector
// (the first one is the most specific, e.g. 335544665 for a unique-key violation) and the SQL code; errors
// found by this layer itself (unknown parameter, value of the wrong type, closed connection) have code 0.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message, std::vector<long> codes = {}, int sqlCode = 0);

    // First Firebird error code of the status vector, 0 when the error did not come from Firebird.
    long errorCode() const { return m_codes.empty() ? 0 : m_codes.front(); }
    // Every error code of the status vector, in order.
    const std::vector<long> &errorCodes() const { return m_codes; }
    bool hasErrorCode(long code) const;
    int sqlCode() const { return m_sqlCode; }
    const QString &message() const { return m_message; }
    // The connection to the database is gone (network error, shutdown, attachment killed).
    bool isConnectionLost() const;
    // A call aborted because its server stopped answering (a new attachment was not answered either).
    bool serverStoppedAnswering() const { return m_serverStoppedAnswering; }
    void setServerStoppedAnswering() { m_serverStoppedAnswering = true; }

private:
    QString m_message;
    std::vector<long> m_codes;
    int m_sqlCode = 0;
    bool m_serverStoppedAnswering = false;
};

// A commit whose answer was lost (the server stopped answering, or the connection went, while it was sent): a
// frozen server applies it when it resumes, so the work may have been stored. Raised by every commit of this
// layer; its message says so in Portuguese, the engine's words are its details; a lost connection all the same.
class UnconfirmedCommit : public Error
{
public:
    static const QString defaultMessage;

    explicit UnconfirmedCommit(const Error &lost, const QString &message = defaultMessage);
    // The engine's words.
    const QString &details() const { return m_details; }

private:
    QString m_details;
};

// The lost connection behind an error: the error itself, or the one it wraps through std::nested_exception (a
// store or a data module that words its own failure keeps the database's error nested, so that what handles the
// failure still sees a connection that is gone). None for any other error.
std::optional<Error> lostConnection(const std::exception &error);
// Called inside a catch block with the exception it caught: rethrows that exception when it is a lost connection,
// which the program's handler tells and renews the connection for; the caller words the other errors itself.
void rethrowIfConnectionLost(const std::exception &error);

// Firebird error codes this layer and its users test for.
namespace errorcodes {
constexpr long arithmeticException = 335544321; // isc_arith_except (numeric overflow, string truncation)
constexpr long lockConflict = 335544345; // isc_lock_conflict
constexpr long lockTimeout = 335544510; // isc_lock_timeout (a wait for a row lock ran out)
constexpr long updateConflict = 335544451; // isc_update_conflict
constexpr long foreignKeyViolation = 335544466; // isc_foreign_key
constexpr long uniqueKeyViolation = 335544665; // isc_unique_key_violation
constexpr long notNullViolation = 335544347; // isc_not_valid
constexpr long dynamicSqlError = 335544569; // isc_dsql_error (syntax, unknown table or column)
constexpr long ioError = 335544344; // isc_io_error (missing database file, wrong path)
constexpr long loginFailed = 335544472; // isc_login
constexpr long networkError = 335544721; // isc_network_error
constexpr long connectionRejected = 335544421; // isc_connect_reject (also: no answer within the connect timeout)
constexpr long connectionLostLegacy = 335544648; // isc_conn_lost
constexpr long networkReadError = 335544726; // isc_net_read_err
constexpr long networkWriteError = 335544727; // isc_net_write_err
constexpr long connectionLost = 335544741; // isc_lost_db_connection
constexpr long connectionShutdown = 335544856; // isc_att_shutdown (attachment killed or database shut down)
constexpr long databaseShutdown = 335544528; // isc_shutdown
constexpr long cursorAlreadyOpen = 335544576; // isc_dsql_cursor_open_err (also: a killed attachment)
constexpr long userException = 335544517; // isc_except (a user exception raised by PSQL)
} // namespace errorcodes

} // namespace platform::db
