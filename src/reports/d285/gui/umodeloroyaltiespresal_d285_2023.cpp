#include "umodeloroyaltiespresal_d285_2023.h"

#include "reports/d285/udmmodeloroyaltiespresal_d285_2023.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"

#include <QLabel>
#include <QPushButton>

namespace reports::d285 {

TFrmRecursosRoyaltiesPreSal_D285_2023::TFrmRecursosRoyaltiesPreSal_D285_2023(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmRecursosRoyaltiesPreSal_D285_2023"));
    PnTitulo->setText(QStringLiteral("DEMONSTRATIVO DE APLICAÇÃO DE RECURSOS DOS ROYALTIES PRÉ-SAL"));
    setMinimumWidth(760); // the long title stays whole
}

std::unique_ptr<infra::TdmModelo> TFrmRecursosRoyaltiesPreSal_D285_2023::criaDataModule()
{
    return std::make_unique<TdmRecursosRoyaltiesPreSal_D285_2023>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

} // namespace reports::d285
