#pragma once

#include "reports/d285/cessaoonerosa.h"

#include <QDialog>

#include <functional>

class QLabel;
class QComboBox;
class QPushButton;
class QTableView;

namespace controls {
class TAkHintBalloon;
}

namespace reports::d285 {

// What a report form hands to the registration screen it opens: the entity (0 = consolidated), its display text,
// whether the hidden code label shows the code, and the report period as 'dd.mm.yyyy' (read by the loaders).
struct AberturaCessaoOnerosa
{
    int CodEmp = 0;
    QString lblEntNome;
    bool mostraCodigo = false;
    QString DtInicioPontos;
    QString DtFimPontos;
};

// The Cessão Onerosa registration of one entity for one model year: the receipts row (application code, balance
// at 31/12/2019, amount received) and the three expense lines, each section edited, loaded from the accounting
// databases and stored on its own.
class TFrmCadCessaoOnerosa_Delib285 : public QDialog
{
    Q_OBJECT

public:
    TFrmCadCessaoOnerosa_Delib285(int anoModelo, QWidget *parent = nullptr);
    ~TFrmCadCessaoOnerosa_Delib285() override;

    QString Entidade() const { return cadastro.Entidade(); }
    // A blank code stores "0" (consolidated).
    void setEntidade(const QString &entidade) { cadastro.setEntidade(entidade); }
    QString DtInicioPontos;
    QString DtFimPontos;
    // Takes the opener's entity and period before the screen is shown: "0" and "CONSOLIDADO" for entity 0.
    void abrePara(const AberturaCessaoOnerosa &abertura);

    QLabel *lblEntidadeNome = nullptr;
    QLabel *lblCodEntidade = nullptr; // hidden
    QComboBox *CboEntidade = nullptr; // hidden
    QTableView *GridReceitas = nullptr;
    QTableView *GridDespesas = nullptr;
    QPushButton *BtnAlterarRec = nullptr;
    QPushButton *BtnCarregarRec = nullptr;
    QPushButton *BtnSalvarRec = nullptr;
    QPushButton *BtnCancelarRec = nullptr;
    QPushButton *BtnIncluirRec = nullptr; // hidden
    QPushButton *BtnExcluirRec = nullptr; // hidden
    QPushButton *BtnAlterarDesp = nullptr;
    QPushButton *BtnCarregarDesp = nullptr;
    QPushButton *BtnSalvarDesp = nullptr;
    QPushButton *BtnCancelarDesp = nullptr;
    QPushButton *BtnIncluirDesp = nullptr; // hidden
    QPushButton *BtnExcluirDesp = nullptr; // hidden
    controls::TAkHintBalloon *HintBalloon = nullptr;

    // Opens (or creates) the documents and shows them; false after showing the error when they cannot be read.
    bool FormShow();
    void BtnAlterarRecClick();
    void BtnSalvarRecClick();
    void BtnCancelarRecClick();
    void BtnCarregarRecClick();
    void BtnAlterarDespClick();
    void BtnSalvarDespClick();
    void BtnCancelarDespClick();
    void BtnCarregarDespClick();
    // F2 in the receipts grid: the application-code look-up.
    void PesquisaVinculo();

    TCadastroCessaoOnerosa cadastro;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void estadoReceitas(bool edicao);
    void estadoDespesas(bool edicao);
    // Column titles and visibility after every load of the documents.
    void configuraCampos();
    bool confirmaCarga();
    // Runs a save; false after telling the user when another session changed the rows meanwhile.
    bool salva(const std::function<void()> &salvar);

    bool m_aberto = false;
};

class TFrmCadCessaoOnerosa_Delib285_2024 : public TFrmCadCessaoOnerosa_Delib285
{
    Q_OBJECT

public:
    explicit TFrmCadCessaoOnerosa_Delib285_2024(QWidget *parent = nullptr)
        : TFrmCadCessaoOnerosa_Delib285(2024, parent)
    {
    }
};

class TFrmCadCessaoOnerosa_Delib285_2025 : public TFrmCadCessaoOnerosa_Delib285
{
    Q_OBJECT

public:
    explicit TFrmCadCessaoOnerosa_Delib285_2025(QWidget *parent = nullptr)
        : TFrmCadCessaoOnerosa_Delib285(2025, parent)
    {
    }
};

} // namespace reports::d285
