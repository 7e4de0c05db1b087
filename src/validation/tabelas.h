#pragma once

#include "codeset.h"

#include <QHash>
#include <QString>

// The code tables of the fund-source components by state and exercise (read by the validators and by the tests
// that check them against the courts' counts).
namespace validation::tabelas {

using RuleRows = QList<YearRow<CodeRule>>;
using StateTable = QHash<QString, RuleRows>;

// Source groups (three digits) and complements (four digits) shared by the tables.
const CodeSet &S22();
const CodeSet &S23();
const CodeSet &S24();
const CodeSet &S25();
const CodeSet &C22();
const CodeSet &C23();
const CodeSet &C25();

const StateTable &usoFonte(); // FONINDUSO
const StateTable &grupoFonte(); // FONGRUPO
const StateTable &codigoFonte(); // FONCODIGO
const StateTable &detalheFonte(); // FONRO, but the positional rules of AL from 2022 and PA in 2018

} // namespace validation::tabelas

namespace validation::tabelas {

// Application-code groups of SP by exercise: admitted at all, and admitting a code other than zero.
const QList<YearRow<CodeSet>> &gruposAplicacaoSP();
const QList<YearRow<CodeSet>> &gruposComCodigoSP();

} // namespace validation::tabelas
