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
    testsupport::TestDatabase database;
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

TEST_F(FrozenServerTest, ALongCallOnAServerThatAnswersIsLeftToFinish)
{
    Connection connection(params);
    const qint64 fields = connection.select(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS")).at(0).at(0).toInt64();
    // A few seconds of work, several answer checks long: the server is busy, not gone.
    const Rows rows = connection.select(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B "
                                                       "CROSS JOIN (SELECT FIRST 100 1 AS X FROM RDB$FIELDS) C"));
    EXPECT_EQ(rows.at(0).at(0).toInt64(), fields * fields * 100);
}

} // namespace
