#pragma once

#include <platform/data/decimal.h>

#include <QString>

namespace controls {

// The four-function calculator behind the numeric edits' pop-up: an accumulator, the entry being typed and a
// pending operator. Results are exact decimals rounded to 15 significant digits; "E" stands for an error
// (division by zero, a result of 1e15 or more in magnitude).
class CalculatorEngine
{
public:
    using Decimal = platform::data::Decimal;

    enum class Operator { None, Add, Subtract, Multiply, Divide };

    static constexpr int maxEntryLength = 14;

    // Reset, then the accumulator takes the edit's value and the display shows it.
    void open(const Decimal &value);
    // Accumulator 0, no entry, no operator.
    void clearAll();
    // Empties the entry; the display shows "0".
    void clearEntry();

    // A digit, the decimal separator "," (ignored when the entry holds one) or backspace ('\b').
    void typeEntry(QChar c);
    void pressOperator(Operator op);
    void pressEquals();
    void pressSign();
    void pressPercent();

    QString display() const { return m_display; }
    bool displayIsError() const { return m_display == errorText(); }
    static QString errorText() { return QStringLiteral("E"); }

    Decimal accumulator() const { return m_accumulator; }
    QString entry() const { return m_entry; }
    Operator pendingOperator() const { return m_operator; }

private:
    Decimal entryValue() const;
    void applyPending();
    void showAccumulator();

    bool FEnterChanged = false;
    QString m_entry;
    Operator m_operator = Operator::None;
    Decimal m_accumulator;
    QString m_display = QStringLiteral("0");
};

} // namespace controls
