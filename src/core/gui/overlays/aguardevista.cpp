/*
 * Shows a small green wait panel and ties two effects to its visibility: the parent's input is
 * blocked and the application gets a busy cursor. Showing sets both and hiding undoes both, with
 * m_cursorSet recording whether this window still has a cursor to give back. The destructor covers
 * the case where the window is destroyed without having been hidden.
 */
#include "aguardevista.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

QPointer<TfrmAguardeVista> frmAguardeVista;

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : Intercept::TForm(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Img(new QLabel(this))
    , Image1(new QLabel(this))
    , lblCaption(new QLabel(QStringLiteral("Aguarde..."), this))
    , Lmens1(new QLabel(QStringLiteral("..."), this))
    , Progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(192, 220, 192));
    setPalette(colours);
    setAutoFillBackground(true);

    Image1->setGeometry(0, 0, 400, 100);
    Image1->setScaledContents(true);
    Img->setGeometry(8, 20, 48, 48);
    Img->setAlignment(Qt::AlignCenter);
    Img->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    lblCaption->setGeometry(60, 16, 330, 24);
    lblCaption->setAlignment(Qt::AlignCenter);
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    lblCaption->setFont(captionFont);
    Lmens1->setGeometry(60, 44, 330, 20);
    Lmens1->setAlignment(Qt::AlignCenter);
    Progress->setGeometry(8, 76, 384, 16);
    Progress->setTextVisible(false);
    Progress->hide();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; an extra one
    // would remove a cursor set by other code.
    if (m_cursorSet)
        QGuiApplication::restoreOverrideCursor();
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

void TfrmAguardeVista::FormShow()
{
    // A repeated call must not push a second cursor, since hideEvent restores just one.
    if (!m_cursorSet) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursorSet = true;
    }
    if (Tag == 99) {
        // A maximum of 0 or 1 hides the bar, 2 or more shows it. Callers therefore set Tag and
        // maximum before showing, and a caption of their own after it, because this branch resets
        // the caption.
        Progress->setVisible(Progress->maximum() > 1);
        lblCaption->setText(QStringLiteral("Aguarde..."));
    } else {
        Progress->hide();
    }
    // Painted at once, before the work that follows blocks the event loop.
    QApplication::processEvents();
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    // Blocked before FormShow lets the pending events through.
    m_blocker.block(parentWidget());
    Intercept::TForm::showEvent(event);
}

void TfrmAguardeVista::hideEvent(QHideEvent *event)
{
    m_blocker.release();
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    Intercept::TForm::hideEvent(event);
}

void TfrmAguardeVista::keyPressEvent(QKeyEvent *event)
{
    // Accepted without calling the base class, so no key press gets its default handling or
    // travels on to the parent.
    event->accept();
}
