/*
 * Runs workbooks through readWorkbook and reads the resulting sheets back as text. Input is either
 * written into a temporary folder on the spot or taken from the fixtures. Sheets are counted from
 * 0 in the returned list, rows and columns from 1 within a sheet. The later tests pass unreadable
 * or oversized files and expect a WorkbookError, two of them with its exact message.
 */
#include "leiturasheet.h"
#include "platform/sheet/workbook.h"
#include "qtprinters.h"
#include "xlsxfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::sheet::Worksheet;
using testsheet::linha;

TEST(Workbook, XlsxCellsAsTextWithSharedAndInlineStrings)
{
    QTemporaryDir pasta;
    // Text can sit in the cell itself or in the shared string table; both must read the same, so
    // one set of expectations serves both passes.
    for (const bool inlineStrings : { false, true }) {
        const QString arquivo = pasta.filePath(inlineStrings ? QStringLiteral("i.xlsx") : QStringLiteral("s.xlsx"));
        writeXlsx(arquivo,
            { { { QStringLiteral("CÓDIGO"), 33903001, 1.5, QDate(2024, 2, 29) }, {},
                  { QVariant(), QStringLiteral("terceira") } },
                { { QStringLiteral("segunda aba") } } },
            inlineStrings);
        const QList<Worksheet> folhas = platform::sheet::readWorkbook(arquivo);
        ASSERT_EQ(folhas.size(), 2);
        // Asking for five columns where four were written shows that a missing cell reads as an
        // empty string. 1.5 takes a decimal comma, while 33903001 gets no thousands separator.
        EXPECT_EQ(linha(folhas.at(0), 1, 5),
            (QStringList { QStringLiteral("CÓDIGO"), QStringLiteral("33903001"), QStringLiteral("1,5"),
                QStringLiteral("29/02/2024"), QString() }))
            << inlineStrings;
        // The empty second row still counts, so "terceira" stays in row 3, and the null value
        // before it keeps it in column 2.
        EXPECT_EQ(folhas.at(0).rowCount(), 3);
        EXPECT_EQ(linha(folhas.at(0), 3, 2), (QStringList { QString(), QStringLiteral("terceira") }));
        EXPECT_EQ(folhas.at(1).cell(1, 1), QStringLiteral("segunda aba"));
    }
}

TEST(Workbook, XlsCellsAsText)
{
    const QList<Worksheet> folhas = platform::sheet::readWorkbook(
        QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/court-tables/tabelas-ate-2023.xls"));
    ASSERT_EQ(folhas.size(), 4);
    EXPECT_EQ(linha(folhas.at(0), 2, 6),
        (QStringList { QStringLiteral("2023"), QStringLiteral("1.1.1.2.50.00"), QStringLiteral("IPTU"),
            QStringLiteral("a"), QString(), QStringLiteral("31/03/2023") }));
    EXPECT_EQ(folhas.at(2).cell(2, 2), QStringLiteral("1500"));
    EXPECT_EQ(folhas.at(1).rowCount(), 4);
}

TEST(Workbook, AFileThatIsNoWorkbookIsReported)
{
    QTemporaryDir pasta;
    // The second content begins with the zip signature, so looking at the first bytes alone would
    // take it for an .xlsx.
    for (const QByteArray &conteudo : { QByteArray("not a workbook"), QByteArray("PK\x03\x04 broken zip") }) {
        QFile arquivo(pasta.filePath(QStringLiteral("x.xlsx")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(conteudo);
        arquivo.close();
        EXPECT_THROW(platform::sheet::readWorkbook(arquivo.fileName()), platform::sheet::WorkbookError);
    }
}

TEST(Workbook, AnXlsThatCrashesTheReadingLibraryOrTakesTooMuchMemoryIsReportedAsUnreadable)
{
    // One changed byte each of the readable fixture: two crash the library, one makes it take about 350 MB.
    for (const char *nome : { "ilegivel-desvio-2589.xls", "ilegivel-desvio-2072.xls", "ilegivel-memoria-2753.xls" }) {
        const QString arquivo = QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/court-tables/") + QLatin1String(nome);
        try {
            platform::sheet::readWorkbook(arquivo);
            // Reached only when nothing was thrown; the failure is non-fatal, so the remaining
            // files are still tried.
            ADD_FAILURE() << "read " << nome;
        } catch (const platform::sheet::WorkbookError &erro) {
            EXPECT_EQ(erro.message(), QStringLiteral("Arquivo ilegível: ") + arquivo);
        }
    }
}

TEST(Workbook, AnXlsxNoSpreadsheetHoldsIsRefusedBeforeItIsRead)
{
    const QString pasta = QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/court-tables/");
    // Each case passes a different limit: a row number far above 1048576, column XFE, which is
    // 24*676 + 6*26 + 5 = 16385 and so one past the last, and a small part that unpacks to about
    // 410 times its size.
    const QList<std::pair<const char *, QString>> casos {
        { "bomba-linha.xlsx",
            QStringLiteral(
                "Planilha .xlsx com linha 2000000000 além dos limites de uma planilha (1048576 linhas, 16384 "
                "colunas): arquivo recusado.") },
        { "bomba-coluna.xlsx",
            QStringLiteral("Planilha .xlsx com célula XFE1 além dos limites de uma planilha (1048576 linhas, 16384 "
                           "colunas): arquivo recusado.") },
        { "bomba-zip.xlsx",
            QStringLiteral("A parte xl/worksheets/sheet1.xml da planilha .xlsx é grande demais para uma planilha "
                           "(8388700 bytes descompactados de 20474): arquivo recusado.") },
    };
    for (const auto &[nome, mensagem] : casos) {
        try {
            platform::sheet::readWorkbook(pasta + QLatin1String(nome));
            ADD_FAILURE() << "read " << nome;
        } catch (const platform::sheet::WorkbookError &erro) {
            EXPECT_EQ(erro.message(), mensagem);
        }
    }
}
