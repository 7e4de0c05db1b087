#pragma once

#include <QString>

#include <memory>

class QProcess;

namespace testsupport {

// A Firebird server of the tests' own: a process of this account listening on a free local port, with its own
// configuration, security database (holding the tests' account) and lock folder; no system service is used.
class FirebirdServer
{
public:
    // Whether the server program and the tools to prepare it are installed.
    static bool available();

    // Starts a server whose files live in folder (made afresh), as a child of this program: it ends with the last
    // copy of this object, with stop(), or with the program, however the program ends (killed included; a frozen
    // server too).
    static FirebirdServer start(const QString &folder);
    // Starts the suite's server, which outlives the program that starts it: stop() ends it, and attach() finds it
    // again from another process.
    static FirebirdServer startForSuite(const QString &folder);
    // The server that start() left running in folder.
    static FirebirdServer attach(const QString &folder);

    // "127.0.0.1/<port>", to put before ":<database path>".
    QString address() const;
    qint64 processId() const { return m_processId; }

    void stop() const;
    // Stops and resumes the process (SIGSTOP/SIGCONT): a server that no longer answers.
    void freeze() const;
    void thaw() const;

private:
    static FirebirdServer start(const QString &folder, bool endsWithProgram);

    QString m_folder;
    int m_port = 0;
    qint64 m_processId = 0;
    std::shared_ptr<QProcess> m_process; // a server that ends with this program
};

// Stops a server when the scope that started it ends, however it ends.
class StopOnExit
{
public:
    explicit StopOnExit(const FirebirdServer &server)
        : m_server(server)
    {
    }
    ~StopOnExit() { m_server.stop(); }
    StopOnExit(const StopOnExit &) = delete;
    StopOnExit &operator=(const StopOnExit &) = delete;

private:
    const FirebirdServer &m_server;
};

} // namespace testsupport
