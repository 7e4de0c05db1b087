#include "ud200.h"
#include "umodelo2_d277.h"
#include "umodelocancrestos_d277.h"
#include "uqz_anexos.h"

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

} // namespace

void instalaTelasAnexos277()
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
}

} // namespace reports::d277
