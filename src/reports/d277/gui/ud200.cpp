#include "ud200.h"

#include "uqz_anexos.h"

#include "reports/d277/udmd200.h"
#include "reports/infra/lookups.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/messages.h"
#include "dateedit.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::d277 {

namespace {

using platform::ui::Dialogs;
using platform::ui::MessageType;

QLabel *titulo(QDialog *tela, QVBoxLayout *principal, const QString &texto)
{
    tela->setWindowTitle(QStringLiteral("KAVO - QZ"));
    auto *rotulo = new QLabel(texto, tela);
    rotulo->setObjectName(QStringLiteral("PnTitulo"));
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setFrameShape(QFrame::Panel);
    rotulo->setMinimumHeight(32);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    rotulo->setFont(fonte);
    principal->addWidget(rotulo);
    return rotulo;
}

// "Data Inicial:" and "Data Final:", starting on the launcher's period.
void periodo(QDialog *tela, QVBoxLayout *principal, controls::TAkDateEdit *&inicio, controls::TAkDateEdit *&fim)
{
    auto *grupo = new QGroupBox(QStringLiteral(" Período "), tela);
    auto *linha = new QHBoxLayout(grupo);
    inicio = new controls::TAkDateEdit(grupo);
    inicio->setObjectName(QStringLiteral("DtInicio"));
    fim = new controls::TAkDateEdit(grupo);
    fim->setObjectName(QStringLiteral("DtFim"));
    linha->addWidget(new QLabel(QStringLiteral("Data Inicial:"), grupo));
    linha->addWidget(inicio);
    linha->addWidget(new QLabel(QStringLiteral("Data Final:"), grupo));
    linha->addWidget(fim);
    linha->addStretch();
    principal->addWidget(grupo);
    if (frmQZ_ANEXOS) {
        inicio->setDateText(frmQZ_ANEXOS->DtInicio->DateText());
        fim->setDateText(frmQZ_ANEXOS->DtFim->DateText());
    }
}

QPushButton *botoes(QDialog *tela, QVBoxLayout *principal, const QString &imprimir)
{
    auto *linha = new QHBoxLayout;
    auto *ok = new QPushButton(imprimir, tela);
    ok->setObjectName(QStringLiteral("BtnImprimir"));
    auto *voltar = new QPushButton(QStringLiteral("&Voltar"), tela);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    QObject::connect(voltar, &QPushButton::clicked, tela, &QDialog::reject);
    linha->addStretch();
    linha->addWidget(ok);
    linha->addWidget(voltar);
    principal->addStretch();
    principal->addLayout(linha);
    return ok;
}

QCheckBox *caixa(QWidget *dono, const QString &texto, const QString &nome, bool marcada)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(nome);
    c->setChecked(marcada);
    return c;
}

// Both dates filled: the shared period texts as dd.mm.yyyy; otherwise the message, focus on the start.
bool periodoPreenchido(controls::TAkDateEdit *inicio, controls::TAkDateEdit *fim)
{
    if (inicio->DateEmpty() || fim->DateEmpty()) {
        core::ExibeMensagem(
            QStringLiteral("A Data Inicial e Final, devem ser devidamente preenchidas..."), MessageType::Warning);
        inicio->setFocus();
        return false;
    }
    core::DataInicialRel = infra::dataSQL(inicio->DateText());
    core::DataFinalRel = infra::dataSQL(fim->DateText());
    return true;
}

} // namespace

