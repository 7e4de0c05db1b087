/*
 * Puts the 2026 generator behind the shared XML generator screen and registers that screen by name
 * for later creation.
 */
#include "sigfis/xml2026/gui/ugeraarquivoxml2026.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"

using namespace Qt::StringLiterals;

namespace sigfis::xml2026 {

TfrmGeraArquivoXML2026::TfrmGeraArquivoXML2026(core::Tdm &dm, core::TDmFD &dmFD, QWidget *parent)
    : TelaGeradorXml(
        dm, [&dm, &dmFD](IGeraArquivoXmlView &view) { return std::make_unique<TDmGeraXML_2026>(view, dm, dmFD); },
        { u"TfrmGeraArquivoXML2026"_s, u"Gerador de Arquivos XML SIGFIS 2026"_s, false }, parent)
{
}

void registerScreensXml2026()
{
    core::registraTela(u"TfrmGeraArquivoXML2026"_s, []() -> std::unique_ptr<QWidget> {
        // Tested when the screen is created, not at registration; the constructor takes
        // references, so both modules must exist by then.
        if (!core::dm() || !core::DmFD())
            return nullptr;
        return std::make_unique<TfrmGeraArquivoXML2026>(*core::dm(), *core::DmFD());
    });
}

} // namespace sigfis::xml2026
