#include "annexlauncher.h"

#include "udefineassina.h"

#include "reports/infra/anexos.h"
#include "reports/infra/udmdefineassina.h"

#include "core/data/basedados.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/permissions/dmpermissao.h"
#include "dateedit.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace reports::infra {

using platform::ui::Dialogs;
using platform::ui::MessageType;

void registerIndexedScreen(const QList<LauncherEntry> &index, const QString &screen, core::FabricaTela factory)
{
    for (const LauncherEntry &entry : index) {
        if (entry.screen() == screen) {
            core::registraTela(screen, std::move(factory));
            return;
        }
    }
    qWarning("%s is not in its launcher's index and is not registered", qUtf8Printable(screen));
}

QTreeWidget *createAnnexList(const QString &nome, QWidget *pagina, const QString &colunaDescricao)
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

AnnexLauncher::AnnexLauncher(
    core::Tdm &dm, const QString &deliberation, const QString &signatureButtonName, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
{
    m_principal = new QVBoxLayout(this);
    m_topo = new QHBoxLayout;

    m_referencia = new QGroupBox(QStringLiteral(" Referência "), this);
    auto *datas = new QHBoxLayout(m_referencia);
    DtInicio = new controls::TAkDateEdit(m_referencia);
    DtInicio->setObjectName(QStringLiteral("DtInicio"));
    DtFim = new controls::TAkDateEdit(m_referencia);
    DtFim->setObjectName(QStringLiteral("DtFim"));
    for (auto [rotulo, edicao] :
        { std::pair { QStringLiteral("Data Inicial"), DtInicio }, std::pair { QStringLiteral("Data Final"), DtFim } }) {
        auto *coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(rotulo, m_referencia));
        coluna->addWidget(edicao);
        datas->addLayout(coluna);
    }
    m_topo->addWidget(m_referencia);
    m_topo->addWidget(criaCaixaEntidade(this, CboEnt, m_botaoAssinaturas, signatureButtonName), 1);
    RgAssinaturas = criaEscolhaAssinaturas(this, deliberation);
    m_topo->addWidget(RgAssinaturas);
    m_principal->addLayout(m_topo);

    PcPrincipal = new QTabWidget(this);
    PcPrincipal->setObjectName(QStringLiteral("PcPrincipal"));

    connect(CboEnt, &QComboBox::activated, this, [this] { CboEntChange(); });
    connect(RgAssinaturas, &controls::RadioGroup::clicked, this, &AnnexLauncher::RgAssinaturasClick);
}

AnnexLauncher::~AnnexLauncher() = default;

void AnnexLauncher::RgAssinaturasClick()
{
    avisaAssinaturasFixas(*RgAssinaturas);
}

void AnnexLauncher::watchList(QTreeWidget *list)
{
    m_listas.append(list);
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
}

void AnnexLauncher::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !DmPermissao)
        FormShow();
}

bool AnnexLauncher::eventFilter(QObject *object, QEvent *event)
{
    for (QTreeWidget *lista : std::as_const(m_listas)) {
        if (object == lista && event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(event)->key();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && listEntered(lista))
                return true;
            break;
        }
        if (object != lista->viewport())
            continue;
        // A new press starts a click of its own, also when the release of a double-click went to a dialog it
        // opened; the release that ends a double-click opens nothing more.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_doubleClick = event->type() == QEvent::MouseButtonDblClick;
        if (event->type() != QEvent::MouseButtonRelease)
            break;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // A click below the rows, or on a disabled row, leaves no row selected.
        QTreeWidgetItem *item = lista->itemAt(mouse->position().toPoint());
        if (!item || !(item->flags() & Qt::ItemIsEnabled))
            lista->clearSelection();
        if (!std::exchange(m_doubleClick, false))
            QMetaObject::invokeMethod(
                this, [this, lista] { listClicked(lista); }, Qt::QueuedConnection);
        else if (item && (item->flags() & Qt::ItemIsEnabled))
            QMetaObject::invokeMethod(
                this, [this, lista] { listDoubleClicked(lista); }, Qt::QueuedConnection);
        break;
    }
    return QWidget::eventFilter(object, event);
}

QString AnnexLauncher::readExercise()
{
    m_dm.QrCliente.close();
    m_dm.QrCliente.open();
    const QString exercicio = m_dm.QrCliente.fieldValue(QStringLiteral("MEXER")).toString();
    m_dm.QrCliente.close();
    DmPermissao = std::make_unique<core::TDmPermissao>(m_dm.QrAtualiza, m_dm.CdsAux);
    DmPermissao->InserePermissao();
    return exercicio;
}

void AnnexLauncher::showPeriodAndEntities(const QString &exercicio)
{
    DtInicio->setDateText(QStringLiteral("01/01/") + exercicio);
    DtFim->setDateText(QStringLiteral("31/12/") + exercicio);
    CboEnt->clear();
    CboEnt->addItems(itensEntidadesAnexos(m_dm, *DmPermissao));
    CboEnt->setCurrentIndex(0);
    CboEntChange();
}

bool AnnexLauncher::periodFilled()
{
    for (auto [edicao, texto] : { std::pair { DtInicio, QStringLiteral("Escolha a Referência Inicial!") },
             std::pair { DtFim, QStringLiteral("Escolha a Referência Final!") } }) {
        if (edicao->DateEmpty()) {
            Dialogs::current().show(MessageType::Information, QStringLiteral("Atenção"), texto);
            edicao->setFocus();
            return false;
        }
    }
    return true;
}

std::optional<AnnexLauncher::SignatureRegions> AnnexLauncher::checkSignatures(int codEmp, int tipo)
{
    TdmAssinatura_KAVOQZ &assinaturas = dmAssinatura_KAVOQZ();
    if (!assinaturas.VerificaAssinatura(QString::number(codEmp), tipo)) {
        abreDefinicaoAssinatura(this, codEmp);
        return std::nullopt;
    }
    const auto flag = [&assinaturas](const QString &campo) {
        return !assinaturas.CdsAssinatura.isEmpty() && assinaturas.CdsAssinatura.fieldValue(campo).toBool();
    };
    return SignatureRegions { flag(QStringLiteral("FAZ_ESQUERDA")), flag(QStringLiteral("FAZ_CENTRO")),
        flag(QStringLiteral("FAZ_DIREITA")) };
}

} // namespace reports::infra
