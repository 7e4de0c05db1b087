#pragma once

#include "platform/sheet/workbook.h"

#include <QString>

// Old binary .xls workbooks become .xlsx through the office suite's headless converter.
namespace platform::sheet {

// The converter program is not installed.
class ConverterMissing : public WorkbookError
{
public:
    using WorkbookError::WorkbookError;
};

// Whether the file is an old binary workbook (a compound document), whatever its name.
bool isBinaryWorkbook(const QString &path);

// Converts the workbook at source into an .xlsx file at target, written only when complete. ConverterMissing when
// the converter is not installed, WorkbookError when the conversion fails or does not finish in time.
void convertToXlsx(const QString &source, const QString &target, int timeoutMilliseconds = 180000);

} // namespace platform::sheet
