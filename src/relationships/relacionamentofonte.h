#pragma once

#include "core/intercept/firedac.h"
#include "platform/data/clientdataset.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The fund codes of the session's database number (FONCODIGO) with their court fund source (FONCODIGOKAVO) and
// court sequence (SEQUENCIAKAVO).
class FundRelationship
{
public:
    explicit FundRelationship(core::Tdm &central);

    // Cached updates; a row is written by its key and the former values of the changed columns, so a change made
    // meanwhile by someone else is refused.
    Intercept::FireDAC::TFDQuery FONCODIGO { QStringLiteral("FONCODIGO") };
    // The court fund sources of the exercise, indexed by CODIGO; closed when the file does not exist.
    platform::data::ClientDataSet cdsXML_FONTE { QStringLiteral("cdsXML_FONTE") };

    void abre();
    void carregaFontes();
    bool fontesExistem() const { return cdsXML_FONTE.active(); }
    // Whether the current row's code is marked: empty, or not in a present court file (looked up by its digits).
    bool codigoMarcado(const QString &codigo);
    // 17 blanks and the court description of the code (by its digits); empty when not found or without the file.
    QString descricao(const QString &codigo);
    // The fund-source picker's choice, posted into the current row; nothing on an empty list.
    void aplicaFonte(const QString &codigo);
    // The sequence picker's choice, left in edit mode.
    void aplicaSequencia(int sequencia);
    // Writes the changes and shows the outcome.
    void Salva();

private:
    core::Tdm &m_dm;
};

} // namespace relationships
