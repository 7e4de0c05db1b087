/*
 * Lays out a fixed-size, frameless wait panel and paints its background by hand. Showing it blocks
 * input to the parent screen and hiding it releases the input again, so a caller must hide or
 * destroy it when the work ends. The constructor does not set the global pointer; whoever creates
 * the window does.
 */
#include "aguarde.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStyle>

QPointer<Tfrmaguarde> frmaguarde;

Tfrmaguarde::Tfrmaguarde(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Image1(new QLabel(this))
    , lblCaption(new QLabel(QStringLiteral("  Aguarde..."), this))
    , lblTitulo(new QLabel(QStringLiteral("  Aguarde..."), this))
    , PROGRESS(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmaguarde"));
    setFixedSize(507, 104);
    setWindowOpacity(220.0 / 255.0);

    Image1->setGeometry(8, 12, 48, 48);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    lblCaption->setGeometry(64, 24, 430, 24);
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    captionFont.setPointSize(12);
    lblCaption->setFont(captionFont);
    lblTitulo->setGeometry(64, 4, 430, 18);
    lblTitulo->hide();

    PROGRESS->setGeometry(7, 86, 492, 12);
    PROGRESS->setTextVisible(false);
    // A smooth green bar on the button face.
    PROGRESS->setStyleSheet(QStringLiteral("QProgressBar { background: palette(button); border: none; }"
                                           "QProgressBar::chunk { background: rgb(0, 128, 0); }"));

    // Centres on the primary screen, whichever screen the parent is on. On a 1920 by 1080 screen
    // at the origin, (959, 539) minus (253, 51) puts the corner at (706, 488).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void Tfrmaguarde::showEvent(QShowEvent *event)
{
    // Blocks before the base class handles the event, so input is already held back during the
    // rest of the showing.
    m_blocker.block(parentWidget());
    QDialog::showEvent(event);
}

void Tfrmaguarde::hideEvent(QHideEvent *event)
{
    m_blocker.release();
    QDialog::hideEvent(event);
}

void Tfrmaguarde::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(192, 192, 192));
    painter.fillRect(rect(), gradient);
    // The white line above the progress bar.
    painter.setPen(Qt::white);
    // At height 80 the line lies 6 pixels above the bar, which starts at 86.
    painter.drawLine(0, 80, width(), 80);
}
