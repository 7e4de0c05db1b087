#include "umodelocessaoonerosa_d285.h"

#include "ucadcessaoonerosa_delib285.h"

#include "reports/d285/d285comum.h"
#include "reports/d285/udmmodelocessaoonerosa_d285.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "platform/ui/dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::d285 {

TFrmModeloCessaoOnerosa_D285::TFrmModeloCessaoOnerosa_D285(int anoModelo, QWidget *parent)
    : TFrmModelo(parent)
    , m_anoModelo(anoModelo)
{
    setObjectName(QStringLiteral("FrmModeloCessaoOnerosa_D285_%1").arg(anoModelo));
    PnTitulo->setText(QStringLiteral("DEMONSTRATIVO DA APLICAÇÃO DE RECUROS DE CESSÃO ONEROSA"));
    setMinimumWidth(760); // the long title stays whole
    BtnCessaoOnerosa = new QPushButton(QStringLiteral("Cessão Onerosa"), this);
    BtnCessaoOnerosa->setObjectName(QStringLiteral("BtnCessaoOnerosa"));
    if (auto *botoes = qobject_cast<QHBoxLayout *>(
            BtnLayout->parentWidget()->layout()->itemAt(BtnLayout->parentWidget()->layout()->count() - 1)->layout()))
        botoes->insertWidget(2, BtnCessaoOnerosa);
    connect(BtnCessaoOnerosa, &QPushButton::clicked, this, &TFrmModeloCessaoOnerosa_D285::BtnCessaoOnerosaClick);
}

std::unique_ptr<infra::TdmModelo> TFrmModeloCessaoOnerosa_D285::criaDataModule()
{
    if (m_anoModelo >= 2025)
        return std::make_unique<TdmCessaoOnerosa_D285_2025>(*core::dm(), infra::dmAssinatura_KAVOQZ());
    return std::make_unique<TdmCessaoOnerosa_D285_2024>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

void TFrmModeloCessaoOnerosa_D285::BtnImprimirClick()
{
    try {
        TFrmModelo::BtnImprimirClick();
    } catch (const ImpressaoInterrompida &interrupcao) {
        platform::ui::Dialogs::current().show(
            platform::ui::MessageType::Information, QStringLiteral("Atenção"), interrupcao.mensagem());
    }
}

void TFrmModeloCessaoOnerosa_D285::BtnCessaoOnerosaClick()
{
    std::unique_ptr<TFrmCadCessaoOnerosa_Delib285> tela;
    if (m_anoModelo >= 2025)
        tela = std::make_unique<TFrmCadCessaoOnerosa_Delib285_2025>(this);
    else
        tela = std::make_unique<TFrmCadCessaoOnerosa_Delib285_2024>(this);
    tela->abrePara({ CodEmp, lblEntNome, true, DtInicioPontos, DtFimPontos });
    tela->exec();
}

} // namespace reports::d285
