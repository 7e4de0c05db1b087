#include "datecalendar.h"

#include "brazilianformat.h"
#include "dateedit.h"
#include "daterules.h"
#include "dragmove.h"
#include "systemcolors.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace controls {

namespace {

// Weekday counted 1 = Sunday .. 7 = Saturday.
int weekdayFromSunday(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1;
}

QString monthTitle(const QDate &date)
{
    QString title = brazil::monthName(date.month()) + u'/' + QString::number(date.year()).rightJustified(4, u'0');
    if (title.at(0) >= u'a' && title.at(0) <= u'z')
        title[0] = title.at(0).toUpper();
    return title;
}

QDate addMonthsKeepingDay(const QDate &date, int months, int years)
{
    int month = date.month() - 1 + months;
    int year = date.year() + years + (month >= 0 ? month / 12 : (month - 11) / 12);
    month = ((month % 12) + 12) % 12 + 1;
    if (year == 0)
        year = years + months >= 0 ? 1 : -1;
    return QDate(year, month, std::min(date.day(), daterules::daysInMonth(month, year)));
}

template <typename Popup> Popup &sharedPopup()
{
    static QPointer<Popup> popup;
    if (!popup) {
        popup = new Popup;
        // The pop-up lives until the application ends.
        qAddPostRoutine([] { delete popup.data(); });
    }
    return *popup;
}

} // namespace

// CalendarGrid

CalendarGrid::CalendarGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StrGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(7 * cellWidth, 7 * cellHeight);
}

void CalendarGrid::fill(const QDate &activeDate)
{
    const QDate active = activeDate; // may refer to one of the cells
    const QDate first(active.year(), active.month(), 1);
    const QDate start = first.addDays(-(weekdayFromSunday(first) - 1));
    for (int i = 0; i < 42; ++i)
        m_dates[i] = start.addDays(i);
    m_month = active.month();
    m_selected = int(start.daysTo(active));
    update();
}

int CalendarGrid::cellAt(const QPoint &point) const
{
    const int column = point.x() / cellWidth;
    const int row = point.y() / cellHeight;
    if (point.x() < 0 || point.y() < 0 || column > 6 || row < 1 || row > 6)
        return -1;
    return (row - 1) * 7 + column;
}

QRect CalendarGrid::cellRect(int index) const
{
    return QRect(index % 7 * cellWidth, (index / 7 + 1) * cellHeight, cellWidth, cellHeight);
}

void CalendarGrid::select(int index)
{
    if (index < 0 || index > 41 || index == m_selected)
        return;
    m_selected = index;
    update();
    const QDate date = m_dates[index];
    Q_EMIT cellSelected(date);
}

void CalendarGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    for (int column = 0; column < 7; ++column) {
        const QRect cell(column * cellWidth, 0, cellWidth, cellHeight);
        painter.fillRect(cell, colors::clBtnFace());
        painter.setPen(colors::clActiveCaption());
        painter.drawText(cell, Qt::AlignCenter, brazil::shortDayName(column + 1));
    }
    for (int i = 0; i < 42; ++i) {
        const QRect cell = cellRect(i);
        const bool selected = i == m_selected;
        painter.fillRect(cell, selected ? colors::clActiveCaption() : colors::clWindow());
        QColor text = selected ? colors::clCaptionText() : colors::clWindowText();
        if (m_dates[i].month() != m_month)
            text = colors::clGrayText();
        painter.setPen(text);
        painter.drawText(cell, Qt::AlignCenter, QString::number(m_dates[i].day()));
    }
}

void CalendarGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        select(cellAt(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}

void CalendarGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click selects like the first, then the selected day is taken.
    const int cell = cellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || cell < 0)
        return;
    select(cell);
    Q_EMIT accepted();
}

void CalendarGrid::keyPressEvent(QKeyEvent *event)
{
    const int column = m_selected % 7;
    const int row = m_selected / 7;
    switch (event->key()) {
    case Qt::Key_Left:
        if (column > 0)
            select(m_selected - 1);
        break;
    case Qt::Key_Right:
        if (column < 6)
            select(m_selected + 1);
        break;
    case Qt::Key_Up:
        if (row > 0)
            select(m_selected - 7);
        break;
    case Qt::Key_Down:
        if (row < 5)
            select(m_selected + 7);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT accepted();
        break;
    case Qt::Key_Escape:
        Q_EMIT escaped();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// CalendarUpDown

CalendarUpDown::CalendarUpDown(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UpDownMonth"));
    setFixedSize(32, 14);
}

void CalendarUpDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int half = width() / 2;
    for (int side = 0; side < 2; ++side) {
        const QRect area(side * half, 0, half, height());
        painter.fillRect(area, colors::clBtnFace());
        painter.setPen(colors::clBtnShadow());
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        painter.setPen(colors::clBtnText());
        const QPoint centre = area.center();
        for (int i = 0; i < 4; ++i) {
            const int x = side == 0 ? centre.x() - 2 + i : centre.x() + 1 - i;
            painter.drawLine(x, centre.y() - i, x, centre.y() + i);
        }
    }
}

void CalendarUpDown::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Q_EMIT stepped(event->position().x() < width() / 2 ? -1 : 1, event->modifiers());
}

