#pragma once

#include "reports/infra/gui/frmmodelo.h"

class QCheckBox;
class QComboBox;

namespace reports::d277 {

// Options of the asset inventories: the cut-off, which dates count, the order and whether depreciation enters the
// value. TFrmModelo27_D277 is the immovable assets' twin.
class TFrmModelo26_D277 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo26_D277(QWidget *parent = nullptr);

    controls::RadioGroup *RadioGroup1 = nullptr;
    controls::RadioGroup *cbOpcao = nullptr;
    QComboBox *ComboOrdem = nullptr;
    QCheckBox *CkTipo = nullptr;

protected:
    TFrmModelo26_D277(bool imoveis, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
    void preparaDataModule(infra::TdmModelo &dm) override;

private:
    bool m_imoveis;
};

class TFrmModelo27_D277 : public TFrmModelo26_D277
{
    Q_OBJECT

public:
    explicit TFrmModelo27_D277(QWidget *parent = nullptr)
        : TFrmModelo26_D277(true, parent)
    {
    }
};

} // namespace reports::d277
