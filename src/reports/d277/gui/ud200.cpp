#include "ud200.h"

#include "d200forms.h"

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

using platform::ui::Dialogs;
using platform::ui::MessageType;
using namespace d200;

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

} // namespace reports::d277
