#pragma once

#include "geradorteste.h"

// The expenditure side of a small municipality for the commitment and liquidation files: budget lines of the
// managing unit 1001 (administration, with a court code of its nature; health, whose unit has no court code;
// per diems of administration), a line of the chamber (1002), creditors, authorising persons, users; and the look-alike
// rows of database 2 (same keys and codes), which must never reach a file.
class DespesaTeste : public GeradorTeste
{
protected:
    void SetUp() override;
};
