#pragma once

#include <QString>

namespace platform::db {

// The version text of a Firebird server ("LI-V3.0.11.33703 Firebird 3.0"), asked of its service manager.
// `host` is "server" or "server/port"; empty asks the embedded engine of this process. Throws Error when the
// service manager cannot be reached or refuses the account.
QString serverVersion(const QString &host, const QString &user, const QString &password);

} // namespace platform::db
