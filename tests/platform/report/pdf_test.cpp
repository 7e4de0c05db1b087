/*
 * Tests the PDF output of reports by producing files and examining them with the external programs
 * pdfinfo, pdftotext, pdffonts and pdftoppm. Appearance is judged by drawing the same content with
 * Qt's own PDF writer, turning both files into grey images and counting pixels that differ. Other
 * tests read text back, compare font substitutions and text widths, write from several threads and
 * provoke write errors. Pages come either from hand-built items or from a small account list run
 * through the report engine.
 */
#include "reportfixture.h"

#include "failingdevice.h"
#include "platform/os/atomicfile.h"
#include "platform/report/engine.h"
#include "platform/report/fonts.h"
#include "platform/report/painter.h"
#include "platform/report/textshaper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <functional>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Blocks until the program ends or 30 seconds pass and returns its standard output. A program that
// cannot start yields an empty string, so a check for expected text fails instead of crashing.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A list with a title on top, one row of 8 mm per account and a footer reading "Página 1 de 2".
// The footer lets the tests tell which page a text was read from.
Layout listLayout()
{
    Layout layout;
    layout.pipeline = QStringLiteral("Contas");
    layout.pageHeader = band(BandType::PageHeader, QStringLiteral("Cabecalho"), 10,
        { label(QStringLiteral("lblTitulo"), QStringLiteral("RELATÓRIO DE CONTAS"), { 0, 0, 120, 6 }) });
    layout.detail = band(BandType::Detail, QStringLiteral("Detalhe"), 8,
        { dataText(QStringLiteral("dbId"), QStringLiteral("ID"), { 0, 0, 60, 5 }),
            dataText(
                QStringLiteral("dbValor"), QStringLiteral("VALOR"), { 120, 0, 40, 5 }, QStringLiteral("$#,0.00")) });
    Component pages;
    pages.type = ComponentType::SystemVariable;
    pages.name = QStringLiteral("varPagina");
    pages.systemVariable = SystemVariableType::PageNumberOfCount;
    pages.rect = { 150, 0, 40, 5 };
    layout.pageFooter = band(BandType::PageFooter, QStringLiteral("Rodape"), 8, { pages });
    return layout;
}

// Builds a text item the way a rendered report holds one: with a resolved font and with the colour
// taken out of the font specification.
PageItem textItem(const QRectF &rect, const QString &text, const FontSpec &font, int flags = Qt::AlignLeft)
{
    PageItem item;
    item.rect = rect;
    item.text = text;
    item.font = resolveFont(font);
    item.color = font.color;
    // TextDontClip lets glyphs that reach outside the rectangle be drawn whole instead of being
    // cut at its edge.
    item.flags = flags | Qt::TextDontClip;
    return item;
}

PageItem shapeItem(PageItem::Kind kind, const QRectF &rect, const QColor &fill = {})
{
    PageItem item;
    item.kind = kind;
    item.rect = rect;
    item.penWidth = 0.3;
    item.fill = fill;
    return item;
}

FontSpec font(const QString &family, double size, bool bold = false, bool italic = false, bool underline = false)
{
    FontSpec fonte;
    fonte.family = family;
    fonte.size = size;
    fonte.bold = bold;
    fonte.italic = italic;
    fonte.underline = underline;
    return fonte;
}

// Families that some systems offer only as CFF faces, without TrueType outlines: the test's own faces under
// those names, registered once. The sans serif ones are drawn from Liberation Sans (Arial Narrow condensed, so
// that its substitute must be narrowed to its widths), Bookman from Liberation Serif.
const QStringList &cffFamilies()
{
    // The lambda runs on the first call and its result is kept, so the fonts are not registered
    // again. The order of the files is the order of the list, and one test picks Bookman by its
    // index 3.
    static const QStringList families = [] {
        QStringList registered;
        for (const char *file : { "ArialNarrow-CFF.otf", "Symbol-CFF.otf", "ComicSansMS-CFF.otf",
                 "BookmanOldStyle-CFF.otf", "Impact-CFF.otf" }) {
            const int id
                = QFontDatabase::addApplicationFont(QStringLiteral(KAVO_FONT_FIXTURES "/") + QString::fromLatin1(file));
            // If a file cannot be loaded the id is -1 and the family list is empty, so an empty
            // name is stored here. The substitution test checks for that before relying on the
            // faces.
            registered.append(QFontDatabase::applicationFontFamilies(id).value(0));
        }
        return registered;
    }();
    return families;
}

