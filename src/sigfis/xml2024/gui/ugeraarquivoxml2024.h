#pragma once

#include "sigfis/xml2026/gui/ugeraarquivoxml2026.h"

namespace sigfis::xml2024 {

// "Gerar Arquivos para o SIGFIS" of the 2024 layout (exercises before 2026): the screen of the 2026 layout over
// the 2024 generator, with the file groups "Contábil", "Orçamento" and "PPA".
class TfrmGeraArquivoXML2024 : public xml2026::TfrmGeraArquivoXML2026
{
    Q_OBJECT

public:
    TfrmGeraArquivoXML2024(core::Tdm &dm, core::TDmFD &dmFD, QWidget *parent = nullptr);

    // The court's fund code of a fund code, "0" when there is none (the data module's look-up).
    QString DEVOLVE_FONTE(const QString &Campo);
};

// Registers the screen for the main window's button.
void instalaTelaGerador2024();

} // namespace sigfis::xml2024
