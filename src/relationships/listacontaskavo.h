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

// The sequence picker's list: every row of the exercise's court chart that carries a fund code, with FONTE made of
// the fund code's parts; kept in memory.
class CourtSequenceList
{
public:
    explicit CourtSequenceList(core::Tdm &central);

    // ANO, CODIGO, DESCRICAO, DESCRCONTA, TIPO, FONCODIGO1, FONCODIGO2, FONTE, SEQ; index "FONCODIGO1;FONCODIGO2".
    platform::data::ClientDataSet cdsXML { QStringLiteral("cdsXML") };
    QString edPesquisa;

    // Builds the list; when the exercise has no such row, says so and returns false.
    bool carrega();
    // Rows whose account or current-account description holds the text, or whose fund or code begins with it.
    void AplicaFiltroSequencias();
    QString contagem() const;
    // The picked sequence; -1 when the list shows nothing.
    int sequenciaAtual() const;

private:
    core::Tdm &m_dm;
};

// The fund-source picker's list: the court fund sources of the exercise; false, after the message naming the
// missing module, when the file does not exist.
bool abreFontesKavo(core::Tdm &central, platform::data::ClientDataSet &fontes);

// The court item picker's list: the court revenue (Tag 1) or expense items of the exercise.
class CourtItemList
{
public:
    CourtItemList(core::Tdm &central, bool receita);

    platform::data::ClientDataSet cdsXML { QStringLiteral("XML") };
    QString edPesquisa;
    QString EdDescr;

    // Loads the file, with no check of its existence (a missing file ends in the file error).
    void carrega();
    // Codes that hold the code text and descriptions that hold the description text.
    void pesquisa();
    QString contagem() const;
    QString codigoAtual() const;
    bool receita() const { return m_receita; }
    void setReceita(bool receita) { m_receita = receita; }
    // "TABELA DA ESPECIFICAÇÃO DA RECEITA  -  KAVO - QZ" or "... DA DESPESA ...".
    QString tituloImpressao() const;

private:
    core::Tdm &m_dm;
    bool m_receita;
};

} // namespace relationships
