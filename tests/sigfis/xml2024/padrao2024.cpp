/*
 * Builds the 2024 generator from the view and the objects behind core::dm() and core::DmFD(), both
 * dereferenced.
 */
#include "geradorteste.h"

#include "sigfis/xml2024/udmgeraxml2024.h"

#include "core/app/applicationcontext.h"

std::unique_ptr<sigfis::xml::GeradorXml> criaGeradorPadrao(sigfis::xml::IGeraArquivoXmlView &view)
{
    return std::make_unique<sigfis::xml2024::TDmGeraXML_2024>(view, *core::dm(), *core::DmFD());
}
