#pragma once

#include "core/intercept/firedac.h"
#include "platform/data/clientdataset.h"
#include "relationships/aguardeoperacao.h"

#include <QString>
#include <QStringList>

namespace core {
class Tdm;
}

namespace relationships {

// The court revenue code matched to a revenue code by prefix: the first of the prefix lengths 12, 10, 8, 7, 6, 4,
// 3, 2 and 1 digits at which exactly one court code answers, or several that all equal the step's complete code;
// empty when none. `codigos` holds the court codes of the exercise, one entry per row.
QString casaReceita(const QString &codre, const QStringList &codigos);

// The budget-revenue records (RECDIS) of the session's database number with their court revenue code (COD_KAVO)
// and export flag (EXP_KAVO).
class RevenueRelationship
{
public:
    // The wait window of the long operations (the list built, the save, the automatic matching).
    AguardeOperacao aguarde;
    explicit RevenueRelationship(core::Tdm &central);

    // Cached updates; written back by FICHA within the session's database number, only COD_KAVO and EXP_KAVO.
    Intercept::FireDAC::TFDQuery QRRECDIS { QStringLiteral("QRRECDIS") };
    // The court revenue items of the exercise, indexed by CODIGO; closed without its file.
    platform::data::ClientDataSet cdsXML { QStringLiteral("cdsXML") };
    bool CkSobrescrever = false;

    // Loads the court table (saying so when its file is missing) and opens the list of every entity.
    void abre();
    // "<CONSOLIDADO>" and one "EMPRESA - NOME" per entity of the session, by name.
    QStringList entidades();
    // Reopens the list for the entity of the chosen item ("<CONSOLIDADO>": all); an empty choice is refused.
    void Aplicar(const QString &escolha);
    bool codigoMarcado(const QString &codigo);
    QString descricao(const QString &codigo);
    // The picker's choice, posted into the current row.
    void aplicaCodigo(const QString &codigo);
    // Every row's export flag set to "S" or "N", then saved.
    void marcaTodos(bool exporta);
    void Salva();
    // Matches every budget revenue of every entity and writes the matches; shows the outcome.
    void Automatico();

private:
    void abreLista(int entidade);

    core::Tdm &m_dm;
};

} // namespace relationships
