#pragma once

#include "validation/verificacoescadastro.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace validation::seeding {

// One call of a primitive: its parameters in the primitive's order (absent ones blank). A row with `desde` is
// written only from that exercise on.
struct Linha
{
    QString a;
    QString b = {};
    QString c = {};
    QString d = {};
    QString e = {};
    int desde = 0;
};
using Lista = std::vector<Linha>;

enum class Tabela { Foninduso, Fongrupo, Foncodigo, Fonro, Vingrupo, Vincodigo };

enum class Guarda {
    Nenhuma, // the query loads the table (or the rows the look-ups may see)
    Marcador, // the list runs only when the query returns no row
    MarcadorEntaoTabela, // as Marcador, then the list runs over the whole table
};

// One list of rows written into one table through its primitive.
struct Bloco
{
    Tabela tabela;
    Guarda guarda;
    QString consulta;
    Lista linhas;
    // Index set after the open; it decides nothing.
    QString indice = {};
    // The whole table's query of a MarcadorEntaoTabela block.
    QString consultaTabela = {};
};

// Called in the handler of a row's failure: a lost connection fails every row after it, so it is thrown on and
// ends the run on the first, with its message; other failures return to be recorded.
void encerraSeConexaoPerdida(const std::exception &erro);

// One run of a state's section: the blocks and statements of the section over the object's scratch dataset. Every
// query of the run keeps to the session's database number: the rows the look-ups update, and the guards and markers
// that decide whether a list is written (another number's marker row must not keep this number from its codes).
class SeedingRun
{
public:
    explicit SeedingRun(TVerificacoesCadastro &objeto);

    int exercicio() const;
    TVerificacoesCadastro &objeto() { return m_objeto; }

    // The SQL text kept to the session's database number (as sent with FDB < 0).
    QString daSessao(const QString &sql) const;
    // The object's database-number filter (`FiltraDB`): empty with FDB < 0.
    QString filtroDB(const QString &alias, const QString &tipo) const;
    // Closes CDSAUX and opens it on `sql`, kept to the session's number; whether it returned no row.
    bool abre(const QString &sql);
    // Runs a block: its guard, then its rows in order.
    void bloco(const Bloco &bloco);
    // Runs the rows of a list through the primitive of `tabela` over what CDSAUX holds; rows written from a later
    // exercise than `ano` (by default the exercise) are left out.
    void escreve(Tabela tabela, const Lista &linhas);
    void escreve(Tabela tabela, const Lista &linhas, int ano);
    // Sets the local index of CDSAUX.
    void indice(const QString &campos);
    // Closes CDSAUX and opens it on a table whose rows the look-ups find and update, kept to the session's number.
    void carrega(const QString &sql);
    // Closes CDSAUX and clears its index.
    void fecha();
    // Opens CDSVERIFICA on `sql` with its index on `indice`; `verificaTem` then searches it for a key.
    void abreVerifica(const QString &sql, const QString &indice);
    bool verificaTem(const QString &campo, const QString &chave);

    // Guards read through Qrx (closed first; kept to the session's number as `abre` does): the integer field `campo` of
    // the first row, closed again; the number of rows returned; whether a row came back.
    int contagem(const QString &sql, const QString &campo = QStringLiteral("Q"));
    int linhas(const QString &sql);
    bool encontra(const QString &sql);
    // Runs a statement on Conexao, committed at once.
    void executa(const QString &sql);
    // Opens CDSAUX on `sql`, kept to the session's database number, and rewrites every FONGRUPO as its integer
    // value with at least `digitos` digits, an empty FONTIPO as `tipoVazio` (left empty when that is empty); the rows
    // are applied together with no error limit and the result is not checked (a refused row keeps its code); CDSAUX
    // is then reopened on `sql`, still kept to the session's number, at its first row.
    void renumeraGrupos(const QString &sql, int digitos, const QString &tipoVazio = QStringLiteral("1"));

private:
    TVerificacoesCadastro &m_objeto;
};

// A state's section: its state, its body, and the text of its own failure handler built from the exercise and the
// error (none: failures end the run).
struct Secao
{
    const char *uf;
    std::function<void(SeedingRun &)> corpo;
    std::function<QString(const QString &mexer, const QString &erro)> falha = {};
};

// The sections in the order of the run.
const std::vector<Secao> &secoes();

// Code lists written as the court tables print them ("500, 501, 540"), with their descriptions from a table.
using Descricoes = QHash<QString, QString>;
QStringList codigos(const char *lista);
// (code, description) rows in the primitive's order: FONINDUSO, FONRO and VINCODIGO-style pairs, the FONGRUPO
// triple with its type blank, the FONCODIGO quadruple with `tipo` and `vinculado`, the VINGRUPO call with its
// code and detail blank. `proprias` replace descriptions of the table for this list.
// A code that the list repeats takes, call after call, the next name of its `sequencia`.
Lista pares(const char *lista, const Descricoes &descricoes, const Descricoes &proprias = {},
    const QHash<QString, QStringList> &sequencias = {});
