/*
 * Drives the report preview window the way a user would and prints to PDF, using small generated
 * documents whose page n reads "Página n". Widgets are found by object name, get simulated clicks
 * and keys, and the viewer's current page or zoom is then compared. Printing goes through
 * printDocument into a temporary folder, where the external pdfinfo program counts the pages of
 * the result.
 */
#include "platform/report/gui/reportpreview.h"
#include "platform/report/gui/reportviewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

std::shared_ptr<const Document> pages(int count)
{
    auto document = std::make_shared<Document>();
    for (int i = 0; i < count; ++i) {
        Page page;
        PageItem item;
        item.text = QStringLiteral("Página %1").arg(i + 1);
        item.rect = QRectF(10, 10, 100, 10);
        page.items.push_back(item);
        document->pages.push_back(page);
    }
    return document;
}

} // namespace

TEST(ReportPreview, NavigatesPagesAndZooms)
{
    ReportPreview preview(pages(5), QStringLiteral("Teste"));
    preview.resize(900, 700);
    preview.show();
    auto *number = preview.findChild<QSpinBox *>(QStringLiteral("edPagina"));
    // Looks the button up by object name at the time of the click, so renaming a button in the
    // window breaks these tests.
    auto click = [&](const char *name) {
        QTest::mouseClick(preview.findChild<QToolButton *>(QString::fromLatin1(name)), Qt::LeftButton);
    };
    EXPECT_EQ(number->value(), 1);
    click("btnUltima");
    EXPECT_EQ(preview.viewer()->currentPage(), 5);
    EXPECT_EQ(number->value(), 5);
    click("btnAnterior");
    EXPECT_EQ(number->value(), 4);
    click("btnProxima");
    click("btnProxima"); // stays on the last page
    EXPECT_EQ(preview.viewer()->currentPage(), 5);
    click("btnPrimeira");
    EXPECT_EQ(preview.viewer()->currentPage(), 1);
    // Setting the value in code emits the spin box's change signal, so the viewer must follow
    // without Enter being pressed.
    number->setValue(3);
    EXPECT_EQ(preview.viewer()->currentPage(), 3);

    preview.setZoom(150);
    EXPECT_EQ(preview.viewer()->zoom(), 150);
    preview.viewer()->setZoom(5);
    EXPECT_EQ(preview.viewer()->zoom(), 10); // bounded
    // The zoom is at its lower bound of 10 here, so a fit to the width of the shown window has to
    // raise it.
    preview.viewer()->setZoomToWidth();
    EXPECT_GT(preview.viewer()->zoom(), 10);
}

TEST(ReportPreview, TextSearchGoesFromPageToPageAndMarksTheTexts)
{
    ReportPreview preview(pages(12), QStringLiteral("Teste"));
    preview.show();
    auto *search = preview.findChild<QLineEdit *>(QStringLiteral("edLocalizar"));
    QTest::keyClicks(search, QStringLiteral("GINA 1")); // without regard to case
    // The search counts the page already on view: "Página 1" matches, so the first Return stays on
    // page 1.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(preview.viewer()->currentPage(), 1);
    // The button continues the same search as Return. Pages 2 to 9 do not contain "gina 1", so the
    // next hit is page 10.
    QTest::mouseClick(preview.findChild<QToolButton *>(QStringLiteral("btnLocalizar")), Qt::LeftButton);
    EXPECT_EQ(preview.viewer()->currentPage(), 10); // "Página 10"
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(preview.viewer()->currentPage(), 11);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(preview.viewer()->currentPage(), 12);
    QTest::keyClick(search, Qt::Key_Return); // round again
    EXPECT_EQ(preview.viewer()->currentPage(), 1);
    EXPECT_FALSE(preview.viewer()->find(QStringLiteral("não existe"), 1));
}

TEST(ReportPreview, PrintingHonoursThePageRangeAndRefusesOnePastTheLastPage)
{
    QTemporaryDir folder;
    struct Case
    {
        int from;
        int to;
        int pages; // printed; -1: refused
    };
    // With 5 pages: no range prints 5, 2-3 prints 2, 4-9 is cut to 4-5 and prints 2, and 6-7
    // starts past the end and is refused.
    const Case cases[] = { { 0, 0, 5 }, { 2, 3, 2 }, { 4, 9, 2 }, { 6, 7, -1 } };
    for (const Case &c : cases) {
        const QString file = folder.filePath(QStringLiteral("p%1-%2.pdf").arg(c.from).arg(c.to));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        if (c.pages < 0) {
            EXPECT_THROW(printDocument(*pages(5), printer), ReportError);
            // The refusal must come before the printer creates its output file.
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        ASSERT_TRUE(printDocument(*pages(5), printer));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), { file });
        info.waitForFinished(30000);
        // The line end in the pattern keeps an expected 2 from matching a count such as 25.
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << c.from << "-" << c.to;
    }
}
