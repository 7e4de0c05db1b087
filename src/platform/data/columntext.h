#pragma once

#include "dataset.h"

#include <QString>

namespace platform::data {

// A column's "text as read": the text a field gave on a Brazilian installation of the accounting system, which
// the court files and the checks were written against. Fixed rules, never the process locale:
//   NULL                       empty text
//   integers                   digits, "-" for negatives
//   NUMERIC/DECIMAL, currency  shortest form with decimal comma, no thousands separator: 1234,5  0  -0,25
//   FLOAT/DOUBLE               15 significant digits, decimal comma; exponent form "1,5E20" / "1E-6" outside
//                              the range 0,00001 .. 15 integer digits
//   DATE                       dd/mm/yyyy
//   TIME                       hh:mm:ss
//   TIMESTAMP                  dd/mm/yyyy hh:mm:ss, the date alone when the time is midnight
//   CHAR                       without its trailing blanks; VARCHAR and text BLOBs unchanged
//   BOOLEAN                    True / False
//   binary BLOB                its bytes read as Windows-1252
QString columnText(const Value &value, FieldType type = FieldType::Unknown);
QString columnText(const Field &field);

} // namespace platform::data
