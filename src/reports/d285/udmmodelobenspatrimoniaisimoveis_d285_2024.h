#pragma once

#include "reports/infra/modelo.h"

namespace reports::d285 {

// The list of the immovable assets incorporated in the period: address, owner, registry, allocation, occupant
// and the land and building values with their latest valuation dates.
class TdmModeloBensPatrimoniaisImoveis_D285_2024 : public infra::TdmModelo
{
public:
    TdmModeloBensPatrimoniaisImoveis_D285_2024(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    QString montaSQL() const;
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery qryRelatorio { QStringLiteral("qryRelatorio") };

protected:
    QString titulo() const override;
    QString codigoAssinatura() const override { return QStringLiteral("0"); }
    void abreDados() override;
    void fechaDadosModelo() override { qryRelatorio.close(); }

private:
    // The incorporations' period, from the dotted dates the option form hands over.
    core::PeriodFilter periodo() const;
};

} // namespace reports::d285
