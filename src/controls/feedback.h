#pragma once

#include <functional>

namespace controls {

// The default beep with which the controls refuse a key or a value. Tests replace the sound by a counter.
void beep();
// Installs a replacement for the sound (an empty function restores it) and returns the previous one.
std::function<void()> setBeepHandler(std::function<void()> handler);

} // namespace controls
