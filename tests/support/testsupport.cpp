#include "testsupport.h"

#include "firebirdserver.h"

#include "platform/db/error.h"
#include "platform/db/script.h"
#include "platform/os/privatefolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <stdexcept>

namespace testsupport {

RunHome::RunHome()
    : m_home(QDir::tempPath() + QStringLiteral("/kavo-test-home-XXXXXX"))
{
    if (qEnvironmentVariableIsEmpty("XDG_CACHE_HOME"))
        qputenv("XDG_CACHE_HOME", QFile::encodeName(QStringLiteral(KAVO_BINARY_DIR "/test-cache")));
    if (!m_home.isValid())
        return;
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".local/share"))));
}

namespace {

platform::db::ConnectionParams paramsFor(const QString &path)
{
    platform::db::ConnectionParams params;
    params.database = path;
    params.user = testAccount().user;
    params.password = testAccount().password;
    return params;
}

// The schema is built once per content and copied for each test: building takes far longer than a copy.
QString schemaTemplate(const QString &schemaFolder)
{
    const QStringList files = platform::db::scriptFiles({ fixturesDir() + u'/' + schemaFolder });
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &file : files) {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.toStdString());
        hash.addData(QFileInfo(file).fileName().toUtf8());
        hash.addData(input.readAll());
    }
    // In a folder of this account's own: a database file that another account left in a shared place is never
    // used.
    const QString path
        = QDir(platform::os::privateFolder(QStringLiteral("tests")))
              .filePath(QStringLiteral("schema-%1.fdb").arg(QString::fromLatin1(hash.result().toHex().left(16))));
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

ConnectionAccount testAccount()
{
    return { QStringLiteral("SYSDBA"), QStringLiteral("masterkey") };
}

QString testServerAddress()
{
    static const QString address = [] {
        const QString folder = qEnvironmentVariable("KAVO_TEST_SERVER");
        return folder.isEmpty() ? QString() : FirebirdServer::attach(folder).address();
    }();
    return address;
}

platform::db::ConnectionParams testConnectionParams(const QString &path)
{
    const QString server = testServerAddress();
    return paramsFor(server.isEmpty() ? path : server + u':' + path);
}

QString demoPdfFolder(const QString &otherwise)
{
    const QString root = qEnvironmentVariable("KAVO_DEMO_PDF");
    if (root.isEmpty())
        return otherwise;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = test
        ? QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))
        : QStringLiteral("sem-teste");
    name.replace(u'/', u'_');
    if (!testServerAddress().isEmpty())
        name.prepend(QStringLiteral("server."));
    const QString folder = QDir(root).filePath(name);
    QDir().mkpath(folder);
    return folder;
}

QString fixturesDir()
{
    const QByteArray fromEnvironment = qgetenv("KAVO_FIXTURES");
    return fromEnvironment.isEmpty() ? QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures")
                                     : QString::fromLocal8Bit(fromEnvironment);
}

QStringList demoScripts(int anosAntes)
{
    QMap<QString, QString> arquivos; // file name -> path
    for (const QString &pasta : anosAntes == 0
            ? QStringList { QStringLiteral("demo") }
            : QStringList { QStringLiteral("demo"), QStringLiteral("demo-previous") }) {
        const QDir dir(fixturesDir() + u'/' + pasta);
        for (const QString &nome : dir.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
            arquivos.insert(nome, dir.filePath(nome));
    }
    QStringList scripts;
    for (const QString &caminho : std::as_const(arquivos)) {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + caminho.toStdString());
        QString sql = QString::fromUtf8(arquivo.readAll());
        if (anosAntes != 0)
            sql.replace(QStringLiteral("EXTRACT(YEAR FROM CURRENT_DATE)"),
                QStringLiteral("(EXTRACT(YEAR FROM CURRENT_DATE) - %1)").arg(anosAntes));
        scripts << sql;
    }
    return scripts;
}

void prepareDemoDatabases(const QString &folder)
{
    QProcess bash;
    bash.setWorkingDirectory(QStringLiteral(KAVO_SOURCE_DIR));
    bash.setProcessChannelMode(QProcess::MergedChannels);
    bash.start(QStringLiteral("bash"),
        { QStringLiteral("-c"), QStringLiteral(". scripts/lib/demo.sh && demo_databases \"$0\" \"$1\""), folder,
            QStringLiteral(KAVO_BINARY_DIR) });
    if (!bash.waitForFinished(300000) || bash.exitStatus() != QProcess::NormalExit || bash.exitCode() != 0)
        throw std::runtime_error("demo_databases failed: " + bash.readAll().toStdString());
}

void installDemoCourtTables(const QString &folder)
{
    QProcess bash;
    bash.setWorkingDirectory(QStringLiteral(KAVO_SOURCE_DIR));
    bash.setProcessChannelMode(QProcess::MergedChannels);
    bash.start(QStringLiteral("bash"),
        { QStringLiteral("-c"),
            QStringLiteral(". scripts/lib/demo.sh && demo_court_tables tests/fixtures/demo/TABDEF \"$0\" \"$1\""),
            folder, QString::number(QDate::currentDate().year()) });
    if (!bash.waitForFinished(60000) || bash.exitStatus() != QProcess::NormalExit || bash.exitCode() != 0)
        throw std::runtime_error("demo_court_tables failed: " + bash.readAll().toStdString());
}

void copyInstalledDemoDatabase(const QString &path, int anosAntes)
{
    QTemporaryDir instalacao;
    if (!instalacao.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    prepareDemoDatabases(instalacao.path());
    const QString ano = QString::number(QDate::currentDate().year() - anosAntes);
    const QString instalado = instalacao.filePath(QStringLiteral("ARQ%1/MIRU%1.FDB").arg(ano));
    QFile::remove(path);
    if (!QFile::copy(instalado, path))
        throw std::runtime_error("cannot copy " + instalado.toStdString() + " to " + path.toStdString());
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TestDatabase::TestDatabase(const QString &schemaFolder)
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_folder.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(schemaTemplate(schemaFolder), m_path))
        throw std::runtime_error("cannot copy the schema database to " + m_path.toStdString());
    QFile(m_path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

platform::db::ConnectionParams TestDatabase::params() const
{
    return testConnectionParams(m_path);
}

void TestDatabase::load(const QString &sql) const
{
    platform::db::Connection connection(params());
    platform::db::Script(connection).run(sql);
}

} // namespace testsupport
