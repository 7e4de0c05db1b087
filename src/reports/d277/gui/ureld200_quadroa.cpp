/*
 * Builds the options dialog of the consolidated Quadro A and, on btnOK, turns the two dates or the
 * chosen month into one period and prints it. The click handler runs its checks in order: the
 * annexes form must exist, the period must have a valid start and the user must hold the
 * consolidated permission. Only then is the data module created, as a local that lives for a
 * single print.
 */
#include "ureld200_quadroa.h"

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
    // No month is preselected, so btnOKClick passes 0 to periodo until one is chosen; Março, at
    // index 2, is passed as 3.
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
    // The year comes from frmQZ_ANEXOS and the data module is given a reference to that form, so
    // without it the click does nothing.
    if (!frmQZ_ANEXOS)
        return;
    const auto [inicio, fim] = TdmD200_QuadroA::periodo(
        DtInicio->DateText(), DtFim->DateText(), cbMes->currentIndex() + 1, frmQZ_ANEXOS->AnoATUAL.toInt());
    // An invalid start means that neither the dates nor the month gave a period; the dialog stays
    // open with the focus on the month.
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
    // Both core::dm() and frmQZ_ANEXOS are dereferenced here, which is why the form is tested at
    // the top.
    TdmD200_QuadroA modulo(*core::dm(), infra::dmAssinatura_KAVOQZ(), *frmQZ_ANEXOS);
    // Imprimir takes the end before the start, the reverse of the order in which periodo returns
    // them.
    modulo.Imprimir(fim, inicio);
}

} // namespace reports::d277
