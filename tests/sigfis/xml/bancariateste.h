#pragma once

#include "geradorteste.h"

// Bank accounts of the managing unit 1001 with their movements, conciliation items and regularizations. Rows of
// database 2 come first: the same account code, items and regularizations that would show up if a query lost its
// database-number condition.
class BancariaTeste : public GeradorTeste
{
protected:
    void SetUp() override;
};

// March revenue of the managing unit 1001: collections and a refund of one item, a short code, a deduction in
// both directions, and movements that never appear (another database first, February, extra-budgetary revenue,
// a code missing from the revenue table, the chamber); database 2 also has the deduction line and a deduction.
class ReceitaTeste : public GeradorTeste
{
protected:
    void SetUp() override;
};
