#include "reportfixture.h"

#include "platform/os/atomicfile.h"
#include "platform/report/engine.h"
#include "platform/report/fonts.h"
#include "platform/report/painter.h"
#include "platform/report/textshaper.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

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

PageItem textItem(const QRectF &rect, const QString &text, const FontSpec &font, int flags = Qt::AlignLeft)
{
    PageItem item;
    item.rect = rect;
    item.text = text;
    item.font = resolveFont(font);
    item.color = font.color;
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

// A page of every kind of item: fonts the layouts use, alignments, ligatures, other scripts, lines, shapes, an
// image with transparency.
Document samplePage()
{
    Page page;
    page.items.push_back(
        textItem({ 10, 10, 190, 8 }, QStringLiteral("RELATÓRIO DE CONTAS"), font(QStringLiteral("Arial"), 14, true)));
    page.items.push_back(
        textItem({ 10, 20, 190, 6 }, QStringLiteral("1.234.567,89"), font(QStringLiteral("Arial"), 9), Qt::AlignRight));
    page.items.push_back(textItem({ 10, 28, 190, 12 }, QStringLiteral("Centro AV To"),
        font(QStringLiteral("Times New Roman"), 11), Qt::AlignHCenter | Qt::AlignVCenter));
    page.items.push_back(textItem({ 10, 42, 90, 12 }, QStringLiteral("Embaixo sublinhado"),
        font(QStringLiteral("Arial"), 10, false, false, true), Qt::AlignLeft | Qt::AlignBottom));
    page.items.push_back(textItem(
        { 10, 56, 190, 6 }, QStringLiteral("Ofício fiscal fl ff (Tahoma)"), font(QStringLiteral("Tahoma"), 10)));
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
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(QColor(0, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(5, 5, 50, 20));
    painter.end();
    PageItem picture = shapeItem(PageItem::Kind::Image, { 160, 116, 30, 15 });
    picture.image = image;
    page.items.push_back(picture);
    Document document;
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
    return QImage(prefix + QStringLiteral("-1.png")).convertToFormat(QImage::Format_Grayscale8);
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
        QPdfWriter writer(qts);
        writer.setResolution(measuringDpi);
        writer.setPageSize(QPageSize(document.pageSize, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        drawPage(painter, document.pages.front(), measuringDpi / 25.4);
    }
    const QImage expected = rasterized(qts);
    const QImage actual = rasterized(ours);
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(actual.size(), expected.size());
    int ink = 0;
    int different = 0;
    for (int y = 0; y < expected.height(); ++y) {
        const uchar *want = expected.constScanLine(y);
        const uchar *got = actual.constScanLine(y);
        for (int x = 0; x < expected.width(); ++x) {
            ink += want[x] < 128;
            different += std::abs(int(want[x]) - int(got[x])) > 128;
        }
    }
    EXPECT_GT(ink, 5000);
    EXPECT_LT(different, ink / 200) << different << " of " << ink << " pixels differ";

    EXPECT_TRUE(
        run(QStringLiteral("pdfinfo"), { ours }).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), ours, QStringLiteral("-") });
    for (const char16_t *shown : { u"RELATÓRIO DE CONTAS", u"1.234.567,89", u"Ofício fiscal", u"Itálico em negrito",
             u"Ωμέγα", u"Segunda linha", u"R$ 12,00", u"justificado" })
        EXPECT_TRUE(text.contains(QString::fromUtf16(shown))) << QString::fromUtf16(shown).toStdString();
}

TEST(ReportPdf, APrintOnAThreadOfThePoolDoesNotWaitForThePool)
{
    const Document document = samplePage();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pool.pdf"));
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    pool->start([&] { writePdf(document, path); });
    const bool done = pool->waitForDone(60000);
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(done);
    EXPECT_TRUE(
        run(QStringLiteral("pdfinfo"), { path }).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
}

TEST(ReportPdf, ShaperMeasuresAsQtDoes)
{
    for (const FontSpec &fonte : { font(QStringLiteral("Arial"), 8), font(QStringLiteral("Tahoma"), 10, true),
             font(QStringLiteral("Times New Roman"), 7, false, true) }) {
        const QFont resolved = resolveFont(fonte);
        TextShaper &shaper = TextShaper::of(resolved);
        const QFontMetricsF metrics(resolved, &measuringDevice());
        for (const QString &text : { QStringLiteral("Credor número 12 de teste"), QStringLiteral("AVATAR To Te"),
                 QStringLiteral("Ofício financeiro"), QStringLiteral("R$ -1.234,56 "), QStringLiteral("Ωμέγα ✓") })
            EXPECT_DOUBLE_EQ(shaper.width(text), metrics.horizontalAdvance(text)) << text.toStdString();
    }
}

TEST(ReportPdf, TextAndPagesReadBack)
{
    auto contas = accountsDataset();
    for (int i = 1; i <= 40; ++i)
        addAccount(*contas, QStringLiteral("A"), QStringLiteral("Conta %1").arg(i), 123456 * i);
    Pipelines pipelines;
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

TEST(ReportPdf, AnUnwritablePathIsAMessageAndLeavesNothing)
{
    auto contas = accountsDataset();
    Pipelines pipelines;
    pipelines.add(QStringLiteral("Contas"), *contas);
    const Document document = renderReport(listLayout(), pipelines);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nao/existe/contas.pdf"));
    try {
        writePdf(document, path);
        FAIL() << "written";
    } catch (const platform::os::FileWriteError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path)));
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
