/*
 * Asks the system for the account name and a file system identifier, and turns a failed query into
 * a fixed fallback result instead of an error.
 */
#include "osinfo.h"

#include <QFile>

#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

namespace platform::os {

QString currentUserName()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufferSize <= 0)
        bufferSize = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
    passwd entry {};
    passwd *found = nullptr;
    // An account without an entry also returns 0, with found left null. The name points into
    // buffer, so it is copied out before returning.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

QString volumeSerialNumber(const QString &path)
{
    struct statvfs information
    {
    };
    if (path.isEmpty() || statvfs(QFile::encodeName(path).constData(), &information) != 0)
        return QStringLiteral("00000000");
    return QStringLiteral("%1").arg(quint32(information.f_fsid), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace platform::os
