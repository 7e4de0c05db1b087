/*
 * Puts atomic file replacement through writes and renames that fail at chosen points, and checks
 * each time that the target holds either its old bytes or all the new ones, with no temporary left
 * in the folder. The failures come from scoped helpers, a replaced device wrapper or a small
 * mounted file system, and each stays in force until its object is destroyed or the wrapper is
 * restored. Content comes from a repeating pattern, and the folder is listed after each write.
 * Errors are compared as full Portuguese messages, made of the caller's text, the path and a
 * reason.
 */
#include "platform/os/atomicfile.h"

#include "failingdevice.h"
#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using platform::os::FileWriteError;
using platform::os::writeAtomically;

namespace {

// The caller's text for errors: %1 takes the path and %2 the reason. The tests write out the
// complete result, so a swapped or unfilled place would show.
const QString failure = QStringLiteral("Não foi possível gravar o arquivo %1: %2");

// A file that cannot be opened yields the marker "<missing>", so a missing file is not mistaken
// for an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes directly, without the class under test, to set up what was there before. It returns void
// because googletest's ASSERT macros need that; a failed ASSERT leaves this function but not the
// test that called it.
void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray pattern(qsizetype size)
{
    // The memory starts unset, and the loop fills every byte of it.
    QByteArray bytes(size, Qt::Uninitialized);
    // The letters repeat every 26 bytes, which does not divide the usual block sizes: a lost or
    // doubled block of 65536 bytes shifts them by 16, so the comparison notices it.
    for (qsizetype index = 0; index < size; ++index)
        bytes[index] = char('a' + index % 26);
    return bytes;
}

// Hidden files are included so a temporary cannot escape by its name. Folders are left out, which
// matters where a folder takes the file's place.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(AtomicFile, DeviceFailingPartWayLeavesTheOldFileAndThrowsTheCallersText)
{
    const QByteArray content = pattern(200000);
    // Where the device stops: before the first byte, inside the first and a later chunk, at a chunk's end, one
    // byte short of the end.
    for (const qint64 limit : { qint64(0), qint64(1), qint64(4096), qint64(65536), qint64(130000), qint64(199999) }) {
        SCOPED_TRACE(limit);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("MIRU.INI"));
        writePlain(path, "[MIRU]\r\nAno=2025\r\n");

        // Created after the old file was written, so that write is not affected, and destroyed at
        // the end of each round, so the next one starts with its own limit.
        testsupport::ScopedWriteFailure failing(limit);
        try {
            writeAtomically(path, content, failure);
            // Reached only if the call returned normally; without it a write that wrongly succeeds
            // would skip the handler and its check.
            ADD_FAILURE() << "no error";
        } catch (const FileWriteError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Não foi possível gravar o arquivo %1: disco cheio").arg(path));
        }
        EXPECT_EQ(readAll(path), QByteArray("[MIRU]\r\nAno=2025\r\n"));
        // Exactly one entry: the temporary was removed on the way out of the failure.
        EXPECT_EQ(entries(folder.path()), QStringList({ QStringLiteral("MIRU.INI") }));
    }
}

TEST(AtomicFile, NewFileIsCreatedOnlyWhenEveryByteWasWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("RemessaOrgao.xml"));
    const QByteArray content = pattern(70000);
    {
        // The limit is 69999 of 70000 bytes. One missing byte is enough for the file not to appear
        // at all.
        testsupport::ScopedWriteFailure failing(content.size() - 1);
        EXPECT_THROW(writeAtomically(path, content), FileWriteError);
    }
    EXPECT_TRUE(entries(folder.path()).isEmpty());
    {
        // The other side of the boundary: a device that takes exactly the needed number of bytes
        // is no failure.
        testsupport::ScopedWriteFailure exact(content.size());
        writeAtomically(path, content);
    }
    EXPECT_EQ(readAll(path), content);
    // Empty content is a valid write and replaces the old bytes with an empty file; it does not
    // leave the file alone.
    writeAtomically(path, QByteArray());
    EXPECT_EQ(readAll(path), QByteArray());
}

