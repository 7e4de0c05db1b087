/*
 * Opens an existing .xlsx workbook, lets cells of one sheet be filled, and saves a copy that keeps
 * the rest of the package. The constructor finds the sheet and reads its values, formulas and
 * default styles; setValue() records what differs. Saving patches the sheet's original XML text at
 * the changed places instead of generating it anew, drops stored formula results and asks for
 * recalculation on load. Other zip entries are copied from the source file, which is opened again
 * and so must still be at its path.
 */
#include "templateworkbook.h"

#include "ooxml.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace platform::sheet {

// --- CellValue ---

CellValue::CellValue(Kind kind, QString content)
    : m_kind(kind)
    , m_content(std::move(content))
{
}

CellValue CellValue::text(const QString &text)
{
    return { Kind::Text, text };
}

// Checks the decimal form up front, as the content later goes into the sheet as written. "10.50"
// is kept with its zero; "1,5" and "1e3" throw.
CellValue CellValue::number(const QString &decimal)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(decimal).hasMatch())
        throw WorkbookError(QStringLiteral("Valor numérico inválido: %1").arg(decimal));
    return { Kind::Number, decimal };
}

bool CellValue::operator==(const CellValue &other) const
{
    if (m_kind != other.m_kind)
        return false;
    // Numbers compare by value and not by spelling, so "1.5" equals "1.50" and setValue() sees no
    // change between them. The other kinds compare their text exactly.
    if (m_kind == Kind::Number)
        return m_content.toDouble() == other.m_content.toDouble();
    return m_content == other.m_content;
}

// --- Reading ---

namespace {

// The workbook part, which lists the sheets and holds the calculation properties.
const QString workbookEntry = QStringLiteral("xl/workbook.xml");

QString notAWorkbook(const QString &path)
{
    return QStringLiteral("O arquivo %1 não é uma planilha .xlsx.").arg(path);
}

// Cells refer to shared strings by position, so an item without text still takes its place in the
// list as an empty string.
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"si")
            strings.append(ooxml::inlineText(reader));
    }
    return strings;
}

// The attribute of that local name, whatever its prefix (the sheet's relationship id is "r:id").
QString attribute(const QXmlStreamAttributes &attributes, QStringView name)
{
    for (const QXmlStreamAttribute &item : attributes) {
        if (item.name() == name)
            return item.value().toString();
    }
    return {};
}

} // namespace

// readWorkbook() has to run first, because it sets the sheet part that is read next. The shared
// strings part is optional: without it the list is empty. An error from any of these steps is
// raised again with the file's name in front.
TemplateWorkbook::TemplateWorkbook(const QString &path, Sheet sheet)
    : m_path(path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        throw WorkbookError(notAWorkbook(path));
    try {
        readWorkbook(zip, sheet);
        m_sheetXml = ooxml::zipEntry(zip, m_sheetPart);
        readSheet(m_sheetXml, sharedStrings(ooxml::zipEntry(zip, QStringLiteral("xl/sharedStrings.xml"), false)));
    } catch (const WorkbookError &error) {
        throw WorkbookError(notAWorkbook(path) + u' ' + error.message());
    }
}

void TemplateWorkbook::readWorkbook(QuaZip &zip, Sheet sheet)
{
    const QHash<QString, QString> targets
        = ooxml::relationshipTargets(ooxml::zipEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
    QXmlStreamReader reader(ooxml::zipEntry(zip, workbookEntry));
    int active = -1;
    QList<std::pair<QString, QString>> sheets; // name, relationship id
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // Only the first view counts, as a workbook may list several. A view without an active tab
        // yields 0, the first sheet.
        if (reader.name() == u"workbookView" && active < 0)
            active = reader.attributes().value(QLatin1String("activeTab")).toInt();
        else if (reader.name() == u"sheet")
            sheets.append({ attribute(reader.attributes(), u"name"), attribute(reader.attributes(), u"id") });
    }
    if (reader.hasError() || sheets.isEmpty())
        throw WorkbookError(QStringLiteral("Lista de planilhas ilegível."));
    // An index outside the list falls back to the first sheet: with no view it is -1, and an
    // active tab of 7 among three sheets has no match either.
    const auto &[name, id] = sheets.value(sheet == Sheet::First ? 0 : active, sheets.first());
    if (!targets.contains(id))
        throw WorkbookError(QStringLiteral("Planilha sem conteúdo: ") + name);
    // The parts of the whole list are kept, not just the chosen sheet's, because save() also
    // clears formula results on the other sheets.
    for (const auto &item : sheets) {
        if (targets.contains(item.second))
            m_sheetParts.append(ooxml::workbookPart(targets.value(item.second)));
    }
    m_sheetName = name;
    m_sheetPart = ooxml::workbookPart(targets.value(id));
}

