/*
 * Checks how the program finds its folders and databases from MIRU.INI. RetornaCaminho turns a
 * short code into a path, whose form depends on whether the INI names a server and which system
 * that server runs. RetornaPastaConfiguracao chooses between the program's folder and a per-user
 * copy of an INI file, and the last tests cover the environment and settings behind it. A test
 * writes its INI through TestInstallation before calling these functions, and some rewrite it
 * midway to show which changes are picked up.
 */
#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "installation.h"
#include "scopedenvironment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using core::RetornaCaminho;
using core::RetornaPastaConfiguracao;

namespace {

struct CodeCase
{
    const char *code;
    QString expected;
};

// Checks the codes in the order listed, which matters for codes that create folders. The code is
// added to the failure message, because the loop gives every case the same source line.
void expectCodes(std::initializer_list<CodeCase> cases)
{
    for (const CodeCase &testCase : cases)
        EXPECT_EQ(RetornaCaminho(QString::fromLatin1(testCase.code)), testCase.expected) << testCase.code;
}

// The process's working folder for the lifetime of the guard.
class WorkingFolder
{
public:
    // The working folder belongs to the whole process, so the previous one is saved before the
    // change and restored when the guard ends.
    explicit WorkingFolder(const QString &folder)
        : m_saved(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(m_saved); }
    // A copy would restore the saved folder a second time, possibly in the middle of another
    // guard's lifetime.
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

private:
    QString m_saved;
};

QByteArray withWindowsSeparators(const QString &path)
{
    // The temporary copy is needed because replace changes the string in place. The bytes are
    // Latin-1, so the path must not contain characters outside that set.
    return QString(path).replace(u'/', u'\\').toLatin1();
}

} // namespace

// Without a Servidor entry the data codes and database codes give the same local folder, with
// backslashes turned into forward slashes.
TEST(RetornaCaminho, LocalMode)
{
    TestInstallation installation("[MIRU]\r\nAno=2025\r\nCaminho_Base_Dados=C:\\MIRU_8\\CIDADES\\X\\\r\n");
    const QString exercise = QStringLiteral("C:/MIRU_8/CIDADES/X/ARQ");
    const QString tabdef = QStringLiteral("C:/MIRU_8/TABDEF/");
    // The number in a code counts years back from 2025: "DA" is 2024, "DA2" is 2023, and "BA3" and
    // "B3A" both mean 2022. The form with the digit inside ends at "B4A" in this mode, so "B5A"
    // falls through to the auxiliary-tables folder.
    expectCodes({
        { "D", exercise + "2025/" },
        { "B", exercise + "2025/" },
        { "BK", exercise + "2025/" },
        { "DA", exercise + "2024/" },
        { "BA", exercise + "2024/" },
        { "DA2", exercise + "2023/" },
        { "BA3", exercise + "2022/" },
        { "B2A", exercise + "2023/" },
        { "B3A", exercise + "2022/" },
        { "B4A", exercise + "2021/" },
        { "AP", QStringLiteral("C:/MIRU_8/CIDADES/X/") },
        { "EXE", QStringLiteral("C:/MIRU_8/") },
        { "d", exercise + "2025/" },
        { "td", tabdef }, // codes in any case
        // Codes of server mode only, and unknown codes, give the auxiliary-tables folder.
        { "TD", tabdef },
        { "TB", tabdef },
        { "DF", tabdef },
        { "BF", tabdef },
        { "DS", tabdef },
        { "BP", tabdef },
        { "BS", tabdef },
        { "B5A", tabdef },
        { "BKF", tabdef },
        { "BKA", tabdef },
        { "BKT", tabdef },
        { "XYZ", tabdef },
    });
}

