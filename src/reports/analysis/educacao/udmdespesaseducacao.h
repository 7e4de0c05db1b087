#pragma once

#include "core/data/periodfilter.h"

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/clientdataset.h"
#include "platform/db/queryprovider.h"
#include "platform/report/report.h"

#include <QDate>
#include <QString>

#include <functional>

class QObject;

namespace core {
class Tdm;
}

namespace reports::analysis {

// Progress of a run: pInc advances one step; otherwise pAddTotal adds pTotal steps, and neither sets the number
// of steps to pTotal and the position to 0.
using TProgresso = std::function<void(QObject *Sender, bool pAddTotal, bool pInc, int pTotal)>;

// The education spending report ("LRF - DESPESAS EDUCAÇÃO") of one month of the open exercise: the lines of the
// FUNDEB and MDE statement with the appropriations and the amounts committed, liquidated and paid of every entity
// of the session's database. One instance serves one run.
class TDmDespesasEducacao
{
public:
    // The period of a run, filled by the screen.
    struct TFiltroTela
    {
        QString Mes; // "01" to "12"
        QString DataIni; // 'dd.mm.yyyy', quotes included
        QString DataFim;
        QString PeriodoRel; // "03 - Março"
        QDate DataIni2;
        QDate DataFim2;
    };

    explicit TDmDespesasEducacao(core::Tdm &dm);
    TDmDespesasEducacao(const TDmDespesasEducacao &) = delete;
    TDmDespesasEducacao &operator=(const TDmDespesasEducacao &) = delete;

    // Where the prepared report goes: the screen preview, installed with the screen.
    static std::function<void(platform::report::Report &)> dispositivo;

    // Why a run cannot start: an exercise without statements, or a period that is empty, invalid, reversed or
    // outside the exercise. Empty when it can.
    QString recusa() const;

    // Builds and computes the lines, loads the stored layout, fills the header and sends the report to the
    // output; raises (nothing printed) on a refused run or a failed statement.
    void Imprimir();

    void CriaEstruturaDados();
    void MontaLinhas();
    void AdicionaLinha(int Ordem, int Nivel1, int Nivel2, int Nivel3, int Codigo, const QString &Descricao,
        const QString &Filtro, const QString &TipoImpressao);
    void CalculaLinhas();

    // The statement of one line: kind 2 for the expense lines, 6 for the FUNDEB surplus lines; empty for another
    // kind or an exercise before 2021.
    QString RetornaSQL(int Codigo, int Tipo);
    QString RetornaSQLDespesa2021(int Codigo);
    QString RetornaSQLDespesa2022(int Codigo);
    QString RetornaSQLDespesa2023(int Codigo);
    QString RetornaSQLIndicador2021(int Codigo);
    QString RetornaSQLIndicador2022(int Codigo);
    QString RetornaSQLIndicador2023(int Codigo);
    void MontaSqlPagaAcumulada();
    // "+B.DOT_ALTER_1+B.DOT_ALTER_2..." up to the number held by Quantidade.
    static QString RetornaSomaAlteracoes(const QString &Quantidade);
    // The shared pieces of the statements (category clauses, the personnel commitments left out, the December
    // column), as CalculaLinhas prepares them.
    void preparaPecas();

    static platform::report::Layout layoutEmbutido();

    int exercicio() const;

    TProgresso OnProgresso1;
    TFiltroTela Tela;

    platform::data::ClientDataSet cdsGeral { QStringLiteral("cdsGeral") };
    platform::data::ClientDataSet CdsRel { QStringLiteral("CdsRel") };
    Intercept::FireDAC::TFDQuery SqlDados { QStringLiteral("SqlDados") };
    platform::db::QueryProvider DspDados { SqlDados };
    Intercept::Tclientdataset::TClientDataSet CdsDados { QStringLiteral("CdsDados") };
    platform::report::Report Relatorio;

    int FDivisor = 1;
    QString FTipoRelatorio;
    QString FExcetoCatec;
    QString FInativosCatec;
    QString FFiltroDespesa;
    QString FFiltroDespesaDesdobro;
    QString FSqlPagaAcumulada;
    QString FComDespesaPessoal;
    QString FsqlRPNaoProcessado;

    core::Tdm &dm;

private:
    // The commitments (the personnel ones left out when `pessoal` says so), liquidations and payments of the
    // period whose commitment matches `casamento`, each as a summing subquery over the line's selection F.
    struct Executadas
    {
        QString empenhada;
        QString liquidada;
        QString paga;
    };
    Executadas executadas(const QString &F, const QString &pessoal, const QString &casamento) const;
    QString orcamento(const QString &G, const Executadas &e) const;
    QString totais() const;

    void progresso(bool pAddTotal, bool pInc, int pTotal);
    // The standard expense statement over the line's selection F and budget-line selection G.
    QString sqlDespesaPadrao(const QString &G);
    // The personnel statement of 2023 on: budget lines and the breakdowns of annex 8.
    QString sqlPessoal2023(const QString &G);
    // The surplus statement over DESPESA_NIVEL for the sources of the line.
    QString sqlIndicadorNivel(const QString &fontes);
    // DataIni2 to DataFim2, bound as DTINI and DTFIM to every statement of the report.
    core::PeriodFilter periodo() const;
    // " AND <coluna> BETWEEN :DTINI AND :DTFIM".
    QString entre(const QString &coluna) const;
    // " AND a.DB = b.DB" in the multi-database layout; the same-numbered rows of another database never join.
};

} // namespace reports::analysis
