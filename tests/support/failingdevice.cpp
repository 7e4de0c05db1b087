#include "failingdevice.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <algorithm>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace testsupport {

FailingDevice::FailingDevice(QIODevice &target, qint64 limit)
    : m_target(target)
    , m_left(limit)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FailingDevice::writeData(const char *data, qint64 length)
{
    const qint64 accepted = std::min(length, m_left);
    if (accepted > 0 && m_target.write(data, accepted) != accepted)
        return -1;
    m_left -= accepted;
    if (accepted < length)
        setErrorString(QStringLiteral("No space left on device"));
    return accepted == 0 ? -1 : accepted;
}

ScopedWriteFailure::ScopedWriteFailure(qint64 limit, const QString &fileName, int failingFiles)
    : m_opened(std::make_shared<int>(0))
{
    // Other files go to the failure in place before this one, if any.
    auto previous = std::make_shared<platform::os::AtomicFile::DeviceWrapper>();
    *previous = platform::os::AtomicFile::setDeviceWrapper(
        [limit, fileName, failingFiles, opened = m_opened, previous](
            QIODevice &file, const QString &target) -> std::unique_ptr<QIODevice> {
            if (!fileName.isEmpty() && !target.endsWith(fileName))
                return *previous ? (*previous)(file, target) : nullptr;
            if (failingFiles >= 0 && (*opened)++ >= failingFiles)
                return nullptr;
            return std::make_unique<FailingDevice>(file, limit);
        });
    m_previous = *previous;
}

ScopedWriteFailure::~ScopedWriteFailure()
{
    platform::os::AtomicFile::setDeviceWrapper(std::move(m_previous));
}

namespace {

// Passes every byte to the temporary file; closed by the commit, right before the rename, it puts a folder
// where the file is to go.
class FolderAtCommit : public QIODevice
{
public:
    FolderAtCommit(QIODevice &target, const QString &finalName)
        : m_target(target)
        , m_finalName(finalName)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    void close() override
    {
        QFile::remove(m_finalName);
        QDir().mkpath(m_finalName + QStringLiteral("/ocupado"));
        QIODevice::close();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override { return m_target.write(data, length); }

private:
    QIODevice &m_target;
    QString m_finalName;
};

} // namespace

ScopedRenameFailure::ScopedRenameFailure(const QString &fileName)
{
    auto previous = std::make_shared<platform::os::AtomicFile::DeviceWrapper>();
    *previous = platform::os::AtomicFile::setDeviceWrapper(
        [fileName, previous](QIODevice &file, const QString &target) -> std::unique_ptr<QIODevice> {
            if (!target.endsWith(fileName))
                return *previous ? (*previous)(file, target) : nullptr;
            return std::make_unique<FolderAtCommit>(file, target);
        });
    m_previous = *previous;
}

ScopedRenameFailure::~ScopedRenameFailure()
{
    platform::os::AtomicFile::setDeviceWrapper(std::move(m_previous));
}

SmallFileSystem::SmallFileSystem(qint64 size, bool readOnly)
{
    const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0700";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", readOnly ? MS_RDONLY : 0,
                    options.constData())
        == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

void SmallFileSystem::fillLeaving(qint64 bytesFree)
{
    struct statvfs state
    {
    };
    if (::statvfs(QFile::encodeName(m_folder.path()).constData(), &state) != 0)
        return;
    const qint64 available = qint64(state.f_bavail) * qint64(state.f_frsize);
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    filler.write(QByteArray(std::max<qint64>(0, available - bytesFree), 'x'));
}

} // namespace testsupport
