#pragma once

#include "core/intercept/firedac.h"
#include "platform/sheet/templateworkbook.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace core {
class Tdm;
}

namespace sigfis::txt2019 {

// Fills the court's Deliberation-248 workbooks (incisos I, IV, V and VI) chosen by the user with the exercise's
// balances and commitments of one entity: one query, its n-th row into row n + 1 of the active sheet, every written
// cell keeping the template's format, the workbook saved in place and then opened in the desktop's spreadsheet
// program.
class TDmDelib248
{
public:
    explicit TDmDelib248(core::Tdm &dm);
    ~TDmDelib248();

    // The entity check of the screen.
    Intercept::FireDAC::TFDQuery qrQuery { QStringLiteral("qrQuery") };
    // The inciso's data.
    Intercept::FireDAC::TFDQuery qryConsulta { QStringLiteral("qryConsulta") };
    // The workbook while an inciso is filled.
    std::unique_ptr<platform::sheet::TemplateWorkbook> ArquivoXLS;

    // The chosen file; an old binary workbook is converted once to an .xlsx beside it, which then takes its place.
    QString CaminhoPlanilha;
    QString Empresa;
    // Opens the saved workbook in the desktop's spreadsheet program; false when it cannot. The screen sets it.
    std::function<bool(const QString &caminho)> abrePlanilha;

    void PlanilhaIncisoI();
    void PlanilhaIncisoIV();
    void PlanilhaIncisoV();
    void PlanilhaIncisoVI();

    // "A" -> 1, "Z" -> 26, "AA" -> 27 (one to three letters, either case); raises on anything else.
    static int RetornaNumeroColuna(const QString &Coluna);
    bool AtribuiCelula(const QString &Coluna, int Linha, const platform::sheet::CellValue &Valor);
    // Writes the value when it differs from the cell's; false when it is the same or the cell cannot take it (a
    // formula of the template, a cell outside the sheet), which is counted.
    bool AtribuiCelulaIndice(int Coluna, int Linha, const platform::sheet::CellValue &Valor);
    // Cells of the last filling that could not be written.
    int celulasNaoGravadas() const { return m_celulasNaoGravadas; }

    // The inciso's query ("I", "IV", "V" or "VI") for the exercise and the session's database number.
    QString sqlInciso(const QString &inciso) const;

private:
    enum class Forma { Texto, Fonte, Valor, Data };
    struct ColunaPlanilha
    {
        QString coluna;
        QString campo;
        Forma forma;
    };
    void preencheInciso(const QString &inciso, const QList<ColunaPlanilha> &colunas);
    void abreArquivo();
    platform::sheet::CellValue valorDoCampo(const ColunaPlanilha &coluna);
    QDate fimDoExercicio() const;

    core::Tdm &m_dm;
    int m_celulasNaoGravadas = 0;
};

} // namespace sigfis::txt2019
