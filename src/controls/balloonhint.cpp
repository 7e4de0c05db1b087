/*
 * Shows tool tips as speech balloons. An application-wide event filter follows the mouse, waits
 * for the show pause and hands the tip of the widget under the cursor to one shared window, which
 * splits the text, places itself, draws the balloon into an image and cuts its own outline from
 * that image. The component objects hold colour, font and separator and switch the filter's work
 * on and off through file-level state. That state has no locking and belongs to the GUI thread.
 */
#include "balloonhint.h"

#include "hintrules.h"
#include "systemcolors.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace controls {

namespace applicationhints {

namespace {
int showPause = 500;
int hidePause = 2500;
} // namespace

int hintPause()
{
    return showPause;
}

void setHintPause(int milliseconds)
{
    showPause = milliseconds;
}

int hintHidePause()
{
    return hidePause;
}

void setHintHidePause(int milliseconds)
{
    hidePause = milliseconds;
}

} // namespace applicationhints

namespace {

const QColor balloonPurple(128, 0, 128);
// The hint rectangle proposed for a balloon starts this far below the cursor's hot spot.
constexpr int cursorHeight = 20;

// Not owned. When the current component is destroyed this becomes null even if an older one still
// exists, so the readers below fall back to default colours, font and separator.
TAkHintBalloon *currentBalloon = nullptr;
bool balloonClassInstalled = false;

// Shows balloons for widgets with a tool tip after the hint pause and hides them after the hide pause, in place
// of the standard tool tips, while the balloon class is installed.
class HintMachine : public QObject
{
public:
    // Created on first use and kept for the rest of the run. The application object must already
    // exist, since the filter is installed on it.
    static HintMachine &instance()
    {
        static HintMachine *machine = [] {
            auto *created = new HintMachine;
            qApp->installEventFilter(created);
            return created;
        }();
        return *machine;
    }

    // The guarded pointer turns null if the window is deleted elsewhere, and the next call then
    // creates a new one.
    TAkHintBalloonWindow *window()
    {
        if (!m_window)
            m_window = new TAkHintBalloonWindow;
        return m_window;
    }

    // With forgetWidget false the widget stays remembered, so further mouse moves over it do not
    // start the show timer again. That keeps a hint away after a key, a click or the hide pause
    // until the mouse reaches another target.
    void cancel(bool forgetWidget)
    {
        m_showTimer.stop();
        m_hideTimer.stop();
        if (m_window)
            m_window->hide();
        if (forgetWidget)
            m_widget = nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!balloonClassInstalled)
            return false;
        switch (event->type()) {
        case QEvent::ToolTip:
            return true; // the balloon stands in for the standard tool tip
        case QEvent::MouseMove:
            // The application filter also sees events for objects that are not widgets, such as
            // native window objects; this check makes the cast valid.
            if (watched->isWidgetType())
                mouseMoved(static_cast<QWidget *>(watched));
            break;
        case QEvent::Leave:
            if (watched == m_widget)
                cancel(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            if (watched->isWidgetType())
                cancel(false);
            break;
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            // A hint must not outlive its widget on screen, so hiding the widget or its window, or
            // deactivating that window, ends it too.
            if (watched == m_widget || (m_widget && watched == m_widget->window()))
                cancel(true);
            break;
        default:
            break;
        }
        return false;
    }

private:
    HintMachine()
    {
        m_showTimer.setSingleShot(true);
        m_hideTimer.setSingleShot(true);
        connect(&m_showTimer, &QTimer::timeout, this, [this] { showHint(); });
        connect(&m_hideTimer, &QTimer::timeout, this, [this] { cancel(false); });
    }

    // Climbs from the widget to its window and takes the first tool tip found, so a label without
    // a tip inside a panel with one shows the panel's. The climb stops at the window and never
    // reaches the window's own parent.
    static QWidget *hintWidget(QWidget *widget)
    {
        for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            if (!widget->toolTip().isEmpty())
                return widget;
        }
        return nullptr;
    }

    void mouseMoved(QWidget *widget)
    {
        // Moves over the balloon itself would otherwise find no tip and cancel the hint being
        // shown.
        if (widget == m_window)
            return;
        QWidget *target = hintWidget(widget);
        // Moving within the same target leaves the running timer alone, so the pause counts from
        // the entry and not from the last movement.
        if (target == m_widget)
            return;
        cancel(true);
        m_widget = target;
        if (m_widget)
            m_showTimer.start(applicationhints::hintPause());
    }

