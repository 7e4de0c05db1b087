#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

#include <QHash>

namespace reports::d277 {

// Transfers granted under written instruments: the terms of collaboration and fomento with civil-society
// organisations (the Modelo 33 family, instrument types 9 and 10) and the covenants (the Modelo 35 family, types
// below 9). Each family prints the accountability per partner, its Quadro I (expected and actual transfers per
// instalment) and its Quadro IV (the instrument and its amendments).
class TdmModeloParcerias_D277 : public infra::TdmModelo
{
public:
    enum class Familia { Colaboracao, Convenio };
    enum class Quadro { Principal, QuadroI, QuadroIV };

    TdmModeloParcerias_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, Familia familia, Quadro quadro);

    // 0 the fixed signature block, 1 the dynamic regions.
    int AssPadraoModeloDelib277 = 1;

    QString montaSQL() const;
    RelatorioModelo relatorioAtual() const override;
    static platform::report::Layout layoutEmbutido(Familia familia, Quadro quadro);

    Intercept::FireDAC::TFDQuery sqlConv { QStringLiteral("sqlConv") };
    platform::db::QueryProvider dspConv { sqlConv };
    Intercept::Tclientdataset::TClientDataSet cdsConv { QStringLiteral("cdsConv") };

protected:
    QString titulo() const override;
    bool temDeclaracao() const override { return false; }
    void abreDados() override;
    void fechaDadosModelo() override { cdsConv.close(); }
    void ajustaLayout(platform::report::Layout &layout) override;

private:
    // "30"/"33" for the collaboration family, "33"/"35" for the covenants, by the numbering.
    QString numero() const;
    QString colunasParceiro(const QString &instrumento, const QString &parceiro) const;
    Familia m_familia;
    Quadro m_quadro;
    QHash<int, QString> m_nomes;
};

// "MODELO 30" of the launcher.
class TdmModelo33_D277 : public TdmModeloParcerias_D277
{
public:
    TdmModelo33_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmModeloParcerias_D277(dm, assinaturas, Familia::Colaboracao, Quadro::Principal)
    {
    }
};

// "MODELO 30 - QUADRO I" of the launcher.
class TdmModelo33_QI_D277 : public TdmModeloParcerias_D277
{
public:
    TdmModelo33_QI_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmModeloParcerias_D277(dm, assinaturas, Familia::Colaboracao, Quadro::QuadroI)
    {
    }
};

// "MODELO 30 - QUADRO IV" of the launcher.
class TdmModelo33_QIV_D277 : public TdmModeloParcerias_D277
{
public:
    TdmModelo33_QIV_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmModeloParcerias_D277(dm, assinaturas, Familia::Colaboracao, Quadro::QuadroIV)
    {
    }
};

// "MODELO 33" of the launcher.
class TdmModelo35_D277 : public TdmModeloParcerias_D277
{
public:
    TdmModelo35_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmModeloParcerias_D277(dm, assinaturas, Familia::Convenio, Quadro::Principal)
    {
    }
};

// "MODELO 33 - QUADRO I" of the launcher.
class TdmModelo35_QI_D277 : public TdmModeloParcerias_D277
{
public:
    TdmModelo35_QI_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmModeloParcerias_D277(dm, assinaturas, Familia::Convenio, Quadro::QuadroI)
    {
    }
};

// "MODELO 33 - QUADRO IV" of the launcher.
class TdmModelo35_QIV_D277 : public TdmModeloParcerias_D277
{
public:
    TdmModelo35_QIV_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
        : TdmModeloParcerias_D277(dm, assinaturas, Familia::Convenio, Quadro::QuadroIV)
    {
    }
};

} // namespace reports::d277
