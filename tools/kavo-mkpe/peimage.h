#pragma once

#include <QByteArray>

#include <array>

// The smallest Windows executable image that carries a version resource: what the installation's companion
// programs look like to the version reader, for tests and the demo installation.
namespace tools {

struct PeImageOptions
{
    bool pe32Plus = false; // a 64-bit image
    bool withResource = true; // false: the resource directory is left empty
};

// The version block's signature stands at this offset of the image (tests corrupt it).
constexpr int versionSignatureOffset = 0x200 + 0x58 + 40;

QByteArray peImageWithVersion(const std::array<quint16, 4> &version, const PeImageOptions &options = {});

} // namespace tools
