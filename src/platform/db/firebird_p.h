#pragma once

// Internal to platform_db: access to libfbclient's interfaces and status checking.

#include "error.h"
#include "serverwatch_p.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::db {
class Connection;
}

namespace platform::db::detail {

// Read committed, record versions, wait on locks for at most lockTimeoutSeconds (0: no bound): every transaction
// of this layer; read only for the shared reads of a run (see ReadTransactionScope).
// `reserved`: tables taken for protected write at the start.
std::vector<unsigned char> transactionParameters(
    int lockTimeoutSeconds, bool readOnly = false, const QStringList &reserved = {});

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// Error from a failed Firebird call; texts in the status are decoded with the connection's character set.
Error errorFromStatus(Firebird::IStatus *status, const Connection *connection = nullptr);

// A status for a run of calls (pass &status); check() throws the Error of a failed call and resets the status.
class Status : public Firebird::CheckStatusWrapper
{
public:
    explicit Status(const Connection *connection = nullptr);
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    bool failed() const { return (getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    void check()
    {
        if (failed())
            raise();
    }
    [[noreturn]] void raise();
    void reset() { init(); }

private:
    const Connection *m_connection;
    ServerWatch m_watch; // the calls made with this status
};

} // namespace platform::db::detail
