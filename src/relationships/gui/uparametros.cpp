#include "uparametros.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "platform/os/abort.h"
#include "platform/ui/dialogs.h"
#include "relationships/gui/ucadastromanualkavo.h"
#include "relationships/gui/uconcilia_novo.h"
#include "relationships/gui/ufontes.h"
#include "relationships/gui/uimportaxls.h"
#include "relationships/gui/um9.h"
#include "relationships/gui/uplanocontas.h"
#include "relationships/gui/urelmatriz.h"
#include "relationships/gui/useletores.h"
#include "relationships/gui/usigfisentidade.h"
#include "relationships/gui/utipocatec.h"
#include "relationships/gui/uunidademedida.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace relationships {

TFrmParametros::TFrmParametros(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_parametros(central)
{
    setObjectName(QStringLiteral("FrmParametros"));
    setWindowTitle(QStringLiteral("  PARÂMETROS"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("  PARÂMETROS"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 4);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    auto *abas = new QTabWidget(this);
    auto *geral = new QWidget(abas);
    auto *geralLayout = new QVBoxLayout(geral);
    auto *painel = new QGroupBox(QStringLiteral("Parâmetros Gerais para o KAVO QZ"), geral);
    auto *painelLayout = new QVBoxLayout(painel);
    painelLayout->addWidget(new QLabel(QStringLiteral("Utilizar campo de Conta Corrente no SIGFIS"), painel));
    CbContaC = new QComboBox(painel);
    CbContaC->setObjectName(QStringLiteral("CbContaC"));
    CbContaC->addItem(QStringLiteral("Conta Reduzida"), QStringLiteral("R"));
    CbContaC->addItem(QStringLiteral("Conta Completa c/ Digito"), QStringLiteral("C"));
    CbContaC->setToolTip(
        QStringLiteral("Utilizar o número da Conta Reduzida ou Conta Completa com Digito no envio ao KAVO."));
    painelLayout->addWidget(CbContaC);
    geralLayout->addWidget(painel);
    geralLayout->addStretch();
    abas->addTab(geral, QStringLiteral("Geral"));
    layout->addWidget(abas);

    auto *botoes = new QHBoxLayout;
    BtnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addStretch();
    for (QPushButton *botao : { BtnAlterar, BtnSalvar, BtnCancelar }) {
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
    }
    layout->addLayout(botoes);
    resize(460, 260);

    connect(BtnAlterar, &QPushButton::clicked, this, [this] {
        m_parametros.Alterar();
        HabilitaEdicao();
    });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmParametros::salva);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmParametros::cancela);
    connect(CbContaC, &QComboBox::activated, this,
        [this](int indice) { m_parametros.setUsaContaC(CbContaC->itemData(indice).toString()); });

    CarregaParametros();
    DesabilitaEdicao();
}

void TFrmParametros::CarregaParametros()
{
    m_parametros.CarregaParametros();
    mostraValor();
}

void TFrmParametros::mostraValor()
{
    CbContaC->setCurrentIndex(CbContaC->findData(m_parametros.usaContaC()));
}

void TFrmParametros::HabilitaEdicao()
{
    BtnAlterar->setEnabled(false);
    BtnSalvar->setEnabled(true);
    CbContaC->setEnabled(true);
}

void TFrmParametros::DesabilitaEdicao()
{
    BtnAlterar->setEnabled(true);
    BtnSalvar->setEnabled(false);
    CbContaC->setEnabled(false);
}

void TFrmParametros::salva()
{
    auto &dialogs = platform::ui::Dialogs::current();
    try {
        m_parametros.Salvar();
    } catch (const core::XmlStoreError &erro) {
        // Still in edit state with the value chosen, so the user can try again or cancel.
        dialogs.error(QString(), QStringLiteral("Os parâmetros não foram salvos."), erro.message());
        return;
    } catch (const platform::Abort &) {
        // The database refused the write and the user was told; still in edit state as above.
        return;
    }
    dialogs.information(QString(), QStringLiteral("Salvo com Sucesso!"));
    mostraValor();
    DesabilitaEdicao();
}

void TFrmParametros::cancela()
{
    m_parametros.Cancelar();
    mostraValor();
    DesabilitaEdicao();
}

void registerScreensRelationships()
{
    core::registraTela(QStringLiteral("TFrmParametros"), [] { return std::make_unique<TFrmParametros>(*core::dm()); });
    core::registraTela(QStringLiteral("TFRelMatriz"), [] { return std::make_unique<TFRelMatriz>(*core::dm()); });
    registerScreensRegisters();
    core::registraTela(QStringLiteral("TFrmTipoCatec"), [] { return std::make_unique<TFrmTipoCatec>(*core::dm()); });
    core::registraTela(QStringLiteral("TfrmImportaXLS"), [] { return std::make_unique<TfrmImportaXLS>(*core::dm()); });
    core::registraTela(
        QStringLiteral("TFrmCadastroManualKAVO"), [] { return std::make_unique<TFrmCadastroManualKAVO>(*core::dm()); });
    core::registraTela(QStringLiteral("TFSIGFISEntidade"),
        [] { return std::make_unique<TFSIGFISEntidade>(*core::dm(), *core::DmFD()); });
    core::registraTela(
        QStringLiteral("TFSigfisUnidade"), [] { return std::make_unique<TFSigfisUnidade>(*core::dm()); });
    core::registraTela(
        QStringLiteral("TFUnidadeMedidaPPA"), [] { return std::make_unique<TFUnidadeMedidaPPA>(*core::dm()); });
    core::registraTela(
        QStringLiteral("TFUnidadeMedida"), [] { return std::make_unique<TFUnidadeMedida>(*core::dm()); });
    core::registraTela(QStringLiteral("TFPlanoContas"), [] { return std::make_unique<TFPlanoContas>(*core::dm()); });
    core::registraTela(QStringLiteral("TFFonte"), [] { return std::make_unique<TFFonte>(*core::dm()); });
    core::registraTela(
        QStringLiteral("TFrmFonteSequencia"), [] { return std::make_unique<TFrmFonteSequencia>(*core::dm()); });
    core::registraTela(QStringLiteral("TFM9"), [] { return std::make_unique<TFM9>(*core::dm()); });
    core::registraTela(QStringLiteral("TFLReceita"), [] { return std::make_unique<TFLReceita>(*core::dm(), 1); });
}

} // namespace relationships
