#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// Reading the cells of a workbook as text: the binary .xls form and the zipped XML .xlsx form behind one interface.
namespace platform::sheet {

// A workbook that cannot be read or written; what() is the message in UTF-8.
class WorkbookError : public std::runtime_error
{
public:
    explicit WorkbookError(QString message)
        : std::runtime_error(message.toStdString())
        , m_message(std::move(message))
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One sheet's cells as text, by row and column counted from 1. A number is its digits (a decimal comma when it has a
// fraction), a date "dd/mm/yyyy", an empty cell an empty text. Only the cells that hold a text take memory.
class Worksheet
{
public:
    // The row of the last used cell.
    int rowCount() const { return m_rows.isEmpty() ? 0 : m_rows.lastKey(); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    // Every cell that holds a text: row -> column -> text.
    const QMap<int, QMap<int, QString>> &cells() const { return m_rows; }

private:
    QMap<int, QMap<int, QString>> m_rows;
};

class WorkbookReader
{
public:
    virtual ~WorkbookReader() = default;
    // Every sheet, in the workbook's order; WorkbookError when the file cannot be read as a workbook.
    virtual QList<Worksheet> read(const QString &path) = 0;
};

// The reader for the file's form: .xlsx (and any zip container) or .xls.
std::unique_ptr<WorkbookReader> readerFor(const QString &path);
QList<Worksheet> readWorkbook(const QString &path);

// A number as a cell's text: whole numbers without decimals, others with a decimal comma.
QString numberText(double value);

} // namespace platform::sheet
