/*
 * Builds the option dialog for the bank-balance chart and runs its print. An account is chosen by
 * typing its number or through the look-up; both routes end in defineConta, which keeps the
 * account's entity beside it. The first show takes the entity from the launcher and presets the
 * date. Printing checks the choice, builds a data module and picks one of three print calls by its
 * quadro. The caller has to set TipoQuadro before the dialog is shown and Delib before it prints.
 */
#include "umodelo2_d277.h"

#include "uqz_anexos.h"

#include "reports/d277/udmmodelo2_d277.h"
#include "reports/infra/lookups.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/lookups/localiza.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "dateedit.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports::d277 {

TFrmModelo2_D277::TFrmModelo2_D277(QWidget *parent)
    : TFrmModelo(parent)
{
    setObjectName(QStringLiteral("FrmModelo2_D277"));
    setWindowTitle(QStringLiteral("KAVO - QZ"));
    PnTitulo->setText(QStringLiteral("QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS  (Modelo 2)"));
    PnTitulo->setWordWrap(true);
    setMinimumWidth(680);
    auto *grade = new QGridLayout;
    edConta = new QLineEdit(this);
    edConta->setObjectName(QStringLiteral("edConta"));
    edContaC = new QLineEdit(this);
    edContaC->setObjectName(QStringLiteral("edContaC"));
    auto *busca = new QPushButton(QStringLiteral("..."), this);
    busca->setObjectName(QStringLiteral("btnPesquisaConta"));
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    Label2 = new QLabel(QStringLiteral("Conciliação até a data"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DataFIM = new controls::TAkDateEdit(this);
    DataFIM->setObjectName(QStringLiteral("DataFIM"));
    CkContasZeradas = new QCheckBox(QStringLiteral("Ocultar Contas Zeradas?"), this);
    CkContasZeradas->setObjectName(QStringLiteral("CkContasZeradas"));
    CkContasEncerradas = new QCheckBox(QStringLiteral("Ocultar Contas Encerradas?"), this);
    CkContasEncerradas->setObjectName(QStringLiteral("CkContasEncerradas"));
    CkTodas = new QCheckBox(QStringLiteral("Imprimir Todas as Contas Bancárias"), this);
    CkTodas->setObjectName(QStringLiteral("CkTodas"));
    grade->addWidget(new QLabel(QStringLiteral("Conta:"), this), 0, 0);
    grade->addWidget(edConta, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Conta Compl.:"), this), 0, 2);
    grade->addWidget(edContaC, 0, 3);
    grade->addWidget(busca, 0, 4);
    grade->addWidget(lblEmpresa, 1, 1, 1, 3);
    grade->addWidget(Label2, 2, 0, 1, 2);
    grade->addWidget(DataFIM, 2, 2);
    grade->addWidget(CkContasZeradas, 3, 0, 1, 2);
    grade->addWidget(CkContasEncerradas, 3, 2, 1, 2);
    // Position 0 puts the grid above whatever the base form already placed in the options area;
    // CkTodas is appended below it.
    areaOpcoes->insertLayout(0, grade);
    areaOpcoes->addWidget(CkTodas);
    BtnImprimir->setText(QStringLiteral("&OK"));
    BtnLayout->hide();
    connect(busca, &QPushButton::clicked, this, &TFrmModelo2_D277::pesquisaConta);
    // editingFinished fires on Enter and on loss of focus, but not on setText, so defineConta can
    // fill both edits without starting another search.
    connect(edConta, &QLineEdit::editingFinished, this, [this] { contaDigitada(false); });
    connect(edContaC, &QLineEdit::editingFinished, this, [this] { contaDigitada(true); });
}

void TFrmModelo2_D277::showEvent(QShowEvent *event)
{
    TFrmModelo::showEvent(event);
    if (m_mostrado)
        return;
    // A dialog can receive more than one show event; the flag keeps a later one from wiping the
    // options already chosen.
    m_mostrado = true;
    EmpresaConta = frmQZ_ANEXOS ? frmQZ_ANEXOS->CODEMP : CodEmp;
    // An empty TipoQuadro counts as the main quadro, as in criaDataModule. For "Q1" or "Q2" both
    // filters are hidden, and clearing them below makes the module receive false for them.
    const bool principal = TipoQuadro.isEmpty() || TipoQuadro == u"Q0";
    CkContasZeradas->setVisible(principal);
    CkContasEncerradas->setVisible(principal);
    CkContasZeradas->setChecked(false);
    CkContasEncerradas->setChecked(false);
    // Entity 0 leaves the shared selection as it was instead of writing "0" into it.
    if (EmpresaConta != 0)
        core::EmpresaSelecionada = QString::number(EmpresaConta);
    DataFIM->setDateText(core::DataFinalRel);
}

void TFrmModelo2_D277::defineConta(const QString &conta, const QString &contac, int empresa)
{
    edConta->setText(conta);
    edContaC->setText(contac);
    lblEmpresa->setText(QStringLiteral("Cód. Entidade: ") + QString::number(empresa));
    // The entity is read back from the digits of the label: 12 gives "Cód. Entidade: 12" and then
    // 12 again. The caption must therefore stay free of digits. BtnImprimirClick uses the same
    // digits to tell whether an account was really resolved.
    EmpresaConta = core::ExtraiDigitos(lblEmpresa->text()).toInt();
}

void TFrmModelo2_D277::pesquisaConta()
{
    core::TFrmpesqconta pesquisa(this);
    pesquisa.EDITCONTA->setText(edConta->text());
    pesquisa.EDITCONTACOMPLETA->setText(edContaC->text());
    // Cancelling the look-up keeps the previous account and entity.
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    // The fields come from the look-up's own dataset, so they have to be read while `pesquisa` is
    // still in scope.
    const auto campo
        = [&pesquisa](const char *nome) { return pesquisa.cdsLocDescon.fieldValue(QString::fromLatin1(nome)); };
    defineConta(campo("conta").toString(), campo("contac").toString(), campo("empresa").toInt());
}

void TFrmModelo2_D277::contaDigitada(bool completa)
{
    const QString texto = (completa ? edContaC : edConta)->text().trimmed();
    // Tabbing through an empty edit must not open the look-up.
    if (texto.isEmpty())
        return;
    // `completa` says which of the two numbers was typed. No match and several matches both lead
    // to pesquisaConta, which starts from the text in the edits.
    const QList<infra::AccountNumber> contas = infra::accountsNumbered(*core::dm(), texto, completa);
    if (contas.size() == 1)
        defineConta(contas.front().conta, contas.front().contac, contas.front().empresa);
    else
        pesquisaConta();
}

std::unique_ptr<infra::TdmModelo> TFrmModelo2_D277::criaDataModule()
{
    // The launcher is dereferenced here without a test, so callers must make sure it is open, as
    // BtnImprimirClick does first.
    auto modulo = std::make_unique<TdmModelo2_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ(), *frmQZ_ANEXOS);
    modulo->DELIB = Delib;
    modulo->TIPO_QUADRO = TipoQuadro.isEmpty() ? QStringLiteral("Q0") : TipoQuadro;
    modulo->CkContasZeradas = CkContasZeradas->isChecked();
    modulo->CkContasEncerradas = CkContasEncerradas->isChecked();
    return modulo;
}

void TFrmModelo2_D277::BtnImprimirClick()
{
    if (!frmQZ_ANEXOS)
        return;
    // Printing all accounts needs no choice. Otherwise the number alone is not enough: the label
    // must also hold an entity, which it gets only from defineConta.
    if (!CkTodas->isChecked()
        && (edConta->text().trimmed().isEmpty() || core::ExtraiDigitos(lblEmpresa->text()).isEmpty())) {
        core::ExibeMensagem(
            QStringLiteral("Conta precisa ser Informada. Pesquise uma Conta!"), platform::ui::MessageType::Warning);
        // The button is found by the object name given in the constructor; both strings have to
        // change together.
        findChild<QPushButton *>(QStringLiteral("btnPesquisaConta"))->setFocus();
        return;
    }
    if (DataFIM->DateEmpty()) {
        core::ExibeMensagem(QStringLiteral("Data precisa ser Informada."), platform::ui::MessageType::Warning);
        DataFIM->setFocus();
        return;
    }
    m_dm = criaDataModule();
    auto &modulo = static_cast<TdmModelo2_D277 &>(*m_dm);
    const int paridade = RgParidade->itemIndex();
    try {
        if (modulo.TIPO_QUADRO == u"Q1")
            modulo.IMPRIMIR_QUADROI(frmQZ_ANEXOS->CODEMP, paridade, CkTodas->isChecked(), edConta->text(),
                core::DataInicialSQL, core::DataFinalSQL);
        else if (modulo.TIPO_QUADRO == u"Q2")
            modulo.IMPRIMIR_QUADROII(frmQZ_ANEXOS->CODEMP, paridade, CkTodas->isChecked(), edConta->text(),
                core::DataInicialSQL, core::DataFinalSQL);
        else
            modulo.Imprimir(EmpresaConta, paridade, CkTodas->isChecked(), edConta->text(), DataFIM->DateText());
    } catch (...) {
        // The module is released on failure too, before the exception travels on, so no data
        // module outlives its print.
        m_dm.reset();
        throw;
    }
    m_dm.reset();
}

} // namespace reports::d277
