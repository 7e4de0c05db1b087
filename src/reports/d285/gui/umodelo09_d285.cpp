/*
 * Gives the common report form its title and its data module, which is built on core::dm() and the
 * result of assinaturas(); everything else is inherited behaviour.
 */
#include "umodelo09_d285.h"

#include "modelformhelpers285.h"

#include "reports/d285/udmmodelo09_d285.h"

#include "core/app/applicationcontext.h"

#include <QLabel>

namespace reports::d285 {

TFrmModelo09_D285::TFrmModelo09_D285(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModelo09_D285"));
    PnTitulo->setText(QStringLiteral("Modelo 09 - Quadro B"));
}

std::unique_ptr<infra::TdmModelo> TFrmModelo09_D285::criaDataModule()
{
    return std::make_unique<TdmModelo09_D285>(*core::dm(), assinaturas());
}

} // namespace reports::d285
