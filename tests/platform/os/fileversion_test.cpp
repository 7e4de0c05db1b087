/*
 * Reads version numbers back from small program images that are built in memory and written to a
 * temporary folder. One test expects the four numbers from both kinds of header; the other leaves
 * out or spoils one thing per file and expects an empty result instead of a wrong version.
 */
#include "peimage.h"
#include "platform/os/fileversion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using platform::os::FileVersion;
using platform::os::readFileVersion;

namespace {

QByteArray peImage(bool pe32Plus, const FileVersion &version, bool withResource = true)
{
    return tools::peImageWithVersion(version, { pe32Plus, withResource });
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
    // The cut keeps the first 608 bytes (0x260) of an image that reads well when whole, so the
    // file begins correctly and then ends too soon.
    EXPECT_FALSE(readFileVersion(writeFile(folder, QStringLiteral("cut.exe"), image.left(0x260))));
    // The copy shares its bytes with image until the non-const data() call below detaches it, so
    // image itself keeps its signature.
    QByteArray wrongSignature = image;
    qToLittleEndian(quint32(0x12345678), wrongSignature.data() + tools::versionSignatureOffset);
    EXPECT_FALSE(readFileVersion(writeFile(folder, QStringLiteral("sig.exe"), wrongSignature)));
}