// A run killed mid-way left its writer's temporary beside the file: the next write of that file removes it. The
// user's files beside it stay, whatever their names: a copy, a backup, a suffix of six letters and digits.
TEST(AtomicFile, TheNextWriteOfAFileRemovesOnlyTheTemporaryAKilledWriterLeft)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("RemessaDotacao.xml"));
    // Near misses that must survive: six letters without the mark, the mark with five characters,
    // the mark with six characters and something after them, and a complete temporary name that
    // belongs to another file, RemessaOrgao.xml.
    const QStringList kept { QStringLiteral("RemessaDotacao.xml.Backup"), QStringLiteral("RemessaDotacao.xml.copia1"),
        QStringLiteral("RemessaDotacao.xml.omhxhM"), QStringLiteral("RemessaDotacao.xml.incompleto"),
        QStringLiteral("RemessaDotacao.xml.kavoqz-temp-Q7rT2"),
        QStringLiteral("RemessaDotacao.xml.kavoqz-temp-Q7rT2z.1"), QStringLiteral("RemessaOrgao.xml.2024v1"),
        QStringLiteral("RemessaOrgao.xml.kavoqz-temp-Q7rT2z") };
    // The one name added here has the target's full name, the mark and exactly six characters; it
    // alone is to disappear.
    for (const QString &name : kept + QStringList { QStringLiteral("RemessaDotacao.xml.kavoqz-temp-Q7rT2z") })
        writePlain(folder.filePath(name), "<Remessa");
    writeAtomically(path, "<Remessa/>");
    // The listing comes ordered by name, so the expected list is sorted before the two are
    // compared.
    QStringList expected = kept + QStringList { QStringLiteral("RemessaDotacao.xml") };
    expected.sort();
    EXPECT_EQ(entries(folder.path()), expected);
    EXPECT_EQ(readAll(path), QByteArray("<Remessa/>"));
}

// While the bytes are written, they sit in a file of the program's mark beside the file, which keeps its name,
// content and permissions until the commit.
TEST(AtomicFile, TheBytesGoToATemporaryOfTheProgramsMarkUntilTheCommit)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Contrato.txt"));
    writePlain(path, "antigo");
    // Permissions other than the usual defaults, so the check at the end shows that they were
    // carried over to the new file.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QStringList during;
    {
        platform::os::AtomicFile file(path);
        file.write("novo");
        // Taken between write and commit, the only time when both files exist.
        during = entries(folder.path());
        EXPECT_EQ(readAll(path), QByteArray("antigo"));
        file.commit();
    }
    // Stops here if the count is wrong, since both entries are read by index below.
    ASSERT_EQ(during.size(), 2);
    EXPECT_EQ(during.at(0), QStringLiteral("Contrato.txt"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Contrato\\.txt\\.kavoqz-temp-[A-Za-z0-9]{6}$"))
                    .match(during.at(1))
                    .hasMatch())
        << during.at(1).toStdString();
    EXPECT_EQ(entries(folder.path()), QStringList({ QStringLiteral("Contrato.txt") }));
    EXPECT_EQ(readAll(path), QByteArray("novo"));
    // Qt also reports the rights of the current user in a group of bits of their own. The mask
    // 0x7077 drops that group and keeps owner, group and others.
    EXPECT_EQ(
        QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

// A file or folder that takes no writes is named as such, and nothing is left behind.
TEST(AtomicFile, AReadOnlyFileOrFolderIsNamedSo)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("MIRU.INI"));
    writePlain(path, "[MIRU]");
    // On POSIX systems a rename over a read-only file needs rights on the folder only, so it could
    // succeed. Refusing the write takes a look at the file's own permissions.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    try {
        writeAtomically(path, "[MIRU]\r\nAno=2026", failure);
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError &error) {
        EXPECT_EQ(error.message(),
            QStringLiteral("Não foi possível gravar o arquivo %1: o arquivo é somente leitura").arg(path));
    }
    EXPECT_EQ(readAll(path), QByteArray("[MIRU]"));
    EXPECT_EQ(entries(folder.path()), QStringList({ QStringLiteral("MIRU.INI") }));

    testsupport::SmallFileSystem disk(64 * 1024, true);
    // Skipping ends the test here; the checks on the read-only file above have already run and
    // still count.
    if (!disk.mounted())
        GTEST_SKIP() << "a read-only file system cannot be mounted here (needs root)";
    const QString inside = disk.filePath(QStringLiteral("RemessaOrgao.xml"));
    try {
        writeAtomically(inside, "<RemessaOrgao/>", failure);
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError &error) {
        EXPECT_EQ(error.message(),
            QStringLiteral("Não foi possível gravar o arquivo %1: a pasta é somente leitura").arg(inside));
    }
}

