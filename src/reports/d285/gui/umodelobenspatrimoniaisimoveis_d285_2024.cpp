/*
 * Sets up the common report form for a list that prints with its built-in layout: the layout
 * button is hidden and no layout editing is connected. The signatures come straight from
 * dmAssinatura_KAVOQZ() when the data module is built, and the remaining behaviour is inherited.
 */
#include "umodelobenspatrimoniaisimoveis_d285_2024.h"

#include "reports/d285/udmmodelobenspatrimoniaisimoveis_d285_2024.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"

#include <QLabel>
#include <QPushButton>

namespace reports::d285 {

TFrmModeloBensPatrimoniaisImoveis_D285_2024::TFrmModeloBensPatrimoniaisImoveis_D285_2024(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModeloBensPatrimoniaisImoveis_D285_2024"));
    PnTitulo->setText(QStringLiteral("RELAÇÃO DE BENS PATRIMONIAIS (IMÓVEIS)"));
    setMinimumWidth(760); // the long title stays whole
    BtnLayout->hide(); // the built-in layout only
}

std::unique_ptr<infra::TdmModelo> TFrmModeloBensPatrimoniaisImoveis_D285_2024::criaDataModule()
{
    return std::make_unique<TdmModeloBensPatrimoniaisImoveis_D285_2024>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

} // namespace reports::d285
