#pragma once

#include "platform/db/query.h"

#include <QString>

// The checks the main window makes before the user works: the database's script number and the versions of the
// two companion programs that must stand beside the program.
namespace core {

// The lowest script number (VERSAO.NROSCRIPT) the program runs with.
inline constexpr int ScriptMinimo = 8007;
// The companions' lowest file versions, as their four numbers written one after the other.
inline constexpr qint64 VersaoMinimaTabelasAuxiliares = 800183;
inline constexpr qint64 VersaoMinimaDiario = 82116445;

// Executable names of the companion programs (settings "PROGRAMA_TABELAS_AUXILIARES", "PROGRAMA_DIARIO" and
// "PROGRAMA_CADASTRO_DUPLICADO").
QString programaTabelasAuxiliares();
QString programaDiario();
QString programaCadastroDuplicado();

// Whether the database is recent enough; otherwise the message is shown. A database without a VERSAO row counts
// as script 0.
bool verificaScript(platform::db::Query &QrAtualiza);

// Checks the two companion programs in the program's folder, showing a message for each one missing or too
// old. True when all is well; false when the main window must close.
bool verificaProgramasCompanheiros(const QString &pastaPrograma, const QString &exercicio);

} // namespace core
