#include "uanexo_pagamentos.h"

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

using namespace d200;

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

} // namespace reports::d277
