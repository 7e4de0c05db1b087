#pragma once

#include "reports/infra/escopo.h"

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "platform/db/connection.h"
#include "platform/report/report.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace core {
class Tdm;
}

namespace reports::analysis {

// The report types of the analysis, in the order of the screen's radio buttons.
enum class TipoRelatorio {
    ListagemSimples,
    DetalhandoMes,
    AgrupandoFonteGrupo,
    DetalhandoMesAgrupandoFonteGrupo,
    DetalhandoPagamentos,
    AgrupandoFonteCodigo,
    AgrupamentoDinamico,
};

// The screen's filters and options as the printing sequence reads them. Dates as typed ("dd/mm/yyyy", blank when
// the edit is empty); masked texts with their literals and "_" for the blanks.
struct TFiltroTela
{
    QString DataInicial;
    QString DataFinal;
    infra::Escopo REntidade = infra::Escopo::Consolidado;
    QString editempresa;
    QString edgrupo;
    QString evdata;
    QStringList tiposFicha;
    QStringList tiposEmpenho;
    QStringList gruposDespesa;
    QString fichaIdu, fichaGru, fichaCod, fichaDet;
    QString contaIdu, contaGru, contaCod, contaDet;
    QString aplicacaoEmpGrupo, aplicacaoEmpCodigo;
    QString aplicacaoContaGrupo, aplicacaoContaCodigo;
    bool soAnulacoes = false;
    bool soPagamentos = false;
    QString local;
    QString funcional;
    QString categoria;
    QString fundo;
    bool orcamentaria = false;
    bool restosPagar = false;
    QString contaCorrente;
    QString titulo = QStringLiteral("Restos a Pagar Inscritos e Pagos no Exercício");
    TipoRelatorio tipo = TipoRelatorio::AgrupamentoDinamico;
    int rgIntraOnc = 0; // "Todos", "Somente Intraorçamentários", "Exceto Intraorçamentários"
    std::array<QString, 6> agrupamento; // the captions of the six levels, empty when not chosen
    bool mostrarEmpenhos = false;
    bool LayoutSIGFIS = true;
};

// The grouping choices in list order: caption, group field, name field (empty when the choice has none).
struct OpcaoAgrupamento
{
    QString caption;
    QString campo;
    QString campoNome;
};
const QList<OpcaoAgrupamento> &opcoesAgrupamento();
// The field a level caption groups by; empty for an empty or unknown caption.
QString RetornaCampoAgrupamento(const QString &caption);

// The month suffixes of the month fields, January first.
const QStringList &mesesCampos();

// A row's payments of processed and of unprocessed amounts, in cents.
struct PagamentosLinha
{
    qint64 processados = 0;
    qint64 naoProcessados = 0;
    bool operator==(const PagamentosLinha &) const = default;
};
// A row with an amount to enrol pays no more processed than its processed amount: the excess moves to the
// unprocessed payments; then the unprocessed excess over the unprocessed amount moves back. A row without either
// amount keeps its payments.
PagamentosLinha equilibraPagamentos(qint64 processado, qint64 naoProcessado, PagamentosLinha pagos);

// An in-memory table opened over rows computed elsewhere (values in the types of its fields).
class TabelaCalculada : public platform::data::Dataset
{
public:
    using Dataset::Dataset;
    void abre(std::vector<std::vector<platform::data::Value>> &&linhas);

protected:
    void doOpen() override;

private:
    std::vector<std::vector<platform::data::Value>> m_linhas;
};

// The restos-a-pagar analysis: per commitment the balance carried over, the enrolment of the exercise, the payments
// and cancellations and the resulting balance, with twelve monthly columns, in one of eight layouts. Reads the
// exercise database in one transaction and writes nothing.
class TdmEmpRestos
{
public:
    explicit TdmEmpRestos(core::Tdm &dm);

    // Where a prepared report goes: the screen preview, installed by the screen.
    static std::function<void(platform::report::Report &)> dispositivo;

    // Checks the filters (a message and false when they cannot be printed), builds the data and the layout of the
    // chosen type and sends the report to the output.
    bool Imprime();
    // The same without the output: the report to print, nullptr after a message.
    platform::report::Report *Prepara();

    // The layout (report) of a type, as its stored layouts are keyed.
    platform::report::Report &relatorio(TipoRelatorio tipo);
    platform::report::Report &relatorioDinamico(bool sigfis);
    // The report the "Layout" button edits for the type; nullptr for the dynamic grouping.
    platform::report::Report *relatorioEditavel(TipoRelatorio tipo);
    QList<platform::report::Report *> relatoriosFixos();