// Fills the cell map and the row and column styles from the sheet's XML. Positions may be left out
// in the file, in which case a row or cell follows the one before it. SheetPatcher counts in the
// same way, and the two have to agree, or a value would be written to another cell than the one
// read.
void TemplateWorkbook::readSheet(const QByteArray &xml, const QStringList &strings)
{
    QXmlStreamReader reader(xml);
    int row = 0;
    int column = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // Each range is stored under its first column, with its last column and style, for the
        // lookup in styleOfNewCell(). Style 0 is the default and needs no entry.
        if (reader.name() == u"col") {
            const QString style = attributes.value(QLatin1String("style")).toString();
            if (!style.isEmpty() && style != u"0")
                m_columnStyles.insert(attributes.value(QLatin1String("min")).toInt(),
                    { attributes.value(QLatin1String("max")).toInt(), style });
        } else if (reader.name() == u"row") {
            const int given = attributes.value(QLatin1String("r")).toInt();
            row = given > 0 ? given : row + 1;
            column = 0;
            const QStringView custom = attributes.value(QLatin1String("customFormat"));
            // A row's style applies to new cells only when the row is marked as having a custom
            // format.
            if (custom == u"1" || custom == u"true")
                m_rowStyles.insert(row, attributes.value(QLatin1String("s")).toString());
        } else if (reader.name() == u"c") {
            const int given = ooxml::columnNumber(attributes.value(QLatin1String("r")));
            column = given > 0 ? given : column + 1;
            const QString type = attributes.value(QLatin1String("t")).toString();
            Cell cell;
            QString raw;
            // Reads up to the cell's own end tag. Only the presence of a formula is noted, which
            // is enough for setValue() to refuse the cell.
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement() && reader.name() == u"f")
                    cell.formula = true;
                else if (reader.isStartElement() && reader.name() == u"v")
                    raw = reader.readElementText();
                else if (reader.isStartElement() && reader.name() == u"is")
                    raw = ooxml::inlineText(reader);
                else if (reader.isEndElement() && reader.name() == u"c")
                    break;
            }
            // For a shared string the raw content is an index into the list, and an index beyond
            // its end gives empty text. For the other types it is the value itself.
            if (type == u"s")
                cell.value = CellValue(CellValue::Kind::Text, strings.value(raw.toInt()));
            else if (type == u"inlineStr" || type == u"str")
                cell.value = CellValue(CellValue::Kind::Text, raw);
            else if (type == u"b")
                cell.value = CellValue(CellValue::Kind::Boolean, raw);
            else if (type == u"e")
                cell.value = CellValue(CellValue::Kind::Error, raw);
            else if (!raw.isEmpty())
                cell.value = CellValue(CellValue::Kind::Number, raw);
            m_cells[row][column] = cell;
        }
    }
    // The reader also stops at malformed XML, so the end of the loop alone does not show that the
    // whole sheet was read.
    if (reader.hasError())
        throw WorkbookError(QStringLiteral("Planilha com XML inválido: ") + m_sheetName);
}

// Looks up copies with defaults, so asking for an absent row or column adds nothing to the map.
CellValue TemplateWorkbook::value(int row, int column) const
{
    return m_cells.value(row).value(column).value;
}

// Returns whether the cell changed. The new value goes both into the cells, where value() finds
// it, and into the changes, which are what gets written. The range check comes first because the
// lookup below creates an absent cell.
bool TemplateWorkbook::setValue(int row, int column, const CellValue &value)
{
    if (row < 1 || row > ooxml::maximumRow || column < 1 || column > ooxml::maximumColumn)
        throw WorkbookError(
            QStringLiteral("A célula da linha %1, coluna %2 fica fora da planilha.").arg(row).arg(column));
    Cell &cell = m_cells[row][column];
    if (cell.formula)
        throw WorkbookError(
            QStringLiteral("A célula %1%2 tem fórmula, que é mantida.").arg(ooxml::columnName(column)).arg(row));
    // An equal value is not recorded, so filling in what is already there leaves the sheet's XML
    // untouched.
    if (cell.value == value)
        return false;
    cell.value = value;
    m_changes[row][column] = value;
    return true;
}

