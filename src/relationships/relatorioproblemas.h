#pragma once

#include "platform/report/layout.h"

namespace relationships {

// The printed list of problems found by a check: A4 portrait, the client and exercise in the page header, the rows
// of the pipeline "ppDBErro" grouped by TIPO and by CHAVE (a framed "Tipo:" / "ID:" / "CAMPO:" header), each with
// its error and solution. Labels ppExercicio, ppCliente, ppEndereco and ppCNPJ are set before printing.
platform::report::Layout layoutRelErro();

// The printed court item list: A4, the title (label ppTitulo, set before printing) and the column heads
// "CÓDIGO", "DESCRIÇÃO" and "LANÇ." on every page, one line per row of the pipeline "XML".
platform::report::Layout layoutListaEspecificacao();

} // namespace relationships
