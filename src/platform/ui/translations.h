#pragma once

class QTranslator;

namespace platform::ui {

// Loads Qt's own Brazilian Portuguese translations (the buttons of message boxes, context menus of edits,
// standard dialogs) into the application. Returns the translator, owned by the application, or nullptr when
// they are not installed (Debian package qt6-translations-l10n).
QTranslator *installQtTranslations();

} // namespace platform::ui
