/*
 * Lays out a temporary program folder on disk first and only then puts it in force as the host
 * environment. The file helpers report no failure to their caller.
 */
#include "installation.h"

#include <QDir>
#include <QFile>

TestInstallation::TestInstallation(
    const QByteArray &miruIni, const QString &programSubfolder, const QString &userConfigFolder)
{
    m_environment.programFolder = m_root.path() + u'/' + programSubfolder + u'/';
    m_environment.userConfigFolder = userConfigFolder;
    QDir().mkpath(m_environment.programFolder);
    if (!miruIni.isEmpty())
        writeProgramFile(QStringLiteral("MIRU.INI"), miruIni);
    // Comes last, when the paths are set and the files written. Being the last member, it is also
    // destroyed first, before the temporary folder is removed.
    m_scope = std::make_unique<core::ScopedHostEnvironment>(m_environment);
}

void TestInstallation::writeProgramFile(const QString &name, const QByteArray &bytes) const
{
    writeFile(m_environment.programFolder + name, bytes);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
