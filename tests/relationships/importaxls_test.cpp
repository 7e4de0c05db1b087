/*
 * Checks the import of court tables from .xls and .xlsx workbooks into table files in a
 * destination folder. A test picks or writes a workbook, runs geraAte2023 or gera2024 on a
 * CourtTableImporter, and then compares the rows written, the dialogs and the files left in the
 * folder. A good run returns true with the success message; a failed one returns false with a
 * message of its own and must not leave part of the tables behind. Dialogs add up across runs in
 * one test, so they are either cleared in between or expected together.
 */
#include "exercisedatabase.h"
#include "xlsxfixture.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "platform/data/clientdataset.h"
#include "relationships/importaxls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

using relationships::CourtTableImporter;

namespace {

class ImportaXlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2024")));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(1);
        // File names are appended straight to destino, here and in the tests, so it has to end in
        // a slash.
        destino = pasta.path() + u'/';
    }

    // The file's rows, each its fields joined by "|".
    QStringList linhas(const QString &arquivo)
    {
        platform::data::ClientDataSet tabela;
        tabela.loadFromFile(destino + arquivo);
        QStringList result;
        for (tabela.first(); !tabela.eof(); tabela.next()) {
            QStringList campos;
            // Fields are read by position, so the expected strings also fix the column order of
            // the files.
            for (int indice = 0; indice < tabela.fieldCount(); ++indice)
                campos << tabela.field(indice).asString();
            result << campos.join(u'|');
        }
        return result;
    }

    // Built before dm and destroyed after it, as members follow their declaration order. Its year
    // is the 2024 of the client record loaded in SetUp.
    ExerciseInstallation installation { 2024 };
    core::Tdm dm;
    QTemporaryDir pasta;
    QString destino;
};

// The macro has to expand to a string literal, because it is joined to the rest of the path at
// compile time.
const QString xlsFixture = QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/court-tables/tabelas-ate-2023.xls");

} // namespace

TEST(ImportaXlsNivel, TheLevelOfAnExpenseCode)
{
    // The level is that of the deepest part of the code that isn't zero, the parts being digits 1,
    // 2, 3-4, 5-6 and 7-8. 31900000 ends at 90 and gives 3; 31901101 fills its last pair and gives
    // 5. Leading zeros don't lower it, as 00900000 still gives 3, and a code of zeros alone has no
    // level and gives a dash.
    const QList<std::pair<const char *, const char *>> casos { { "30000000", "1" }, { "31000000", "2" },
        { "31900000", "3" }, { "00900000", "3" }, { "31901100", "4" }, { "31901101", "5" }, { "00000000", "-" } };
    for (const auto &[codigo, nivel] : casos)
        EXPECT_EQ(CourtTableImporter::nivelDespesa(QString::fromLatin1(codigo)), QString::fromLatin1(nivel)) << codigo;
}

TEST_F(ImportaXlsTest, TheTablesUntil2023FromAnXlsWorkbook)
{
    CourtTableImporter importador(dm);
    QStringList status;
    // Keeps the status texts in order. The last must be empty, which shows that the run clears the
    // status when it ends.
    importador.mostraStatus = [&](const QString &texto) { status << texto; };
    ASSERT_TRUE(importador.geraAte2023(xlsFixture, destino, { true, true, true, true }));
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Arquivos Gerados Com Sucesso!") });
    EXPECT_EQ(status.last(), QString());

    EXPECT_EQ(linhas(dm.ArqEspRecXML),
        (QStringList { QStringLiteral("2023|1.1.1.2.50.00|IPTU|A"), QStringLiteral("2023|1.7.1.8.01|FPM|S") }));
    // The blank row ends the table.
    EXPECT_EQ(linhas(dm.ArqEspDesXML), QStringList { QStringLiteral("2023|3.1.90.11|VENCIMENTOS|A") });
    EXPECT_EQ(linhas(dm.ArqFontRecXML),
        (QStringList { QStringLiteral("2023|1500|Recursos Livres"), QStringLiteral("2023|1.501|Outros 1,5") }));
    EXPECT_EQ(linhas(dm.ArqPlanoXML),
        (QStringList { QStringLiteral("2023|1.1.1.1.1.01.00|CAIXA|1|1|10|01|Conta corrente|1|False"),
            QStringLiteral("2023|1.1.0.0.0.00.00|ATIVO CIRCULANTE|2|0||10||0|True"),
            QStringLiteral("2023|2.1.0.0.0.00.00|PASSIVO|3|2||||1|False") }));
    // The same three accounts with the dots taken out of the code: 1.1.1.1.1.01.00 becomes
    // 111110100. The last two fields repeat the ninth and the fifth of the plan row, so PASSIVO,
    // with 1 and 2 there, ends in 1|2.
    EXPECT_EQ(linhas(dm.ArqConfPlanoXML),
        (QStringList { QStringLiteral("111110100|CAIXA||1|1"), QStringLiteral("110000000|ATIVO CIRCULANTE||0|0"),
            QStringLiteral("210000000|PASSIVO||1|2") }));
}

