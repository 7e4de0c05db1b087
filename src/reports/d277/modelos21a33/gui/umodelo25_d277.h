#pragma once

#include "reports/infra/gui/frmmodelo.h"

class QCheckBox;
class QLineEdit;
namespace controls {
class TAkDateEdit;
}

namespace reports::d277 {

// Options of the bank reconciliation: the account (or all), the summary's end date, accounts with a balance only.
// TipoQuadro ("Q0", "Q1", "Q2") chooses the report; Delib the numbering.
class TFrmModelo25_D277 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo25_D277(QWidget *parent = nullptr);

    QLineEdit *edConta = nullptr;
    QLineEdit *edContaC = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *lblEmpresa = nullptr;
    QLabel *Label2 = nullptr;
    controls::TAkDateEdit *DataFIM = nullptr;
    QCheckBox *CheckTodas = nullptr;
    QCheckBox *ckContasComSaldo = nullptr;
    // The entity of the chosen account; starts as the launcher's.
    int entidade = 0;

    void BtnImprimirClick() override;
    void BitBtn2Click();
    void edContaExit();
    void edContaCExit();

protected:
    void showEvent(QShowEvent *event) override;
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
    void preparaDataModule(infra::TdmModelo &dm) override;

private:
    void pesquisaConta();
    void escolheConta(const QString &conta, const QString &contac, const QString &empresa);
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace reports::d277
