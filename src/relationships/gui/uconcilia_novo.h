#pragma once

#include "relationships/udmconcilia_novo.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace core {
class Tdm;
}

namespace relationships {

// "Conciliações Bancárias e Regularizações": the month's conciliation items and regularizations of an entity,
// their generation, correction, renumbering and deletion, and the release of the accounts' locks.
class TFrmConcilia_Novo : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmConcilia_Novo(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmConcilia_Novo() override;

    TDmConcilia_Novo &modulo() { return m_modulo; }

    QComboBox *ComboMES = nullptr;
    QComboBox *ComboENT = nullptr;
    QComboBox *CBCampo = nullptr;
    QLineEdit *EdConta = nullptr;
    QTabWidget *PageControl = nullptr;
    QPushButton *BtnGerarConc = nullptr;
    QPushButton *BtnAlterarConc = nullptr;
    QCheckBox *ChRelaciona = nullptr;
    QPushButton *BtnGerarReg = nullptr;
    QPushButton *BtnAlterarReg = nullptr;
    QCheckBox *ChRelacionaReg = nullptr;
    QTableView *GridConcilia = nullptr;
    QTableView *GridReg = nullptr;
    QTableView *DBGrid2 = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QPushButton *BtnDestravar = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;

private:
    void passaControles();
    void FazSQL();
    void gera(bool conciliacao);
    void AlternaModoConciliacao(bool edicao);
    void AlternaModoRegularizacao(bool edicao);
    void confirma();
    void fecha();
    void destrava();
    void vincula();
    void ligaGrades();

    TDmConcilia_Novo m_modulo;
};

// Registers the screens of the conciliation, the registrations and the utilities with the main window.
void registerScreensRegisters();

} // namespace relationships
