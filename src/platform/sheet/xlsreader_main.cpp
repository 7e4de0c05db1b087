// kavo-xls-reader <file>: reads a workbook of the binary .xls form and writes its cells to standard output. The
// program runs it as a child process with memory and time limits, so a malformed workbook that makes the reading
// library crash or run away ends this process, never the program. Exit status 0 with the cells, 1 when the file
// cannot be read as a workbook.

#include "worksheet_p.h"

#include <QDataStream>
#include <QDate>
#include <QFile>

#include <freexl.h>

#include <cstdio>
#include <memory>

namespace {

using platform::sheet::Worksheet;

QString cellText(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return platform::sheet::numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        const QString text = QString::fromUtf8(value.value.text_value);
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : text;
    }
    default:
        return {};
    }
}

bool readSheets(const char *path, QList<Worksheet> &result)
{
    const void *handle = nullptr;
    if (freexl_open(path, &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return false;
    }
    const std::unique_ptr<const void, int (*)(const void *)> guard(handle, freexl_close);
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return false;
    for (unsigned short index = 0; index < sheets; ++index) {
        Worksheet sheet;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, index) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            return false;
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, row, column, &value) == FREEXL_OK)
                    sheet.setCell(int(row) + 1, column + 1, cellText(value));
            }
        }
        result.append(sheet);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 1;
    QList<Worksheet> sheets;
    if (!readSheets(argv[1], sheets))
        return 1;
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 1;
    QDataStream stream(&output);
    platform::sheet::detail::writeSheets(stream, sheets);
    output.close();
    return stream.status() == QDataStream::Ok ? 0 : 1;
}
