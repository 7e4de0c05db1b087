#pragma once

#include "datapacket.h"

namespace platform::data {

// The binary form of data packets starts with these four bytes.
bool isBinaryDataPacket(const QByteArray &document);

// DatasetError "<sourceName>: <problem>" for a packet that is truncated, has a field type not read here or a value
// that does not fit its field.
DataPacket readBinaryDataPacket(const QByteArray &document, const QString &sourceName);

} // namespace platform::data