// A page of every kind of item: fonts the layouts use, alignments, ligatures, other scripts, lines, shapes, an
// image with transparency, texts in faces PDF cannot embed and in a font that names no family.
Document samplePage()
{
    Page page;
    // The shapes further down end at 116 + 15 = 131, so these rows start below them: five families
    // at 136 to 168 in steps of 8, then the nameless font at 176.
    double top = 136;
    for (const QString &family : cffFamilies()) {
        page.items.push_back(textItem({ 10, top, 190, 6 }, family + QStringLiteral(": Ação 123,45"), font(family, 10)));
        top += 8;
    }
    page.items.push_back(textItem({ 10, top, 190, 6 }, QStringLiteral("Fonte sem nome 678,90"), font({}, 10)));
    page.items.push_back(
        textItem({ 10, 10, 190, 8 }, QStringLiteral("RELATÓRIO DE CONTAS"), font(QStringLiteral("Arial"), 14, true)));
    page.items.push_back(
        textItem({ 10, 20, 190, 6 }, QStringLiteral("1.234.567,89"), font(QStringLiteral("Arial"), 9), Qt::AlignRight));
    // Pairs such as "AV" and "To" are kerned in many fonts, so placing glyphs by their plain
    // advances would shift the text against Qt's output.
    page.items.push_back(textItem({ 10, 28, 190, 12 }, QStringLiteral("Centro AV To"),
        font(QStringLiteral("Times New Roman"), 11), Qt::AlignHCenter | Qt::AlignVCenter));
    page.items.push_back(textItem({ 10, 42, 90, 12 }, QStringLiteral("Embaixo sublinhado"),
        font(QStringLiteral("Arial"), 10, false, false, true), Qt::AlignLeft | Qt::AlignBottom));
    page.items.push_back(textItem(
        { 10, 56, 190, 6 }, QStringLiteral("Ofício fiscal fl ff (Tahoma)"), font(QStringLiteral("Tahoma"), 10)));
    // A carriage return inside a text is compared by its pixels only; the list of texts read back
    // does not contain this one.
    page.items.push_back(
        textItem({ 110, 42, 90, 6 }, QStringLiteral("Retorno\rde carro"), font(QStringLiteral("Arial"), 10)));
    page.items.push_back(textItem(
        { 10, 64, 190, 6 }, QStringLiteral("Itálico em negrito"), font(QStringLiteral("Verdana"), 9, true, true)));
    page.items.push_back(textItem({ 10, 72, 190, 6 }, QStringLiteral("Ωμέγα → ✓"), font(QStringLiteral("Arial"), 10)));
    page.items.push_back(textItem({ 10, 80, 190, 14 }, QStringLiteral("Primeira linha\nSegunda linha"),
        font(QStringLiteral("Courier New"), 9), Qt::AlignRight | Qt::AlignVCenter));
    PageItem coloured
        = textItem({ 10, 96, 190, 6 }, QStringLiteral("Azul: R$ 12,00"), font(QStringLiteral("Arial"), 8));
    coloured.color = Qt::blue;
    page.items.push_back(coloured);
    // Justification is a field of the item here and is not passed among the alignment flags.
    PageItem justified = textItem(
        { 10, 104, 120, 6 }, QStringLiteral("texto justificado em toda a largura"), font(QStringLiteral("Arial"), 9));
    justified.justify = true;
    page.items.push_back(justified);
    PageItem line = shapeItem(PageItem::Kind::Line, { 10, 112, 190, 0 });
    line.color = Qt::black;
    page.items.push_back(line);
    page.items.push_back(shapeItem(PageItem::Kind::Rectangle, { 10, 116, 40, 15 }, QColor(230, 230, 230)));
    page.items.push_back(shapeItem(PageItem::Kind::RoundRect, { 60, 116, 40, 15 }));
    page.items.push_back(shapeItem(PageItem::Kind::Ellipse, { 110, 116, 40, 15 }, QColor(255, 200, 200)));
    // The ellipse leaves the corners of the image transparent, so a writer that dropped the alpha
    // channel would paint them and differ from Qt's page.
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(QColor(0, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(5, 5, 50, 20));
    // Painting has to be finished before the image is handed to the page item.
    painter.end();
    PageItem picture = shapeItem(PageItem::Kind::Image, { 160, 116, 30, 15 });
    picture.image = image;
    page.items.push_back(picture);
    Document document;
    // Two equal pages: pdfinfo must report 2, while the pixel comparison looks at the first one.
    document.pages = { page, page };
    return document;
}

// Grey levels of a PDF's first page at 100 dots per inch.
QImage rasterized(const QString &pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess::execute(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
            QStringLiteral("1"), QStringLiteral("-gray"), QStringLiteral("-png"), pdf, prefix });
    // The program appends the page number to the prefix, without padding for documents of fewer
    // than ten pages. A longer document would get "-01.png" and a null image would come back, as
    // it does when the conversion fails.
    return QImage(prefix + QStringLiteral("-1.png")).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels drawn (darker than `inkBelow`) in the expected page, and pixels whose grey differs by more than
// `tolerance` between the two pages.
struct PixelComparison
{
    int ink = 0;
    int different = 0;
};

// Both images must be 8-bit grey and of the same size, since the loops run over the expected one
// and read the other at the same positions. Callers check the sizes first.
PixelComparison comparePixels(const QImage &expected, const QImage &actual, int inkBelow, int tolerance)
{
    PixelComparison result;
    for (int y = 0; y < expected.height(); ++y) {
        const uchar *want = expected.constScanLine(y);
        const uchar *got = actual.constScanLine(y);
        for (int x = 0; x < expected.width(); ++x) {
            result.ink += want[x] < inkBelow;
            // The difference must exceed the tolerance: with 128, grey 0 against 200 counts, while
            // 100 against 200 does not.
            result.different += std::abs(int(want[x]) - int(got[x])) > tolerance;
        }
    }
    return result;
}

} // namespace

