#include "telasmodelosd285.h"

#include "ucadcessaoonerosa_delib285.h"
#include "umodelobenspatrimoniaisimoveis_d285_2024.h"
#include "umodelocessaoonerosa_d285.h"
#include "umodelorepassesconsorcios_d285_2025.h"
#include "umodeloroyaltiespresal_d285_2023.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"

namespace reports::d285 {

void instalaTelasModelosD285()
{
    core::registraTela(QStringLiteral("TFrmRecursosRoyaltiesPreSal_D285_2023"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmRecursosRoyaltiesPreSal_D285_2023>(); });
    core::registraTela(QStringLiteral("TFrmModeloBensPatrimoniaisImoveis_D285_2024"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloBensPatrimoniaisImoveis_D285_2024>(); });
    core::registraTela(QStringLiteral("TFrmModeloRepassesConsorcios_D285_2025"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloRepassesConsorcios_D285_2025>(); });
    core::registraTela(QStringLiteral("TFrmModeloCessaoOnerosa_D285_2024"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloCessaoOnerosa_D285_2024>(); });
    core::registraTela(QStringLiteral("TFrmModeloCessaoOnerosa_D285_2025"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmModeloCessaoOnerosa_D285_2025>(); });
    core::registraTela(QStringLiteral("TFrmCadCessaoOnerosa_Delib285_2024"), []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmCadCessaoOnerosa_Delib285_2024>();
    });
    core::registraTela(QStringLiteral("TFrmCadCessaoOnerosa_Delib285_2025"), []() -> std::unique_ptr<QWidget> {
        if (!core::dm())
            return nullptr;
        return std::make_unique<TFrmCadCessaoOnerosa_Delib285_2025>();
    });
}

} // namespace reports::d285
