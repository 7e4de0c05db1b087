/*
 * Offers the areas of the report as a radio group and builds the data module for the plain or the
 * detailed variant, chosen by one flag fixed at construction. The chosen position reaches the
 * report through parametros. One of the areas also has a registration of its own, so its button
 * follows the selection, and printing turns an incomplete registration into a notice.
 */
#include "umodelo04_d285_2023.h"

#include "modelformhelpers285.h"
#include "ucadcessaoonerosa_delib285.h"

#include "reports/d285/udmmodelo04_d285_2023.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "radiogroup.h"

#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace reports::d285 {

TFrmModelo04_D285_2023::TFrmModelo04_D285_2023(QWidget *parent)
    : TFrmModelo04_D285_2023(false, parent)
{
}

// Both lists hold the six areas in the same order, differing only in wording. The order matters
// because the selection is passed on by position and one constant, AreaCessaoOnerosa, serves both
// variants.
TFrmModelo04_D285_2023::TFrmModelo04_D285_2023(bool detalhado, QWidget *parent)
    : TFrmModelo(parent)
    , m_detalhado(detalhado)
{
    setObjectName(
        detalhado ? QStringLiteral("FrmModelo04_Detalhe_D285_2023") : QStringLiteral("FrmModelo04_D285_2023"));
    PnTitulo->setText(QStringLiteral("MODELO 04"));
    RgTipoRelatorio = grupoAreas(this,
        detalhado ? QStringList { QStringLiteral("Educação MDE"), QStringLiteral("Fundeb"),
            QStringLiteral("Fundo Municipal de Saúde - FMS"), QStringLiteral("Lei 12.858/13 Educação"),
            QStringLiteral("Lei 12.858/13 Saúde"), QStringLiteral("Lei 13.885/19 Cessão Onerosa") }
                  : QStringList { QStringLiteral("Educação MDE"), QStringLiteral("Fundeb"), QStringLiteral("Saúde"),
                      QStringLiteral("Educação Lei 12.858/13"), QStringLiteral("Saúde Lei 12.858/13"),
                      QStringLiteral("Lei 13.885/19") });
    areaOpcoes->insertWidget(0, RgTipoRelatorio);
    BtnCessaoOnerosa13885 = botaoCessaoOnerosa(this);
    areaOpcoes->addWidget(BtnCessaoOnerosa13885, 0, Qt::AlignRight);
    connect(RgTipoRelatorio, &controls::RadioGroup::clicked, this, &TFrmModelo04_D285_2023::mostraCessaoOnerosa);
    connect(BtnCessaoOnerosa13885, &QPushButton::clicked, this, &TFrmModelo04_D285_2023::BtnCessaoOnerosa13885Click);
    // The cast is unchecked, so criaDataModule must keep returning TdmModelo04_D285_2023 or a
    // class derived from it.
    ligaLayout(
        this, [this] { return criaDataModule(); },
        [](infra::TdmModelo &dm) { static_cast<TdmModelo04_D285_2023 &>(dm).CriaGruposPassivo(); });
}

TFrmModelo04_Detalhe_D285_2023::TFrmModelo04_Detalhe_D285_2023(QWidget *parent)
    : TFrmModelo04_D285_2023(true, parent)
{
}

std::unique_ptr<infra::TdmModelo> TFrmModelo04_D285_2023::criaDataModule()
{
    if (m_detalhado)
        return std::make_unique<TdmModelo04_Detalhe_D285_2023>(*core::dm(), assinaturas());
    return std::make_unique<TdmModelo04_D285_2023>(*core::dm(), assinaturas());
}

infra::ParametrosModelo TFrmModelo04_D285_2023::parametros() const
{
    infra::ParametrosModelo p = TFrmModelo::parametros();
    p.rgTipoRelatorio = RgTipoRelatorio->itemIndex();
    return p;
}

void TFrmModelo04_D285_2023::showEvent(QShowEvent *event)
{
    TFrmModelo::showEvent(event);
    // Showing the form raises no click on the radio group, so the button is matched to the initial
    // selection here.
    mostraCessaoOnerosa();
}

void TFrmModelo04_D285_2023::mostraCessaoOnerosa()
{
    // The screen must also be registered, otherwise the button would have nothing to open.
    BtnCessaoOnerosa13885->setVisible(
        RgTipoRelatorio->itemIndex() == AreaCessaoOnerosa && core::telaRegistrada(telaCessaoOnerosa));
}

void TFrmModelo04_D285_2023::BtnImprimirClick()
{
    try {
        TFrmModelo::BtnImprimirClick();
    } catch (const CadastroCessaoOnerosaIncompleto &e) {
        // Only this exception becomes a notice; others continue to the caller.
        avisa(e.mensagem());
    }
}

void TFrmModelo04_D285_2023::BtnCessaoOnerosa13885Click()
{
    // The false leaves the hidden code label of the registration screen empty.
    abreCadastroCessaoOnerosa(this, { CodEmp, lblEntNome, false, DtInicioPontos, DtFimPontos });
}

} // namespace reports::d285
