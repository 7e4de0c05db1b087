#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace controls {
class TAkDateEdit;
}

namespace reports::d277 {

// Options of the consolidated Quadro A: a period, or the month of reference of the exercise.
class TFRelD200_QuadroA : public QDialog
{
    Q_OBJECT

public:
    explicit TFRelD200_QuadroA(QWidget *parent = nullptr);

    controls::TAkDateEdit *DtInicio = nullptr;
    controls::TAkDateEdit *DtFim = nullptr;
    QComboBox *cbMes = nullptr;
    QPushButton *btnOK = nullptr;

    void btnOKClick();
};

} // namespace reports::d277