// The row's style wins over the column's. The column lookup takes the last range starting at or
// before the column and then checks its end: with ranges 2 to 4 and 6 to 6, column 5 finds the
// first range, lies past its end and gets no style.
QString TemplateWorkbook::styleOfNewCell(int row, int column) const
{
    if (m_rowStyles.contains(row))
        return m_rowStyles.value(row);
    auto range = m_columnStyles.upperBound(column);
    if (range == m_columnStyles.cbegin())
        return {};
    --range;
    return column <= range->first ? range->second : QString();
}

// --- Writing ---

namespace {

// Builds one complete cell element, with the prefix the sheet uses for its own elements. An empty
// value still gives an element, so that a cleared cell keeps its style.
QString cellXml(const QString &prefix, int row, int column, const QString &style, const CellValue &value)
{
    QString xml = u'<' + prefix + QStringLiteral("c r=\"") + ooxml::columnName(column) + QString::number(row) + u'"';
    if (!style.isEmpty())
        xml += QStringLiteral(" s=\"") + style + u'"';
    const QString v = QStringLiteral("<%1v>%2</%1v></%1c>").arg(prefix, ooxml::xmlText(value.content()));
    switch (value.kind()) {
    case CellValue::Kind::Empty:
        return xml + QStringLiteral("/>");
    case CellValue::Kind::Text:
        // New text is stored inline in the cell, so the shared strings part, whose entries other
        // cells may use, can stay as it is.
        return xml
            + QStringLiteral(" t=\"inlineStr\"><%1is><%1t xml:space=\"preserve\">%2</%1t></%1is></%1c>")
                  .arg(prefix, ooxml::xmlText(value.content()));
    case CellValue::Kind::Number:
        return xml + u'>' + v;
    case CellValue::Kind::Boolean:
        return xml + QStringLiteral(" t=\"b\">") + v;
    case CellValue::Kind::Error:
        return xml + QStringLiteral(" t=\"e\">") + v;
    }
    return xml + QStringLiteral("/>");
}

// A change of the sheet's text: `length` characters at `position` replaced by `text`.
struct Edit
{
    // Positions and lengths count in the original text, not in the text as changed by earlier
    // edits.
    qsizetype position;
    qsizetype length;
    QString text;
};

// The used range "A1:C9" grown to hold the written cells.
QString grownRange(QStringView range, const QMap<int, QMap<int, CellValue>> &changes)
{
    // A range of one cell has no colon and serves as both corners. With "B2:C5" and a value
    // written to D7 the result is "B2:D7".
    const qsizetype colon = range.indexOf(u':');
    const QStringView first = colon < 0 ? range : range.left(colon);
    const QStringView last = colon < 0 ? range : range.mid(colon + 1);
    int top = ooxml::rowNumber(first), left = ooxml::columnNumber(first);
    int bottom = ooxml::rowNumber(last), right = ooxml::columnNumber(last);
    for (auto row = changes.cbegin(); row != changes.cend(); ++row) {
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            // Clearing a cell does not extend the used range.
            if (cell->kind() == CellValue::Kind::Empty)
                continue;
            // A bound of 0 means the range named none, so the first written cell sets it; a plain
            // minimum would stay at 0.
            top = top > 0 ? std::min(top, row.key()) : row.key();
            bottom = std::max(bottom, row.key());
            left = left > 0 ? std::min(left, cell.key()) : cell.key();
            right = std::max(right, cell.key());
        }
    }
    const QString from = ooxml::columnName(left) + QString::number(top);
    const QString to = ooxml::columnName(right) + QString::number(bottom);
    return from == to ? from : from + u':' + to;
}

// Puts the changed cells into a sheet's XML text in one pass of a stream reader: each existing cell is replaced
// where it stands, new cells and rows are inserted in order, everything else of the text stays exactly as it was.
// The steps collect edits of the text, applied at the end.
class SheetPatcher
{
public:
    using StyleOfNewCell = std::function<QString(int row, int column)>;

