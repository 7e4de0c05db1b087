#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

class QuaZip;
class QXmlStreamReader;

// Pieces shared by the readers and writers of the zipped XML workbook form.
namespace platform::sheet::ooxml {

// The last row and column a sheet can have.
constexpr int maximumRow = 1048576;
constexpr int maximumColumn = 16384;

// What no workbook's part needs: more than this many bytes uncompressed, or, from ratioCheckedFrom bytes on, a
// compression ratio beyond maximumRatio (a zip bomb).
constexpr qint64 maximumEntrySize = 100 * 1024 * 1024;
constexpr qint64 ratioCheckedFrom = 1024 * 1024;
constexpr qint64 maximumRatio = 200;

// The content of a zip entry; WorkbookError when it is missing (and required), unreadable or larger than a
// workbook's part can be.
QByteArray zipEntry(QuaZip &zip, const QString &name, bool required = true);

// Relationship id -> target of a relationships part.
QHash<QString, QString> relationshipTargets(const QByteArray &xml);
// The zip entry of a target named in the workbook's relationships (relative to "xl/" unless absolute).
QString workbookPart(const QString &target);

// The text of an <si> or <is> element at the reader: its <t> elements, rich-text runs included.
QString inlineText(QXmlStreamReader &reader);

// Text for an XML element or attribute value: markup and the double quote escaped, CR kept as a character
// reference, characters that XML cannot carry (control characters other than tab, LF and CR, unpaired surrogates,
// U+FFFE and U+FFFF) left out.
QString xmlText(const QString &text);

// "AB12" -> 28 and 12; 0 when the reference has no column letters or no row digits.
int columnNumber(QStringView reference);
int rowNumber(QStringView reference);
// 28 -> "AB".
QString columnName(int column);

// Writes the whole file through an atomic file: complete or not at all; WorkbookError with the reason when it
// cannot.
void writeWhole(const QString &path, const QByteArray &data);

} // namespace platform::sheet::ooxml
