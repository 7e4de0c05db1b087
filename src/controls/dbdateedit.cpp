/*
 * Binds a masked date edit to one dataset field through a data link. The link calls back to show
 * the field's value, to follow the dataset's edit state and to write the text into the field. A
 * key that would change the text first has to get the dataset into edit mode, and a text change
 * not caused by showing data is reported to the link as a modification. On leaving, the text is
 * checked before the link is asked to update the record.
 */
#include "dbdateedit.h"

#include "datecalendar.h"
#include "daterules.h"
#include "editbutton.h"

#include "platform/os/abort.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace controls {

namespace {

// Keys that change the text of an edit (and so need the dataset in edit mode first).
bool changesText(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo)
        || event->matches(QKeySequence::Redo) || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    // A printable character typed with Ctrl, Alt or Meta counts as a command, not as text.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return !command && !event->text().isEmpty() && event->text().at(0).isPrint();
}

} // namespace

TAkDBDateEdit::TAkDBDateEdit(QWidget *parent)
    : DateEditBase(new TAkBtnDBDateEdit(nullptr), parent)
    , FDataLink({ [this] { dataChange(); }, [this] { editingChange(); }, [this] { updateData(); } })
{
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Text set by dataChange comes from the field itself, so it must not be reported to the
        // link as a user's change.
        if (m_showingData)
            return;
        FDataLink.modified();
        Q_EMIT OnChange();
    });
}

QDate TAkDBDateEdit::DateValue() const
{
    return daterules::parse(normalizedText());
}

bool TAkDBDateEdit::buttonActive() const
{
    return EnabledBtn() && FDataLink.field() != nullptr;
}

void TAkDBDateEdit::paintEvent(QPaintEvent *event)
{
    // The button can act only for a linked field.
    FButton->setEnabled(FDataLink.field() != nullptr);
    DateEditBase::paintEvent(event);
}

QString TAkDBDateEdit::paintedText() const
{
    // An empty or invalid date is painted as nothing, so the bare mask does not show.
    if (!FDataLink.active())
        return {};
    return DateValue().isNull() ? QString() : text();
}

void TAkDBDateEdit::dataChange()
{
    // The flag covers both the mask and the text change, since either can fire textChanged. The
    // mask is set before the text so that the date is laid out under the right one, and it is
    // removed when no field is linked.
    m_showingData = true;
    const platform::data::Field *linked = FDataLink.field();
    const QString mask = linked ? currentMask() : QString();
    if (inputMask() != mask)
        setInputMask(mask);
    showLinkedText(
        *this, FDataLink, linked && !linked->isNull() ? daterules::format(linked->asDate(), FCentury) : QString());
    m_showingData = false;
    update();
}

void TAkDBDateEdit::editingChange()
{
    setReadOnly(!FDataLink.editing());
}

void TAkDBDateEdit::updateData()
{
    platform::data::Field *linked = FDataLink.field();
    if (!linked)
        return;
    // An empty text sets the field to null. Otherwise the text is completed, so 31/04/2024 is
    // stored as 30/04/2024 when AssumeDefault is on. Completion uses the four-digit year whatever
    // Century says, because parse reads four year digits.
    const QString normalized = normalizedText();
    if (daterules::isEmpty(normalized)) {
        linked->clear();
        return;
    }
    // The refused date abandons the save that asked for it (the change stays pending in the edit).
    if (!daterules::isValid(normalized) && !FAssumeDefault) {
        raiseDateError();
        throw platform::Abort();
    }
    linked->setAsDate(daterules::parse(daterules::complete(normalized, true, daterules::today())));
}

void TAkDBDateEdit::filterKey(QKeyEvent *event)
{
    // When the dataset refuses edit mode the key is swallowed here, so the text cannot drift away
    // from the field.
    if (changesText(event) && !FDataLink.editing() && !FDataLink.edit()) {
        event->accept();
        return;
    }
    DateEditBase::filterKey(event);
}

void TAkDBDateEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Cut, paste and delete from the menu need the dataset in edit mode like typing does.
    if (FDataLink.canModify() && !FDataLink.editing())
        FDataLink.edit();
    DateEditBase::contextMenuEvent(event);
}

void TAkDBDateEdit::returnOrEscape(QKeyEvent *event)
{
    returnOrEscapeLinked(*this, FDataLink, event, [this] { return acceptTextOnLeaving(); });
}

void TAkDBDateEdit::beforeEnter()
{
    setEditing(true);
    dataChange();
}

void TAkDBDateEdit::afterEnter()
{
    selectAll();
    update();
}

bool TAkDBDateEdit::leave()
{
    // The text is settled before the record is updated. If the update throws, focus returns to
    // this control and the exception travels on; the editing state is then still set, so the user
    // can correct the entry.
    if (!acceptTextOnLeaving())
        return false;
    try {
        FDataLink.updateRecord();
    } catch (...) {
        takeFocusBack();
        throw;
    }
    setEditing(false);
    setCursorPosition(0);
    return true;
}

void TAkDBDateEdit::ShowCalendar()
{
    // Without auto edit the calendar opens only if the dataset is already being edited, as a
    // chosen date could not be taken over otherwise.
    if (!FDataLink.field() || (!FDataLink.autoEdit() && !FDataLink.editing()))
        return;
    openCalendar(TFrmDBDateEdCal::instance(), false);
}

void TAkDBDateEdit::acceptCalendarDate(const QDate &date)
{
    // Edit mode comes first; if it is refused, the text stays as it was. The new text then passes
    // through textChanged as a typed one does, leaving the field to be written later by
    // updateData.
    if (!FDataLink.edit())
        return;
    setFocus(Qt::OtherFocusReason);
    setText(daterules::format(date, FCentury));
    selectAll();
}

} // namespace controls
