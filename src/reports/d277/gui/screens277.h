#pragma once

namespace reports::d277 {

// Registers every Deliberation-277 screen with the main window under the class names of the launcher's rows: the
// launcher, each model's option form or direct print, and the Deliberation-200 annexes.
void registerScreens277();

} // namespace reports::d277
