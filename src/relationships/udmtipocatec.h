#pragma once

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/queryprovider.h"

#include <QString>

#include <optional>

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

    // Whether the commit of the last row posted went unconfirmed and concluiGravacaoIncerta is still due.
    bool gravacaoIncertaPendente() const { return m_gravacaoIncerta.has_value(); }
    // After a post whose commit the server did not confirm: reads the rows again where the server answers (on
    // the row the user was on, the search kept) and says the save may have been stored, the engine's words as
    // details. Called where the post was made, once it has returned (the rows are not rebuilt inside their own
    // post, nor under a grid's editor); nothing when no save is in doubt.
    void concluiGravacaoIncerta();

    static QString mascaraVazia() { return QStringLiteral(". .  .  ."); }

private:
    void CdsCatecBeforePost();
    void CdsCatecAfterPost();
    void CdsCatecCalcFields();
    void releRelacionamentos();

    core::Tdm &m_dm;
    std::optional<platform::db::UnconfirmedCommit> m_gravacaoIncerta;
};

} // namespace relationships
