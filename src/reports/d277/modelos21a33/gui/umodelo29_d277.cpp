/*
 * Asks for the date basis and the level of detail of the asset movement report and passes both to
 * TdmModelo29_D277 as indexes. A click in either group also clears and hides the depreciation box,
 * so a new choice starts without it.
 */
#include "umodelo29_d277.h"

#include "reports/d277/modelos21a33/udmmodelo29_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::d277 {

TFrmModelo29_D277::TFrmModelo29_D277(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModelo29_D277"));
    setWindowTitle(QStringLiteral("KAVO - QZ"));
    PnTitulo->setText(QStringLiteral("BENS PATRIMONIAS - Dem. de Movimentação "));
    BtnLayout->hide();
    cbOpcao = new controls::RadioGroup(
        QStringLiteral(" Opções"), { QStringLiteral("Movimento"), QStringLiteral("Contábil") }, 2, this);
    cbOpcao->setObjectName(QStringLiteral("cbOpcao"));
    // Both groups start with an item selected, so the module gets a valid index even if the user
    // touches nothing.
    cbOpcao->setItemIndex(0);
    rgTipoRelatorio = new controls::RadioGroup(
        QStringLiteral("Tipo de Relatório"), { QStringLiteral("Sintético"), QStringLiteral("Analítico") }, 2, this);
    rgTipoRelatorio->setObjectName(QStringLiteral("rgTipoRelatorio"));
    rgTipoRelatorio->setItemIndex(0);
    CkTipo = new QCheckBox(QStringLiteral("Depreciações calcula no Valor de Entrada?"), this);
    CkTipo->setObjectName(QStringLiteral("CkTipo"));
    // The box is created unticked and hidden, and cbOpcaoClick returns it to that state;
    // preparaDataModule reads it all the same.
    CkTipo->hide();
    areaOpcoes->insertWidget(0, cbOpcao);
    areaOpcoes->insertWidget(1, rgTipoRelatorio);
    areaOpcoes->addWidget(CkTipo);
    connect(cbOpcao, &controls::RadioGroup::clicked, this, &TFrmModelo29_D277::cbOpcaoClick);
    connect(rgTipoRelatorio, &controls::RadioGroup::clicked, this, &TFrmModelo29_D277::cbOpcaoClick);
}

void TFrmModelo29_D277::cbOpcaoClick()
{
    // Hiding alone would keep an earlier tick, which preparaDataModule would still pass on.
    CkTipo->setChecked(false);
    CkTipo->hide();
}

std::unique_ptr<infra::TdmModelo> TFrmModelo29_D277::criaDataModule()
{
    return std::make_unique<TdmModelo29_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

void TFrmModelo29_D277::preparaDataModule(infra::TdmModelo &modelo)
{
    auto &m = static_cast<TdmModelo29_D277 &>(modelo);
    // The index follows the order of the captions: 0 is Sintético, 1 is Analítico.
    m.ckTipoRelatorio = rgTipoRelatorio->itemIndex();
    m.cbOpcao = cbOpcao->itemIndex();
    m.CkTipo = CkTipo->isChecked();
}

} // namespace reports::d277
