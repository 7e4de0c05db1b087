#include "firebirdserver.h"

#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <stdexcept>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace testsupport {
namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// Firebird reads its configuration from the folder named by FIREBIRD, and keeps its locks in FIREBIRD_LOCK.
QProcessEnvironment serverEnvironment(const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), folder + QStringLiteral("/root"));
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), folder + QStringLiteral("/lock"));
    return environment;
}

void writeConfiguration(const QString &folder, int port)
{
    writeFile(folder + QStringLiteral("/root/firebird.conf"),
        QStringLiteral("RemoteServicePort = %1\n"
                       "RemoteBindAddress = 127.0.0.1\n"
                       "SecurityDatabase = %2/root/security.fdb\n"
                       "ServerMode = Super\n")
            .arg(port)
            .arg(folder)
            .toUtf8());
}

// The security database with the tests' account and the program's default one (what an installation without its
// own login setting connects with: the program's connections in the tests), made through the embedded engine of a
// tool process.
void createSecurityDatabase(const QString &folder)
{
    const ConnectionAccount account = testAccount();
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(folder));
    isql.start(QStringLiteral(KAVO_FIREBIRD_ISQL), { QStringLiteral("-q") });
    isql.write(QStringLiteral("CREATE DATABASE '%1/root/security.fdb';\n"
                              "CREATE USER %2 PASSWORD '%3' USING PLUGIN Srp;\n"
                              "CREATE USER VRQMIRU8 PASSWORD 'wobu' USING PLUGIN Srp;\n"
                              "COMMIT;\n")
                   .arg(folder, account.user, account.password)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0 || !isql.readAllStandardError().trimmed().isEmpty())
        fail(QStringLiteral("cannot make the server's security database: %1")
                 .arg(QString::fromLocal8Bit(isql.readAllStandardError())));
}

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        fail(QStringLiteral("no free local port"));
    return probe.serverPort();
}

bool listening(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(500);
}

// Running, and not a zombie that nobody reaped (a detached process's parent may be a container's first process).
bool alive(qint64 processId)
{
    if (processId <= 0 || ::kill(pid_t(processId), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}

QString stateFile(const QString &folder)
{
    return folder + QStringLiteral("/server.state");
}

void prepareProcess(QProcess &process, const QString &folder)
{
    process.setProgram(QStringLiteral(KAVO_FIREBIRD_SERVER));
    process.setProcessEnvironment(serverEnvironment(folder));
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(folder + QStringLiteral("/server.log"), QIODevice::Append);
    process.setStandardErrorFile(folder + QStringLiteral("/server.log"), QIODevice::Append);
}

// Ends the server when its last owner goes without having stopped it.
void endChild(QProcess *process)
{
    if (process->state() != QProcess::NotRunning) {
        ::kill(pid_t(process->processId()), SIGCONT);
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished(10000);
        }
    }
    delete process;
}

// The server as a child that the kernel kills when this program's thread that started it ends, however it ends
// (SIGKILL ends a frozen process too). A program that ended before the child asked for it leaves it alone.
std::shared_ptr<QProcess> startChild(const QString &folder)
{
    std::shared_ptr<QProcess> process(new QProcess, endChild);
    prepareProcess(*process, folder);
    const pid_t parent = ::getpid();
    process->setChildProcessModifier([parent] {
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(127);
    });
    process->start();
    if (!process->waitForStarted(20000))
        fail(QStringLiteral("cannot start %1: %2").arg(QStringLiteral(KAVO_FIREBIRD_SERVER), process->errorString()));
    return process;
}

} // namespace

bool FirebirdServer::available()
{
    return QFileInfo(QStringLiteral(KAVO_FIREBIRD_SERVER)).isExecutable()
        && QFileInfo(QStringLiteral(KAVO_FIREBIRD_ISQL)).isExecutable()
        && QFileInfo::exists(QStringLiteral(KAVO_FIREBIRD_MESSAGES));
}

FirebirdServer FirebirdServer::start(const QString &folder)
{
    return start(folder, true);
}

FirebirdServer FirebirdServer::startForSuite(const QString &folder)
{
    return start(folder, false);
}

