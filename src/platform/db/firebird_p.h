#pragma once

// Internal to platform_db: access to libfbclient's interfaces and status checking.

#include "error.h"
#include "serverwatch_p.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QString>

namespace platform::db {
class Connection;
}

namespace platform::db::detail {

// Read committed, record versions, wait on locks: every transaction of this layer.
inline constexpr unsigned char transactionParameters[]
    = { isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait };
// The same, read only: the shared reads of a run (see ReadTransactionScope).
inline constexpr unsigned char readOnlyTransactionParameters[]
    = { isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait };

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
