#pragma once

#include "core/intercept/firedac.h"
#include "platform/data/clientdataset.h"
#include "platform/report/report.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The budget units in use in the session's database number with their court code (TABUNIDADE.CODAUDESP), and the
// check of restos-a-pagar commitments whose former budget unit no longer exists.
class TDmSigfisUnidade
{
public:
    explicit TDmSigfisUnidade(core::Tdm &central);

    // The codes in use: units with budget allocations of an existing entity, former units of commitments, and
    // former units of the restos a pagar unpaid on 1 January.
    Intercept::FireDAC::TFDQuery cdsLista { QStringLiteral("cdsLista") };
    // The units of those codes; only CODAUDESP is edited, rows written back by PODER, ORGAO, UNIDADE and DB.
    Intercept::FireDAC::TFDQuery cdsUnidade { QStringLiteral("cdsUnidade") };
    // The check's rows, the pipeline of RelErro.
    platform::data::ClientDataSet cdsErro { QStringLiteral("cdsErro") };
    platform::report::Report RelErro;

    QString FAno;
    QString FListaUnidades;

    // Opens the lists; a warning when no unit is in use.
    void IniciaFormUnidade();
    // Saves the changes; AMensagem gets the text to show ("Sucesso" in it for a success), empty for none. A lost
    // connection passes to the caller.
    void GravaDados(QString &AMensagem, QString *ADetalhe = nullptr);
    // Fills cdsErro and the report's labels; AMensagem gets the text to show when there is nothing to print.
    void BitVerificacaoClick(QString &AMensagem);

private:
    platform::data::Value primeiroDeJaneiro() const;
    void marcaCampos();

    core::Tdm &m_dm;
};

} // namespace relationships
