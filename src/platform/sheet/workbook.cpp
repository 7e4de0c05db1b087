#include "workbook.h"

#include "ooxml.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>

#include <cmath>

namespace platform::sheet {

QString Worksheet::cell(int row, int column) const
{
    if (row < 1 || row > m_rows.size())
        return {};
    const QStringList &cells = m_rows.at(row - 1);
    return column >= 1 && column <= cells.size() ? cells.at(column - 1) : QString();
}

void Worksheet::setCell(int row, int column, const QString &text)
{
    if (row < 1 || column < 1 || text.isEmpty())
        return;
    while (m_rows.size() < row)
        m_rows.append(QStringList());
    QStringList &cells = m_rows[row - 1];
    while (cells.size() < column)
        cells.append(QString());
    cells[column - 1] = text;
}

QString numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

namespace {

QString dateText(double serial)
{
    // Day 0 of the 1900 date system as spreadsheets count it from March 1900 on.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial))).toString(QStringLiteral("dd/MM/yyyy"));
}

class XlsReader : public WorkbookReader
{
public:
    QList<Worksheet> read(const QString &path) override
    {
        const void *handle = nullptr;
        if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
            if (handle)
                freexl_close(handle);
            throw WorkbookError(QStringLiteral("O arquivo não é uma planilha .xls legível: ") + path);
        }
        const std::unique_ptr<const void, int (*)(const void *)> guard(handle, freexl_close);
        unsigned int sheets = 0;
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
        QList<Worksheet> result;
        for (unsigned short index = 0; index < sheets; ++index) {
            Worksheet sheet;
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(handle, index) != FREEXL_OK
                || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
                throw WorkbookError(QStringLiteral("Aba %1 ilegível em ").arg(index + 1) + path);
            for (unsigned int row = 0; row < rows; ++row) {
                for (unsigned short column = 0; column < columns; ++column) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
                        continue;
                    sheet.setCell(int(row) + 1, column + 1, text(value));
                }
            }
            result.append(sheet);
        }
        return result;
    }

private:
    static QString text(const FreeXL_CellValue &value)
    {
        switch (value.type) {
        case FREEXL_CELL_INT:
            return QString::number(value.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return numberText(value.value.double_value);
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
};

class XlsxReader : public WorkbookReader
{
public:
    QList<Worksheet> read(const QString &path) override
    {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdUnzip))
            throw WorkbookError(QStringLiteral("O arquivo não é uma planilha .xlsx legível: ") + path);
        const QHash<QString, QString> targets
            = ooxml::relationshipTargets(ooxml::zipEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
        readSharedStrings(ooxml::zipEntry(zip, QStringLiteral("xl/sharedStrings.xml"), false));
        readStyles(ooxml::zipEntry(zip, QStringLiteral("xl/styles.xml"), false));

        QList<Worksheet> result;
        QXmlStreamReader workbook(ooxml::zipEntry(zip, QStringLiteral("xl/workbook.xml")));
        while (!workbook.atEnd()) {
            workbook.readNext();
            if (!workbook.isStartElement() || workbook.name() != u"sheet")
                continue;
            QString target;
            for (const QXmlStreamAttribute &attribute : workbook.attributes()) {
                if (attribute.name() == u"id")
                    target = targets.value(attribute.value().toString());
            }
            result.append(readSheet(ooxml::zipEntry(zip, ooxml::workbookPart(target))));
        }
        if (workbook.hasError())
            throw WorkbookError(QStringLiteral("Planilha .xlsx com XML inválido: ") + path);
        return result;
    }

private:
    void readSharedStrings(const QByteArray &xml)
    {
        m_strings.clear();
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"si")
                m_strings.append(ooxml::inlineText(reader));
        }
    }

    // Which cell styles show a date: the built-in date formats and custom formats with day, month or year parts.
    void readStyles(const QByteArray &xml)
    {
        m_dateStyles.clear();
        QHash<int, bool> customDates;
        static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]"));
        QXmlStreamReader reader(xml);
        bool inCellXfs = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == u"numFmt") {
                const QString code
                    = reader.attributes().value(QLatin1String("formatCode")).toString().remove(quoted).toLower();
                customDates.insert(reader.attributes().value(QLatin1String("numFmtId")).toInt(),
                    code.contains(u'd') || code.contains(u'y') || code.contains(u'm'));
            } else if (reader.isStartElement() && reader.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (reader.isEndElement() && reader.name() == u"cellXfs") {
                inCellXfs = false;
            } else if (inCellXfs && reader.isStartElement() && reader.name() == u"xf") {
                const int format = reader.attributes().value(QLatin1String("numFmtId")).toInt();
                m_dateStyles.append((format >= 14 && format <= 17) || format == 22 || customDates.value(format));
            }
        }
    }

    Worksheet readSheet(const QByteArray &xml) const
    {
        Worksheet sheet;
        QXmlStreamReader reader(xml);
        int row = 0;
        int nextColumn = 1;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == u"row") {
                const int number = reader.attributes().value(QLatin1String("r")).toInt();
                row = number > 0 ? number : row + 1;
                nextColumn = 1;
            } else if (reader.isStartElement() && reader.name() == u"c") {
                const QXmlStreamAttributes attributes = reader.attributes();
                const int given = ooxml::columnNumber(attributes.value(QLatin1String("r")));
                const int column = given > 0 ? given : nextColumn;
                nextColumn = column + 1;
                const QString type = attributes.value(QLatin1String("t")).toString();
                const int style = attributes.value(QLatin1String("s")).toInt();
                QString raw;
                while (!reader.atEnd()) {
                    reader.readNext();
                    if (reader.isStartElement() && reader.name() == u"v")
                        raw = reader.readElementText();
                    else if (reader.isStartElement() && reader.name() == u"is")
                        raw = ooxml::inlineText(reader);
                    else if (reader.isEndElement() && reader.name() == u"c")
                        break;
                }
                sheet.setCell(row, column, cellText(type, style, raw));
            }
        }
        if (reader.hasError())
            throw WorkbookError(QStringLiteral("Planilha .xlsx com XML inválido."));
        return sheet;
    }

    QString cellText(const QString &type, int style, const QString &raw) const
    {
        if (type == u"s") {
            const int index = raw.toInt();
            return index >= 0 && index < m_strings.size() ? m_strings.at(index) : QString();
        }
        if (type == u"str" || type == u"inlineStr" || type == u"e")
            return raw;
        if (type == u"b")
            return raw == u"1" ? QStringLiteral("True") : QStringLiteral("False");
        bool number = false;
        const double value = raw.toDouble(&number);
        if (!number)
            return raw;
        if (style >= 0 && style < m_dateStyles.size() && m_dateStyles.at(style))
            return dateText(value);
        return numberText(value);
    }

    QStringList m_strings;
    QList<bool> m_dateStyles;
};

} // namespace

std::unique_ptr<WorkbookReader> readerFor(const QString &path)
{
    QFile file(path);
    // A zip container starts with "PK"; anything else is tried as the binary form.
    const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(2) : QByteArray();
    if (start == "PK")
        return std::make_unique<XlsxReader>();
    return std::make_unique<XlsReader>();
}

QList<Worksheet> readWorkbook(const QString &path)
{
    return readerFor(path)->read(path);
}

} // namespace platform::sheet
