#pragma once

#include "sigfis/xml/geradorxml.h"

namespace sigfis::xml2026 {

using xml::CabecalhoErros;
using xml::GeracaoInterrompida;
using xml::IGeraArquivoXmlView;
using xml::StatusArquivoNaoGerado;
using xml::TFiltroTela;

// Generator of the court's XML files, 2026 layout: the shared run over this layout's writers of each period.
class TDmGeraXML_2026 : public xml::GeradorXml
{
public:
    TDmGeraXML_2026(IGeraArquivoXmlView &view, core::Tdm &dm, core::TDmFD &dmFD)
        : GeradorXml(view, dm, dmFD, Leiaute::L2026)
    {
    }

protected:
    void ExecutaEscritores() override;
};

} // namespace sigfis::xml2026
