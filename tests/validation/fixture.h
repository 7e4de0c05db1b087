#pragma once

#include "validation/verificacoescadastro.h"

#include "core/config/configuracao.h"
#include "platform/db/connection.h"
#include "testsupport.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A fixture database with one client record (database number 1) and the library object made over it for the
// state and exercise a test names.
class ValidationDatabase
{
public:
    ValidationDatabase();

    // Sets the client record of database number `db` and creates the object for it.
    std::unique_ptr<validation::TVerificacoesCadastro> objeto(const QString &uf, const QString &mexer,
        bool planoPadrao = false, const QString &cgc = QStringLiteral("12.345.678/0001-95"), int db = 1);
    std::unique_ptr<validation::TVerificacoesCadastro> objetoAtual(bool planoPadrao = false, int db = 1);

    void load(const QString &sql) const { database.load(sql); }
    // The first column of the first row of a query, as the owner sees it.
    QString consulta(const QString &sql) const;

    testsupport::TestDatabase database;
    // An owner for a test's own objects; objeto() gives every object an owner of its own.
    QObject owner;

private:
    std::vector<std::unique_ptr<QObject>> m_owners;
};

// An installation whose MIRU.INI holds one setting of the program (section KAVOQZ), while alive.
class InstallationWithSetting
{
public:
    InstallationWithSetting(const QString &key, const QString &value);
    ~InstallationWithSetting();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<core::ScopedHostEnvironment> m_scope;
};

// One database for the tests that only need the object for a state and an exercise.
ValidationDatabase &sharedDatabase();
