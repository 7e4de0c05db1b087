/*
 * Turns keystrokes and pastes into the text of the numeric edits. filterKey reduces a key event to
 * one character, applyKey passes it with the text, caret and selection to numerickeys::filter and
 * carries out the outcome, and pasteNumber feeds a clipboard number through the same filter
 * character by character. The text is the only store of the current number: Value parses it and
 * fixedText writes it back. In TAkNumEdit, beforeEnter has to run before leave, which compares
 * with the value remembered there.
 */
#include "numedit.h"

#include "editbutton.h"
#include "feedback.h"
#include "numberrules.h"
#include "numcalculator.h"
#include "numerickeys.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QStyle>
#include <QStyleOptionFrame>

namespace controls {

NumEditBase::NumEditBase(EditButton *button, QWidget *parent)
    : ButtonEdit(button, parent)
{
    // Text may only come in through the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void NumEditBase::setShowSeparator(bool show)
{
    FShowSeparator = show;
    update();
}

NumEditBase::Decimal NumEditBase::Value() const
{
    // Text that numberrules::read rejects also counts as 0, so callers can't tell it from a typed
    // zero.
    return numberrules::read(text()).value_or(Decimal());
}

QString NumEditBase::fixedText(const Decimal &value) const
{
    return numberrules::fixed(value, FDecimals);
}

QString NumEditBase::displayText(const Decimal &value) const
{
    return FShowSeparator ? numberrules::withThousands(value, FDecimals) : numberrules::fixed(value, FDecimals);
}

bool NumEditBase::rejectOutOfRange(const Decimal &value)
{
    // Both limits at 0 mean no range. With a minimum of 1 and the maximum left at 0 no value
    // passes, so set the two together.
    const bool ranged = !(FMinValue.isZero() && FMaxValue.isZero());
    if (!ranged || (value <= FMaxValue && value >= FMinValue))
        return false;
    static const QMetaMethod outOfRange = QMetaMethod::fromSignal(&NumEditBase::OnOutOfRange);
    if (isSignalConnected(outOfRange))
        Q_EMIT OnOutOfRange();
    else
        beep();
    return true;
}

bool NumEditBase::fits(const QString &text, QChar key) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // A contents width of 100 without margins and a text 80 wide leave 100 - 4 - 80 - 3 = 13
    // pixels, enough for a 7-pixel digit. The whole text is measured, which works because the
    // filter asks only when nothing is selected.
    const int room = contents.width() - textMargins().left() - textMargins().right() - 2 * 2
        - fontMetrics().horizontalAdvance(text) - 3;
    return fontMetrics().horizontalAdvance(key) <= room;
}

numerickeys::Settings NumEditBase::keySettings() const
{
    numerickeys::Settings settings;
    settings.decimals = FDecimals;
    settings.dataAware = dataAware();
    return settings;
}

void NumEditBase::filterKey(QKeyEvent *event)
{
    // Stays null for keys without a character of their own, Escape among them; those skip the
    // number filter and go to ButtonEdit.
    QChar key;
    if (event->matches(QKeySequence::Copy))
        key = numerickeys::copy;
    else if (event->matches(QKeySequence::Paste))
        key = numerickeys::paste;
    else if (event->matches(QKeySequence::Cut))
        key = numerickeys::cut;
    else if (event->key() == Qt::Key_Backspace)
        key = numerickeys::backspace;
    else if (event->text().size() == 1 && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        key = event->text().at(0);
    if (key.isNull()) {
        // Movement, selection and the other editing keys.
        if (event->key() == Qt::Key_Delete && !prepareChange())
            return;
        ButtonEdit::filterKey(event);
        return;
    }
    applyKey(key, event);
}

void NumEditBase::applyKey(QChar key, QKeyEvent *event)
{
    numerickeys::EditState state;
    state.text = text();
    // The filter expects the start of the selection, while the real caret may stand at either end
    // of it.
    state.cursor = hasSelectedText() ? selectionStart() : cursorPosition();
    state.selectionLength = int(selectedText().size());
    numerickeys::Settings settings = keySettings();
    settings.fits = [this, &state](QChar c) { return fits(state.text, c); };
    const numerickeys::Result result = numerickeys::filter(state, key, settings);
    // Accepted before the outcome is known, so that a dropped or refused key doesn't travel on to
    // the parent widget.
    event->accept();
    switch (result.outcome) {
    case numerickeys::Outcome::Dropped:
        return;
    case numerickeys::Outcome::Refused:
        beep();
        return;
    case numerickeys::Outcome::PassOn:
        // Paste must not reach the line edit's own handling, which would insert unfiltered text.
        // Copy changes nothing and therefore works without prepareChange.
        if (key == numerickeys::paste) {
            pasteNumber();
        } else if (key == numerickeys::copy) {
            ButtonEdit::filterKey(event);
        } else if (key != numerickeys::escape && prepareChange()) {
            ButtonEdit::filterKey(event);
        }
        return;
    case numerickeys::Outcome::Typed:
    case numerickeys::Outcome::Consumed:
        // A mere caret move, such as typing a separator that is already there, needs no permission
        // to change the text.
        if (result.state.text != state.text) {
            if (!prepareChange())
                return;
            setText(result.state.text);
            // setText clears the modified flag and moves the caret to the end, so both are set
            // again afterwards.
            setModified(true);
        }
        setCursorPosition(result.state.cursor);
        return;
    }
}

void NumEditBase::pasteNumber()
{
    if (!prepareChange())
        return;
    const QString clipboardText = QApplication::clipboard()->text();
    if (clipboardText.isEmpty())
        return;
    // The filter receives the number as numberrules::general writes it, not the clipboard's own
    // characters.
    const std::optional<Decimal> number = numberrules::read(clipboardText);
    if (!number) {
        beep();
        return;
    }
    // Starts from an empty state, so the paste replaces the whole text and not just the selection.
    // The fits callback refers to this state and measures the text as it grows.
    numerickeys::EditState state;
    numerickeys::Settings settings = keySettings();
    settings.fits = [this, &state](QChar c) { return fits(state.text, c); };
    for (const QChar c : numberrules::general(*number)) {
        state.cursor = int(state.text.size());
        state.selectionLength = 0;
        const numerickeys::Result result = numerickeys::filter(state, c, settings);
        // A refused character is skipped and the rest goes on: with two decimals, 12,345 ends as
        // 12,34 and one beep.
        if (result.outcome == numerickeys::Outcome::Refused)
            beep();
        else if (result.outcome == numerickeys::Outcome::Typed || result.outcome == numerickeys::Outcome::Consumed)
            state = result.state;
    }
    setText(state.text);
    setModified(true);
    setCursorPosition(int(state.text.size()));
}

void NumEditBase::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt gives its standard paste action this object name. Its own connection is cut first, or the
    // raw text would be pasted as well.
    if (QAction *pasteAction = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this, &NumEditBase::pasteNumber);
    }
    menu->popup(event->globalPos());
}

