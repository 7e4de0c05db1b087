#include "imprimerelatorio.h"

#include "core/app/principalregras.h"
#include "core/config/configuracao.h"
#include "platform/data/dataset.h"
#include "platform/os/atomicfile.h"
#include "platform/report/gui/reportpreview.h"
#include "platform/report/gui/reportviewer.h"
#include "platform/report/painter.h"
#include "platform/ui/dialogs.h"

#include <QApplication>

namespace reports::infra {

using platform::report::ReportError;

int zoomVisualizacao(int propria)
{
    const platform::os::IniFile ini = core::openMiruIni();
    if (!ini.sectionExists(QStringLiteral("PARAMINDIVIDUAL")))
        return propria;
    bool ok = false;
    const int zoom = ini.readString(QStringLiteral("PARAMINDIVIDUAL"), QStringLiteral("ZOOM"), QStringLiteral("120"))
                         .trimmed()
                         .toInt(&ok);
    return ok && zoom > 0 ? zoom : 120;
}

platform::report::PdfOptions opcoesPdf()
{
    return { QStringLiteral("Impressão"), core::nomeFornecedor(), true };
}

void ImprimeRelatorio(platform::report::Report &Relatorio, const QString &ArquivoPDF, const QString &Titulo,
    bool DesativaControles, const QString &Extra)
{
    Q_UNUSED(Extra);
    platform::data::Dataset *dados = Relatorio.pipelines().find(Relatorio.layout().pipeline);
    const bool desativa = DesativaControles && dados && dados->active() && !dados->isEmpty();
    if (desativa)
        dados->disableControls();
    std::shared_ptr<const platform::report::Document> documento;
    try {
        documento = std::make_shared<const platform::report::Document>(Relatorio.render());
    } catch (const ReportError &erro) {
        if (desativa)
            dados->enableControls();
        platform::ui::Dialogs::current().error(QStringLiteral("Relatório"), erro.message());
        return;
    }
    if (desativa)
        dados->enableControls();
    if (!ArquivoPDF.trimmed().isEmpty()) {
        try {
            const QString aviso = platform::report::fontSubstitutionNotice(
                platform::report::writePdf(*documento, ArquivoPDF, opcoesPdf()));
            if (!aviso.isEmpty())
                platform::ui::Dialogs::current().information(QStringLiteral("Relatório"), aviso);
        } catch (const platform::os::FileWriteError &erro) {
            platform::ui::Dialogs::current().error(QStringLiteral("Relatório"), erro.message());
        }
        return;
    }
    // Named after the report's title, never after its component.
    const QString titulo = Titulo.trimmed().isEmpty() ? Relatorio.title() : Titulo.trimmed();
    platform::report::ReportPreview visualizacao(documento, titulo, QApplication::activeWindow());
    visualizacao.setPdfOptions(opcoesPdf());
    if (Titulo.trimmed().isEmpty())
        visualizacao.setDocumentName(Relatorio.documentName());
    visualizacao.viewer()->setContinuous(true);
    visualizacao.setZoom(zoomVisualizacao(100));
    visualizacao.setWindowState(visualizacao.windowState() | Qt::WindowMaximized);
    visualizacao.exec();
}

} // namespace reports::infra
