/*
 * Builds the image in one zero-filled buffer, writing only the non-zero fields at fixed offsets.
 * Headers come first, then the section's raw data at 0x200, where three one-entry directories lead
 * to a data entry and the version block. Offsets inside the resource tree count from the section
 * start, while the data entry holds an RVA.
 */
#include "peimage.h"

#include <QString>
#include <QtEndian>

namespace tools {

namespace {

void put16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void put32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

} // namespace

// A PE image with one ".rsrc" section: the resource directory (type 16, name 1, language 0x409) leads to
// a VS_VERSION_INFO block whose fixed part holds the file version.
QByteArray peImageWithVersion(const std::array<quint16, 4> &version, const PeImageOptions &options)
{
    QByteArray bytes(0x400, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    put32(bytes, 0x3C, 0x40);
    bytes.replace(0x40, 4, QByteArray("PE\0\0", 4));
    const int coff = 0x44;
    const int optionalSize = options.pe32Plus ? 240 : 224;
    put16(bytes, coff, options.pe32Plus ? 0x8664 : 0x14C);
    put16(bytes, coff + 2, 1);
    put16(bytes, coff + 16, quint16(optionalSize));
    const int optional = coff + 20;
    put16(bytes, optional, options.pe32Plus ? 0x20B : 0x10B);
    // The data directories start 16 bytes later in PE32+; each entry takes 8 bytes, so +16 is the
    // third, the resource table.
    const int directories = optional + (options.pe32Plus ? 112 : 96);
    const quint32 resourceRva = 0x1000;
    if (options.withResource) {
        put32(bytes, directories + 16, resourceRva);
        put32(bytes, directories + 20, 0x100);
    }
    const int section = optional + optionalSize;
    bytes.replace(section, 5, ".rsrc");
    put32(bytes, section + 8, 0x100);
    put32(bytes, section + 12, resourceRva);
    put32(bytes, section + 16, 0x200);
    // Raw data starts at file offset 0x200, so RVA 0x1058 is found at 0x258.
    put32(bytes, section + 20, 0x200);

    const int root = 0x200;
    const auto directory = [&](int at, quint32 id, quint32 target) {
        put16(bytes, at + 14, 1);
        put32(bytes, at + 16, id);
        put32(bytes, at + 20, target);
    };
    // The high bit marks a subdirectory. Each level takes 16 header bytes plus one 8-byte entry,
    // hence steps of 0x18; the last level points to the data entry without that bit.
    directory(root, 16, 0x80000000u | 0x18);
    directory(root + 0x18, 1, 0x80000000u | 0x30);
    directory(root + 0x30, 0x409, 0x48);
    const int info = root + 0x58;
    put32(bytes, root + 0x48, resourceRva + 0x58);
    // 92 is the 40 bytes before the fixed part plus its 52 bytes.
    put32(bytes, root + 0x48 + 4, 92);
    put16(bytes, info, 92);
    put16(bytes, info + 2, 52);
    const QString key = QStringLiteral("VS_VERSION_INFO");
    for (int index = 0; index < key.size(); ++index)
        put16(bytes, info + 6 + 2 * index, key.at(index).unicode());
    // Six header bytes plus 15 UTF-16 characters and a terminator make 38, padded to 40 for 4-byte
    // alignment.
    const int fixed = info + 40;
    static_assert(versionSignatureOffset == 0x200 + 0x58 + 40);
    put32(bytes, fixed, 0xFEEF04BD);
    put32(bytes, fixed + 4, 0x10000);
    put32(bytes, fixed + 8, quint32(version[0]) << 16 | version[1]);
    put32(bytes, fixed + 12, quint32(version[2]) << 16 | version[3]);
    return bytes;
}

} // namespace tools
