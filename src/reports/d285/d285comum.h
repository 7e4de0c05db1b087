#pragma once

#include "platform/data/fielddef.h"
#include "platform/report/layout.h"

#include <QString>

#include <stdexcept>

namespace reports::d285 {

// A field of an in-memory table.
platform::data::FieldDef campoDef(const QString &nome, platform::data::FieldType tipo, int tamanho = 0);

// Whether the program runs in debug mode: design mode, "kavo_debug.config" in the program's folder or the
// installation setting "ARQUIVO_DEBUG" (the switch file itself or the folder that holds "kavo_debug.config").
bool modoDepuracao();
// In debug mode the statement is also put on the clipboard.
void depuraSQL(const QString &sql);

// Gives the component (in the band or in a region) another name; false when there is none of that name.
bool renomeiaComponente(QList<platform::report::Component> &componentes, const QString &de, const QString &para);

// Sets the caption of a label or memo of the layout or of one of its subreports (a subreport's layout is copied
// and replaced); false when there is none of that name.
bool defineTexto(platform::report::Layout &layout, const QString &nome, const QString &texto);

// A print stopped before anything was printed, with the message the user is shown.
class ImpressaoInterrompida : public std::runtime_error
{
public:
    explicit ImpressaoInterrompida(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString())
        , m_mensagem(mensagem)
    {
    }
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace reports::d285
