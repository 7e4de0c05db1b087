#pragma once

#include "relationships/cadastromanualkavo.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace relationships {

// Manual corrections of the working court chart of accounts, a child window of the main window.
class TFrmCadastroManualKAVO : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmCadastroManualKAVO(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmCadastroManualKAVO() override;

    ManualCourtChart &plano() { return m_plano; }

    QPushButton *BtnInserir = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QTableView *DBGrid = nullptr;
    QLabel *Painel3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ordena(int coluna);

    ManualCourtChart m_plano;
    bool m_aberta = false;
    QString m_campoOrdem;
    bool m_decrescente = false;
};

} // namespace relationships
