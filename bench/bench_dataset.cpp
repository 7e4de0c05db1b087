// Data-packet load speed: ClientDataSet::loadFromFile (parse, convert every value, build the rows) against a bare
// QXmlStreamReader pass over the same file that reads every attribute. Also times a two-field index over the
// loaded rows. Last line: packet_load_ratio=<ours/bare>.

#include "platform/data/clientdataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

using namespace platform::data;

namespace {

constexpr int rowCount = 100000;
constexpr int rounds = 5;

void writePacket(const QString &fileName)
{
    ClientDataSet dataset;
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
    const QDate start(2026, 1, 1);
    for (int row = 0; row < rowCount; ++row) {
        dataset.appendRecord({ row, row % 7, row % 997,
            QStringLiteral("1.1.%1.%2.01").arg(row % 9).arg(row % 97, 2, 10, QLatin1Char('0')),
            QStringLiteral("FORNECEDOR %1 - SERVICOS PRESTADOS").arg(row % 5000), Decimal { qint64(row) * 137, 2 },
            Currency::fromUnits(10000000000 - qint64(row) * 5000), start.addDays(row % 365), row % 3 != 0,
            QDateTime(start.addDays(row % 365), QTime(row % 24, row % 60, row % 60, row % 1000)) });
    }
    dataset.saveToFile(fileName);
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
    std::printf("packet_load_ratio=%.2f\n", double(ours) / double(bare));
    return 0;
}
