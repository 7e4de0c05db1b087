/*
 * Decides what one character does to a number being edited, without touching a widget. filter
 * tests room first, then permission, then the rules for sign, separator and digits, while type and
 * toggleSign build the changed text. Nothing is kept between calls; the caller applies the
 * returned state.
 */
#include "numerickeys.h"

#include "brazilianformat.h"
#include "numberrules.h"

namespace controls::numerickeys {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Goes by the number, not the character: -0,00 is not negative, nor is an unreadable text.
bool isNegative(const QString &text)
{
    const auto number = numberrules::read(text);
    return number && number->unscaled < 0;
}

bool isZero(const QString &text)
{
    const auto number = numberrules::read(text);
    return !number || number->unscaled == 0;
}

// Replaces the selection (or inserts at the caret) with the character.
Result type(const EditState &before, QChar key)
{
    EditState state = before;
    state.text.replace(state.cursor, state.selectionLength, key);
    state.cursor += 1;
    state.selectionLength = 0;
    // A digit that would make the amount unreadable (more than 18 integer digits) is refused.
    if (!numberrules::read(state.text))
        return { Outcome::Refused, before };
    return { Outcome::Typed, state };
}

Result toggleSign(EditState state)
{
    // With the caret at 3, -5,00 becomes 5,00 with the caret at 2, so it keeps its place among the
    // digits. Zero gets no sign.
    if (isNegative(state.text)) {
        state.text.remove(0, 1);
        state.cursor = std::max(state.cursor - 1, 0);
    } else if (!isZero(state.text)) {
        state.text.prepend(u'-');
        state.cursor += 1;
    }
    state.selectionLength = 0;
    return { Outcome::Consumed, state };
}

} // namespace

Result filter(const EditState &state, QChar key, const Settings &settings)
{
    const QChar separator = brazil::decimalSeparator;
    const bool widthKey = key == u',' || key == u'-' || key == u'.' || isDigit(key);
    // A selection makes room by being replaced, so it skips the width test. A minus that would
    // remove the sign passes even when the edit is full.
    if (widthKey && state.selectionLength == 0 && settings.fits && !settings.fits(key)
        && !(key == u'-' && isNegative(state.text)))
        return { Outcome::Dropped, state };

    if (key == u',' || key == u'.')
        key = separator;
    const bool allowed = key == copy || key == backspace || key == paste || key == cut || key == separator
        || key == u'-' || isDigit(key) || (settings.dataAware && key == escape);
    if (!allowed)
        return { Outcome::Refused, state };
    // Nothing may be typed in front of the minus sign.
    if (isNegative(state.text) && state.selectionLength == 0 && state.cursor == 0 && key != u'-')
        return { Outcome::Refused, state };
    if (key == separator && settings.decimals == 0)
        return { Outcome::Refused, state };

    if (key == backspace || key == copy || key == paste || key == cut || key == escape)
        return { Outcome::PassOn, state };

    // An empty text counts as wholly selected too, so a minus typed there starts a new number.
    if (key == u'-')
        return state.allSelected() ? type(state, key) : toggleSign(state);

    const qsizetype separatorAt = state.text.indexOf(separator);
    if (key == separator) {
        if (state.allSelected())
            return type(state, key);
        // The existing separator stays and the caret jumps behind it: in 12,34 it lands at 3.
        if (separatorAt >= 0) {
            EditState moved = state;
            moved.cursor = int(separatorAt) + 1;
            moved.selectionLength = 0;
            return { Outcome::Consumed, moved };
        }
        // Digits that would exceed the decimals are cut first: 12345 with the caret at 1 and two
        // decimals becomes 123, then 1,23.
        EditState cutState = state;
        if (cutState.text.size() - cutState.cursor > settings.decimals) {
            cutState.text.truncate(cutState.cursor + settings.decimals);
            cutState.selectionLength = std::min(cutState.selectionLength, int(cutState.text.size()) - cutState.cursor);
        }
        return type(cutState, key);
    }

    // A digit.
    if (state.selectionLength == 0 && separatorAt >= 0 && state.cursor > separatorAt
        && state.text.size() - separatorAt - 1 >= settings.decimals) {
        // With the decimals full, a digit at the end is refused, and one further left pushes out
        // the last: 1,23 with the caret at 2 and a 9 gives 1,92.
        if (state.cursor >= state.text.size())
            return { Outcome::Refused, state };
        EditState shortened = state;
        shortened.text.chop(1);
        return type(shortened, key);
    }
    return type(state, key);
}

} // namespace controls::numerickeys