TEST(AtomicFile, ARenameThatFailsAtTheCommitIsReportedWithItsReasonAndLeavesNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("RemessaOrgao.xml"));
    writePlain(path, "<RemessaOrgao/>");
    // When the rename is due, a folder stands under the target's name, so all the bytes are
    // written and only the last step fails.
    testsupport::ScopedRenameFailure renaming(QStringLiteral("/RemessaOrgao.xml"));
    try {
        writeAtomically(path, pattern(70000), failure);
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError &error) {
        EXPECT_EQ(
            error.message(), QStringLiteral("Não foi possível gravar o arquivo %1: o caminho é uma pasta").arg(path));
        // The reason is also available alone, without the caller's text and the path around it.
        EXPECT_EQ(error.reason(), QStringLiteral("o caminho é uma pasta"));
    }
    // The folder that took the name, and nothing else.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ QStringLiteral("RemessaOrgao.xml") }));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(AtomicFile, ADeviceThatStopsTakingBytesWithoutAReasonIsReportedAsAFullDisk)
{
    // Takes 1000 bytes, then nothing, and sets no error of its own.
    class SilentDevice : public QIODevice
    {
    public:
        explicit SilentDevice(QIODevice &file)
            : m_file(file)
        {
            // Unbuffered, so each write reaches writeData directly and the count of 1000 is exact.
            open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }

    protected:
        // The base class demands this method; the device is only written to, so reading reports an
        // error.
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *data, qint64 length) override
        {
            // A write of 5000 bytes is taken as 1000; the next one gets 0, which is neither
            // progress nor an error code. A writer that simply repeated the call would loop for
            // ever.
            const qint64 accepted = std::min(length, m_left);
            m_left -= accepted;
            return accepted > 0 ? m_file.write(data, accepted) : 0;
        }

    private:
        // Refers to the real file and does not own it; the file has to outlive this device.
        QIODevice &m_file;
        qint64 m_left = 1000;
    };
    // The wrapper is shared by all AtomicFile objects, so the previous one is kept and put back
    // below. Left in place, it would make later tests stop after 1000 bytes.
    const auto previous = platform::os::AtomicFile::setDeviceWrapper(
        [](QIODevice &file, const QString &) -> std::unique_ptr<QIODevice> {
            return std::make_unique<SilentDevice>(file);
        });
    QTemporaryDir folder;
    // No file exists under this name beforehand, so the folder must be empty again at the end.
    const QString path = folder.filePath(QStringLiteral("MIRU.INI"));
    try {
        writeAtomically(path, pattern(5000), failure);
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Não foi possível gravar o arquivo %1: disco cheio").arg(path));
    }
    platform::os::AtomicFile::setDeviceWrapper(previous);
    EXPECT_TRUE(entries(folder.path()).isEmpty());
}

TEST(AtomicFile, FullFileSystem)
{
    // Uses a really full disk, so the reason in the message comes from the operating system and
    // not from a simulated device.
    testsupport::SmallFileSystem disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";

    // 16 pages: a filler of 12 and the old file of 1 leave 3 pages (12 KiB) free.
    writePlain(disk.filePath(QStringLiteral("filler")), pattern(12 * 4096));
    const QString path = disk.filePath(QStringLiteral("PLANO_CONTAS_QZ.XML"));
    writePlain(path, "<DATAPACKET/>");

    // Less than a write buffer: only the last write of the file meets the full disk. The disk took part of the
    // first write, and the reason is the system's.
    for (const qsizetype size : { qsizetype(14000), qsizetype(100000) }) {
        SCOPED_TRACE(size);
        try {
            writeAtomically(path, pattern(size), failure);
            ADD_FAILURE() << "no error";
        } catch (const FileWriteError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Não foi possível gravar o arquivo %1: disco cheio").arg(path));
        }
        EXPECT_EQ(readAll(path), QByteArray("<DATAPACKET/>"));
        EXPECT_EQ(
            entries(disk.path()), QStringList({ QStringLiteral("PLANO_CONTAS_QZ.XML"), QStringLiteral("filler") }));
    }
    // 8000 bytes need two of the three free pages. That works only if the failed attempts gave
    // their space back.
    writeAtomically(path, pattern(8000));
    EXPECT_EQ(readAll(path), pattern(8000));
}