TEST(RetornaCaminho, ServerModeOnAWindowsServer)
{
    TestInstallation installation("");
    const QString mapped = installation.root() + QStringLiteral("/mapa/MIRU_8/CIDADE/");
    // The exercise folder exists in lower case, and the path must use the name found on disk.
    // Years without a folder, such as 2024, get the upper-case ARQ2024.
    ASSERT_TRUE(QDir().mkpath(mapped + QStringLiteral("arq2025"))); // made on a case-insensitive system
    // The same data has two paths: Diretorio_Servidor is how this computer reaches it,
    // Caminho_Base_Dados how the server itself sees it. Photos have a host and a base folder of
    // their own.
    installation.writeProgramFile(QStringLiteral("MIRU.INI"),
        "[MIRU]\r\nAno=2025\r\nServidor=srv01\r\nServidorFOTOS=fotos\r\n"
        "Caminho_Base_Dados=D:\\DADOS\\MIRU_8\\CIDADES\\X\\\r\n"
        "Caminho_Base_Fotos=D:\\IMAGENS\\\r\n"
        "Diretorio_Servidor="
            + withWindowsSeparators(mapped) + "\r\n");
    const QString database = QStringLiteral("D:\\DADOS\\MIRU_8\\CIDADES\\X\\ARQ");
    const QString exercise = mapped + QStringLiteral("arq2025/");
    // "D" codes give this computer's view and "B" codes the server's, with the host in front: "B"
    // starts with srv01: while "BK" is the same path without it. "DS", "BP" and "BS" look one year
    // ahead, to 2026. Unlike in local mode, an unknown code gives empty text.
    expectCodes({
        { "D", exercise },
        { "DF", mapped + "FOTOS/" },
        { "B", "srv01:" + database + "2025\\" },
        { "BF", QStringLiteral("fotos:D:\\IMAGENS\\FOTOS\\MIRUFOTOS.FDB") },
        { "DA", mapped + "ARQ2024/" },
        { "DA3", mapped + "ARQ2022/" },
        { "DS", mapped + "ARQ2026/" },
        { "BA", "srv01:" + database + "2024\\" },
        { "BA2", "srv01:" + database + "2023\\" },
        { "BP", "srv01:" + database + "2026\\" },
        { "BS", "srv01:" + database + "2026\\" },
        { "B2A", "srv01:" + database + "2023\\" },
        { "B4A", "srv01:" + database + "2021\\" },
        { "B5A", "srv01:" + database + "2020\\" },
        { "TB", QStringLiteral("srv01:D:\\DADOS\\MIRU_8\\TABDEF\\") },
        { "BK", database + "2025\\" },
        { "BKF", QStringLiteral("D:\\IMAGENS\\FOTOS\\MIRUFOTOS.FDB") },
        { "BKA", database + "2024\\" },
        { "BKT", database + "2025\\TEMP\\" },
        { "BKAB", database + "2025\\BCK\\" },
        { "TPB", database + "2025\\TEMP\\" },
        { "AP", mapped },
        { "EXE", installation.root() + "/mapa/MIRU_8/" },
        { "XYZ", QString() },
    });
    // Folders of this computer that the codes create, inside the exercise folder as it exists on disk.
    expectCodes({
        { "TD", installation.root() + "/mapa/MIRU_8/TABDEF/" },
        { "BKAD", exercise + "BCK/" },
        { "TPD", exercise + "TEMP/" },
        { "DE", exercise + "EXPORTA/" },
        { "DI", exercise + "IMPORTA/" },
        { "RTM", mapped + "RTM/" },
    });
    // The returned text alone would not show that the folders were made, so each one is looked up
    // on disk.
    for (const char *folder :
        { "/mapa/MIRU_8/TABDEF", "/mapa/MIRU_8/CIDADE/arq2025/BCK", "/mapa/MIRU_8/CIDADE/arq2025/TEMP",
            "/mapa/MIRU_8/CIDADE/arq2025/EXPORTA", "/mapa/MIRU_8/CIDADE/arq2025/IMPORTA", "/mapa/MIRU_8/CIDADE/RTM" })
        EXPECT_TRUE(QFileInfo(installation.root() + QString::fromLatin1(folder)).isDir()) << folder;
    // On a case-sensitive disk a second folder ARQ2025 would split the exercise's files between
    // two places.
    EXPECT_FALSE(QFileInfo::exists(mapped + QStringLiteral("ARQ2025")));
}

TEST(RetornaCaminho, ServerModeOnALinuxServer)
{
    // ServidorTABDEF gives the auxiliary tables a host other than the main server. The photo entry
    // ends in a blank, which must be trimmed, and already names the database file, so no folder or
    // file name is appended.
    TestInstallation installation("[MIRU]\r\nAno=2025\r\nServidor=srv\r\nSO_Servidor=LINUX\r\n"
                                  "Caminho_Base_Dados=/dados/MIRU_8/X/\r\nServidorTABDEF=tabdef\r\n"
                                  "Caminho_Base_Fotos=/dados/fotos/MIRUFOTOS.fdb \r\n");
    expectCodes({
        { "B", QStringLiteral("srv:/dados/MIRU_8/X/ARQ2025/") },
        { "BA2", QStringLiteral("srv:/dados/MIRU_8/X/ARQ2023/") },
        { "TB", QStringLiteral("tabdef:/dados/MIRU_8/TABDEF/") },
        { "BKF", QStringLiteral("/dados/fotos/MIRUFOTOS.fdb") }, // already the photo database
        { "BKT", QStringLiteral("/dados/MIRU_8/X/ARQ2025/TEMP/") },
    });
}

