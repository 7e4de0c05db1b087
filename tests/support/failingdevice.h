#pragma once

#include "platform/os/atomicfile.h"

#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A device in front of a file that lets `limit` bytes through and refuses the rest, like a disk that fills up.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(QIODevice &target, qint64 limit);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    QIODevice &m_target;
    qint64 m_left;
};

// While it lives, atomic writes of the files whose name ends with `fileName` (every file when empty) go through a
// FailingDevice: the first `failingFiles` of them fail after `limit` bytes (all of them when negative), later
// ones are written normally and other files as the failure in place before it says.
class ScopedWriteFailure
{
public:
    explicit ScopedWriteFailure(qint64 limit, const QString &fileName = {}, int failingFiles = -1);
    ~ScopedWriteFailure();
    ScopedWriteFailure(const ScopedWriteFailure &) = delete;
    ScopedWriteFailure &operator=(const ScopedWriteFailure &) = delete;

private:
    platform::os::AtomicFile::DeviceWrapper m_previous;
    std::shared_ptr<int> m_opened;
};

// While it lives, the commit of atomic writes of the files whose name ends with `fileName` fails at the rename:
// every byte was written, and a folder takes the file's name just before the temporary file would.
class ScopedRenameFailure
{
public:
    explicit ScopedRenameFailure(const QString &fileName);
    ~ScopedRenameFailure();
    ScopedRenameFailure(const ScopedRenameFailure &) = delete;
    ScopedRenameFailure &operator=(const ScopedRenameFailure &) = delete;

private:
    platform::os::AtomicFile::DeviceWrapper m_previous;
};

// A small file system of its own (tmpfs of `size` bytes, mounted over a temporary folder) for writes that meet a
// full disk. Mounting needs root: check mounted() and skip the test without it.
class SmallFileSystem
{
public:
    // readOnly: a file system that takes no write at all, the root user's included.
    explicit SmallFileSystem(qint64 size, bool readOnly = false);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    // Fills the file system with the file "filler" until only `bytesFree` (whole pages) are left.
    void fillLeaving(qint64 bytesFree);

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

} // namespace testsupport