Lista grupos(const char *lista, const Descricoes &descricoes, const Descricoes &proprias = {});
Lista codigosFonte(const char *lista, const QString &tipo, const QString &vinculado, const Descricoes &descricoes,
    const Descricoes &proprias = {});
Lista vinculos(const char *lista, const Descricoes &descricoes, const Descricoes &proprias = {});
// FONRO rows of full codes: each described by its group's description (digits 2 to 4 of the code), followed by
// its detail (the digits after the group) when that is not all zeros.
Lista origens(const char *lista, const Descricoes &grupos, const Descricoes &proprias = {});
// Full eight-digit FONRO codes: each use digit of `usos` followed by each ending (source group and detail), described
// by the use's label and the ending's text (its group's when the detail is 0000, else the detail's); the ending
// `semRotulo` goes without the label.
Lista origensPorUso(const QStringList &terminacoes, const QString &usos, const Descricoes &grupos,
    const Descricoes &proprias = {}, const QString &semRotulo = {});
// The previous-exercise twins of FONRO rows: first digit 2, the description followed by `sufixo`.
Lista gemeos(const Lista &atuais, const QString &sufixo);
Lista operator+(Lista primeira, const Lista &segunda);
// `conhecidas` with every code of `lista` that it lacks described plainly as `rotulo` followed by the code.
Descricoes completa(const char *lista, const Descricoes &conhecidas, const QString &rotulo);

// Rows whose codes are written from an exercise on: `desde` set on the codes named.
Lista aPartirDe(Lista linhas, int exercicio, const char *lista);
// The rows of a table whose codes a list names, in the list's order.
Lista escolhe(const Lista &tabela, const char *lista);

// Descriptions shared by the states' lists: the source groups up to 2021 and from 2022, and the source detail
// codes from 2022.
const Descricoes &gruposAte2021();
const Descricoes &gruposDesde2022();
const Descricoes &detalhesDesde2022();
// The texts of the four-digit detail marks as the courts' resource-origin tables print them (0: none).
const Descricoes &marcasDetalhe();
// The delete of the codes of a table (FONINDUSO, FONGRUPO, FONCODIGO) that none of the tables using them holds; the
// newer form consults the agreements' details too. `onde` is the WHERE keyword as the statement spells it.
QString semUso(const QString &tabela, bool nova, const QString &onde = QStringLiteral("WHERE"));
// The source groups of the court tables of 2023 and, with the rows of later exercises, from 2024, in order.
extern const char *const gruposLista2023;
extern const char *const gruposListaDesde2024;
// The use indicators up to 2021 (1 and 2) and from 2022 (1, 2 and 9).
const Lista &usosAte2021();
const Lista &usosDesde2022();
// The wording of the first new-model table (2022) where it differs from the later one; the extra-budget groups
// carry the note below.
const Descricoes &gruposTextos2022();
const QString &naoExecutavel();
// The standard application-code groups from 2022 and their names, in order.
const Lista &vinculosPadrao();

// The function texts of the Treasury's sources from 2022 (the later wording), and the first table's (2022) names and
// function texts where the later tables reworded them.
const Descricoes &funcoesFontesStn();
const Descricoes &funcoesFontesStn2022();
const Descricoes &nomesFontesStn2022();
// The names and function texts of the Treasury's table in force from 2023.
const Descricoes &nomesFontesStn2023();
const Descricoes &funcoesFontesStn2023();
// The national source groups named as the Treasury's table of 2022, or the one in force from 2023, names them; the
// sources a table lacks keep the later names.
const Descricoes &nomesNacionais2022();
const Descricoes &nomesNacionais2023();

// The Treasury-source codes that the seeding writes for an exercise, in order.
} // namespace validation::seeding
namespace validation {
QStringList codigosFonteStnSemeados(int exercicio);
}
namespace validation::seeding {

// The sections of the states.
void secaoCE(SeedingRun &run);
void secaoRN(SeedingRun &run);
void secaoSE(SeedingRun &run);
void secaoRR(SeedingRun &run);
void secaoSPAtual(SeedingRun &run);
void secaoSPAnterior(SeedingRun &run);
void secaoBA(SeedingRun &run);
void secaoAL(SeedingRun &run);
void secaoPA(SeedingRun &run);
void secaoPE(SeedingRun &run);
void secaoMG(SeedingRun &run);
void secaoRO(SeedingRun &run);
void secaoRS(SeedingRun &run);
void secaoGO(SeedingRun &run);
void secaoPB(SeedingRun &run);
void secaoPI(SeedingRun &run);
void secaoTO(SeedingRun &run);
void secaoMA(SeedingRun &run);
void secaoMT(SeedingRun &run);
void secaoMS(SeedingRun &run);
void secaoAM(SeedingRun &run);

} // namespace validation::seeding
