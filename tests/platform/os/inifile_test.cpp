/*
 * Runs IniFile against real files in a temporary folder and compares both sides of it: the values
 * the object returns and the exact bytes left on disk. Most tests write a sample with fixed bytes,
 * open it, make a change and build the expected file by altering a copy of that sample, so that an
 * unintended change to another line shows up. The failure tests also check that a write that
 * throws leaves neither the file nor the object with the new value.
 */
#include "platform/os/inifile.h"

#include "failingdevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::os::FileWriteError;
using platform::os::IniFile;

namespace {

// googletest builds a new fixture for each test, so every test starts with an empty folder of its
// own and no file carries over.
class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("MIRU.INI")) const { return m_folder.filePath(name); }

    void writeBytes(const QByteArray &bytes, const QString &name = QStringLiteral("MIRU.INI")) const
    {
        QFile file(path(name));
        // ASSERT_TRUE can only stand in a function returning void, and it leaves only this helper:
        // the calling test goes on with the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readBytes(const QString &name = QStringLiteral("MIRU.INI")) const
    {
        QFile file(path(name));
        // A missing file and an empty one give the same empty array here, so a test that must tell
        // them apart asks QFile::exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

// An installation file as the Windows side writes it: CR LF, Windows-1252, comments, odd spacing.
const QByteArray sample = "; configuracao da instalacao\r\n"
                          "[MIRU]\r\n"
                          "Ano=2025\r\n"
                          "  Servidor  =  srv01  \r\n"
                          "Caminho_Base_Dados=C:\\MIRU_8\\CIDADES\\S\xe3o Jo\xe3o\\\r\n"
                          "Vazio=\r\n"
                          "Aspas=\"com espa\xe7os \"\r\n"
                          "\r\n"
                          "; responsaveis\r\n"
                          "[kavoqz]\r\n"
                          "BLOCO_NOTAS=gedit\r\n"
                          "\r\n"
                          "[MIRU]\r\n"
                          "Ano=1999\r\n"
                          "Extra=segunda\r\n";

} // namespace

TEST_F(IniFileTest, ReadsWithWindowsRules)
{
    // The default passed below is a text that the sample does not contain, so a value that is
    // present but empty can be told from a missing one: Vazio gives an empty text, Falta gives
    // "<default>".
    writeBytes(sample);
    const IniFile ini(path());
    struct Case
    {
        const char *section;
        const char *key;
        QString expected;
    };
    const Case cases[] = {
        { "MIRU", "Ano", QStringLiteral("2025") }, // first section of a name wins
        { "miru", "ANO", QStringLiteral("2025") }, // names without regard to case
        { "MIRU", "Servidor", QStringLiteral("srv01") }, // blanks around name and value
        { "MIRU", "Caminho_Base_Dados", QString::fromUtf8("C:\\MIRU_8\\CIDADES\\São João\\") }, // Windows-1252
        { "MIRU", "Vazio", QString() },
        { "MIRU", "Aspas", QString::fromUtf8("com espaços ") }, // a pair of quotes is removed
        { "KAVOQZ", "bloco_notas", QStringLiteral("gedit") },
        { "MIRU", "Extra", QStringLiteral("<default>") }, // only in the second [MIRU]
        { "MIRU", "Falta", QStringLiteral("<default>") },
        { "NENHUMA", "Ano", QStringLiteral("<default>") },
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(ini.readString(QString::fromLatin1(testCase.section), QString::fromLatin1(testCase.key),
                      QStringLiteral("<default>")),
            testCase.expected)
            << testCase.section << "/" << testCase.key;
    }
    EXPECT_TRUE(ini.valueExists(QStringLiteral("Miru"), QStringLiteral("vazio")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("MIRU"), QStringLiteral("Falta")));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("KAVOQZ")));
    // The list has one entry per header line, in file order and with the file's spelling, so the
    // repeated [MIRU] appears twice. The keys below come only from the first of the two, which is
    // why Extra is not among them.
    EXPECT_EQ(ini.sections(), QStringList({ "MIRU", "kavoqz", "MIRU" }));
    EXPECT_EQ(
        ini.keys(QStringLiteral("miru")), QStringList({ "Ano", "Servidor", "Caminho_Base_Dados", "Vazio", "Aspas" }));
}

