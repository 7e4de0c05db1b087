/*
 * Turns a spreadsheet file on disk into a list of worksheets whose cells hold display text. The
 * first two bytes of the file pick one of two readers: zip containers are parsed in this process,
 * and the rest goes to a helper program whose serialized output is decoded here. The zip path
 * loads shared strings and cell styles first, because cells refer to both by index, and then reads
 * the sheets in workbook order. Failures found here, in either path, surface as WorkbookError, and
 * no partial list is returned.
 */
#include "workbook.h"

#include "ooxml.h"
#include "worksheet_p.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cmath>

#include <sys/resource.h>

namespace platform::sheet {

namespace {

// The fraction of the serial is the time of day and is dropped by the floor: 45292.75 gives
// 01/01/2024.
QString dateText(double serial)
{
    // Day 0 of the 1900 date system as spreadsheets count it from March 1900 on.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial))).toString(QStringLiteral("dd/MM/yyyy"));
}

// The .xls reading library is not safe against malformed files (crashes, stack over-reads, runaway allocations),
// so it runs in a helper process with limits of its own; the cells come back through its output.
constexpr rlim_t xlsMemoryLimit = 256 * 1024 * 1024;
// Used twice: as processor time inside the helper and as elapsed time while waiting for it.
constexpr int xlsSecondsLimit = 20;

// A helper next to the running executable wins over the path fixed at build time. Only the first
// is checked for existence; a missing fallback shows up when the process fails to start.
QString xlsReaderProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/kavo-xls-reader");
    return QFileInfo::exists(beside) ? beside : QStringLiteral(KAVO_XLS_READER);
}

class XlsReader : public WorkbookReader
{
public:
    QList<Worksheet> read(const QString &path) override
    {
        // Built once because a timeout, a failed exit and undecodable output all report the same
        // error.
        const WorkbookError unreadable(QStringLiteral("Arquivo ilegível: ") + path);
        QProcess reader;
        reader.setProgram(xlsReaderProgram());
        reader.setArguments({ path });
        // Standard output carries the binary stream, so diagnostics must not be mixed into it.
        reader.setProcessChannelMode(QProcess::SeparateChannels);
        reader.setStandardErrorFile(QProcess::nullDevice());
#ifdef __SANITIZE_ADDRESS__
        // The sanitizer's allocator bounds each allocation instead.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Appended after the options already set, since the sanitizer lets a later option override
        // an earlier one.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS"))
                + QStringLiteral(":max_allocation_size_mb=%1:allocator_may_return_null=1")
                      .arg(xlsMemoryLimit / (1024 * 1024)));
        reader.setProcessEnvironment(environment);
#endif
        // Runs in the child between fork and exec, so the limits bind the helper and not this
        // process. Keep it to plain system calls: allocating or locking here can deadlock when the
        // parent has several threads.
        reader.setChildProcessModifier([] {
            const rlimit none { 0, 0 };
            ::setrlimit(RLIMIT_CORE, &none);
            // Counts processor time only; a helper that hangs without computing is stopped by the
            // timed wait below.
            const rlimit seconds { rlim_t(xlsSecondsLimit), rlim_t(xlsSecondsLimit) };
            ::setrlimit(RLIMIT_CPU, &seconds);
#ifndef __SANITIZE_ADDRESS__ // the address sanitizer reserves its shadow memory as data
            const rlimit memory { xlsMemoryLimit, xlsMemoryLimit };
            ::setrlimit(RLIMIT_DATA, &memory);
#endif
        });
        reader.start(QIODevice::ReadOnly);
        if (!reader.waitForStarted())
            throw WorkbookError(
                QStringLiteral("O leitor de planilhas .xls não pôde ser iniciado: ") + reader.errorString());
        // The output is taken in while it waits, so a full pipe never holds the reader up.
        if (!reader.waitForFinished(xlsSecondsLimit * 1000)) {
            reader.kill();
            // Collects the killed child before the QProcess is destroyed.
            reader.waitForFinished();
            throw unreadable;
        }
        const QByteArray output = reader.readAllStandardOutput();
        if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
            throw unreadable;
        QDataStream stream(output);
        QList<Worksheet> sheets;
        if (!detail::readSheets(stream, sheets))
            throw unreadable;
        return sheets;
    }
};

// Each read replaces the string and style tables held as members, so one reader can take several
// files in turn but not at the same time.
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
        // Both tables must be filled before the first readSheet call, which resolves cell texts
        // through them.
        readSharedStrings(ooxml::zipEntry(zip, QStringLiteral("xl/sharedStrings.xml"), false));
        readStyles(ooxml::zipEntry(zip, QStringLiteral("xl/styles.xml"), false));

        QList<Worksheet> result;
        QXmlStreamReader workbook(ooxml::zipEntry(zip, QStringLiteral("xl/workbook.xml")));
        while (!workbook.atEnd()) {
            workbook.readNext();
            if (!workbook.isStartElement() || workbook.name() != u"sheet")
                continue;
            QString target;
            // Matched by local name, so the relationship id is found whatever namespace prefix the
            // file uses, and sheetId is not mistaken for it.
            for (const QXmlStreamAttribute &attribute : workbook.attributes()) {
                if (attribute.name() == u"id")
                    target = targets.value(attribute.value().toString());
            }
            result.append(readSheet(ooxml::zipEntry(zip, ooxml::workbookPart(target))));
        }
        // An XML error also ends the loop above, so it has to be told apart from a normal end
        // here.
        if (workbook.hasError())
            throw WorkbookError(QStringLiteral("Planilha .xlsx com XML inválido: ") + path);
        return result;
    }

