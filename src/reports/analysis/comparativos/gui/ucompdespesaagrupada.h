#pragma once

#include "ucompagrupada.h"

namespace reports::analysis {

// "COMPARATIVO DA DESPESA": the expenditure comparison, with the budget unit, functional and economic
// classification boxes and the restos-a-pagar kind.
class TFrmCompDespesaAgrupada : public TFrmCompAgrupada
{
    Q_OBJECT

public:
    explicit TFrmCompDespesaAgrupada(core::Tdm &dm, QWidget *parent = nullptr);

    QLineEdit *Editlocal = nullptr;
    QLineEdit *editfuncional = nullptr;
    QLineEdit *editcategoria = nullptr;
    QLineEdit *edtCategoriaStn = nullptr;
    QCheckBox *RESTOS = nullptr;

protected:
    void filtrosProprios(QVBoxLayout *layout) override;
    void abrangencia(QGroupBox *caixa) override;
    std::unique_ptr<TDmComparativoAgrupado> criaDataModule() override;
    void copiaFiltrosProprios(TDmComparativoAgrupado &modulo) override;
};

} // namespace reports::analysis