TEST_F(ImportaXlsTest, TheLevelledExpenseListFromAnXlsxWorkbook)
{
    const QString planilha = pasta.filePath(QStringLiteral("despesa.xlsx"));
    // The row holding only spaces counts as blank and ends the list, so 33000000 after it must not
    // be imported.
    writeXlsx(planilha,
        { { { QStringLiteral("31000000"), QStringLiteral("PESSOAL"), 2024, QStringLiteral("grupo") },
            { QStringLiteral("31901101"), QStringLiteral("VENCIMENTOS"), 2024, QStringLiteral("subelemento") },
            { QStringLiteral("  ") }, { QStringLiteral("33000000"), QStringLiteral("DEPOIS DO FIM") } } },
        true);
    CourtTableImporter importador(dm);
    ASSERT_TRUE(importador.gera2024(planilha, destino, true));
    // The fifth field is the level worked out from the code, 2 for 31000000 and 5 for 31901101,
    // and the text of the last cell is stored in capitals.
    EXPECT_EQ(linhas(QStringLiteral("QZ_DESPESA_2024.XML")),
        (QStringList { QStringLiteral("2024|2024|31000000|PESSOAL|2|GRUPO"),
            QStringLiteral("2024|2024|31901101|VENCIMENTOS|5|SUBELEMENTO") }));

    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Arquivos Gerados Com Sucesso!") });

    // Without the expense box nothing is written, and the run still ends with its message.
    QFile::remove(destino + QStringLiteral("QZ_DESPESA_2024.XML"));
    // Without this the message of the first run would still be in the list and the comparison
    // below would see two.
    installation.dialogs.clear();
    ASSERT_TRUE(importador.gera2024(planilha, destino, false));
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("QZ_DESPESA_2024.XML")));
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Arquivos Gerados Com Sucesso!") });
}

TEST_F(ImportaXlsTest, ABadCellLeavesEveryTableAsItWas)
{
    // A plan file from an earlier import. Its content is plain text and not a table, so a rewrite
    // of any kind would show in the comparison at the end.
    QFile antigo(destino + dm.ArqPlanoXML);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("tabela anterior");
    antigo.close();
    const QString planilha = pasta.filePath(QStringLiteral("plano.xlsx"));
    const QVariantList cabecalho { QStringLiteral("ANO"), QStringLiteral("CODIGO") };
    // The first sheet has a good revenue row and the bad cell, x1 where a number is due, is on the
    // fourth. By the time the run fails it has already read a valid table, which is the case that
    // matters: writing tables as they are read would leave a new revenue file beside the old plan.
    writeXlsx(planilha,
        { { cabecalho, { 2023, QStringLiteral("1.1"), QStringLiteral("IPTU"), QStringLiteral("A") } }, { cabecalho },
            { cabecalho },
            { cabecalho, { 2023, QStringLiteral("1.1.1"), QStringLiteral("CAIXA"), QStringLiteral("x1") } } });
    CourtTableImporter importador(dm);
    EXPECT_FALSE(importador.geraAte2023(planilha, destino, { true, true, false, false }));
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("'x1' não é um valor inteiro válido") });
    QFile lido(destino + dm.ArqPlanoXML);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("tabela anterior"));
    // The revenue table read before the bad cell is not written either.
    EXPECT_FALSE(QFile::exists(destino + dm.ArqEspRecXML));
}

