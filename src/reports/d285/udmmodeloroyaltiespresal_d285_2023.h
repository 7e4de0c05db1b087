#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

namespace reports::d285 {

// The application of the pre-salt oil royalties: the amount received in the exercise and, for health (source 635)
// and education (source 573), the expenditure committed, liquidated and paid, for personnel and the rest.
class TdmRecursosRoyaltiesPreSal_D285_2023 : public infra::TdmModelo
{
public:
    TdmRecursosRoyaltiesPreSal_D285_2023(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    void ImprimirPreSal() { Imprimir(); }
    // The two in-memory tables, empty (the layout designer sees their fields).
    void MontaDespesaPreSal();
    void MontaReceitaPreSal();
    // The three single-value statements of an expenditure line (GRUPO2 10 to 15): committed, liquidated, paid.
    QStringList sqlDespesa(int GRUPO2) const;
    QString sqlReceita() const;
    static platform::report::Layout layoutEmbutido();

    Intercept::Tclientdataset::TClientDataSet CdsDespesaPreSal { QStringLiteral("CdsDespesaPreSal") };
    Intercept::Tclientdataset::TClientDataSet CdsReceitaPreSal { QStringLiteral("CdsReceitaPreSal") };
    Intercept::FireDAC::TFDQuery SqlRel { QStringLiteral("SqlRel") };
    platform::db::QueryProvider DspRel { SqlRel };
    Intercept::Tclientdataset::TClientDataSet CdsRel { QStringLiteral("CdsRel") };

protected:
    QString titulo() const override;
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    platform::data::Value valor(const QString &sql);
};

} // namespace reports::d285
