#pragma once

#include "relationships/licitacaodispensa.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace core {
class Tdm;
}

namespace relationships {

// "DISPENSA / INEXIGIBILIDADE (MÓDULO DARIDOR)": the legal basis of the purchasing module's waivers.
class TFrmLicitacaoDispensa : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmLicitacaoDispensa(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmLicitacaoDispensa() override;

    QLineEdit *EdNumLicitacao = nullptr;
    QComboBox *CbModalidade = nullptr;
    QLineEdit *EdNumModalidade = nullptr;
    QComboBox *CbMes = nullptr;
    QPushButton *BtnPesquisar = nullptr;
    QComboBox *CbInciso = nullptr;
    QTableView *Grid = nullptr;
    QPlainTextEdit *MemoDiscr = nullptr;
    QPushButton *BtnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pesquisa();
    void mostraLinha();

    LicitacaoDispensa m_modulo;
    bool m_iniciado = false;
};

} // namespace relationships
