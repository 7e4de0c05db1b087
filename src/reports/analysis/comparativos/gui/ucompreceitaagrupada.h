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

} // namespace reports::analysis
