/*
 * Tests NewWorkbook by saving small workbooks into a temporary folder and reading them back,
 * through readWorkbook for the values and formatosDasCelulas for the number formats. Formats are
 * registered first and the returned numbers are passed to the setters; save then writes the file.
 * The failure tests check the error messages and that a refused save leaves nothing behind in the
 * folder.
 */
#include "failingdevice.h"
#include "leiturasheet.h"

#include "platform/sheet/newworkbook.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::sheet::NewWorkbook;
using platform::sheet::WorkbookError;
using testsheet::formatosDasCelulas;

TEST(NewWorkbook, CellsReadBackWithTheirValuesAndFormats)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nova.xlsx"));
    NewWorkbook pasta1;
    const int data = pasta1.addFormat(QStringLiteral("dd/mm/yyyy"));
    const int valor = pasta1.addFormat(QStringLiteral("0.00"));
    const int inteiro = pasta1.addFormat(QStringLiteral("0"));
    const int texto = pasta1.addFormat(QStringLiteral("@"));
    pasta1.setText(1, 1, QStringLiteral("Número Item"), inteiro);
    pasta1.setText(1, 2, QStringLiteral("Descrição <&> \"aspas\""), texto);
    pasta1.setNumber(2, 1, 7, inteiro);
    // Spaces at both ends must survive, which in XML parts of a workbook takes
    // xml:space="preserve".
    pasta1.setText(2, 2, QStringLiteral("  papel A4  "), texto);
    pasta1.setDate(2, 3, QDate(2019, 3, 1), data);
    pasta1.setNumber(2, 4, 2.5, valor);
    // The number is given as text with a point as decimal separator. Column 28 is AB (26 + 2), so
    // this also checks two-letter column names.
    pasta1.setNumber(2, 28, QStringLiteral("1234.56"), valor);
    // An empty text with a format still produces a cell: B3 is expected among the formats below.
    pasta1.setText(3, 2, QString(), texto);
    pasta1.save(arquivo);

    const QList<platform::sheet::Worksheet> folhas = platform::sheet::readWorkbook(arquivo);
    ASSERT_EQ(folhas.size(), 1);
    const platform::sheet::Worksheet &folha = folhas.at(0);
    EXPECT_EQ(folha.cell(1, 1), QStringLiteral("Número Item"));
    EXPECT_EQ(folha.cell(1, 2), QStringLiteral("Descrição <&> \"aspas\""));
    EXPECT_EQ(folha.cell(2, 1), QStringLiteral("7"));
    EXPECT_EQ(folha.cell(2, 2), QStringLiteral("  papel A4  "));
    // readWorkbook gives the text as shown to a Brazilian user: day first in dates, and a comma
    // for the decimals.
    EXPECT_EQ(folha.cell(2, 3), QStringLiteral("01/03/2019"));
    EXPECT_EQ(folha.cell(2, 4), QStringLiteral("2,5"));
    EXPECT_EQ(folha.cell(2, 28), QStringLiteral("1234,56"));

    const QHash<QString, QString> formatos = formatosDasCelulas(arquivo);
    const QHash<QString, QString> esperados { { QStringLiteral("A1"), QStringLiteral("0") },
        { QStringLiteral("B1"), QStringLiteral("@") }, { QStringLiteral("A2"), QStringLiteral("0") },
        { QStringLiteral("B2"), QStringLiteral("@") }, { QStringLiteral("C2"), QStringLiteral("dd/mm/yyyy") },
        { QStringLiteral("D2"), QStringLiteral("0.00") }, { QStringLiteral("AB2"), QStringLiteral("0.00") },
        { QStringLiteral("B3"), QStringLiteral("@") } };
    // Comparing whole hashes also fails on a cell that was not asked for, not just on a wrong
    // format.
    EXPECT_EQ(formatos, esperados);
}

// Characters XML cannot carry (a vertical tab typed into a description, other control characters, a lone half of
// a surrogate pair) are left out, so the sheet stays well-formed and the rest of the row is there.
TEST(NewWorkbook, CharactersXmlForbidsAreLeftOut)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nova.xlsx"));
    NewWorkbook pasta1;
    pasta1.setText(1, 1, QStringLiteral("Papel\vA4") + QChar(0x01) + QChar(0xD800) + QStringLiteral(" caixa"));
    // Tab, CR and LF are the control characters XML 1.0 does allow. A parser turns a bare CR LF
    // into LF, so the CR comes back only if it was written escaped.
    pasta1.setText(1, 2, QStringLiteral("linha 1\r\nlinha 2\tfim"));
    pasta1.setNumber(1, 3, 5);
    pasta1.save(arquivo);

    const QList<platform::sheet::Worksheet> folhas = platform::sheet::readWorkbook(arquivo);
    ASSERT_EQ(folhas.size(), 1);
    EXPECT_EQ(folhas.at(0).cell(1, 1), QStringLiteral("PapelA4 caixa"));
    EXPECT_EQ(folhas.at(0).cell(1, 2), QStringLiteral("linha 1\r\nlinha 2\tfim"));
    EXPECT_EQ(folhas.at(0).cell(1, 3), QStringLiteral("5"));
}

TEST(NewWorkbook, SavingReplacesAnOldFileAndReportsAFailure)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nova.xlsx"));
    // Two separate workbooks are saved to the same path, so the second save meets an existing file
    // and has to replace it.
    for (const QString &valor : { QStringLiteral("primeira"), QStringLiteral("segunda") }) {
        NewWorkbook pasta1;
        pasta1.setText(1, 1, valor);
        pasta1.save(arquivo);
    }
    EXPECT_EQ(platform::sheet::readWorkbook(arquivo).at(0).cell(1, 1), QStringLiteral("segunda"));

    NewWorkbook pasta1;
    // A number given as text must use a point; the comma form is refused rather than guessed at.
    EXPECT_THROW(pasta1.setNumber(1, 1, QStringLiteral("1,5")), WorkbookError);
    // No format was added to this workbook, so format number 1 refers to nothing.
    EXPECT_THROW(pasta1.setText(1, 1, QStringLiteral("x"), 1), WorkbookError);
    pasta1.setText(1, 1, QStringLiteral("x"));
    try {
        pasta1.save(pasta.filePath(QStringLiteral("falta/nova.xlsx")));
        FAIL() << "a save into a missing folder succeeded";
    } catch (const WorkbookError &erro) {
        EXPECT_TRUE(erro.message().startsWith(QStringLiteral("Não foi possível gravar a planilha")))
            << erro.message().toStdString();
    }
    // The failed save must not create the missing folder either.
    EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("falta"))).exists());
}

TEST(NewWorkbook, AWriteTheDiskRefusesLeavesNoFile)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("LOTE_1.xlsx"));
    NewWorkbook pasta1;
    pasta1.setText(1, 1, QStringLiteral("Número Item"));
    // The limits cover a device that refuses the first byte and one that fails after part of the
    // file. The failure object lives for one round of the loop, so the limits do not mix.
    for (const qint64 limite : { qint64(0), qint64(100) }) {
        testsupport::ScopedWriteFailure falha(limite);
        try {
            pasta1.save(arquivo);
            ADD_FAILURE() << "saved through a failing device";
        } catch (const WorkbookError &erro) {
            EXPECT_EQ(
                erro.message(), QStringLiteral("Não foi possível gravar a planilha %1: disco cheio").arg(arquivo));
        }
    }
    // Hidden files are listed too, so a temporary file left by a failed save would be noticed.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
