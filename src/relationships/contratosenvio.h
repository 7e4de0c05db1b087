#pragma once

#include "core/intercept/firedac.h"
#include "relationships/aguardeoperacao.h"

#include <QDate>
#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The submission flags (ENVIOU_KAVO, "S" sent) of the contracts, amendments and apostilles of the session's
// database number and the user's entities. Each changed row is written at once.
class ContractSubmissionFlags
{
public:
    explicit ContractSubmissionFlags(core::Tdm &central);

    // The wait window of the list-wide operations: one step per listed contract.
    AguardeOperacao aguarde;

    // The filters.
    QDate De;
    QDate Ate;
    QString Entidade;
    QString Codigo; // "9999/99" as typed; blanks and a lone "/" mean none
    QString Ano;
    QString NomeFornecedor;
    QString Objeto;
    QString CodFornecedor;
    QString NumDetalhado;
    bool SomenteComAditamentos = false;

    Intercept::FireDAC::TFDQuery cdsContratos { QStringLiteral("cdsContratos") };
    Intercept::FireDAC::TFDQuery cdsAditamento { QStringLiteral("cdsAditamento") };
    Intercept::FireDAC::TFDQuery cdsApostilamento { QStringLiteral("cdsApostilamento") };

    // The signing-date range of the exercise, then the search.
    void abre();
    void Pesquisar();
    // The amendments and apostilles of the current contract.
    void abreFilhos();
    // "S" unless it was "S", then "N"; written at once. False when the database refused it (reported).
    bool alternaEnviado(Intercept::FireDAC::TFDQuery &lista);
    // The list-wide operations, after the question; false when the user said no.
    bool marcaContratos(bool marca);
    bool marcaAditamentosListados(bool marca);
    bool marcaApostilamentosListados(bool marca);
    // Every amendment (apostille) of the current contract, without a question.
    void marcaDoContrato(Intercept::FireDAC::TFDQuery &filhos, bool marca);

private:
    bool pergunta(const QString &texto);
    bool defineEnviado(Intercept::FireDAC::TFDQuery &lista, const QString &valor);
    void marcaFilhosListados(Intercept::FireDAC::TFDQuery &filhos, bool marca);

    core::Tdm &m_dm;
};

} // namespace relationships
