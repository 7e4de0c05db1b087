#include "reportpreview.h"

#include "reportviewer.h"

#include "platform/os/atomicfile.h"
#include "platform/report/painter.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform::report {

QPair<int, int> pagesToPrint(const QPrinter &printer, int pageCount)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return { 1, pageCount };
    const int first = printer.fromPage();
    const int last = printer.toPage() > 0 ? qMin(printer.toPage(), pageCount) : pageCount;
    if (first > pageCount) {
        throw ReportError(
            QStringLiteral("O relatório tem %1 página(s): não há página %2 para imprimir.").arg(pageCount).arg(first));
    }
    return { first, qMax(first, last) };
}

bool printDocument(const Document &document, QPrinter &printer)
{
    const auto [first, last] = pagesToPrint(printer, document.pageCount());
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(document.pageSize, QPageSize::Millimeter));
    printer.setPageOrientation(
        document.pageSize.width() > document.pageSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double dots = printer.resolution() / 25.4;
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage())
            return false;
        drawPage(painter, document.pages[std::size_t(page - 1)], dots);
    }
    return painter.end();
}

void printWithDialog(const Document &document, QWidget *parent)
{
    auto &dialogs = platform::ui::Dialogs::current();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        dialogs.warning(QStringLiteral("Imprimir"),
            QStringLiteral("Nenhuma impressora está instalada. Instale uma impressora ou salve o relatório em PDF."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        pagesToPrint(printer, document.pageCount());
    } catch (const ReportError &error) {
        dialogs.warning(QStringLiteral("Imprimir"), error.message());
        return;
    }
    if (!printDocument(document, printer)) {
        dialogs.error(QStringLiteral("Imprimir"),
            QStringLiteral("Não foi possível imprimir na impressora \"%1\".").arg(printer.printerName()));
    }
}

namespace {

// The folder of the last PDF saved in this session; before the first the user's documents folder, or the home
// folder when there is none (never the program's folder).
QString &lastPdfFolder()
{
    static QString folder = [] {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
    }();
    return folder;
}

} // namespace

QString pdfFileName(const QString &title)
{
    // Characters no file name may hold, a date's slashes among them, become hyphens.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    QString name = title.simplified().replace(forbidden, QStringLiteral("-"));
    while (name.endsWith(u'.'))
        name.chop(1);
    return (name.isEmpty() ? QStringLiteral("Relatório") : name) + QStringLiteral(".pdf");
}

void saveAsPdf(const Document &document, QWidget *parent, const QString &title, const PdfOptions &options)
{
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar em PDF"),
        QDir(lastPdfFolder()).filePath(pdfFileName(title)), QStringLiteral("Arquivo PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    auto &dialogs = platform::ui::Dialogs::current();
    try {
        const QString notice = fontSubstitutionNotice(writePdf(document, path, options));
        lastPdfFolder() = QFileInfo(path).absolutePath();
        QString saved = QStringLiteral("O PDF foi salvo em:\n") + QDir::toNativeSeparators(path);
        if (!notice.isEmpty())
            saved += QStringLiteral("\n\n") + notice;
        dialogs.information(QStringLiteral("Salvar em PDF"), saved);
    } catch (const platform::os::FileWriteError &error) {
        dialogs.error(QStringLiteral("Salvar em PDF"), error.message());
    }
}

ReportPreview::ReportPreview(std::shared_ptr<const Document> document, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_document(std::move(document))
    , m_title(title)
    , m_documentName(title)
{
    m_pdfOptions.title = title;
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização") : title);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &name, const QString &text, const QString &tip) {
        auto *tool = new QToolButton(this);
        tool->setObjectName(name);
        tool->setText(text);
        tool->setToolTip(tip);
        bar->addWidget(tool);
        return tool;
    };
    QToolButton *print = button(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    QToolButton *pdf = button(QStringLiteral("btnPdf"), QStringLiteral("Salvar PDF"), QStringLiteral("Salvar em PDF"));
    bar->addSpacing(16);
    QToolButton *first = button(QStringLiteral("btnPrimeira"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    QToolButton *prior = button(QStringLiteral("btnAnterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_pageNumber = new QSpinBox(this);
    m_pageNumber->setObjectName(QStringLiteral("edPagina"));
    bar->addWidget(m_pageNumber);
    m_pageCount = new QLabel(this);
    bar->addWidget(m_pageCount);
    QToolButton *next = button(QStringLiteral("btnProxima"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    QToolButton *last = button(QStringLiteral("btnUltima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    bar->addSpacing(16);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    m_zoom->addItem(QStringLiteral("Largura da página"), 0);
    m_zoom->addItem(QStringLiteral("Página inteira"), -1);
    for (int percent : { 50, 75, 100, 120, 150, 200, 300 })
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    bar->addWidget(m_zoom);
    bar->addSpacing(16);
    auto *search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("edLocalizar"));
    search->setPlaceholderText(QStringLiteral("Localizar texto"));
    bar->addWidget(search);
    QToolButton *findNext
        = button(QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"), QStringLiteral("Localizar o próximo"));
    bar->addStretch(1);
    QToolButton *close = button(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), QStringLiteral("Fechar"));
    layout->addLayout(bar);

    m_viewer = new ReportViewer(this);
    m_viewer->setObjectName(QStringLiteral("ppViewer"));
    layout->addWidget(m_viewer, 1);
    connect(m_viewer, &ReportViewer::pageChanged, this, &ReportPreview::showPage);
    m_viewer->setDocument(m_document);

    connect(first, &QToolButton::clicked, this, [this] { m_viewer->goToPage(1); });
    connect(prior, &QToolButton::clicked, this, [this] { m_viewer->goToPage(m_viewer->currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { m_viewer->goToPage(m_viewer->currentPage() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { m_viewer->goToPage(m_viewer->pageCount()); });
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != m_viewer->currentPage())
            m_viewer->goToPage(page);
    });
    connect(m_zoom, &QComboBox::activated, this, [this](int index) {
        const int percent = m_zoom->itemData(index).toInt();
        if (percent == 0)
            m_viewer->setZoomToWidth();
        else if (percent < 0)
            m_viewer->setZoomToPage();
        else
            m_viewer->setZoom(percent);
    });
    // Each search goes on from the page after the last one found.
    auto localiza = [this, search] {
        const int from = m_lastFound > 0 ? m_lastFound + 1 : m_viewer->currentPage();
        m_lastFound = m_viewer->find(search->text(), from) ? m_viewer->currentPage() : 0;
    };
    connect(search, &QLineEdit::textChanged, this, [this] { m_lastFound = 0; });
    connect(search, &QLineEdit::returnPressed, this, localiza);
    connect(findNext, &QToolButton::clicked, this, localiza);
    connect(print, &QToolButton::clicked, this, [this] { printWithDialog(*m_document, this); });
    connect(pdf, &QToolButton::clicked, this, [this] { saveAsPdf(*m_document, this, m_documentName, m_pdfOptions); });
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
}

void ReportPreview::setZoom(int percent)
{
    m_viewer->setZoom(percent);
    const int index = m_zoom->findData(percent);
    if (index >= 0)
        m_zoom->setCurrentIndex(index);
}

void ReportPreview::showPage(int page, int count)
{
    const QSignalBlocker blocker(m_pageNumber);
    m_pageNumber->setRange(count > 0 ? 1 : 0, count);
    m_pageNumber->setValue(page);
    m_pageCount->setText(QStringLiteral("de %1").arg(count));
}

void previewReport(const Report &report, const QString &title, QWidget *parent, int zoom)
{
    std::shared_ptr<const Document> document;
    try {
        document = std::make_shared<const Document>(report.render());
    } catch (const ReportError &error) {
        platform::ui::Dialogs::current().error(QStringLiteral("Relatório"), error.message());
        return;
    }
    if (!document->warnings.isEmpty()) {
        platform::ui::Dialogs::current().warning(QStringLiteral("Relatório"), document->warnings.join(u'\n'));
    }
    ReportPreview preview(document, title, parent);
    preview.setZoom(zoom);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

} // namespace platform::report
