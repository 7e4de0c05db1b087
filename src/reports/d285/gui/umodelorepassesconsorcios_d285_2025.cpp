#include "umodelorepassesconsorcios_d285_2025.h"

#include "reports/d285/udmmodelorepassesconsorcios_d285_2025.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"

#include <QLabel>
#include <QPushButton>

namespace reports::d285 {

TFrmModeloRepassesConsorcios_D285_2025::TFrmModeloRepassesConsorcios_D285_2025(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModeloRepassesConsorcios_D285_2025"));
    PnTitulo->setText(QStringLiteral("OBRIGAÇOES E REPASSES DO MUNICÍPIO PARA CONSÓRCIOS PÚBLICOS"));
    setMinimumWidth(760); // the long title stays whole
    BtnLayout->hide(); // the built-in layout only
}

std::unique_ptr<infra::TdmModelo> TFrmModeloRepassesConsorcios_D285_2025::criaDataModule()
{
    return std::make_unique<TdmModeloRepassesConsorcios_D285_2025>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

} // namespace reports::d285
