#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

namespace reports::d277 {

// Modelo 39: the cancellations, in the period, of processed restos a pagar, with the original commitment, its
// creditor and the cancelled value.
class TDmModeloCancRestos_D277 : public infra::TdmModelo
{
public:
    TDmModeloCancRestos_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    QString montaSQL() const;
    // The statement the layout designer opens: the fields, no rows.
    QString sqlVazio() const;
    void abreDesenho();
    static platform::report::Layout layoutEmbutido();
    static QString textoDeclaracao39(int rgParidade);

    Intercept::FireDAC::TFDQuery SqlCanc { QStringLiteral("SqlCanc") };
    platform::db::QueryProvider DspCanc { SqlCanc };
    Intercept::Tclientdataset::TClientDataSet CdsCanc { QStringLiteral("CdsCanc") };

protected:
    QString titulo() const override;
    bool temDeclaracao() const override { return false; }
    void abreDados() override;
    void fechaDadosModelo() override { CdsCanc.close(); }
};

} // namespace reports::d277
