#pragma once

#include "reports/analysis/comparativos/udmlocalizapcasp.h"

#include "core/gui/lookups/localiza.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace controls {
class TMIRUDBGridConsulta;
}

namespace reports::analysis {

// "Pesquisar Conta do Plano": the court chart of accounts with balances; the caller reads BALCO of Query1 after
// OK.
class TFrmLocalizaPCASP : public core::TFrmLocalizaBase
{
    Q_OBJECT

public:
    explicit TFrmLocalizaPCASP(core::Tdm &dm, QWidget *parent = nullptr);
    ~TFrmLocalizaPCASP() override;

    TDmLocalizaPCASP dados;
    Intercept::Tclientdataset::TClientDataSet &Query1 = dados.Query1;

    QLineEdit *editcodigo = nullptr;
    QLineEdit *Editnome = nullptr;
    QComboBox *cbsistema = nullptr;
    QLineEdit *editempresa = nullptr;
    QCheckBox *chusuario = nullptr;
    QPushButton *btnprocura = nullptr;
    controls::TMIRUDBGridConsulta *gridpesquisa = nullptr;
    QPlainTextEdit *memoFuncao = nullptr;

    void btnprocuraClick();
    void editempresaExit();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The list of an activation: narrowed by the caller's condition when Tag asks for it, else every account.
    void montaLista();
    void preencheSistemas();
    void mostraFuncao();

    bool m_primeiraAtivacao = false; // the activation that follows showing keeps what showing opened
};

} // namespace reports::analysis
