#pragma once

#include "geradorteste.h"

// Bank accounts of the managing unit 1001 with their movements, conciliation items and regularizations. Rows of
// database 2 come first: the same account code, items and regularizations that would show up if a query lost its
// database-number condition.
class BancariaTeste : public GeradorTeste
{
protected:
    void SetUp() override;
    // An accounting database whose bank procedure returns each cash order by its own day with its booking date as
    // accounted: the February movement of 1005, booked in March, then leaves March's balances apart.
    void procedimentoComContabilizados();
    // A cheque of account 1001 paid on 25 February and cleared on 3 March (60,00), and a charge the bank debited
    // on 27 February and the books took up on 12 March (9,90).
    void carregaChequeETarifa();
};

// March revenue of the managing unit 1001: collections and a refund of one item, a short code, a deduction in
// both directions, and movements that never appear (another database first, February, extra-budgetary revenue,
// a code missing from the revenue table, the chamber); database 2 also has the deduction line and a deduction.
class ReceitaTeste : public GeradorTeste
{
protected:
    void SetUp() override;
};
