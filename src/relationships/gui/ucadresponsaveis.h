/*
 * Declares the dialog that edits the responsible persons register. The ResponsiblePersons object
 * is a member by value, so its full header is included here, while the Qt controls and the grid
 * are held by pointer and need only forward declarations.
 */
#pragma once

#include "relationships/cadastroresponsaveis.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace controls {
class TMIRUDBGridConsulta;
}

namespace core {
class Tdm;
}

namespace relationships {

// "Cadastro de Responsáveis": the record page over the central module's register dataset and the list page.
class TFrmCadResponsaveis : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCadResponsaveis(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmCadResponsaveis() override;

    // These raw pointers start null, so a control that is read before it has been created shows up
    // as null, not as garbage.
    QTabWidget *PageControl = nullptr;
    QPushButton *BtnInserir = nullptr;
    QPushButton *BtnAlterar = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnFechar = nullptr;
    QToolButton *BtnPrimeiro = nullptr;
    QToolButton *BtnAnterior = nullptr;
    QToolButton *BtnProximo = nullptr;
    QToolButton *BtnUltimo = nullptr;
    QLineEdit *EdtCodigo = nullptr;
    QLineEdit *EdtEmpresa = nullptr;
    QToolButton *BtnPesquisaEmpresa = nullptr;
    QLabel *LblEmpresa = nullptr;
    QLineEdit *EdtNome = nullptr;
    QLineEdit *EdtMatricula = nullptr;
    QWidget *PnlListas = nullptr;
    QComboBox *CbTipoRelat = nullptr;
    QComboBox *CbTipoResp = nullptr;
    QLineEdit *EdtCargo = nullptr;
    QLineEdit *EdtPesquisa = nullptr;
    controls::TMIRUDBGridConsulta *GridLista = nullptr;
    QLabel *LblRegistros = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildRegistrationPage();
    QWidget *buildListPage();
    void connectActions();
    void modoEdicao(bool editando);
    void mostraRegistro();
    void copiaParaRegistro();
    void inserir();
    void alterar();
    void ok();
    void fechar();
    void excluir();
    void navega(const QString &direcao);
    void carregaLista(const QString &texto = QString());
    void saiEmpresa();
    void pesquisaEmpresa();

    // A reference, not owned: the Tdm passed to the constructor must outlive the dialog.
    core::Tdm &m_dm;
    // Destroyed before the QDialog base deletes the child widgets, so nothing that runs during
    // that teardown may still use it.
    ResponsiblePersons m_cadastro;
    bool m_iniciado = false;
};

} // namespace relationships
