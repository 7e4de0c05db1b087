#include "fileerror.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cstring>

namespace platform::os {

namespace {

// The system's usual reasons (as the C library words them).
QString systemReason(const QString &reason)
{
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
        { QStringLiteral("File exists"), QStringLiteral("o arquivo já existe") },
        { QStringLiteral("Invalid cross-device link"), QStringLiteral("o destino está em outro disco") },
    };
    return known.value(reason);
}

// Qt's own texts for file failures, with the system's reason they carry, if any, as the capture.
QString qtReason(const QString &reason)
{
    struct Pattern
    {
        QRegularExpression text;
        QString portuguese;
    };
    static const Pattern patterns[] {
        { QRegularExpression(QStringLiteral("^Existing file .* is not writable$")),
            QStringLiteral("o arquivo é somente leitura") },
        { QRegularExpression(QStringLiteral("^Filename refers to a directory$")),
            QStringLiteral("o caminho é uma pasta") },
        { QRegularExpression(QStringLiteral("^Writing canceled by application$")),
            QStringLiteral("gravação cancelada") },
        { QRegularExpression(QStringLiteral("^The device is not open$")), QStringLiteral("o arquivo não está aberto") },
        { QRegularExpression(QStringLiteral("^No file name specified$")),
            QStringLiteral("nenhum nome de arquivo informado") },
        { QRegularExpression(QStringLiteral("^Destination file exists$")),
            QStringLiteral("o arquivo de destino já existe") },
        { QRegularExpression(QStringLiteral("^Source file does not exist\\.?$")),
            QStringLiteral("o arquivo de origem não existe") },
        { QRegularExpression(QStringLiteral("^Cannot open .* for input$")),
            QStringLiteral("o arquivo de origem não pôde ser aberto") },
        { QRegularExpression(QStringLiteral("^Cannot open for output: (.*)$")),
            QStringLiteral("o arquivo de destino não pôde ser aberto") },
        { QRegularExpression(QStringLiteral("^Cannot open destination file: (.*)$")),
            QStringLiteral("o arquivo de destino não pôde ser aberto") },
        { QRegularExpression(QStringLiteral("^Cannot create .* for output: (.*)$")),
            QStringLiteral("o arquivo de destino não pôde ser criado") },
        { QRegularExpression(QStringLiteral("^Failure to write block: (.*)$")),
            QStringLiteral("falha ao gravar um bloco") },
        { QRegularExpression(QStringLiteral("^Error while renaming: (.*)$")),
            QStringLiteral("o arquivo não pôde ser renomeado") },
        { QRegularExpression(QStringLiteral("^Cannot remove source file$")),
            QStringLiteral("o arquivo de origem não pôde ser excluído") },
    };
    for (const Pattern &pattern : patterns) {
        const QRegularExpressionMatch match = pattern.text.match(reason);
        if (!match.hasMatch())
            continue;
        const QString inner = match.lastCapturedIndex() >= 1 ? systemReason(match.captured(1)) : QString();
        return inner.isEmpty() ? pattern.portuguese : pattern.portuguese + QStringLiteral(": ") + inner;
    }
    return {};
}

} // namespace

QString systemErrorText(int errorNumber)
{
    const QString translated = systemReason(QString::fromLocal8Bit(std::strerror(errorNumber)));
    return translated.isEmpty() ? QStringLiteral("falha no arquivo") : translated;
}

QString fileErrorText(const QIODevice &device)
{
    static const QString unknown = QFile().errorString();
    const QString reason = device.errorString();
    if (reason.isEmpty() || reason == unknown)
        return QStringLiteral("disco cheio");
    if (const QString translated = systemReason(reason); !translated.isEmpty())
        return translated;
    if (const QString translated = qtReason(reason); !translated.isEmpty())
        return translated;
    // Any other text of the system or of Qt is not shown: it may not be Portuguese. The kind of failure is.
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
    return kinds.value(
        file ? int(file->error()) : int(QFileDevice::UnspecifiedError), QStringLiteral("falha no arquivo"));
}

} // namespace platform::os
