#pragma once

#include "reports/infra/gui/frmmodelo.h"

#include <functional>

namespace reports::d277 {

// The launcher's rows that print at once, without options (the write-off term and the partnership models): the
// launcher fills the form's fields as for any model and runs it; running prints through a fresh data module and
// closes, nothing is shown.
class TFrmImpressaoDireta277 : public infra::TFrmModelo
{
    Q_OBJECT

public:
    using Fabrica = std::function<std::unique_ptr<infra::TdmModelo>()>;
    TFrmImpressaoDireta277(Fabrica fabrica, QWidget *parent = nullptr);

    int exec() override;
    void open() override;

protected:
    std::unique_ptr<infra::TdmModelo> criaDataModule() override { return m_fabrica(); }
    void preparaDataModule(infra::TdmModelo &dm) override;

private:
    Fabrica m_fabrica;
};

} // namespace reports::d277
