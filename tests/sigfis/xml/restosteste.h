#pragma once

#include "geradorteste.h"

// Restos a pagar of the managing unit 1001: two commitments of earlier exercises on the restos lines (the first
// reinforced, the second of a former budget unit that no longer exists), one of the exercise on a budget line, and
// March's cancellations of the first two. Rows of database 2 come first: a commitment and a liquidation row with the
// same keys.
class RestosPagarTeste : public GeradorTeste
{
protected:
    void SetUp() override;
};

// March liquidations of restos a pagar of the managing unit 1001:
// - 145/1 (invoices 123 and 124, a null invoice left out; two attesters, one without tax number; a withholding of
//   key -1 and one of another key; DOC naming invoice and per diem);
// - 146/1 (payroll commitment, personnel expenditure, no attester, no authoriser);
// - 147/1 (advance commitment, a receipt, no attester, authorising person 1; a per-diem request with members, trip
//   legs and expense lines);
// - a liquidation of a current budget line, never sent; a look-alike of database 2 under an entity that carries
//   the managing unit's code, first;
// - the three restos commitments hold further rows: reinforcements of 145 and 147 dated 2026, a sub-element of 146
//   without the payroll credit account;
// - the chamber's 148/1 (a per diem) and 148/2 (a receipt), never sent: database 2 registers the chamber's entity
//   number under the managing unit; database 2 also has authorising person 1 and withholding line 60.
class LiquidacaoRestosTeste : public GeradorTeste
{
protected:
    void SetUp() override;
};

// March annulments of liquidations of unprocessed restos a pagar of the managing unit 1001: one with two attesters
// (one without tax number) and a withholding, one without attesters entered by a user with a CPF, one of a payroll
// commitment with neither; one on a processed restos line, never sent. The first commitment holds a further
// sub-element of another nature. Rows of database 2 come first.
class AnulacaoLiquidacaoRestosTeste : public GeradorTeste
{
protected:
    void SetUp() override;
};