    void showHint()
    {
        // The widget may have been destroyed or hidden during the pause.
        if (!m_widget || !m_widget->isVisible())
            return;
        const QPoint cursor = QCursor::pos();
        window()->ActivateHint(QRect(cursor + QPoint(0, cursorHeight), QSize(1, 1)), m_widget->toolTip());
        m_hideTimer.start(applicationhints::hintHidePause());
    }

    QTimer m_showTimer;
    QTimer m_hideTimer;
    QPointer<QWidget> m_widget;
    QPointer<TAkHintBalloonWindow> m_window;
};

// Repaints the 4-connected area of `target`-coloured pixels around `seed` with `replacement`.
void floodFill(QImage &image, QPoint seed, QRgb target, QRgb replacement)
{
    // Equal colours must be refused: painted pixels would still match the target and the loop
    // would never end.
    if (!image.rect().contains(seed) || image.pixel(seed) != target || target == replacement)
        return;
    // An explicit stack replaces recursion, which could go very deep on a large area. A point can
    // be pushed more than once; the colour test skips it after its first painting.
    std::vector<QPoint> pending { seed };
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        if (!image.rect().contains(point) || image.pixel(point) != target)
            continue;
        image.setPixel(point, replacement);
        pending.push_back(point + QPoint(1, 0));
        pending.push_back(point - QPoint(1, 0));
        pending.push_back(point + QPoint(0, 1));
        pending.push_back(point - QPoint(0, 1));
    }
}

} // namespace

// TAkHintBalloon

TAkHintBalloon::TAkHintBalloon(QObject *owner)
    : QObject(owner)
    , m_color(colors::clInfoBk())
    , m_font(QApplication::font())
    , m_fontColor(colors::clWindowText())
{
    // Each component saves the flag it found and its destructor puts it back. With A created
    // before B and B destroyed first, the flag stays true until A goes as well.
    FOldHintWindow = balloonClassInstalled;
    balloonClassInstalled = true;
    HintMachine::instance();
    applicationhints::setHintPause(m_hintTime);
    currentBalloon = this;
}

TAkHintBalloon::~TAkHintBalloon()
{
    balloonClassInstalled = FOldHintWindow;
    if (!balloonClassInstalled)
        HintMachine::instance().cancel(true);
    if (currentBalloon == this)
        currentBalloon = nullptr;
}

void TAkHintBalloon::setHintPause(int milliseconds)
{
    if (milliseconds == m_hintPause)
        return;
    m_hintPause = milliseconds;
    applicationhints::setHintHidePause(milliseconds);
}

void TAkHintBalloon::setHintTime(int milliseconds)
{
    if (milliseconds == m_hintTime)
        return;
    m_hintTime = milliseconds;
    applicationhints::setHintPause(milliseconds);
}

TAkHintBalloon *TAkHintBalloon::current()
{
    return currentBalloon;
}

bool TAkHintBalloon::balloonInstalled()
{
    return balloonClassInstalled;
}

TAkHintBalloonWindow *TAkHintBalloon::window()
{
    return HintMachine::instance().window();
}

// TAkHintBalloonWindow

