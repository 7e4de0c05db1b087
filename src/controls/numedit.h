#pragma once

#include "buttonedit.h"

#include <platform/data/decimal.h>

namespace controls {

namespace numerickeys {
struct Settings;
}

// What the two numeric edits share: the key filter (digits, one decimal separator, the minus sign as a toggle,
// a fixed number of decimals), the paste of a number, the range check on leaving and the calculator button.
// Amounts are exact decimals; the separators are the Brazilian ones.
class NumEditBase : public ButtonEdit
{
    Q_OBJECT
    Q_PROPERTY(bool AutoHideCalculator READ AutoHideCalculator WRITE setAutoHideCalculator)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)

public:
    using Decimal = platform::data::Decimal;

    bool AutoHideCalculator() const { return FAutoHideCalculator; }
    void setAutoHideCalculator(bool autoHide) { FAutoHideCalculator = autoHide; }
    int Decimals() const { return FDecimals; }
    virtual void setDecimals(int decimals) = 0;
    Decimal MinValue() const { return FMinValue; }
    void setMinValue(const Decimal &value) { FMinValue = value; }
    Decimal MaxValue() const { return FMaxValue; }
    void setMaxValue(const Decimal &value) { FMaxValue = value; }
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);

    // The number of the current text (0 for an empty text).
    virtual Decimal Value() const;
    virtual void ShowCalculator() = 0;
    // The calculator's OK with the text of its display.
    virtual void acceptCalculatorText(const QString &text) = 0;

    // Pastes the clipboard's text as a number through the key filter.
    void pasteNumber();

Q_SIGNALS:
    // When connected, runs instead of the beep when the value is out of range on leaving.
    void OnOutOfRange();

protected:
    NumEditBase(EditButton *button, QWidget *parent);

    void openPopup() override { ShowCalculator(); }
    void filterKey(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // False when the text may not change now (a data-aware edit asks its field to edit first).
    virtual bool prepareChange() { return !isReadOnly(); }
    virtual bool dataAware() const { return false; }
    // True when a range is set (not both 0) and the value is outside it; runs the out-of-range reaction.
    bool rejectOutOfRange(const Decimal &value);
    QString fixedText(const Decimal &value) const;
    QString displayText(const Decimal &value) const;
    numerickeys::Settings keySettings() const;

    bool FAutoHideCalculator = true;
    int FDecimals = 2;
    Decimal FMinValue;
    Decimal FMaxValue;
    bool FShowSeparator = true;

private:
    // Whether one more character fits in the width left for the text.
    bool fits(const QString &text, QChar key) const;
    void applyKey(QChar key, QKeyEvent *event);
};

// The numeric edit holding its own value.
class TAkNumEdit : public NumEditBase
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)

public:
    explicit TAkNumEdit(QWidget *parent = nullptr);

    void setDecimals(int decimals) override;
    void setValue(const Decimal &value);
    void ShowCalculator() override;
    void acceptCalculatorText(const QString &text) override;
    QString paintedText() const override;

protected:
    void beforeEnter() override;
    void afterEnter() override;
    bool leave() override;

private:
    Decimal FOriginalValue;
};

} // namespace controls
