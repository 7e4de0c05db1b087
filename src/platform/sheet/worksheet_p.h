#pragma once

// Internal to the workbook readers: the cells of .xls workbooks travel from the reading helper process to the
// program as a stream.

#include "workbook.h"

class QDataStream;

namespace platform::sheet::detail {

void writeSheets(QDataStream &stream, const QList<Worksheet> &sheets);
// False when the stream is no complete list of sheets.
bool readSheets(QDataStream &stream, QList<Worksheet> &sheets);

} // namespace platform::sheet::detail
