#pragma once

#include "reports/infra/modelo.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {
class Tdm;
}
namespace platform::data {
class Dataset;
}

// What the Deliberation-277 models share: the launcher's values worked out from the parameters it hands over,
// the module rights, the entity of a page or group, and the fixed signature blocks of their layouts.
namespace reports::d277 {

// The numbering of the court's current list (the launcher's rows); any other value prints the earlier numbers.
inline const QString Delib2018 = QStringLiteral("277_2018");

// The exercise year of the session, four digits.
QString anoAtual(core::Tdm &dm);
// Month of the period end, two digits ("dd/mm/yyyy" characters 4 and 5).
QString mesRef(const infra::ParametrosModelo &p);
// Period start and end as Firebird date texts "dd.mm.yyyy".
QString dataJan(const infra::ParametrosModelo &p);
QString dataDez(const infra::ParametrosModelo &p);
// dataJan to dataDez as the period filter of a statement.
core::PeriodFilter periodoDoAno(const infra::ParametrosModelo &p);
// "NOME", "ENDERECO", "CNPJ" of the entity by the header rule, "CIDADE" the client record's city.
QString entidade(core::Tdm &dm, const QString &campo, int codigo);
// The entity of a page or group: the chosen one, or (consolidated) the row's code padded to three digits.
int entidadeLinha(int codEmp, const QString &empresaDaLinha);
// The names of the entities the rows print under (<entidade> of each row's <campo>; by default entidadeLinha),
// each read once, and without rows the name of the entity of no row; the rows are left on the first.
QHash<int, QString> nomesDasEntidades(core::Tdm &dm, int codEmp, platform::data::Dataset &linhas, const QString &campo,
    const std::function<int(const QString &)> &entidade = {});

// Refuses the print when the session user holds none of the modules: the warning and a silent stop.
void verificaModulo(core::Tdm &dm, const QStringList &modulos, const QString &mensagem);
void verificaPatrimonio(core::Tdm &dm);
void verificaContas(core::Tdm &dm);

// The parity declaration where the fixed signature block carries its own copy: with the fixed block (mode 0) the
// band's memo is hidden and the block's memo gets the text.
void aplicaDeclaracaoFixa(
    platform::report::Layout &layout, int RgAssinaturas, const QString &memoBanda, const QString &texto);

using infra::layout::ColunaAssinatura;
using infra::layout::LinhaAssinatura;
ColunaAssinatura colunaContador();
ColunaAssinatura colunaResponsavel(const QString &titulo, const QString &prefixo);

// The place-and-date label, the three dynamic regions and a fixed block of these columns (with the declaration
// memo "ppMemoAss" above it), from `topo` down; returns their height.
double blocoAssinaturas277(QList<platform::report::Component> &componentes, double topo, double largura,
    const QList<ColunaAssinatura> &colunas);

// The landscape page header of the asset models: the standard header, then the body's and the municipality's line.
QList<platform::report::Component> cabecalhoComOrgao(double largura);

// A sum of a field in a band, reset by a group (empty: the whole report).
platform::report::Component soma(
    const QString &nome, const QString &campo, const QRectF &rect, const QString &mascara, const QString &grupo = {});

} // namespace reports::d277
