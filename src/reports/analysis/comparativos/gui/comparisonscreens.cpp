#include "comparisonscreens.h"

#include "ucompdespesaagrupada.h"
#include "ucompreceitaagrupada.h"
#include "upassivofonte.h"

#include "reports/infra/gui/imprimerelatorio.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/gui/mainwindow/registrotelas.h"

namespace reports::analysis {

void registerScreensComparisons()
{
    RelatorioAnalitico::dispositivo = [](platform::report::Report &relatorio) {
        infra::ImprimeRelatorio(relatorio, QString(), QString(), false, QString());
    };
    const auto tela = [](auto criar) {
        return [criar]() -> std::unique_ptr<QWidget> {
            if (!core::dm())
                return nullptr;
            return criar(*core::dm());
        };
    };
    core::registraTela(QStringLiteral("TFrmCompReceitaAgrupada"),
        tela([](core::Tdm &dm) { return std::make_unique<TFrmCompReceitaAgrupada>(dm); }));
    core::registraTela(QStringLiteral("TFrmCompDespesaAgrupada"),
        tela([](core::Tdm &dm) { return std::make_unique<TFrmCompDespesaAgrupada>(dm); }));
    core::registraTela(
        QStringLiteral("TFrmPassivoFonte"), tela([](core::Tdm &dm) { return std::make_unique<TFrmPassivoFonte>(dm); }));
}

} // namespace reports::analysis
