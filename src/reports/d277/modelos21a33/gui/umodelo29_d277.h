#pragma once

#include "reports/infra/gui/frmmodelo.h"

class QCheckBox;

namespace reports::d277 {

// Options of the patrimonial assets movement: which date counts, synthetic or analytic.
class TFrmModelo29_D277 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo29_D277(QWidget *parent = nullptr);

    controls::RadioGroup *cbOpcao = nullptr;
    controls::RadioGroup *rgTipoRelatorio = nullptr;
    QCheckBox *CkTipo = nullptr;

    void cbOpcaoClick();

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
    void preparaDataModule(infra::TdmModelo &dm) override;
};

} // namespace reports::d277
