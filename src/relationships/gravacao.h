#pragma once

#include "core/data/gravacaoincerta.h"
#include "core/intercept/firedac.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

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

// A save whose commit the server did not confirm: it may have been stored.
using core::GravacaoIncerta;

// Writes the cached changes of `consulta` in a transaction on `conexao`, started here unless one is open: when every
// row is written the transaction is committed (only when started here) and the changes are accepted; when a row
// is refused, what was started here is rolled back and every change stays pending for the next save. `aposGravar`
// runs before the commit, in the same transaction (audit entries). An exception rolls back what was started here
// and goes on to the caller, the changes still pending. A commit the server did not confirm (it stopped answering,
// or the connection went) throws GravacaoIncerta, the changes accepted and the rows read again
// (confirmacaoPerdida).
Gravacao gravaAlteracoes(Intercept::FireDAC::TFDConnection &conexao, platform::db::Query &consulta,
    const std::function<void()> &aposGravar = {});

// After a commit of `consulta`'s changes that the server did not confirm: accepts the changes, reads the rows again
// where the server answers, and throws GravacaoIncerta.
[[noreturn]] void confirmacaoPerdida(platform::db::Query &consulta);

// "Ocorreu erro ao tentar salvar. ...": the relationship screens' message for a save the database refused.
QString mensagemErroAoSalvar();

// Refuses the insertion of rows through a grid: the relationship screens only relate existing rows.
void recusaInclusao(platform::data::Dataset &dataset);

} // namespace relationships
