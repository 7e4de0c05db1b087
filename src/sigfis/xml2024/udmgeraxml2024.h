#pragma once

#include "sigfis/xml/geradorxml.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sigfis::xml2024 {

using xml::IGeraArquivoXmlView;
using xml::TFiltroTela;

// Generator of the court's XML files, 2024 layout (exercises before 2026). The run, the writer frame, the error
// log and the status of the files are the shared generator's; the period's writers, their order and the files
// whose elements differ are this layout's own.
class TDmGeraXML_2024 : public xml::GeradorXml
{
public:
    TDmGeraXML_2024(IGeraArquivoXmlView &view, core::Tdm &dm, core::TDmFD &dmFD)
        : GeradorXml(view, dm, dmFD, Leiaute::L2024)
    {
    }

    // Names of the writers a period runs ("00", "OR", "13" or a month), in order.
    static QStringList EscritoresDoPeriodo(const QString &periodo);

    // The court's fund code (FONCODIGOKAVO) of the session's fund code Campo; "0" when there is none.
    QString DEVOLVE_FONTE(const QString &Campo);

protected:
    void ExecutaEscritores() override;

private:
    using Escritor = void (TDmGeraXML_2024::*)();
    struct EntradaEscritor
    {
        const char *nome;
        Escritor escritor;
    };
    static const std::vector<EntradaEscritor> &TabelaDoPeriodo(const QString &periodo);

    // Writers whose file differs from the 2026 layout.
    void RemessaAcaoOrcamentaria();
    void RemessaPPAPrograma();
    void RemessaPPAProgramaIndicador();
    // Writers of the table that end at once, with no file and no status row.
    void EscritorSemArquivo() { }
};

} // namespace sigfis::xml2024
