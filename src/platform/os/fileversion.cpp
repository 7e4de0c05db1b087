/*
 * Reads the four-part version number out of a Windows PE image by parsing its bytes, without any
 * Windows API. readFileVersion loads the whole file into an Image, goes from the DOS header
 * through the PE headers to the section table, and then down the resource tree to the version
 * data. The headers give addresses relative to the loaded image, so fileOffsetOf turns them into
 * file offsets with the help of the section table. A read outside the file or an unexpected value
 * ends the walk with an empty result.
 */
#include "fileversion.h"

#include "pathlookup.h"

#include <QFile>
#include <QtEndian>

namespace platform::os {
namespace {

constexpr quint32 resourceTypeVersion = 16;
constexpr quint32 fixedFileInfoSignature = 0xFEEF04BD;
constexpr int resourceDirectoryIndex = 2;
constexpr int maxResourceDepth = 3;

// Bounds-checked little-endian reads over the whole file.
class Image
{
public:
    explicit Image(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    // The sum is taken in 64 bits and the offsets passed in are built from fields of at most 32
    // bits, so it cannot overflow. A range that ends exactly at the end of the file is accepted.
    bool has(qint64 offset, qint64 size) const { return offset >= 0 && size >= 0 && offset + size <= m_bytes.size(); }
    std::optional<quint16> word(qint64 offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        return qFromLittleEndian<quint16>(m_bytes.constData() + offset);
    }
    std::optional<quint32> dword(qint64 offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        return qFromLittleEndian<quint32>(m_bytes.constData() + offset);
    }

private:
    QByteArray m_bytes;
};

struct Section
{
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawOffset = 0;
    quint32 rawSize = 0;
};

// Finds the section that covers rva and moves it by the same distance into the file: with
// virtualAddress 0x3000 and rawOffset 0x1200, 0x3010 becomes 0x1210. The result is not compared
// with the file size; the Image reads that follow do that.
std::optional<qint64> fileOffsetOf(const QList<Section> &sections, quint32 rva)
{
    for (const Section &section : sections) {
        const quint32 size = std::max(section.virtualSize, section.rawSize);
        if (rva >= section.virtualAddress && rva - section.virtualAddress < size)
            return qint64(section.rawOffset) + (rva - section.virtualAddress);
    }
    return std::nullopt;
}

// Offset (from the resource root) of the entry to follow in a resource directory: the one with `id`, or the
// first entry when `id` is empty.
std::optional<quint32> directoryEntry(const Image &image, qint64 directory, std::optional<quint32> id)
{
    const auto named = image.word(directory + 12);
    const auto numbered = image.word(directory + 14);
    if (!named || !numbered)
        return std::nullopt;
    const int count = *named + *numbered;
    for (int index = 0; index < count; ++index) {
        const qint64 entry = directory + 16 + 8 * index;
        const auto name = image.dword(entry);
        const auto target = image.dword(entry + 4);
        if (!name || !target)
            return std::nullopt;
        // The high bit of the first field marks an entry named by a string, which can never match
        // a number.
        if (!id || (!(*name & 0x80000000u) && *name == *id))
            return *target;
    }
    return std::nullopt;
}

} // namespace

std::optional<FileVersion> readFileVersion(const QString &fileName)
{
    QFile file(resolveExistingPath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const Image image(file.readAll());

    // A failed read is an empty optional, which is unequal to every number, so a file too short
    // for the field is refused here as well.
    if (image.word(0) != quint16(0x5A4D)) // "MZ"
        return std::nullopt;
    const auto peOffset = image.dword(0x3C);
    if (!peOffset || image.dword(*peOffset) != quint32(0x00004550)) // "PE\0\0"
        return std::nullopt;
    const qint64 coff = qint64(*peOffset) + 4;
    const auto sectionCount = image.word(coff + 2);
    const auto optionalSize = image.word(coff + 16);
    const qint64 optional = coff + 20;
    const auto magic = image.word(optional);
    if (!sectionCount || !optionalSize || !magic)
        return std::nullopt;
    qint64 dataDirectories = 0;
    if (*magic == 0x10B)
        dataDirectories = optional + 96;
    else if (*magic == 0x20B)
        dataDirectories = optional + 112;
    else
        return std::nullopt;
    const auto resourceRva = image.dword(dataDirectories + 8 * resourceDirectoryIndex);
    // The optional header must be long enough to hold the resource entry: for magic 0x10B that is
    // 96 + 8 * 3 = 120 bytes. Otherwise the value just read would belong to the section table.
    if (!resourceRva || *resourceRva == 0
        || dataDirectories + 8 * (resourceDirectoryIndex + 1) > optional + *optionalSize)
        return std::nullopt;

    QList<Section> sections;
    const qint64 sectionTable = optional + *optionalSize;
    for (int index = 0; index < *sectionCount; ++index) {
        const qint64 header = sectionTable + 40 * index;
        const auto virtualSize = image.dword(header + 8);
        const auto virtualAddress = image.dword(header + 12);
        const auto rawSize = image.dword(header + 16);
        const auto rawOffset = image.dword(header + 20);
        if (!virtualSize || !virtualAddress || !rawSize || !rawOffset)
            return std::nullopt;
        sections.append({ *virtualAddress, *virtualSize, *rawOffset, *rawSize });
    }
    const auto root = fileOffsetOf(sections, *resourceRva);
    if (!root)
        return std::nullopt;

    // Type (version), then the first name and the first language.
    qint64 directory = *root;
    std::optional<quint32> wanted = resourceTypeVersion;
    quint32 target = 0;
    for (int depth = 0; depth < maxResourceDepth; ++depth) {
        const auto entry = directoryEntry(image, directory, wanted);
        if (!entry)
            return std::nullopt;
        target = *entry;
        const bool subdirectory = target & 0x80000000u;
        // The high bit of the target says that another directory follows. It must be set at depths
        // 0 and 1 and clear at depth 2, where the target is the data entry.
        if (subdirectory != (depth < maxResourceDepth - 1))
            return std::nullopt;
        directory = *root + (target & 0x7FFFFFFFu);
        wanted.reset();
    }
    const auto dataRva = image.dword(directory);
    const auto dataSize = image.dword(directory + 4);
    if (!dataRva || !dataSize)
        return std::nullopt;
    // Directory targets count from the resource root, but the data entry holds an image address,
    // so it goes through the section table again.
    const auto data = fileOffsetOf(sections, *dataRva);
    if (!data || !image.has(*data, *dataSize))
        return std::nullopt;

    // VS_VERSIONINFO: the fixed block follows the key "VS_VERSION_INFO" on a 32-bit boundary.
    const auto valueLength = image.word(*data + 2);
    if (!valueLength || *valueLength < 52)
        return std::nullopt;
    // Three 16-bit fields take 6 bytes and the key 16 two-byte characters with its terminator, 38
    // in all, which the next line rounds up to 40.
    const qint64 keyEnd = *data + 6 + 2 * qint64(sizeof("VS_VERSION_INFO"));
    const qint64 fixed = *data + ((keyEnd - *data + 3) & ~qint64(3));
    if (fixed + 52 > *data + *dataSize || image.dword(fixed) != fixedFileInfoSignature)
        return std::nullopt;
    const auto mostSignificant = image.dword(fixed + 8);
    const auto leastSignificant = image.dword(fixed + 12);
    if (!mostSignificant || !leastSignificant)
        return std::nullopt;
    // Each 32-bit half carries two numbers, the higher one first: 0x00020005 gives 2 and 5.
    return FileVersion { quint16(*mostSignificant >> 16), quint16(*mostSignificant & 0xFFFF),
        quint16(*leastSignificant >> 16), quint16(*leastSignificant & 0xFFFF) };
}

} // namespace platform::os
