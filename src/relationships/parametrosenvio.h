#pragma once

#include "core/data/xmlforfiles.h"
#include "platform/data/clientdataset.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The general submission parameters of the session's database number, as the parameters screen edits them: the
// whole document is loaded, the screen sees only the session's record, and a save merges that record into the
// stored document.
class SubmissionParameters
{
public:
    explicit SubmissionParameters(core::Tdm &central);

    // Creates the document (empty) when the store has none and adds the session's record ("R") when missing;
    // then shows only that record.
    void CarregaParametros();
    QString usaContaC() const;
    void Alterar();
    void setUsaContaC(const QString &valor);
    // Posts the pending edit and stores the document as the store now holds it with this number's record replaced;
    // XmlStoreError when the store refused it (the stored document stays as it was). Reloads from the store after a
    // success.
    void Salvar();
    // Drops the pending edit and shows the stored value again.
    void Cancelar();
    bool editando() const;
    QString FEntidade;

private:
    int db() const;

    core::Tdm &m_dm;
    core::TdmdXmlForFiles FDmXML;
    platform::data::ClientDataSet m_parametros { QStringLiteral("CdsParametros") };
};

} // namespace relationships
