#pragma once

#include "relationships/importaxls.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace relationships {

// The support staff's tool that turns the court's code tables, copied into a workbook, into the court-table files.
class TfrmImportaXLS : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmImportaXLS(core::Tdm &central, QWidget *parent = nullptr);

    QLineEdit *edCaminho = nullptr;
    QLineEdit *edSalvar = nullptr;
    QCheckBox *ckPlano = nullptr;
    QCheckBox *CkReceita = nullptr;
    QCheckBox *CkDespesa = nullptr;
    QCheckBox *CkFonte = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QLabel *LabStatus = nullptr;
    QLabel *StatusBar = nullptr;
    QPushButton *BtnGerar = nullptr;
    QPushButton *BtnGerar2024 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CourtTableImporter m_importador;
};

} // namespace relationships