FirebirdServer FirebirdServer::start(const QString &folder, bool endsWithProgram)
{
    if (!available())
        fail(QStringLiteral("the Firebird server is not installed (package firebird3.0-server)"));
    // A run that was interrupted before its stop left its server behind.
    try {
        attach(folder).stop();
    } catch (const std::runtime_error &) {
    }
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder + QStringLiteral("/root")) || !QDir().mkpath(folder + QStringLiteral("/lock")))
        fail(QStringLiteral("cannot make %1").arg(folder));
    QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The installation's messages and plugins; the configuration is ours. The character-set module is copied:
    // the server does not accept it through a link leading out of its folder.
    const QString installation = QFileInfo(QStringLiteral(KAVO_FIREBIRD_MESSAGES)).path();
    for (const QString &entry : { QStringLiteral("firebird.msg"), QStringLiteral("plugins") })
        QFile::link(installation + u'/' + entry, folder + QStringLiteral("/root/") + entry);
    QDir().mkpath(folder + QStringLiteral("/root/intl"));
    for (const QString &entry : { QStringLiteral("intl/libfbintl.so"), QStringLiteral("intl/fbintl.conf") }) {
        if (!QFile::copy(installation + u'/' + entry, folder + QStringLiteral("/root/") + entry))
            fail(QStringLiteral("cannot copy %1/%2").arg(installation, entry));
    }
    writeConfiguration(folder, 0);
    createSecurityDatabase(folder);

    // Another process may take the port between the probe and the server's bind: try again on another one.
    for (int attempt = 0; attempt < 10; ++attempt) {
        FirebirdServer server;
        server.m_folder = folder;
        server.m_port = freePort();
        writeConfiguration(folder, server.m_port);
        if (endsWithProgram) {
            server.m_process = startChild(folder);
            server.m_processId = server.m_process->processId();
        } else {
            QProcess process;
            prepareProcess(process, folder);
            if (!process.startDetached(&server.m_processId))
                fail(QStringLiteral("cannot start %1").arg(QStringLiteral(KAVO_FIREBIRD_SERVER)));
        }
        const QDeadlineTimer deadline(20000);
        while (alive(server.m_processId) && !deadline.hasExpired()) {
            if (listening(server.m_port)) {
                writeFile(
                    stateFile(folder), QStringLiteral("%1 %2\n").arg(server.m_port).arg(server.m_processId).toUtf8());
                return server;
            }
            QThread::msleep(100);
        }
        server.stop();
    }
    fail(QStringLiteral("the Firebird server did not start; see %1/server.log").arg(folder));
}

FirebirdServer FirebirdServer::attach(const QString &folder)
{
    QFile file(stateFile(folder));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no test server was started in %1").arg(folder));
    const QStringList parts = QString::fromUtf8(file.readAll()).simplified().split(u' ');
    FirebirdServer server;
    server.m_folder = folder;
    server.m_port = parts.value(0).toInt();
    server.m_processId = parts.value(1).toLongLong();
    if (server.m_port <= 0 || !alive(server.m_processId))
        fail(QStringLiteral("the test server of %1 is not running").arg(folder));
    return server;
}

QString FirebirdServer::address() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

void FirebirdServer::stop() const
{
    if (!alive(m_processId))
        return;
    thaw();
    ::kill(pid_t(m_processId), SIGTERM);
    const auto waitForExit = [this](int milliseconds) {
        const QDeadlineTimer deadline(milliseconds);
        while (alive(m_processId) && !deadline.hasExpired())
            QThread::msleep(50);
    };
    waitForExit(10000);
    // A server still finishing a call of a client it stopped answering is killed, and is gone (its port closed)
    // before this returns.
    if (alive(m_processId)) {
        ::kill(pid_t(m_processId), SIGKILL);
        waitForExit(10000);
    }
    // A child of this program is reaped here, not left to its owner's end.
    if (m_process)
        m_process->waitForFinished(1000);
    QFile::remove(stateFile(m_folder));
}

void FirebirdServer::freeze() const
{
    ::kill(pid_t(m_processId), SIGSTOP);
}

void FirebirdServer::thaw() const
{
    ::kill(pid_t(m_processId), SIGCONT);
}

} // namespace testsupport
