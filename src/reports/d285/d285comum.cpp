/*
 * Helpers the Deliberation 285 reports share: field definitions, a debug switch that decides
 * whether a statement reaches the clipboard, and changes to a report layout by component name. The
 * layout searches go down through child components and stop at the first success, returning
 * whether there was one.
 */
#include "d285comum.h"

#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/sharedmodules.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace reports::d285 {

platform::data::FieldDef campoDef(const QString &nome, platform::data::FieldType tipo, int tamanho)
{
    platform::data::FieldDef def;
    def.name = nome;
    def.type = tipo;
    def.size = tamanho;
    return def;
}

bool modoDepuracao()
{
    const QString arquivo = QStringLiteral("kavo_debug.config");
    core::Tdm *central = core::dm();
    // Without a central data module only the marker file and the setting count. The folder and
    // file name are joined as they are, so programFolder has to end in a separator.
    if ((central && central->AbreDesenv) || QFileInfo::exists(core::hostEnvironment().programFolder + arquivo))
        return true;
    const QString chave = core::installationSetting(QStringLiteral("ARQUIVO_DEBUG"), QString()).trimmed();
    if (chave.isEmpty())
        return false;
    // With the setting at a folder "cfg", "cfg/kavo_debug.config" must exist; with it at a file,
    // whatever its name, that file is enough. A path that does not exist gives false.
    const QFileInfo informacao(chave);
    return informacao.isDir() ? QFileInfo::exists(QDir(chave).filePath(arquivo)) : informacao.isFile();
}

void depuraSQL(const QString &sql)
{
    // The clipboard needs a GUI application, so a console run leaves here before the debug files
    // are looked up.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !modoDepuracao())
        return;
    QGuiApplication::clipboard()->setText(sql);
}

bool renomeiaComponente(QList<platform::report::Component> &componentes, const QString &de, const QString &para)
{
    for (platform::report::Component &c : componentes) {
        // The component itself is compared before its children, ignoring case; a second component
        // of the same name keeps its name.
        if (c.name.compare(de, Qt::CaseInsensitive) == 0) {
            c.name = para;
            return true;
        }
        if (renomeiaComponente(c.children, de, para))
            return true;
    }
    return false;
}

namespace {

bool defineTextoEm(QList<platform::report::Component> &componentes, const QString &nome, const QString &texto)
{
    for (platform::report::Component &c : componentes) {
        if (c.type == platform::report::ComponentType::Subreport && c.subreport) {
            // Other holders of the shared layout keep their caption. The copy is put in place only
            // once the text was found; for a label two subreports deep, the inner copy goes into
            // the outer copy, which then replaces the original.
            auto copia = std::make_shared<platform::report::Layout>(*c.subreport);
            if (defineTexto(*copia, nome, texto)) {
                c.subreport = copia;
                return true;
            }
        }
        if (defineTextoEm(c.children, nome, texto))
            return true;
    }
    return false;
}

} // namespace

bool defineTexto(platform::report::Layout &layout, const QString &nome, const QString &texto)
{
    // The layout's own components come first; subreports are searched only when this fails.
    if (layout.setText(nome, texto))
        return true;
    for (platform::report::Band *band : layout.bands()) {
        if (defineTextoEm(band->components, nome, texto))
            return true;
    }
    return false;
}

} // namespace reports::d285
