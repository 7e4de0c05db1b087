#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

namespace reports::d285 {

// The processed restos a pagar cancelled in the period: one line per commitment with its year, function, fund
// source, expense element, the amount cancelled and its description as the reason.
class TDmModeloCancRestos_D285 : public infra::TdmModelo
{
public:
    TDmModeloCancRestos_D285(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    QString montaSQL() const;
    // The statement the layout designer opens: the fields, no rows.
    QString sqlVazio() const;
    // Opens the designer's statement for the period of the parameters.
    void abreDesenho();
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery SqlCanc { QStringLiteral("SqlCanc") };
    platform::db::QueryProvider DspCanc { SqlCanc };
    Intercept::Tclientdataset::TClientDataSet CdsCanc { QStringLiteral("CdsCanc") };

protected:
    QString titulo() const override;
    void abreDados() override;
    void fechaDadosModelo() override { CdsCanc.close(); }

private:
    QString sql(const QString &condicao) const;
    void abreCom(const QString &sql);
};

} // namespace reports::d285
