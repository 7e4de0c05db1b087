/*
 * Runs a pocket calculator's logic without any user interface. Typed characters collect as text in
 * m_entry, the left operand waits in m_accumulator, and an operator key stores the operation until
 * the next operator or equals applies it. FEnterChanged tells whether something was typed since
 * the last operation, and m_display follows each step.
 */
#include "calculatorengine.h"

#include "brazilianformat.h"
#include "decimalarithmetic.h"
#include "numberrules.h"

namespace controls {

namespace {

constexpr int significantDigits = 15;

using platform::data::Decimal;

// The limit is fifteen whole digits: 999999999999999 is still shown, one more gives the error
// text.
bool tooLarge(const Decimal &value)
{
    return decimalarithmetic::absolute(value) >= Decimal { 1'000'000'000'000'000, 0 };
}

} // namespace

void CalculatorEngine::open(const Decimal &value)
{
    clearAll();
    FEnterChanged = false;
    // The opening value becomes the left operand and not an entry, so opening with 50 and pressing
    // +, 1, 0, = gives 60.
    m_accumulator = value;
    m_display = numberrules::general(value);
}

void CalculatorEngine::clearAll()
{
    m_accumulator = Decimal();
    m_entry.clear();
    m_operator = Operator::None;
    m_display = QStringLiteral("0");
}

void CalculatorEngine::clearEntry()
{
    m_entry.clear();
    m_display = QStringLiteral("0");
}

void CalculatorEngine::typeEntry(QChar c)
{
    if (c == u'\b') {
        if (m_entry.isEmpty())
            return;
        m_entry.chop(1);
        m_display = m_entry.isEmpty() ? QStringLiteral("0") : m_entry;
        return;
    }
    const bool digit = c >= u'0' && c <= u'9';
    const bool separator = c == brazil::decimalSeparator && !m_entry.contains(brazil::decimalSeparator);
    if (!digit && !separator)
        return;
    if (m_entry.size() >= maxEntryLength)
        return;
    m_entry.append(c);
    FEnterChanged = true;
    m_display = m_entry;
}

void CalculatorEngine::pressOperator(Operator op)
{
    // Operations run from left to right without precedence: 2 + 3 × 4 = gives 20, because pressing
    // × first turns 2 + 3 into 5. A second operator pressed with nothing typed between only
    // replaces the first.
    if (FEnterChanged && m_operator != Operator::None) {
        applyPending();
        showAccumulator();
        m_entry.clear();
    } else if (m_accumulator.unscaled == 0 || !m_entry.isEmpty()) {
        m_accumulator = entryValue();
        m_entry.clear();
    }
    m_operator = op;
    FEnterChanged = false;
}

void CalculatorEngine::pressEquals()
{
    if (!FEnterChanged || m_operator == Operator::None)
        return;
    applyPending();
    showAccumulator();
    m_entry.clear();
    m_operator = Operator::None;
    FEnterChanged = false;
}

void CalculatorEngine::pressSign()
{
    // While a number is being typed the sign changes in its text; after a result or an opening
    // value it is the accumulator that is negated.
    if (m_accumulator.unscaled == 0 || !m_entry.isEmpty()) {
        if (m_entry.isEmpty())
            return;
        if (m_entry.startsWith(u'-'))
            m_entry.remove(0, 1);
        else
            m_entry.prepend(u'-');
        m_display = m_entry;
        return;
    }
    m_accumulator = -m_accumulator;
    showAccumulator();
}

void CalculatorEngine::pressPercent()
{
    if (m_entry.isEmpty())
        return;
    // The percentage is taken of the accumulator and becomes the new entry: 200 + 10 % puts 20 in
    // the entry, and equals then gives 220.
    const std::optional<Decimal> share = decimalarithmetic::divide(entryValue(), Decimal { 100, 0 });
    const std::optional<Decimal> result = share ? decimalarithmetic::multiply(*share, m_accumulator) : std::nullopt;
    if (!result) {
        clearAll();
        m_display = errorText();
        return;
    }
    m_entry = numberrules::general(decimalarithmetic::roundedToSignificant(*result, significantDigits))
                  .left(maxEntryLength);
    m_display = m_entry;
}

Decimal CalculatorEngine::entryValue() const
{
    // Text that cannot be read as a number counts as zero.
    return numberrules::read(m_entry).value_or(Decimal());
}

void CalculatorEngine::applyPending()
{
    const Decimal x = entryValue();
    std::optional<Decimal> result;
    switch (m_operator) {
    case Operator::Add:
        result = decimalarithmetic::add(m_accumulator, x);
        break;
    case Operator::Subtract:
        result = decimalarithmetic::subtract(m_accumulator, x);
        break;
    case Operator::Multiply:
        result = decimalarithmetic::multiply(m_accumulator, x);
        break;
    case Operator::Divide:
        result = decimalarithmetic::divide(m_accumulator, x);
        break;
    case Operator::None:
        return;
    }
    if (!result) {
        // Division by zero or a result beyond any amount: the calculator starts over and shows the error.
        clearAll();
        m_display = errorText();
        return;
    }
    // Rounding each result to fifteen significant digits keeps long chains of operations from
    // gathering ever more decimals.
    m_accumulator = decimalarithmetic::roundedToSignificant(*result, significantDigits);
}

void CalculatorEngine::showAccumulator()
{
    // applyPending() may just have put the error text on the display; writing the cleared
    // accumulator over it would hide the error behind a zero.
    if (displayIsError())
        return;
    m_display = tooLarge(m_accumulator) ? errorText() : numberrules::general(m_accumulator);
}

} // namespace controls
