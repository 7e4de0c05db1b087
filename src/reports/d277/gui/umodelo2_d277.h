#pragma once

#include "reports/infra/gui/frmmodelo.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace controls {
class TAkDateEdit;
}

namespace reports::d277 {

// Options of Modelo 2 and its Quadros: the bank account (or all of them), the reconciliation date, the accounts
// to leave out and the declaration. The launcher gives the Quadro (TipoQuadro) and the numbering (Delib).
class TFrmModelo2_D277 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo2_D277(QWidget *parent = nullptr);

    QLineEdit *edConta = nullptr;
    QLineEdit *edContaC = nullptr;
    QLabel *lblEmpresa = nullptr;
    QLabel *Label2 = nullptr;
    controls::TAkDateEdit *DataFIM = nullptr;
    QCheckBox *CkContasZeradas = nullptr;
    QCheckBox *CkContasEncerradas = nullptr;
    QCheckBox *CkTodas = nullptr;
    // The entity of the chosen account (at first the launcher's).
    int EmpresaConta = 0;

    void BtnImprimirClick() override;
    void pesquisaConta();
    // Leaving an account edit: one account of that number fills the choice, otherwise the look-up opens.
    void contaDigitada(bool completa);

protected:
    void showEvent(QShowEvent *event) override;
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;

private:
    void defineConta(const QString &conta, const QString &contac, int empresa);
    bool m_mostrado = false;
};

} // namespace reports::d277
