#pragma once

#include <QString>

// Milliseconds of the trial balance by fund source over a large installation: its four queries alone, and the
// whole print split into preparation (queries included), layout and PDF.
struct TemposModelo1
{
    double consultas = 0;
    double preparacao = 0;
    double layout = 0;
    double pdf = 0;
    int contas = 0;
    int paginas = 0;
    double impressao() const { return preparacao + layout + pdf; }
};

// Builds the installation under `pasta` (an exercise database of the fixture schema with `contas` bank-account
// details over 200 fund sources, two movements each, and commitments) and times the model there.
TemposModelo1 medeModelo1(const QString &pasta, int contas);