TEST(ReportPdf, PagesLookAsQtsOwnPdfWriterDrawsThem)
{
    const Document document = samplePage();
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("ours.pdf"));
    writePdf(document, ours, PdfOptions { QStringLiteral("Amostra"), QStringLiteral("Autor"), true });
    const QString qts = folder.filePath(QStringLiteral("qt.pdf"));
    {
        // The block ends the painter and then the writer, in reverse order of declaration, which
        // completes the file before it is rasterized.
        QPdfWriter writer(qts);
        writer.setResolution(measuringDpi);
        writer.setPageSize(QPageSize(document.pageSize, QPageSize::Millimeter));
        // Zero margins keep the origin at the corner of the paper. Otherwise the drawing would be
        // shifted against the other PDF.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // Items are measured in millimetres, and dividing the resolution by 25.4 gives the dots
        // per millimetre.
        drawPage(painter, document.pages.front(), measuringDpi / 25.4);
    }
    const QImage expected = rasterized(qts);
    const QImage actual = rasterized(ours);
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(actual.size(), expected.size());
    // With both limits at 128 only clear changes between dark and light count, so small
    // differences in smoothed edges pass.
    const auto [ink, different] = comparePixels(expected, actual, 128, 128);
    // A minimum of ink keeps two blank pages from passing as equal.
    EXPECT_GT(ink, 5000);
    // At most about half a percent may differ: with 10000 dark pixels, the limit is 49.
    EXPECT_LT(different, ink / 200) << different << " of " << ink << " pixels differ";

    EXPECT_TRUE(
        run(QStringLiteral("pdfinfo"), { ours }).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), ours, QStringLiteral("-") });
    for (const char16_t *shown : { u"RELATÓRIO DE CONTAS", u"1.234.567,89", u"Ofício fiscal", u"Itálico em negrito",
             u"Ωμέγα", u"Segunda linha", u"R$ 12,00", u"justificado", u"Fonte sem nome 678,90" })
        EXPECT_TRUE(text.contains(QString::fromUtf16(shown))) << QString::fromUtf16(shown).toStdString();
    for (const QString &family : cffFamilies())
        EXPECT_TRUE(text.contains(family + QStringLiteral(": Ação 123,45"))) << family.toStdString();
    // A line of several faces (Greek, an arrow, a check mark) is read once.
    const QString first = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), ours,
            QStringLiteral("-") });
    EXPECT_EQ(first.count(u"Ωμέγα"), 1) << first.toStdString();
}

