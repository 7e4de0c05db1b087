/*
 * Checks that calls to a Firebird server that falls silent end in bounded time with a
 * lost-connection error, and that a busy server is not mistaken for a silent one. The fixture
 * starts a private server and points `params` at it with short timeouts; tests then freeze and
 * thaw that server, or put a relay in between that goes quiet in mid attach. The last test uses a
 * separate program instead, kills it and waits for its server to disappear.
 */
#include "dbtest.h"

#include "firebirdserver.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <csignal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace platform::db;

namespace {

// Hands the caught `Error` back so that a test can examine it. When nothing is thrown the failure
// is recorded without ending the test, and the empty error returned lets the caller's next checks
// run. Exceptions of other types pass through.
Error errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error;
    }
    ADD_FAILURE() << "no error thrown";
    return Error(QString());
}

// A relay between one client and a server that passes the server's first answer and then no more: a server that
// stops answering in the middle of an attach, once the connection itself was made.
class StallingRelay
{
public:
    explicit StallingRelay(int serverPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 4);
        // The port was left at 0, so the system picked a free one; it has to be asked for before
        // `address()` can name it.
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, when the socket already listens: a client may connect as soon as the
        // constructor returns, even before the thread reaches `accept`.
        m_thread = std::thread([this, serverPort] { relay(serverPort); });
    }
    ~StallingRelay()
    {
        // The flag must be set before the join, or the thread would have no reason to end. The
        // listener is closed only after the join because the thread still polls it.
        m_stopping = true;
        m_thread.join();
        ::close(m_listener);
    }
    QString address() const { return QStringLiteral("127.0.0.1/%1").arg(m_port); }

private:
    void relay(int serverPort)
    {
        pollfd waiting { m_listener, POLLIN, 0 };
        // Waiting in slices of 100 ms instead of blocking in `accept` lets the destructor end a
        // relay that no client ever reached.
        while (!m_stopping && ::poll(&waiting, 1, 100) == 0) { }
        if (m_stopping)
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(serverPort));
        ::connect(server, reinterpret_cast<sockaddr *>(&address), sizeof address);
        bool answered = false;
        char buffer[65536];
        while (!m_stopping) {
            pollfd sockets[] = { { client, POLLIN, 0 }, { server, POLLIN, 0 } };
            // After the first answer only the client socket is polled. Its requests still reach
            // the server, but replies are left unread, so the client sees an open connection that
            // says nothing. A timeout goes round the loop to look at `m_stopping` again.
            if (::poll(sockets, answered ? 1 : 2, 100) <= 0)
                continue;
            // A hang-up also sets `revents`; the read then returns 0 and the relay closes both
            // sockets.
            if (sockets[0].revents) {
                const ssize_t read = ::read(client, buffer, sizeof buffer);
                if (read <= 0)
                    break;
                if (::write(server, buffer, size_t(read)) != read)
                    break;
            }
            if (!answered && sockets[1].revents) {
                const ssize_t read = ::read(server, buffer, sizeof buffer);
                if (read <= 0 || ::write(client, buffer, size_t(read)) != read)
                    break;
                // The first answer is whatever a single read returned, up to the size of the
                // buffer.
                answered = true;
            }
        }
        ::close(server);
        ::close(client);
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping { false };
    std::thread m_thread;
};

// A server of the test's own, which the test stops as a hung server process would be.
class FrozenServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip leaves `server` as constructed, and `TearDown` still runs, so `stop()` must
        // accept a server that was never started.
        if (!testsupport::FirebirdServer::available())
            GTEST_SKIP() << "the Firebird server is not installed";
        if (!testsupport::testServerAddress().isEmpty())
            GTEST_SKIP() << "starts a server of its own: runs once, in the embedded pass";
        server = testsupport::FirebirdServer::start(folder.filePath(QStringLiteral("server")));
        params = testsupport::testConnectionParams(database.path());
        params.database = server.address() + u':' + database.path();
        // Kept far below the limits of 10 and 15 seconds that the tests allow, so a slow machine
        // does not fail them.
        params.connectTimeoutSeconds = 2;
        params.answerCheckSeconds = 1;
    }
    void TearDown() override { server.stop(); }

    // Declared before `server` and so destroyed after it: the server's folder outlasts the server
    // object.
    QTemporaryDir folder;
    // The small schema: the database only has to exist.
    testsupport::TestDatabase database { QStringLiteral("reference-schema") };
    testsupport::FirebirdServer server;
    ConnectionParams params;
};

TEST_F(FrozenServerTest, CallsAndConnectsEndWithinTheirBoundsAsALostConnection)
{
    Connection connection(params);
    ASSERT_TRUE(connection.isRemote());
    EXPECT_EQ(connection.select(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).at(0).at(0).toInt64(), 1);

    server.freeze();
    QElapsedTimer clock;
    clock.start();
    const Error error = errorOf([&] { connection.select(QStringLiteral("SELECT 1 FROM RDB$DATABASE")); });
    EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
    EXPECT_LT(clock.elapsed(), 15000);
    // The server is still frozen here, so closing must cope without its answer.
    EXPECT_NO_THROW(connection.close());

    clock.restart();
    Connection another;
    const Error refused = errorOf([&] { another.open(params); });
    EXPECT_TRUE(refused.serverStoppedAnswering()) << refused.message().toStdString();
    EXPECT_LT(clock.elapsed(), 10000);

    // A server that answers again is used again.
    server.thaw();
    // Reopens the closed connection with the parameters it was constructed with.
    connection.open();
    EXPECT_EQ(connection.select(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).at(0).at(0).toInt64(), 1);
}

