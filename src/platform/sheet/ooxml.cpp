/*
 * Holds the low-level helpers for reading and writing the parts of a zipped XML workbook. Entries
 * are read from the zip under size limits, relationship targets are resolved to entry names, and
 * text and cell references are converted between their XML form and Qt values. The helpers keep no
 * state of their own, though some advance the reader or the zip's current entry they are given.
 * Failures to read an entry or write a file are raised as WorkbookError.
 */
#include "ooxml.h"

#include "workbook.h"

#include "platform/os/atomicfile.h"

#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>

namespace platform::sheet::ooxml {

QByteArray zipEntry(QuaZip &zip, const QString &name, bool required)
{
    // This moves the zip's current entry, so a caller that is walking through the entries loses
    // its place.
    if (!zip.setCurrentFile(name)) {
        if (required)
            throw WorkbookError(QStringLiteral("Parte ausente da planilha .xlsx: ") + name);
        return {};
    }
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        throw WorkbookError(QStringLiteral("Parte ilegível da planilha .xlsx: ") + name);
    const WorkbookError tooLarge(QStringLiteral("A parte %1 da planilha .xlsx é grande demais para uma planilha "
                                                "(%2 bytes descompactados de %3): arquivo recusado.")
                                     .arg(name)
                                     .arg(info.uncompressedSize)
                                     .arg(info.compressedSize));
    // The ratio test spares small parts, which can compress very well for honest reasons. An entry
    // of 2,000,000 bytes packed into 9,000 is refused, since 200 times 9,000 is 1,800,000; packed
    // into 10,000 it passes.
    if (info.uncompressedSize > quint64(maximumEntrySize)
        || (info.uncompressedSize > quint64(ratioCheckedFrom)
            && info.uncompressedSize > quint64(maximumRatio) * std::max<quint64>(info.compressedSize, 1)))
        throw tooLarge;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("Parte ilegível da planilha .xlsx: ") + name);
    // The sizes in the directory may lie: no more than they say is read.
    const QByteArray content = file.read(qint64(info.uncompressedSize) + 1);
    if (content.size() > qint64(info.uncompressedSize))
        throw tooLarge;
    return content;
}

QHash<QString, QString> relationshipTargets(const QByteArray &xml)
{
    QHash<QString, QString> result;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Relationship")
            result.insert(reader.attributes().value(QLatin1String("Id")).toString(),
                reader.attributes().value(QLatin1String("Target")).toString());
    }
    return result;
}

// "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml"
// loses only its slash, because zip entry names have none in front.
QString workbookPart(const QString &target)
{
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

// The reader has to stand on the start tag. It is left on the matching end tag, so the caller's
// loop goes on with what follows the element.
QString inlineText(QXmlStreamReader &reader)
{
    const QString end = reader.name().toString();
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"t")
            text += reader.readElementText();
        else if (reader.isEndElement() && reader.name() == end)
            break;
    }
    return text;
}

QString xmlText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
        } else if (c.isSurrogate() || (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            || c.unicode() >= 0xFFFE) {
            continue;
        } else if (c == u'&') {
            result += QStringLiteral("&amp;");
        } else if (c == u'<') {
            result += QStringLiteral("&lt;");
        } else if (c == u'>') {
            result += QStringLiteral("&gt;");
        } else if (c == u'"') {
            result += QStringLiteral("&quot;");
        } else if (c == u'\r') {
            // A parser turns a bare CR into LF, so only a character reference brings it back
            // unchanged.
            result += QStringLiteral("&#13;");
        } else {
            result += c;
        }
    }
    return result;
}

// Letters are digits of base 26 counted from 1: in "AB12", A gives 1, B gives 1 * 26 + 2 = 28, and
// the "1" ends the loop. Checking the limit at each letter also keeps a long run of letters from
// overflowing.
int columnNumber(QStringView reference)
{
    int column = 0;
    for (QChar letter : reference) {
        const char16_t upper = letter.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            break;
        column = column * 26 + (upper - u'A' + 1);
        if (column > maximumColumn)
            return 0;
    }
    return column;
}

int rowNumber(QStringView reference)
{
    qsizetype digits = 0;
    while (digits < reference.size() && !reference.at(digits).isDigit())
        ++digits;
    return reference.mid(digits).toInt();
}

// Subtracting 1 before each division accounts for the missing zero digit: 28 gives B and leaves 1,
// which gives A. Column 26 gives Z and leaves 0. A column of 0 gives an empty name.
QString columnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

void writeWhole(const QString &path, const QByteArray &data)
{
    try {
        os::writeAtomically(path, data, QStringLiteral("Não foi possível gravar a planilha %1: %2"));
    } catch (const os::FileWriteError &error) {
        throw WorkbookError(error.message());
    }
}

} // namespace platform::sheet::ooxml