TFAnexo_IX::TFAnexo_IX(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FAnexo_IX"));
    auto *principal = new QVBoxLayout(this);
    titulo(this, principal, QStringLiteral(" Relação de Pagamentos Realizados"));
    periodo(this, principal, DtInicio, DtFim);
    auto *tipos = new QHBoxLayout;
    ckOrca = caixa(this, QStringLiteral("ORÇAMENTÁRIA"), QStringLiteral("ckOrca"), true);
    ckExtra = caixa(this, QStringLiteral("EXTRA-ORÇAMENTÁRIA"), QStringLiteral("ckExtra"), false);
    ckDiscriminacao = caixa(this, QStringLiteral("EXIBIR DISCRIMINAÇÃO"), QStringLiteral("ckDiscriminacao"), false);
    for (QCheckBox *c : { ckOrca, ckExtra, ckDiscriminacao })
        tipos->addWidget(c);
    principal->addLayout(tipos);

    const auto painel = [this, principal](const QString &texto, std::initializer_list<QWidget *> controles,
                            const QString &dica, void (TFAnexo_IX::*acao)()) {
        auto *grupo = new QGroupBox(texto, this);
        auto *linha = new QHBoxLayout(grupo);
        for (QWidget *c : controles) {
            c->setParent(grupo);
            linha->addWidget(c);
        }
        auto *busca = new QPushButton(QStringLiteral("..."), grupo);
        busca->setToolTip(dica);
        connect(busca, &QPushButton::clicked, this, acao);
        linha->addWidget(busca);
        linha->addStretch();
        principal->addWidget(grupo);
    };
    const auto edicao = [](const QString &nome, int tamanho) {
        auto *e = new QLineEdit;
        e->setObjectName(nome);
        e->setMaxLength(tamanho);
        e->setMaximumWidth(tamanho > 3 ? 160 : 50);
        return e;
    };
    editvincpre = edicao(QStringLiteral("editvincpre"), 3);
    editvinccod = edicao(QStringLiteral("editvinccod"), 3);
    painel(QStringLiteral("Centro de Custo"), { editvincpre, editvinccod },
        QStringLiteral("Consulta tabela de Centro de Custo"), &TFAnexo_IX::pesquisaEvento);
    edGrupo = edicao(QStringLiteral("edGrupo"), 3);
    edSubGr = edicao(QStringLiteral("edSubGr"), 3);
    edGrupo->setInputMask(QStringLiteral("999;_"));
    edSubGr->setInputMask(QStringLiteral("999;_"));
    painel(QStringLiteral("Selecione o Vínculo (Opcional)"), { edGrupo, edSubGr }, QString(),
        &TFAnexo_IX::pesquisaVinculo);
    edConta = edicao(QStringLiteral("edConta"), 12);
    lblConta = new QLabel(QStringLiteral("..."));
    lblConta->setObjectName(QStringLiteral("lblConta"));
    painel(QStringLiteral("Selecione a Conta"), { edConta, lblConta }, QString(), &TFAnexo_IX::pesquisaConta);
    BtnImprimir = botoes(this, principal, QStringLiteral("Imprimir"));
    connect(BtnImprimir, &QPushButton::clicked, this, &TFAnexo_IX::BtnImprimirClick);
    connect(edConta, &QLineEdit::editingFinished, this, &TFAnexo_IX::edContaExit);
    connect(DtInicio, &QLineEdit::returnPressed, this, [this] { DtFim->setFocus(); });
    connect(edConta, &QLineEdit::returnPressed, this, [this] { DtInicio->setFocus(); });
    if (frmQZ_ANEXOS && frmQZ_ANEXOS->CODEMP != 0)
        core::EmpresaSelecionada = QString::number(frmQZ_ANEXOS->CODEMP);
    setMinimumWidth(560);
}

void TFAnexo_IX::edContaExit()
{
    const QString conta = edConta->text().trimmed();
    lblConta->clear();
    if (conta.isEmpty())
        return;
    lblConta->setText(infra::accountResource(*core::dm(), conta));
}

void TFAnexo_IX::pesquisaEvento()
{
    core::TFRMPESQEVENTO pesquisa(this);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    editvincpre->setText(pesquisa.cdsLocEvento.fieldValue(QStringLiteral("EVgrupo")).toString());
    editvinccod->setText(pesquisa.cdsLocEvento.fieldValue(QStringLiteral("EVcodigo")).toString());
}

void TFAnexo_IX::pesquisaVinculo()
{
    core::TFrmPesquisaVinculo pesquisa(this);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    edGrupo->setText(pesquisa.cdsLocVinculo.fieldValue(QStringLiteral("vingrupo")).toString());
    edSubGr->setText(pesquisa.cdsLocVinculo.fieldValue(QStringLiteral("vincodigo")).toString());
}

void TFAnexo_IX::pesquisaConta()
{
    core::TFrmpesqconta pesquisa(this);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    edConta->setText(pesquisa.cdsLocDescon.fieldValue(QStringLiteral("conta")).toString());
    lblConta->setText(pesquisa.cdsLocDescon.fieldValue(QStringLiteral("recur")).toString());
}

void TFAnexo_IX::BtnImprimirClick()
{
    if (!periodoPreenchido(DtInicio, DtFim) || !frmQZ_ANEXOS)
        return;
    Tfrmaguarde aguarde(this);
    aguarde.show();
    aguarde.repaint();
    TdmD200_AnexoIX modulo(*core::dm(), infra::dmAssinatura_KAVOQZ(), *frmQZ_ANEXOS);
    modulo.Imprime(edGrupo->text().remove(u'_'), edSubGr->text().remove(u'_'), ckDiscriminacao->isChecked(),
        ckExtra->isChecked(), ckOrca->isChecked(), editvinccod->text(), editvincpre->text(), edConta->text());
}

