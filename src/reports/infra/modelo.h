#pragma once

#include "core/data/periodfilter.h"
#include "core/intercept/firedac.h"
#include "platform/report/report.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace core {
class Tdm;
}

namespace reports::infra {

class TdmAssinatura_KAVOQZ;

// Date "dd/mm/yyyy" as a Firebird date literal's text "dd.mm.yyyy".
QString dataSQL(const QString &data);
// A date the option forms give as "dd/mm/yyyy" (or "dd.mm.yyyy"); anything else throws std::invalid_argument.
QDate dataDoTexto(const QString &data);
// The period from one date text to another as the filter of a model's statements.
core::PeriodFilter filtroPeriodo(const QString &inicio, const QString &fim);
// " AND (<alias>.EMPRESA = <code>) ", or nothing for the consolidated code 0.
QString filtroEntidade(const QString &alias, int CodEmp);
// The parity declaration: 1 does not keep parity, anything else does.
QString textoDeclaracao(int rgParidade);
// "Período: <início> até <fim>".
QString textoPeriodo(const QString &DtInicio, const QString &DtFim);
// The name a print's PDF is proposed under: the title, what tells the model's prints apart (area, quadro, form;
// may be empty), the entity and the period ("<início> a <fim>", or the end alone), joined by " - ".
QString nomeDocumento(const QString &titulo, const QString &complemento, const QString &entidade,
    const QString &DtInicio, const QString &DtFim);
// The entity as a print's PDF name tells it: "CONSOLIDADO" for the consolidation (code 0), whose header carries
// the client record's name as entity 1's may; otherwise the header's name.
QString entidadeDocumento(core::Tdm &dm, int CodEmp);
// The place-and-date line: "<city>/<state>, dd de <month> de yyyy."
QString textoDataRef(const QString &cidade, const QString &estado, QDate fim);

// The signature block of a layout: the fixed block (mode 0) or the regions of the entity's definition (mode 1).
// Regions a layout does not hold are skipped; `soCentroDireita` leaves the left region as the layout has it.
void aplicaAssinaturas(platform::report::Layout &layout, int RgAssinaturas, bool RegiaoESQ, bool RegiaoCEN,
    bool RegiaoDIR, bool soCentroDireita = false);

// What a model's option form copies into its data module before printing. The models that keep their parameters
// in one record field know it as `TFiltroTela` (`Delib` for some, `rgTipoRelatorio` for others).
struct ParametrosModelo
{
    int CodEmp = 0;
    QString DtInicio;
    QString DtFim;
    QString DtInicioPontos;
    QString DtFimPontos;
    QString DataRef;
    QString Delib;
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;
    int RgAssinaturas = 1;
    int rgParidade = 0;
    int rgTipoRelatorio = 0;

    // DtInicio to DtFim as the period filter of the model's statements.
    core::PeriodFilter periodo() const { return filtroPeriodo(DtInicio, DtFim); }
};
using TFiltroTela = ParametrosModelo;

// A report model's data module: its reports (one or several, each under its own layout key), the standard
// pipelines, the signature data and the fixed steps of Imprimir. Each model gives its layouts, title and data.
class TdmModelo
{
public:
    TdmModelo(
        core::Tdm &dm, TdmAssinatura_KAVOQZ &assinaturas, QString chaveLayout, platform::report::Layout layoutEmbutido);
    virtual ~TdmModelo() = default;
    TdmModelo(const TdmModelo &) = delete;
    TdmModelo &operator=(const TdmModelo &) = delete;

    // Where a prepared report goes: the screen preview, installed by the screens.
    static std::function<void(platform::report::Report &)> dispositivo;

    // Prepares the current report (signature data, stored layout, title, declaration, data, header, place and
    // date, signatures, period) and sends it to the output; the model's data is closed afterwards, also on error.
    void Imprimir();
    // The preparation alone, the data left open.
    void Prepara();
    void fechaDados();

    // A report of the module with the key of its stored layouts.
    struct RelatorioModelo
    {
        QString chaveLayout;
        platform::report::Report *relatorio = nullptr;
    };
    QList<RelatorioModelo> relatorios() const { return m_relatorios; }
    // The report that Imprimir prints and the "Layout" button edits: by default the first; models with several
    // choose by their parameters.
    virtual RelatorioModelo relatorioAtual() const { return m_relatorios.first(); }
    QString chaveLayout() const { return relatorioAtual().chaveLayout; }

