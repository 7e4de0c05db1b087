#include "dbtest.h"

#include "firebirdserver.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace platform::db;

namespace {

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

// A server of the test's own, which the test stops as a hung server process would be.
class FrozenServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testsupport::FirebirdServer::available())
            GTEST_SKIP() << "the Firebird server is not installed";
        if (!testsupport::testServerAddress().isEmpty())
            GTEST_SKIP() << "starts a server of its own: runs once, in the embedded pass";
        server = testsupport::FirebirdServer::start(folder.filePath(QStringLiteral("server")));
        params = testsupport::testConnectionParams(database.path());
        params.database = server.address() + u':' + database.path();
        params.connectTimeoutSeconds = 2;
        params.answerCheckSeconds = 1;
    }
    void TearDown() override { server.stop(); }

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
    EXPECT_NO_THROW(connection.close());

    clock.restart();
    Connection another;
    EXPECT_THROW(another.open(params), Error);
    EXPECT_LT(clock.elapsed(), 10000);

    // A server that answers again is used again.
    server.thaw();
    connection.open();
    EXPECT_EQ(connection.select(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).at(0).at(0).toInt64(), 1);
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
    EXPECT_EQ(rows.at(0).at(0).toInt64(), 4000000);
}

} // namespace
