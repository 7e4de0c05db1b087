/*
 * Runs the database tool as a child process on a temporary folder of SQL scripts and checks its
 * exit code, error text and the database file. One test breaks a build, removes the bad script and
 * builds again at the same path.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString errors;
};

ToolRun mkdb(const QString &database, const QString &scripts)
{
    QProcess process;
    process.start(QStringLiteral(KAVO_MKDB), { database, scripts });
    // A tool that can't start or runs past two minutes gives the default result, whose -1 matches
    // neither expected exit code.
    if (!process.waitForFinished(120000))
        return {};
    return { process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()) };
}

void writeScript(const QString &path, const QByteArray &sql)
{
    QFile file(path);
    // A failed open leaves just this helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sql);
}

} // namespace

TEST(KavoMkdb, AScriptThatFailsLeavesNoHalfBuiltDatabase)
{
    QTemporaryDir folder;
    const QString scripts = folder.filePath(QStringLiteral("schema"));
    ASSERT_TRUE(QDir().mkpath(scripts));
    writeScript(scripts + QStringLiteral("/01_tabela.sql"), "CREATE TABLE T (ID INTEGER);\n");
    writeScript(scripts + QStringLiteral("/02_erro.sql"), "CREATE TABLE T (ID INTEGER);\n"); // already exists

    const QString database = folder.filePath(QStringLiteral("KAVO.FDB"));
    const ToolRun failed = mkdb(database, scripts);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.errors.startsWith(QStringLiteral("kavo-mkdb: "))) << failed.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(database)); // dropped by the engine

    QFile::remove(scripts + QStringLiteral("/02_erro.sql"));
    const ToolRun built = mkdb(database, scripts);
    EXPECT_EQ(built.exitCode, 0) << built.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(database));
}
