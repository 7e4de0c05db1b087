#pragma once

#include "platform/db/query.h"

#include <QString>

// Shared routines of the core: the trial connection before every database open, the database-error translator,
// the writer of the accounting system's operation log LOG and a guarded database-number clause.
namespace core {

// Whether the database NomeArquivo in the folder of a path code opens with the installation's account. The
// first "D" of the code becomes "B", so a data-folder code tests its database folder ("D" tests "B", "DA2"
// tests "BA2", "TD" tests "TB"). A server that does not answer is no answer: its error is thrown.
// When it fails, `motivo` (when given) receives the database's own reason (missing file, refused login,
// damaged database ...).
bool TestaConexaoBanco(const QString &NomeArquivo, const QString &CodigoCaminho, QString *motivo = nullptr);
// The same for an earlier exercise's database, whose absence the program reports as a missing year: a server
// that refuses the connection or is shutting down says nothing of it either, and its error is thrown.
bool TestaBaseAnterior(const QString &NomeArquivo, const QString &CodigoCaminho);

// Explains a database error to the user: one message box per matching cause (unique detail key of payment
// discounts, deadlock, negative value after annulment, foreign key, primary key, required field, unknown
// column, blocked database), or the general one. Always true.
bool TrataErroBanco(const QString &Mensagem);

// Adds a row to LOG through Query (its statement is replaced): the user of MIRU.INI [LOGIN] Usuario, the
// server's date and time, the action word of Acao ("I" INCLUIU, "A" ALTEROU, "E" EXCLUIU, "X" ESTORNOU,
// "P" PAGOU, "AN" ANULOU), Tipo and Codigo. Runs in the caller's transaction; errors reach the caller.
void InsereLog(platform::db::Query &Query, const QString &Acao, const QString &Tipo, const QString &Codigo);

// dm.CadCli.FiltraDB when the central data module and its session context exist; else empty.
QString FiltroDB(const QString &Alias, const QString &Conector);

// Starts a program without waiting for it; false when it could not be started.
bool ExecutaPrograma(const QString &LinhaComando);

// The running program's file name in lower case, without extension.
QString RetornaNomeExe();

} // namespace core
