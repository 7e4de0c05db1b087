#include "atomicfile.h"

#include "fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <unistd.h>

namespace platform::os {

namespace {

AtomicFile::DeviceWrapper &deviceWrapper()
{
    static AtomicFile::DeviceWrapper wrapper;
    return wrapper;
}

// A temporary carries the program's mark after the file's name: nothing but a writer of this program names a
// file so, and only such files are ever removed.
const QString temporaryMark = QStringLiteral(".kavoqz-temp-");
constexpr int drawnLength = 6;

QString drawnSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int index = 0; index < drawnLength; ++index)
        suffix += QChar::fromLatin1(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

// A writer killed mid-way leaves its temporary beside the file: the next write of the same file removes it, so
// that the folder the files are delivered from does not fill with them.
void removeStaleTemporaries(const QString &fileName)
{
    static const QRegularExpression drawn(QStringLiteral("^[A-Za-z0-9]{%1}$").arg(drawnLength));
    const QFileInfo target(fileName);
    const QString prefix = target.fileName() + temporaryMark;
    QDir folder = target.absoluteDir();
    const QStringList candidates
        = folder.entryList({ prefix + QStringLiteral("*") }, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : candidates) {
        if (name.startsWith(prefix) && drawn.match(name.mid(prefix.size())).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

// Why the file cannot take the bytes before any is written: a folder or a file that takes no writes.
QString readOnlyReason(const QFileInfo &target)
{
    if (const QFileInfo folder(target.absolutePath()); folder.isDir() && !folder.isWritable())
        return QStringLiteral("a pasta é somente leitura");
    if (target.exists() && (!target.isWritable() || !(target.permissions() & QFileDevice::WriteOwner)))
        return QStringLiteral("o arquivo é somente leitura");
    return {};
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
{
    // A link is followed: the file it names takes the bytes, the link stays.
    const QFileInfo named(fileName);
    m_targetName = named.isSymLink() ? named.symLinkTarget() : fileName;
    const QFileInfo target(m_targetName);
    removeStaleTemporaries(m_targetName);
    if (const QString reason = readOnlyReason(target); !reason.isEmpty())
        throw FileWriteError(m_failure.arg(m_fileName, reason), reason);

    // Unbuffered: each write reaches the system at once and its failure is seen there, not in a flush whose
    // result the commit would not report. A name drawn again only if another writer holds it.
    for (int attempt = 0;; ++attempt) {
        m_file = std::make_unique<QFile>(m_targetName + temporaryMark + drawnSuffix());
        if (open(QIODevice::NewOnly))
            break;
        if (!QFileInfo::exists(m_file->fileName()) || attempt == 16) {
            const QString reason = reasonOf(*m_file);
            m_file.reset();
            throw FileWriteError(m_failure.arg(m_fileName, reason), reason);
        }
    }
    // The file keeps the permissions it had.
    if (target.exists())
        m_file->setPermissions(target.permissions());
}

bool AtomicFile::open(QIODevice::OpenMode mode)
{
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode))
        return false;
    m_device = m_file.get();
    if (const DeviceWrapper &wrap = deviceWrapper()) {
        m_wrapper = wrap(*m_file, m_targetName);
        if (m_wrapper)
            m_device = m_wrapper.get();
    }
    return true;
}

AtomicFile::~AtomicFile()
{
    m_wrapper.reset();
    discard();
}

void AtomicFile::write(const QByteArray &bytes)
{
    for (qint64 offset = 0; offset < bytes.size();) {
        const qint64 length = std::min(chunkSize, bytes.size() - offset);
        // A file takes what fits and reports no error for a part; the rest is written again, so the write that
        // takes nothing reports the system's reason.
        const qint64 written = m_device->write(bytes.constData() + offset, length);
        if (written <= 0) {
            m_unwritten = bytes.sliced(offset);
            fail(reasonOf(*m_device));
        }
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
    // The bytes are on the disk before the name moves to them; a file system that keeps no such promise
    // (EINVAL) has nothing to report. A file that took no byte has none to wait for.
    if (m_file->size() > 0 && ::fsync(m_file->handle()) != 0 && errno != EINVAL)
        fail(systemErrorText(errno));
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        fail(reasonOf(*m_file));
    if (std::rename(QFile::encodeName(m_file->fileName()).constData(), QFile::encodeName(m_targetName).constData())
        != 0)
        fail(systemErrorText(errno));
    m_file.reset();
}

void AtomicFile::retarget(const QString &fileName)
{
    // The temporary keeps its name: only commit gives it one.
    m_wrapper.reset();
    m_device = nullptr;
    m_file->close();
    m_fileName = fileName;
    const QFileInfo named(fileName);
    m_targetName = named.isSymLink() ? named.symLinkTarget() : fileName;
    m_file = std::make_unique<QFile>(m_file->fileName());
    if (!open(QIODevice::Append))
        fail(reasonOf(*m_file));
    write(std::exchange(m_unwritten, {}));
}

QString AtomicFile::reasonOf(const QIODevice &device)
{
    return fileErrorText(device);
}

void AtomicFile::discard()
{
    if (!m_file)
        return;
    m_file->close();
    QFile::remove(m_file->fileName());
    m_file.reset();
}

// The temporary stays until the object goes, for retarget.
void AtomicFile::fail(const QString &reason)
{
    m_wrapper.reset();
    m_device = nullptr;
    m_file->close();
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
