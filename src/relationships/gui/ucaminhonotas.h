#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace relationships {

// The program that shows the generated text files (MIRU.INI, section KAVOQZ, key BLOCO_NOTAS).
class TfrmCaminhoNotas : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCaminhoNotas(QWidget *parent = nullptr);

    QLineEdit *EdtCaminho = nullptr;
    QPushButton *BtnLocalizar = nullptr;
    QPushButton *BtnSalvar = nullptr;

private:
    void localiza();
    void salva();
};

} // namespace relationships
