#pragma once

namespace platform::ui {

// On a platform without a display (Qt's offscreen platform) nobody sees the program's windows: from then on every
// window and message box the program shows is announced on the standard error, one line each ("Window shown:
// <title>", "Message shown: <caption>: <text>"), so that whoever started it from a terminal knows where it stands.
// Does nothing on a platform with a display.
void announceWindowsWithoutDisplay();

} // namespace platform::ui
