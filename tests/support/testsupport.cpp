#include "testsupport.h"

#include "platform/db/error.h"
#include "platform/db/script.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace testsupport {

namespace {

platform::db::ConnectionParams paramsFor(const QString &path)
{
    platform::db::ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("SYSDBA");
    params.password = QStringLiteral("masterkey");
    return params;
}

// The schema is built once per content and copied for each test: building takes far longer than a copy.
QString schemaTemplate()
{
    const QStringList files = platform::db::scriptFiles({fixturesDir() + QStringLiteral("/schema")});
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &file : files) {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.toStdString());
        hash.addData(QFileInfo(file).fileName().toUtf8());
        hash.addData(input.readAll());
    }
    const QString path = QDir::temp().filePath(QStringLiteral("kavo-schema-%1.fdb").arg(QString::fromLatin1(hash.result().toHex().left(16))));
    if (QFileInfo::exists(path))
        return path;

    // Built under a name of this process and renamed, so that parallel test processes never see half a database.
    const QString building = path + QStringLiteral(".%1.building").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    platform::db::Connection::createDatabase(paramsFor(building), 8192);
    {
        platform::db::Connection connection(paramsFor(building));
        platform::db::runScriptFiles(connection, files);
    }
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        if (!QFileInfo::exists(path))
            throw std::runtime_error("cannot store the schema database " + path.toStdString());
    }
    return path;
}

} // namespace

QString fixturesDir()
{
    const QByteArray fromEnvironment = qgetenv("KAVO_FIXTURES");
    return fromEnvironment.isEmpty() ? QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures")
                                     : QString::fromLocal8Bit(fromEnvironment);
}

TestDatabase::TestDatabase()
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_folder.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(schemaTemplate(), m_path))
        throw std::runtime_error("cannot copy the schema database to " + m_path.toStdString());
    QFile(m_path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

platform::db::ConnectionParams TestDatabase::params() const
{
    return paramsFor(m_path);
}

void TestDatabase::load(const QString &sql) const
{
    platform::db::Connection connection(params());
    platform::db::Script(connection).run(sql);
}

} // namespace testsupport
