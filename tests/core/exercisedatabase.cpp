/*
 * Builds the folders, the ini file and the fixture databases that a test of the program needs. The
 * constructor writes MIRU.INI and links the fixture database to the exercise path below the data
 * folder; further databases are linked the same way and kept in m_others for the life of the
 * installation. A link leads to the fixture's own file, so rows loaded through the fixture are the
 * ones found at the program's path.
 */
#include "exercisedatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

ExerciseInstallation::ExerciseInstallation(int ano, const QByteArray &moreIni)
    : m_ano(ano)
{
    m_installation = std::make_unique<TestInstallation>(QByteArray());
    m_dataFolder = m_installation->root() + QStringLiteral("/dados/");
    // Over a server (the suite's or one a test starts) this computer sees the server's folders where they are; the
    // folders are named whenever a server is, so that no path falls back to the filesystem root.
    const bool ownServer = moreIni.contains("\nServidor=") || moreIni.startsWith("Servidor=");
    const QByteArray servidor = ownServer ? QByteArray() : testsupport::testServerAddress().toUtf8();
    const bool overServer = ownServer || !servidor.isEmpty();
    // The search also matches Diretorio_Servidor_TABDEF, so either setting in moreIni keeps both
    // folder lines out.
    const QByteArray pastas = !overServer || moreIni.contains("Diretorio_Servidor") ? QByteArray()
                                                                                    : "Diretorio_Servidor="
            + m_dataFolder.toUtf8() + "\r\nDiretorio_Servidor_TABDEF=" + m_dataFolder.toUtf8() + "\r\n";
    // moreIni comes last because it may open another section, as the text of serverIni does; a key
    // written after it would no longer belong to [MIRU].
    const QByteArray ini = "[MIRU]\r\nAno=" + QByteArray::number(ano)
        + (ownServer ? QByteArray() : "\r\nServidor=" + servidor) + "\r\nCaminho_Base_Dados=" + m_dataFolder.toUtf8()
        + "\r\nSO_Servidor=LINUX\r\n" + pastas + moreIni;
    m_installation->writeProgramFile(QStringLiteral("MIRU.INI"), ini);
    // QFile::copy creates no folders, so this one must exist before the chart of accounts is
    // copied.
    QDir().mkpath(tabdefFolder());
    QFile::copy(testsupport::fixturesDir() + QStringLiteral("/demo/TABDEF/PLANO_CONTAS_QZ_2013.XML"),
        tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ_2013.XML"));
    linkDatabase(m_database.path(), exerciseDatabase());
}

ExerciseInstallation::~ExerciseInstallation() = default;

QString ExerciseInstallation::exerciseDatabase() const
{
    return m_dataFolder + QStringLiteral("ARQ%1/MIRU%1.FDB").arg(m_ano);
}

void ExerciseInstallation::linkDatabase(const QString &path, const QString &target)
{
    QDir().mkpath(QFileInfo(target).path());
    // QFile::link does not replace an existing file, so linking the same exercise twice throws.
    if (!QFile::link(path, target))
        throw std::runtime_error("cannot link the test database to " + target.toStdString());
}

testsupport::TestDatabase &ExerciseInstallation::addExercise(int ano)
{
    // Held by pointer, so the reference returned stays valid when the vector grows.
    m_others.push_back(std::make_unique<testsupport::TestDatabase>());
    linkDatabase(m_others.back()->path(), m_dataFolder + QStringLiteral("ARQ%1/MIRU%1.FDB").arg(ano));
    return *m_others.back();
}

const testsupport::TestDatabase &ExerciseInstallation::addReferenceDatabase()
{
    m_others.push_back(std::make_unique<testsupport::TestDatabase>(QStringLiteral("reference-schema")));
    linkDatabase(m_others.back()->path(), tabdefFolder() + QStringLiteral("KAVO_PCASP.FDB"));
    return *m_others.back();
}

std::unique_ptr<platform::db::Connection> ExerciseInstallation::ownerConnection() const
{
    return std::make_unique<platform::db::Connection>(m_database.params());
}

QString clientRecordSql(int db, const QString &exercise, const QString &state, int entity)
{
    // Every %1 takes the number: db 3 gives CLIENTE 3, CIDADE 3 and RUA 3. The exercise goes into
    // MEXER.
    return QStringLiteral(
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CGC, EST, CID, ENDERE, CIDADE_IBGE, MEXER, "
        "CICLO_PPA, SEMXML, CARREGA_XML, CONTROLE_RESERVA, PCASP, ORDCRE, ORCAMENTO) VALUES (-1, %1, %2, "
        "'CLIENTE %1', '12.345.678/0001-95', '%3', 'CIDADE %1', 'RUA %1', '3305109', '%4', 2026, 'S', 'N', "
        "'S', 'S', 'N', NULL);\n")
        .arg(db)
        .arg(entity)
        .arg(state, exercise);
}

QByteArray serverIni(const QString &address)
{
    const testsupport::ConnectionAccount account = testsupport::testAccount();
    return "Servidor=" + address.toUtf8() + "\r\n[KAVOQZ]\r\nUSUARIO_BANCO=" + account.user.toUtf8()
        + "\r\nSENHA_BANCO=" + account.password.toUtf8() + "\r\n";
}