    // The text and the changes are held by reference and must outlive the patcher. The pending
    // rows are a copy, because they are used up as they are written.
    SheetPatcher(const QString &text, const QMap<int, QMap<int, CellValue>> &changes, StyleOfNewCell styleOfNewCell)
        : m_text(text)
        , m_changes(changes)
        , m_rows(changes)
        , m_styleOfNewCell(std::move(styleOfNewCell))
        , m_reader(text)
    {
    }

    // False when the text is not well-formed XML.
    bool read()
    {
        // A self-closed element is reported as a start and then an end, both at the same offset.
        // That is why the start handlers remember empty tags, so that the end handlers do not
        // insert the same content again.
        while (!m_reader.atEnd()) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            const qint64 end = m_reader.characterOffset();
            if (token == QXmlStreamReader::StartElement)
                startElement(tagStart(end), end);
            else if (token == QXmlStreamReader::EndElement)
                endElement(tagStart(end));
        }
        return !m_reader.hasError();
    }

    // The text with the edits applied.
    QString patched() const
    {
        // Copies the stretches between edits in one pass. This relies on the edits being in
        // ascending order without overlap, which holds because the handlers append them as the
        // reader moves forward.
        QString result;
        qsizetype copied = 0;
        for (const Edit &edit : m_edits) {
            result += QStringView(m_text).mid(copied, edit.position - copied);
            result += edit.text;
            copied = edit.position + edit.length;
        }
        result += QStringView(m_text).mid(copied);
        return result;
    }

