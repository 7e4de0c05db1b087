#pragma once

#include "sigfis/xml/gui/telageradorxml.h"

namespace sigfis::xml2024 {

// "Gerar Arquivos para o SIGFIS" of the 2024 layout (exercises before 2026): the shared XML generator screen over
// the 2024 generator, with the file groups "Contábil", "Orçamento" and "PPA".
class TfrmGeraArquivoXML2024 : public xml::TelaGeradorXml
{
    Q_OBJECT

public:
    TfrmGeraArquivoXML2024(core::Tdm &dm, core::TDmFD &dmFD, QWidget *parent = nullptr);

    // The court's fund code of a fund code, "0" when there is none (the data module's look-up).
    QString DEVOLVE_FONTE(const QString &Campo);
};

// Registers the screen for the main window's button.
void registerScreensXml2024();

} // namespace sigfis::xml2024
