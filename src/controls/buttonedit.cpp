/*
 * Implements the line edit with a built-in button that the concrete edits derive from. Focus
 * events drive an editing state: entering runs the hooks around the base handler, and leaving asks
 * leave(), which can refuse and so bring the focus back. While not editing, the control paints the
 * subclass's paintedText() instead of the edit's own text. Button clicks and the "C" key both end
 * in clickButton().
 */
#include "buttonedit.h"

#include "editbutton.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace controls {

ButtonEdit::ButtonEdit(EditButton *button, QWidget *parent)
    : QLineEdit(parent)
    , FButton(button)
{
    FWinBack = new QWidget(this);
    // Reparenting hands the button to this control's child tree, so Qt deletes it together with
    // the edit.
    FButton->setParent(FWinBack);
    connect(FButton, &QAbstractButton::clicked, this, &ButtonEdit::clickButton);
    // Dropped text would bypass the key rules.
    setAcceptDrops(false);
    layoutButton();
}

void ButtonEdit::setShowButton(bool show)
{
    FShowButton = show;
    layoutButton();
    updateGeometry();
}

void ButtonEdit::setEnabledBtn(bool enabled)
{
    m_enabledBtn = enabled;
    FButton->setEnabled(enabled);
}

void ButtonEdit::setHintBtn(const QString &hint)
{
    FHintBtn = hint;
    FButton->setToolTip(hint);
}

QPixmap ButtonEdit::Glyph() const
{
    return FButton->glyph();
}

void ButtonEdit::setGlyph(const QPixmap &glyph)
{
    FButton->setGlyph(glyph);
}

// Adds up what layoutButton() and paintEvent() take away. With a hint height of 22 and a frame of
// 2 the button part is 20, so a text 50 wide needs 50 + 4 + 4 + 20 + 1 = 79 before the style adds
// its frame.
int ButtonEdit::widthForText(const QString &text) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize hint = QLineEdit::sizeHint();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    // The button is as wide as the client area is high; the painted text keeps 2 more pixels on each side.
    const int button = FShowButton ? hint.height() - 2 * frame + 2 : 0;
    const int contents = fontMetrics().horizontalAdvance(text) + 2 * 2 + 2 * 2 + button + 1;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(contents, hint.height()), this).width();
}

void ButtonEdit::clickButton()
{
    static const QMetaMethod clickSignal = QMetaMethod::fromSignal(&ButtonEdit::OnBtnClick);
    if (isSignalConnected(clickSignal))
        Q_EMIT OnBtnClick();
    else
        openPopup();
}

void ButtonEdit::layoutButton()
{
    // The button sits inside the frame at the right edge, as high as the client area; the text stops before it.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QRect client = rect().adjusted(frame, frame, -frame, -frame);
    if (FShowButton && client.height() > 0) {
        // The button area is square: a control 22 high with a frame of 2 gives side 18 and a right
        // text margin of 20.
        const int side = client.height();
        FWinBack->setGeometry(client.right() - side, client.top(), side, std::min(side + 1, client.height()));
        FButton->setGeometry(1, 0, side - 1, side);
        setTextMargins(0, 0, side + 2, 0);
    } else {
        FWinBack->setGeometry(0, 0, 0, 0);
        FButton->setGeometry(0, 0, 0, 0);
        setTextMargins(0, 0, 0, 0);
    }
    FWinBack->setVisible(FShowButton);
}

void ButtonEdit::returnOrEscape(QKeyEvent *event)
{
    // An ignored key event travels on to the parent widget, which is how a dialog gets its Enter
    // and Esc.
    event->ignore();
}

void ButtonEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        returnOrEscape(event);
        return;
    }
    // With Ctrl, Alt or Meta held the letter is no button press, so Ctrl+C still reaches the line
    // edit's copy. When the button is inactive, a plain "c" goes to filterKey() like other keys.
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainKey && event->text().compare(QLatin1String("c"), Qt::CaseInsensitive) == 0 && buttonActive()) {
        event->accept();
        clickButton();
        return;
    }
    filterKey(event);
}

// The focus handlers only read FFocused. A subclass has to call this from its hooks; otherwise
// each focus-in counts as a new entry and leave() is not asked.
void ButtonEdit::setEditing(bool editing)
{
    FFocused = editing;
    update();
}

void ButtonEdit::focusInEvent(QFocusEvent *event)
{
    // A control that is not editing is entered however the focus came (also when its window is activated);
    // taking the focus back after a refused exit is no new entry.
    const bool entering = !FFocused && !m_takingFocusBack;
    if (entering)
        beforeEnter();
    QLineEdit::focusInEvent(event);
    if (entering) {
        afterEnter();
        // The mouse press arrives after the focus and would drop a selection made on entry, so the
        // selection is postponed to mousePressEvent().
        m_selectOnClick = event->reason() == Qt::MouseFocusReason;
        Q_EMIT OnEnter();
    }
}

void ButtonEdit::focusOutEvent(QFocusEvent *event)
{
    // Another window taking the activation (a pop-up, a menu, a dialog) does not leave the control.
    const bool leaving = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (!leaving || !FFocused) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (!leave()) {
        // The base handler runs even on a refusal, so the line edit finishes its own focus-out
        // work before the focus returns.
        QLineEdit::focusOutEvent(event);
        takeFocusBack();
        return;
    }
    QLineEdit::focusOutEvent(event);
    Q_EMIT OnExit();
}

void ButtonEdit::takeFocusBack()
{
    selectAll();
    if (!isVisible() || !isEnabled())
        return;
    // setFocus() can deliver focusInEvent() before it returns; the flag is up just for that call
    // so the entry hooks and OnEnter do not run again.
    m_takingFocusBack = true;
    setFocus(Qt::OtherFocusReason);
    m_takingFocusBack = false;
    selectAll();
}

void ButtonEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

QColor ButtonEdit::disabledTextColor() const
{
    return palette().color(QPalette::Disabled, QPalette::Text);
}

void ButtonEdit::paintEvent(QPaintEvent *event)
{
    if (FFocused) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The text margins include the button's space, so the painted text stops before the button as
    // it does while editing.
    area = area.marginsRemoved(textMargins());
    area.adjust(2, 0, -2, 0);
    painter.setClipRect(area);
    painter.setPen(isEnabled() ? palette().color(QPalette::Text) : disabledTextColor());
    painter.setFont(font());
    painter.drawText(area,
        int(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter
            | Qt::TextSingleLine,
        paintedText());
}

void ButtonEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutButton();
}

void ButtonEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A new style can change the frame width from which the button's place is calculated.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        layoutButton();
}

} // namespace controls