    ParametrosModelo parametros;
    TFiltroTela &FiltroTela = parametros;
    platform::report::Report Relatorio;
    Intercept::FireDAC::TFDQuery qrLogo { QStringLiteral("qrLogo") };

    core::Tdm &dm;
    TdmAssinatura_KAVOQZ &assinaturas;

protected:
    virtual QString titulo() const = 0;
    virtual bool temDeclaracao() const { return true; }
    // What tells the model's prints apart where the title does not (area, quadro, form): part of the PDF's name.
    virtual QString complementoNome() const { return {}; }
    // The entity code handed to the signature data (some models hand "0").
    virtual QString codigoAssinatura() const { return QString::number(parametros.CodEmp); }
    // Builds and opens the model's data (each dataset through abre).
    virtual void abreDados() = 0;
    virtual void fechaDadosModelo() = 0;
    // Last changes of a model to the layout, after the header, signatures and period are set.
    virtual void ajustaLayout(platform::report::Layout &) { }
    // Opens a dataset of the print: every query a model prints from is opened here.
    void abre(platform::data::Dataset &dataset);
    // A further report of the module, under its own layout key; it gets the standard pipelines.
    platform::report::Report &adicionaRelatorio(
        const QString &nome, const QString &chaveLayout, platform::report::Layout layoutEmbutido);
    // Pipelines of the model's own data, in every report of the module.
    void adicionaPipeline(const QString &nome, platform::data::Dataset &dataset);

    QString rotuloTitulo = QStringLiteral("lblTit");
    QString rotuloDeclaracao = QStringLiteral("ppMemo3");
    QString rotuloDataRef = QStringLiteral("ppDtFinal2");
    QString rotuloPeriodo = QStringLiteral("LReferencia1");
    // The header labels and the signature components, for layouts that name them otherwise.
    QString rotuloEntidade = QStringLiteral("ppEntidade2");
    QString rotuloEndereco = QStringLiteral("ppEndereco2");
    QString rotuloCNPJ = QStringLiteral("ppCNPJ2");
    QString rotuloAssinaturaFixa = QStringLiteral("ppRgAssinaturas");
    QStringList rotulosRegioes
        = { QStringLiteral("ppRegionESQ2"), QStringLiteral("ppRegionCEN2"), QStringLiteral("ppRegionDIR2") };
    // Models whose dynamic signatures leave the left region as the layout has it.
    bool soCentroDireita = false;

private:
    void publicaPadrao(platform::report::Report &relatorio);

    QList<RelatorioModelo> m_relatorios;
    std::deque<platform::report::Report> m_outros; // the further reports; addresses stay valid
};

// Parts of the built-in layouts that every model shares, in millimetres.
namespace layout {
platform::report::Component rotulo(const QString &nome, const QString &texto, const QRectF &rect, double tamanho = 8,
    bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop);
platform::report::Component campo(const QString &nome, const QString &pipeline, const QString &campo,
    const QRectF &rect, const QString &mascara = {}, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop);
platform::report::Component linha(const QString &nome, const QRectF &rect,
    platform::report::LinePosition posicao = platform::report::LinePosition::Top);
// The logo, print date and page, entity name, address and CNPJ, period line and title across `largura`.
QList<platform::report::Component> cabecalhoPadrao(double largura);
// The place-and-date label, the three signature regions and the fixed block, from `topo` down; returns their
// height.
double blocoAssinaturas(QList<platform::report::Component> &componentes, double topo, double largura);

// A line of a column of a fixed signature block: its caption and beside it a field of the signature pipelines or
// a fixed text (neither: a blank to fill in by hand).
struct LinhaAssinatura
{
    QString rotulo;
    QString pipeline;
    QString campo;
    QString texto = {};
};
// A column of a fixed signature block: its lines, then a signature line with the column's caption under it.
struct ColunaAssinatura
{
    QString titulo;
    QList<LinhaAssinatura> linhas;
};
// Appends the columns, side by side across the block's width, to the fixed block from `topo` down; the block
// grows to hold them; every column signs on one line, below the column of the most lines. Returns the bottom of
// the columns.
double colunasAssinatura(platform::report::Component &fixo, double topo, const QList<ColunaAssinatura> &colunas);
// The fixed block of the shared signature block in `componentes`.
platform::report::Component &blocoFixo(QList<platform::report::Component> &componentes);
} // namespace layout

} // namespace reports::infra
