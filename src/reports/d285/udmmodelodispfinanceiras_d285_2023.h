#pragma once

#include "reports/infra/modelo.h"

#include "udmmodelo04_d285_2023.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

#include <vector>

namespace reports::d285 {

// The auxiliary quadro of financial availabilities of one earmarked area: each bank account's statement balance
// reconciled with its ledger balance through the pending debits and credits, of earlier exercises and of the
// exercise ("Q0"); its Quadro I lists the pending debits and Quadro II the pending credits one by one, with the
// regularizations of the period ("Q1", "Q2").
class TdmModeloDispFinanceiras_D285_2023 : public infra::TdmModelo
{
public:
    TdmModeloDispFinanceiras_D285_2023(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    // The main quadro up to DATAFim ("dd/mm/yyyy") for the account EdConta, or every account of the area.
    void Imprimir(int CodEMP, int RgParidade, const QString &DATAFim, const QString &EdConta, bool CheckTodas);
    // Quadros I and II, dates 'dd.mm.yyyy'.
    void IMPRIMIR_QUADROI(int CodEMP, int RgParidade, const QString &datafim, const QString &dataini,
        const QString &EdConta, bool CheckTodas);
    void IMPRIMIR_QUADROII(int CodEMP, int RgParidade, const QString &datafim, const QString &dataini,
        const QString &EdConta, bool CheckTodas);
    using TdmModelo::Imprimir;

    // The statements for the current choices.
    QString sqlContas() const;
    QString sqlQuadro() const;
    static platform::report::Layout layoutQuadro0();
    static platform::report::Layout layoutQuadro(int quadro);
    // The caption naming the area and its sources.
    static QString tituloArea(int area, const VinculoCessaoOnerosa &vinculo);

    RelatorioModelo relatorioAtual() const override;

    bool CkContasZeradas = false;
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;
    int rgTipoRelatorio = 0;
    int RgAssinaturas = 1;
    // "Q0", "Q1" or "Q2": the quadro to print or edit.
    QString TipoQuadro = QStringLiteral("Q0");
    QString EdConta;
    bool CheckTodas = false;
    QString dataInicioSQL;
    QString dataFimSQL;
    VinculoCessaoOnerosa vinculo;

    Intercept::FireDAC::TFDQuery SqlContas { QStringLiteral("SqlContas") };
    platform::db::QueryProvider DspContas { SqlContas };
    Intercept::Tclientdataset::TClientDataSet cdsContas { QStringLiteral("cdsContas") };
    Intercept::FireDAC::TFDQuery SqlQuadroI { QStringLiteral("SqlQuadroI") };
    platform::db::QueryProvider DspQuadroI { SqlQuadroI };
    Intercept::Tclientdataset::TClientDataSet CdsQuadroI { QStringLiteral("CdsQuadroI") };
    Intercept::FireDAC::TFDQuery SqlQuadroII { QStringLiteral("SqlQuadroII") };
    platform::db::QueryProvider DspQuadroII { SqlQuadroII };
    Intercept::Tclientdataset::TClientDataSet CdsQuadroII { QStringLiteral("CdsQuadroII") };

    platform::report::Report *Relatorio_2023 = &Relatorio;
    platform::report::Report *RelQuadroI_2023 = nullptr;
    platform::report::Report *RelQuadroII_2023 = nullptr;

protected:
    // The title of the quadro printed, for the preview (the layouts print their own).
    QString titulo() const override;
    QString complementoNome() const override { return nomeArea(rgTipoRelatorio); }
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    // The balances are read from dataini to datafim; the report prints and signs dataImpressa.
    void imprime(const QString &quadro, int CodEMP, int RgParidade, const QString &dataImpressa, const QString &datafim,
        const QString &dataini, const QString &conta, bool todas);
    // The Quadros' period, from dataInicioSQL to dataFimSQL.
    core::PeriodFilter periodoQuadro() const;
    // The regularizations of the year up to the Quadros' end: from 1 January of the exercise (INICIO_ANO).
    core::PeriodFilter regularizacoesDoAno() const;
    // Opens with the account and application-code parameters, and the periods the statement filters by.
    void abreComParametros(Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql,
        const std::vector<core::PeriodFilter> &periodos = {});
    // The restriction to the account, the entity and the area.
    QString restricoes(const QString &aliasConta, bool fonte721) const;
};

} // namespace reports::d285
