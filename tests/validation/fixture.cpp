#include "fixture.h"

#include <QFile>

ValidationDatabase::ValidationDatabase()
{
    database.load(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CGC, EST, MEXER, PCASP) "
                                 "VALUES (1, 1, 1, '12.345.678/0001-95', 'SP', '2024', 'S');"));
}

std::unique_ptr<validation::TVerificacoesCadastro> ValidationDatabase::objeto(
    const QString &uf, const QString &mexer, bool planoPadrao, const QString &cgc, int db)
{
    platform::db::Connection connection(database.params());
    connection.execute(QStringLiteral("UPDATE CADCLI SET EST = :EST, MEXER = :MEXER, CGC = :CGC WHERE DB = :DB"),
        { { QStringLiteral("EST"), uf }, { QStringLiteral("MEXER"), mexer }, { QStringLiteral("CGC"), cgc },
            { QStringLiteral("DB"), db } });
    connection.close(platform::db::Connection::PendingWork::Commit);
    return objetoAtual(planoPadrao, db);
}

std::unique_ptr<validation::TVerificacoesCadastro> ValidationDatabase::objetoAtual(bool planoPadrao, int db)
{
    m_owners.push_back(std::make_unique<QObject>());
    return std::make_unique<validation::TVerificacoesCadastro>(
        *m_owners.back(), QStringLiteral("1"), database.params().database, database.params().database, planoPadrao, db);
}

QString ValidationDatabase::consulta(const QString &sql) const
{
    platform::db::Connection connection(database.params());
    const platform::db::Rows rows = connection.select(sql);
    return rows.empty() || rows.front().empty() ? QString() : rows.front().front().toString();
}

ValidationDatabase &sharedDatabase()
{
    static ValidationDatabase shared;
    return shared;
}

InstallationWithSetting::InstallationWithSetting(const QString &key, const QString &value)
{
    core::HostEnvironment environment;
    environment.programFolder = m_folder.path() + u'/';
    QFile ini(environment.programFolder + QStringLiteral("MIRU.INI"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[KAVOQZ]\r\n" + key.toLatin1() + '=' + value.toLatin1() + "\r\n");
    ini.close();
    m_scope = std::make_unique<core::ScopedHostEnvironment>(environment);
}

InstallationWithSetting::~InstallationWithSetting() = default;
