#pragma once

#include "core/intercept/firedac.h"

#include <QString>
#include <QStringList>

namespace core {
class Tdm;
}

namespace relationships {

// The units of measure of the session's database number related to the court's units (SIGLA_KAVO); the two tables
// share this design and differ in table, key, the court's list and messages.
class RelacionamentoUnidadeMedida
{
public:
    Intercept::FireDAC::TFDQuery cdsUnidade { QStringLiteral("cdsUnidade") };

    // Opens the list at its first row. Only SIGLA_KAVO is written.
    void IniciaFormUnidade();

protected:
    struct Tabela
    {
        QString nome;
        QString chave;
        platform::data::UpdateMode modo;
    };
    RelacionamentoUnidadeMedida(core::Tdm &central, Tabela tabela);
    // Writes the changes; refused rows are each reported and nothing is written. Raises what the save raised.
    bool grava();

    core::Tdm &m_dm;

private:
    void marcaCampos();

    Tabela m_tabela;
};

// PPA_CADUNIMEDIDA: the units of the multi-year plan's products, related to the court's numbered list.
class TDmUnidadeMedidaPPA : public RelacionamentoUnidadeMedida
{
public:
    explicit TDmUnidadeMedidaPPA(core::Tdm &central);

    // The entries as the court numbers them; each is stored as listed (the first ones end with a blank).
    static QStringList opcoesKavo();
    // AMensagem gets the text to show: the success or the error ("Sucesso" only in the success); empty when rows
    // were refused (each reported already); ADetalhe the database's words of a failure. A lost connection passes
    // to the caller.
    void GravaDados(QString &AMensagem, QString *ADetalhe = nullptr);
};

// CADUNIMEDIDA: the units of purchased items, related to the court's abbreviations of the spreadsheet files.
class TDmUnidadeMedida : public RelacionamentoUnidadeMedida
{
public:
    explicit TDmUnidadeMedida(core::Tdm &central);

    static QStringList opcoesKavo();
    // Shows the outcome itself; a lost connection passes to the caller.
    void GravaDados();
};

} // namespace relationships
