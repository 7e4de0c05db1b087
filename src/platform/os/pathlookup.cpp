#include "pathlookup.h"

#include <QDir>
#include <QFileInfo>

namespace platform::os {
namespace {

// Name of the entry of `folder` equal to `name` without regard to case; empty when there is none. An exact match
// wins, then the first match in name order, so the result does not depend on the directory's listing order.
QString entryIgnoringCase(const QString &folder, const QString &name)
{
    const QDir directory(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo::exists(directory.filePath(name)))
        return name;
    const QStringList entries
        = directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString resolveExistingPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const bool absolute = path.startsWith(u'/');
    const bool trailingSeparator = path.endsWith(u'/');
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);

    QString resolved = absolute ? QStringLiteral("/") : QString();
    bool missing = false;
    for (qsizetype index = 0; index < components.size(); ++index) {
        QString component = components.at(index);
        if (!missing && component != u"." && component != u"..") {
            const QString onDisk = entryIgnoringCase(resolved, component);
            if (onDisk.isEmpty())
                missing = true;
            else
                component = onDisk;
        }
        resolved += component;
        if (index + 1 < components.size() || trailingSeparator)
            resolved += u'/';
    }
    return resolved;
}

QString toLocalSeparators(const QString &path)
{
    QString local = path;
    local.replace(u'\\', u'/');
    return local;
}

} // namespace platform::os