private:
    void startElement(qint64 start, qint64 end)
    {
        if (m_reader.name() == u"dimension" && !m_inSheetData)
            growDimension(start, end);
        else if (m_reader.name() == u"sheetData")
            startSheetData(start, end);
        else if (m_inSheetData && !m_inRow && m_reader.name() == u"row")
            startRow(start, end);
        else if (m_inRow && m_reader.name() == u"c")
            startCell(start);
    }

    void endElement(qint64 start)
    {
        if (m_inRow && m_reader.name() == u"row") {
            m_inRow = false;
            // The remaining cells lie to the right of the row's last one. The limit is exclusive,
            // so one more than the last column lets that column through too.
            if (!m_emptyRow)
                m_edits.append({ start, 0, newCells(ooxml::maximumColumn + 1) });
        } else if (m_inSheetData && m_reader.name() == u"sheetData") {
            m_inSheetData = false;
            // Changed rows below the last existing row go in just before the closing tag.
            if (!m_emptySheetData)
                m_edits.append({ start, 0, newRows(ooxml::maximumRow + 1) });
        }
    }

    // The used range grows to hold the written cells.
    void growDimension(qint64 start, qint64 end)
    {
        // This compares against the complete set of changes, not the pending rows, which are used
        // up while patching.
        const QStringView range = m_reader.attributes().value(QLatin1String("ref"));
        const QString grown = grownRange(range, m_changes);
        if (grown != range)
            m_edits.append(
                { start, end - start, QStringLiteral("<%1dimension ref=\"%2\"/>").arg(elementPrefix(), grown) });
    }

    // An empty sheetData element is opened to take every new row.
    void startSheetData(qint64 start, qint64 end)
    {
        // New rows and cells take over the prefix of this element, so they land in the same
        // namespace as the existing ones.
        m_prefix = elementPrefix();
        m_inSheetData = true;
        m_emptySheetData = isEmptyTag(start, end);
        if (m_emptySheetData)
            m_edits.append(
                { end - 2, 2, u'>' + newRows(ooxml::maximumRow + 1) + closingTag(QStringLiteral("sheetData")) });
    }

    // New rows before this one go in front of it; a row without a reference gets one; an empty row element is
    // opened when it takes cells.
    void startRow(qint64 start, qint64 end)
    {
        const int given = m_reader.attributes().value(QLatin1String("r")).toInt();
        m_row = given > 0 ? given : m_row + 1;
        m_column = 0;
        m_inRow = true;
        // The order of edits in this method follows the text: rows in front of the tag, then the
        // reference inside it, then the "/>" at its end. patched() depends on that order.
        m_edits.append({ start, 0, newRows(m_row) });
        if (given <= 0)
            setReference(start, QString::number(m_row));
        // Taking the row out of the pending ones keeps newRows() from writing it a second time.
        // For an unchanged row this gives an empty map.
        m_cells = m_rows.take(m_row);
        m_emptyRow = isEmptyTag(start, end);
        if (m_emptyRow && !m_cells.isEmpty())
            m_edits.append(
                { end - 2, 2, u'>' + newCells(ooxml::maximumColumn + 1) + closingTag(QStringLiteral("row")) });
    }

    // New cells before this one go in front of it; a changed cell is replaced with its own style kept; a cell
    // without a reference gets one.
    void startCell(qint64 start)
    {
        const int given = ooxml::columnNumber(m_reader.attributes().value(QLatin1String("r")));
        m_column = given > 0 ? given : m_column + 1;
        // Runs before the changed cell is taken, and only takes columns to the left. With changes
        // in B and D and existing cells A and D, reaching D inserts B in front and leaves D to be
        // replaced.
        m_edits.append({ start, 0, newCells(m_column) });
        if (m_cells.contains(m_column)) {
            // The style is read before the element is skipped, as the reader's attributes belong
            // to the current tag.
            const QString style = m_reader.attributes().value(QLatin1String("s")).toString();
            // Moves the reader to the cell's end tag, so its offset then marks the end of the text
            // to replace. The old formula, value or inline text goes with it.
            m_reader.skipCurrentElement();
            m_edits.append({ start, m_reader.characterOffset() - start,
                cellXml(m_prefix, m_row, m_column, style, m_cells.take(m_column)) });
        } else if (given <= 0) {
            setReference(start, ooxml::columnName(m_column) + QString::number(m_row));
        }
    }

    // A token ends at the reader's offset; a tag starts at the last "<" before that.
    qint64 tagStart(qint64 end) const { return m_text.lastIndexOf(u'<', end - 1); }
    // Tells a self-closed tag from a start tag with a separate end tag. An element with nothing
    // between its two tags counts as not empty here and is filled by endElement().
    bool isEmptyTag(qint64 start, qint64 end) const { return m_text.mid(start, end - start).endsWith(u"/>"); }
    // The colon is included, so the result can be put straight in front of a name, and it is empty
    // when the element has no prefix.
    QString elementPrefix() const
    {
        return m_reader.prefix().isEmpty() ? QString() : m_reader.prefix().toString() + u':';
    }
    QString closingTag(const QString &name) const { return QStringLiteral("</") + m_prefix + name + u'>'; }

    // A reference that is missing is added; one that is present but names no row or cell (r="0", r="/") has its
    // value replaced, so the tag never holds the attribute twice.
    void setReference(qint64 start, const QString &reference)
    {
        const QString text = QStringLiteral("\"%1\"").arg(reference);
        const std::optional<std::pair<qint64, qint64>> value = referenceValue(start);
        if (value)
            m_edits.append({ value->first, value->second, text });
        else
            m_edits.append({ start + 1 + m_reader.qualifiedName().size(), 0, QStringLiteral(" r=") + text });
    }

    // Position and length of the quoted value of the tag's own "r" attribute, when it has one.
    std::optional<std::pair<qint64, qint64>> referenceValue(qint64 start) const
    {
        // The stream reader gives attribute values but not where they stand, so the tag is scanned
        // by hand. The reader has already accepted the tag as XML when this runs.
        const auto isSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
        const qint64 size = m_text.size();
        qint64 i = start + 1 + m_reader.qualifiedName().size();
        while (i < size) {
            while (i < size && isSpace(m_text.at(i)))
                ++i;
            const qint64 nameStart = i;
            while (i < size && !isSpace(m_text.at(i)) && m_text.at(i) != u'=' && m_text.at(i) != u'>'
                && m_text.at(i) != u'/')
                ++i;
            if (i == nameStart)
                return std::nullopt; // the tag's end
            const QStringView name = QStringView(m_text).mid(nameStart, i - nameStart);
            while (i < size && isSpace(m_text.at(i)))
                ++i;
            if (i >= size || m_text.at(i) != u'=')
                return std::nullopt;
            ++i;
            while (i < size && isSpace(m_text.at(i)))
                ++i;
            if (i >= size || (m_text.at(i) != u'"' && m_text.at(i) != u'\''))
                return std::nullopt;
            // Searches for the same kind of quote that opened the value, so the other kind, a
            // slash or a ">" inside it does not end the scan.
            const qint64 close = m_text.indexOf(m_text.at(i), i + 1);
            if (close < 0)
                return std::nullopt;
            // The whole name is compared, so a prefixed attribute such as "x:r" does not match.
            // The length includes both quotes: for a cell tag starting at 0 and holding r="0"
            // after a single blank, the value is at 5 with length 3.
            if (name == u"r")
                return std::pair { i, close + 1 - i };
            i = close + 1;
        }
        return std::nullopt;
    }

    // The cells here have no element in the sheet yet, so their style comes from the row or column
    // defaults. The map yields them in ascending column order.
    QString rowXml(int number, const QMap<int, CellValue> &values) const
    {
        QString xml;
        for (auto cell = values.cbegin(); cell != values.cend(); ++cell)
            xml += cellXml(m_prefix, number, cell.key(), m_styleOfNewCell(number, cell.key()), *cell);
        return xml;
    }

    // The changed rows not yet written that come before row `before`, taken out of the pending ones.
    QString newRows(int before)
    {
        // With rows 3 and 8 pending and existing row 5 reached, row 3 is written and row 8 waits
        // for a later call. The first key is always the lowest, so the loop can stop at the first
        // row that is not before the limit.
        QString xml;
        while (!m_rows.isEmpty() && m_rows.firstKey() < before) {
            const int number = m_rows.firstKey();
            xml += u'<' + m_prefix + QStringLiteral("row r=\"%1\">").arg(number) + rowXml(number, m_rows.take(number))
                + closingTag(QStringLiteral("row"));
        }
        return xml;
    }

    // The changed cells of the current row not yet written that come before column `before`.
    QString newCells(int before)
    {
        QMap<int, CellValue> values;
        while (!m_cells.isEmpty() && m_cells.firstKey() < before) {
            const int number = m_cells.firstKey();
            values.insert(number, m_cells.take(number));
        }
        return rowXml(m_row, values);
    }

    const QString &m_text;
    const QMap<int, QMap<int, CellValue>> &m_changes;
    QMap<int, QMap<int, CellValue>> m_rows; // changed rows not yet written
    QMap<int, CellValue> m_cells; // changed cells of the row being read not yet written
    StyleOfNewCell m_styleOfNewCell;
    QXmlStreamReader m_reader;
    // Kept in ascending position order, as patched() needs.
    QList<Edit> m_edits;
    QString m_prefix;
    // The last row and column seen, from which the position of an element without a reference is
    // counted.
    int m_row = 0;
    int m_column = 0;
    bool m_inSheetData = false;
    bool m_inRow = false;
    // Set at a start tag and read at the matching end tag, to keep self-closed elements from being
    // filled twice.
    bool m_emptyRow = false;
    bool m_emptySheetData = false;
};

} // namespace

