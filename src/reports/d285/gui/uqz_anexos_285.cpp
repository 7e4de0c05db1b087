#include "uqz_anexos_285.h"

#include "reports/infra/gui/frmmodelo.h"
#include "umodelo10_d285.h"

#include "reports/infra/gui/annexlauncher.h"
#include "reports/infra/gui/imprimerelatorio.h"
#include "reports/infra/gui/udefineassina.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/permissions/dmpermissao.h"
#include "dateedit.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports::d285 {

QPointer<TFrmAnexos285> FrmAnexos285;

namespace {

using platform::ui::Dialogs;
using platform::ui::MessageType;

using infra::createAnnexList;

} // namespace

TFrmAnexos285::TFrmAnexos285(core::Tdm &dm, QWidget *parent)
    : AnnexLauncher(dm, QStringLiteral("285"), QStringLiteral("BtnAssinaturas"), parent)
{
    setObjectName(QStringLiteral("FrmAnexos285"));
    setWindowTitle(QStringLiteral("Anexos da Deliberação 285"));
    FrmAnexos285 = this;
    BtnAssinaturas = signatureButton();
    Ts285_2025 = new QWidget(PcPrincipal);
    Ts285_2025->setObjectName(QStringLiteral("Ts285_2025"));
    Ts285_2024 = new QWidget(PcPrincipal);
    Ts285_2024->setObjectName(QStringLiteral("Ts285_2024"));
    List285_2025 = createAnnexList(QStringLiteral("List285_2025"), Ts285_2025);
    List285_2024 = createAnnexList(QStringLiteral("List285_2024"), Ts285_2024);
    PcPrincipal->addTab(Ts285_2025, tituloAbaAnexos285(2025));
    PcPrincipal->addTab(Ts285_2024, tituloAbaAnexos285(2024));
    mainLayout()->addWidget(PcPrincipal, 1);
    for (QTreeWidget *lista : { List285_2024, List285_2025 })
        watchList(lista);

    connect(BtnAssinaturas, &QPushButton::clicked, this, &TFrmAnexos285::BtnAssinaturasClick);
}

bool TFrmAnexos285::listEntered(QTreeWidget *lista)
{
    if (lista->selectedItems().isEmpty())
        return false;
    QMetaObject::invokeMethod(
        this, [this, lista] { List285Click(lista); }, Qt::QueuedConnection);
    return true;
}

TFrmAnexos285::~TFrmAnexos285()
{
    if (FrmAnexos285 == this)
        FrmAnexos285 = nullptr;
}

void TFrmAnexos285::FormShow()
{
    AnoATUAL = readExercise();
    const int exercicio = m_dm.CadCli ? m_dm.CadCli->Exercicio().toInt() : AnoATUAL.toInt();
    const QString ano = m_dm.CadCli ? m_dm.CadCli->Exercicio() : AnoATUAL;
    m_linhas2024 = linhasAnexos285(2024, ano);
    m_linhas2025 = linhasAnexos285(2025, ano);
    preencheLista(List285_2024, m_linhas2024);
    preencheLista(List285_2025, m_linhas2025);
    const bool lista2024 = exercicio == 2024;
    PcPrincipal->setTabVisible(PcPrincipal->indexOf(Ts285_2024), lista2024);
    PcPrincipal->setTabVisible(PcPrincipal->indexOf(Ts285_2025), !lista2024);
    PcPrincipal->setCurrentWidget(lista2024 ? Ts285_2024 : Ts285_2025);
    showPeriodAndEntities(AnoATUAL);
}

void TFrmAnexos285::preencheLista(QTreeWidget *lista, const QList<LinhaAnexo285> &linhas)
{
    lista->clear();
    for (int i = 0; i < linhas.size(); ++i) {
        auto *item = new QTreeWidgetItem(lista, { linhas.at(i).MODELO, linhas.at(i).DESCRICAO });
        item->setToolTip(0, linhas.at(i).MODELO);
        item->setToolTip(1, linhas.at(i).DESCRICAO);
        // A printed report, with the mark of an annex not opened since the screen was shown.
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogContentsView));
        item->setCheckState(0, Qt::Unchecked);
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        infra::pintaLinhaAnexo(item, i);
        // A model this build does not have stays in the list, disabled.
        if (!core::telaRegistrada(linhas.at(i).tela))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
}

