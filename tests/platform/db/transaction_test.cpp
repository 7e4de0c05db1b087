/*
 * Checks which transaction a statement runs in and when its work becomes permanent, by writing
 * through one connection and counting through another. A statement uses the transaction assigned
 * to it, otherwise the connection's default one; if that is not active, a write runs and commits
 * on its own, and a read inside a ReadTransactionScope joins a shared read-only transaction. The
 * fixture's helpers look from outside: a fresh attachment sees committed rows only, and Firebird's
 * monitoring tables tell transactions apart by number. The remaining tests cover misuse, closing
 * and reopening, objects that outlive their connection, and waiting for a locked row.
 */
#include "dbtest.h"

#include <QElapsedTimer>

using namespace platform::db;
using platform::data::Value;

namespace {

class TransactionTest : public DbTest
{
protected:
    // With no transaction given, the statement is left to the connection's default or to an
    // automatic one. The key is passed as -1 each time and replaced in the database, so callers
    // only choose the number in EMPRESA, by which the tests recognise a row.
    void insertEntity(int number, Transaction *transaction = nullptr)
    {
        Statement insert(
            connection, QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (-1, 1, :E)"));
        insert.setTransaction(transaction);
        insert.execute({ { QStringLiteral("E"), number } });
    }

    // Rows seen by another attachment: only committed work.
    qint64 committedEntities()
    {
        // Opened anew for each call and closed on return, so it holds no older transaction that
        // could still show a past state.
        Connection other(database.params());
        return other.select(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"))[0][0].toInt64();
    }

    // The transaction a statement of the connection runs in, as the database sees it.
    struct SeenTransaction
    {
        qint64 id = 0;
        bool readOnly = false;
    };
    // Asks from inside the statement's own transaction: CURRENT_TRANSACTION is the one the SELECT
    // itself runs in. Two calls returning the same id therefore shared a transaction.
    SeenTransaction seenTransaction(bool mayWrite = false)
    {
        Statement statement(connection,
            QStringLiteral("SELECT T.MON$TRANSACTION_ID, T.MON$READ_ONLY FROM MON$TRANSACTIONS T"
                           " WHERE T.MON$TRANSACTION_ID = CURRENT_TRANSACTION"));
        // Marks a SELECT that might change data, for example through a procedure; such a statement
        // must not run in the shared read-only transaction.
        statement.setMayWrite(mayWrite);
        statement.execute();
        return { statement.rows()[0][0].toInt64(), statement.rows()[0][1].toInt64() == 1 };
    }

    // The number the database gives its next transaction (read by another attachment in one of its own).
    qint64 nextTransaction()
    {
        // The reading takes a number for itself, so callers that compare two readings have to
        // subtract one.
        Connection other(database.params());
        return other.select(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"))[0][0].toInt64();
    }
};

TEST_F(TransactionTest, AutomaticTransactionCommitsEachStatement)
{
    insertEntity(1);
    EXPECT_EQ(committedEntities(), 1);
    // The insert did not start the default transaction behind the caller's back; it used one of
    // its own.
    EXPECT_FALSE(connection.defaultTransaction().isActive());
}

TEST_F(TransactionTest, FailedAutomaticStatementLeavesNothing)
{
    // The second row breaks NOT NULL after the first was inserted by the same statement.
    EXPECT_THROW(connection.execute(QStringLiteral(
                     "EXECUTE BLOCK AS BEGIN INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (-1, 1, 1); "
                     "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (-1, 1, NULL); END")),
        Error);
    // The first row is gone as well: the automatic transaction is rolled back as a whole.
    EXPECT_EQ(committedEntities(), 0);
}

TEST_F(TransactionTest, ExplicitTransactionRollbackUndoesAndCommitKeeps)
{
    Transaction transaction(connection);
    transaction.start();
    insertEntity(1, &transaction);
    insertEntity(2, &transaction);
    // The two rows are pending, and the other attachment must not see them.
    EXPECT_EQ(committedEntities(), 0);
    transaction.rollback();
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(count(QStringLiteral("TABEMPRESA")), 0);

    // The same object can be started again after it has ended.
    transaction.start();
    insertEntity(3, &transaction);
    transaction.commit();
    EXPECT_EQ(committedEntities(), 1);
}

TEST_F(TransactionTest, CommitRetainingKeepsTheTransactionActive)
{
    Transaction transaction(connection);
    transaction.start();
    insertEntity(1, &transaction);
    transaction.commitRetaining();
    EXPECT_TRUE(transaction.isActive());
    EXPECT_EQ(committedEntities(), 1);
    // Row 1 became permanent with commitRetaining, and only what came after it is undone by the
    // rollback, so the count stays at 1.
    insertEntity(2, &transaction);
    transaction.rollback();
    EXPECT_EQ(committedEntities(), 1);
}

TEST_F(TransactionTest, DefaultTransactionServesStatementsWhileActive)
{
    Transaction &current = connection.defaultTransaction();
    current.start();
    // No transaction is assigned, so the insert joins the default one because that is active.
    insertEntity(1);
    EXPECT_EQ(count(QStringLiteral("TABEMPRESA")), 1); // same transaction sees its work
    EXPECT_EQ(committedEntities(), 0);
    current.rollback();
    EXPECT_EQ(count(QStringLiteral("TABEMPRESA")), 0);

    Transaction other(connection);
    // The connection keeps a pointer to a transaction it does not own. The insert below, again
    // without an assigned transaction, now goes to this one.
    connection.setDefaultTransaction(&other);
    other.start();
    insertEntity(2);
    other.commit();
    EXPECT_EQ(committedEntities(), 1);
    // Null brings back the connection's own default transaction. The addresses are compared to
    // show that it is the same object as before and not a new one.
    connection.setDefaultTransaction(nullptr);
    EXPECT_EQ(&connection.defaultTransaction(), &current);
}

TEST_F(TransactionTest, DedicatedTransactionIsIndependentOfTheDefault)
{
    connection.defaultTransaction().start();
    insertEntity(1); // pending in the default transaction

    Transaction dedicated(connection);
    dedicated.start();
    // Two transactions are open on one connection at the same time; the statement's own assignment
    // wins over the active default.
    insertEntity(2, &dedicated);
    dedicated.commit();
    EXPECT_EQ(committedEntities(), 1);
    // Undoes entity 1 only. The SELECT after it runs automatically and has to find just entity 2.
    connection.defaultTransaction().rollback();
    const Rows rows = connection.select(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Value(2));
}

TEST_F(TransactionTest, InactiveAssignedTransactionMeansAnAutomaticOne)
{
    connection.defaultTransaction().start();
    // Never started: assigning it does not start it, and it does not send the statement to the
    // default transaction either.
    Transaction assigned(connection);
    insertEntity(1, &assigned); // not active: runs and commits on its own, not in the default transaction
    connection.defaultTransaction().rollback();
    // Had the row been written in the default transaction, the rollback above would have removed
    // it.
    EXPECT_EQ(committedEntities(), 1);
}

TEST_F(TransactionTest, DestroyingOrClosingRollsBackActiveWork)
{
    {
        Transaction transaction(connection);
        transaction.start();
        insertEntity(1, &transaction);
    }
    EXPECT_EQ(committedEntities(), 0);

    Transaction transaction(connection);
    transaction.start();
    insertEntity(2, &transaction);
    // Without an argument, closing rolls back whatever is pending, also in transactions the caller
    // created.
    connection.close();
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(committedEntities(), 0);

    connection.open();
    // The object was ended by the close but stays tied to the connection, so it can be started on
    // the new attachment.
    transaction.start();
    insertEntity(3, &transaction);
    connection.close(Connection::PendingWork::Commit);
    EXPECT_EQ(committedEntities(), 1);
}

TEST_F(TransactionTest, SelectsInAReadScopeShareOneReadOnlyTransactionAndWritesCommitOnTheirOwn)
{
    SeenTransaction shared;
    {
        const ReadTransactionScope reads(connection);
        // Read after the scope was opened. Since the shared transaction is counted as started
        // later than this, the scope itself starts none; the first read does.
        const qint64 before = nextTransaction();
        shared = seenTransaction();
        EXPECT_TRUE(shared.readOnly);
        for (int round = 0; round < 20; ++round)
            EXPECT_EQ(seenTransaction().id, shared.id);
        // If the first reading gives 100, the shared transaction takes 101 and the second reading
        // 102, so 102 - 100 - 1 is 1. With one transaction per read the result would be 21.
        EXPECT_EQ(nextTransaction() - before - 1, 1); // the database started one for the 21 reads

        insertEntity(1);
        EXPECT_EQ(committedEntities(), 1); // committed at once
        // The shared transaction is older than this row; it sees it only because it runs as read
        // committed, not as a snapshot.
        EXPECT_EQ(count(QStringLiteral("TABEMPRESA")), 1); // read committed: the reads see it
        // A failed write rolls back only itself: the writes before it stay, the reads go on.
        EXPECT_THROW(connection.execute(QStringLiteral(
                         "EXECUTE BLOCK AS BEGIN INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (-1, 1, 2);"
                         " INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (-1, 1, NULL); END")),
            Error);
        EXPECT_EQ(committedEntities(), 1);
        EXPECT_EQ(seenTransaction().id, shared.id);

        // A SELECT that may write, and the reads of an explicit transaction, keep to their own.
        const SeenTransaction own = seenTransaction(true);
        EXPECT_NE(own.id, shared.id);
        EXPECT_FALSE(own.readOnly);
        // Once the default transaction is active, reads follow it even inside the scope: the count
        // of 2 includes entity 3, which is still pending and would be invisible to the shared
        // transaction.
        connection.defaultTransaction().start();
        insertEntity(3);
        EXPECT_EQ(count(QStringLiteral("TABEMPRESA")), 2);
        connection.defaultTransaction().rollback();

        {
            // Leaving an inner scope must not end the transaction the outer one still uses, which
            // the check after this block proves.
            const ReadTransactionScope nested(connection);
            EXPECT_EQ(seenTransaction().id, shared.id);
        }
        EXPECT_EQ(seenTransaction().id, shared.id);
    }
    EXPECT_FALSE(connection.hasActiveTransaction());
    // Outside a scope a plain SELECT runs in an ordinary transaction again.
    EXPECT_FALSE(seenTransaction().readOnly);
}

TEST_F(TransactionTest, AReadScopeLeftByAnErrorEndsItsTransactionAndTheNextOneStartsAnother)
{
    qint64 first = 0;
    try {
        const ReadTransactionScope reads(connection);
        first = seenTransaction().id;
        // Fails on the unknown column after the shared transaction has begun. The exception
        // destroys the scope on its way to the handler, and that alone must end the transaction.
        connection.select(QStringLiteral("SELECT NO_SUCH_COLUMN FROM TABEMPRESA"));
    } catch (const Error &) {
    }
    EXPECT_FALSE(connection.hasActiveTransaction());
    EXPECT_EQ(connection.sharedReadTransaction(), nullptr);

    const ReadTransactionScope reads(connection);
    // A different number shows that the new scope did not pick up the transaction of the failed
    // one.
    EXPECT_NE(seenTransaction().id, first);
    connection.close(); // ends the shared transaction; the next read starts one on the new attachment
    connection.open();
    EXPECT_TRUE(seenTransaction().readOnly);
}

TEST_F(TransactionTest, MisuseIsAnError)
{
    Transaction transaction(connection);
    // Ending a transaction that was never started is an error and not a silent no-op, and so is
    // starting one twice.
    EXPECT_THROW(transaction.commit(), Error);
    EXPECT_THROW(transaction.commitRetaining(), Error);
    transaction.start();
    EXPECT_THROW(transaction.start(), Error);
    transaction.rollback();

    Connection other(database.params());
    Transaction foreign(other);
    foreign.start();
    Statement statement(connection, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    // A transaction belongs to the connection it was made for. It is active here, so the only
    // thing wrong with it is its connection.
    statement.setTransaction(&foreign);
    EXPECT_THROW(statement.execute(), Error);
    // Transaction control written as SQL text is refused; it would end a transaction without the
    // Transaction object knowing.
    EXPECT_THROW(connection.execute(QStringLiteral("COMMIT")), Error);
}

TEST_F(TransactionTest, ObjectsOutliveTheirConnection)
{
    // Held by pointer so the connection can be destroyed while the transaction and the statement
    // are still alive.
    auto temporary = std::make_unique<Connection>(database.params());
    Transaction transaction(*temporary);
    Statement statement(*temporary, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    transaction.start();
    statement.execute();
    // Both objects have to learn that the connection is gone: further use gives an Error and not a
    // dangling access. Their destructors, too, run after this point.
    temporary.reset();
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(transaction.connection(), nullptr);
    EXPECT_THROW(statement.execute(), Error);
    EXPECT_THROW(transaction.start(), Error);
}

TEST_F(TransactionTest, StatementIsPreparedAgainAfterReconnect)
{
    Statement statement(connection, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
    statement.execute();
    connection.close();
    EXPECT_FALSE(statement.isPrepared());
    // While the connection is closed the statement cannot run, but it keeps its text, so after
    // open() the next execute() prepares it again by itself.
    EXPECT_THROW(statement.execute(), Error);
    connection.open();
    statement.execute();
    EXPECT_EQ(statement.rows()[0][0], Value(0));
}

} // namespace

TEST_F(TransactionTest, AWriteWaitsForAnotherUsersOpenSaveOnlySoLong)
{
    insertEntity(1);
    // Another user's save holds the row.
    Transaction holding(connection);
    holding.start();
    Statement first(connection, QStringLiteral("UPDATE TABEMPRESA SET NOME = 'A' WHERE EMPRESA = 1"));
    first.setTransaction(&holding);
    // The update stays uncommitted, which locks the row for every other transaction until holding
    // ends.
    first.execute();

    ConnectionParams params = database.params();
    // Set on a copy, so just the second connection gets the short wait of one second.
    params.lockTimeoutSeconds = 1;
    Connection other(params);
    QElapsedTimer waited;
    waited.start();
    const Error error
        = errorOf([&] { other.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'B' WHERE EMPRESA = 1")); });
    // The limit is far above the one second configured, so a slow machine does not fail the test,
    // while a wait without end would not pass it.
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_FALSE(error.message().isEmpty());
    holding.commit();
    // The refused update left no trace: the row holds the value of the transaction that had the
    // lock.
    EXPECT_EQ(connection.select(QStringLiteral("SELECT NOME FROM TABEMPRESA")).at(0).at(0).toString(), u"A"_qs);
}