// Texts whose face cannot be embedded are written with a packaged face, and the writer names each substitution
// once; the notice tells the user.
TEST(ReportPdf, FacesWithoutTrueTypeOutlinesAreSubstitutedAndNamed)
{
    const QStringList families = cffFamilies();
    // Without the five fixture fonts the substitutions below could not occur, so the test stops
    // here if one is missing.
    ASSERT_EQ(families.size(), 5);
    ASSERT_FALSE(families.contains(QString()));
    Page page;
    double top = 10;
    for (const QString &family : families) {
        // Regular and bold give two texts per family, yet the family must appear once in the list
        // of substitutions.
        for (const bool bold : { false, true }) {
            page.items.push_back(textItem({ 10, top, 190, 6 }, family, font(family, 10, bold)));
            top += 8;
        }
    }
    page.items.push_back(textItem({ 10, top, 190, 6 }, QStringLiteral("sem nome"), font({}, 10)));
    Document document;
    document.pages = { page };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("faces.pdf"));
    const QList<FontSubstitution> substitutions = writePdf(document, path);
    // The list comparison depends on order: sorted by the requested name, with the nameless font
    // first, and not in the order in which the texts were drawn.
    const QList<FontSubstitution> expected { { QString(), QStringLiteral("Liberation Sans") },
        { QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("Bookman Old Style"), QStringLiteral("Liberation Serif") },
        { QStringLiteral("Comic Sans MS"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("Impact"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("Symbol"), QStringLiteral("Liberation Sans") } };
    EXPECT_EQ(substitutions, expected);
    const QString text = run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    // The text drawn is the family name itself, so two occurrences mean that both weights are
    // readable.
    for (const QString &family : families)
        EXPECT_EQ(text.count(family), 2) << family.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(u"sem nome")) << text.toStdString();
    const QString fonts = run(QStringLiteral("pdffonts"), { path });
    EXPECT_FALSE(fonts.contains(u"Test")) << fonts.toStdString(); // none of the CFF faces' own names

    const QString notice = fontSubstitutionNotice(substitutions);
    EXPECT_TRUE(notice.contains(u"\"Bookman Old Style\" por \"Liberation Serif\"")) << notice.toStdString();
    // A font without a name is shown as "(sem nome)" and without quotation marks.
    EXPECT_EQ(fontSubstitutionNotice({ { QString(), QStringLiteral("Liberation Sans") } }),
        u"O PDF foi gravado, mas estas fontes não podem ser incorporadas a ele e foram substituídas:\n"
        u"- (sem nome) por \"Liberation Sans\""_qs);
    EXPECT_TRUE(fontSubstitutionNotice({}).isEmpty());
}

