#pragma once

#include "platform/ui/dialogs.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace platform::os {
class IniFile;
}

// What the generator screen decides without its widgets: the settings file, the file lists of the two groups,
// the checks before a run and the error-log filter.
namespace sigfis {

// The 15 periods of the list, by index.
QStringList PeriodosGerador();
// The code of a period item ("00", "OR", "01" .. "13"); empty for none.
QString CodigoPeriodo(const QString &item);
// The files of the groups "Orçamento e PPA" and "Contábil", each sorted.
QStringList ArquivosOrcamento();
QStringList ArquivosContabil();
// The check list for the chosen groups, sorted.
QStringList ListaArquivos(bool orcamento, bool contabil);
// The 2024 layout's groups: "Orçamento" without the plan files, "PPA" with them, and "Contábil".
QStringList ArquivosPPA();
QStringList ListaArquivos2024(bool orcamento, bool ppa, bool contabil);
// An item that can never be produced: disabled and unmarked.
bool ArquivoBloqueado(const QString &item);

// The screen's choices as KAVOQZPARAM.INI, section PCEQZ, keeps them (shared by the generator screens of every
// layout).
struct ConfiguracaoGerador
{
    QString NOME;
    QString CPF;
    QString DATA;
    QString CAMINHO;
    QString UNIDADE;
    QString COD_ENT;
    QString NOME_ENT;
    int COMBOMES = -1; // -1: none
    // The chosen period's code: the screens' lists differ, so the period is restored by its code; the index
    // serves only when a file holds no code.
    QString PERIODO;
    QString COD_DESTINO;
    QString NOME_DESTINO;
    bool CHEIO = false;
    bool CHLICITACAO = false;
    bool CHCONTRATO = false;
    bool RELACIONA = true;
    bool CONTACONTMES = true;
    int RGCONTR = 0;
    int RGLICIT = 0;
    bool CKCONTABIL = true;
    bool CKORCAMENTO = true;
    std::optional<bool> CKPPA; // the 2024 layout's "PPA" group; written only when set
    bool CKPARTIR01 = false;
};
// The item of `periodos` to select for the saved settings; -1 when none (a period the list does not offer).
int IndicePeriodo(const QStringList &periodos, const ConfiguracaoGerador &configuracao);
ConfiguracaoGerador LeConfiguracaoGerador(const platform::os::IniFile &ini);
void GravaConfiguracaoGerador(platform::os::IniFile &ini, const ConfiguracaoGerador &configuracao);
// The keys every generator screen writes, with the screen's own file-group boxes (key, value) in their place.
void GravaConfiguracaoComum(platform::os::IniFile &ini, const ConfiguracaoGerador &configuracao,
    const QList<std::pair<QString, QString>> &grupos);
// Text to Boolean as the settings are read: "True"/"False" in any case, numbers (0 false); otherwise the default.
bool TextoParaBooleano(const QString &texto, bool padrao);

// A refusal before a run: its message, the kind of box and the control that gets the focus ("btnAbrir": the
// folder dialog opens).
struct RecusaGeracao
{
    QString mensagem;
    platform::ui::MessageType tipo = platform::ui::MessageType::Information;
    QString controle;
};
struct EscolhasGeracao
{
    QString periodo; // the chosen item; empty when none
    QString nome;
    QString cpf;
    QString caminho;
    QString empresa;
    QString destino;
    QString unidade;
    int arquivosMarcados = 0;
};
// The output folder as the generate button finds it.
struct EstadoPasta
{
    bool existe = false;
    // Why an existing folder cannot take the files (in Portuguese); empty when it can.
    QString semGravacao;

    // Tries a file of its own in the folder: permissions alone do not tell (a read-only disk, a network share).
    static EstadoPasta de(const QString &pasta);
};
// The checks of the generate button in their order; none when the run may start.
std::optional<RecusaGeracao> VerificaEscolhas(const EscolhasGeracao &escolhas, const EstadoPasta &pasta);
// The folder as the files are written into it: with its final separator.
QString PastaComSeparador(const QString &pasta);
// The managing-unit warning.
QString AvisoUnidadeGestora();

// The status list's size of a delivered file: its kilobytes as `kilobytes` writes them, then " Kb"; "1 Kb" when
// the file cannot be found.
QString TamanhoArquivoKb(const QString &arquivo, QString (*kilobytes)(qint64 bytes));

// Filter of the error log for the two lists' texts; empty: no filter.
QString FiltroLogErros(const QString &status, const QString &arquivo);

} // namespace sigfis
