#pragma once

#include "reports/analysis/restos/udmemprestos.h"

#include <QComboBox>
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace controls {
class RadioGroup;
class TAkCheckBox;
class TAkDateEdit;
} // namespace controls

namespace reports::analysis {

// A level chooser: its list is filled when it opens, and a typed key opens it.
class ComboNivel : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    std::function<void()> aoAbrir;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Filters and options of the restos-a-pagar analysis; "Imprimir" prints through a fresh data module.
class TFRMEMPRESTOS : public QDialog
{
    Q_OBJECT

public:
    explicit TFRMEMPRESTOS(core::Tdm &dm, QWidget *parent = nullptr);

    // The screen's values as the printing sequence reads them.
    TFiltroTela filtroTela() const;
    TipoRelatorio tipoRelatorio() const;

    void Imprimir();
    void Layout();
    // The list of a level (0 to 5) as it opens: an empty entry and every choice no other level holds.
    void CarregaOpcoesAgrupamento(int Nivel);
    // Empties the lists of the levels after Nivel (1-based levels Nivel+1 to 6).
    void LimpaAgrupamento(int Nivel);

    controls::TAkDateEdit *DATAINICIAL = nullptr;
    controls::TAkDateEdit *DATAFINAL = nullptr;
    controls::RadioGroup *REntidade = nullptr;
    QWidget *pnEntidade = nullptr;
    QLineEdit *editempresa = nullptr;
    QLabel *lblEmpresa = nullptr;
    QWidget *pnGrupo = nullptr;
    QLineEdit *edgrupo = nullptr;
    QLabel *lblGrupo = nullptr;
    controls::TAkDateEdit *evdata = nullptr;
    QListWidget *chkTipoFicha = nullptr;
    QListWidget *chkTipoEmp = nullptr;
    QListWidget *chkGrupoDesp = nullptr;
    std::array<QLineEdit *, 4> edFonteFicha {}; // Idu, Gru, Cód, Det
    std::array<QLineEdit *, 4> edFonteConta {};
    QWidget *pnDetFicha = nullptr;
    QWidget *pnDetConta = nullptr;
    QLineEdit *edVinGrupoEmp = nullptr;
    QLineEdit *edVinCodigoEmp = nullptr;
    QLineEdit *edVinGrupoConta = nullptr;
    QLineEdit *edVinCodigoConta = nullptr;
    QCheckBox *chkSoAnulacoes = nullptr;
    QCheckBox *chkSoPagamentos = nullptr;
    QLineEdit *edLocal = nullptr;
    QLineEdit *edFuncional = nullptr;
    QLineEdit *edCategoria = nullptr;
    QLineEdit *edFundo = nullptr;
    QLabel *lblFundo = nullptr;
    QCheckBox *chkOrcamentaria = nullptr;
    QCheckBox *chkRestos = nullptr;
    QLineEdit *edConta = nullptr;
    QLineEdit *edTitulo = nullptr;
    QGroupBox *gbTipoRelatorio = nullptr;
    std::array<QRadioButton *, 7> rbTipo {};
    controls::RadioGroup *rgIntraOnc = nullptr;
    QGroupBox *pnAgrupar = nullptr;
    std::array<ComboNivel *, 6> CboAgrupa {};
    std::array<QLabel *, 6> lblAgrupa {};
    QPushButton *btngrupo = nullptr;
    controls::TAkCheckBox *checkempenhos = nullptr;
    controls::RadioGroup *rgLayout = nullptr;
    QPushButton *btnLayout = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnCancelar = nullptr;

    // 1: the "QZ" dynamic layout when the client's state is "QZ".
    int LayoutSIGFIS = 1;

    // Shows a look-up dialog modally; true when the user confirmed a row (tests answer instead).
    std::function<bool(QDialog &)> executaPesquisa = [](QDialog &d) { return d.exec() == QDialog::Accepted; };
    void pesquisaEmpresa();
    void pesquisaGrupo();
    void pesquisaFonte(QLineEdit *edit, int nivel);
    void pesquisaVinculo(QLineEdit *grupo, QLineEdit *codigo);
    void pesquisaFundo();
    void pesquisaConta();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    void buildPeriodAndEntity(QGridLayout &filtros);
    void buildCheckLists(QGridLayout &filtros);
    void buildFundSources(QGridLayout &filtros);
    void buildApplicationsAndPlace(QGridLayout &filtros);
    void buildFundAndAccount(QGridLayout &filtros);
    void buildTitleAndTypes(QGridLayout &filtros);
    void buildGrouping(QHBoxLayout &corpo);
    void buildButtons(QVBoxLayout &principal);
    void connectRules();
    void regraTipoRelatorio();
    void regraEntidade();
    void regraLayout();
    void nivelAlterado(int k);
    void saiEntidade();
    void saiFundo();
    void saiDetalhe(QLineEdit *edit);
    void saiConta();
    void navegacao(QWidget *widget, bool soDigitos);
    QWidget *botaoPesquisa(QWidget *parent, const QString &dica, std::function<void()> acao);

    core::Tdm &m_dm;
    bool m_mostrada = false;
};

// Registers the screen with the main window.
void registerScreensUnpaidCommitments();

} // namespace reports::analysis
