#include "lancadoranexos.h"

#include "udefineassina.h"

#include "core/gui/mainwindow/registrotelas.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace reports::infra {

using platform::ui::Dialogs;
using platform::ui::MessageType;

QTreeWidget *criaListaAnexos(const QString &nome, QWidget *pagina, const QString &colunaDescricao)
{
    auto *lista = new QTreeWidget(pagina);
    lista->setObjectName(nome);
    lista->setHeaderLabels({ QStringLiteral("MODELO"), colunaDescricao });
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The description takes the rest of the width; what does not fit is elided and read in the tooltip.
    lista->setColumnWidth(0, 405);
    lista->viewport()->setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lista);
    return lista;
}

void pintaLinhaAnexo(QTreeWidgetItem *item, int posicao)
{
    const QColor fundo = posicao % 2 == 0 ? QColor(0xE9, 0xF3, 0xE9) : QColor(Qt::white);
    for (int coluna = 0; coluna < item->columnCount(); ++coluna)
        item->setBackground(coluna, fundo);
}

void abreDefinicaoAssinatura(QWidget *dono, int CodEmp)
{
    std::unique_ptr<QWidget> tela = core::criaTela(QStringLiteral("TFDefineAssina"));
    auto *definicao = qobject_cast<TFDefineAssina *>(tela.get());
    if (!definicao)
        return;
    definicao->setParent(dono, definicao->windowFlags() | Qt::Dialog);
    definicao->VarCodEMP = QString::number(CodEmp);
    definicao->exec();
}

void avisaAssinaturasFixas(const controls::RadioGroup &RgAssinaturas)
{
    if (RgAssinaturas.itemIndex() == 0)
        Dialogs::current().show(MessageType::Information, QStringLiteral("Atenção"),
            QStringLiteral("Para impressão neste modelo, as assinaturas devem ser cadastradas no menu lateral "
                           "Utilitários -> Responsáveis!"));
}

QGroupBox *criaCaixaEntidade(
    QWidget *dono, QComboBox *&CboEnt, QPushButton *&botaoAssinaturas, const QString &nomeBotao)
{
    auto *entidade = new QGroupBox(QStringLiteral(" Selecione a Entidade(Opcional) "), dono);
    auto *linhaEntidade = new QHBoxLayout(entidade);
    CboEnt = new QComboBox(entidade);
    CboEnt->setObjectName(QStringLiteral("CboEnt"));
    CboEnt->setMaxVisibleItems(12);
    CboEnt->setMinimumWidth(300);
    linhaEntidade->addWidget(CboEnt);
    botaoAssinaturas = new QPushButton(QStringLiteral("Assinaturas"), entidade);
    botaoAssinaturas->setObjectName(nomeBotao);
    botaoAssinaturas->setToolTip(
        QStringLiteral("As definições de Assinaturas somente funcionarão em documentos que não sejam do WORD."));
    linhaEntidade->addWidget(botaoAssinaturas);
    return entidade;
}

controls::RadioGroup *criaEscolhaAssinaturas(QWidget *dono, const QString &deliberacao)
{
    auto *escolha = new controls::RadioGroup(QStringLiteral("Imprimir com Assinaturas:"),
        { QStringLiteral("Padrão Modelo Deliberação ") + deliberacao,
            QStringLiteral("Padrão Assinatura Dinâmica MIRU") },
        1, dono);
    escolha->setObjectName(QStringLiteral("RgAssinaturas"));
    escolha->setItemIndex(1);
    return escolha;
}

} // namespace reports::infra
