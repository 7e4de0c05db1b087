#include "failingdevice.h"

#include <QFileDevice>

#include <algorithm>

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
    m_previous = platform::os::AtomicFile::setDeviceWrapper(
        [limit, fileName, failingFiles, opened = m_opened](QIODevice &file) -> std::unique_ptr<QIODevice> {
            const auto *device = qobject_cast<QFileDevice *>(&file);
            if (!fileName.isEmpty() && !(device && device->fileName().endsWith(fileName)))
                return nullptr;
            if (failingFiles >= 0 && (*opened)++ >= failingFiles)
                return nullptr;
            return std::make_unique<FailingDevice>(file, limit);
        });
}

ScopedWriteFailure::~ScopedWriteFailure()
{
    platform::os::AtomicFile::setDeviceWrapper(std::move(m_previous));
}

} // namespace testsupport