QTreeWidget *TFrmAnexos285::listaAtiva() const
{
    return PcPrincipal->currentWidget() == Ts285_2024 ? List285_2024 : List285_2025;
}

const QList<LinhaAnexo285> &TFrmAnexos285::linhas(QTreeWidget *lista) const
{
    return lista == List285_2024 ? m_linhas2024 : m_linhas2025;
}

void TFrmAnexos285::CboEntChange()
{
    CodEmp = codEmpDoItem(CboEnt->currentText());
}

void TFrmAnexos285::BtnAssinaturasClick()
{
    infra::abreDefinicaoAssinatura(this, CodEmp);
}

void TFrmAnexos285::List285Click(QTreeWidget *lista)
{
    if (!periodFilled())
        return;
    const QString inicio = DtInicio->DateText();
    const QString fim = DtFim->DateText();
    defineDatasRelatorio(inicio, fim);
    DataRef = dataRefCliente(m_dm, fim);
    m_dm.QrCliente.close();

    const QList<QTreeWidgetItem *> selecionados = lista->selectedItems();
    const int indice = selecionados.isEmpty() ? -1 : lista->indexOfTopLevelItem(selecionados.first());
    const QList<LinhaAnexo285> &tabela = linhas(lista);
    if (indice < 0 || indice >= tabela.size()) {
        Dialogs::current().show(
            MessageType::Information, QStringLiteral("ATENÇÃO"), QStringLiteral("Relátorio Não Disponível!"));
        return;
    }

    const std::optional<SignatureRegions> regioes = checkSignatures(CodEmp, -1);
    if (!regioes)
        return;
    RegiaoESQ = regioes->left;
    RegiaoCEN = regioes->centre;
    RegiaoDIR = regioes->right;

    const LinhaAnexo285 &linha = tabela.at(indice);
    // Modelos 1 to 3 need the user's right on the accounting module.
    if (!linha.modulo.isEmpty() && !DmPermissao->Verifica_permissao(linha.modulo)) {
        Dialogs::current().show(
            MessageType::Warning, QString(), QStringLiteral("Usuário não tem permissão no módulo Contas"));
        return;
    }
    abreModelo(linha);
}

void TFrmAnexos285::abreModelo(const LinhaAnexo285 &linha)
{
    std::unique_ptr<QWidget> tela = core::criaTela(linha.tela);
    auto *form = qobject_cast<infra::TFrmModelo *>(tela.get());
    if (!form) {
        Dialogs::current().show(
            MessageType::Information, QStringLiteral("ATENÇÃO"), QStringLiteral("Relátorio Não Disponível!"));
        return;
    }
    form->setParent(this, form->windowFlags() | Qt::Dialog);
    form->CodEmp = CodEmp;
    form->RegiaoESQ = RegiaoESQ;
    form->RegiaoCEN = RegiaoCEN;
    form->RegiaoDIR = RegiaoDIR;
    form->RgAssinaturas = RgAssinaturas->itemIndex();
    const QString inicio = DtInicio->DateText();
    const QString fim = DtFim->DateText();
    if (linha.campos & RecebeDataRef)
        form->DataRef = DataRef;
    if (linha.campos & (RecebeDatas | RecebeDataFim)) {
        form->DtFim = fim;
        if (linha.campos & RecebeDatas)
            form->DtInicio = inicio;
    }
    if (linha.campos & RecebePontos) {
        form->DtInicioPontos = infra::dataSQL(inicio);
        form->DtFimPontos = infra::dataSQL(fim);
    }
    if (linha.campos & RecebeDelib)
        form->Delib = linha.Delib;
    if (linha.campos & RecebeEntidade)
        form->lblEntNome = CboEnt->currentText();
    if (linha.campos & RecebeTipoQuadro)
        form->TipoQuadro = linha.TipoQuadro;
    if ((linha.campos & RecebeTipo) && form->RgTipoRelatorio) {
        form->RgTipoRelatorio->setItemIndex(linha.tipo);
        form->RgTipoRelatorio->setVisible(linha.tipoVisivel);
    }
    if (!linha.titulo.isEmpty())
        form->PnTitulo->setText(linha.titulo);
    form->exec();
}

} // namespace reports::d285