TEST_F(IniFileTest, MissingFileReadsAsEmpty)
{
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("MIRU"), QStringLiteral("Ano"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(ini.sections().isEmpty());
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, WritingAKeyChangesOnlyItsLine)
{
    writeBytes(sample);
    IniFile ini(path());
    ini.writeString(QStringLiteral("miru"), QStringLiteral("SERVIDOR"), QString::fromUtf8("São Paulo"));
    QByteArray expected = sample;
    // The line keeps the file's spelling of the key, not the caller's SERVIDOR, and loses the
    // blanks around name and value. The "ã" goes to disk as the single byte E3.
    expected.replace("  Servidor  =  srv01  \r\n", "Servidor=S\xe3o Paulo\r\n");
    EXPECT_EQ(readBytes(), expected);
    EXPECT_EQ(ini.readString(QStringLiteral("MIRU"), QStringLiteral("Servidor")), QString::fromUtf8("São Paulo"));
}

TEST_F(IniFileTest, NewKeyGoesAfterTheSectionsLastKey)
{
    writeBytes(sample);
    IniFile ini(path());
    ini.writeString(QStringLiteral("KAVOQZ"), QStringLiteral("CONT_RESP"), QStringLiteral("Maria"));
    ini.writeString(QStringLiteral("analytics"), QStringLiteral("first_open"), QStringLiteral("N"));
    QByteArray expected = sample;
    // The new key goes straight after BLOCO_NOTAS, before the blank line that ends the section, so
    // the gap before the next header stays where it was.
    expected.replace("BLOCO_NOTAS=gedit\r\n", "BLOCO_NOTAS=gedit\r\nCONT_RESP=Maria\r\n");
    // A section that does not exist yet is added at the end of the file, without a blank line
    // before it.
    expected.append("[analytics]\r\nfirst_open=N\r\n");
    EXPECT_EQ(readBytes(), expected);
}

TEST_F(IniFileTest, KeepsLineFeedFilesAndCreatesMissingOnes)
{
    writeBytes("[a]\nx=1\n; fim\n", QStringLiteral("lf.ini"));
    IniFile lineFeed(path(QStringLiteral("lf.ini")));
    // The line goes after x=1, not after the closing comment, and ends in LF like the lines around
    // it. The file created below has no line ending to follow and gets CR LF.
    lineFeed.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    EXPECT_EQ(readBytes(QStringLiteral("lf.ini")), QByteArray("[a]\nx=1\ny=2\n; fim\n"));

    IniFile created(path(QStringLiteral("corfoco.ini")));
    created.writeString(QStringLiteral("LOCEVENTO"), QStringLiteral("Opcao"), QStringLiteral("1"));
    EXPECT_EQ(readBytes(QStringLiteral("corfoco.ini")), QByteArray("[LOCEVENTO]\r\nOpcao=1\r\n"));
}

TEST_F(IniFileTest, FindsTheFileWhateverItsCase)
{
    writeBytes("[MIRU]\r\nAno=2025\r\n", QStringLiteral("miru.ini"));
    IniFile ini(path(QStringLiteral("MIRU.INI")));
    EXPECT_EQ(ini.readString(QStringLiteral("MIRU"), QStringLiteral("Ano")), QStringLiteral("2025"));
    ini.writeString(QStringLiteral("MIRU"), QStringLiteral("Ano"), QStringLiteral("2026"));
    // The write must go to the file that was found. On a file system that tells cases apart,
    // saving under the requested name would leave a second file, MIRU.INI, beside miru.ini.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList({ "miru.ini" }));
    EXPECT_EQ(readBytes(QStringLiteral("miru.ini")), QByteArray("[MIRU]\r\nAno=2026\r\n"));
}

TEST_F(IniFileTest, DeletesKeysAndSections)
{
    writeBytes(sample);
    IniFile ini(path());
    ini.deleteKey(QStringLiteral("MIRU"), QStringLiteral("vazio"));
    // Both [MIRU] sections go, each with everything up to the next header. That takes the blank
    // line and the "; responsaveis" comment above [kavoqz] too, while the comment before the first
    // header stays.
    ini.eraseSection(QStringLiteral("MIRU"));
    EXPECT_EQ(readBytes(), QByteArray("; configuracao da instalacao\r\n[kavoqz]\r\nBLOCO_NOTAS=gedit\r\n\r\n"));
    // Extra stood only in the second [MIRU], so finding it here would mean that just the first
    // section had been erased.
    EXPECT_EQ(ini.readString(QStringLiteral("MIRU"), QStringLiteral("Extra")), QString());
}

TEST_F(IniFileTest, FullDiskKeepsTheFileAsItWas)
{
    writeBytes(sample);
    IniFile ini(path());
    {
        // The inner block ends the object's life before the checks below, which read the file and
        // the value again.
        testsupport::ScopedWriteFailure full(10);
        EXPECT_THROW(
            ini.writeString(QStringLiteral("MIRU"), QStringLiteral("Ano"), QStringLiteral("2027")), FileWriteError);
    }
    EXPECT_EQ(readBytes(), sample);
    // The object must also go back to the old value; otherwise it would report 2027 while the file
    // still says 2025.
    EXPECT_EQ(ini.readString(QStringLiteral("MIRU"), QStringLiteral("Ano")), QStringLiteral("2025"));
}

TEST_F(IniFileTest, WriteThatCannotBeSavedThrows)
{
    // The folder sem-pasta is never made, so there is no place to create the file in.
    IniFile ini(m_folder.filePath(QStringLiteral("sem-pasta/MIRU.INI")));
    EXPECT_THROW(
        ini.writeString(QStringLiteral("MIRU"), QStringLiteral("Ano"), QStringLiteral("2025")), FileWriteError);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("MIRU"), QStringLiteral("Ano")));
}

