#pragma once

#include "reports/infra/gui/frmmodelo.h"

class QCheckBox;
class QLineEdit;

namespace controls {
class TAkDateEdit;
}

namespace reports::d285 {

// Options of the availabilities quadro and its Quadros I and II: the account (or all of the area), the date of the
// conciliation, the area and the hiding of zero accounts.
class TFrmDispFinanceiras_D285_2023 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmDispFinanceiras_D285_2023(QWidget *parent = nullptr);

    QLineEdit *edConta = nullptr;
    QLineEdit *edContaC = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *lblEmpresa = nullptr;
    controls::TAkDateEdit *DataFIM = nullptr;
    QCheckBox *CheckTodas = nullptr;
    QCheckBox *CkContasZeradas = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *BtnCessaoOnerosa13885 = nullptr;

    void BtnImprimirClick() override;
    void BitBtn2Click();
    void BtnCessaoOnerosa13885Click();
    // An account typed in (by its code or its full number): the one account that matches fills the choice,
    // otherwise the look-up opens with the text.
    void saiConta(QLineEdit *edicao);

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
    void showEvent(QShowEvent *event) override;

private:
    void mostraCessaoOnerosa();
    void preencheConta(const QString &conta, const QString &contac, int empresa);
    void abreLookup(const QString &conta, const QString &contac);
};

} // namespace reports::d285
