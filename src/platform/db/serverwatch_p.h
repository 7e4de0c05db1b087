#pragma once

// Internal to platform_db: a bound on how long a call waits for a server that stopped answering.

#include <QtGlobal>

namespace platform::db {
class Connection;
}

namespace platform::db::detail {

// While it lives, the calls of its scope wait on the connection's server. Firebird's client waits for ever on a
// server process that is alive on its network but stopped (the host's network stack still acknowledges every
// packet, so neither keep-alive nor dummy packets notice it). A call that has waited for the connection's
// answer check period makes the watch ask the server for a new attachment; when that is not answered within
// the connect timeout either, the waiting call is aborted and fails as a lost connection. Embedded attachments
// are not watched.
class ServerWatch
{
public:
    explicit ServerWatch(const Connection *connection);
    ~ServerWatch();
    ServerWatch(const ServerWatch &) = delete;
    ServerWatch &operator=(const ServerWatch &) = delete;

private:
    quint64 m_id = 0;
};

// Whether the watch aborted a call of this thread on the connection since the last ask (and forgets it).
bool takeAbortedByWatch(const Connection *connection);

} // namespace platform::db::detail
