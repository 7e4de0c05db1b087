#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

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
// untouched; a file never committed is discarded when the object goes.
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
    // Takes `fileName` in place of its own name, also after a write or commit that failed: every byte given so far
    // stays, those a failed write could not place written again first, the writes that follow add to them, and
    // commit gives them the new name. The file under the old name is not touched.
    void retarget(const QString &fileName);

    // Test seam: when set, the bytes go through the device it returns for the temporary file (a device that
    // fails part-way, for instance; none: the file itself); `fileName` is the name the file is to take. Returns
    // the seam it replaces.
    using DeviceWrapper = std::function<std::unique_ptr<QIODevice>(QIODevice &file, const QString &fileName)>;
    static DeviceWrapper setDeviceWrapper(DeviceWrapper wrapper);

private:
    static QString reasonOf(const QIODevice &device);
    [[noreturn]] void fail(const QString &reason);
    void discard();
    // Opens the temporary, `mode` added to an unbuffered write, and puts the test seam in front of it.
    bool open(QIODevice::OpenMode mode);

    QString m_fileName;
    QString m_failure;
    QString m_targetName;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QIODevice> m_wrapper;
    QIODevice *m_device = nullptr;
    QByteArray m_unwritten; // what a failed write did not place
};

// Writes `content` as the whole of `fileName` through an AtomicFile.
void writeAtomically(
    const QString &fileName, const QByteArray &content, const QString &failure = AtomicFile::defaultFailure);

} // namespace platform::os
