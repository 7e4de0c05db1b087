#pragma once

#include "platform/sheet/workbook.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

// A new .xlsx workbook of one sheet, built cell by cell and saved in one go.
namespace platform::sheet {

class NewWorkbook
{
public:
    // Adds a cell format: the default format with the number-format text replaced; returns its index.
    int addFormat(const QString &numberFormat);

    // Rows and columns counted from 1; a later value of the same cell replaces the earlier one.
    void setText(int row, int column, const QString &text, int format = 0);
    void setNumber(int row, int column, double value, int format = 0);
    // A number given as text with a dot for decimals ("1234.56"), for amounts kept out of floating point.
    void setNumber(int row, int column, const QString &decimal, int format = 0);
    void setDate(int row, int column, const QDate &date, int format = 0);

    // Writes the workbook, replacing a file of that name; WorkbookError when it cannot be written.
    void save(const QString &path) const;

private:
    struct Cell
    {
        QString value;
        int format = 0;
        bool text = false;
    };
    void put(int row, int column, Cell cell);
    QByteArray sheetXml() const;
    QByteArray stylesXml() const;

    QStringList m_formats;
    QMap<int, QMap<int, Cell>> m_rows;
};

} // namespace platform::sheet
