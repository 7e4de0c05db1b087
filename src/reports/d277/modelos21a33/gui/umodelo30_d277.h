/*
 * Declares a report form that adds its own option and value widgets, their handlers and a stock
 * data module to the shared form base. The base meets its module through two overrides, one that
 * returns it and one that receives it by reference. The form also owns a separate module, which it
 * exposes through a public reference.
 */
#pragma once

#include "reports/infra/gui/frmmodelo.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QRadioButton;
namespace controls {
class TAkDBNumEdit;
class TAkNumEdit;
} // namespace controls

namespace reports::d277 {

class TdmModelo30_D277;

// The warehouse movement: on opening it computes the synthetic line and shows it in the value panel; "Imprimir"
// generates again and prints the synthetic or the analytic report. The screen keeps one data module for its life.
class TFrmModelo30_D277 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo30_D277(QWidget *parent = nullptr);
    // Left without a body because TdmModelo30_D277 is only forward-declared here: the unique_ptr
    // needs the complete type to delete it, which an inline destructor would not have.
    ~TFrmModelo30_D277() override;

    // Dereferences without a check, so m_estoque must already be set.
    TdmModelo30_D277 &dmEstoque() { return *m_estoque; }

    QString FEstoqueSetor;
    QRadioButton *RbSint = nullptr;
    QRadioButton *RbAnalitico = nullptr;
    QCheckBox *ChOcultar = nullptr;
    controls::RadioGroup *RgCasaDecimal = nullptr;
    QFrame *PnInfo = nullptr;
    QGroupBox *PnDestinoDaridor = nullptr;
    QLineEdit *EditDestino = nullptr;
    QPushButton *sbUnidSetor = nullptr;
    QWidget *PnTipoConsumo = nullptr;
    QComboBox *ComboTipo = nullptr;
    QWidget *Panel3 = nullptr;
    controls::TAkDBNumEdit *ValorSaldoAnt = nullptr;
    controls::TAkDBNumEdit *ValorCompra = nullptr;
    controls::TAkDBNumEdit *ValorDoacoes = nullptr;
    controls::TAkDBNumEdit *ValorTransf = nullptr;
    controls::TAkDBNumEdit *ValorDev = nullptr;
    controls::TAkNumEdit *ValorSaldoENT = nullptr;
    controls::TAkDBNumEdit *ValorRequi = nullptr;
    controls::TAkDBNumEdit *ValorBaixa = nullptr;
    controls::TAkNumEdit *ValorSaldoSAI = nullptr;
    controls::TAkNumEdit *ValorEstoque = nullptr;
    QPushButton *Gravar = nullptr;

    void ComboTipoChange();
    void RgCasaDecimalClick();
    void RbSintClick();
    void sbUnidSetorClick();
    void SomarTudo();
    void GravarClick();
    void BtnImprimirClick() override;
    void BtnLayoutClick30();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Ownership passes to the caller, so the object returned must not be the one m_estoque holds.
    std::unique_ptr<infra::TdmModelo> criaDataModule() override;
    void preparaDataModule(infra::TdmModelo &dm) override;

private:
    void GravaValores(bool mensagem);
    void preparaEstoque();
    std::unique_ptr<TdmModelo30_D277> m_estoque;
};

} // namespace reports::d277
