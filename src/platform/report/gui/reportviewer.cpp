/*
 * Shows report pages in a scroll area by sizing one canvas widget to hold them and painting the
 * pages that meet the exposed area. Changes of document, zoom, mode or view size go through
 * relayout(), which resizes the canvas from page size and zoom; where a fit may apply, applyFit()
 * runs first because it settles the zoom. The canvas keeps no copy of this state but reads it from
 * the viewer at each paint. Scrolling comes back through followScroll(), which derives the current
 * page from the scroll position.
 */
#include "reportviewer.h"

#include "platform/report/painter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace platform::report {

namespace {
constexpr int pageGap = 12;
}

// The pages, each on white with a gap between them.
class PagesCanvas : public QWidget
{
public:
    explicit PagesCanvas(ReportViewer &viewer)
        : QWidget(nullptr)
        , m_viewer(viewer)
    {
    }

    // At 96 dpi and 100 % an A4 page is 1123 dots high, so index 0 starts at 12 and index 1 at 12
    // + 1135 = 1147.
    int pageTop(int index) const { return pageGap + index * (m_viewer.pageSizeOnScreen().height() + pageGap); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        const Document *document = m_viewer.m_document.get();
        if (!document || document->pages.empty())
            return;
        const QSize size = m_viewer.pageSizeOnScreen();
        const double dots = m_viewer.dotsPerMillimetre();
        const int left = qMax(pageGap, (width() - size.width()) / 2);
        auto drawOne = [&](int index, int top) {
            const QRect area(left, top, size.width(), size.height());
            if (!area.intersects(event->rect()))
                return;
            painter.fillRect(area, Qt::white);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.translate(area.topLeft());
            // Set before the scaling, so the rectangle is in screen dots; it keeps items that
            // overrun the page out of the gap.
            painter.setClipRect(QRect(QPoint(0, 0), size));
            // Fonts in points follow the device; the zoom scales everything on top of it.
            const double zoom = m_viewer.m_zoom / 100.0;
            painter.scale(zoom, zoom);
            // The dots already include the zoom, which the painter now applies itself, so it is
            // divided out: at 200 % and 96 dpi, 7.56 / 2 gives 3.78 dots per millimetre.
            drawPage(painter, document->pages[std::size_t(index)], dots / zoom);
            // The highlighted page counts from 1, so 0 matches no page.
            if (index + 1 == m_viewer.m_highlightPage) {
                const double scale = dots / zoom;
                for (const QRectF &place : m_viewer.m_highlights) {
                    painter.fillRect(QRectF(place.topLeft() * scale, place.size() * scale), QColor(255, 230, 0, 110));
                }
            }
            painter.restore();
        };
        if (m_viewer.m_continuous) {
            for (int index = 0; index < int(document->pages.size()); ++index)
                drawOne(index, pageTop(index));
        } else if (m_viewer.m_page > 0) {
            drawOne(m_viewer.m_page - 1, pageGap);
        }
    }

private:
    ReportViewer &m_viewer;
};