TEST(RetornaCaminho, ServerPathsUseTheServersSeparatorThroughout)
{
    // The backup and temporary folders as the server sees them: a Linux server gets no "\" in them.
    TestInstallation installation("");
    // Diretorio_Servidor points at the test's own folder because these two codes also create the
    // folder they name, and the server's path does not exist on this computer.
    installation.writeProgramFile(QStringLiteral("MIRU.INI"),
        "[MIRU]\r\nAno=2025\r\nServidor=srv\r\nSO_Servidor=LINUX\r\n"
        "Caminho_Base_Dados=/dados/MIRU_8/X/\r\nDiretorio_Servidor="
            + installation.root().toUtf8() + "/\r\n");
    expectCodes({
        { "BKAB", QStringLiteral("/dados/MIRU_8/X/ARQ2025/BCK/") },
        { "TPB", QStringLiteral("/dados/MIRU_8/X/ARQ2025/TEMP/") },
    });
    // The codes returned the server's path, but the folders appear under this computer's view of
    // the same place.
    EXPECT_TRUE(QFileInfo(installation.root() + QStringLiteral("/ARQ2025/BCK")).isDir());
    EXPECT_TRUE(QFileInfo(installation.root() + QStringLiteral("/ARQ2025/TEMP")).isDir());
}

// The defaults: folders relative to the working folder (the test's own), the filesystem root as the program's folder.
TEST(RetornaCaminho, MissingIniReadsAsDefaults)
{
    TestInstallation installation("");
    // Declared after the installation, so the old working folder is restored before the
    // installation is destroyed.
    const WorkingFolder workingFolder(installation.root());
    expectCodes({ { "D", QStringLiteral("ARQ/") }, { "AP", QString() }, { "EXE", QStringLiteral("/") } });
}

// The year is only text until a code has to calculate with it: "D" joins it to the path as it
// stands, while "DA" and "B2A" must subtract from it and therefore raise.
TEST(RetornaCaminho, YearsThatAreNotNumbersFail)
{
    TestInstallation installation("");
    const QByteArray base = "Caminho_Base_Dados=" + installation.root().toUtf8() + "/MIRU_8/\r\n";
    installation.writeProgramFile(QStringLiteral("MIRU.INI"), "[MIRU]\r\nAno=20X5\r\n" + base);
    // The year as text.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("D")), installation.root() + QStringLiteral("/MIRU_8/ARQ20X5/"));
    EXPECT_THROW(RetornaCaminho(QStringLiteral("DA")), std::invalid_argument);
    EXPECT_THROW(RetornaCaminho(QStringLiteral("B2A")), std::invalid_argument);

    // With a valid year in place, the error below can only come from the code's suffix. What
    // follows "DA" is read as the number of years back, so "DAX" fails on the X.
    installation.writeProgramFile(QStringLiteral("MIRU.INI"), "[MIRU]\r\nAno=2025\r\n" + base);
    try {
        RetornaCaminho(QStringLiteral("DAX"));
        FAIL() << "a year suffix that is not a number must fail";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "'X' não é um valor inteiro válido");
    }
}

TEST(RetornaCaminho, FolderThatCannotBeCreatedFails)
{
    TestInstallation installation("");
    // A plain file takes the place of the base folder, so no folder can be made beneath it,
    // whatever rights the user has.
    writeFile(installation.root() + QStringLiteral("/arquivo"), "not a folder");
    installation.writeProgramFile(QStringLiteral("MIRU.INI"),
        "[MIRU]\r\nAno=2025\r\nCaminho_Base_Dados=" + installation.root().toUtf8() + "/arquivo/\r\n");
    try {
        // "DE" is one of the codes that create their folder; the error must reach the caller with
        // the full path instead of a path that cannot be used.
        RetornaCaminho(QStringLiteral("DE"));
        FAIL() << "creating a folder under a file must fail";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral("Não é possível criar o diretório: ") + installation.root()
                + QStringLiteral("/arquivo/ARQ2025/EXPORTA/"));
    }
}

TEST(RetornaPastaConfiguracao, ProgramFolderUnlessTerminalServices)
{
    // Outlives both installations, so the check at the end sees whatever the first one might have
    // left in the user's folder.
    QTemporaryDir userConfig;
    {
        TestInstallation installation("[MIRU]\r\nTERMINAL_SERVICES=N\r\n", QStringLiteral("MIRU_8"), userConfig.path());
        EXPECT_EQ(RetornaPastaConfiguracao(QStringLiteral("MIRU.INI")), installation.programFolder());
    }
    {
        // No application-data folder: no per-user folder.
        TestInstallation installation("[MIRU]\r\nTERMINAL_SERVICES=S\r\n");
        EXPECT_EQ(RetornaPastaConfiguracao(QStringLiteral("MIRU.INI")), installation.programFolder());
    }
    // Asking for the folder with terminal services off must not create a per-user folder as a side
    // effect.
    EXPECT_TRUE(QDir(userConfig.path()).isEmpty());
}

