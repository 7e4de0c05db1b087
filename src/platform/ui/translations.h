#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

class QTranslator;

namespace platform::ui {

// Loads Qt's own Brazilian Portuguese translations (the buttons of message boxes, context menus of edits,
// standard dialogs) into the application, with the few texts of the file dialog they lack (the type of a
// folder). Returns the translator, owned by the application, or nullptr when they are not installed (Debian
// package qt6-translations-l10n).
QTranslator *installQtTranslations();

// Qt's own widgets (the file dialog's dates, sizes and file types) follow the system locale, which Qt reads from
// the environment when the application object is made. Made before it, this makes that locale Brazilian
// Portuguese for the whole run; `restore()`, called once the application object exists, gives the environment
// (inherited by the programs the application starts) and the C library's locale back as they were.
class BrazilianSystemLocale
{
public:
    BrazilianSystemLocale();
    ~BrazilianSystemLocale() { restore(); }
    BrazilianSystemLocale(const BrazilianSystemLocale &) = delete;
    BrazilianSystemLocale &operator=(const BrazilianSystemLocale &) = delete;

    void restore();

private:
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
    bool m_restored = false;
};

} // namespace platform::ui
