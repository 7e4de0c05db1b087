#pragma once

#include "reports/infra/modelo.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace controls {
class RadioGroup;
}

namespace reports::infra {

// A report model's option form: shown modally by a launcher, which fills the public fields first. "Imprimir"
// prints through a fresh data module, "Layout" opens the layout manager of the model's key; each model gives its
// data module and adds its own options.
// The launcher's values are the form's public fields (rgParidade is taken from RgParidade when printing).
class TFrmModelo : public QDialog, public ParametrosModelo
{
    Q_OBJECT

public:
    explicit TFrmModelo(QWidget *parent = nullptr);

    QString lblEntNome;
    QString TipoQuadro;

    QLabel *PnTitulo = nullptr;
    controls::RadioGroup *RgParidade = nullptr;
    // Models with a report type have this group; the launcher sets and hides it.
    controls::RadioGroup *RgTipoRelatorio = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *BtnLayout = nullptr;
    QPushButton *btncancelar = nullptr;

    // Models that print with arguments or under another name give their own.
    virtual void BtnImprimirClick();
    void BtnLayoutClick();
    // The layout manager over the model's current report, without the signature check of BtnLayoutClick (for a
    // caller that made it).
    void abreGerenciadorLayout();

protected:
    // A new data module of the model.
    virtual std::unique_ptr<TdmModelo> criaDataModule() = 0;
    // The parameters as the form hands them to its data module.
    virtual ParametrosModelo parametros() const;
    // The model's own fields of a new data module, after its parameters.
    virtual void preparaDataModule(TdmModelo &) { }
    // The data of a new data module that only a print fills, opened empty for the layout designer.
    virtual void preparaDesenho(TdmModelo &) { }
    // Where a model puts its own options, above the buttons.
    QVBoxLayout *areaOpcoes = nullptr;

    // The data module of the print or layout edit under way.
    std::unique_ptr<TdmModelo> m_dm;
};

} // namespace reports::infra
