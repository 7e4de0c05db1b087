/*
 * Collects cells in memory and writes them out as a minimal one-sheet .xlsx package. The setters
 * turn each value into the text that the sheet's XML will hold and pass it through one checked
 * entry point into maps ordered by row and column. Saving joins fixed package parts with the
 * generated styles and sheet, zips them in memory and writes the file at the end. A format has to
 * be added before a cell can use its index.
 */
#include "newworkbook.h"

#include "ooxml.h"

#include <QBuffer>
#include <QRegularExpression>

#include <quazip.h>
#include <quazipfile.h>

namespace platform::sheet {

namespace {

// Each part that save() writes needs a content type here, by extension or by name. A new kind of
// part has to be added both here and to the entries in save().
const char contentTypes[]
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "</Types>";

const char packageRels[]
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"xl/workbook.xml\"/>"
      "</Relationships>";

// The sheet's r:id has to match the worksheet relationship in workbookRels, here rId1, because
// that is how a reader finds the sheet's part.
const char workbookXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                           "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                           "</workbook>";

const char workbookRels[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                            "Target=\"worksheets/sheet1.xml\"/>"
                            "<Relationship Id=\"rId2\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                            "Target=\"styles.xml\"/>"
                            "</Relationships>";

} // namespace

// The index is the size after appending, so the first format gets 1 and 0 stays the default. The
// same text added twice gets two indexes.
int NewWorkbook::addFormat(const QString &numberFormat)
{
    m_formats.append(numberFormat);
    return int(m_formats.size());
}

// The common gate of the setters. A format index may equal the number of formats, since index n
// means the n-th added one: with two formats, 0, 1 and 2 pass and 3 throws.
void NewWorkbook::put(int row, int column, Cell cell)
{
    if (row < 1 || column < 1)
        throw WorkbookError(QStringLiteral("Célula fora da planilha."));
    if (cell.format < 0 || cell.format > m_formats.size())
        throw WorkbookError(QStringLiteral("Formato de célula inexistente."));
    m_rows[row][column] = std::move(cell);
}

void NewWorkbook::setText(int row, int column, const QString &text, int format)
{
    put(row, column, { text, format, true });
}

// The shortest form that reads back as the same double is stored, so 0.1 is written as "0.1" and
// not as a long run of digits.
void NewWorkbook::setNumber(int row, int column, double value, int format)
{
    put(row, column, { QString::number(value, 'g', QLocale::FloatingPointShortest), format, false });
}

// Accepts an optional minus, digits and an optional dot with digits: "-12.50" passes, while "1,5",
// ".5", "+1" and "1e3" throw. The check matters because sheetXml() puts numbers into the XML
// without escaping them. The text is kept as given, trailing zeros included.
void NewWorkbook::setNumber(int row, int column, const QString &decimal, int format)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(decimal).hasMatch())
        throw WorkbookError(QStringLiteral("Valor numérico inválido: %1").arg(decimal));
    put(row, column, { decimal, format, false });
}

// The date is stored as a plain number, so the cell needs a date format to show as a date. 1 March
// 1900 becomes 61 and 1 January 2024 becomes 45292.
void NewWorkbook::setDate(int row, int column, const QDate &date, int format)
{
    // Days since the spreadsheet epoch, which counts 1900 as a leap year.
    put(row, column, { QString::number(QDate(1899, 12, 30).daysTo(date)), format, false });
}

// The maps iterate by ascending key, so rows and cells come out in the order the sheet format
// requires, whatever the order of the setter calls.
QByteArray NewWorkbook::sheetXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                 "<sheetData>");
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        xml += QStringLiteral("<row r=\"%1\">").arg(row.key());
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            const QString reference = ooxml::columnName(cell.key()) + QString::number(row.key());
            // Format 0 is the default cell format, so the attribute is left out for it.
            const QString style = cell->format ? QStringLiteral(" s=\"%1\"").arg(cell->format) : QString();
            // Text is written inline, so the package needs no shared strings part. The space
            // attribute keeps leading and trailing blanks. The three arguments are replaced in a
            // single pass, so a "%1" typed in the cell's text is not taken for a placeholder.
            if (cell->text)
                xml += QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                           .arg(reference, style, ooxml::xmlText(cell->value));
            else
                xml += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(reference, style, cell->value);
        }
        xml += QStringLiteral("</row>");
    }
    xml += QStringLiteral("</sheetData></worksheet>");
    return xml.toUtf8();
}

QByteArray NewWorkbook::stylesXml() const
{
    // Custom number formats start at 164; cell format 0 is the default, n the n-th added format.
    QString numFmts, xfs;
    for (int i = 0; i < m_formats.size(); ++i) {
        // The number goes in before the format text, so that a percent sign followed by a digit in
        // that text is not filled in by a later arg().
        numFmts += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>")
                       .arg(164 + i)
                       .arg(ooxml::xmlText(m_formats.at(i)));
        xfs += QStringLiteral("<xf numFmtId=\"%1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                              "applyNumberFormat=\"1\"/>")
                   .arg(164 + i);
    }
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    if (!m_formats.isEmpty())
        xml += QStringLiteral("<numFmts count=\"%1\">%2</numFmts>").arg(m_formats.size()).arg(numFmts);
    // The cell formats refer to font, fill and border 0, so these lists cannot be empty.
    // Spreadsheet programs reserve the first two fills for none and gray125. The cell format count
    // is one more than the added formats because of the default in front: with two formats it is
    // 3, using number formats 0, 164 and 165.
    xml += QStringLiteral(
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
        "</cellStyleXfs>"
        "<cellXfs count=\"%1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>%2"
        "</cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>")
               .arg(m_formats.size() + 1)
               .arg(xfs);
    return xml.toUtf8();
}

// The package is completed in a memory buffer before the target is touched, so an error while
// zipping leaves an existing file of that name as it was.
void NewWorkbook::save(const QString &path) const
{
    const QString failure = QStringLiteral("Não foi possível gravar a planilha %1.").arg(path);
    QBuffer buffer;
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        throw WorkbookError(failure);
    const QList<std::pair<QString, QByteArray>> entries {
        { QStringLiteral("[Content_Types].xml"), QByteArray(contentTypes) },
        { QStringLiteral("_rels/.rels"), QByteArray(packageRels) },
        { QStringLiteral("xl/workbook.xml"), QByteArray(workbookXml) },
        { QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArray(workbookRels) },
        { QStringLiteral("xl/styles.xml"), stylesXml() },
        { QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml() },
    };
    for (const auto &[name, data] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(data) != data.size())
            throw WorkbookError(failure);
        file.close();
        // Closing finishes the entry, so its error code is checked after the close and not only
        // after the write.
        if (file.getZipError() != 0)
            throw WorkbookError(failure);
    }
    // Closing writes the zip's central directory; the buffer is not a readable package before
    // that.
    zip.close();
    if (zip.getZipError() != 0)
        throw WorkbookError(failure);
    ooxml::writeWhole(path, buffer.data());
}

} // namespace platform::sheet
