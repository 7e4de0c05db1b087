/*
 * Recognises old binary workbooks and turns them into .xlsx by running the office suite as a child
 * process. The conversion works inside a temporary directory that holds the profile, the home and
 * the output, and only a finished result is read back and handed to ooxml::writeWhole. Failures
 * surface as WorkbookError, with ConverterMissing set apart for a program that is not found.
 */
#include "conversion.h"

#include "ooxml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace platform::sheet {

// Compares the first eight bytes with the compound document signature. A file that cannot be
// opened, or one shorter than eight bytes, gives false rather than an error.
bool isBinaryWorkbook(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1");
}

void convertToXlsx(const QString &source, const QString &target, int timeoutMilliseconds)
{
    QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (program.isEmpty())
        throw ConverterMissing(QStringLiteral(
            "Para preencher uma planilha no formato antigo .xls é preciso convertê-la para .xlsx com o LibreOffice, "
            "que não está instalado (pacote libreoffice-calc-nogui). Instale-o, ou abra a planilha no seu "
            "programa de planilhas, salve-a como .xlsx e escolha o arquivo .xlsx."));

    const QString failure = QStringLiteral("Não foi possível converter a planilha %1 para .xlsx.").arg(source);
    // A profile and a home of its own, so that a running office suite or an unwritable home does not get in the way.
    QTemporaryDir work;
    if (!work.isValid())
        throw WorkbookError(failure);
    const QString output = work.filePath(QStringLiteral("saida"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), work.path());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program,
        { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(work.filePath(QStringLiteral("perfil"))).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
            QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), output,
            QFileInfo(source).absoluteFilePath() });
    if (!process.waitForStarted())
        throw WorkbookError(failure + u' ' + process.errorString());
    if (!process.waitForFinished(timeoutMilliseconds)) {
        process.kill();
        // The kill only asks for the end, so the second wait lets the process finish before the
        // temporary directory it uses is removed.
        process.waitForFinished();
        throw WorkbookError(failure + QStringLiteral(" A conversão não terminou a tempo."));
    }
    // The converter names its output after the source, dropping only the last suffix:
    // "contas.2024.xls" gives "contas.2024.xlsx".
    QFile converted(QDir(output).filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".xlsx")));
    // The exit code is not consulted: a normal exit and an output file that opens count as
    // success. Otherwise the converter's merged output explains the failure.
    if (process.exitStatus() != QProcess::NormalExit || !converted.open(QIODevice::ReadOnly)) {
        const QString messages = QString::fromLocal8Bit(process.readAll()).trimmed();
        throw WorkbookError(messages.isEmpty() ? failure : failure + u' ' + messages);
    }
    ooxml::writeWhole(target, converted.readAll());
}

} // namespace platform::sheet
