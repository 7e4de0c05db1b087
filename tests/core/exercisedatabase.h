#pragma once

#include "installation.h"
#include "recordingdialogs.h"

#include "core/errors/termination.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "testsupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The MIRU.INI lines of an installation whose program reaches its databases through the server at `address`
// (host/port), logging in with the test account.
QByteArray serverIni(const QString &address);

// A local installation whose MIRU.INI (Ano, Caminho_Base_Dados = <root>/dados/) points to a fresh fixture
// database as the exercise database <root>/dados/ARQ<ano>/MIRU<ano>.FDB, with the messages recorded and the end
// of the program recorded instead of done. The program's connections log in with the default account, through the
// test server in the server pass (which knows that account too).
class ExerciseInstallation
{
public:
    explicit ExerciseInstallation(int ano = 2026, const QByteArray &moreIni = {});
    // A message the test never read (dialogs.messages(), dialogs.texts()), of the set-up too, fails it.
    ~ExerciseInstallation();

    QString dataFolder() const { return m_dataFolder; }
    QString exerciseDatabase() const;
    // The auxiliary-tables folder (path code "TD"), created with a delivered chart of accounts.
    QString tabdefFolder() const { return m_dataFolder + QStringLiteral("TABDEF/"); }
    // Adds the database of an earlier exercise (a fresh fixture database) at its folder.
    testsupport::TestDatabase &addExercise(int ano);
    // Places a fresh database of the reference schema as KAVO_PCASP.FDB and returns it (for loading rows).
    const testsupport::TestDatabase &addReferenceDatabase();

    // Runs SQL as the database owner.
    void load(const QString &sql) const { m_database.load(sql); }
    // A connection as the owner, for checking what the program wrote.
    std::unique_ptr<platform::db::Connection> ownerConnection() const;
    const testsupport::TestDatabase &database() const { return m_database; }

    testsupport::RecordingDialogs dialogs;
    QStringList terminations;

private:
    void linkDatabase(const QString &path, const QString &target);

    int m_ano;
    testsupport::TestDatabase m_database;
    std::unique_ptr<TestInstallation> m_installation;
    QString m_dataFolder;
    std::vector<std::unique_ptr<testsupport::TestDatabase>> m_others;
    platform::ui::ScopedDialogs m_dialogsScope { dialogs };
    core::ScopedTerminationHook m_terminationScope { [this](const QString &reason) { terminations.append(reason); } };
};

// The client record of database number db (VERSAO decides the layout: 16000 multi-database).
QString clientRecordSql(int db, const QString &exercise, const QString &state = QStringLiteral("RJ"), int entity = 1);
