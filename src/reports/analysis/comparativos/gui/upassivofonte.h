#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace controls {
class TAkDateEdit;
}
namespace core {
class Tdm;
}

namespace reports::analysis {

class PainelEscopo;

// "PASSIVO FINANCEIRO POR FONTE DE RECURSO": the date, fund source, account prefix and scope of the liabilities
// report; each print runs on a fresh data module.
class TFrmPassivoFonte : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPassivoFonte(core::Tdm &dm, QWidget *parent = nullptr);

    controls::TAkDateEdit *DataFim = nullptr;
    QLineEdit *EdFRG = nullptr;
    QLineEdit *EdFRC = nullptr;
    QLineEdit *EdContaContabil = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    PainelEscopo *escopo = nullptr;
    QPushButton *BtnLayout = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btnCancelar = nullptr;

    void BtnImprimirClick();
    void BtnLayoutClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    core::Tdm &m_dm;
    bool m_iniciado = false;
};

} // namespace reports::analysis
