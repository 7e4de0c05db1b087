#pragma once

#include "datapacket.h"

#include <vector>

// What the XML and the binary packet readers share: the rows in document order with their states, and how they
// become records, deleted records and the change log.
namespace platform::data::packet {

enum RowState { rowOriginal = 1, rowDeleted = 2, rowInserted = 4, rowModified = 8, rowUnused = 0x20 };

struct Row
{
    int state = 0;
    std::vector<Value> values;
    std::vector<bool> present; // for modification rows: which fields they carry
};

// "row original-row state", rows numbered from 1 in document order.
struct ChangeLogEntry
{
    int row = 0;
    int original = 0;
    int state = 0;
};

// DatasetError "<sourceName>: <problem>".
[[noreturn]] void fail(const QString &sourceName, const QString &problem);

// Fills the packet's rows, deleted rows and changes (in the change log's order where it gives one).
void buildRecords(std::vector<Row> &rows, const std::vector<ChangeLogEntry> &changeLog, DataPacket &packet,
    const QString &sourceName);

} // namespace platform::data::packet
