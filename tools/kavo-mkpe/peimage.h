#pragma once

#include <QByteArray>

#include <array>

// The smallest Windows executable image that carries a version resource: what the installation's companion
// programs look like to the version reader, for tests and the demo installation.
namespace tools {

QByteArray peImageWithVersion(const std::array<quint16, 4> &version);

} // namespace tools