private:
    // An entry's position in the list is the number cells use, so an empty entry must be appended
    // too or later ones would shift.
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
        // Quoted text and bracketed parts are removed before looking for date letters: "[Red]0.00"
        // becomes "0.00", so the d of the colour does not count.
        static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]"));
        QXmlStreamReader reader(xml);
        // Cells index only the xf entries inside cellXfs; counting those of cellStyleXfs as well
        // would shift every style number.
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
                // Custom formats precede cellXfs in the styles part, so the map is already filled
                // here. An id in neither group yields false, meaning a plain number.
                m_dateStyles.append((format >= 14 && format <= 17) || format == 22 || customDates.value(format));
            }
        }
    }

    // Positions may be left out of the XML: a row without a number follows the previous one, and a
    // cell without a reference follows its left neighbour. After a cell in column 3, the next
    // unreferenced cell lands in column 4. The row comes from the enclosing row element, not from
    // the cell's reference.
    Worksheet readSheet(const QByteArray &xml) const
    {
        Worksheet sheet;
        QXmlStreamReader reader(xml);
        int row = 0;
        int nextColumn = 1;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == u"row") {
                const QStringView given = reader.attributes().value(QLatin1String("r"));
                // Kept in 64 bits so a huge number is compared before being narrowed to int. Text
                // that is no number converts to 0 and is refused as well.
                const qint64 number = given.isEmpty() ? row + 1 : given.toLongLong();
                if (number < 1 || number > ooxml::maximumRow)
                    throw outside(QStringLiteral("linha ") + given.toString());
                row = int(number);
                nextColumn = 1;
            } else if (reader.isStartElement() && reader.name() == u"c") {
                const QXmlStreamAttributes attributes = reader.attributes();
                const QStringView reference = attributes.value(QLatin1String("r"));
                const int given = ooxml::columnNumber(reference);
                // Falling back to the next free column here would put the value in the wrong
                // place, so a lettered reference that yields no column is refused.
                if (given == 0 && !reference.isEmpty() && reference.front().isLetter())
                    throw outside(QStringLiteral("célula ") + reference.toString());
                const int column = given > 0 ? given : nextColumn;
                // Also catches unreferenced cells that run past the last column.
                if (column > ooxml::maximumColumn)
                    throw outside(QStringLiteral("coluna %1").arg(column));
                nextColumn = column + 1;
                const QString type = attributes.value(QLatin1String("t")).toString();
                // A missing attribute converts to 0, which is the default style of a cell.
                const int style = attributes.value(QLatin1String("s")).toInt();
                QString raw;
                // Consumes everything up to the end of the cell; a formula's own text is passed
                // over and only its saved result is taken.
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

    // A cell where no sheet can have one, refused before anything is kept for it.
    static WorkbookError outside(const QString &place)
    {
        return WorkbookError(QStringLiteral("Planilha .xlsx com %1 além dos limites de uma planilha (%2 linhas, %3 "
                                            "colunas): arquivo recusado.")
                                 .arg(place)
                                 .arg(ooxml::maximumRow)
                                 .arg(ooxml::maximumColumn));
    }

    // The type decides before the style does, so only untyped or numeric cells can become dates.
    // With raw "45292", a date style gives "01/01/2024" and another style goes through numberText.
    // A shared string index outside the table gives an empty text.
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
        // Covers a cell without a value too: its empty text is no number and comes back empty.
        if (!number)
            return raw;
        if (style >= 0 && style < m_dateStyles.size() && m_dateStyles.at(style))
            return dateText(value);
        return numberText(value);
    }

    QStringList m_strings;
    // Indexed by a cell's style number; true where that style shows a date.
    QList<bool> m_dateStyles;
};

} // namespace

// The content decides, not the file name's extension. A file that cannot be opened or has fewer
// than two bytes goes to XlsReader.
std::unique_ptr<WorkbookReader> readerFor(const QString &path)
{
    QFile file(path);
    // A zip container starts with "PK"; anything else is tried as the binary form.
    const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(2) : QByteArray();
    if (start == "PK")
        return std::make_unique<XlsxReader>();
    return std::make_unique<XlsReader>();
}

// Takes a fresh reader for each call, so no strings or styles carry over between files.
QList<Worksheet> readWorkbook(const QString &path)
{
    return readerFor(path)->read(path);
}

} // namespace platform::sheet
