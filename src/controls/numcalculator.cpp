/*
 * Builds the calculator window of the numeric edits and turns its buttons and keys into calls on
 * m_engine, which holds the calculation; the display label is then refreshed from the engine.
 * popup() places the window next to the owner edit, loads the owner's value and shows it. OK hands
 * the displayed text back to the owner, while Cancel only closes the window. The plain and the
 * data-aware calculator share this code and differ through m_dataAware.
 */
#include "numcalculator.h"

#include "brazilianformat.h"
#include "dragmove.h"
#include "numberrules.h"
#include "numedit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace controls {

namespace {

// Makes one instance per calculator type on first use. Should that instance be destroyed early,
// the QPointer turns null and the next call builds a new one. The post routine runs while the
// application object is being destroyed, because a widget must not outlive it; deleting a null
// pointer there does no harm.
template <typename Calculator> Calculator &sharedCalculator()
{
    static QPointer<Calculator> calculator;
    if (!calculator) {
        calculator = new Calculator;
        // The calculator lives until the application ends.
        qAddPostRoutine([] { delete calculator.data(); });
    }
    return *calculator;
}

// Left edges of the button columns and top edges of the rows in pixels, indexed by the column and
// row given to addButton().
constexpr int columnX[] = { 2, 33, 64, 95 };
constexpr int rowY[] = { 26, 48, 70, 92, 114 };

} // namespace

TFrmNumEdCalc &TFrmNumEdCalc::instance()
{
    return sharedCalculator<TFrmNumEdCalc>();
}

TFrmDBNumEdCalc &TFrmDBNumEdCalc::instance()
{
    return sharedCalculator<TFrmDBNumEdCalc>();
}

