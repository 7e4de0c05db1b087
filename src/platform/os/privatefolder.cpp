/*
 * Creates the two nested folders of privateFolder and checks each one on every call, whether it
 * was just made or already there. The account folder must come first, since mkdir makes one level
 * only.
 */
#include "privatefolder.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::os {
namespace {

[[noreturn]] void refuse(const QString &path, const char *reason)
{
    throw std::runtime_error(
        QStringLiteral("%1 %2").arg(QDir::toNativeSeparators(path), QLatin1String(reason)).toStdString());
}

// Makes the folder with access for the owner only, or checks that an existing one is such a folder.
void ensureOwnFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // EEXIST is no failure yet: the checks below decide whether what exists is acceptable.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        refuse(path, "cannot be created");
    struct stat info;
    // lstat does not follow a symbolic link, so a link to a folder is refused as not being one.
    if (::lstat(name.constData(), &info) != 0)
        refuse(path, "cannot be read");
    if (!S_ISDIR(info.st_mode))
        refuse(path, "is not a folder");
    if (info.st_uid != ::geteuid())
        refuse(path, "belongs to another account");
    // Any group or other bit counts: mode 0750 leaves 050 and is refused.
    if ((info.st_mode & 077) != 0)
        refuse(path, "is open to other accounts");
}

} // namespace

QString privateFolder(const QString &name)
{
    const QString accountFolder = QDir::tempPath() + QStringLiteral("/kavo-%1").arg(::geteuid());
    ensureOwnFolder(accountFolder);
    const QString folder = accountFolder + u'/' + name;
    ensureOwnFolder(folder);
    return folder;
}

} // namespace platform::os
