#pragma once

#include "core/helpers/general.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::data {
class ClientDataSet;
}
#include <optional>

// Statements of the look-up dialogs, built without a screen: the dialogs run them over the exercise connection.
// Values typed by the user travel as bound parameters (SqlFilter::parameters).
namespace core {

// The session's database-number clause for an alias and a keyword ("WHERE", "AND"), as TCadCli::FiltraDB gives it;
// empty without a database number. Look-ups keep to the session's rows: another database's entity or unit chosen
// in a list would reach the caller's files.
using FiltroBase = std::function<QString(const QString &alias, const QString &conector)>;

// Closes the dataset, gives it the statement and binds its values as text parameters, opens it.
void AbreConsulta(platform::data::ClientDataSet &dataset, const SqlFilter &consulta);

// Entities, entity groups, special funds and the units of one entity (parameter EMPRESA).
QString SqlLocalizaEmpresa(const FiltroBase &filtraDB);
QString SqlLocalizaEmpGrupo(const FiltroBase &filtraDB);
QString SqlLocalizaFundo(const FiltroBase &filtraDB);
SqlFilter SqlLocalizaDestino(const QString &CodEntidade, const FiltroBase &filtraDB);

// Application codes: by name when Texto is not blank, else the codes in use (SomenteComUso) or all of them.
SqlFilter SqlLocalizaVinculo(const QString &Texto, bool SomenteComUso, const FiltroBase &filtraDB);

// Bank accounts.
struct FiltroContas
{
    QString CodEmp; // blank or "0": every entity
    QString Conta;
    QString ContaCompleta;
    QString Banco;
    QString FiltroTipoRelatorio; // "MDE", "FUNDEB", "SAUDE", "12858EDUC", "12858SAUDE", "12858", "ONEROSA" or empty
};
SqlFilter SqlLocalizaConta(const FiltroContas &filtro, const FiltroBase &filtraDB);

// Cost centres: every one (the reload on activation) and the search by name and expenditure category. The
// category is the masked edit's text ("3.3.90.  .  "): blanks match any character; the mask's empty text is no
// condition.
QString SqlTodosEventos(const FiltroBase &filtraDB);
SqlFilter SqlLocalizaEvento(const QString &Nome, const QString &Categoria, const FiltroBase &filtraDB);
bool CategoriaVazia(const QString &Categoria);

// The generic search over any table.
// TABELA taken from a command text: what follows "FROM" and the one character after it; empty without "FROM".
QString TabelaDoComando(const QString &ComandoSql);
// The first field whose upper-cased name contains "NOME", else the first containing "DESC"; empty when none.
QString CampoDescricao(const QStringList &campos);
// `condicaoBase` (a condition of our own, e.g. the database number) holds in every search.
SqlFilter SqlPesquisaGenerica(const QString &TABELA, const QString &CAMPO, const QString &MostraCampos,
    const QString &Descricao, const QString &condicaoBase = QString());

// The two-level tree of the application-code and cost-centre dialogs.
struct GrupoArvore
{
    QString texto; // group code, three blanks, group name
    QStringList filhos; // group code, blank, code, three blanks, code name
};
struct LinhaArvore
{
    QString grupo;
    QString nomeGrupo;
    QString codigo;
    QString nome;
};
QList<GrupoArvore> MontaArvore(const QList<LinhaArvore> &linhas);
// Group and code of a leaf: the first three characters of the node shown above it and three characters from the
// fifth of its own text. None when either is empty.
std::optional<std::pair<QString, QString>> ChaveDoNo(const QString &textoAcima, const QString &texto);

} // namespace core
