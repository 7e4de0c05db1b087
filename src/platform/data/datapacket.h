#pragma once

#include "dataset.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The XML form of client-dataset data packets:
//
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
//   <FIELD attrname="CODIGO" fieldtype="string" WIDTH="30"/>...</FIELDS><PARAMS CHANGE_LOG="..."/></METADATA>
//   <ROWDATA><ROW CODIGO="1.1" .../>...</ROWDATA></DATAPACKET>
//
// A null value is an absent attribute. Field types: string (SUBTYPE FixedChar), string.uni, i1/i2/i4/i8, ui1/ui2/
// ui4, boolean (TRUE/FALSE), r4/r8 (SUBTYPE Money: currency), fixed/fixedFMT (WIDTH digits, DECIMALS), date
// (yyyymmdd), time (hh:nn:sssss, seconds and milliseconds together), dateTime/SQLdateTime (yyyymmddThh:nn:sssss),
// bin.hex (SUBTYPE Text: the text itself; other subtypes: Base64).
// Change log: RowState 4 inserted row, 1 the fetched values of a modified row followed by 8 its changed fields
// (an empty attribute: the value was cleared), 2 a deleted row with its fetched values; PARAMS CHANGE_LOG lists
// the changes as triples "row original-row state" (rows numbered from 1 in ROWDATA).
// Encoding: a document that declares UTF-8 is UTF-8 throughout. Without a declaration, texts of string and
// bin.hex Text fields are Windows-1252 bytes (the form written here; characters outside the code page are
// written as character references) and string.uni texts UTF-8.
namespace platform::data {

struct DataPacket
{
    FieldDefs fieldDefs;
    std::vector<RecordPtr> rows; // live rows in natural order, with their status and fetched values
    std::vector<RecordPtr> deleted; // deleted rows with their fetched values
    std::vector<RecordPtr> changes; // changed records (live and deleted), in the order they were changed
};

// DatasetError "<sourceName>: <problem>" for anything that is not a readable packet.
DataPacket readDataPacket(const QByteArray &document, const QString &sourceName);
QByteArray writeDataPacket(const DataPacket &packet);

} // namespace platform::data
