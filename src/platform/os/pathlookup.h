#pragma once

#include <QString>

namespace platform::os {

// The installations were made on a case-insensitive file system: configuration files and folders name paths in
// any case. Returns `path` with each component that exists on disk under another case replaced by its name on
// disk; the part from the first missing component on is returned as given. A trailing "/" is kept.
QString resolveExistingPath(const QString &path);

// Local paths may arrive with Windows separators from a shared configuration: "\" becomes "/".
QString toLocalSeparators(const QString &path);

} // namespace platform::os
