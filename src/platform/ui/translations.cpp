#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace platform::ui {

namespace {

const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

// Qt's translations and, for the texts they lack, the program's own.
class QtTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(
        const char *context, const char *sourceText, const char *disambiguation = nullptr, int n = -1) const override
    {
        const QString translated = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!translated.isEmpty() || qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return translated;
        static const QList<std::pair<const char *, QString>> fileTypes = { { "Folder", QStringLiteral("Pasta") },
            { "File Folder", QStringLiteral("Pasta de arquivos") }, { "Drive", QStringLiteral("Unidade") },
            { "Shortcut", QStringLiteral("Atalho") }, { "Unknown", QStringLiteral("Desconhecido") } };
        for (const auto &[source, text] : fileTypes) {
            if (qstrcmp(sourceText, source) == 0)
                return text;
        }
        return translated;
    }
};

const char *const localeVariables[] = { "LC_ALL", "LANG" };

} // namespace

QTranslator *installQtTranslations()
{
    auto *translator = new QtTranslator(QCoreApplication::instance());
    // The program speaks Brazilian Portuguese whatever the process locale says.
    if (!translator->load(
            brazil, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    QLocale::setDefault(brazil);
    return translator;
}

BrazilianSystemLocale::BrazilianSystemLocale()
{
    for (const char *variable : localeVariables) {
        m_saved.append({ variable,
            qEnvironmentVariableIsSet(variable) ? std::optional<QByteArray>(qgetenv(variable)) : std::nullopt });
    }
    // LC_ALL outranks every category Qt reads.
    qputenv("LC_ALL", "pt_BR.UTF-8");
    qputenv("LANG", "pt_BR.UTF-8");
}

void BrazilianSystemLocale::restore()
{
    if (m_restored)
        return;
    m_restored = true;
    for (const auto &[variable, value] : std::as_const(m_saved)) {
        if (value)
            qputenv(variable.constData(), *value);
        else
            qunsetenv(variable.constData());
    }
    std::setlocale(LC_ALL, "");
}

} // namespace platform::ui