ReportViewer::ReportViewer(QWidget *parent)
    : QScrollArea(parent)
    , m_canvas(new PagesCanvas(*this))
{
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
    relayout();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setDocument(std::shared_ptr<const Document> document)
{
    m_document = std::move(document);
    m_page = pageCount() > 0 ? 1 : 0;
    applyFit();
    relayout();
    // Needed in single-page mode, where relayout() leaves the scroll position alone.
    verticalScrollBar()->setValue(0);
    Q_EMIT pageChanged(m_page, pageCount());
}

void ReportViewer::clear()
{
    setDocument(nullptr);
}

void ReportViewer::setContinuous(bool continuous)
{
    m_continuous = continuous;
    relayout();
}

int ReportViewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

double ReportViewer::dotsPerMillimetre() const
{
    return logicalDpiX() / 25.4 * m_zoom / 100.0;
}

QSize ReportViewer::pageSizeOnScreen() const
{
    const QSizeF millimetres = m_document ? m_document->pageSize : QSizeF(210, 297);
    return QSize(qRound(millimetres.width() * dotsPerMillimetre()), qRound(millimetres.height() * dotsPerMillimetre()));
}

void ReportViewer::setZoom(int percent)
{
    // Even an unchanged percentage ends the fit, so a later resize keeps this zoom.
    m_fit = Fit::None;
    const int bounded = qBound(10, percent, 800);
    if (bounded == m_zoom)
        return;
    m_zoom = bounded;
    relayout();
    Q_EMIT zoomChanged(m_zoom);
}

void ReportViewer::setZoomToWidth()
{
    m_fit = Fit::Width;
    applyFit();
    relayout();
}

void ReportViewer::setZoomToPage()
{
    m_fit = Fit::Page;
    applyFit();
    relayout();
}

void ReportViewer::applyFit()
{
    if (m_fit == Fit::None)
        return;
    const QSizeF millimetres = m_document ? m_document->pageSize : QSizeF(210, 297);
    const double base = logicalDpiX() / 25.4;
    // The scroll bar's width is taken off even while the bar is hidden, so the page still fits
    // beside it once it appears.
    const QSize room = viewport()->size() - QSize(2 * pageGap + verticalScrollBar()->sizeHint().width(), 2 * pageGap);
    double zoom = room.width() / (millimetres.width() * base);
    if (m_fit == Fit::Page)
        zoom = qMin(zoom, room.height() / (millimetres.height() * base));
    // Cutting off the fraction rounds down, so 87.9 becomes 87 and the page does not outgrow the
    // room unless the lower bound of 10 applies.
    const int percent = qBound(10, int(zoom * 100), 800);
    if (percent != m_zoom) {
        m_zoom = percent;
        Q_EMIT zoomChanged(m_zoom);
    }
}

void ReportViewer::relayout()
{
    const QSize page = pageSizeOnScreen();
    const int pages = m_continuous ? qMax(1, pageCount()) : 1;
    // At least as wide as the view, so that a narrow page can be centred. The resize comes before
    // the scrolling because the bar's range follows the canvas height.
    m_canvas->resize(
        qMax(page.width() + 2 * pageGap, viewport()->width()), pageGap + pages * (page.height() + pageGap));
    if (m_continuous && m_page > 0)
        verticalScrollBar()->setValue(m_canvas->pageTop(m_page - 1) - pageGap);
    m_canvas->update();
}

void ReportViewer::goToPage(int page)
{
    if (pageCount() == 0)
        return;
    m_page = qBound(1, page, pageCount());
    if (m_continuous)
        verticalScrollBar()->setValue(m_canvas->pageTop(m_page - 1) - pageGap);
    m_canvas->update();
    Q_EMIT pageChanged(m_page, pageCount());
}

void ReportViewer::setHighlights(int page, const QList<QRectF> &places)
{
    m_highlightPage = page;
    m_highlights = places;
    m_canvas->update();
}

bool ReportViewer::find(const QString &text, int fromPage)
{
    const int count = pageCount();
    if (text.isEmpty() || count == 0)
        return false;
    for (int step = 0; step < count; ++step) {
        // Wraps round by the remainder: with 5 pages and a start at 4 the order is 4, 5, 1, 2, 3.
        // A start below 1 counts as 1.
        const int page = (qMax(1, fromPage) - 1 + step) % count + 1;
        QList<QRectF> places;
        // Each item is searched on its own and marked whole, so a phrase split over two items is
        // not found.
        for (const PageItem &item : m_document->pages[std::size_t(page - 1)].items) {
            if (item.kind == PageItem::Kind::Text && item.text.contains(text, Qt::CaseInsensitive))
                places.append(item.rect);
        }
        if (!places.isEmpty()) {
            goToPage(page);
            setHighlights(page, places);
            return true;
        }
    }
    setHighlights(0, {});
    return false;
}

void ReportViewer::followScroll()
{
    if (!m_continuous || pageCount() == 0)
        return;
    const int step = pageSizeOnScreen().height() + pageGap;
    // The page changes once more than about half of it has scrolled off: with a step of 1135,
    // value 500 gives 1067 / 1135 + 1 = 1 and value 600 gives 1167 / 1135 + 1 = 2.
    const int page = qBound(1, (verticalScrollBar()->value() + step / 2) / qMax(1, step) + 1, pageCount());
    if (page != m_page) {
        m_page = page;
        Q_EMIT pageChanged(m_page, pageCount());
    }
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    applyFit();
    relayout();
}

} // namespace platform::report
