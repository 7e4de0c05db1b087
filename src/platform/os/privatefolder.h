#pragma once

#include <QString>

namespace platform::os {

// A folder of the temporary area that only the current account can use ("<temp>/kavo-<uid>/<name>"), made
// when missing. Throws std::runtime_error when the account's folder exists but belongs to another account or
// is open to others: a shared temporary path is never trusted.
QString privateFolder(const QString &name);

} // namespace platform::os
