#pragma once

#include "reports/d277/anexos277.h"
#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

namespace reports::d277 {

// The subsidies, contributions and aid received, by granting body (Modelo 16 of the current numbering). Prints
// for the launcher's entity, period, signature mode and place-and-date line.
class TdmModelo20_D277 : public infra::TdmModelo
{
public:
    TdmModelo20_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador);

    QString DELIB;

    QString montaSQL() const;
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery SqlConv { QStringLiteral("SqlConv") };
    platform::db::QueryProvider DspConv { SqlConv };
    Intercept::Tclientdataset::TClientDataSet CDSCONV { QStringLiteral("CDSCONV") };

protected:
    QString titulo() const override;
    bool temDeclaracao() const override { return false; }
    void abreDados() override;
    void fechaDadosModelo() override { CDSCONV.close(); }

private:
    const ContextoAnexos277 &m_lancador;
};

// The launcher's context as a model's parameters.
infra::ParametrosModelo parametrosDoLancador(const ContextoAnexos277 &lancador);

} // namespace reports::d277