    // Conditions of the screen: the expense conditions and the bank-account conditions, each preceded by " AND ",
    // with their bound values.
    QString FiltroDespesa;
    QString FiltroConta;
    platform::db::Parameters parametrosFiltro;
    QString AnoExercicio;
    QDate DataPosicao;

    // Builders of the statements, for the current filters.
    QString montaSQLPrincipal() const;

    TFiltroTela filtro;

    TabelaCalculada cdsDados { QStringLiteral("cdsDados") };
    Intercept::FireDAC::TFDQuery CdsParc { QStringLiteral("CdsParc") };
    Intercept::FireDAC::TFDQuery qrLogo { QStringLiteral("qrLogo") };
    Intercept::FireDAC::TFDQuery qrCliente { QStringLiteral("qrCliente") };

    // One summary row of SomaFontesMeses: the key and the four month families.
    struct SomaFonte
    {
        QString FONGRUPO, VINGRUPO, VINCODIGO, FONCODIGO;
        std::array<qint64, 12> TOTPROC {}, TOTNPROC {}, TOTANU {}, TOT {}; // cents
    };
    // CdsSomarFonte, in the order of its index FONGRUPO;VINGRUPO;VINCODIGO.
    std::vector<SomaFonte> CdsSomarFonte;

    // How long the last preparation spent on its queries and on the figures (pivot, filters, order, summary),
    // in nanoseconds, for the benchmark.
    struct Tempos
    {
        qint64 consultas = 0;
        qint64 calculo = 0;
        // The statements with their values, in the order they ran.
        std::vector<std::pair<QString, platform::db::Parameters>> sql;
    };
    Tempos tempos;

    core::Tdm &dm;

private:
    struct Linha;
    struct PorMes;
    struct Situacao;
    struct Pagamentos;
    struct Inscricoes;
    QString estadoCliente();
    bool validaFiltros();
    bool montaFiltroDespesa();
    void montaFiltroConta();
    platform::db::Rows consulta(const QString &sql);
    void carregaDados();
    // The statements of carregaDados: the rows, the events of CALCULA_SITUACAO_COM_ANULACAO per month, the
    // payments (totals, and the months when the pivot runs) and the exercise's enrolments per month.
    std::vector<Linha> leLinhas();
    Situacao leSituacao();
    PorMes lePagamentos(bool processado, bool subempenho, bool comCondicoes);
    Pagamentos lePagamentos(bool pivo);
    Inscricoes leInscricoes();
    // The figures of a row from the look-ups by commitment, with the payment-balancing rules.
    static void calculaFiguras(Linha &l, const Situacao &situacao, const Pagamentos &pagamentos);
    // The month pivot: the twelve months of every family on the rows.
    static void pivoMeses(std::vector<Linha> &linhas, const Situacao &situacao, const Pagamentos &pagamentos,
        const Inscricoes &inscricoes);
    void ordenaLinhas(std::vector<Linha> &linhas);
    // Rebuilds CdsSomarFonte from the rows: a summary row at every change of the full key.
    void SomaFontesMeses(const std::vector<Linha> &linhas);
    void preencheCdsDados(const std::vector<Linha> &linhas);
    void MontaAgrupamento(platform::report::Layout &layout);
    platform::report::Report &relatorioAtual();

    std::deque<platform::report::Report> m_relatorios; // the six fixed, then the two dynamic
    QString m_indice; // the index field list of the dynamic grouping
    std::array<qint64, 12> m_totalGeral {};
};

// What the screen looks up in the session's database: the ficha types, the commitment types, the valid expense
// groups (as they fill the check lists), the name of an entity, of a fund, and whether a detailed source exists.
QStringList tiposFichaDespesa(core::Tdm &dm);
QStringList tiposEmpenho(core::Tdm &dm);
QStringList gruposDespesa(core::Tdm &dm);
std::optional<QString> nomeEntidade(core::Tdm &dm, const QString &codigo);
std::optional<QString> nomeFundo(core::Tdm &dm, const QString &codigo);
bool existeFonro(core::Tdm &dm, const QString &codigo);

// The built-in layouts.
namespace layoutsrestos {
platform::report::Layout relatorio();
platform::report::Layout RelatorioPorMes();
platform::report::Layout RelatorioAgrupFontes();
platform::report::Layout RelatorioAgrupFontesMes();
platform::report::Layout Rel_ListaPGTO();
platform::report::Layout RelatorioAgrupFontesCodigo();
platform::report::Layout Relatorio_Agrup();
platform::report::Layout Relatorio_Agrup_SIGFISQZ();
} // namespace layoutsrestos

} // namespace reports::analysis
