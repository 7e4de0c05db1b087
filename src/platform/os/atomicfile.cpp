#include "atomicfile.h"

#include "fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

// A temporary of the file's writer: its name, a dot and the six letters and digits the writer draws. A word
// ("X.xml.backup", "X.xml.ANTIGO") is the user's file, never one of them.
bool isWritersTemporary(const QString &name, const QString &fileName)
{
    static const QRegularExpression drawn(QStringLiteral("^[A-Za-z0-9]{6}$"));
    static const QRegularExpression word(QStringLiteral("^([a-z]{6}|[A-Z]{6})$"));
    if (name.size() != fileName.size() + 7 || !name.startsWith(fileName + u'.'))
        return false;
    const QString suffix = name.right(6);
    return drawn.match(suffix).hasMatch() && !word.match(suffix).hasMatch();
}

// A writer killed mid-way leaves its temporary beside the file: the next write of the same file removes it, so
// that the folder the files are delivered from does not fill with them.
void removeStaleTemporaries(const QString &fileName)
{
    const QFileInfo target(fileName);
    QDir folder = target.absoluteDir();
    const QStringList candidates = folder.entryList(
        { target.fileName() + QStringLiteral(".??????") }, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : candidates) {
        if (isWritersTemporary(name, target.fileName()))
            QFile::remove(folder.filePath(name));
    }
}

// Larger writes are split, so that a device refusing part of the bytes is seen at the chunk it refused.
constexpr qint64 chunkSize = 64 * 1024;

} // namespace

FileWriteError::FileWriteError(const QString &message, const QString &reason)
    : std::runtime_error(message.toStdString())
    , m_reason(reason)
{
}

const QString AtomicFile::defaultFailure = QStringLiteral("Não foi possível gravar o arquivo %1: %2");

AtomicFile::AtomicFile(const QString &fileName, const QString &failure)
    : m_fileName(fileName)
    , m_failure(failure)
    , m_file(std::make_unique<QSaveFile>(fileName))
{
    removeStaleTemporaries(fileName);
    // Unbuffered: each write reaches the system at once and its failure is seen there, not in a flush whose
    // result the commit would not report.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(reasonOf(*m_file));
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
        // A file takes what fits and reports no error for a part; the rest is written again, so the write that
        // takes nothing reports the system's reason.
        const qint64 written = m_device->write(bytes.constData() + offset, length);
        if (written <= 0)
            fail(reasonOf(*m_device));
        offset += written;
    }
}

void AtomicFile::commit()
{
    if (m_wrapper)
        m_wrapper->close();
    m_wrapper.reset();
    if (m_file->error() != QFileDevice::NoError)
        fail(reasonOf(*m_file));
    if (!m_file->flush())
        fail(reasonOf(*m_file));
    if (!m_file->commit())
        fail(reasonOf(*m_file));
}

QString AtomicFile::reasonOf(const QIODevice &device)
{
    return fileErrorText(device);
}

void AtomicFile::fail(const QString &reason)
{
    m_wrapper.reset();
    if (m_file->isOpen())
        m_file->cancelWriting();
    throw FileWriteError(m_failure.arg(m_fileName, reason), reason);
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
