#include "umodelodispfinanceiras_d285_2023.h"

#include "trialbalanceforms285.h"
#include "ucadcessaoonerosa_delib285.h"

#include "reports/d285/udmmodelodispfinanceiras_d285_2023.h"
#include "reports/infra/anexos.h"
#include "reports/infra/lookups.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/general.h"
#include "dateedit.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace reports::d285 {

TFrmDispFinanceiras_D285_2023::TFrmDispFinanceiras_D285_2023(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmDispFinanceiras_D285_2023"));
    PnTitulo->setText(QStringLiteral("QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS "));
    auto *conta = new QGridLayout;
    conta->addWidget(new QLabel(QStringLiteral("Conta:"), this), 0, 0);
    edConta = new QLineEdit(this);
    edConta->setObjectName(QStringLiteral("edConta"));
    conta->addWidget(edConta, 0, 1);
    BitBtn2 = new QPushButton(QStringLiteral("..."), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    conta->addWidget(BitBtn2, 0, 2);
    conta->addWidget(new QLabel(QStringLiteral("Conta Compl.:"), this), 1, 0);
    edContaC = new QLineEdit(this);
    edContaC->setObjectName(QStringLiteral("edContaC"));
    conta->addWidget(edContaC, 1, 1);
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    conta->addWidget(lblEmpresa, 1, 2);
    conta->addWidget(new QLabel(QStringLiteral("Conciliação até a data"), this), 2, 0);
    DataFIM = new controls::TAkDateEdit(this);
    DataFIM->setObjectName(QStringLiteral("DataFIM"));
    conta->addWidget(DataFIM, 2, 1);
    CheckTodas = new QCheckBox(QStringLiteral("Imprimir Todas as Contas Bancárias"), this);
    CheckTodas->setObjectName(QStringLiteral("CheckTodas"));
    conta->addWidget(CheckTodas, 3, 0, 1, 3);
    CkContasZeradas = new QCheckBox(QStringLiteral("Ocultar Contas Zeradas?"), this);
    CkContasZeradas->setObjectName(QStringLiteral("CkContasZeradas"));
    conta->addWidget(CkContasZeradas, 4, 0, 1, 3);
    areaOpcoes->insertLayout(0, conta);
    RgTipoRelatorio = grupoAreas(this,
        { QStringLiteral("Educação MDE"), QStringLiteral("Fundeb"), QStringLiteral("Saúde"),
            QStringLiteral("Lei 12.858/13 Educação"), QStringLiteral("Lei 12.858/13 Saúde"),
            QStringLiteral("Lei 13.885/19 Cessão Onerosa") });
    areaOpcoes->addWidget(RgTipoRelatorio);
    auto *nota
        = new QLabel(QStringLiteral("Este demonstrativo apresenta o saldo da conta bancária, portanto na data da "
                                    "emissão será exibido o valor de acordo com a Classificação MIRU indicada "
                                    "na conta,\ncom o somatório dos detalhamentos independente da fonte de "
                                    "recursos."),
            this);
    nota->setObjectName(QStringLiteral("PnNota"));
    nota->setWordWrap(true);
    nota->setFrameShape(QFrame::Panel);
    areaOpcoes->addWidget(nota);
    BtnCessaoOnerosa13885 = botaoCessaoOnerosa(this);
    areaOpcoes->addWidget(BtnCessaoOnerosa13885, 0, Qt::AlignRight);
    btnOK = BtnImprimir;
    btnOK->setText(QStringLiteral("&OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(RgTipoRelatorio, &controls::RadioGroup::clicked, this, &TFrmDispFinanceiras_D285_2023::mostraCessaoOnerosa);
    connect(
        BtnCessaoOnerosa13885, &QPushButton::clicked, this, &TFrmDispFinanceiras_D285_2023::BtnCessaoOnerosa13885Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmDispFinanceiras_D285_2023::BitBtn2Click);
    connect(edConta, &QLineEdit::editingFinished, this, [this] { saiConta(edConta); });
    connect(edContaC, &QLineEdit::editingFinished, this, [this] { saiConta(edContaC); });
    ligaLayout(
        this, [this] { return criaDataModule(); },
        [this](
            infra::TdmModelo &dm) { static_cast<TdmModeloDispFinanceiras_D285_2023 &>(dm).TipoQuadro = TipoQuadro; });
    setMinimumWidth(640);
}

std::unique_ptr<infra::TdmModelo> TFrmDispFinanceiras_D285_2023::criaDataModule()
{
    return std::make_unique<TdmModeloDispFinanceiras_D285_2023>(*core::dm(), assinaturas());
}

void TFrmDispFinanceiras_D285_2023::showEvent(QShowEvent *event)
{
    TFrmModelo::showEvent(event);
    if (event->spontaneous())
        return;
    const bool principal = TipoQuadro != u"Q1" && TipoQuadro != u"Q2";
    RgTipoRelatorio->setVisible(!principal);
    CkContasZeradas->setChecked(false);
    CkContasZeradas->setVisible(principal);
    mostraCessaoOnerosa();
    if (CodEmp != 0)
        core::EmpresaSelecionada = QString::number(CodEmp);
    DataFIM->setDateText(core::DataFinalRel.isEmpty() ? DtFim : core::DataFinalRel);
}

void TFrmDispFinanceiras_D285_2023::mostraCessaoOnerosa()
{
    BtnCessaoOnerosa13885->setVisible(
        RgTipoRelatorio->itemIndex() == AreaCessaoOnerosa && core::telaRegistrada(telaCessaoOnerosa));
}

void TFrmDispFinanceiras_D285_2023::preencheConta(const QString &conta, const QString &contac, int empresa)
{
    edConta->setText(conta);
    edContaC->setText(contac);
    lblEmpresa->setText(QStringLiteral("Cód. Entidade: ") + QString::number(empresa));
    CodEmp = core::CompletaZeros(core::ExtraiDigitos(lblEmpresa->text()), 4).toInt();
}

void TFrmDispFinanceiras_D285_2023::abreLookup(const QString &conta, const QString &contac)
{
    static const QStringList filtros { QStringLiteral("MDE"), QStringLiteral("FUNDEB"), QStringLiteral("SAUDE"),
        QStringLiteral("12858EDUC"), QStringLiteral("12858SAUDE"), QStringLiteral("ONEROSA") };
    core::TFrmpesqconta pesquisa(this);
    pesquisa.CodEmp = QString::number(CodEmp);
    pesquisa.FiltroTipoRelatorio = filtros.value(RgTipoRelatorio->itemIndex());
    pesquisa.EDITCONTA->setText(conta);
    pesquisa.EDITCONTACOMPLETA->setText(contac);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    const auto &r = pesquisa.cdsLocDescon;
    preencheConta(r.fieldValue(QStringLiteral("conta")).toString(), r.fieldValue(QStringLiteral("contac")).toString(),
        r.fieldValue(QStringLiteral("empresa")).toInt());
}

void TFrmDispFinanceiras_D285_2023::BitBtn2Click()
{
    abreLookup(QString(), QString());
}

void TFrmDispFinanceiras_D285_2023::saiConta(QLineEdit *edicao)
{
    const QString texto = edicao->text().trimmed();
    if (texto.isEmpty())
        return;
    const QList<infra::AccountNumber> contas = infra::accountsNumbered(*core::dm(), texto, edicao == edContaC);
    if (contas.size() == 1) {
        preencheConta(contas.front().conta, contas.front().contac, contas.front().empresa);
        return;
    }
    abreLookup(edConta->text(), edContaC->text());
}

void TFrmDispFinanceiras_D285_2023::BtnCessaoOnerosa13885Click()
{
    // The registration names the entity whose row it edits: the picked account's, when that is another entity than
    // the launcher's.
    QString nome = lblEntNome;
    if (CodEmp != 0 && (nome.isEmpty() || infra::codEmpDoItem(nome) != CodEmp))
        nome = infra::itemEntidade(CodEmp, infra::entityName(*core::dm(), CodEmp));
    abreCadastroCessaoOnerosa(this, { CodEmp, nome, false, DtInicioPontos, DtFimPontos });
}

void TFrmDispFinanceiras_D285_2023::BtnImprimirClick()
{
    const bool temEntidade = !core::ExtraiDigitos(lblEmpresa->text()).isEmpty();
    if (!CheckTodas->isChecked() && (edConta->text().trimmed().isEmpty() || !temEntidade)) {
        avisa(QStringLiteral("Conta precisa ser Informada. Pesquise uma Conta!"));
        BitBtn2->setFocus();
        return;
    }
    if (DataFIM->DateEmpty()) {
        avisa(QStringLiteral("Data precisa ser Informada."));
        DataFIM->setFocus();
        return;
    }
    auto aguarde = std::make_unique<Tfrmaguarde>(this);
    auto modelo = std::make_unique<TdmModeloDispFinanceiras_D285_2023>(*core::dm(), assinaturas());
    aguarde->show();
    aguarde->repaint();
    modelo->RegiaoESQ = RegiaoESQ;
    modelo->RegiaoCEN = RegiaoCEN;
    modelo->RegiaoDIR = RegiaoDIR;
    modelo->RgAssinaturas = RgAssinaturas;
    modelo->CkContasZeradas = CkContasZeradas->isChecked();
    modelo->rgTipoRelatorio = RgTipoRelatorio->itemIndex();
    const int paridade = RgParidade->itemIndex();
    const QString conta = edConta->text().trimmed();
    try {
        if (TipoQuadro == u"Q1")
            modelo->IMPRIMIR_QUADROI(
                CodEmp, paridade, core::DataFinalSQL, core::DataInicialSQL, conta, CheckTodas->isChecked());
        else if (TipoQuadro == u"Q2")
            modelo->IMPRIMIR_QUADROII(
                CodEmp, paridade, core::DataFinalSQL, core::DataInicialSQL, conta, CheckTodas->isChecked());
        else
            modelo->Imprimir(CodEmp, paridade, DataFIM->DateText(), conta, CheckTodas->isChecked());
    } catch (const CadastroCessaoOnerosaIncompleto &e) {
        modelo.reset();
        aguarde.reset();
        avisa(e.mensagem());
    }
}

} // namespace reports::d285