TEST(RetornaPastaConfiguracao, TerminalServicesUseTheUsersOwnCopy)
{
    QTemporaryDir userConfig;
    // The blanks around S check that the value is trimmed. The second setting keeps the site's
    // segment of the program's path in the per-user path, where the blank in "Cidade Nova" becomes
    // an underscore.
    TestInstallation installation("[MIRU]\r\nTERMINAL_SERVICES= S \r\n"
                                  "TERMINAL_SERVICES_INSTALL_VANTREL_CIDADE_MIRU_EXES=S\r\nAno=2025\r\n",
        QStringLiteral("Vantrel/Cidade Nova/MIRU_8"), userConfig.path());
    const QString userFolder = userConfig.path() + QStringLiteral("/Vantrel/Cidade_Nova/MIRU_8/");

    // This call also copies the INI into the user's folder, which is why the file can be compared
    // on the next line.
    EXPECT_EQ(RetornaPastaConfiguracao(QStringLiteral("MIRU.INI")), userFolder);
    EXPECT_EQ(readFile(userFolder + QStringLiteral("MIRU.INI")), readFile(installation.programFolder() + "MIRU.INI"));

    // Later edits in the program's folder do not reach the user's copy.
    installation.writeProgramFile(QStringLiteral("MIRU.INI"),
        "[MIRU]\r\nTERMINAL_SERVICES=S\r\n"
        "TERMINAL_SERVICES_INSTALL_VANTREL_CIDADE_MIRU_EXES=S\r\nAno=2030\r\n");
    EXPECT_EQ(core::miruIniFileName(), userFolder + QStringLiteral("MIRU.INI"));
    // The program's folder now says 2030, but the copy made by the first call still says 2025, and
    // an existing copy is not overwritten.
    EXPECT_EQ(core::openMiruIni().readString(QStringLiteral("MIRU"), QStringLiteral("Ano")), QStringLiteral("2025"));

    // A file the program's folder does not have cannot be copied: the program's folder.
    EXPECT_EQ(RetornaPastaConfiguracao(QStringLiteral("corfoco.ini")), installation.programFolder());
}

TEST(RetornaPastaConfiguracao, PerUserFolderWithoutTheSiteSegment)
{
    QTemporaryDir userConfig;
    // The second setting is absent here, so the segment "Cidade" is left out of the user's path.
    // The extra slash after the configuration folder must not show up doubled in the result.
    TestInstallation installation(
        "[MIRU]\r\nTERMINAL_SERVICES=S\r\n", QStringLiteral("Cidade/MIRU_8"), userConfig.path() + u'/');
    installation.writeProgramFile(QStringLiteral("corfoco.ini"), "[LOCEVENTO]\r\n");
    EXPECT_EQ(RetornaPastaConfiguracao(QStringLiteral("corfoco.ini")),
        userConfig.path() + QStringLiteral("/Vantrel/MIRU_8/"));
}

// XDG_CONFIG_HOME comes first, then .config under HOME. With neither set the folder is empty,
// which makes RetornaPastaConfiguracao stay with the program's folder.
TEST(HostEnvironment, ApplicationDataIsTheXdgConfigurationFolder)
{
    const testsupport::ScopedEnvironmentVariable xdg("XDG_CONFIG_HOME", "/srv/config");
    const testsupport::ScopedEnvironmentVariable home("HOME", std::nullopt);
    EXPECT_EQ(core::HostEnvironment::fromProcess().userConfigFolder, QStringLiteral("/srv/config"));
    // The set calls change the process environment, so fromProcess must read it again each time
    // instead of keeping its first answer.
    xdg.set(std::nullopt);
    home.set("/home/contador");
    EXPECT_EQ(core::HostEnvironment::fromProcess().userConfigFolder, QStringLiteral("/home/contador/.config"));
    home.set(std::nullopt);
    EXPECT_EQ(core::HostEnvironment::fromProcess().userConfigFolder, QString());
}

TEST(InstallationSettings, CipherKeyFromMiruIniWithTheBuiltInDefault)
{
    {
        // Kept in its own block so that this installation is gone before the next one is set up
        // with a different INI.
        TestInstallation installation("[MIRU]\r\nAno=2025\r\n");
        EXPECT_EQ(core::cipherKey(), QStringLiteral("KAVO"));
    }
    // The key has a section of its own, apart from the [MIRU] section that holds the year and the
    // paths.
    TestInstallation installation("[KAVOQZ]\r\nCHAVE_CRIPTOGRAFIA=Zq9!\r\n");
    EXPECT_EQ(core::cipherKey(), QStringLiteral("Zq9!"));
    // A missing entry gives back the caller's default unchanged, accented letters included.
    EXPECT_EQ(core::installationSetting(QStringLiteral("FALTA"), QStringLiteral("padrão")), QStringLiteral("padrão"));
}
