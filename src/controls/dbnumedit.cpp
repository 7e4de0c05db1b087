/*
 * Links a numeric edit to one dataset field in both directions through FDataLink, whose three
 * callbacks are given in the constructor. dataChange() turns the field value into text,
 * editingChange() makes read-only follow the dataset's edit mode, and updateData() range-checks
 * the amount before it reaches the field. m_showingData separates text set by the control from
 * text changed by the user.
 */
#include "dbnumedit.h"

#include "editbutton.h"
#include "numberrules.h"
#include "numcalculator.h"
#include "systemcolors.h"

#include "platform/os/abort.h"

#include <QKeyEvent>

namespace controls {

using platform::data::FieldType;

TAkDBNumEdit::TAkDBNumEdit(QWidget *parent)
    : NumEditBase(new TAkBtnDBNumEdit(nullptr), parent)
    , FDataLink({ [this] { dataChange(); }, [this] { editingChange(); }, [this] { updateData(); } })
{
    // Typing stays blocked until editingChange() sees the dataset in edit mode.
    setReadOnly(true);
    // Text written by dataChange() must not count as an edit, or merely showing a record would
    // mark it as modified.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_showingData)
            return;
        FDataLink.modified();
        Q_EMIT OnChange();
    });
}

void TAkDBNumEdit::setDecimals(int decimals)
{
    FDecimals = std::clamp(decimals, 0, 255);
    dataChange();
}

NumEditBase::Decimal TAkDBNumEdit::fieldValue() const
{
    const platform::data::Field *linked = FDataLink.field();
    if (!linked || linked->isNull())
        return {};
    // The scale follows the field type: the field's own for Bcd, a fixed one for Currency, none
    // for integers. A Float takes FDecimals places but at most 15, about what a double holds:
    // FDecimals 2 gives 2, 20 gives 15.
    switch (linked->dataType()) {
    case FieldType::Bcd:
        return linked->value().toDecimal(linked->definition().scale);
    case FieldType::Currency:
        return linked->value().toDecimal(platform::data::Currency::scale);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return Decimal { linked->asLargeInt(), 0 };
    case FieldType::Float:
        return linked->value().toDecimal(std::min(FDecimals, 15));
    default:
        // Text that is no number reads as the rule for pasted text reads it.
        return numberrules::read(linked->asString()).value_or(Decimal());
    }
}

void TAkDBNumEdit::dataChange()
{
    m_showingData = true;
    QString shown;
    if (FDataLink.field()) {
        const Decimal value = fieldValue();
        // Plain digits are shown only while the focused field can be modified; otherwise the text
        // has thousands separators.
        shown = FFocused && FDataLink.canModify() ? fixedText(value) : numberrules::withThousands(value, FDecimals);
    }
    showLinkedText(*this, FDataLink, shown);
    m_showingData = false;
    update();
}

void TAkDBNumEdit::editingChange()
{
    setReadOnly(!FDataLink.editing());
}

void TAkDBNumEdit::updateData()
{
    platform::data::Field *linked = FDataLink.field();
    if (!linked)
        return;
    const Decimal value = Value();
    // An amount out of range abandons the save that asked for it (the change stays pending in the edit).
    if (rejectOutOfRange(value))
        throw platform::Abort();
    linked->setValue(platform::data::Value(value));
}

bool TAkDBNumEdit::prepareChange()
{
    return FDataLink.editing() || FDataLink.edit();
}

bool TAkDBNumEdit::buttonActive() const
{
    return EnabledBtn() && FDataLink.field() != nullptr;
}

void TAkDBNumEdit::paintEvent(QPaintEvent *event)
{
    FButton->setEnabled(EnabledBtn() && FDataLink.field() != nullptr);
    NumEditBase::paintEvent(event);
}

QColor TAkDBNumEdit::disabledTextColor() const
{
    return colors::clGray();
}

QString TAkDBNumEdit::paintedText() const
{
    // An inactive link paints nothing rather than a zero.
    if (!FDataLink.active())
        return {};
    return displayText(Value());
}

void TAkDBNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (FDataLink.canModify() && !FDataLink.editing())
        FDataLink.edit();
    NumEditBase::contextMenuEvent(event);
}

void TAkDBNumEdit::returnOrEscape(QKeyEvent *event)
{
    returnOrEscapeLinked(*this, FDataLink, event, [this] { return !rejectOutOfRange(Value()); });
}

void TAkDBNumEdit::beforeEnter()
{
    setEditing(true);
    dataChange();
}

void TAkDBNumEdit::afterEnter()
{
    // Selecting has to follow the reload in beforeEnter(), because setting a line edit's text
    // clears its selection.
    selectAll();
    update();
}

bool TAkDBNumEdit::leave()
{
    // Returning here, before setEditing(false), keeps the control in its editing state with the
    // rejected text.
    if (FDataLink.active() && rejectOutOfRange(Value()))
        return false;
    try {
        FDataLink.updateRecord();
    } catch (...) {
        // A failed update puts the user back in this edit, and the caller still gets the
        // exception.
        takeFocusBack();
        throw;
    }
    setEditing(false);
    dataChange();
    setCursorPosition(0);
    return true;
}

void TAkDBNumEdit::ShowCalculator()
{
    if (!FDataLink.field() || (!FDataLink.autoEdit() && !FDataLink.editing()))
        return;
    TFrmDBNumEdCalc::instance().popup(this, false);
}

void TAkDBNumEdit::acceptCalculatorText(const QString &text)
{
    setFocus(Qt::OtherFocusReason);
    // setText() works even on a read-only line edit, so the result is taken only if the dataset
    // enters edit mode. The change then passes through the textChanged handler like typed text.
    if (FDataLink.edit())
        setText(text);
    selectAll();
}

} // namespace controls
