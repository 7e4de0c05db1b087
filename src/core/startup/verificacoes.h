#pragma once

#include "platform/db/query.h"
#include "platform/os/fileversion.h"

#include <QString>

// The checks the main window makes before the user works: the database's script number and the versions of the
// two companion programs that must stand beside the program.
namespace core {

// The lowest script number (VERSAO.NROSCRIPT) the program runs with.
inline constexpr int ScriptMinimo = 8007;
// The companions' lowest file versions (major, minor, release, build), compared number by number: the four
// numbers written one after the other (800183) would make 8.3.0.0 older than 8.0.0.183.
inline constexpr platform::os::FileVersion VersaoMinimaTabelasAuxiliares { 8, 0, 0, 183 };
inline constexpr platform::os::FileVersion VersaoMinimaDiario { 8, 2, 116, 445 };

// Executable names of the companion programs (settings "PROGRAMA_TABELAS_AUXILIARES", "PROGRAMA_DIARIO" and
// "PROGRAMA_CADASTRO_DUPLICADO").
QString programaTabelasAuxiliares();
QString programaDiario();
QString programaCadastroDuplicado();

// Whether the database is recent enough; otherwise the message is shown. A database without a VERSAO row counts
// as script 0.
bool verificaScript(platform::db::Query &QrAtualiza);

// Checks the two companion programs in the program's folder, showing a message for each one missing or too
// old (a file without a readable version counts as version 0); the message gives the version as its four
// numbers joined. True when all is well; false when the main window must close.
bool verificaProgramasCompanheiros(const QString &pastaPrograma, const QString &exercicio);

} // namespace core
