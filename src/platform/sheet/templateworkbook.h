#pragma once

#include "platform/sheet/workbook.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class QuaZip;

// Filling the cells of an existing .xlsx workbook (a template handed out by someone else) without disturbing it.
namespace platform::sheet {

// A cell's value: empty, a text, a number (kept as its decimal text), a truth value or an error code.
class CellValue
{
public:
    enum class Kind { Empty, Text, Number, Boolean, Error };

    CellValue() = default;
    static CellValue text(const QString &text);
    // A number written with a dot for decimals ("-1234.5"), so amounts never pass through floating point;
    // WorkbookError when the text is no such number.
    static CellValue number(const QString &decimal);

    Kind kind() const { return m_kind; }
    // The text, the number's decimal text, "1"/"0" or the error code; empty for an empty cell.
    QString content() const { return m_content; }
    // Numbers compare by value, the rest by kind and content.
    bool operator==(const CellValue &other) const;

private:
    friend class TemplateWorkbook;
    CellValue(Kind kind, QString content);

    Kind m_kind = Kind::Empty;
    QString m_content;
};

// An existing .xlsx workbook whose active sheet takes new cell values. Saving rewrites only the changed cells of
// that sheet's part, leaves every formula of every sheet without its saved result and asks the spreadsheet program
// for a full calculation when the workbook is opened (so that no formula shows a result saved before the filling,
// whether or not the program honours that request): styles, formulas and every other part of the file are copied
// as they are.
class TemplateWorkbook
{
public:
    // Which sheet takes the values: the one the workbook opens on, or the first of the workbook.
    enum class Sheet { Active, First };

    // WorkbookError when the file is no readable .xlsx workbook.
    explicit TemplateWorkbook(const QString &path, Sheet sheet = Sheet::Active);

    QString path() const { return m_path; }
    QString activeSheetName() const { return m_sheetName; }

    // Rows and columns counted from 1.
    CellValue value(int row, int column) const;
    // Sets the cell's value keeping its format (a new cell takes its row's or else its column's format); false when
    // the cell already holds that value. WorkbookError when the cell is outside the sheet or holds a formula, which
    // is kept.
    bool setValue(int row, int column, const CellValue &value);

    // Writes the workbook over its file (or to another path) in one go. WorkbookError, the file untouched, when the
    // file is read-only, open in an office program or cannot be written.
    void save() const { save(m_path); }
    void save(const QString &path) const;

private:
    struct Cell
    {
        CellValue value;
        bool formula = false;
    };
    void readWorkbook(QuaZip &zip, Sheet sheet);
    void readSheet(const QByteArray &xml, const QStringList &sharedStrings);
    QByteArray patchedSheet() const;
    // The workbook part with fullCalcOnLoad set in its calculation properties.
    static QByteArray fullCalculationOnLoad(const QByteArray &workbook);
    // A sheet part without the saved results of its formula cells; the same bytes when it has none.
    static QByteArray withoutFormulaResults(const QByteArray &sheet);
    QString styleOfNewCell(int row, int column) const;

    QString m_path;
    QString m_sheetName;
    QString m_sheetPart;
    QStringList m_sheetParts; // every sheet's part
    QByteArray m_sheetXml;
    QMap<int, QMap<int, Cell>> m_cells;
    QHash<int, QString> m_rowStyles;
    QMap<int, std::pair<int, QString>> m_columnStyles; // first column -> (last column, style)
    QMap<int, QMap<int, CellValue>> m_changes;
};

} // namespace platform::sheet
