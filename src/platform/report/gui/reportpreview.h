#pragma once

#include "platform/report/document.h"
#include "platform/report/painter.h"
#include "platform/report/report.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;

namespace platform::report {

class ReportViewer;

// The first and last page (from 1) that the printer's page range asks for: every page when it asks for all, the
// range cut at the last page; ReportError when the range starts past the last page.
QPair<int, int> pagesToPrint(const QPrinter &printer, int pageCount);
// Prints the pages of the printer's range on the printer (its paper, full page); false when the printer cannot be
// used, ReportError when the range starts past the last page (nothing printed).
bool printDocument(const Document &document, QPrinter &printer);
// Asks for a printer and prints; a clear message when the desktop has none, the range is wrong or printing fails.
void printWithDialog(const Document &document, QWidget *parent);
// The file name proposed for a report's PDF: its title with the characters no file name may hold made hyphens.
QString pdfFileName(const QString &title);
// Asks for a PDF file name (the report's title, in the folder of the last PDF saved in the session, the documents
// folder at first) and writes the document; says where it was saved, or why it could not be written.
void saveAsPdf(const Document &document, QWidget *parent, const QString &title = {}, const PdfOptions &options = {});

// The preview window: page view with zoom, page navigation, print and save as PDF.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(std::shared_ptr<const Document> document, const QString &title, QWidget *parent = nullptr);

    ReportViewer *viewer() const { return m_viewer; }
    // Zoom in percent, or the page width.
    void setZoom(int percent);
    // Title, author and archival form of the PDF that "Salvar PDF" writes (by default titled as the window).
    void setPdfOptions(const PdfOptions &options) { m_pdfOptions = options; }
    const PdfOptions &pdfOptions() const { return m_pdfOptions; }
    // The name "Salvar PDF" proposes (by default the window's title).
    void setDocumentName(const QString &name) { m_documentName = name; }

private:
    void showPage(int page, int count);

    std::shared_ptr<const Document> m_document;
    QString m_title;
    QString m_documentName;
    PdfOptions m_pdfOptions;
    ReportViewer *m_viewer = nullptr;
    QSpinBox *m_pageNumber = nullptr;
    QLabel *m_pageCount = nullptr;
    QComboBox *m_zoom = nullptr;
    int m_lastFound = 0; // page of the last text found
};

// Renders the report and shows it in a maximized preview; a layout that does not fit the data is a message.
void previewReport(const Report &report, const QString &title, QWidget *parent = nullptr, int zoom = 100);

} // namespace platform::report
