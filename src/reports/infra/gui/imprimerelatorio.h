#pragma once

#include "platform/report/painter.h"
#include "platform/report/report.h"

#include <QString>

namespace reports::infra {

// Prints a report with the program's preview and export settings: to the PDF file ArquivoPDF without a dialog
// when it is given, otherwise in the screen preview (continuous pages, the zoom of MIRU.INI [PARAMINDIVIDUAL]
// ZOOM, 120 by default, when that section exists). With DesativaControles the main pipeline's dataset shows
// nothing while it prints. The preview is titled Titulo, or the report's title when Titulo is empty; Extra does not
// change the print. A layout that does not fit the data, or a PDF that cannot be written, is a message.
void ImprimeRelatorio(platform::report::Report &Relatorio, const QString &ArquivoPDF, const QString &Titulo,
    bool DesativaControles, const QString &Extra);

// Title, author and PDF/A of every PDF a report writes, to a given file or from the preview's "Salvar PDF".
platform::report::PdfOptions opcoesPdf();

// The zoom percentage of the preview; `propria` when MIRU.INI has no section PARAMINDIVIDUAL.
int zoomVisualizacao(int propria);

} // namespace reports::infra