// The sheet's XML with the changed cells put in (SheetPatcher).
QByteArray TemplateWorkbook::patchedSheet() const
{
    // Without changes the original bytes are returned, with no decoding or parsing.
    if (m_changes.isEmpty())
        return m_sheetXml;
    // The byte order mark is taken off before the patcher sees the text, so that offsets count
    // from the same first character, and is put back in the result.
    QString text = QString::fromUtf8(m_sheetXml);
    const bool byteOrderMark = text.startsWith(QChar(0xFEFF));
    if (byteOrderMark)
        text.remove(0, 1);

    SheetPatcher patcher(text, m_changes, [this](int row, int column) { return styleOfNewCell(row, column); });
    if (!patcher.read())
        throw WorkbookError(QStringLiteral("Planilha com XML inválido: ") + m_sheetName);
    return ((byteOrderMark ? QString(QChar(0xFEFF)) : QString()) + patcher.patched()).toUtf8();
}

// Sets the flag that makes a spreadsheet program recalculate everything on opening, needed because
// save() removes the stored formula results. An existing calculation element is changed in place;
// otherwise a new one is inserted where the schema's fixed order of children allows it.
QByteArray TemplateWorkbook::fullCalculationOnLoad(const QByteArray &workbook)
{
    QString text = QString::fromUtf8(workbook);
    const bool byteOrderMark = text.startsWith(QChar(0xFEFF));
    if (byteOrderMark)
        text.remove(0, 1);
    // The workbook's children that come after the calculation properties.
    static const QStringList later { QStringLiteral("oleSize"), QStringLiteral("customWorkbookViews"),
        QStringLiteral("pivotCaches"), QStringLiteral("smartTagPr"), QStringLiteral("smartTagTypes"),
        QStringLiteral("webPublishing"), QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
        QStringLiteral("extLst") };
    static const QRegularExpression existing(QStringLiteral("\\bfullCalcOnLoad\\s*=\\s*(\"[^\"]*\"|'[^']*')"));

    QXmlStreamReader reader(text);
    QString prefix;
    QString mainNamespace;
    int depth = 0;
    // Stays -1 until a place is found, which also ends the loop. The text after that place is
    // neither parsed nor changed.
    qsizetype insertAt = -1;
    QString replacement;
    qsizetype replacedLength = 0;
    while (!reader.atEnd() && insertAt < 0) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const qint64 end = reader.characterOffset();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const qsizetype start = text.lastIndexOf(u'<', end - 1);
            if (depth == 1) {
                prefix = reader.prefix().isEmpty() ? QString() : reader.prefix().toString() + u':';
                mainNamespace = reader.namespaceUri().toString();
            } else if (depth == 2 && reader.namespaceUri() == mainNamespace) {
                if (reader.name() == u"calcPr") {
                    QString tag = text.mid(start, end - start);
                    // A flag that is present has its value overwritten and is not added again,
                    // since a repeated attribute would make the XML invalid.
                    if (existing.match(tag).hasMatch())
                        tag.replace(existing, QStringLiteral("fullCalcOnLoad=\"1\""));
                    else
                        tag.insert(1 + reader.qualifiedName().size(), QStringLiteral(" fullCalcOnLoad=\"1\""));
                    insertAt = start;
                    replacedLength = end - start;
                    replacement = tag;
                } else if (later.contains(reader.name().toString())) {
                    // The replaced length stays 0, so the new element is inserted in front of this
                    // one and nothing is removed.
                    insertAt = start;
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The root's end tag is reached with neither a calculation element nor a later child
            // found, so the new element becomes the last child.
            if (depth == 1)
                insertAt = text.lastIndexOf(u'<', end - 1);
            --depth;
        }
    }
    if (reader.hasError() || insertAt < 0)
        throw WorkbookError(QStringLiteral("Lista de planilhas ilegível."));
    // An empty replacement means there was no calculation element to edit, so one is created with
    // the root's prefix.
    if (replacement.isEmpty())
        replacement = u'<' + prefix + QStringLiteral("calcPr fullCalcOnLoad=\"1\"/>");
    text.replace(insertAt, replacedLength, replacement);
    if (byteOrderMark)
        text.prepend(QChar(0xFEFF));
    return text.toUtf8();
}