TFAnexo_Pagamentos::TFAnexo_Pagamentos(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FAnexo_Pagamentos"));
    auto *principal = new QVBoxLayout(this);
    titulo(this, principal, QStringLiteral(" Relação de Pagamentos Realizados da Educação"));
    periodo(this, principal, DtInicio, DtFim);
    auto *opcoes = new QGridLayout;
    ch12 = caixa(this, QStringLiteral("FUNÇÃO 12 - EDUCAÇÃO"), QStringLiteral("ch12"), true);
    ch12->setEnabled(false);
    chFUNDEB = caixa(this, QStringLiteral("SOMENTE FUNDEB"), QStringLiteral("chFUNDEB"), false);
    ckExtra = caixa(this, QStringLiteral("EXTRA-ORÇAMENTÁRIA"), QStringLiteral("ckExtra"), false);
    ckOrca = caixa(this, QStringLiteral("ORÇAMENTÁRIA"), QStringLiteral("ckOrca"), true);
    opcoes->addWidget(ch12, 0, 0);
    opcoes->addWidget(chFUNDEB, 0, 1);
    opcoes->addWidget(ckExtra, 1, 0);
    opcoes->addWidget(ckOrca, 1, 1);
    principal->addLayout(opcoes);
    BtnImprimir = botoes(this, principal, QStringLiteral("Imprimir"));
    connect(BtnImprimir, &QPushButton::clicked, this, &TFAnexo_Pagamentos::BtnImprimirClick);
    connect(DtInicio, &QLineEdit::returnPressed, this, [this] { DtFim->setFocus(); });
    setMinimumWidth(480);
}

void TFAnexo_Pagamentos::BtnImprimirClick()
{
    if (!periodoPreenchido(DtInicio, DtFim) || !frmQZ_ANEXOS)
        return;
    Tfrmaguarde aguarde(this);
    aguarde.show();
    aguarde.repaint();
    TdmD200_Quadro modulo(*core::dm(), infra::dmAssinatura_KAVOQZ(), *frmQZ_ANEXOS);
    modulo.Imprime(ch12->isChecked(), chFUNDEB->isChecked(), ckExtra->isChecked(), ckOrca->isChecked());
}

TFRelD200_QuadroA::TFRelD200_QuadroA(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRelD200_QuadroA"));
    auto *principal = new QVBoxLayout(this);
    titulo(this, principal, QStringLiteral(" QUADRO A - CONSOLIDADO"));
    auto *porPeriodo = new QGroupBox(QStringLiteral(" Por Período "), this);
    auto *linha = new QHBoxLayout(porPeriodo);
    DtInicio = new controls::TAkDateEdit(porPeriodo);
    DtInicio->setObjectName(QStringLiteral("DtInicio"));
    DtFim = new controls::TAkDateEdit(porPeriodo);
    DtFim->setObjectName(QStringLiteral("DtFim"));
    linha->addWidget(DtInicio);
    linha->addWidget(new QLabel(QStringLiteral("até"), porPeriodo));
    linha->addWidget(DtFim);
    linha->addStretch();
    principal->addWidget(porPeriodo);
    auto *porReferencia = new QGroupBox(QStringLiteral(" Por Referência "), this);
    auto *linhaMes = new QHBoxLayout(porReferencia);
    cbMes = new QComboBox(porReferencia);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->addItems({ QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro") });
    cbMes->setCurrentIndex(-1);
    linhaMes->addWidget(cbMes);
    linhaMes->addStretch();
    principal->addWidget(porReferencia);
    btnOK = botoes(this, principal, QStringLiteral("&Imprimir"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, &TFRelD200_QuadroA::btnOKClick);
    setMinimumWidth(420);
}

void TFRelD200_QuadroA::btnOKClick()
{
    if (!frmQZ_ANEXOS)
        return;
    const auto [inicio, fim] = TdmD200_QuadroA::periodo(
        DtInicio->DateText(), DtFim->DateText(), cbMes->currentIndex() + 1, frmQZ_ANEXOS->AnoATUAL.toInt());
    if (!inicio.isValid()) {
        Dialogs::current().show(MessageType::Information, QStringLiteral("Atenção"),
            QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
        cbMes->setFocus();
        return;
    }
    // The quadro covers every entity: only a user who may see them all prints it.
    if (!core::dm()->permissaoConsolidado()) {
        core::ExibeMensagem(
            QStringLiteral("O Usuário não tem permissão de acesso a todas as unidades!"), MessageType::Warning);
        return;
    }
    TdmD200_QuadroA modulo(*core::dm(), infra::dmAssinatura_KAVOQZ(), *frmQZ_ANEXOS);
    modulo.Imprimir(fim, inicio);
}

} // namespace reports::d277
