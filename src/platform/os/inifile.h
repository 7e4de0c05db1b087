#pragma once

#include <QString>
#include <QStringList>

#include "platform/os/atomicfile.h"

namespace platform::os {

// A Windows INI file ("[section]" lines and "key=value" lines) read and written the way the Windows profile API
// does it, so that files shared with Windows programs stay as those programs expect:
// - section and key names are matched without regard to case; the first section and the first key of a name win;
// - names and values are trimmed of blanks, and a value enclosed in a pair of equal quotes loses them;
// - lines starting with ";" are comments;
// - the text is Windows-1252;
// - a write changes only the line of its key (or adds one), so order, comments and blank lines stay as they were,
//   and the file is written at once, in one piece.
// A missing file reads as empty; the file name is looked up without regard to case.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    // The file read and written: the given name, or the file on disk that differs from it only in case.
    QString fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Each of these re-reads the file, applies the change and writes the file; they throw FileWriteError when the
    // file cannot be written, leaving it as it was. A section, key or value with a line break is refused the same
    // way.
    void writeString(const QString &section, const QString &key, const QString &value);
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    // Re-reads the file from disk.
    void reload();

private:
    struct Line
    {
        enum class Kind { Other, Section, Key };
        Kind kind = Kind::Other;
        QString text; // the line as read, without its line break
        QString name; // section or key name, trimmed
    };

    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype sectionLine) const;
    qsizetype findKey(qsizetype sectionLine, const QString &key) const;
    void save() const;

    static Line parseLine(const QString &text);
    static QString valueOf(const QString &lineText);

    QString m_fileName;
    QList<Line> m_lines;
    QString m_lineBreak = QStringLiteral("\r\n");
};

} // namespace platform::os
