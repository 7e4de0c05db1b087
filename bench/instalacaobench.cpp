/*
 * Lays out an installation on disk and creates its empty exercise database. The folders and
 * MIRU.INI are written while the first member is initialised, before the host environment points
 * at them, and the database comes last because its folder must exist. An empty server name selects
 * local access throughout.
 */
#include "instalacaobench.h"

#include <QDir>
#include <QFile>

namespace {

// Returns the data folder with its trailing slash, since callers append file names directly.
QString criaPastas(const QString &root, const QString &servidor, const ContaBench &conta)
{
    const QString dados = root + QStringLiteral("dados/");
    QDir().mkpath(dados + QStringLiteral("ARQ2026"));
    QFile ini(root + QStringLiteral("MIRU.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        qFatal("cannot write MIRU.INI");
    QString texto
        = QStringLiteral("[MIRU]\r\nAno=2026\r\nServidor=%1\r\nCaminho_Base_Dados=%2\r\nSO_Servidor=LINUX\r\n")
              .arg(servidor, dados);
    // The server sees the data folder where this computer does.
    if (!servidor.isEmpty())
        texto += QStringLiteral("Diretorio_Servidor=%1\r\nDiretorio_Servidor_TABDEF=%1\r\n"
                                "[KAVOQZ]\r\nUSUARIO_BANCO=%2\r\nSENHA_BANCO=%3\r\n")
                     .arg(dados, conta.usuario, conta.senha);
    ini.write(texto.toUtf8());
    return dados;
}

core::HostEnvironment ambiente(const QString &root)
{
    core::HostEnvironment environment;
    environment.programFolder = root;
    environment.userConfigFolder = root;
    return environment;
}

} // namespace

InstalacaoBench::InstalacaoBench(const QString &root, const QString &servidor, const ContaBench &conta)
    : dados(criaPastas(root, servidor, conta))
    , m_host(ambiente(root))
    , m_dialogs(dialogs)
{
    const QString arquivo = dados + QStringLiteral("ARQ2026/MIRU2026.FDB");
    // With a server the name is "host/port:" and then the file's path.
    base.database = servidor.isEmpty() ? arquivo : servidor + u':' + arquivo;
    base.user = servidor.isEmpty() ? QStringLiteral("SYSDBA") : conta.usuario;
    base.password = conta.senha;
    platform::db::Connection::createDatabase(base, 8192);
}
