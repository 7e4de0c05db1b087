#pragma once

#include "platform/report/document.h"

#include <QScrollArea>

#include <memory>

namespace platform::report {

class PagesCanvas;

// Shows the pages of a rendered report at a zoom: all pages one below the other (continuous) or one page at a
// time.
class ReportViewer : public QScrollArea
{
    Q_OBJECT

public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setDocument(std::shared_ptr<const Document> document);
    // No pages.
    void clear();
    const Document *document() const { return m_document.get(); }

    void setContinuous(bool continuous);
    bool continuous() const { return m_continuous; }

    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    // The zoom that fits the page's width in the view; kept when the view is resized.
    void setZoomToWidth();
    // The zoom that fits a whole page.
    void setZoomToPage();

    // Pages count from 1; 0 without a document.
    int currentPage() const { return m_page; }
    int pageCount() const;
    void goToPage(int page);

    // Marks places of a page (millimetres), such as the texts a search found; an empty list clears them.
    void setHighlights(int page, const QList<QRectF> &places);
    // The first page from `fromPage` on (wrapping round) with a text containing `text`, without regard to case;
    // goes there and marks the texts found. False when no page has it.
    bool find(const QString &text, int fromPage);

Q_SIGNALS:
    void pageChanged(int page, int count);
    void zoomChanged(int percent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PagesCanvas;
    enum class Fit { None, Width, Page };

    double dotsPerMillimetre() const;
    QSize pageSizeOnScreen() const;
    void relayout();
    void applyFit();
    void followScroll();

    std::shared_ptr<const Document> m_document;
    PagesCanvas *m_canvas = nullptr;
    bool m_continuous = true;
    int m_zoom = 100;
    Fit m_fit = Fit::None;
    int m_page = 0;
    int m_highlightPage = 0;
    QList<QRectF> m_highlights;
};

} // namespace platform::report
