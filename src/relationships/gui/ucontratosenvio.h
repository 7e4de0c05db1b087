#pragma once

#include "relationships/contratosenvio.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace core {
class Tdm;
}

namespace relationships {

// "CONTRATOS": the submission flags of the contracts, their amendments and apostilles.
class TFrmContratosEnvio : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmContratosEnvio(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmContratosEnvio() override;

    QLineEdit *EdCodigo = nullptr;
    QLineEdit *EdAno = nullptr;
    QLineEdit *EdNomeFornecedor = nullptr;
    QLineEdit *EdObjeto = nullptr;
    QLineEdit *EdCodFornecedor = nullptr;
    QLineEdit *EdNumDetalhado = nullptr;
    QLineEdit *EdEntidade = nullptr;
    QToolButton *BtnPesquisaEntidade = nullptr;
    QLineEdit *EdDe = nullptr;
    QLineEdit *EdAte = nullptr;
    QPushButton *BtnPesquisar = nullptr;
    QCheckBox *ChContratos = nullptr;
    QCheckBox *ChAditamentos = nullptr;
    QCheckBox *ChApostilamentos = nullptr;
    QCheckBox *ChSomenteComAditamentos = nullptr;
    QTableView *GridContratos = nullptr;
    QTabWidget *Paginas = nullptr;
    QCheckBox *ChDoContratoAditamentos = nullptr;
    QTableView *GridAditamentos = nullptr;
    QPlainTextEdit *MemoAditamento = nullptr;
    QCheckBox *ChDoContratoApostilamentos = nullptr;
    QTableView *GridApostilamentos = nullptr;
    QPlainTextEdit *MemoApostilamento = nullptr;
    QPushButton *BtnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pesquisa();
    void ligaFilhos();
    void ligaContratos();
    void saiEntidade();
    void pesquisaEntidade();
    void clique(QTableView *grade, Intercept::FireDAC::TFDQuery &lista, const QModelIndex &indice);

    core::Tdm &m_dm;
    ContractSubmissionFlags m_modulo;
    bool m_pesquisandoEntidade = false;
    bool m_iniciado = false;
};

} // namespace relationships