TFrmNumEdCalc::TFrmNumEdCalc(bool dataAware, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_dataAware(dataAware)
{
    using Op = CalculatorEngine::Operator;
    setWindowTitle(QStringLiteral("Calculadora"));
    setFixedSize(dataAware ? 123 : 124, 166);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    PanBack = new QWidget(this);
    PanBack->setObjectName(QStringLiteral("PanBack"));
    PanBack->setGeometry(rect());

    PanDisplay = new QLabel(QStringLiteral("0"), PanBack);
    PanDisplay->setObjectName(QStringLiteral("PanDisplay"));
    PanDisplay->setGeometry(2, 2, dataAware ? 119 : 120, 20);
    PanDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PanDisplay->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanDisplay->setAutoFillBackground(true);
    PanDisplay->setBackgroundRole(QPalette::Base);
    QFont bold = font();
    bold.setBold(true);
    PanDisplay->setFont(bold);

    BtnCE = addButton(QStringLiteral("BtnCE"), QStringLiteral("CE"), 0, 0);
    BtnC = addButton(QStringLiteral("BtnC"), QStringLiteral("C"), 1, 0);
    BtnSgn = addButton(QStringLiteral("BtnSgn"), QStringLiteral("±"), 2, 0);
    BtnPerc = addButton(QStringLiteral("BtnPerc"), QStringLiteral("%"), 3, 0);
    BtnMult = addButton(QStringLiteral("BtnMult"), QStringLiteral("×"), 3, 1);
    BtnDiv = addButton(QStringLiteral("BtnDiv"), QStringLiteral("÷"), 3, 2);
    BtnSub = addButton(QStringLiteral("BtnSub"), QStringLiteral("−"), 3, 3);
    BtnAdd = addButton(QStringLiteral("BtnAdd"), QStringLiteral("+"), 3, 4);
    BtnSep = addButton(QStringLiteral("BtnSep"), QString(brazil::decimalSeparator), 1, 4);
    BtnRes = addButton(QStringLiteral("BtnRes"), QStringLiteral("="), 2, 4);
    for (int digit = 0; digit <= 9; ++digit) {
        // Digits 1 to 9 fill three rows from the bottom up, with 0 below them. For example, 7 gets
        // column 6 % 3 = 0 and row 3 - 6 / 3 = 1, while 2 gets column 1 and row 3.
        const int column = digit == 0 ? 0 : (digit - 1) % 3;
        const int row = digit == 0 ? 4 : 3 - (digit - 1) / 3;
        BtnDigit[digit] = addButton(QStringLiteral("Btn%1").arg(digit), QString::number(digit), column, row);
        connect(BtnDigit[digit], &QToolButton::clicked, this, [this, digit] { entry(QChar(u'0' + digit)); });
    }
    for (QToolButton *red : { BtnCE, BtnC }) {
        QPalette redText = red->palette();
        redText.setColor(QPalette::ButtonText, Qt::red);
        red->setPalette(redText);
    }
    QPalette maroon = BtnRes->palette();
    maroon.setColor(QPalette::ButtonText, QColor(128, 0, 0));
    BtnRes->setPalette(maroon);

    auto *bevel = new QFrame(PanBack);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Raised);
    bevel->setGeometry(2, 137, width() - 4, 4);
    BtnCancel = new QPushButton(QStringLiteral("&Cancelar"), PanBack);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setGeometry(2, 143, 58, 19);
    BtnOK = new QPushButton(QStringLiteral("&OK"), PanBack);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setGeometry(64, 143, 58, 19);
    // Without focus and auto-default these buttons leave Enter to keyPressEvent(), where it means
    // "=" and not OK.
    for (QPushButton *button : { BtnCancel, BtnOK }) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }

    const auto clearEntry = [this] {
        m_engine.clearEntry();
        showDisplay();
    };
    const auto clearAll = [this] {
        m_engine.clearAll();
        showDisplay();
    };
    // The two buttons trade actions in the data-aware calculator: there CE clears everything and C
    // only the entry. The keys that click them follow suit.
    connect(BtnCE, &QToolButton::clicked, this, dataAware ? std::function<void()>(clearAll) : clearEntry);
    connect(BtnC, &QToolButton::clicked, this, dataAware ? std::function<void()>(clearEntry) : clearAll);
    connect(BtnSgn, &QToolButton::clicked, this, [this] {
        m_engine.pressSign();
        showDisplay();
    });
    connect(BtnPerc, &QToolButton::clicked, this, [this] {
        m_engine.pressPercent();
        showDisplay();
    });
    connect(BtnRes, &QToolButton::clicked, this, [this] {
        m_engine.pressEquals();
        showDisplay();
    });
    connect(BtnSep, &QToolButton::clicked, this, [this] { entry(brazil::decimalSeparator); });
    connect(BtnAdd, &QToolButton::clicked, this, [this] { pressOperator(Op::Add); });
    connect(BtnSub, &QToolButton::clicked, this, [this] { pressOperator(Op::Subtract); });
    connect(BtnMult, &QToolButton::clicked, this, [this] { pressOperator(Op::Multiply); });
    connect(BtnDiv, &QToolButton::clicked, this, [this] { pressOperator(Op::Divide); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmNumEdCalc::takeResult);
    // A left-button drag on the background or the display moves the calculator.
    auto *drag = new DragToMove(*this);
    drag->watch(*PanBack);
    drag->watch(*PanDisplay);
}

QToolButton *TFrmNumEdCalc::addButton(const QString &name, const QString &caption, int column, int row)
{
    auto *button = new QToolButton(PanBack);
    button->setObjectName(name);
    button->setText(caption);
    // Keyboard focus stays off the buttons, so typed keys reach the dialog's keyPressEvent() even
    // after a mouse click.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(columnX[column], rowY[row], 27, 19);
    return button;
}

