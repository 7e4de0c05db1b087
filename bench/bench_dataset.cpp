// Data-packet load speed: ClientDataSet::loadFromFile (parse, convert every value, build the rows) against a bare
// QXmlStreamReader pass over the same file that reads every attribute. Also times a two-field index over the
// loaded rows, and the load of 200,000 changed rows (a change log) against the same rows without a change log.
// Then rows appended one by one to a dataset ordered by the same two-field index, 100,000 of them and a quarter of
// that: indexed_append_growth=<cost per row of all / cost per row of a quarter>, 1 when the cost grows with the rows.
// Last line: packet_load_ratio=<ours/bare>.

#include "platform/data/clientdataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace platform::data;

namespace {

constexpr int rowCount = 100000;
constexpr int rounds = 5;
constexpr int changedRows = 200000;
constexpr int appendRounds = 2;

void fillRows(ClientDataSet &dataset, int rows, const QString &index = {})
{
    dataset.fieldDefs() = {
        FieldDef { QStringLiteral("ID"), FieldType::Integer },
        FieldDef { QStringLiteral("EMPRESA"), FieldType::SmallInt },
        FieldDef { QStringLiteral("FICHA"), FieldType::Integer },
        FieldDef { QStringLiteral("CODIGO"), FieldType::String, 30 },
        FieldDef { QStringLiteral("NOME"), FieldType::String, 60 },
        FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 },
        FieldDef { QStringLiteral("SALDO"), FieldType::Currency },
        FieldDef { QStringLiteral("DATA"), FieldType::Date },
        FieldDef { QStringLiteral("ATIVO"), FieldType::Boolean },
        FieldDef { QStringLiteral("ALTERADO"), FieldType::DateTime },
    };
    dataset.createDataset();
    dataset.setLogChanges(false);
    if (!index.isEmpty())
        dataset.setIndexFieldNames(index);
    const QDate start(2026, 1, 1);
    for (int row = 0; row < rows; ++row) {
        dataset.appendRecord({ row, row % 7, row % 997,
            QStringLiteral("1.1.%1.%2.01").arg(row % 9).arg(row % 97, 2, 10, QLatin1Char('0')),
            QStringLiteral("FORNECEDOR %1 - SERVICOS PRESTADOS").arg(row % 5000), Decimal { qint64(row) * 137, 2 },
            Currency::fromUnits(10000000000 - qint64(row) * 5000), start.addDays(row % 365), row % 3 != 0,
            QDateTime(start.addDays(row % 365), QTime(row % 24, row % 60, row % 60, row % 1000)) });
    }
}

void writePacket(const QString &fileName)
{
    ClientDataSet dataset;
    fillRows(dataset, rowCount);
    dataset.saveToFile(fileName);
}

// changedRows changes in one log, each row changed once (half of them modified, one in twenty deleted, the rest
// inserted), and the same final rows saved without a change log. Returns the time the save of the change log took.
qint64 writeChangedPackets(const QString &changedName, const QString &plainName)
{
    ClientDataSet dataset;
    constexpr int modified = changedRows / 2;
    constexpr int deleted = changedRows / 20;
    fillRows(dataset, modified + deleted);
    dataset.setLogChanges(true);
    dataset.first();
    for (int row = 0; row < modified + deleted; ++row) {
        if (row % 11 == 10) {
            dataset.remove(); // moves on to the next row
            continue;
        }
        dataset.edit();
        dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ALTERADO %1").arg(row));
        dataset.post();
        dataset.next();
    }
    for (int added = dataset.changeCount(); added < changedRows; ++added)
        dataset.appendRecord(
            { changedRows + added, 1, 2, QStringLiteral("9.9"), QStringLiteral("NOVO %1").arg(added) });
    if (dataset.changeCount() != changedRows)
        qFatal("%d changes", dataset.changeCount());
    QElapsedTimer timer;
    timer.start();
    dataset.saveToFile(changedName);
    const qint64 elapsed = timer.nsecsElapsed();
    dataset.mergeChangeLog();
    dataset.saveToFile(plainName);
    return elapsed;
}