// Removes the stored value of each formula cell and keeps the formula. Those results were computed
// before the cells were filled, and a program that does not recalculate would show them as
// current.
QByteArray TemplateWorkbook::withoutFormulaResults(const QByteArray &sheet)
{
    // A cheap search that spares sheets without any value element, and empty input, the decoding
    // and parsing.
    if (!sheet.contains("<v") && !sheet.contains(":v"))
        return sheet;
    const QString text = QString::fromUtf8(sheet);
    QXmlStreamReader reader(text);
    QList<std::pair<qsizetype, qsizetype>> results; // start and end of each <v> of a formula cell
    bool formula = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"c") {
            // Each cell starts afresh, so a formula does not affect the values of the cells after
            // it. Within a cell the formula comes before its value.
            formula = false;
        } else if (reader.name() == u"f") {
            formula = true;
        } else if (reader.name() == u"v" && formula) {
            const qsizetype start = text.lastIndexOf(u'<', reader.characterOffset() - 1);
            // The offset after the skip is the end of the value element, end tag included.
            reader.skipCurrentElement();
            results.append({ start, reader.characterOffset() });
        }
    }
    if (reader.hasError())
        throw WorkbookError(QStringLiteral("Planilha com XML inválido."));
    // Returns the very bytes received, which lets save() see by comparison that the part needs no
    // rewriting.
    if (results.isEmpty())
        return sheet;
    QString stripped;
    qsizetype copied = 0;
    // Copies what lies between the removed stretches; they were collected in reading order, so one
    // pass is enough.
    for (const auto &[start, end] : results) {
        stripped += QStringView(text).mid(copied, start - copied);
        copied = end;
    }
    stripped += QStringView(text).mid(copied);
    return stripped.toUtf8();
}