TAkHintBalloonWindow::TAkHintBalloonWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Showing a hint must not take the activation from the window in use, and the mouse has to
    // keep acting on the widgets beneath the balloon.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TAkHintBalloonWindow::CursorSobreLista()
{
    const QWidget *under = QApplication::widgetAt(QCursor::pos());
    if (!under)
        return false;
    const QString className = QString::fromLatin1(under->window()->metaObject()->className()).left(40);
    for (const char *list : { "QComboBoxPrivateContainer", "TPopupDataList", "TRxPopupDataList" }) {
        if (className.compare(QLatin1String(list), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The steps depend on each other: the lines give the size, the placement gives the tail direction
// and a fresh image, the drawing fills that image, and the region is read from its pixels. A
// balloon already showing is left as it is while the cursor is over a drop-down list.
void TAkHintBalloonWindow::ActivateHint(const QRect &rect, const QString &hint)
{
    if (FShowing && CursorSobreLista())
        return;
    FShowing = true;
    QuebraLinhas(hint);
    CalculaRetangulo(rect);
    DesenhaBalao();
    CriaRegiao();
    show();
    raise();
}

void TAkHintBalloonWindow::QuebraLinhas(const QString &hint)
{
    const TAkHintBalloon *balloon = TAkHintBalloon::current();
    FLines = hintrules::splitLines(hint, balloon ? balloon->LineSeparator() : QChar(u'&'));
}

void TAkHintBalloonWindow::CalculaRetangulo(const QRect &rect)
{
    const TAkHintBalloon *balloon = TAkHintBalloon::current();
    const QFontMetrics metrics(balloon ? balloon->Font() : QApplication::font());
    // The width of three capitals is the minimum, so an empty or very short hint still gets a
    // usable box.
    int widest = metrics.horizontalAdvance(QStringLiteral("HHH"));
    for (const QString &line : std::as_const(FLines))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen *screen = QGuiApplication::screenAt(rect.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // QRect::right() is left + width - 1, hence the + 1: a desktop from 0 with width 1920 has
    // right() 1919 and gives 1920.
    const int desktopWidth = screen ? screen->virtualGeometry().right() + 1 : 1920;
    const hintrules::BalloonPlacement placement
        = hintrules::place(rect.topLeft(), metrics.height(), widest, int(FLines.size()), desktopWidth);
    FDH = placement.FDH;
    FDV = placement.FDV;
    // Hiding a visible window runs hideEvent, which clears FShowing; the later show() sets it
    // again through showEvent.
    hide();
    setGeometry(placement.rect);
    m_image = QImage(placement.rect.size(), QImage::Format_ARGB32);
    // Outside the balloon: a colour that is neither black, purple nor a balloon colour.
    m_image.fill(Qt::transparent);
}

void TAkHintBalloonWindow::DesenhaBalao()
{
    const TAkHintBalloon *balloon = TAkHintBalloon::current();
    const QFont font = balloon ? balloon->Font() : QApplication::font();
    const QColor colour = balloon ? balloon->Color() : colors::clInfoBk();
    const int w = m_image.width();
    const int h = m_image.height();

    QPainter painter(&m_image);
    painter.setPen(Qt::black);
    painter.setBrush(balloonPurple);
    // The tip lies on the window's edge, the corner pixel just outside when at the right or bottom.
    const QPoint p0(FDH == 1 ? 0 : w, FDV == 1 ? h : 0);
    // With both directions 1 and an image 100 high, the tip is (0, 100) and the tail's base runs
    // from (13, 75) to (25, 75), on the body's lower border. Direction -1 mirrors the axis.
    const QPoint p1(p0.x() + 13 * FDH, p0.y() - 25 * FDV);
    const QPoint p2(p0.x() + 25 * FDH, p1.y());
    const QPoint tail[] = { p0, p1, p2 };
    painter.drawPolygon(tail, 3);

    const int textOffset = FDV == 1 ? 0 : 25;
    // The tail takes 25 pixels above or below the body. A one-pixel outline reaches one pixel past
    // the rectangle's size, so the width w - 1 just fits the image.
    const QRect body = FDV == 1 ? QRect(0, 0, w - 1, h - 25) : QRect(0, 25, w - 1, h - 26);
    painter.drawRoundedRect(body, 5, 5);
    // Open the body's border over the tail, then fill body and tail as one area.
    painter.setPen(balloonPurple);
    painter.drawLine(p1, QPoint(p2.x() - FDH, p2.y()));
    painter.end();
    // The seed lies on the line just drawn, (24, 75) in the example above, from where the fill
    // reaches both body and tail and stops at the black outline. The painter is closed first
    // because the fill writes pixels directly.
    floodFill(m_image, QPoint(p2.x() - FDH, p2.y()), balloonPurple.rgba(), colour.rgba());

    painter.begin(&m_image);
    painter.setFont(font);
    painter.setPen(balloon ? balloon->FontColor() : colors::clWindowText());
    const QFontMetrics metrics(font);
    for (int i = 0; i < FLines.size(); ++i) {
        painter.drawText(QRect(11, i * metrics.height() + textOffset + 9, w - 11, metrics.height()),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FLines.at(i));
    }
}

void TAkHintBalloonWindow::CriaRegiao()
{
    // The sample must come from outside the balloon. With the tail's tip at the top left, that
    // corner belongs to the tail and the top right one is read instead.
    const QPoint corner = FDH == 1 && FDV == -1 ? QPoint(m_image.width() - 1, 0) : QPoint(0, 0);
    const QRgb background = m_image.pixel(corner);
    // The whole rectangle less every horizontal run of background pixels.
    QRegion shape(m_image.rect());
    for (int y = 0; y < m_image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(m_image.constScanLine(y));
        // Both branches advance x. In a row of 10 pixels with background at 0 to 2 and 8 to 9, the
        // runs (0, length 3) and (8, length 2) are removed.
        for (int x = 0; x < m_image.width();) {
            if (row[x] != background) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < m_image.width() && row[x] == background)
                ++x;
            shape -= QRegion(start, y, x - start, 1);
        }
    }
    setMask(shape);
}

void TAkHintBalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void TAkHintBalloonWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FShowing = true;
}

void TAkHintBalloonWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FShowing = false;
}

} // namespace controls
