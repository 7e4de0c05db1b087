/*
 * Keeps the path of an external text viewer in MIRU.INI and opens files with it.
 */
#include "visualizadortexto.h"

#include "configuracao.h"

#include "platform/os/inifile.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace core {

namespace {

const QString secao = QStringLiteral("KAVOQZ");
const QString chave = QStringLiteral("BLOCO_NOTAS");

bool isExecutableFile(const QString &caminho)
{
    // A bare program name is checked against the current directory, not PATH. The isFile test
    // matters because folders usually carry the execute permission too.
    const QFileInfo programa(caminho);
    return !caminho.trimmed().isEmpty() && programa.isFile() && programa.isExecutable();
}

} // namespace

QString LeCaminhoVisualizador()
{
    return openMiruIni().readString(secao, chave);
}

void GravaCaminhoVisualizador(const QString &Caminho)
{
    openMiruIni().writeString(secao, chave, Caminho);
}

bool AbreNoVisualizador(const QString &Arquivo)
{
    const QString visualizador = LeCaminhoVisualizador();
    if (visualizador.trimmed().isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(Arquivo));
    if (!isExecutableFile(visualizador))
        return false;
    // True means that the viewer was started, not that it could show the file.
    return QProcess::startDetached(visualizador, { Arquivo });
}

} // namespace core
