#include "instalacaobench.h"

#include <QDir>
#include <QFile>

namespace {

QString criaPastas(const QString &root)
{
    const QString dados = root + QStringLiteral("dados/");
    QDir().mkpath(dados + QStringLiteral("ARQ2026"));
    QFile ini(root + QStringLiteral("MIRU.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        qFatal("cannot write MIRU.INI");
    ini.write(QStringLiteral("[MIRU]\r\nAno=2026\r\nServidor=\r\nCaminho_Base_Dados=%1\r\nSO_Servidor=LINUX\r\n")
                  .arg(dados)
                  .toUtf8());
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

InstalacaoBench::InstalacaoBench(const QString &root)
    : dados(criaPastas(root))
    , m_host(ambiente(root))
    , m_dialogs(dialogs)
{
    base.database = dados + QStringLiteral("ARQ2026/MIRU2026.FDB");
    base.user = QStringLiteral("SYSDBA");
    platform::db::Connection::createDatabase(base, 8192);
}
