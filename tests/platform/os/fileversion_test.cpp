#include "platform/os/fileversion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using platform::os::FileVersion;
using platform::os::readFileVersion;

namespace {

void put16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void put32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// A minimal PE image: one ".rsrc" section holding a version resource (type 16, name 1, language 0x409) whose
// fixed block carries the given file version.
QByteArray peImage(bool pe32Plus, const FileVersion &version, bool withResource = true)
{
    QByteArray bytes(0x400, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    put32(bytes, 0x3C, 0x40);
    bytes.replace(0x40, 4, QByteArray("PE\0\0", 4));
    const int coff = 0x44;
    const int optionalSize = pe32Plus ? 240 : 224;
    put16(bytes, coff, pe32Plus ? 0x8664 : 0x14C);
    put16(bytes, coff + 2, 1);
    put16(bytes, coff + 16, quint16(optionalSize));
    const int optional = coff + 20;
    put16(bytes, optional, pe32Plus ? 0x20B : 0x10B);
    const int directories = optional + (pe32Plus ? 112 : 96);
    const quint32 resourceRva = 0x1000;
    if (withResource) {
        put32(bytes, directories + 16, resourceRva);
        put32(bytes, directories + 20, 0x100);
    }
    const int section = optional + optionalSize;
    bytes.replace(section, 5, ".rsrc");
    put32(bytes, section + 8, 0x100); // virtual size
    put32(bytes, section + 12, resourceRva);
    put32(bytes, section + 16, 0x200); // raw size
    put32(bytes, section + 20, 0x200); // raw offset

    const int root = 0x200;
    const auto directory = [&](int at, quint32 id, quint32 target) {
        put16(bytes, at + 14, 1);
        put32(bytes, at + 16, id);
        put32(bytes, at + 20, target);
    };
    directory(root, 16, 0x80000000u | 0x18);
    directory(root + 0x18, 1, 0x80000000u | 0x30);
    directory(root + 0x30, 0x409, 0x48);
    const int info = root + 0x58;
    put32(bytes, root + 0x48, resourceRva + 0x58);
    put32(bytes, root + 0x48 + 4, 92);
    put16(bytes, info, 92);
    put16(bytes, info + 2, 52);
    const QString key = QStringLiteral("VS_VERSION_INFO");
    for (int index = 0; index < key.size(); ++index)
        put16(bytes, info + 6 + 2 * index, key.at(index).unicode());
    const int fixed = info + 40;
    put32(bytes, fixed, 0xFEEF04BD);
    put32(bytes, fixed + 4, 0x10000);
    put32(bytes, fixed + 8, quint32(version[0]) << 16 | version[1]);
    put32(bytes, fixed + 12, quint32(version[2]) << 16 | version[3]);
    return bytes;
}

QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

TEST(FileVersion, ReadsTheFixedVersionBlock)
{
    QTemporaryDir folder;
    const FileVersion version { 8, 0, 1, 83 };
    EXPECT_EQ(readFileVersion(writeFile(folder, QStringLiteral("a.exe"), peImage(false, version))), version);
    EXPECT_EQ(readFileVersion(writeFile(folder, QStringLiteral("b.exe"), peImage(true, { 1, 2, 3, 4 }))),
        FileVersion({ 1, 2, 3, 4 }));
    // Companion programs are named in any case.
    EXPECT_EQ(readFileVersion(folder.filePath(QStringLiteral("A.EXE"))), version);
}

TEST(FileVersion, NoVersionWithoutAReadableVersionResource)
{
    QTemporaryDir folder;
    const FileVersion version { 8, 0, 1, 83 };
    const QByteArray image = peImage(false, version);
    EXPECT_FALSE(readFileVersion(folder.filePath(QStringLiteral("missing.exe"))));
    EXPECT_FALSE(readFileVersion(writeFile(folder, QStringLiteral("text.exe"), "MZ but not a program")));
    EXPECT_FALSE(readFileVersion(writeFile(folder, QStringLiteral("bare.exe"), peImage(false, version, false))));
    EXPECT_FALSE(readFileVersion(writeFile(folder, QStringLiteral("cut.exe"), image.left(0x260))));
    QByteArray wrongSignature = image;
    put32(wrongSignature, 0x200 + 0x58 + 40, 0x12345678);
    EXPECT_FALSE(readFileVersion(writeFile(folder, QStringLiteral("sig.exe"), wrongSignature)));
}
