#pragma once

#include "platform/report/layout.h"

namespace relationships {

// The printed list of problems found by a check: A4 portrait, the client and exercise in the page header, the rows
// of the pipeline "ppDBErro" grouped by TIPO and by CHAVE (a framed "Tipo:" / "ID:" / "CAMPO:" header), each with
// its error and solution. Labels ppExercicio, ppCliente, ppEndereco and ppCNPJ are set before printing.
platform::report::Layout layoutRelErro();

} // namespace relationships
