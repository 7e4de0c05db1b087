#include "fileerror.h"

#include <QFile>
#include <QHash>

namespace platform::os {

QString fileErrorText(const QIODevice &device)
{
    static const QString unknown = QFile().errorString();
    const QString reason = device.errorString();
    if (reason.isEmpty() || reason == unknown)
        return QStringLiteral("disco cheio");
    // The texts the system gives for the failures users meet.
    static const QHash<QString, QString> known {
        { QStringLiteral("No space left on device"), QStringLiteral("disco cheio") },
        { QStringLiteral("Disk quota exceeded"), QStringLiteral("cota de disco excedida") },
        { QStringLiteral("Permission denied"), QStringLiteral("permissão negada") },
        { QStringLiteral("Operation not permitted"), QStringLiteral("operação não permitida") },
        { QStringLiteral("Read-only file system"), QStringLiteral("sistema de arquivos somente para leitura") },
        { QStringLiteral("No such file or directory"), QStringLiteral("arquivo ou pasta inexistente") },
        { QStringLiteral("Not a directory"), QStringLiteral("o caminho não é uma pasta") },
        { QStringLiteral("Is a directory"), QStringLiteral("o caminho é uma pasta") },
        { QStringLiteral("File name too long"), QStringLiteral("nome de arquivo longo demais") },
        { QStringLiteral("Too many open files"), QStringLiteral("arquivos abertos demais") },
        { QStringLiteral("Input/output error"), QStringLiteral("erro de entrada e saída do disco") },
        { QStringLiteral("Device or resource busy"), QStringLiteral("dispositivo ou recurso ocupado") },
        { QStringLiteral("File too large"), QStringLiteral("arquivo grande demais") },
    };
    if (const auto found = known.constFind(reason); found != known.cend())
        return *found;
    static const QHash<int, QString> kinds {
        { QFileDevice::ReadError, QStringLiteral("erro de leitura") },
        { QFileDevice::WriteError, QStringLiteral("erro de gravação") },
        { QFileDevice::ResourceError, QStringLiteral("recursos do sistema esgotados") },
        { QFileDevice::OpenError, QStringLiteral("o arquivo não pôde ser aberto") },
        { QFileDevice::PermissionsError, QStringLiteral("permissão negada") },
        { QFileDevice::RenameError, QStringLiteral("o arquivo não pôde ser renomeado") },
        { QFileDevice::RemoveError, QStringLiteral("o arquivo não pôde ser excluído") },
    };
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    const QString kind = kinds.value(
        file ? int(file->error()) : int(QFileDevice::UnspecifiedError), QStringLiteral("falha no arquivo"));
    return kind + QStringLiteral(" (") + reason + u')';
}

} // namespace platform::os
