#pragma once

#include "sigfis/frame/regrasgerador.h"

#include <QString>
#include <QStringList>

#include <array>

namespace core {
class Tdm;
}
namespace platform::os {
class IniFile;
}

// What the TXT generator screen decides without its widgets: the reference months, the file groups and the check
// list they build, the screen's settings, the court tables a run needs and the list of the files of a folder.
namespace sigfis::txt2019 {

// "01 - Janeiro" .. "12 - Dezembro", "13 - Até o mês finalizado".
QStringList MesesGerador2019();

struct GrupoArquivos
{
    QString titulo; // "Contábil" ...
    QString chave; // its settings key
    QStringList arquivos; // check-list entries, in upper case
};
inline constexpr int quantidadeGrupos = 6;
// "Contábil", "Financeiro", "Obras", "Restos a Pagar", "Atos Jurídicos", "Adjudicações".
const std::array<GrupoArquivos, quantidadeGrupos> &GruposArquivos();
// The entries of the checked groups, in the groups' order.
QStringList ListaArquivos2019(const std::array<bool, quantidadeGrupos> &marcados);

// The screen's settings: the keys shared with the XML generators and the six group boxes.
struct ConfiguracaoTxt
{
    ConfiguracaoGerador comum;
    std::array<bool, quantidadeGrupos> grupos { true, true, true, true, true, true };
};
ConfiguracaoTxt LeConfiguracaoTxt(const platform::os::IniFile &ini);
void GravaConfiguracaoTxt(platform::os::IniFile &ini, const ConfiguracaoTxt &configuracao);

// The message for the first court table missing from the folder (fund sources, expenditure, revenue, chart, in
// that order); empty when all four are there.
QString TabelaCorteAusente(
    const QString &pasta, const QString &fonte, const QString &despesa, const QString &receita, const QString &plano);

// Whether no account of the session's chart is related to a court account (a run then stops before it starts).
bool RelacaoPlanoVazia(core::Tdm &dm);

// The text of "Lista de Arquivos Gerados": the TXT files of the folder with their titles.
QString ListaArquivosGerados(const QString &pasta);

} // namespace sigfis::txt2019
