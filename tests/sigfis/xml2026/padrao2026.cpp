/*
 * Gives the shared test fixture the 2026 generator, built on the view passed in.
 */
#include "geradorteste.h"

#include "sigfis/xml2026/udmgeraxml2026.h"

#include "core/app/applicationcontext.h"

std::unique_ptr<sigfis::xml::GeradorXml> criaGeradorPadrao(sigfis::xml::IGeraArquivoXmlView &view)
{
    return std::make_unique<sigfis::xml2026::TDmGeraXML_2026>(view, *core::dm(), *core::DmFD());
}
