#pragma once

#include "relationships/relacionamentoreceita.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace relationships {

class GradeRelacionamento;

// The budget revenues' court revenue codes and export flags.
class TFM9 : public QDialog
{
    Q_OBJECT

public:
    explicit TFM9(core::Tdm &central, QWidget *parent = nullptr);
    ~TFM9() override;

    QComboBox *cboEnt = nullptr;
    QPushButton *BtnAplicar = nullptr;
    QPushButton *BtnAutomatico = nullptr;
    QCheckBox *CkSobrescrever = nullptr;
    GradeRelacionamento *DBGrid4 = nullptr;
    QLabel *lblTitulo2 = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnVoltar = nullptr;
    QLabel *Status = nullptr;
    RevenueRelationship &modulo() { return m_modulo; }

    // F2: the court revenue item picker, modal, starting from the revenue's first four characters.
    void localizaReceita();

private:
    void mostraLista();
    void mostraTitulo();
    void automatico();

    RevenueRelationship m_modulo;
    core::Tdm &m_dm;
};

} // namespace relationships
