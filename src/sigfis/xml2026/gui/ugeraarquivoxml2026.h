#pragma once

#include "sigfis/xml/gui/telageradorxml.h"
#include "sigfis/xml2026/udmgeraxml2026.h"

namespace sigfis::xml2026 {

// "Gerar Arquivos para o SIGFIS" of the 2026 layout (exercises from 2026 on), over the 2026 generator.
class TfrmGeraArquivoXML2026 : public xml::TelaGeradorXml
{
    Q_OBJECT

public:
    TfrmGeraArquivoXML2026(core::Tdm &dm, core::TDmFD &dmFD, QWidget *parent = nullptr);
};

// Registers the screen for the main window's button.
void registerScreensXml2026();

} // namespace sigfis::xml2026
