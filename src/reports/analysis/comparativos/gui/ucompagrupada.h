#pragma once

#include "reports/analysis/comparativos/comparativo.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace controls {
class TAkDateEdit;
}

namespace reports::analysis {

class PainelEscopo;

// A line edit with an input mask.
QLineEdit *maskedEdit(QWidget *parent, const QString &name, const QString &mask);
// The text of a masked box as the statements expect it: literals kept, untyped positions blank.
QString maskedText(const QLineEdit *edit);
QCheckBox *namedCheckBox(QWidget *parent, const QString &name, const QString &text, bool checked);

// What the two grouped comparison screens share: period, application code, allocation types, fund-source parts,
// the grouping lists, the scope, the title and the buttons. Each print runs on a fresh data module.
class TFrmCompAgrupada : public QDialog
{
    Q_OBJECT

public:
    controls::TAkDateEdit *DATAINICIAL = nullptr;
    controls::TAkDateEdit *DATAFINAL = nullptr;
    QLineEdit *edVingrupo = nullptr;
    QLineEdit *EdVinCodigo = nullptr;
    QListWidget *ENS = nullptr;
    QCheckBox *ORC = nullptr;
    QCheckBox *EXTRA = nullptr;
    QLineEdit *Ediduso = nullptr;
    QLineEdit *EdFRG = nullptr;
    QLineEdit *EdFRC = nullptr;
    QListWidget *List_Origem = nullptr;
    QListWidget *List_Destino = nullptr;
    QToolButton *SpeedButton6 = nullptr; // include the selected field
    QToolButton *SpeedButton7 = nullptr; // remove the selected field
    QToolButton *SpeedButton8 = nullptr; // remove every field
    QToolButton *SpeedButton9 = nullptr; // include every field (not offered)
    PainelEscopo *escopo = nullptr;
    QLineEdit *edtit = nullptr;
    QPushButton *BtnLayout = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btnCancelar = nullptr;

    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void BtnImprimirClick();
    void BtnLayoutClick();

protected:
    struct Textos
    {
        QString nome; // object name
        QString titulo; // title panel
        QString periodo; // caption of the period panel
        QString tabelaFichas; // RECDIS or DESDIS
        QString obsCampos;
        QString prefixoInclusao; // title after including a field: prefix + field
        QString prefixoRemocao; // after removing one: prefix + the last field left
        QString tituloVazio; // after removing every field
    };
    TFrmCompAgrupada(core::Tdm &dm, Textos textos, QWidget *parent);
    // Builds the form; the subclasses' own boxes go where filtrosProprios and abrangencia are placed.
    void monta();
    virtual void filtrosProprios(QVBoxLayout *layout) = 0;
    virtual void abrangencia(QGroupBox *caixa) = 0;
    virtual std::unique_ptr<TDmComparativoAgrupado> criaDataModule() = 0;
    virtual void copiaFiltrosProprios(TDmComparativoAgrupado &modulo) = 0;
    void showEvent(QShowEvent *event) override;

    core::Tdm &m_dm;

private:
    void buildSourcesRow(QVBoxLayout &principal);
    void buildFieldsRow(QVBoxLayout &principal);
    void copiaFiltros(TDmComparativoAgrupado &modulo);
    void btnconsultaPreClick();
    // A typed application group or code that no application code begins with: the message, then the look-up.
    void edVingrupoExit();
    void EdVinCodigoExit();

    Textos m_textos;
    bool m_iniciado = false;
};

} // namespace reports::analysis