// Refuses a read-only or open target before doing any work, then builds the whole package in
// memory and writes it last. The recorded changes are kept, so a further save writes them again.
void TemplateWorkbook::save(const QString &path) const
{
    const QFileInfo file(path);
    // A file with its owner's write permission off counts as read-only even when this process
    // could write it.
    if (file.exists() && (!file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner)))
        throw WorkbookError(QStringLiteral("A planilha %1 é somente leitura e não pode ser gravada.").arg(path));
    // The lock file that office suites keep beside a document while it is open.
    if (QFileInfo::exists(file.absolutePath() + QStringLiteral("/.~lock.") + file.fileName() + u'#'))
        throw WorkbookError(
            QStringLiteral("A planilha %1 está aberta em outro programa; feche-a e tente de novo.").arg(path));

    const QByteArray sheet = withoutFormulaResults(patchedSheet());
    const QString failure = QStringLiteral("Não foi possível gravar a planilha %1.").arg(path);
    QuaZip source(m_path);
    if (!source.open(QuaZip::mdUnzip))
        throw WorkbookError(failure + u' ' + notAWorkbook(m_path));
    // Keyed by zip entry name. The copy loop below looks up each source entry here to decide
    // between new content and a plain copy.
    QHash<QString, QByteArray> rewritten { { m_sheetPart, sheet },
        { workbookEntry, fullCalculationOnLoad(ooxml::zipEntry(source, workbookEntry)) } };
    // The formulas of the other sheets may read the filled cells.
    for (const QString &part : m_sheetParts) {
        // The chosen sheet is already in the table with its filled cells. The empty array makes
        // the comparison below come out equal, so the patched version is not overwritten by the
        // one from the source.
        const QByteArray other = part == m_sheetPart ? QByteArray() : ooxml::zipEntry(source, part, false);
        const QByteArray stripped = withoutFormulaResults(other);
        if (stripped != other)
            rewritten.insert(part, stripped);
    }
    QBuffer buffer;
    QuaZip target(&buffer);
    if (!target.open(QuaZip::mdCreate))
        throw WorkbookError(failure);
    // Every other entry is copied compressed as it is, so its bytes cannot change.
    for (bool more = source.goToFirstFile(); more; more = source.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!source.getCurrentFileInfo(&info))
            throw WorkbookError(failure);
        QuaZipFile in(&source);
        QuaZipFile out(&target);
        // Takes the entry's name and other details over from the source, and entries are added in
        // the source's order.
        QuaZipNewInfo newInfo(info);
        bool written = false;
        if (rewritten.contains(info.name)) {
            const QByteArray &data = rewritten[info.name];
            // Replaced parts are compressed anew, with size and checksum worked out from the new
            // content.
            written = out.open(QIODevice::WriteOnly, newInfo) && out.write(data) == data.size();
        } else {
            int method = 0;
            int level = 0;
            // The last argument asks for raw mode: the bytes come out still compressed, along with
            // the method and level that the target entry has to declare.
            if (in.open(QIODevice::ReadOnly, &method, &level, true)) {
                const QByteArray raw = in.readAll();
                // In raw mode the writer sees only compressed bytes, so the uncompressed size and
                // the checksum have to be carried over from the source entry.
                newInfo.uncompressedSize = info.uncompressedSize;
                written = out.open(QIODevice::WriteOnly, newInfo, nullptr, info.crc, method, level, true)
                    && out.write(raw) == raw.size();
            }
        }
        // Closed before the check, because finishing the entry can fail as well.
        out.close();
        if (!written || out.getZipError() != 0)
            throw WorkbookError(failure);
    }
    // The buffer becomes a complete package only here, when the central directory is written.
    target.close();
    if (target.getZipError() != 0)
        throw WorkbookError(failure);
    ooxml::writeWhole(path, buffer.data());
}

} // namespace platform::sheet
