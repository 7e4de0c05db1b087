#pragma once

namespace app {

// Registers the screens of every subsystem (core::registraTela), as the program does before its main window exists.
void registerProgramScreens();

} // namespace app
