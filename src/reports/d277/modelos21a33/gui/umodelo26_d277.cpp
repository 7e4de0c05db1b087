/*
 * Offers the options of the asset inventories, with one class serving both movable and immovable
 * assets. The flag m_imoveis, fixed at construction, picks the titles, the captions and the data
 * module. The captions depend on dates known only after construction, so the radio buttons are
 * created blank and named in showEvent. On printing, the choices go to the module as plain
 * indexes.
 */
#include "umodelo26_d277.h"

#include "reports/d277/modelos21a33/modelos277.h"
#include "reports/d277/modelos21a33/udmmodelo26_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::d277 {

// Public construction gives the movable assets; TFrmModelo27_D277 passes true to the protected
// constructor instead.
TFrmModelo26_D277::TFrmModelo26_D277(QWidget *parent)
    : TFrmModelo26_D277(false, parent)
{
}

TFrmModelo26_D277::TFrmModelo26_D277(bool imoveis, QWidget *parent)
    : TFrmModelo(parent)
    , m_imoveis(imoveis)
{
    setObjectName(imoveis ? QStringLiteral("FrmModelo27_D277") : QStringLiteral("FrmModelo26_D277"));
    setWindowTitle(QStringLiteral("KAVO - QZ"));
    PnTitulo->setText(
        imoveis ? QStringLiteral("ARROLAMENTO DOS BENS IMÓVEIS") : QStringLiteral("ARROLAMENTO DOS BENS MÓVEIS"));
    BtnLayout->hide();
    // The three empty captions reserve the buttons that showEvent reaches as button(0) to
    // button(2), so the count must match.
    RadioGroup1 = new controls::RadioGroup(
        QStringLiteral(" Opções de Impressão "), { QString(), QString(), QString() }, 1, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    cbOpcao = new controls::RadioGroup(
        QStringLiteral(" Opções"), { QStringLiteral("Movimento"), QStringLiteral("Contábil") }, 2, this);
    cbOpcao->setObjectName(QStringLiteral("cbOpcao"));
    cbOpcao->setItemIndex(0);
    ComboOrdem = new QComboBox(this);
    ComboOrdem->setObjectName(QStringLiteral("ComboOrdem"));
    // The position in this list is what the data module receives, so inserting or moving an item
    // changes the meaning of the index: 0 is the classification code, 3 the unit of measure. A
    // combo box filled from empty starts at 0.
    ComboOrdem->addItems({ QStringLiteral("Código de Classificação"), QStringLiteral("Numero de Inventário"),
        QStringLiteral("Identificação"), QStringLiteral("Unidade de Medida"), QStringLiteral("Quantidade"),
        QStringLiteral("Valor Unitário"), QStringLiteral("Valor Global"), QStringLiteral("Observações") });
    auto *ordem = new QFormLayout;
    ordem->addRow(QStringLiteral("Ordenar por:"), ComboOrdem);
    CkTipo = new QCheckBox(QStringLiteral("Depreciações entra no cálculo?"), this);
    CkTipo->setObjectName(QStringLiteral("CkTipo"));
    CkTipo->setChecked(true);
    areaOpcoes->insertWidget(0, RadioGroup1);
    areaOpcoes->insertWidget(1, cbOpcao);
    areaOpcoes->insertLayout(2, ordem);
    areaOpcoes->insertWidget(3, CkTipo);
}

void TFrmModelo26_D277::showEvent(QShowEvent *event)
{
    const QString bens = m_imoveis ? QStringLiteral("Imóveis") : QStringLiteral("Móveis");
    // The first option is the close of the previous year: with 2024 as the current year its
    // caption ends in 31/12/2023.
    const QString ano = QString::number(anoAtual(*core::dm()).toInt() - 1);
    RadioGroup1->button(0)->setText(QStringLiteral("Imprimir Arrolamento de Bens %1 em 31/12/").arg(bens) + ano);
    RadioGroup1->button(1)->setText(QStringLiteral("Imprimir Arrolamento de Bens %1 em ").arg(bens) + DtFim);
    RadioGroup1->button(2)->setText(
        QStringLiteral("Imprimir Arrolamento de Bens %1 de ").arg(bens) + DtInicio + QStringLiteral(" até ") + DtFim);
    // Each showing returns to the first cut-off, while the other options keep what the user left.
    RadioGroup1->setItemIndex(0);
    TFrmModelo::showEvent(event);
}

std::unique_ptr<infra::TdmModelo> TFrmModelo26_D277::criaDataModule()
{
    if (m_imoveis)
        return std::make_unique<TdmModelo27_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ());
    return std::make_unique<TdmModelo26_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

void TFrmModelo26_D277::preparaDataModule(infra::TdmModelo &modelo)
{
    // This cast serves both branches of criaDataModule, so TdmModelo27_D277 has to remain derived
    // from TdmModelo26_D277.
    auto &m = static_cast<TdmModelo26_D277 &>(modelo);
    m.cbOpcao = cbOpcao->itemIndex();
    m.RadioGroup1 = RadioGroup1->itemIndex();
    m.ComboOrdem = ComboOrdem->currentIndex();
    m.CkTipo = CkTipo->isChecked();
}

} // namespace reports::d277
