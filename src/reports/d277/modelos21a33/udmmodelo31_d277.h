#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

namespace reports::d277 {

// The term of definitive write-off of patrimonial assets: the assets written off in the period, per entity of
// their location, each line one write-off with its own value.
class TdmModelo31_D277 : public infra::TdmModelo
{
public:
    TdmModelo31_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    QString montaSQL() const;
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery sqlCADPAT { QStringLiteral("sqlCADPAT") };
    platform::db::QueryProvider dspCADPAT { sqlCADPAT };
    Intercept::Tclientdataset::TClientDataSet cdsCADPAT { QStringLiteral("cdsCADPAT") };

protected:
    QString titulo() const override;
    bool temDeclaracao() const override { return false; }
    void abreDados() override;
    void fechaDadosModelo() override { cdsCADPAT.close(); }

private:
    QHash<int, QString> m_nomes; // entity names of the groups, read before printing
};

} // namespace reports::d277
