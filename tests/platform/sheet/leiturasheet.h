#pragma once

#include "platform/sheet/workbook.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Reading saved workbooks back in tests: a row of a sheet as texts, and the number format of every cell.
namespace testsheet {

// Columns 1 to `colunas` of a row.
QStringList linha(const platform::sheet::Worksheet &folha, int numero, int colunas);

// The number-format text of every cell of the first sheet of an .xlsx, by reference ("A1"), read from the saved
// sheet and style parts.
QHash<QString, QString> formatosDasCelulas(const QString &arquivo);

} // namespace testsheet
