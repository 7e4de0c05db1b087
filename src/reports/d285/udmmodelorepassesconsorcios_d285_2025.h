#pragma once

#include "reports/infra/modelo.h"

namespace reports::d285 {

// The public consortia the municipality takes part in (apportionment contracts signed in the period) and, per
// contract, the amount agreed for the exercise and the amount transferred in the period.
class TdmModeloRepassesConsorcios_D285_2025 : public infra::TdmModelo
{
public:
    TdmModeloRepassesConsorcios_D285_2025(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    QString montaSQL() const;
    QString montaSQL2() const;
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery qryRelatorio { QStringLiteral("qryRelatorio") };
    Intercept::FireDAC::TFDQuery qryRelatorio2 { QStringLiteral("qryRelatorio2") };

protected:
    QString titulo() const override;
    QString codigoAssinatura() const override { return QStringLiteral("0"); }
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    QString condicoes() const;
    // The report's period, from the dotted dates the option form hands over.
    core::PeriodFilter periodo() const;
};

} // namespace reports::d285
