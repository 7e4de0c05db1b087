#pragma once

#include <QString>

// General helpers that work on the central connection (dm.Conexao).
namespace core {

// Runs one statement in the transaction active on the central connection, or in one of its own that commits
// it; false on any error (nothing shown).
bool ExecutaSQL(const QString &Comando);

// Whether the database uses the new advance procedure (GETNOVOADIANTAMENTO returns VALOR "S"). Errors are raised.
bool VerificaNovoAdiantamento();

// Fills CONPLA_KAVO_MATRIZ with the analytic accounts of CONPLA_KAVO that have entries, for relating them to the
// court's MSC accounts; the groups 795, 895, 796 and 896 only where the exercise and state allow them. All of it
// runs on the central connection in one transaction and is left out of the database's change log; a failure
// leaves nothing written and is reported with "Erro ao importar plano de contas para a matriz."; a commit whose
// answer was lost is told as possibly stored.
void ImportaPlanoContasMatriz();

} // namespace core