// TFrmDateEdCal

TFrmDateEdCal &TFrmDateEdCal::instance()
{
    return sharedPopup<TFrmDateEdCal>();
}

TFrmDBDateEdCal &TFrmDBDateEdCal::instance()
{
    return sharedPopup<TFrmDBDateEdCal>();
}

TFrmDateEdCal::TFrmDateEdCal(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setWindowTitle(QStringLiteral("..."));
    setFixedSize(179, 131);
    QPalette formPalette = palette();
    formPalette.setColor(QPalette::Window, QColor(0, 0, 64));
    setPalette(formPalette);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    PanBack = new QFrame(this);
    PanBack->setObjectName(QStringLiteral("PanBack"));
    PanBack->setFrameStyle(QFrame::Box | QFrame::Plain);
    PanBack->setLineWidth(1);
    PanBack->setGeometry(rect());

    PanMonth = new QLabel(PanBack);
    PanMonth->setObjectName(QStringLiteral("PanMonth"));
    PanMonth->setGeometry(1, 1, width() - 2, 16);
    PanMonth->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PanMonth->setIndent(3);
    PanMonth->setAutoFillBackground(true);

    UpDownMonth = new CalendarUpDown(PanMonth);
    UpDownMonth->move(PanMonth->width() - UpDownMonth->width() - 18, 1);
    auto *closeButton = new QToolButton(PanMonth);
    closeButton->setObjectName(QStringLiteral("BtnClose"));
    closeButton->setText(QStringLiteral("×"));
    closeButton->setAutoRaise(true);
    closeButton->setFocusPolicy(Qt::NoFocus);
    closeButton->setGeometry(PanMonth->width() - 16, 1, 15, 14);
    BtnClose = closeButton;

    StrGrid = new CalendarGrid(PanBack);
    StrGrid->move(2, 17 + (height() - 17 - StrGrid->height()) / 2);

    connect(UpDownMonth, &CalendarUpDown::stepped, this, &TFrmDateEdCal::step);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(StrGrid, &CalendarGrid::cellSelected, this, &TFrmDateEdCal::cellSelected);
    connect(StrGrid, &CalendarGrid::accepted, this, &TFrmDateEdCal::acceptDate);
    connect(StrGrid, &CalendarGrid::escaped, this, &QDialog::reject);
    // A left-button drag on the title or the grid moves the pop-up.
    auto *drag = new DragToMove(*this);
    drag->watch(*PanMonth);
    drag->watch(*StrGrid);
    paintTitle(false);
}

void TFrmDateEdCal::popup(DateEditBase *owner, bool modal)
{
    const QRect desktop = owner->screen() ? owner->screen()->geometry() : QRect(0, 0, 1920, 1080);
    const QPoint corner = owner->mapToGlobal(QPoint(0, 0));
    const int left = corner.x() + 179 > desktop.width() ? corner.x() + owner->width() - width() - 2 : corner.x() - 2;
    const int top = corner.y() + 131 > desktop.height() ? corner.y() - height() - 2 : corner.y() + owner->height() - 3;
    move(left, top);

    FOnwerEdt = owner;
    setActiveDate(owner->DateEmpty() ? daterules::today() : owner->DateValue());
    StrGrid->setFocus();
    if (modal) {
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
}

void TFrmDateEdCal::setActiveDate(const QDate &date)
{
    FActiveDate = date;
    PanMonth->setText(monthTitle(date));
    FChangingCel = true;
    StrGrid->fill(date);
    FChangingCel = false;
}

void TFrmDateEdCal::cellSelected(const QDate &date)
{
    if (FChangingCel)
        return;
    const int previousMonth = FActiveDate.month();
    FActiveDate = date;
    if (date.month() != previousMonth)
        setActiveDate(date);
}

void TFrmDateEdCal::step(int amount, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier)
        setActiveDate(addMonthsKeepingDay(FActiveDate, 0, amount));
    else if (modifiers & Qt::ControlModifier)
        setActiveDate(addMonthsKeepingDay(FActiveDate, 0, amount * 10));
    else
        setActiveDate(addMonthsKeepingDay(FActiveDate, amount, 0));
}

void TFrmDateEdCal::acceptDate()
{
    const QPointer<DateEditBase> owner = FOnwerEdt;
    const QDate date = FActiveDate;
    accept();
    if (owner)
        owner->acceptCalendarDate(date);
}

void TFrmDateEdCal::paintTitle(bool active)
{
    QPalette titlePalette = PanMonth->palette();
    titlePalette.setColor(QPalette::Window, active ? QColor(43, 68, 83) : colors::clInactiveCaption());
    titlePalette.setColor(QPalette::WindowText, active ? QColor(Qt::white) : colors::clInactiveCaptionText());
    PanMonth->setPalette(titlePalette);
}

void TFrmDateEdCal::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    paintTitle(isActiveWindow());
    if (!isActiveWindow() && isVisible() && FOnwerEdt && FOnwerEdt->AutoHideCalendar())
        reject();
}

} // namespace controls
