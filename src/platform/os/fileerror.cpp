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
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    QString kind;
    switch (file ? file->error() : QFileDevice::UnspecifiedError) {
    case QFileDevice::ReadError:
        kind = QStringLiteral("erro de leitura");
        break;
    case QFileDevice::WriteError:
        kind = QStringLiteral("erro de gravação");
        break;
    case QFileDevice::ResourceError:
        kind = QStringLiteral("recursos do sistema esgotados");
        break;
    case QFileDevice::OpenError:
        kind = QStringLiteral("o arquivo não pôde ser aberto");
        break;
    case QFileDevice::PermissionsError:
        kind = QStringLiteral("permissão negada");
        break;
    case QFileDevice::RenameError:
        kind = QStringLiteral("o arquivo não pôde ser renomeado");
        break;
    case QFileDevice::RemoveError:
        kind = QStringLiteral("o arquivo não pôde ser excluído");
        break;
    default:
        kind = QStringLiteral("falha no arquivo");
        break;
    }
    return kind + QStringLiteral(" (") + reason + u')';
}

} // namespace platform::os
