#pragma once

#include <QDateTime>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

// What the main window decides without widgets: its groups and buttons, the screen a button opens in the
// session's exercise, the entity of multi-entity mode, the one-off move of court codes and the texts of its
// status bar.
namespace core {

class Tdm;
class TDmPermissao;

// How a button opens its screen.
enum class Abertura {
    // Maximized child window, after closing the active one.
    FilhaMDI,
    // Modal dialog, created, shown and freed by the button.
    Modal,
    // Modal over the translucent backdrop.
    ModalComFundo,
    // A companion program started beside this one.
    Programa,
};

struct GrupoPrincipal
{
    QString caption;
    // Hidden groups stay out of the group bar in every mode.
    bool visivel;
};

struct BotaoPrincipal
{
    QString grupo;
    QString caption;
    QString nome;
    // The screen class; two when the exercise chooses (the first before `exercicioLimite`, the second from it).
    QStringList telas;
    int exercicioLimite = 0;
    Abertura abertura = Abertura::Modal;
    // Hidden and disabled by the window's definition in every mode.
    bool oculto = false;
    QString hint;
};

// In display order.
const QList<GrupoPrincipal> &gruposPrincipal();
const QList<BotaoPrincipal> &botoesPrincipal();

// The screen class the button opens in the exercise.
QString telaDoBotao(const BotaoPrincipal &botao, int exercicio);

// The session's choice of entity in the accounting system, read from the registry key Software\MIRU8 of the
// current user: MULT = "SIM" switches multi-entity mode on, EMPRESA names the entity.
struct EntidadeRegistro
{
    bool multiEntidade = false;
    QString empresa;
};
EntidadeRegistro leRegistroMIRU8(const QSettings &registro);
// The registry key itself, opened for reading.
std::unique_ptr<QSettings> abreRegistroMIRU8();
// The program's name and its organization's, MIRU8: the program's own settings are kept under the organization's
// key (Software\MIRU8\<program>), beside the accounting system's values that abreRegistroMIRU8 reads.
void setApplicationIdentity();

// In multi-entity mode: the entity's "EMPRESA. NOME" for the header, or empty with multi-entity mode switched
// off when the entity does not exist or is not a number. Updates MultiEntidade and EmpresaSelecionada.
QString aplicaEntidadeSelecionada(Tdm &dm, const EntidadeRegistro &registro);

// Moves the court codes of DESDIS, then RECDIS, from BALCO_KAVO into COD_KAVO while no row of the session's
// database number carries one, with the table left out of the database's change log during the update.
void MoveCodigosKavo(Tdm &dm);

// Whether the permission-driven buttons ("Conciliação e Regularização", "Restos a Pagar") are shown.
bool botoesPorPermissaoVisiveis(bool modoDesign, const QString &login, TDmPermissao &permissao);

// Status-bar texts: the long date ("quarta-feira, 17 de dezembro de 2025") and the time ("9:05:07").
QString dataPorExtenso(const QDate &data);
QString horaDaBarra(const QTime &hora);

// Settings shown by the main window: the audit court's full name and the maker's name.
QString nomeTribunal();
QString nomeFornecedor();

// The exercise year the court-code picker reads, stored by the main window's first show.
extern QString ExercicioEspecificacao;

} // namespace core
