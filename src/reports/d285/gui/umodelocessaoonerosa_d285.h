#pragma once

#include "reports/infra/gui/frmmodelo.h"

class QPushButton;

namespace reports::d285 {

// Options of Modelo 7 (Cessão Onerosa) of one model year: the declaration and the button that opens the
// registration of the same year for the entity and period.
class TFrmModeloCessaoOnerosa_D285 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    TFrmModeloCessaoOnerosa_D285(int anoModelo, QWidget *parent = nullptr);

    QPushButton *BtnCessaoOnerosa = nullptr;

    // A missing or incomplete registration is told and nothing prints.
    void BtnImprimirClick() override;
    void BtnCessaoOnerosaClick();

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;

private:
    int m_anoModelo;
};

class TFrmModeloCessaoOnerosa_D285_2024 : public TFrmModeloCessaoOnerosa_D285
{
    Q_OBJECT

public:
    explicit TFrmModeloCessaoOnerosa_D285_2024(QWidget *parent = nullptr)
        : TFrmModeloCessaoOnerosa_D285(2024, parent)
    {
    }
};

class TFrmModeloCessaoOnerosa_D285_2025 : public TFrmModeloCessaoOnerosa_D285
{
    Q_OBJECT

public:
    explicit TFrmModeloCessaoOnerosa_D285_2025(QWidget *parent = nullptr)
        : TFrmModeloCessaoOnerosa_D285(2025, parent)
    {
    }
};

} // namespace reports::d285
