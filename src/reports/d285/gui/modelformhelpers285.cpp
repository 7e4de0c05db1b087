/*
 * Common pieces of the option forms: the wiring of the layout button, the modal opening of the
 * registration screen, a warning box and two ready-made controls. The registration screen is not
 * constructed directly but requested by name from the screen registry, so it opens only after that
 * name was registered. The controls belong to the parent widget passed in.
 */
#include "modelformhelpers285.h"

#include "ucadcessaoonerosa_delib285.h"

#include "reports/infra/gui/frmmodelo.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/gui/mainwindow/registrotelas.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QDialog>
#include <QPushButton>

namespace reports::d285 {

using platform::ui::Dialogs;
using platform::ui::MessageType;

const QString telaCessaoOnerosa = QStringLiteral("TFrmCadCessaoOnerosa_Delib285_2024");

infra::TdmAssinatura_KAVOQZ &assinaturas()
{
    return infra::dmAssinatura_KAVOQZ();
}

void ligaLayout(infra::TFrmModelo *form, std::function<std::unique_ptr<infra::TdmModelo>()> cria,
    std::function<void(infra::TdmModelo &)> prepara)
{
    // Drops the click handlers that have the form as receiver, including one from an earlier call
    // of this function, so that one click does not open the layout manager twice.
    QObject::disconnect(form->BtnLayout, &QPushButton::clicked, form, nullptr);
    // Both functions are copied into the handler and run again at each click, so whatever they
    // capture by reference must live as long as the form.
    QObject::connect(form->BtnLayout, &QPushButton::clicked, form, [form, cria, prepara] {
        assinaturas().VerificaAssinatura(QString::number(form->CodEmp), -1);
        std::unique_ptr<infra::TdmModelo> dm = cria();
        prepara(*dm);
        // Asked only after prepara has run, so that it reflects what was prepared. The module
        // stays alive through the manager call below and is freed when the handler ends.
        const infra::TdmModelo::RelatorioModelo atual = dm->relatorioAtual();
        infra::dmRelatorios().AbrirGerenciadorLayout(atual.chaveLayout, QString(), *atual.relatorio, *atual.relatorio);
    });
}

void abreCadastroCessaoOnerosa(QWidget *dono, const AberturaCessaoOnerosa &abertura)
{
    std::unique_ptr<QWidget> tela = core::criaTela(telaCessaoOnerosa);
    // The cast is to the common base of the registration screens; an unregistered name or a screen
    // of another class ends here without a message.
    auto *cadastro = qobject_cast<TFrmCadCessaoOnerosa_Delib285 *>(tela.get());
    if (!cadastro)
        return;
    // setParent replaces the window flags, so the present ones are passed along; Qt::Dialog keeps
    // the screen a window of its own instead of embedding it in dono.
    cadastro->setParent(dono, cadastro->windowFlags() | Qt::Dialog);
    cadastro->abrePara(abertura);
    // Blocks until the screen closes; tela still owns it and destroys it on return, despite the
    // parent.
    cadastro->exec();
}

void avisa(const QString &mensagem)
{
    Dialogs::current().show(MessageType::Warning, QString(), mensagem);
}

controls::RadioGroup *grupoAreas(QWidget *dono, const QStringList &itens)
{
    auto *grupo = new controls::RadioGroup(QStringLiteral("Escolha o Relatório para Impressão:"), itens, 2, dono);
    grupo->setObjectName(QStringLiteral("RgTipoRelatorio"));
    // Starts with the first report chosen, so the form has a selection before the user touches it.
    grupo->setItemIndex(0);
    return grupo;
}

QPushButton *botaoCessaoOnerosa(QWidget *dono)
{
    // No click handler is connected here; that is left to the caller.
    auto *botao = new QPushButton(QStringLiteral("Cessão Onerosa"), dono);
    botao->setObjectName(QStringLiteral("BtnCessaoOnerosa13885"));
    botao->setToolTip(QStringLiteral("Alteração de Layout"));
    // Shown with area 5 only; hidden from the start, so that the window is not sized with room for it.
    botao->hide();
    return botao;
}

} // namespace reports::d285
