#pragma once

#include "platform/data/clientdataset.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The court-account picker's list: one row per court account code of the exercise, with the values of its first
// row, kept in memory (each picker has its own working copy).
class CourtAccountList
{
public:
    explicit CourtAccountList(core::Tdm &central);

    // ANO, CODIGO, DESCRICAO, TIPO, ATRIB (as text) and CODIGO_KAVO, the code without its dots; index CODIGO.
    platform::data::ClientDataSet cdsXML { QStringLiteral("cdsXML") };

    bool CheckAnalitica = false;
    QString edPesquisa;

    // Builds the list; when the exercise has no row, says so and returns false.
    bool carrega();
    // Shows the rows whose description holds the text or whose code (with or without dots) begins with it, only
    // analytic ones (TIPO or ATRIB 1) when asked.
    void AplicaFiltroPlano();
    // "<n> Registro Encontrados".
    QString contagem() const;
    // The picked code; empty when the list shows nothing.
    QString codigoAtual() const;

private:
    core::Tdm &m_dm;
};

} // namespace relationships
