/*
 * Runs a report without an options screen: exec() goes straight to the inherited print step, and
 * the factory given at construction supplies the data module.
 */
#include "impressaodireta277.h"

#include "reports/d277/modelos21a33/udmmodelo33_d277.h"

namespace reports::d277 {

TFrmImpressaoDireta277::TFrmImpressaoDireta277(Fabrica fabrica, QWidget *parent)
    : TFrmModelo(parent)
    , m_fabrica(std::move(fabrica))
{
}

int TFrmImpressaoDireta277::exec()
{
    // If printing throws, the result stays Rejected; Accepted is set only after it returns.
    setResult(QDialog::Rejected);
    BtnImprimirClick();
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
}

void TFrmImpressaoDireta277::open()
{
    exec();
}

void TFrmImpressaoDireta277::preparaDataModule(infra::TdmModelo &modelo)
{
    // The partnership models take the signature mode under their own name.
    if (auto *parceria = dynamic_cast<TdmModeloParcerias_D277 *>(&modelo))
        parceria->AssPadraoModeloDelib277 = RgAssinaturas;
}

} // namespace reports::d277
