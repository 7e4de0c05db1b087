#include "atomicfile.h"

#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace platform::os {

namespace {

AtomicFile::DeviceWrapper &deviceWrapper()
{
    static AtomicFile::DeviceWrapper wrapper;
    return wrapper;
}

// Larger writes are split, so that a device refusing part of the bytes is seen at the chunk it refused.
constexpr qint64 chunkSize = 64 * 1024;

} // namespace

FileWriteError::FileWriteError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

const QString AtomicFile::defaultFailure = QStringLiteral("Não foi possível gravar o arquivo %1: %2");

AtomicFile::AtomicFile(const QString &fileName, const QString &failure)
    : m_fileName(fileName)
    , m_failure(failure)
    , m_file(std::make_unique<QSaveFile>(fileName))
{
    // Unbuffered: each write reaches the system at once and its failure is seen there, not in a flush whose
    // result the commit would not report.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_file->errorString());
    m_device = m_file.get();
    if (const DeviceWrapper &wrap = deviceWrapper()) {
        m_wrapper = wrap(*m_file);
        if (m_wrapper)
            m_device = m_wrapper.get();
    }
}

AtomicFile::~AtomicFile()
{
    m_wrapper.reset();
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();
}

void AtomicFile::write(const QByteArray &bytes)
{
    for (qint64 offset = 0; offset < bytes.size();) {
        const qint64 length = std::min(chunkSize, bytes.size() - offset);
        const qint64 written = m_device->write(bytes.constData() + offset, length);
        // A file device writes all it can before it reports; fewer bytes than asked mean the rest was refused.
        if (written != length)
            fail(m_device->errorString());
        offset += written;
    }
}

void AtomicFile::commit()
{
    if (m_wrapper)
        m_wrapper->close();
    m_wrapper.reset();
    if (m_file->error() != QFileDevice::NoError)
        fail(m_file->errorString());
    if (!m_file->flush())
        fail(m_file->errorString());
    if (!m_file->commit())
        fail(m_file->errorString());
}

void AtomicFile::fail(const QString &reason)
{
    m_wrapper.reset();
    if (m_file->isOpen())
        m_file->cancelWriting();
    const QString detail = reason.isEmpty() ? QStringLiteral("nem todos os bytes foram gravados") : reason;
    throw FileWriteError(m_failure.arg(m_fileName, detail));
}

AtomicFile::DeviceWrapper AtomicFile::setDeviceWrapper(DeviceWrapper wrapper)
{
    return std::exchange(deviceWrapper(), std::move(wrapper));
}

void writeAtomically(const QString &fileName, const QByteArray &content, const QString &failure)
{
    AtomicFile file(fileName, failure);
    file.write(content);
    file.commit();
}

} // namespace platform::os
