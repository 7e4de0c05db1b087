#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;
class QFile;

namespace platform::os {

// A file that could not be written completely; the file under its name is as it was before.
class FileWriteError : public std::runtime_error
{
public:
    explicit FileWriteError(const QString &message, const QString &reason = {});
    QString message() const { return QString::fromStdString(what()); }
    // The system's reason alone ("disco cheio" ...), for messages of their own.
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// Replaces a file in one operation. The bytes go to a temporary file beside it, named with the program's mark
// ("<name>.kavoqz-temp-" and six letters or digits); every write and the flush to the disk are checked, and only a
// complete file takes the name at commit. A folder or file that takes no writes is refused before the first byte. Any
// failure throws FileWriteError with the caller's text (%1 the file name, %2 the reason) and leaves the old file
// untouched; a file never committed is discarded.
class AtomicFile
{
public:
    static const QString defaultFailure;

    explicit AtomicFile(const QString &fileName, const QString &failure = defaultFailure);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void write(const QByteArray &bytes);
    void commit();

    // Test seam: when set, the bytes go through the device it returns for the temporary file (a device that
    // fails part-way, for instance; none: the file itself); `fileName` is the name the file is to take. Returns
    // the seam it replaces.
    using DeviceWrapper = std::function<std::unique_ptr<QIODevice>(QIODevice &file, const QString &fileName)>;
    static DeviceWrapper setDeviceWrapper(DeviceWrapper wrapper);

private:
    static QString reasonOf(const QIODevice &device);
    [[noreturn]] void fail(const QString &reason);
    void discard();

    QString m_fileName;
    QString m_failure;
    QString m_targetName;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QIODevice> m_wrapper;
    QIODevice *m_device = nullptr;
};

// Writes `content` as the whole of `fileName` through an AtomicFile.
void writeAtomically(
    const QString &fileName, const QByteArray &content, const QString &failure = AtomicFile::defaultFailure);

} // namespace platform::os
