#pragma once

#include "buttonedit.h"

#include <QDate>

namespace controls {

class TFrmDateEdCal;

// What the two date edits share: the mask of "dd/mm/yyyy" (or "dd/mm/yy"), the completion of a partly typed
// date, the refusal of an invalid one and the calendar button. The empty date is the null QDate.
class DateEditBase : public ButtonEdit
{
    Q_OBJECT
    Q_PROPERTY(bool AssumeDefault READ AssumeDefault WRITE setAssumeDefault)
    Q_PROPERTY(bool AutoHideCalendar READ AutoHideCalendar WRITE setAutoHideCalendar)
    Q_PROPERTY(QChar BaseChar READ BaseChar WRITE setBaseChar)
    Q_PROPERTY(bool Century READ Century WRITE setCentury)
    Q_PROPERTY(int OverCentury READ OverCentury WRITE setOverCentury)

public:
    bool AssumeDefault() const { return FAssumeDefault; }
    void setAssumeDefault(bool assume) { FAssumeDefault = assume; }
    bool AutoHideCalendar() const { return FAutoHideCalendar; }
    void setAutoHideCalendar(bool autoHide) { FAutoHideCalendar = autoHide; }
    QChar BaseChar() const { return FBaseChar; }
    // The null character is refused.
    void setBaseChar(QChar baseChar);
    bool Century() const { return FCentury; }
    void setCentury(bool century);
    int OverCentury() const { return FOverCentury; }
    // 0..99; 0 switches the pivot off.
    void setOverCentury(int overCentury) { FOverCentury = std::clamp(overCentury, 0, 99); }

    // Wide enough for the whole date ("00/00/0000") and the button.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    virtual QDate DateValue() const = 0;
    bool DateEmpty() const { return DateValue().isNull(); }
    virtual void ShowCalendar() = 0;

    // The calendar accepted a date for this edit.
    virtual void acceptCalendarDate(const QDate &date) = 0;

Q_SIGNALS:
    // When connected, runs instead of the beep on an invalid date.
    void OnDateError();

protected:
    DateEditBase(EditButton *button, QWidget *parent);

    void openPopup() override { ShowCalendar(); }
    void filterKey(QKeyEvent *event) override;
    // The mask of the current settings.
    QString currentMask() const;
    QString normalizedText() const;
    // The leaving rule: a valid text is completed, an empty one accepted, an invalid one completed with
    // `AssumeDefault` or refused (date error). False when refused.
    bool acceptTextOnLeaving();
    void raiseDateError();
    // Re-applies the mask after `BaseChar` or `Century` changed.
    virtual void maskSettingsChanged() = 0;
    // Positions and opens the calendar of this edit kind.
    void openCalendar(TFrmDateEdCal &calendar, bool modal);

    bool FAssumeDefault = true;
    bool FAutoHideCalendar = true;
    QChar FBaseChar = u'_';
    bool FCentury = true;
    int FOverCentury = 0;
};

// The date edit holding its own date.
class TAkDateEdit : public DateEditBase
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QString DateText READ DateText WRITE setDateText)
    Q_PROPERTY(QDate DateValue READ DateValue WRITE setDateValue)

public:
    explicit TAkDateEdit(QWidget *parent = nullptr);

    // The date in display form, or the empty pattern ("00/00/0000").
    QString DateText() const;
    // Normalised, parsed and shown.
    void setDateText(const QString &text);
    QDate DateValue() const override { return FDate; }
    void setDateValue(const QDate &date);
    void ShowCalendar() override;
    void acceptCalendarDate(const QDate &date) override;
    QString paintedText() const override;

protected:
    void beforeEnter() override;
    void afterEnter() override;
    bool leave() override;
    void maskSettingsChanged() override;

private:
    void applyMask();
    void showDate();
    void textWasChanged();

    QDate FDate;
    bool FSettingMask = false;
};

} // namespace controls