TEST_F(FrozenServerTest, AnAttachThatTheServerStopsAnsweringEndsWithinItsBound)
{
    // The server itself keeps running normally in this test; the silence comes from the relay
    // alone. The port is the part of the server's address after the slash.
    StallingRelay relay(server.address().section(u'/', 1).toInt());
    params.database = relay.address() + u':' + database.path();
    QElapsedTimer clock;
    clock.start();
    Connection connection;
    const Error error = errorOf([&] { connection.open(params); });
    EXPECT_TRUE(error.serverStoppedAnswering()) << error.message().toStdString();
    EXPECT_TRUE(error.isConnectionLost());
    EXPECT_TRUE(error.message().contains(QStringLiteral("o servidor não respondeu"))) << error.message().toStdString();
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(FrozenServerTest, AConnectionThatReconnectsReportsTheLostConnectionAtOnce)
{
    struct Reconnecting : Connection
    {
        using Connection::Connection;
        bool autoReconnect() const override { return true; }
    } connection(params);
    ASSERT_TRUE(connection.isRemote());

    // The server's silence is known once the call is aborted: no second wait for a new attachment, and the error
    // is the lost connection, not the failed connect.
    server.freeze();
    QElapsedTimer clock;
    clock.start();
    const Error error = errorOf([&] { connection.select(QStringLiteral("SELECT 1 FROM RDB$DATABASE")); });
    EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
    EXPECT_TRUE(error.message().startsWith(QStringLiteral("Unable to complete network request")))
        << error.message().toStdString();
    EXPECT_LT(clock.elapsed(), 15000);
    // Thawed before `connection` is destroyed and `TearDown` stops the server. The checks above
    // are EXPECTs, so a failed one does not skip this.
    server.thaw();
}

TEST_F(FrozenServerTest, ALongCallOnAServerThatAnswersIsLeftToFinish)
{
    Connection connection(params);
    // A few seconds of work, several answer checks long: the server is busy, not gone. The rows are made by the
    // query, so the work does not grow with the schema.
    const Rows rows = connection.select(
        QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < "
                       "1000) SELECT COUNT(*) FROM N A CROSS JOIN N B CROSS JOIN (SELECT FIRST 4 1 AS X FROM N) C"));
    // N holds 1 to 1000, so the joins give 1000 * 1000 * 4 rows.
    EXPECT_EQ(rows.at(0).at(0).toInt64(), 4000000);
}

// A program that started a server of its own and is killed from outside, with the server answering or frozen: the
// server ends with it.
TEST(OwnServerLifetime, AServerEndsWithTheProgramThatStartedItEvenWhenKilled)
{
    if (!testsupport::FirebirdServer::available())
        GTEST_SKIP() << "the Firebird server is not installed";
    if (!testsupport::testServerAddress().isEmpty())
        GTEST_SKIP() << "starts a server of its own: runs once, in the embedded pass";
    for (const bool frozen : { false, true }) {
        SCOPED_TRACE(frozen ? "frozen" : "answering");
        QTemporaryDir folder;
        const QString serverFolder = folder.filePath(QStringLiteral("server"));
        // Attaching by folder serves as the probe: it throws when no running server can be found
        // there.
        const auto running = [&serverFolder] {
            try {
                testsupport::FirebirdServer::attach(serverFolder);
                return true;
            } catch (const std::runtime_error &) {
                return false;
            }
        };
        // A server that outlived its program is not left to the machine.
        const QScopeGuard cleanUp([&] {
            // Asked first because `attach` would throw out of the guard once the server is gone,
            // which is the expected case.
            if (running())
                testsupport::FirebirdServer::attach(serverFolder).stop();
        });
        QProcess holder;
        QStringList arguments { QStringLiteral("hold"), serverFolder };
        if (frozen)
            arguments << QStringLiteral("frozen");
        holder.start(QStringLiteral(KAVO_TEST_SERVER_PROGRAM), arguments);
        ASSERT_TRUE(holder.waitForStarted(10000));
        const QDeadlineTimer started(60000);
        // Ends on a full line, on the program's exit or after 60 seconds. Without a line the
        // number parsed below is 0, and the assertion after it fails with the program's error
        // output.
        while (!holder.canReadLine() && holder.state() == QProcess::Running && !started.hasExpired())
            holder.waitForReadyRead(1000);
        const qint64 serverId = holder.readLine().trimmed().toLongLong();
        ASSERT_GT(serverId, 0) << holder.readAllStandardError().toStdString();
        ASSERT_TRUE(running());
        EXPECT_EQ(testsupport::FirebirdServer::attach(serverFolder).processId(), serverId);

        ::kill(pid_t(holder.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the program had no chance to stop its server. The server
        // may take a moment to follow, hence the polling below.
        ASSERT_TRUE(holder.waitForFinished(10000));
        const QDeadlineTimer gone(10000);
        while (running() && !gone.hasExpired())
            QThread::msleep(50);
        EXPECT_FALSE(running()) << "the server outlived the program that started it";
    }
}

} // namespace
