#pragma once

#include "firebirdserver.h"
#include "testsupport.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace testsupport {

// A Firebird server of the test's own in a temporary folder, stopped however the test ends. It is started only where
// the server is installed and the suite does not run over a server of its own, so that its case runs once, in the
// embedded pass; elsewhere it stays empty and whyNot() says why, for GTEST_SKIP.
class OwnServer
{
public:
    OwnServer()
    {
        if (!FirebirdServer::available() || !testServerAddress().isEmpty())
            return;
        m_server.emplace(FirebirdServer::start(m_folder.filePath(QStringLiteral("server"))));
        m_stop.emplace(*m_server);
    }
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    explicit operator bool() const { return m_server.has_value(); }
    const FirebirdServer &operator*() const { return *m_server; }
    const FirebirdServer *operator->() const { return &*m_server; }
    std::string whyNot() const
    {
        return FirebirdServer::available() ? "starts a server of its own: runs once, in the embedded pass"
                                           : "the Firebird server is not installed";
    }

private:
    QTemporaryDir m_folder;
    std::optional<FirebirdServer> m_server;
    std::optional<StopOnExit> m_stop;
};

} // namespace testsupport