TEST_F(IniFileTest, LineBreaksAreRefusedSoNoWriteAddsSectionsOrKeys)
{
    writeBytes(sample);
    IniFile ini(path());
    // The cases try CR LF, LF and CR in the value, then LF in the key and in the section name. In
    // the last one, "NOVA]\n[KAVOQZ" placed between brackets would come out as two header lines,
    // [NOVA] and [KAVOQZ].
    const struct
    {
        QString section;
        QString key;
        QString value;
    } cases[] = {
        { QStringLiteral("MIRU"), QStringLiteral("Servidor"),
            QStringLiteral("srv02\r\n[KAVOQZ]\r\nMODO_MANUTENCAO=S") },
        { QStringLiteral("MIRU"), QStringLiteral("Servidor"), QStringLiteral("srv02\nMODO_MANUTENCAO=S") },
        { QStringLiteral("MIRU"), QStringLiteral("Servidor"), QStringLiteral("srv02\rMODO_MANUTENCAO=S") },
        { QStringLiteral("MIRU"), QStringLiteral("Novo\n[KAVOQZ]\nMODO_MANUTENCAO"), QStringLiteral("S") },
        { QStringLiteral("NOVA]\n[KAVOQZ"), QStringLiteral("MODO_MANUTENCAO"), QStringLiteral("S") },
    };
    for (const auto &badCase : cases) {
        EXPECT_THROW(ini.writeString(badCase.section, badCase.key, badCase.value), FileWriteError);
        // Checked after every case, since all of them share one file and one object and a later
        // case relies on the sample being intact.
        EXPECT_EQ(readBytes(), sample);
    }
    ini.reload();
    EXPECT_FALSE(ini.valueExists(QStringLiteral("KAVOQZ"), QStringLiteral("MODO_MANUTENCAO")));
    EXPECT_EQ(ini.readString(QStringLiteral("MIRU"), QStringLiteral("Servidor")), QStringLiteral("srv01"));
}
