#pragma once

#include <QString>

#include <functional>

// The key filter of the numeric edits: what a typed character does to the text, the caret and the selection.
namespace controls::numerickeys {

// Control characters as the filter sees them.
inline constexpr QChar backspace = u'\b';
inline constexpr QChar copy = QChar(0x03);
inline constexpr QChar paste = QChar(0x16);
inline constexpr QChar cut = QChar(0x18);
inline constexpr QChar escape = QChar(0x1B);

struct EditState
{
    QString text;
    int cursor = 0; // caret position; the selection starts here when there is one
    int selectionLength = 0;

    bool allSelected() const { return selectionLength == text.size(); }
};

enum class Outcome {
    Typed, // the key went into the text (state updated)
    Consumed, // the key acted without being typed (state may be updated)
    PassOn, // backspace and the clipboard keys: the edit's own handling
    Dropped, // silently ignored (no room)
    Refused, // ignored with a beep
};

struct Result
{
    Outcome outcome;
    EditState state;
};

struct Settings
{
    int decimals = 2;
    bool dataAware = false;
    // Whether one more character of this kind still fits in the control's width; unset: always.
    std::function<bool(QChar)> fits;
};

// Runs one typed character through the filter. "," and "." both stand for the decimal separator.
Result filter(const EditState &state, QChar key, const Settings &settings);

} // namespace controls::numerickeys