qint64 timeLoad(const QString &fileName, int expectedChanges)
{
    ClientDataSet dataset;
    QElapsedTimer timer;
    timer.start();
    dataset.loadFromFile(fileName);
    const qint64 elapsed = timer.nsecsElapsed();
    if (dataset.changeCount() != expectedChanges)
        qFatal("loaded %d changes", dataset.changeCount());
    return elapsed;
}

qint64 timeOurs(const QString &fileName, ClientDataSet &dataset)
{
    QElapsedTimer timer;
    timer.start();
    dataset.loadFromFile(fileName);
    const qint64 elapsed = timer.nsecsElapsed();
    if (dataset.recordCount() != rowCount)
        qFatal("loaded %d rows", dataset.recordCount());
    return elapsed;
}

qint64 timeBare(const QString &fileName)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the packet");
    const QByteArray document = file.readAll();
    QXmlStreamReader xml(document);
    qsizetype characters = 0;
    int rows = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"ROW")
            ++rows;
        for (const QXmlStreamAttribute &attribute : xml.attributes())
            characters += attribute.value().size();
    }
    const qint64 elapsed = timer.nsecsElapsed();
    if (xml.hasError() || rows != rowCount || characters == 0)
        qFatal("bare pass: %s, %d rows", qPrintable(xml.errorString()), rows);
    return elapsed;
}

// Rows appended one by one to a dataset ordered by a two-field index, until the first read by position.
qint64 timeIndexedAppends(int rows)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < appendRounds; ++round) {
        ClientDataSet dataset;
        QElapsedTimer timer;
        timer.start();
        fillRows(dataset, rows, QStringLiteral("EMPRESA;NOME"));
        dataset.first();
        best = std::min(best, timer.nsecsElapsed());
        if (dataset.recordCount() != rows)
            qFatal("appended %d rows", dataset.recordCount());
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("PACOTE.XML"));
    writePacket(fileName);

    qint64 ours = std::numeric_limits<qint64>::max();
    qint64 bare = std::numeric_limits<qint64>::max();
    ClientDataSet dataset;
    for (int round = 0; round < rounds; ++round) {
        bare = std::min(bare, timeBare(fileName));
        ours = std::min(ours, timeOurs(fileName, dataset));
    }

    qint64 index = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        dataset.setIndexFieldNames(QString());
        dataset.first();
        QElapsedTimer timer;
        timer.start();
        dataset.setIndexFieldNames(QStringLiteral("EMPRESA;NOME"));
        dataset.first();
        index = std::min(index, timer.nsecsElapsed());
    }

    std::printf("packet_bytes=%lld rows=%d fields=10\n", static_cast<long long>(QFile(fileName).size()), rowCount);
    std::printf("bare_load_ms=%.1f\n", bare / 1e6);
    std::printf("packet_load_ms=%.1f\n", ours / 1e6);
    std::printf("index_two_fields_ms=%.1f\n", index / 1e6);

    const QString changedName = folder.filePath(QStringLiteral("ALTERADO.XML"));
    const QString plainName = folder.filePath(QStringLiteral("SEM_LOG.XML"));
    const qint64 changedSave = writeChangedPackets(changedName, plainName);
    qint64 changed = std::numeric_limits<qint64>::max();
    qint64 plain = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        changed = std::min(changed, timeLoad(changedName, changedRows));
        plain = std::min(plain, timeLoad(plainName, 0));
    }
    std::printf("changelog_save_ms=%.1f\n", changedSave / 1e6);
    std::printf("changelog_load_ms=%.1f plain_load_ms=%.1f\n", changed / 1e6, plain / 1e6);
    std::printf("changelog_load_ratio=%.2f\n", double(changed) / double(plain));
    const qint64 appends = timeIndexedAppends(rowCount);
    const qint64 quarterAppends = timeIndexedAppends(rowCount / 4);
    std::printf("indexed_append_ms=%.1f indexed_append_quarter_ms=%.1f\n", appends / 1e6, quarterAppends / 1e6);
    std::printf(
        "indexed_append_growth=%.2f\n", (double(appends) / rowCount) / (double(quarterAppends) / (rowCount / 4)));
    std::printf("packet_load_ratio=%.2f\n", double(ours) / double(bare));
    return 0;
}