TEST_F(ImportaXlsTest, MissingFileSheetAndUnreadableWorkbook)
{
    CourtTableImporter importador(dm);
    EXPECT_FALSE(importador.gera2024(destino + QStringLiteral("nao-existe.xlsx"), destino, true));
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!") });
    installation.dialogs.clear();

    // A file that exists but is no workbook gets a different message from the one for a missing
    // file.
    const QString texto = pasta.filePath(QStringLiteral("texto.xls"));
    QFile arquivo(texto);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("isto nao e uma planilha");
    arquivo.close();
    EXPECT_FALSE(importador.gera2024(texto, destino, true));

    // The third flag asks for a table on the second sheet, and this workbook has just one. The
    // message counts sheets from 1.
    const QString umaAba = pasta.filePath(QStringLiteral("uma-aba.xlsx"));
    writeXlsx(umaAba, { { { QStringLiteral("ANO") } } });
    EXPECT_FALSE(importador.geraAte2023(umaAba, destino, { false, false, true, false }));
    // The dialogs were not cleared between the last two runs, so both messages are expected, in
    // the order of the runs.
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Não foi possível ler a planilha (.xls ou .xlsx), Importação Cancelada!!!"),
            QStringLiteral("A planilha não tem a aba 2, Importação Cancelada!!!") }));
}

TEST_F(ImportaXlsTest, AWorkbookThatCrashesTheReaderOrNoSpreadsheetHoldsImportsNothing)
{
    const QString fixtures = QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/court-tables/");
    CourtTableImporter importador(dm);
    for (const char *nome :
        { "ilegivel-desvio-2589.xls", "ilegivel-memoria-2753.xls", "bomba-linha.xlsx", "bomba-zip.xlsx" }) {
        // Adds the fixture's name to a failure inside the loop, where four files share the same
        // checks.
        SCOPED_TRACE(nome);
        installation.dialogs.clear();
        EXPECT_FALSE(importador.geraAte2023(fixtures + QLatin1String(nome), destino, { true, true, true, true }));
        EXPECT_EQ(installation.dialogs.texts(),
            QStringList { QStringLiteral("Não foi possível ler a planilha (.xls ou .xlsx), Importação Cancelada!!!") });
        // For the .xls files the details must also name the file. value(0) gives a default message
        // if no dialog was shown, so that case fails the comparison instead of reading past the
        // end.
        if (QByteArray(nome).endsWith(".xls")) {
            EXPECT_EQ(installation.dialogs.messages().value(0).detail,
                QStringLiteral("Arquivo ilegível: ") + fixtures + QLatin1String(nome));
        }
        // Nothing else is put in this folder during the test, so a single table left by a failed
        // run would show here.
        EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    }
    // The reader process is the one that fell: the next workbook is read as ever.
    installation.dialogs.clear();
    EXPECT_TRUE(importador.geraAte2023(xlsFixture, destino, { true, true, true, true }));
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Arquivos Gerados Com Sucesso!") });
}

// A failure in a library's own words (here the progress display's) cancels the run under our message, those words
// in its details; the sheet's and the cell's messages, ours, stay the main text (above).
TEST_F(ImportaXlsTest, AFailureInALibrarysWordsIsToldInOursWithThemAsDetails)
{
    CourtTableImporter importador(dm);
    // The exception starts in the callback and passes through the importer, which has to catch it
    // and return false. It is a plain runtime_error whose text happens to read like another type's
    // name, so what is checked is that the words themselves reach the details.
    importador.mostraLinha = [](const QString &) { throw std::runtime_error("std::bad_alloc"); };
    EXPECT_FALSE(importador.geraAte2023(xlsFixture, destino, { true, true, true, true }));
    ASSERT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Não foi possível gerar as tabelas, Importação Cancelada!!!") });
    EXPECT_EQ(installation.dialogs.messages().value(0).detail, QStringLiteral("std::bad_alloc"));
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}
