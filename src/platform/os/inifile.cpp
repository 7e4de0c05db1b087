/*
 * Keeps an INI file as a list of its text lines, each classified once by parseLine, so that a save
 * can put back the lines it did not change. Reads search this list in memory and see the file as
 * of the last reload. The writing methods reload first, so changes made by other programs since
 * then are kept, then edit the list and save it. When the save throws, they restore the list and
 * pass the exception on, so memory does not show a change the file lacks.
 */
#include "inifile.h"

#include "atomicfile.h"
#include "pathlookup.h"
#include "win1252.h"

#include <QFile>

namespace platform::os {
namespace {

bool isBlank(QChar character)
{
    return character == u' ' || character == u'\t';
}

// Strips spaces and tabs only. QString::trimmed() would also take other white space, such as the
// no-break space, which here belongs to the name or value.
QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

bool sameName(const QString &left, const QString &right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(resolveExistingPath(fileName))
{
    reload();
}

// Classifies a line by its first character that is not blank. Blank lines, comments, lines without
// "=" and lines starting with "=" stay Kind::Other, which the searches pass over and save() writes
// back unchanged.
IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QString trimmed = trimBlanks(text);
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.kind = Line::Kind::Section;
        // A header without "]" runs to the end of the line, so "[Main" and "[Main]" both give
        // "Main".
        line.name = trimBlanks(QStringView(trimmed).sliced(1, (close < 0 ? trimmed.size() : close) - 1));
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals > 0) {
        line.kind = Line::Kind::Key;
        line.name = trimBlanks(QStringView(trimmed).first(equals));
        if (line.name.isEmpty())
            line.kind = Line::Kind::Other;
    }
    return line;
}

// Splits at the first "=", so "a=b=c" yields "b=c". One pair of quotes is removed, and a single
// quote character alone is left as it is.
QString IniFile::valueOf(const QString &lineText)
{
    QString value = trimBlanks(QStringView(lineText).sliced(lineText.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value;
}

void IniFile::reload()
{
    m_lines.clear();
    QFile file(m_fileName);
    // A file that cannot be opened leaves the list empty and m_lineBreak at its former value, CRLF
    // at first.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = win1252::decode(file.readAll());
    // One ending is chosen for the whole file: a single CRLF selects it, and so does text without
    // any line break.
    m_lineBreak = text.contains(u"\r\n") || !text.contains(u'\n') ? QStringLiteral("\r\n") : QStringLiteral("\n");

    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QString lineText = text.sliced(start, end - start);
        if (lineText.endsWith(u'\r'))
            lineText.chop(1);
        m_lines.append(parseLine(lineText));
        start = end + 1;
    }
}

qsizetype IniFile::findSection(const QString &section) const
{
    const QString wanted = trimBlanks(section);
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        if (m_lines[index].kind == Line::Kind::Section && sameName(m_lines[index].name, wanted))
            return index;
    }
    return -1;
}

// Index just past the section's last line: the next header or the size of the list.
qsizetype IniFile::sectionEnd(qsizetype sectionLine) const
{
    qsizetype index = sectionLine + 1;
    while (index < m_lines.size() && m_lines[index].kind != Line::Kind::Section)
        ++index;
    return index;
}

// Accepts the -1 that findSection returns for an unknown section, so the two calls can be nested
// without a check between them. Keys above the first header are never found, because the search
// starts from a header line.
qsizetype IniFile::findKey(qsizetype sectionLine, const QString &key) const
{
    if (sectionLine < 0)
        return -1;
    const QString wanted = trimBlanks(key);
    const qsizetype end = sectionEnd(sectionLine);
    for (qsizetype index = sectionLine + 1; index < end; ++index) {
        if (m_lines[index].kind == Line::Kind::Key && sameName(m_lines[index].name, wanted))
            return index;
    }
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype line = findKey(findSection(section), key);
    return line < 0 ? defaultValue : valueOf(m_lines[line].text);
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(findSection(section), key) >= 0;
}

// Names come in file order with their stored spelling, and a section that occurs twice is listed
// twice.
QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Kind::Section)
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0)
        return names;
    const qsizetype end = sectionEnd(sectionLine);
    for (qsizetype index = sectionLine + 1; index < end; ++index) {
        if (m_lines[index].kind == Line::Kind::Key)
            names.append(m_lines[index].name);
    }
    return names;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break would start lines of its own: new keys and sections nobody wrote.
    for (const QString *text : { &section, &key, &value }) {
        if (text->contains(u'\n') || text->contains(u'\r'))
            throw FileWriteError(QStringLiteral("%1: a line break cannot be written in [%2] %3")
                                     .arg(m_fileName, QString(section).remove(u'\r').replace(u'\n', u' '),
                                         QString(key).remove(u'\r').replace(u'\n', u' ')));
    }
    reload();
    // Taken after the reload, so a failed save goes back to what was just read from the file, not
    // to an older state.
    const QList<Line> before = m_lines;
    const QString keyName = trimBlanks(key);
    qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        m_lines.append(parseLine(u'[' + trimBlanks(section) + u']'));
        sectionLine = m_lines.size() - 1;
    }
    const qsizetype keyLine = findKey(sectionLine, keyName);
    if (keyLine >= 0) {
        // The stored spelling of the key is kept; only the value changes.
        m_lines[keyLine] = parseLine(m_lines[keyLine].name + u'=' + value);
    } else {
        // After the section's last key, so blank lines and comments before the next section stay there.
        qsizetype insertAt = sectionLine + 1;
        const qsizetype end = sectionEnd(sectionLine);
        // With the header at index 4, keys at 5 and 6, a blank line at 7 and the next header at 8,
        // the new key goes in at 7. A section without keys gets it right below its header.
        for (qsizetype index = sectionLine + 1; index < end; ++index) {
            if (m_lines[index].kind == Line::Kind::Key)
                insertAt = index + 1;
        }
        m_lines.insert(insertAt, parseLine(keyName + u'=' + value));
    }
    try {
        save();
    } catch (...) {
        m_lines = before;
        throw;
    }
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    reload();
    const qsizetype line = findKey(findSection(section), key);
    // Nothing to remove means no save, so the file on disk is not touched.
    if (line < 0)
        return;
    const QList<Line> before = m_lines;
    m_lines.removeAt(line);
    try {
        save();
    } catch (...) {
        m_lines = before;
        throw;
    }
}

void IniFile::eraseSection(const QString &section)
{
    reload();
    const QList<Line> before = m_lines;
    bool changed = false;
    // Every section of the name goes, so none of its keys can be read afterwards.
    for (qsizetype line = findSection(section); line >= 0; line = findSection(section)) {
        m_lines.remove(line, sectionEnd(line) - line);
        changed = true;
    }
    if (!changed)
        return;
    try {
        save();
    } catch (...) {
        m_lines = before;
        throw;
    }
}

// Every line gets a break, so a last line that had none gains one. Characters that Windows-1252
// lacks are written as "?".
void IniFile::save() const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.text + m_lineBreak;
    writeAtomically(m_fileName, win1252::encode(text));
}

} // namespace platform::os
