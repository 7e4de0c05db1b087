/*
 * Adapts the common report form by hiding RgParidade, which this report does not offer, and by
 * taking the signatures directly from dmAssinatura_KAVOQZ() when it builds the data module.
 */
#include "umodelo10_d285.h"

#include "reports/d285/udmmodelo10_d285.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "radiogroup.h"

#include <QLabel>

namespace reports::d285 {

TFrmModelo10_D285::TFrmModelo10_D285(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModelo10_D285"));
    PnTitulo->setText(QStringLiteral("Modelo 10"));
    RgParidade->hide();
}

std::unique_ptr<infra::TdmModelo> TFrmModelo10_D285::criaDataModule()
{
    return std::make_unique<TdmModelo10_D285>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

} // namespace reports::d285