// TAkNumEdit

TAkNumEdit::TAkNumEdit(QWidget *parent)
    : NumEditBase(new TAkBtnNumEdit(nullptr), parent)
{
    setAlignment(Qt::AlignRight);
    setText(fixedText(Decimal()));
    // Connected after the first setText, so building the edit doesn't report a change.
    connect(this, &QLineEdit::textChanged, this, &ButtonEdit::OnChange);
}

void TAkNumEdit::setDecimals(int decimals)
{
    // Decimals cut off by a smaller setting don't return when it grows again, since the text is
    // all there is.
    const Decimal value = Value();
    FDecimals = std::clamp(decimals, 0, 255);
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
}

void TAkNumEdit::setValue(const Decimal &value)
{
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TAkNumEdit::ShowCalculator()
{
    TFrmNumEdCalc::instance().popup(this, true);
}

void TAkNumEdit::acceptCalculatorText(const QString &text)
{
    setText(text);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TAkNumEdit::beforeEnter()
{
    FOriginalValue = Value();
    setText(fixedText(FOriginalValue));
}

void TAkNumEdit::afterEnter()
{
    selectAll();
    setEditing(true);
}

bool TAkNumEdit::leave()
{
    // Writing the value and reading it back makes the range check and the modified flag use the
    // amount at FDecimals decimals, even if the calculator delivered more.
    const Decimal value = Value();
    setText(fixedText(value));
    const Decimal rounded = Value();
    // Typing the original number again counts as unmodified.
    setModified(rounded != FOriginalValue);
    // On refusal the text is already reformatted, but the edit stays in its editing state.
    if (rejectOutOfRange(rounded))
        return false;
    setEditing(false);
    return true;
}

QString TAkNumEdit::paintedText() const
{
    return displayText(Value());
}

} // namespace controls
