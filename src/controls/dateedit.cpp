#include "dateedit.h"

#include "brazilianformat.h"
#include "datecalendar.h"
#include "daterules.h"
#include "editbutton.h"
#include "feedback.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QScreen>

#include <algorithm>

namespace controls {

DateEditBase::DateEditBase(EditButton *button, QWidget *parent)
    : ButtonEdit(button, parent)
{
}

void DateEditBase::setBaseChar(QChar baseChar)
{
    if (baseChar.isNull() || baseChar == FBaseChar)
        return;
    FBaseChar = baseChar;
    maskSettingsChanged();
}

void DateEditBase::setCentury(bool century)
{
    if (century == FCentury)
        return;
    FCentury = century;
    maskSettingsChanged();
    updateGeometry();
}

QSize DateEditBase::minimumSizeHint() const
{
    QSize size = ButtonEdit::minimumSizeHint();
    size.setWidth(std::max(size.width(), widthForText(daterules::emptyPattern(FCentury))));
    return size;
}

QSize DateEditBase::sizeHint() const
{
    QSize size = ButtonEdit::sizeHint();
    size.setWidth(minimumSizeHint().width());
    return size;
}

QString DateEditBase::currentMask() const
{
    return daterules::inputMask(FCentury, FBaseChar);
}

QString DateEditBase::normalizedText() const
{
    return daterules::normalize(text(), FOverCentury, daterules::today());
}

void DateEditBase::filterKey(QKeyEvent *event)
{
    // A digit typed into the empty mask (wherever the click put the cursor), or where the mask has no blank left
    // after the cursor (a click past the mask), fills its first blank.
    if (event->text().size() == 1 && event->text().at(0).isDigit() && !hasSelectedText() && !inputMask().isEmpty()) {
        const QString shown = displayText();
        const qsizetype primeiro = shown.indexOf(FBaseChar);
        const bool vazia = std::none_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); });
        if (primeiro >= 0 && (vazia || shown.indexOf(FBaseChar, cursorPosition()) < 0))
            setCursorPosition(int(primeiro));
    }
    if (event->text() == u".") {
        QKeyEvent separator(event->type(), Qt::Key_Slash, event->modifiers(), QString(brazil::dateSeparator));
        ButtonEdit::filterKey(&separator);
        event->setAccepted(separator.isAccepted());
        return;
    }
    ButtonEdit::filterKey(event);
}

bool DateEditBase::acceptTextOnLeaving()
{
    const QString normalized = normalizedText();
    const bool empty = daterules::isEmpty(normalized);
    const bool valid = daterules::isValid(normalized);
    if (!empty && !valid && !FAssumeDefault) {
        raiseDateError();
        return false;
    }
    if (!empty)
        setText(daterules::complete(normalized, FCentury, daterules::today()));
    return true;
}

void DateEditBase::raiseDateError()
{
    static const QMetaMethod errorSignal = QMetaMethod::fromSignal(&DateEditBase::OnDateError);
    if (isSignalConnected(errorSignal))
        Q_EMIT OnDateError();
    else
        beep();
}

void DateEditBase::openCalendar(TFrmDateEdCal &calendar, bool modal)
{
    calendar.popup(this, modal);
}

// TAkDateEdit

TAkDateEdit::TAkDateEdit(QWidget *parent)
    : DateEditBase(new TAkBtnDateEdit(nullptr), parent)
{
    connect(this, &QLineEdit::textChanged, this, &TAkDateEdit::textWasChanged);
}

QString TAkDateEdit::DateText() const
{
    return FDate.isNull() ? daterules::emptyPattern(FCentury) : daterules::format(FDate, FCentury);
}

void TAkDateEdit::setDateText(const QString &text)
{
    FDate = daterules::parse(daterules::normalize(text, FOverCentury, daterules::today()));
    showDate();
}

void TAkDateEdit::setDateValue(const QDate &date)
{
    FDate = date.isValid() ? date : QDate();
    showDate();
}

void TAkDateEdit::ShowCalendar()
{
    openCalendar(TFrmDateEdCal::instance(), true);
}

void TAkDateEdit::acceptCalendarDate(const QDate &date)
{
    setDateValue(date);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TAkDateEdit::applyMask()
{
    const QDate date = daterules::parse(normalizedText());
    clear();
    setInputMask(currentMask());
    setText(daterules::format(date, FCentury));
}

void TAkDateEdit::showDate()
{
    if (FDate.isNull()) {
        // An empty edit carries no mask until it is entered again.
        setInputMask(QString());
        clear();
        FDate = QDate();
    } else {
        const QDate date = FDate;
        if (FFocused && inputMask().isEmpty())
            setInputMask(currentMask());
        setText(daterules::format(date, FCentury));
    }
    if (hasFocus())
        selectAll();
    update();
}

void TAkDateEdit::textWasChanged()
{
    FDate = daterules::parse(normalizedText());
    if (!FSettingMask)
        Q_EMIT OnChange();
}

void TAkDateEdit::beforeEnter()
{
    FSettingMask = true;
    if (!FFocused)
        applyMask();
}

void TAkDateEdit::afterEnter()
{
    selectAll();
    setEditing(true);
    FSettingMask = false;
}

bool TAkDateEdit::leave()
{
    if (!acceptTextOnLeaving())
        return false;
    setEditing(false);
    FDate = daterules::parse(normalizedText());
    update();
    return true;
}

QString TAkDateEdit::paintedText() const
{
    return FDate.isNull() ? QString() : text();
}

void TAkDateEdit::maskSettingsChanged()
{
    applyMask();
    showDate();
}

} // namespace controls