// A file that cannot take its name is given another: what it held, the bytes a failed write did not place
// included, and what is written after, go under the other name; the file under the first name stays as it was.
TEST(AtomicFile, AFileRetargetedAfterAFailureKeepsEveryByteUnderTheOtherName)
{
    enum class Failure { none, write, rename };
    // Inside the loop this name hides the error text of the same name above; the files here are
    // written with the default text.
    for (const Failure failure : { Failure::none, Failure::write, Failure::rename }) {
        SCOPED_TRACE(int(failure));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("RemessaEmpenho.xml"));
        const QString other = path + QStringLiteral(".incompleto");
        writePlain(path, "<RemessaEmpenho/>");
        // Optional, so just the failure chosen for this round is created, while its effect lasts
        // until the end of the round, past retarget().
        std::optional<testsupport::ScopedWriteFailure> full;
        std::optional<testsupport::ScopedRenameFailure> renaming;
        if (failure == Failure::write)
            full.emplace(1000, QStringLiteral("/RemessaEmpenho.xml"), 1);
        if (failure == Failure::rename)
            renaming.emplace(QStringLiteral("/RemessaEmpenho.xml"));
        {
            platform::os::AtomicFile file(path);
            try {
                // In the write case only 1000 of the 70000 bytes can be placed. The object has to
                // keep the others for the later retarget.
                file.write(pattern(70000));
                file.commit();
                // Reached only if both calls succeeded, which is right in the round without a
                // failure and wrong in the other two.
                EXPECT_EQ(failure, Failure::none) << "no error";
            } catch (const FileWriteError &) {
                EXPECT_NE(failure, Failure::none);
            }
            if (failure == Failure::none) {
                ASSERT_EQ(readAll(path), pattern(70000));
                // Nothing is left to retarget in this round; leaving the loop body destroys the
                // file and the folder.
                continue;
            }
            // Moves everything held so far to the other name, after which the object takes writes
            // and a commit as before.
            file.retarget(other);
            file.write("fim");
            file.commit();
        }
        // 70000 bytes and then "fim": nothing lost, doubled or out of order.
        EXPECT_EQ(readAll(other), pattern(70000) + "fim");
        if (failure == Failure::write) {
            EXPECT_EQ(readAll(path), QByteArray("<RemessaEmpenho/>"));
        }
        // After the failed rename a folder stands under the first name, and entries() lists files
        // only, so just the second name appears. After the failed write the old file is still
        // there beside it.
        EXPECT_EQ(entries(folder.path()),
            failure == Failure::write
                ? QStringList({ QStringLiteral("RemessaEmpenho.xml"), QStringLiteral("RemessaEmpenho.xml.incompleto") })
                : QStringList({ QStringLiteral("RemessaEmpenho.xml.incompleto") }));
    }
}

// Under the other name the file is written as any other: a write that fails there leaves neither name taken nor a
// temporary.
TEST(AtomicFile, ARetargetedFileThatFailsAgainLeavesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("RemessaEmpenho.xml"));
    // This limit applies to the second name as well and is not lifted between the two attempts.
    testsupport::ScopedWriteFailure full(1000);
    try {
        // Declared inside the outer try, so the object is destroyed before the handler runs and
        // before the folder is checked.
        platform::os::AtomicFile file(path);
        try {
            file.write(pattern(5000));
            ADD_FAILURE() << "no error";
        } catch (const FileWriteError &) {
        }
        // The error is expected from retarget() itself, because it has to place the bytes already
        // held, 5000 against a limit of 1000. No further write or commit is needed to see it.
        file.retarget(path + QStringLiteral(".incompleto"));
        ADD_FAILURE() << "the other name took the bytes";
    } catch (const FileWriteError &error) {
        // The message names the second file and not the one the object was created for.
        EXPECT_EQ(
            error.message(), QStringLiteral("Não foi possível gravar o arquivo %1.incompleto: disco cheio").arg(path));
    }
    EXPECT_TRUE(entries(folder.path()).isEmpty());
}
