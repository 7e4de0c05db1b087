#pragma once

#include <QString>

namespace platform::os {

// The login name of the process's user (passwd entry of the effective user); empty when it cannot be read.
QString currentUserName();

// The identifier of the file system that holds `path` as 8 upper-case hexadecimal digits; "00000000" when it
// cannot be read.
QString volumeSerialNumber(const QString &path);

} // namespace platform::os
