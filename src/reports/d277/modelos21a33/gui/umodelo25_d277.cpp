/*
 * Collects the account, entity and end date of the bank reconciliation and hands them to
 * TdmModelo25_D277. An account typed by hand is looked up when its field loses the focus: a single
 * match fills the form, any other count opens the search dialog, and both ways end in
 * escolheConta, which keeps account, complement and entity in step. Printing checks the account
 * and the date before the inherited step takes over.
 */
#include "umodelo25_d277.h"

#include "reports/d277/modelos21a33/udmmodelo25_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/sessao.h"
#include "core/gui/lookups/localiza.h"
#include "core/helpers/general.h"
#include "dateedit.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports::d277 {

TFrmModelo25_D277::TFrmModelo25_D277(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModelo25_D277"));
    setWindowTitle(QStringLiteral("KAVO - QZ"));
    PnTitulo->setText(QStringLiteral("CONCILIAÇÃO BANCÁRIA"));
    // Only a default: showEvent, the print check and preparaDataModule read TipoQuadro again
    // later, so it can be changed after construction.
    TipoQuadro = QStringLiteral("Q0");
    BtnLayout->hide();
    BtnImprimir->setText(QStringLiteral("&OK"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    auto *form = new QFormLayout;
    edConta = new QLineEdit(this);
    edConta->setObjectName(QStringLiteral("edConta"));
    BitBtn2 = new QPushButton(QStringLiteral("Pesquisar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *linhaConta = new QHBoxLayout;
    linhaConta->addWidget(edConta);
    linhaConta->addWidget(BitBtn2);
    form->addRow(QStringLiteral("Conta:"), linhaConta);
    edContaC = new QLineEdit(this);
    edContaC->setObjectName(QStringLiteral("edContaC"));
    form->addRow(QStringLiteral("Conta Compl.:"), edContaC);
    lblEmpresa = new QLabel(QStringLiteral("Cód. Entidade: "), this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    form->addRow(lblEmpresa);
    Label2 = new QLabel(QStringLiteral("Conciliação até a data"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DataFIM = new controls::TAkDateEdit(this);
    DataFIM->setObjectName(QStringLiteral("DataFIM"));
    form->addRow(Label2, DataFIM);
    areaOpcoes->insertLayout(0, form);
    CheckTodas = new QCheckBox(QStringLiteral("Imprimir Todas as Contas Bancárias"), this);
    CheckTodas->setObjectName(QStringLiteral("CheckTodas"));
    ckContasComSaldo = new QCheckBox(QStringLiteral("Imprimir Somente Contas Bancárias com Saldo"), this);
    ckContasComSaldo->setObjectName(QStringLiteral("ckContasComSaldo"));
    areaOpcoes->addWidget(CheckTodas);
    areaOpcoes->addWidget(ckContasComSaldo);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmModelo25_D277::BitBtn2Click);
    // Leaving either field starts the lookup through eventFilter; no signal of the edits is
    // connected for it.
    edConta->installEventFilter(this);
    edContaC->installEventFilter(this);
}

void TFrmModelo25_D277::showEvent(QShowEvent *event)
{
    // The inherited fields are filled after construction, so they are read here. Showing the form
    // again puts back the launcher's entity and end date over what was chosen before.
    entidade = CodEmp;
    // EmpresaSelecionada is shared outside this form; a zero entity leaves it as it was.
    if (CodEmp != 0)
        core::EmpresaSelecionada = QString::number(CodEmp);
    DataFIM->setDateText(DtFim);
    // Only the "Q0" report uses the end date. For the others the field is hidden and
    // BtnImprimirClick does not ask for it.
    const bool resumo = TipoQuadro == u"Q0";
    Label2->setVisible(resumo);
    DataFIM->setVisible(resumo);
    TFrmModelo::showEvent(event);
}

bool TFrmModelo25_D277::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == edConta)
            edContaExit();
        else if (objeto == edContaC)
            edContaCExit();
    }
    // The event is passed on after the lookup, so the edit still handles its own loss of focus.
    return TFrmModelo::eventFilter(objeto, evento);
}

void TFrmModelo25_D277::escolheConta(const QString &conta, const QString &contac, const QString &empresa)
{
    edConta->setText(conta);
    edContaC->setText(contac);
    lblEmpresa->setText(QStringLiteral("Cód. Entidade: ") + empresa);
    // The entity is read back from the label: with empresa "12" the text is "Cód. Entidade: 12",
    // its digits are "12", and the result is 12. The fixed part of the label must therefore stay
    // free of digits.
    entidade = core::CompletaZeros(core::ExtraiDigitos(lblEmpresa->text()), 4).toInt();
}

void TFrmModelo25_D277::pesquisaConta()
{
    core::TFrmpesqconta pesquisa(this);
    // The search starts from what was typed in the two fields.
    pesquisa.EDITCONTA->setText(edConta->text());
    pesquisa.EDITCONTACOMPLETA->setText(edContaC->text());
    // Cancelling keeps the typed text and the entity chosen before.
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    auto &cds = pesquisa.cdsLocDescon;
    escolheConta(cds.fieldValue(QStringLiteral("conta")).toString(),
        cds.fieldValue(QStringLiteral("contac")).toString(), cds.fieldValue(QStringLiteral("empresa")).toString());
}

void TFrmModelo25_D277::BitBtn2Click()
{
    pesquisaConta();
}

void TFrmModelo25_D277::edContaExit()
{
    // An empty field starts no lookup, so tabbing through it does not open the search.
    if (edConta->text().trimmed().isEmpty())
        return;
    // The last argument tells which number is matched: false for conta here, true for contac in
    // edContaCExit.
    const auto contas = TdmModelo25_D277::procuraConta(*core::dm(), edConta->text(), false);
    if (contas.size() == 1)
        escolheConta(contas.first().conta, contas.first().contac, QString::number(contas.first().empresa));
    else
        pesquisaConta();
}

void TFrmModelo25_D277::edContaCExit()
{
    if (edContaC->text().trimmed().isEmpty())
        return;
    const auto contas = TdmModelo25_D277::procuraConta(*core::dm(), edContaC->text(), true);
    // As for edConta, none or several matches leave the choice to the user.
    if (contas.size() == 1)
        escolheConta(contas.first().conta, contas.first().contac, QString::number(contas.first().empresa));
    else
        pesquisaConta();
}

void TFrmModelo25_D277::BtnImprimirClick()
{
    auto &dialogos = platform::ui::Dialogs::current();
    // Printing all accounts needs none chosen. Otherwise text in edConta is not enough: the label
    // holds no digits until escolheConta has put an entity there.
    if (!CheckTodas->isChecked()
        && (edConta->text().trimmed().isEmpty() || core::ExtraiDigitos(lblEmpresa->text()).isEmpty())) {
        dialogos.show(platform::ui::MessageType::Information, QString(),
            QStringLiteral("Conta precisa ser Informada. Pesquise uma Conta!"));
        BitBtn2->setFocus();
        return;
    }
    if (TipoQuadro == u"Q0" && DataFIM->DateEmpty()) {
        dialogos.show(platform::ui::MessageType::Information, QString(), QStringLiteral("Data precisa ser Informada."));
        DataFIM->setFocus();
        return;
    }
    TFrmModelo::BtnImprimirClick();
}

std::unique_ptr<infra::TdmModelo> TFrmModelo25_D277::criaDataModule()
{
    return std::make_unique<TdmModelo25_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

void TFrmModelo25_D277::preparaDataModule(infra::TdmModelo &modelo)
{
    // The cast relies on criaDataModule building exactly this class, so the two must change
    // together.
    auto &m = static_cast<TdmModelo25_D277 &>(modelo);
    m.DELIB = Delib;
    m.TIPO_QUADRO = TipoQuadro;
    m.FiltrarContasComSaldo = ckContasComSaldo->isChecked();
    m.CheckTodas = CheckTodas->isChecked();
    m.EdConta = edConta->text();
    m.DATAFim = DataFIM->DateText();
    // Only the summary is narrowed to the entity of the chosen account; for "Q1" and "Q2"
    // parametros.CodEmp keeps the value it already has.
    if (TipoQuadro == u"Q0")
        m.parametros.CodEmp = entidade;
}

} // namespace reports::d277
