#pragma once

#include "core/intercept/firedac.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace relationships {

// The outcome of saving a query's cached changes.
struct Gravacao
{
    // The error of each refused row, in row order; empty when everything was written.
    QStringList recusas;
    bool gravado() const { return recusas.isEmpty(); }
};

// The error of each row of `consulta` that its last applyUpdates refused ("Registro alterado por outro usuário"
// ...), in row order.
QStringList recusasDasLinhas(platform::db::Query &consulta);

// Writes the cached changes of `consulta` in a transaction on `conexao`, started here unless one is open: when every
// row is written the transaction is committed (only when started here) and the changes are accepted; when a row
// is refused, what was started here is rolled back and every change stays pending for the next save. `aposGravar`
// runs before the commit, in the same transaction (audit entries). An exception rolls back what was started here
// and goes on to the caller, the changes still pending.
Gravacao gravaAlteracoes(Intercept::FireDAC::TFDConnection &conexao, platform::db::Query &consulta,
    const std::function<void()> &aposGravar = {});

// "Ocorreu erro ao tentar salvar. ...": the relationship screens' message for a save the database refused.
QString mensagemErroAoSalvar();

// Refuses the insertion of rows through a grid: the relationship screens only relate existing rows.
void recusaInclusao(platform::data::Dataset &dataset);

} // namespace relationships
