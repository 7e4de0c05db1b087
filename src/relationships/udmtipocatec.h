#pragma once

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/clientdataset.h"
#include "platform/db/queryprovider.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The expense natures in use related to the court's levelled expense list ("QZ_DESPESA_2024.XML"): COD_KAVO of
// TABCATEC is the code the submission files carry for a nature.
class TDmTipoCatec
{
public:
    explicit TDmTipoCatec(core::Tdm &central);

    // The natures of the session's database number whose element (first nine characters) some expense allocation
    // of that number uses.
    Intercept::FireDAC::TFDQuery SqlCatec { QStringLiteral("SqlCatec") };
    platform::db::QueryProvider DspCatec { SqlCatec };
    Intercept::Tclientdataset::TClientDataSet CdsCatec { QStringLiteral("CdsCatec") };
    // The court list shown to the user, and a second cursor for look-ups.
    platform::data::ClientDataSet CDSXML { QStringLiteral("CDSXML") };
    platform::data::ClientDataSet CdsXMLFind { QStringLiteral("CdsXMLFind") };

    // The filter controls' texts, handed over by the screen.
    QString EdCategoria;
    QString EdDescricao;
    bool CkInvalidas = false;
    QString EdCategoriaXML;
    QString EdDescricaoXML;

    // Loads the court list; without it the warning is shown and nothing is checked.
    void CarregaXML();
    bool listaCarregada() const { return CDSXML.active(); }
    // Whether the code (dots removed) is in the court list.
    bool existeNaLista(const QString &codigo);
    void abreRelacionamentos();
    void PesquisaDados();
    void PesquidaDadosXML();
    void ExportaRelac(const QString &ACaminho);
    void ImportaRelac(const QString &ACaminho);

    static QString mascaraVazia() { return QStringLiteral(". .  .  ."); }

private:
    void CdsCatecBeforePost();
    void CdsCatecAfterPost();
    void CdsCatecCalcFields();

    core::Tdm &m_dm;
};

} // namespace relationships
