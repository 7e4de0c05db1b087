#include "platform/os/fileerror.h"

#include "platform/os/atomicfile.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::os::fileErrorText;

namespace {

// A device that failed with the given text as its reason.
class FailedDevice : public QBuffer
{
public:
    explicit FailedDevice(const QString &reason) { setErrorString(reason); }
};

} // namespace

// The reasons the system and Qt give, as the save and read messages show them: Portuguese only.
TEST(FileErrorText, TheSystemsAndQtsReasonsArePortuguese)
{
    const std::pair<QString, QString> cases[] {
        { QStringLiteral("No space left on device"), QStringLiteral("disco cheio") },
        { QStringLiteral("Permission denied"), QStringLiteral("permissão negada") },
        { QStringLiteral("Existing file /dados/MIRU.INI is not writable"),
            QStringLiteral("o arquivo é somente leitura") },
        { QStringLiteral("Writing canceled by application"), QStringLiteral("gravação cancelada") },
        { QStringLiteral("Cannot open for output: Read-only file system"),
            QStringLiteral("o arquivo de destino não pôde ser aberto: sistema de arquivos somente para leitura") },
        { QStringLiteral("Error while renaming: Invalid cross-device link"),
            QStringLiteral("o arquivo não pôde ser renomeado: o destino está em outro disco") },
        { QStringLiteral("Failure to write block: Stale file handle"), QStringLiteral("falha ao gravar um bloco") },
        // A text nobody translated is not shown; the kind of failure is.
        { QStringLiteral("Stale file handle"), QStringLiteral("falha no arquivo") },
    };
    for (const auto &[reason, expected] : cases) {
        SCOPED_TRACE(reason.toStdString());
        EXPECT_EQ(fileErrorText(FailedDevice(reason)), expected);
    }
}

// A save onto a folder: the program's atomic write gives the reason in Portuguese.
TEST(FileErrorText, AFolderWhereTheFileShouldBeIsNamedInPortuguese)
{
    QTemporaryDir folder;
    try {
        platform::os::AtomicFile file(folder.path());
        file.write("x");
        file.commit();
        FAIL() << "a folder took the file";
    } catch (const platform::os::FileWriteError &error) {
        EXPECT_EQ(error.reason(), QStringLiteral("o caminho é uma pasta"));
    }
}
