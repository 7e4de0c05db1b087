#pragma once

#include "core/intercept/firedac.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The court's legal basis (CADLIC.INCISO_KAVO) of the purchasing module's homologated waivers and
// inexigibilities up to the exercise, of the session's database number. Each change is written at once.
class LicitacaoDispensa
{
public:
    explicit LicitacaoDispensa(core::Tdm &central);

    // The filter bar.
    QString NumLicitacao; // as shown in the edit, blanks included
    QString Modalidade; // "", "DISPENSA" or "INEXIGIBILIDADE"
    QString Mes; // "" or "01" to "12"
    QString NumModalidade;

    Intercept::FireDAC::TFDQuery cds { QStringLiteral("CdsLicitacao") };

    void abre();
    void Pesquisar();
    // Writes the whole text of the chosen legal basis (tabs included) to the current row; false when refused. A lost
    // connection passes to the caller.
    bool defineInciso(int indice);

private:
    core::Tdm &m_dm;
};

} // namespace relationships
