#pragma once

namespace reports::d285 {

// Registers every Deliberation-285 screen with the main window under the class names of the launcher's rows: the
// launcher, each model's option form, the Cessão Onerosa registration and the signature screen; printed models go
// to the preview.
void registerScreens285();

} // namespace reports::d285
