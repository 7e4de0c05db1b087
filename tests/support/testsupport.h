#pragma once

#include "platform/db/connection.h"
#include "qtprinters.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Folder of the shared fixtures (schema, demo data, sample files).
QString fixturesDir();

// The environment of a test run, made before its application object and kept while it lives: the settings a test
// writes (the user's configuration folder, the registry of QSettings, documents) go to a home folder of the run's
// own, never to those of the account that runs it; the caches (fonts) to one folder of the build tree that the runs
// share.
class RunHome
{
public:
    RunHome();
    bool isValid() const { return m_home.isValid(); }

private:
    QTemporaryDir m_home;
};

// The account the tests connect with.
struct ConnectionAccount
{
    QString user;
    QString password;
};
ConnectionAccount testAccount();

// The server the database tests run through ("127.0.0.1/<port>"): the test server that the folder in
// KAVO_TEST_SERVER describes; empty when they run on the embedded engine.
QString testServerAddress();

// Connection parameters for a database file of the tests: through the test server when there is one.
platform::db::ConnectionParams testConnectionParams(const QString &path);

// Where a demo test writes its PDFs for a look: with KAVO_DEMO_PDF set, a folder of the running test's own under it
// (made here; the tests run in parallel, and each pass of a test apart), else `otherwise`.
QString demoPdfFolder(const QString &otherwise = {});

// The demo installation's scripts of the exercise that many years before the current one, in file-name order, as
// scripts/lib/demo.sh makes its databases: the demo's rows and, for an earlier exercise, the rows of its own
// (demo-previous, whose file takes the place of the demo's file of the same name), dated that many years earlier.
QStringList demoScripts(int anosAntes = 0);

// Makes (or brings up to date) the demo installation's databases in `folder` as scripts/lib/demo.sh does, with this
// build's tools.
void prepareDemoDatabases(const QString &folder);

// Writes the court's code tables into `folder` as the demo installation delivers them in its auxiliary-tables
// folder (scripts/lib/demo.sh).
void installDemoCourtTables(const QString &folder);

// The database of the exercise that many years before the current one as the demo installation holds it (made by
// scripts/lib/demo.sh with this build's tools, in a temporary folder), copied to `path` over what is there.
void copyInstalledDemoDatabase(const QString &path, int anosAntes = 0);

// A fresh database with the shared fixture schema, in a temporary folder removed with it. Close the
// connections to it before it goes.
class TestDatabase
{
public:
    // A fresh database of the fixture schema in tests/fixtures/<schemaFolder>.
    explicit TestDatabase(const QString &schemaFolder = QStringLiteral("schema"));
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &path() const { return m_path; }
    platform::db::ConnectionParams params() const;

    // Runs an SQL script (rows a test needs) on a connection of its own.
    void load(const QString &sql) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace testsupport
