#pragma once

#include "relationships/parametrosenvio.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace core {
class Tdm;
}

namespace relationships {

// The general submission parameters of the session's database number.
class TFrmParametros : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmParametros(core::Tdm &central, QWidget *parent = nullptr);

    QComboBox *CbContaC = nullptr;
    QPushButton *BtnAlterar = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnCancelar = nullptr;

private:
    void CarregaParametros();
    void HabilitaEdicao();
    void DesabilitaEdicao();
    void mostraValor();
    void salva();
    void cancela();

    SubmissionParameters m_parametros;
};

// Registers the screens of the code relationships with the main window.
void registerScreensRelationships();

} // namespace relationships
