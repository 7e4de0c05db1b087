#include "screens277.h"

#include "uanexo_pagamentos.h"
#include "ud200.h"
#include "umodelo2_d277.h"
#include "umodelocancrestos_d277.h"
#include "uqz_anexos.h"
#include "ureld200_quadroa.h"

#include "reports/d277/anexos277.h"
#include "reports/d277/modelos21a33/gui/impressaodireta277.h"
#include "reports/d277/modelos21a33/gui/umodelo25_d277.h"
#include "reports/d277/modelos21a33/gui/umodelo26_d277.h"
#include "reports/d277/modelos21a33/gui/umodelo29_d277.h"
#include "reports/d277/modelos21a33/gui/umodelo30_d277.h"
#include "reports/d277/modelos21a33/udmmodelo31_d277.h"
#include "reports/d277/modelos21a33/udmmodelo33_d277.h"
#include "reports/d277/udmmodelo20_d277.h"
#include "reports/infra/gui/annexlauncher.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"

namespace reports::d277 {

namespace {

// Modelo 16 prints at once for the launcher's context.
class TImpressaoModelo20 : public TImpressaoModelo277
{
public:
    using TImpressaoModelo277::TImpressaoModelo277;

    void Imprimir() override { criaModulo()->Imprimir(); }
    void AlterarLayout() override
    {
        std::unique_ptr<TdmModelo20_D277> modulo = criaModulo();
        infra::dmRelatorios().AbrirGerenciadorLayout(
            modulo->chaveLayout(), QString(), modulo->Relatorio, modulo->Relatorio);
    }

private:
    std::unique_ptr<TdmModelo20_D277> criaModulo() const
    {
        auto modulo = std::make_unique<TdmModelo20_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ(), *frmQZ_ANEXOS);
        modulo->DELIB = property("DELIB").toString();
        return modulo;
    }
};

// A screen that needs the launcher open.
template <typename Tela> core::FabricaTela comLancador()
{
    return []() -> std::unique_ptr<QWidget> {
        if (!frmQZ_ANEXOS)
            return nullptr;
        return std::make_unique<Tela>();
    };
}

// A screen that needs the central data module.
template <typename Form> core::FabricaTela comModuloCentral()
{
    return []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<Form>();
    };
}

// A model that prints at once, registered under its data module's name.
template <typename Modelo> void registerDirectPrint(const QString &dataModule)
{
    infra::registerIndexedScreen(launcherIndex277(), dataModule, []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmImpressaoDireta277>(
            [] { return std::make_unique<Modelo>(*core::dm(), infra::dmAssinatura_KAVOQZ()); });
    });
}

} // namespace

void registerScreens277()
{
    core::registraTela(QStringLiteral("TfrmQZ_ANEXOS"), []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TfrmQZ_ANEXOS>(*core::dm());
    });
    // The launcher's models, as its index names them.
    const QList<infra::LauncherEntry> &index = launcherIndex277();
    infra::registerIndexedForm<TFrmModeloCancRestos_D277>(index);
    infra::registerIndexedScreen(index, QStringLiteral("TdmModelo20_D277"), comLancador<TImpressaoModelo20>());
    infra::registerIndexedForm<TFrmModelo2_D277>(index, comLancador<TFrmModelo2_D277>());
    infra::registerIndexedForm<TFAnexo_IX>(index, comLancador<TFAnexo_IX>());
    infra::registerIndexedForm<TFAnexo_Pagamentos>(index, comLancador<TFAnexo_Pagamentos>());
    infra::registerIndexedForm<TFRelD200_QuadroA>(index, comLancador<TFRelD200_QuadroA>());
    // Modelos 21 to 33.
    infra::registerIndexedForm<TFrmModelo25_D277>(index, comModuloCentral<TFrmModelo25_D277>());
    infra::registerIndexedForm<TFrmModelo26_D277>(index, comModuloCentral<TFrmModelo26_D277>());
    infra::registerIndexedForm<TFrmModelo27_D277>(index, comModuloCentral<TFrmModelo27_D277>());
    infra::registerIndexedForm<TFrmModelo29_D277>(index, comModuloCentral<TFrmModelo29_D277>());
    infra::registerIndexedForm<TFrmModelo30_D277>(index, comModuloCentral<TFrmModelo30_D277>());
    registerDirectPrint<TdmModelo31_D277>(QStringLiteral("TdmModelo31_D277"));
    registerDirectPrint<TdmModelo33_D277>(QStringLiteral("TdmModelo33_D277"));
    registerDirectPrint<TdmModelo33_QI_D277>(QStringLiteral("TdmModelo33_QI_D277"));
    registerDirectPrint<TdmModelo33_QIV_D277>(QStringLiteral("TdmModelo33_QIV_D277"));
    registerDirectPrint<TdmModelo35_D277>(QStringLiteral("TdmModelo35_D277"));
    registerDirectPrint<TdmModelo35_QI_D277>(QStringLiteral("TdmModelo35_QI_D277"));
    registerDirectPrint<TdmModelo35_QIV_D277>(QStringLiteral("TdmModelo35_QIV_D277"));
}

} // namespace reports::d277
