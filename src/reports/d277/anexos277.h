#pragma once

#include "reports/infra/anexos.h"
#include "reports/infra/udmdefineassina.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace core {
class Tdm;
}

namespace reports::d277 {

// What a launcher row does.
enum class AcaoAnexo277 {
    Modelo, // opens the model's option form, or prints its data module at once
    ModeloPadrao, // copies the court's template and opens the copy with its application
    ModeloWord, // the same for a word-processor document
    ModeloExcelAssinado, // the same after the signatories are written into the spreadsheet
};

// A row's image: a printed report, a word-processor document or a spreadsheet.
enum ImagemAnexo277 { ImagemRelatorio = 0, ImagemDocumento = 3, ImagemPlanilha = 5 };

// The launchers' index: the screen (registered by gui/screens277) and data module of every printed model, of
// the models list and of "Outros Relatórios". The report rows take their screens from it.
const QList<infra::LauncherEntry> &launcherIndex277();

// One row of a Deliberation-277 list.
struct LinhaAnexo277
{
    QString MODELO;
    QString DESCRICAO;
    int imagem = ImagemRelatorio;
    AcaoAnexo277 acao = AcaoAnexo277::Modelo;
    // The template of a template row.
    QString arquivo;
    // The screen or data-module class of a report row, as registered.
    QString tela;
    QString TIPO_QUADRO;
    QString Delib;
    // The module right a report row needs: "CONTAS", "PATRIMONIO", "PATRIMONIO|DARIDOR" (either) or none.
    QString modulo;
    bool aguarde = false;
    // The stored-layout key and report the "Alterar Layout" buttons open (none: the button does nothing).
    QString chaveLayout;
    QString relatorioLayout;

    // Report rows and "MODELO 19" check the entity's signatures first.
    bool linhaAssinatura() const;
};

// The list of the 2025 tab (ano >= 2025) or the 2024 tab.
QList<LinhaAnexo277> linhasAnexos277(int ano);
// The "Outros Relatórios" rows: caption, description and the annex's screen.
QList<LinhaAnexo277> linhasOutros277();
// The tab shown for the exercise: the 2024 list before 2025.
inline bool usaLista2024(int exercicio)
{
    return exercicio < 2025;
}

// Where the launcher's models read their context while they print: the entity, the period, the signature mode
// and flags, the exercise and the place-and-date line of the last action.
struct ContextoAnexos277
{
    int CODEMP = 0;
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;
    QString DataJan; // dd.mm.yyyy
    QString DataDez;
    QString MesRef; // two digits
    QString DataRef;
    QString AnoATUAL;
    // The item index of the launcher's signature mode (0 fixed block, 1 the entity's regions).
    int ModoAssinaturas = 1;
    // The texts of the launcher's date edits (dd/mm/yyyy).
    QString DtInicioTexto;
    QString DtFimTexto;
};

// The entity's header value: "NOME", "ENDERECO", "CNPJ" (the entity's own when its MNOME is "T", else the
// client record's) or "CIDADE" (always the client record's); empty for another Campo.
QString retornaEntidade277(core::Tdm &dm, const QString &Campo, int Entidade);

// The court's templates and the entities' copies.
namespace modelos {
// The template folder under the auxiliary-tables folder.
QString pastaModelos();
// The entity's folder: the code with at least two digits and the blank that existing folders end with.
QString pastaEntidade(int CodEmp);

enum class Preparo {
    SemModelo, // the court's template is missing: nothing created
    SemCopia, // the copy could not be made
    Pronta,
};
// Creates the entity's folder and copy when missing (an existing copy is never replaced). `copia` gets the
// copy's path; `motivo`, when given, the reason a copy could not be made (in Portuguese).
Preparo preparaCopia(const QString &arquivo, int CodEmp, QString &copia, QString *motivo = nullptr);
// The message of a missing template.
QString mensagemSemModelo();
// The entity's copy could not be made at `copia`, for `motivo`.
QString mensagemSemCopia(const QString &copia, const QString &motivo);
// The copy exists at `copia` but the desktop opened no program for it.
QString mensagemNaoAberta(const QString &copia);

// Writes the signatories of the transfer-of-assets term into the first worksheet of the copy, keeping every
// other part of the workbook: the left and centre positions when their role is the assets' keeper (6), the right
// one when it is the accountant (2). Saves the workbook even when nothing was written.
void preencheModelo19(const QString &copia, const std::optional<infra::DefinicaoAssinatura> &definicao);
} // namespace modelos

// The rows of a list as the model list file: MODELO, DESCRICAO and ICONE ("N" report, "W" document, "E"
// spreadsheet), written whole: an existing file is replaced only by a complete one (FileWriteError otherwise).
void gravaListaXML(const QList<LinhaAnexo277> &linhas, const QString &arquivo);

} // namespace reports::d277
