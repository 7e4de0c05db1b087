#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

#include <vector>

namespace reports::d277 {

// The bank reconciliation: per bank account the statement balance, the pending debits and credits and the
// adjusted balance (the summary, "Q0"), and the items behind them: Quadro I debits ("Q1"), Quadro II credits
// ("Q2"), pending and regularized, of earlier exercises and of the exercise.
class TdmModelo25_D277 : public infra::TdmModelo
{
public:
    TdmModelo25_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    QString DELIB;
    QString TIPO_QUADRO = QStringLiteral("Q0");
    bool FiltrarContasComSaldo = false;
    // The account typed on the screen; all accounts when CheckTodas.
    QString EdConta;
    bool CheckTodas = false;
    // The summary's end date ("dd/mm/yyyy", the screen's date).
    QString DATAFim;

    // The statements for the current parameters (the account as the parameter CONTA).
    QString sqlResumo() const;
    QString sqlQuadro(int quadro) const;
    QString sqlContas() const;
    // Three blank rows of an empty group of the current account of CdsDescon.
    void InsereGrupoVazio(const QString &Grupo, platform::data::Dataset &destino);

    RelatorioModelo relatorioAtual() const override;
    static platform::report::Layout layoutResumo();
    // The bank accounts of the session's database whose CONTA (or CONTAC, `completa`) is the typed text.
    struct ContaBancaria
    {
        QString conta;
        QString contac;
        int empresa = 0;
    };
    static QList<ContaBancaria> procuraConta(core::Tdm &dm, const QString &texto, bool completa);
    static platform::report::Layout layoutQuadro(int quadro);

    Intercept::FireDAC::TFDQuery SqlConcilia { QStringLiteral("SqlConcilia") };
    platform::db::QueryProvider DspConcilia { SqlConcilia };
    Intercept::Tclientdataset::TClientDataSet CdsConcilia { QStringLiteral("CdsConcilia") };
    Intercept::FireDAC::TFDQuery SqlQuadroI { QStringLiteral("SqlQuadroI") };
    platform::db::QueryProvider DspQuadroI { SqlQuadroI };
    Intercept::Tclientdataset::TClientDataSet CdsQuadroI { QStringLiteral("CdsQuadroI") };
    Intercept::FireDAC::TFDQuery SqlQuadroII { QStringLiteral("SqlQuadroII") };
    platform::db::QueryProvider DspQuadroII { SqlQuadroII };
    Intercept::Tclientdataset::TClientDataSet CdsQuadroII { QStringLiteral("CdsQuadroII") };
    Intercept::FireDAC::TFDQuery SqlDescon { QStringLiteral("SqlDescon") };
    platform::db::QueryProvider DspDescon { SqlDescon };
    Intercept::Tclientdataset::TClientDataSet CdsDescon { QStringLiteral("CdsDescon") };

protected:
    QString titulo() const override;
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    int quadro() const;
    QString filtroConta(const QString &coluna) const;
    // The regularizations of the year up to the period's end: from 1 January of the exercise (INICIO_ANO).
    core::PeriodFilter regularizacoesDoAno() const;
    // Opens with the account as a parameter, and the periods the statement filters by.
    void abreComConta(Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql,
        const std::vector<core::PeriodFilter> &periodos = {});
    void preencheGruposVazios(Intercept::Tclientdataset::TClientDataSet &cds);
};

} // namespace reports::d277
