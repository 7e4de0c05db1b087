#pragma once

#include "reports/analysis/educacao/udmdespesaseducacao.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class Tfrmaguarde;

namespace core {
class Tdm;
}

namespace reports::analysis {

// The education spending report's screen: the user picks a month of the open exercise and prints; each print runs
// on a fresh data module, with the wait window's progress bar following the calculation.
class TFrmDespesasEducacao : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmDespesasEducacao(core::Tdm &dm, QWidget *parent = nullptr);
    ~TFrmDespesasEducacao() override;

    QLabel *PnTitulo = nullptr;
    QLabel *pnlPeriodo = nullptr;
    QComboBox *cboMes = nullptr;
    QPushButton *BtnLayout = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The chosen month's first and last day as quoted date literals.
    QString SDtIni;
    QString SDtFim;
    std::unique_ptr<TDmDespesasEducacao> FdmDespesasEducacao;

    void cboMesChange();
    void BtnImprimirClick();
    void BtnLayoutClick();
    void AtualizaProgresso(QObject *Sender, bool pAddTotal, bool pInc, int pTotal);
    // A run in progress keeps the screen open (Esc, the window's close button).
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void executa();

    core::Tdm &m_dm;
    std::unique_ptr<Tfrmaguarde> m_aguarde;
    bool m_executando = false;
};

// Registers the screen for the main window's button.
void registerScreensEducationSpending();

} // namespace reports::analysis
