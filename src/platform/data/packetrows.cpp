#include "packetrows_p.h"

namespace platform::data::packet {

void fail(const QString &sourceName, const QString &problem)
{
    throw DatasetError(QStringLiteral("%1: %2").arg(sourceName, problem));
}

void buildRecords(
    std::vector<Row> &rows, const std::vector<ChangeLogEntry> &changeLog, DataPacket &packet, const QString &sourceName)
{
    // Which earlier row each modification row changes, when the change log says so.
    std::vector<int> modifiedFrom(rows.size() + 1, 0);
    for (const auto &[row, original, state] : changeLog) {
        if (state & rowModified && original > 0 && row > 0 && row <= int(rows.size()))
            modifiedFrom[std::size_t(row)] = original;
    }
    std::vector<RecordPtr> recordOfRow(rows.size() + 1);
    RecordPtr lastVersion; // the row a modification without change-log entry applies to
    std::vector<RecordPtr> changeOrder;
    quint64 serial = 1;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        Row &row = rows[index];
        const int rowNumber = int(index) + 1;
        if (row.state & rowUnused) {
            continue; // a hole left by a row that was dropped
        } else if (row.state & (rowDeleted | rowInserted)) {
            const bool deleted = row.state & rowDeleted;
            auto record = std::make_shared<Record>();
            record->values = std::move(row.values);
            record->status = deleted ? UpdateStatus::Deleted : UpdateStatus::Inserted;
            record->serial = serial++;
            (deleted ? packet.deleted : packet.rows).push_back(record);
            changeOrder.push_back(record);
            recordOfRow[std::size_t(rowNumber)] = record;
            lastVersion = deleted ? RecordPtr() : record;
        } else if (row.state & rowModified) {
            RecordPtr record = lastVersion;
            const int from = modifiedFrom[std::size_t(rowNumber)];
            if (from > 0 && from < rowNumber)
                record = recordOfRow[std::size_t(from)];
            if (!record)
                fail(sourceName, QStringLiteral("row %1: a modification without its original row").arg(rowNumber));
            if (record->status == UpdateStatus::Unmodified) {
                record->original = record->values;
                record->status = UpdateStatus::Modified;
                changeOrder.push_back(record);
            }
            for (std::size_t column = 0; column < row.values.size(); ++column) {
                if (row.present.empty() || row.present[column])
                    record->values[column] = std::move(row.values[column]);
            }
            recordOfRow[std::size_t(rowNumber)] = record;
            lastVersion = record;
        } else {
            auto record = std::make_shared<Record>();
            record->values = std::move(row.values);
            record->serial = serial++;
            packet.rows.push_back(record);
            recordOfRow[std::size_t(rowNumber)] = record;
            lastVersion = (row.state & rowOriginal) ? record : RecordPtr();
        }
    }
    // The change log's order, where it gives one; the rest in document order. Records are told apart by their
    // serials, counted from 1 here.
    std::vector<bool> listed(serial, false);
    for (const auto &[row, original, state] : changeLog) {
        if (row < 1 || row > int(rows.size()))
            fail(sourceName, QStringLiteral("CHANGE_LOG names row %1, which does not exist").arg(row));
        const RecordPtr &record = recordOfRow[std::size_t(row)];
        if (record && record->status != UpdateStatus::Unmodified && !listed[record->serial]) {
            listed[record->serial] = true;
            packet.changes.push_back(record);
        }
    }
    for (const RecordPtr &record : changeOrder) {
        if (!listed[record->serial]) {
            listed[record->serial] = true;
            packet.changes.push_back(record);
        }
    }
}

} // namespace platform::data::packet
