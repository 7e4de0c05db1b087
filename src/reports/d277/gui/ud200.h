#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class TAkDateEdit;
}

namespace reports::d277 {

// Options of Anexo IX, the payments of the period, opened from the launcher's "Outros Relatórios" like the other
// Deliberation-200 annexes; each print works on a fresh data module reading the launcher's context.
class TFAnexo_IX : public QDialog
{
    Q_OBJECT

public:
    explicit TFAnexo_IX(QWidget *parent = nullptr);

    controls::TAkDateEdit *DtInicio = nullptr;
    controls::TAkDateEdit *DtFim = nullptr;
    QCheckBox *ckOrca = nullptr;
    QCheckBox *ckExtra = nullptr;
    QCheckBox *ckDiscriminacao = nullptr;
    QLineEdit *editvincpre = nullptr;
    QLineEdit *editvinccod = nullptr;
    QLineEdit *edGrupo = nullptr;
    QLineEdit *edSubGr = nullptr;
    QLineEdit *edConta = nullptr;
    QLabel *lblConta = nullptr;
    QPushButton *BtnImprimir = nullptr;

    void BtnImprimirClick();
    void edContaExit();
    void pesquisaEvento();
    void pesquisaVinculo();
    void pesquisaConta();
};

} // namespace reports::d277