void TFrmNumEdCalc::popup(NumEditBase *owner, bool modal)
{
    const int widthNeeded = m_dataAware ? 137 : 135;
    const QRect desktop = owner->screen() ? owner->screen()->geometry() : QRect(0, 0, 1920, 1080);
    const QPoint corner = owner->mapToGlobal(QPoint(0, 0));
    // Left-aligned with the edit if there is room, else right-aligned. On a screen 1920 wide, an
    // edit at x 1800 and 100 wide fails the test (1800 + 135 > 1920), so the plain calculator goes
    // to 1800 + 100 - 124 - 2 = 1774.
    const int left
        = corner.x() + widthNeeded > desktop.width() ? corner.x() + owner->width() - width() - 2 : corner.x() - 2;
    // Below the edit if 205 pixels are free there, else above it. With a screen height of 1080 and
    // the edit at y 900, top becomes 900 - 166 - 2 = 732.
    const int top = corner.y() + 205 > desktop.height() ? corner.y() - height() - 2 : corner.y() + owner->height() - 3;
    move(left, top);

    // Owner, engine and display must be ready before the window is shown, since exec() returns
    // only once the dialog has closed.
    FOnwerEdt = owner;
    m_engine.open(owner->Value());
    showDisplay();
    if (modal) {
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
}

QString TFrmNumEdCalc::display() const
{
    return m_engine.display();
}

void TFrmNumEdCalc::showDisplay()
{
    PanDisplay->setText(m_engine.display());
}

void TFrmNumEdCalc::entry(QChar c)
{
    m_engine.typeEntry(c);
    showDisplay();
}

void TFrmNumEdCalc::pressOperator(CalculatorEngine::Operator op)
{
    m_engine.pressOperator(op);
    showDisplay();
}

void TFrmNumEdCalc::takeResult()
{
    // Owner, error state and text are copied before accept(), because closing the dialog can run
    // other code. If the owner is destroyed meanwhile, the QPointer reads as null and the result
    // is dropped.
    const QPointer<NumEditBase> owner = FOnwerEdt;
    const bool error = m_engine.displayIsError();
    const QString result = m_engine.display();
    accept();
    // With an error on the display, OK still closes the calculator but the owner keeps its value.
    if (owner && !error)
        owner->acceptCalculatorText(result);
}

void TFrmNumEdCalc::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Keys whose text is not exactly one character, such as the arrows, leave c null and can match
    // by key code only.
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    const int key = event->key();
    // Comma, point and middle dot all enter the decimal separator, whichever of them the keyboard
    // sends.
    if (c == u',' || c == u'.' || c == QChar(0x00B7)) {
        BtnSep->click();
    } else if (c.isDigit() && c.unicode() < 128) {
        // isDigit() also accepts digits of other scripts; the limit of 128 keeps the index within
        // 0 to 9.
        BtnDigit[c.unicode() - u'0']->click();
    } else if (key == Qt::Key_Backspace) {
        // Backspace has no button of its own, so it goes straight to the engine's entry.
        entry(u'\b');
    } else if (c == u'+') {
        BtnAdd->click();
    } else if (c == u'-') {
        BtnSub->click();
    } else if (c == u'/') {
        BtnDiv->click();
    } else if (c == u'*') {
        BtnMult->click();
    } else if (c == u'%') {
        BtnPerc->click();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || c == u'=') {
        BtnRes->click();
    } else if (key == Qt::Key_Escape) {
        // A QDialog would close on Esc by default; taking the key here presses CE and keeps the
        // window open.
        BtnCE->click();
    } else if (c == u'L' || c == u'l') {
        BtnC->click();
    } else if (c == u'T' || c == u't') {
        BtnSgn->click();
    } else if (c == u'C' || c == u'c') {
        BtnCancel->click();
    } else if (c == u'O' || c == u'o') {
        BtnOK->click();
    } else {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TFrmNumEdCalc::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Hides the calculator when the user turns to another window and the owner asks for that. The
    // isVisible() test leaves out a deactivation that arrives after accept() or reject() has
    // already hidden the window, so the dialog is not rejected a second time.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && FOnwerEdt
        && FOnwerEdt->AutoHideCalculator())
        reject();
}

} // namespace controls
