#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

namespace reports::d285 {

// The quadro consolidating the financial statements: per entity the committed expenditure, the revenue
// collected, the expenditure executed and the financial assets and liabilities of the period.
class TdmModelo10_D285 : public infra::TdmModelo
{
public:
    TdmModelo10_D285(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    // The statement for the current parameters.
    QString montaSQL() const;
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery SqlRel { QStringLiteral("SqlRel") };
    platform::db::QueryProvider DspRel { SqlRel };
    Intercept::Tclientdataset::TClientDataSet CdsRel { QStringLiteral("CdsRel") };

protected:
    QString titulo() const override;
    bool temDeclaracao() const override { return false; }
    void abreDados() override;
    void fechaDadosModelo() override { CdsRel.close(); }
};

} // namespace reports::d285
