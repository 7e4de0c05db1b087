#pragma once

#include <QString>

#include <array>
#include <optional>

namespace platform::os {

// The four numbers of a file version: major, minor, release, build.
using FileVersion = std::array<quint16, 4>;

// The file version of a Windows executable or library (PE format): the fixed version block of its version
// resource. None for a missing file, a file that is not a PE image, or one without a version resource.
std::optional<FileVersion> readFileVersion(const QString &fileName);

} // namespace platform::os
