#pragma once

#include "despesateste.h"

// March payments of the managing unit 1001:
// - order 50 pays commitments 100 (liquidations 1 and 2, one split row a transfer naming DESCON further on, one a
//   discount row beginning with DESCON) and 101 of the budget;
// - order 60 pays restos commitments 200 and 201 on one date, the second with a location code too short for its
//   organ;
// - order 70 annuls part of the payment of 200 (and a discount row, left out).
// Commitments 100 and 200 hold a second row (a reinforcement on another budget line, a further sub-element).
// Database 2's look-alikes come first under an entity that carries the managing unit's code.
class PagamentoTeste : public DespesaTeste
{
protected:
    void SetUp() override;
};
