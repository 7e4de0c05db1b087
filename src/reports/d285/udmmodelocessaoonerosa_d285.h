#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"

#include <memory>

namespace core {
class TdmdXmlForFiles;
}

namespace reports::d285 {

// Modelo 7: the Cessão Onerosa registration of one entity as the documents of the model year hold it (balance at
// 31/12/2019, amount received, and the expenditure of the current and earlier exercises). No accounting query.
class TdmCessaoOnerosa_D285 : public infra::TdmModelo
{
public:
    TdmCessaoOnerosa_D285(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, int anoModelo);
    ~TdmCessaoOnerosa_D285() override;

    int anoModelo() const { return m_anoModelo; }
    // Both registration datasets, empty (the layout designer sees their fields).
    void criaDadosVazios();
    static platform::report::Layout layoutEmbutido(int anoModelo);

    Intercept::Tclientdataset::TClientDataSet CdsReceita { QStringLiteral("CdsReceitaCessaoOnerosa") };
    Intercept::Tclientdataset::TClientDataSet CdsDespesa { QStringLiteral("CdsDespesaCessaoOnerosa") };

protected:
    QString titulo() const override;
    // Loads and filters the documents; a missing or incomplete registration stops the print (ImpressaoInterrompida).
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    int m_anoModelo;
    std::unique_ptr<core::TdmdXmlForFiles> m_xml;
};

class TdmCessaoOnerosa_D285_2024 : public TdmCessaoOnerosa_D285
{
public:
    TdmCessaoOnerosa_D285_2024(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmCessaoOnerosa_D285(dm, assinaturas, 2024)
    {
    }
    void ImprimirCessaoOnerosa2024() { Imprimir(); }
};

class TdmCessaoOnerosa_D285_2025 : public TdmCessaoOnerosa_D285
{
public:
    TdmCessaoOnerosa_D285_2025(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmCessaoOnerosa_D285(dm, assinaturas, 2025)
    {
    }
    void ImprimirCessaoOnerosa2025() { Imprimir(); }
};

} // namespace reports::d285
