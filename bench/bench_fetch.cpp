// Fetch-all speed of platform::db::Query (open: prepare, fetch every row into the dataset) against a bare loop over the
// Firebird OO API that copies each fetched message into one buffer. Last line: fetch_ratio=<ours/bare>.

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Both timers compare the rows they read with this count and abort on a mismatch, so a short fetch
// cannot pass for a fast one.
constexpr int rowCount = 200000;
// Odd, so that rounds / 2 picks a true middle: with 5 sorted times, index 2 has two below and two
// above.
constexpr int rounds = 5;

const QString query
    = QStringLiteral("SELECT ID, EMPRESA, FICHA, ANO, VALOR, SALDO, NOME, HISTORICO, DATA, VENCIMENTO FROM LANCAMENTO");

void fill(platform::db::Connection &connection)
{
    connection.execute(QStringLiteral(
        "CREATE TABLE LANCAMENTO (ID INTEGER NOT NULL PRIMARY KEY, EMPRESA SMALLINT, FICHA INTEGER, ANO INTEGER,"
        " VALOR NUMERIC(15,2), SALDO NUMERIC(15,2), NOME VARCHAR(60), HISTORICO VARCHAR(60), DATA DATE,"
        " VENCIMENTO DATE)"));
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO LANCAMENTO VALUES (:I, MOD(:I, 7), MOD(:I, 997), 2026, :I * 1.37, 1000000 - :I * 0.5,"
        " 'FORNECEDOR ' || :I, 'PAGAMENTO DA NOTA FISCAL ' || :I || ' - SERVIÇOS PRESTADOS',"
        " DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01'), DATEADD(MOD(:I, 365) + 30 DAY TO DATE '2026-01-01'));"
        " I = I + 1; END END")
                           .arg(rowCount));
}

// Each call builds a new Query, so no rows or prepared statement of the dataset's own carry over
// between rounds. Its destruction falls outside the measured time.
qint64 timeOurs(platform::db::Connection &connection)
{
    platform::db::Query dataset;
    dataset.setConnection(&connection);
    dataset.setSql(query);
    QElapsedTimer timer;
    timer.start();
    dataset.open();
    const qint64 elapsed = timer.nsecsElapsed();
    if (dataset.recordCount() != rowCount)
        qFatal("fetched %d rows", dataset.recordCount());
    return elapsed;
}

// Starting the transaction, preparing and reading the metadata come before the timer, which covers
// opening the cursor, the fetches, the copies, the close and the commit.
qint64 timeBare(platform::db::Connection &connection)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    // This wrapper turns an engine error into an exception, which is why the calls below have no
    // status checks of their own.
    ThrowStatusWrapper status(master->getStatus());
    IAttachment *attachment = connection.attachment();
    const QByteArray sql = query.toUtf8();

    ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
    // A length of 0 makes the engine read the text up to its terminating zero, which QByteArray
    // supplies.
    IStatement *statement
        = attachment->prepare(&status, transaction, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *metadata = statement->getOutputMetadata(&status);
    const unsigned length = metadata->getMessageLength(&status);
    std::vector<unsigned char> message(length);
    std::vector<unsigned char> buffer;

    QElapsedTimer timer;
    timer.start();
    // The cursor gets the same metadata that sized the message, so each fetched row fits it
    // exactly.
    IResultSet *cursor = statement->openCursor(&status, transaction, nullptr, nullptr, metadata, 0);
    // Room for the first 1024 rows only; later growth of the vector is part of the measured time.
    buffer.reserve(std::size_t(length) * 1024);
    std::size_t rows = 0;
    while (cursor->fetchNext(&status, message.data()) == IStatus::RESULT_OK) {
        buffer.insert(buffer.end(), message.begin(), message.end());
        ++rows;
    }
    // A successful close, commit or free also releases its interface, so only the metadata and the
    // status need explicit disposal.
    cursor->close(&status);
    transaction->commit(&status);
    const qint64 elapsed = timer.nsecsElapsed();

    metadata->release();
    statement->free(&status);
    status.dispose();
    if (rows != std::size_t(rowCount))
        qFatal("fetched %zu rows", rows);
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Declared before the connection, so the folder is removed after the connection is destroyed.
    QTemporaryDir folder;
    platform::db::ConnectionParams params;
    params.database = folder.filePath(QStringLiteral("bench.fdb"));
    params.user = QStringLiteral("SYSDBA");
    platform::db::Connection::createDatabase(params, 8192);
    platform::db::Connection connection(params);
    fill(connection);

    // Warm the page cache, then alternate the two so that neither profits from running second.
    timeBare(connection);
    timeOurs(connection);
    std::vector<qint64> ours;
    std::vector<qint64> bare;
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(timeBare(connection));
        ours.push_back(timeOurs(connection));
    }
    // Each list is sorted by itself, so the result is a ratio of two medians, not the median of
    // the per-round ratios.
    std::sort(ours.begin(), ours.end());
    std::sort(bare.begin(), bare.end());
    const double oursMs = double(ours[rounds / 2]) / 1e6;
    const double bareMs = double(bare[rounds / 2]) / 1e6;
    std::printf("rows=%d columns=10 rounds=%d (median)\n", rowCount, rounds);
    std::printf("bare OO API fetch: %.1f ms\n", bareMs);
    std::printf("Query open (fetch-all): %.1f ms\n", oursMs);
    // Above 1 means that Query is slower: 300 ms against 200 ms prints 1.50.
    std::printf("fetch_ratio=%.2f\n", oursMs / bareMs);
    connection.close();
    return 0;
}
