#pragma once

#include "reports/infra/gui/frmmodelo.h"

namespace reports::d285 {

// Options of the trial balance of an earmarked area: the area and, for the Cessão Onerosa, its registration.
class TFrmModelo04_D285_2023 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo04_D285_2023(QWidget *parent = nullptr);

    QPushButton *BtnCessaoOnerosa13885 = nullptr;

    void BtnImprimirClick() override;
    void BtnCessaoOnerosa13885Click();

protected:
    TFrmModelo04_D285_2023(bool detalhado, QWidget *parent);
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
    infra::ParametrosModelo parametros() const override;
    void showEvent(QShowEvent *event) override;
    // The registration button only while the Cessão Onerosa is chosen.
    void mostraCessaoOnerosa();

private:
    bool m_detalhado = false;
};

class TFrmModelo04_Detalhe_D285_2023 : public TFrmModelo04_D285_2023
{
    Q_OBJECT

public:
    explicit TFrmModelo04_Detalhe_D285_2023(QWidget *parent = nullptr);
};

} // namespace reports::d285
