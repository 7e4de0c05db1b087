#include "uanexo_pagamentos.h"
#include "ud200.h"
#include "umodelo2_d277.h"
#include "umodelocancrestos_d277.h"
#include "uqz_anexos.h"
#include "ureld200_quadroa.h"

#include "reports/d277/modelos21a33/gui/impressaodireta277.h"
#include "reports/d277/modelos21a33/gui/umodelo25_d277.h"
#include "reports/d277/modelos21a33/gui/umodelo26_d277.h"
#include "reports/d277/modelos21a33/gui/umodelo29_d277.h"
#include "reports/d277/modelos21a33/gui/umodelo30_d277.h"
#include "reports/d277/modelos21a33/udmmodelo31_d277.h"
#include "reports/d277/modelos21a33/udmmodelo33_d277.h"
#include "reports/d277/udmmodelo20_d277.h"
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

template <typename Form> void registraForm(const QString &classe)
{
    core::registraTela(classe, []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<Form>();
    });
}

template <typename Modelo> void registraImpressao(const QString &classe)
{
    core::registraTela(classe, []() -> std::unique_ptr<QWidget> {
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
    core::registraTela(QStringLiteral("TFrmModeloCancRestos_D277"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloCancRestos_D277>(); });
    core::registraTela(QStringLiteral("TdmModelo20_D277"), comLancador<TImpressaoModelo20>());
    core::registraTela(QStringLiteral("TFrmModelo2_D277"), comLancador<TFrmModelo2_D277>());
    core::registraTela(QStringLiteral("TFAnexo_IX"), comLancador<TFAnexo_IX>());
    core::registraTela(QStringLiteral("TFAnexo_Pagamentos"), comLancador<TFAnexo_Pagamentos>());
    core::registraTela(QStringLiteral("TFRelD200_QuadroA"), comLancador<TFRelD200_QuadroA>());
    // Modelos 21 to 33.
    registraForm<TFrmModelo25_D277>(QStringLiteral("TFrmModelo25_D277"));
    registraForm<TFrmModelo26_D277>(QStringLiteral("TFrmModelo26_D277"));
    registraForm<TFrmModelo27_D277>(QStringLiteral("TFrmModelo27_D277"));
    registraForm<TFrmModelo29_D277>(QStringLiteral("TFrmModelo29_D277"));
    registraForm<TFrmModelo30_D277>(QStringLiteral("TFrmModelo30_D277"));
    registraImpressao<TdmModelo31_D277>(QStringLiteral("TdmModelo31_D277"));
    registraImpressao<TdmModelo33_D277>(QStringLiteral("TdmModelo33_D277"));
    registraImpressao<TdmModelo33_QI_D277>(QStringLiteral("TdmModelo33_QI_D277"));
    registraImpressao<TdmModelo33_QIV_D277>(QStringLiteral("TdmModelo33_QIV_D277"));
    registraImpressao<TdmModelo35_D277>(QStringLiteral("TdmModelo35_D277"));
    registraImpressao<TdmModelo35_QI_D277>(QStringLiteral("TdmModelo35_QI_D277"));
    registraImpressao<TdmModelo35_QIV_D277>(QStringLiteral("TdmModelo35_QIV_D277"));
}

} // namespace reports::d277
