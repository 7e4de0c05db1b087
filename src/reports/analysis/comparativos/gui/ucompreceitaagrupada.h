#pragma once

#include "ucompagrupada.h"

namespace reports::analysis {

// "COMPARATIVO DA RECEITA": the revenue comparison, with the revenue-code box and the budgetary kinds.
class TFrmCompReceitaAgrupada : public TFrmCompAgrupada
{
    Q_OBJECT

public:
    explicit TFrmCompReceitaAgrupada(core::Tdm &dm, QWidget *parent = nullptr);

    QLineEdit *CODRE = nullptr;

protected:
    void filtrosProprios(QVBoxLayout *layout) override;
    void abrangencia(QGroupBox *caixa) override;
    std::unique_ptr<TDmComparativoAgrupado> criaDataModule() override;
    void copiaFiltrosProprios(TDmComparativoAgrupado &modulo) override;
    void showEvent(QShowEvent *event) override;
};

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

// Registers the comparison, liabilities and look-up screens and the report preview of their prints.
void instalaTelasComparativos();

} // namespace reports::analysis