// What a painter asks beyond pens, brushes and transforms of shapes (clips, opacity, a gradient, rotated text and
// images) looks as Qt's own writer draws it.
TEST(ReportPdf, ClipsOpacityPatternsAndRotatedTextLookAsQtsWriterDrawsThem)
{
    const QSizeF size(210, 297);
    // Both writers run this same lambda, so a difference in the images comes from the writers and
    // not from the drawing calls.
    const auto draw = [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setClipRect(QRectF(500, 500, 2000, 1000));
        painter.fillRect(QRectF(0, 0, 4000, 4000), Qt::black); // only the clip's 2000 x 1000 shows
        // Without this the translucent rectangle at x 3000 would fall outside the clip, which ends
        // at 2500.
        painter.setClipping(false);
        painter.setOpacity(0.3);
        painter.fillRect(QRectF(3000, 500, 1500, 1000), Qt::black);
        painter.setOpacity(1);
        QLinearGradient gradient(500, 0, 2500, 0);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(QRectF(500, 2000, 2000, 1000), gradient);
        // The saved state brings back the pen, font and coordinates afterwards, so the shapes that
        // follow are unaffected by the move and the rotation.
        painter.save();
        painter.translate(3500, 4500);
        painter.rotate(90);
        painter.setPen(Qt::black);
        painter.setFont(resolveFont(font(QStringLiteral("Arial"), 40, true)));
        painter.drawText(QPointF(0, 0), QStringLiteral("GIRADO"));
        painter.restore();
        painter.save();
        painter.translate(5500, 2500);
        painter.rotate(30);
        QImage solid(60, 20, QImage::Format_RGB32);
        solid.fill(Qt::black);
        painter.drawImage(QRectF(0, 0, 1500, 500), solid);
        painter.restore();
        painter.translate(300, 200); // clips in the painter's coordinates
        painter.setClipRect(QRectF(500, 6000, 1000, 1000));
        // The overlap runs from 1000 to 1500 across and from 6500 to 7000 down. The translation
        // puts it at 1300 to 1800 and 6700 to 7200 on the page.
        painter.setClipRect(QRectF(1000, 6500, 1000, 1000), Qt::IntersectClip);
        painter.fillRect(QRectF(0, 5000, 4000, 4000), Qt::black); // 500 x 500 show
        painter.save();
        // The new rectangle starts at x 3000 and the current clip ends at 1500. An empty clip must
        // hide the fill, and must not be mistaken for having no clip.
        painter.setClipRect(QRectF(3000, 6000, 500, 500), Qt::IntersectClip); // nothing left
        painter.fillRect(QRectF(0, 5000, 4000, 4000), Qt::black);
        painter.restore();
        // After the restore the 500 x 500 clip applies again. It has to be switched off for the
        // last square to show.
        painter.setClipping(false);
        painter.fillRect(QRectF(3000, 8000, 500, 500), Qt::black);
    };
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("ours.pdf"));
    {
        QFile file(ours);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        PdfDevice device(file, size, {});
        QPainter painter(&device);
        draw(painter);
        // The painter ends before the device is finished, and the block then closes the file, so
        // its contents are complete when pdftoppm opens it.
        painter.end();
        device.finish();
    }
    const QString qts = folder.filePath(QStringLiteral("qt.pdf"));
    {
        QPdfWriter writer(qts);
        writer.setResolution(measuringDpi);
        writer.setPageSize(QPageSize(size, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        draw(painter);
    }
    const QImage expected = rasterized(qts);
    const QImage actual = rasterized(ours);
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(actual.size(), expected.size());
    // Black at 30 percent opacity on white gives a grey of about 178, which counts as ink only
    // with a limit above that, hence 200. The tolerance of 64 also notices a wrong opacity.
    const auto [ink, different] = comparePixels(expected, actual, 200, 64);
    EXPECT_GT(ink, 20000);
    EXPECT_LT(different, ink / 20) << different << " of " << ink << " pixels differ"; // outlines a pixel apart
}

// A device that refuses a write fails the PDF instead of leaving a truncated one behind unnoticed; the system's
// reason is told in Portuguese.
TEST(ReportPdf, AWriteTheDeviceRefusesFailsThePdf)
{
    const Document document = samplePage();
    // Both limits must end in the same exception and message; the trace tells which of them
    // failed.
    for (const qint64 limit : { qint64(0), qint64(2000) }) {
        SCOPED_TRACE(limit);
        QBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        testsupport::FailingDevice device(buffer, limit);
        try {
            writePdf(document, device);
            // Reached only if no exception came, which would mean the refused write went
            // unnoticed.
            ADD_FAILURE() << "written";
        } catch (const platform::os::FileWriteError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Não foi possível gravar o PDF: disco cheio"));
        }
    }
}

TEST(ReportPdf, APrintOnAThreadOfThePoolDoesNotWaitForThePool)
{
    const Document document = samplePage();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pool.pdf"));
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // With one thread, the print occupies the whole pool. If it queued work there and waited for
    // it, that work could never start.
    pool->setMaxThreadCount(1);
    pool->start([&] { writePdf(document, path); });
    // Returns false after 60 seconds, so a print that blocks itself shows up as a failure instead
    // of hanging the run.
    const bool done = pool->waitForDone(60000);
    // The pool is shared by the whole process, so its size is put back before the assertion, which
    // leaves the function when it fails.
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(done);
    EXPECT_TRUE(
        run(QStringLiteral("pdfinfo"), { path }).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
}

// Qt's font engines belong to the thread that made them and go when it ends: fonts first measured and shaped on
// a thread that has ended still print, with texts shaped before and new ones, on another thread and on this one;
// a face without TrueType outlines keeps the outlines Qt gave it.
TEST(ReportPdf, FontsFirstShapedOnAThreadThatEndedPrintOnOtherThreads)
{
    const QString cff = cffFamilies().value(3);
    // The index depends on the order of the font files, so the name is confirmed before the face
    // is used.
    ASSERT_EQ(cff, QStringLiteral("Bookman Old Style"));
    const std::vector<std::pair<QString, FontSpec>> texts { // sizes no other test uses
        { QStringLiteral("Conta corrente 12.345,67"), font(QStringLiteral("Times New Roman"), 11.3) },
        { QStringLiteral("Ωμέγα → ✓ ofício"), font(QStringLiteral("Arial"), 11.3, true) },
        { QStringLiteral("Bookman Ação"), font(cff, 11.3) }
    };
    const QString more = QStringLiteral(" — ∑ 98"); // characters and a text the thread did not shape
    Page page;
    for (std::size_t i = 0; i < texts.size(); ++i)
        page.items.push_back(textItem({ 10, 10 + 10 * double(i), 190, 8 }, texts[i].first + more, texts[i].second));
    Document document;
    document.pages = { page };

    std::vector<ShapedLine> shaped(texts.size());
    // Runs the work on a fresh thread and waits up to 60 seconds for its end; true means it has
    // finished. Results written through captured references are read only after that.
    const auto onThread = [](const std::function<void()> &work) {
        const std::unique_ptr<QThread> thread(QThread::create(work));
        thread->start();
        return thread->wait(60000);
    };
    ASSERT_TRUE(onThread([&] {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            TextShaper &shaper = TextShaper::of(resolveFont(texts[i].second));
            // Measuring and shaping both happen on the thread that is about to end, so whatever
            // they keep must outlive it.
            shaper.width(texts[i].first);
            shaper.shape(texts[i].first, shaped[i]);
        }
    }));

    const ShapedRun &bookman = shaped[2].runs.at(0);
    ASSERT_FALSE(bookman.face->hasTrueTypeOutlines());
    EXPECT_EQ(bookman.face->familyName(), cff);
    // The same font opened on this thread, at the resolution used for measuring, gives the
    // outlines to compare with.
    const QRawFont here = QRawFont::fromFont(QFont(resolveFont(texts[2].second), &measuringDevice()));
    // Outlines scale with the pixel size, so they can be compared only if both sizes agree.
    ASSERT_EQ(here.pixelSize(), bookman.pixelSize);
    // "Bookman Ação" has 12 characters, so the first run must hold the whole text with one glyph
    // for each.
    ASSERT_EQ(bookman.glyphs.size(), std::size_t(12));
    for (const quint32 glyph : bookman.glyphs)
        EXPECT_EQ(bookman.face->outline(bookman.pixelSize, glyph), here.pathForGlyph(glyph)) << glyph;

    QTemporaryDir folder;
    const QList<FontSubstitution> substituted { { cff, QStringLiteral("Liberation Serif") } };
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.pdf"));
    QList<FontSubstitution> substitutions;
    ASSERT_TRUE(onThread([&] { substitutions = writePdf(document, elsewhere); }));
    EXPECT_EQ(substitutions, substituted);
    const QString main = folder.filePath(QStringLiteral("main.pdf"));
    EXPECT_EQ(writePdf(document, main), substituted);
    for (const QString &path : { elsewhere, main }) {
        const QString text = run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
        // The printed text is the earlier one plus the suffix, so old and newly shaped characters
        // must both be readable in the two files.
        for (const auto &[expected, fonte] : texts)
            EXPECT_TRUE(text.contains(expected + more)) << path.toStdString() << ": " << text.toStdString();
    }
}

// Widths computed by the shaper must equal those of Qt's font metrics, practically to the last
// digit, for several fonts and kinds of text.
TEST(ReportPdf, ShaperMeasuresAsQtDoes)
{
    for (const FontSpec &fonte : { font(QStringLiteral("Arial"), 8), font(QStringLiteral("Tahoma"), 10, true),
             font(QStringLiteral("Times New Roman"), 7, false, true) }) {
        const QFont resolved = resolveFont(fonte);
        TextShaper &shaper = TextShaper::of(resolved);
        // The metrics are given the measuring device, because without it Qt would use the
        // resolution of the screen and the widths would not be comparable.
        const QFontMetricsF metrics(resolved, &measuringDevice());
        // The texts cover kerning, a possible ligature, a trailing space that has to be counted,
        // and characters that may come from a fallback font.
        for (const QString &text : { QStringLiteral("Credor número 12 de teste"), QStringLiteral("AVATAR To Te"),
                 QStringLiteral("Ofício financeiro"), QStringLiteral("R$ -1.234,56 "), QStringLiteral("Ωμέγα ✓") })
            EXPECT_DOUBLE_EQ(shaper.width(text), metrics.horizontalAdvance(text)) << text.toStdString();
    }
}

TEST(ReportPdf, TextAndPagesReadBack)
{
    auto contas = accountsDataset();
    // Amounts are in hundredths: row 40 gets 123456 x 40 = 4938240, read back below as "R$
    // 49.382,40". The 40 rows of 8 mm take 320 mm, which spreads them over two pages.
    for (int i = 1; i <= 40; ++i)
        addAccount(*contas, QStringLiteral("A"), QStringLiteral("Conta %1").arg(i), 123456 * i);
    Pipelines pipelines;
    // The name must equal the pipeline named in the layout, since that is how the report finds its
    // rows.
    pipelines.add(QStringLiteral("Contas"), *contas);
    const Document document = renderReport(listLayout(), pipelines);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contas.pdf"));
    writePdf(document, path, PdfOptions { QStringLiteral("Contas"), QStringLiteral("Autor"), true });

    const QString info = run(QStringLiteral("pdfinfo"), { path });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Contas\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Autor\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    EXPECT_TRUE(text.contains(u"RELATÓRIO DE CONTAS"));
    EXPECT_TRUE(text.contains(u"Conta 40"));
    EXPECT_TRUE(text.contains(u"R$ 49.382,40"));
    EXPECT_TRUE(text.contains(u"Página 1 de 2"));
    EXPECT_TRUE(text.contains(u"Página 2 de 2"));
}

// Pages are shaped a few at a time on other threads: every page keeps its own contents, the last few too.
TEST(ReportPdf, EveryPageOfALongReportShowsItsOwnContents)
{
    auto contas = accountsDataset();
    for (int i = 1; i <= 470; ++i)
        addAccount(*contas, QStringLiteral("A"), QStringLiteral("Conta %1").arg(i), 1000 * i);
    Pipelines pipelines;
    pipelines.add(QStringLiteral("Contas"), *contas);
    const Document document = renderReport(listLayout(), pipelines);
    // These two lines check the test data, not the writer. More than nine pages, and not a
    // multiple of 8, keep the last group of pages an incomplete one; if the layout changes, the
    // number of rows may have to change too.
    ASSERT_GT(document.pageCount(), 9);
    ASSERT_NE(document.pageCount() % 8, 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contas.pdf"));
    writePdf(document, path);

    const QString total = QString::number(document.pageCount());
    for (int page = 1; page <= document.pageCount(); ++page) {
        const QString number = QString::number(page);
        // First and last page are the same number, so the text comes from this page alone and a
        // row printed on a wrong page is noticed.
        const QString text = run(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-layout"), path,
                QStringLiteral("-") });
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(number, total))) << page;
        // The rendered document tells which rows belong on the page. Page numbers start at 1, the
        // list of pages at 0.
        const QStringList expected = document.pages[std::size_t(page - 1)].textsOf(QStringLiteral("dbId"));
        ASSERT_FALSE(expected.isEmpty()) << page;
        // The character after the text matters: without it "Conta 3" would also be found in "Conta
        // 35".
        EXPECT_TRUE(text.contains(expected.first() + u' ') || text.contains(expected.first() + u'\n')) << page;
        EXPECT_TRUE(text.contains(expected.last())) << page;
    }
}

TEST(ReportPdf, AnUnwritablePathIsAMessageAndLeavesNothing)
{
    auto contas = accountsDataset();
    Pipelines pipelines;
    pipelines.add(QStringLiteral("Contas"), *contas);
    // No account was added, yet the report still renders, so the failure below comes from writing
    // and not from the data.
    const Document document = renderReport(listLayout(), pipelines);
    QTemporaryDir folder;
    // The folders "nao" and "existe" are not there, and the writer must not create them.
    const QString path = folder.filePath(QStringLiteral("nao/existe/contas.pdf"));
    try {
        writePdf(document, path);
        FAIL() << "written";
    } catch (const platform::os::FileWriteError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path)));
    }
    // An empty folder shows that neither a missing directory nor a partial file was created on the
    // way to the error.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
