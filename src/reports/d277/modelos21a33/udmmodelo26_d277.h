#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

#include <QHash>

namespace reports::d277 {

// The inventory of the movable assets (class "1231") existing at a cut-off date: one line per asset with its
// inventory number, description, acquisition date, value and remarks, and the total. TdmModelo27_D277 is its twin
// for the immovable assets (class "1232").
class TdmModelo26_D277 : public infra::TdmModelo
{
public:
    TdmModelo26_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    // 0 movement dates, 1 accounting dates.
    int cbOpcao = 0;
    // Cut-off: 0 end of the previous exercise, 1 end of the period, 2 the period.
    int RadioGroup1 = 0;
    int ComboOrdem = 0;
    // Depreciation enters the printed value.
    bool CkTipo = true;

    // The cut-off date "dd.mm.yyyy".
    QString corte() const;
    // After 1 January 2025 the depreciation up to the asset's revaluation counts in the value without it.
    bool regraNova() const;
    // The movements' period (from January 1 when RadioGroup1 is 2) up to the cut-off date, bound as DTINI and DTFIM.
    core::PeriodFilter periodo() const;
    QString montaSQL() const;
    RelatorioModelo relatorioAtual() const override;
    static platform::report::Layout layoutEmbutido(bool imoveis);

    Intercept::FireDAC::TFDQuery sqlCADPAT { QStringLiteral("sqlCADPAT") };
    platform::db::QueryProvider dspCADPAT { sqlCADPAT };
    Intercept::Tclientdataset::TClientDataSet CdsCADPAT { QStringLiteral("CdsCADPAT") };

protected:
    TdmModelo26_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, bool imoveis);
    QString titulo() const override;
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    QString texto(const QString &moveis) const;
    bool m_imoveis;
    QHash<int, QString> m_nomes;
};

class TdmModelo27_D277 : public TdmModelo26_D277
{
public:
    TdmModelo27_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmModelo26_D277(dm, assinaturas, true)
    {
    }
};

} // namespace reports::d277
