#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace controls {
class TAkDateEdit;
}

namespace reports::d277 {

// Options of the education's payments of the period (the "Quadro" of "Outros Relatórios").
class TFAnexo_Pagamentos : public QDialog
{
    Q_OBJECT

public:
    explicit TFAnexo_Pagamentos(QWidget *parent = nullptr);

    controls::TAkDateEdit *DtInicio = nullptr;
    controls::TAkDateEdit *DtFim = nullptr;
    QCheckBox *ch12 = nullptr;
    QCheckBox *chFUNDEB = nullptr;
    QCheckBox *ckExtra = nullptr;
    QCheckBox *ckOrca = nullptr;
    QPushButton *BtnImprimir = nullptr;

    void BtnImprimirClick();
};

} // namespace reports::d277
