/*
 * Lists the annexes of the exercise and carries out the action of the chosen row. Printing or
 * opening an older annex first runs preparaAcao, which turns the period, entity and signature mode
 * into the public context that reports read through frmQZ_ANEXOS. The selected position then
 * indexes the table behind the list, and the row leads to a screen created by class name or to the
 * entity's copy of a template file. Screens get their values before they are shown or asked to
 * print, and live only until the action returns.
 */
#include "uqz_anexos.h"

#include "reports/infra/gui/annexlauncher.h"
#include "reports/infra/gui/frmmodelo.h"
#include "reports/infra/udmdefineassina.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/messages.h"
#include "core/permissions/dmpermissao.h"
#include "dateedit.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace reports::d277 {

// The constructor points this at the newest launcher and the destructor clears it, so option forms
// have to test it before reading the context.
QPointer<TfrmQZ_ANEXOS> frmQZ_ANEXOS;

namespace {

using platform::ui::Dialogs;
using platform::ui::MessageType;

// The order matters: the position in the list is the month number minus one, and the combo is set
// by that index.
const QStringList meses { QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"),
    QStringLiteral("03 - Março"), QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"),
    QStringLiteral("06 - Junho"), QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"),
    QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
    QStringLiteral("12 - Dezembro") };

void naoDisponivel()
{
    Dialogs::current().show(
        MessageType::Information, QStringLiteral("ATENÇÃO"), QStringLiteral("Relátorio Não Disponível!"));
}

// The wait window of an action, freed when the action ends, also by an exception.
struct Aguarde
{
    std::unique_ptr<Tfrmaguarde> janela;
    Aguarde(bool mostra, QWidget *dono)
    {
        if (!mostra)
            return;
        janela = std::make_unique<Tfrmaguarde>(dono);
        janela->show();
        // Draws the window at once; the work that follows may keep the event loop from painting
        // it.
        janela->repaint();
    }
};

// A sheet of paper with a mark of its kind: ruled lines for a report, a text block for a document, a grid for a
// spreadsheet.
QPixmap folha(const QColor &cor, int tipo)
{
    QPixmap figura(16, 16);
    // A new pixmap has undefined content, so it is cleared before drawing.
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(2, 0, 11, 15);
    p.setPen(cor);
    if (tipo == ImagemPlanilha) {
        // Rows fall at y = 3, 6, 9 and 12 and columns at x = 4 and 8, which gives the grid.
        for (int y = 3; y <= 12; y += 3)
            p.drawLine(4, y, 11, y);
        for (int x = 4; x <= 11; x += 4)
            p.drawLine(x, 3, x, 12);
    } else if (tipo == ImagemDocumento) {
        p.fillRect(4, 3, 8, 2, cor);
        for (int y = 7; y <= 12; y += 2)
            p.drawLine(4, y, 11, y);
    } else {
        // Any other picture number gets shorter lines, ending at x = 8 instead of 11.
        for (int y = 3; y <= 12; y += 3)
            p.drawLine(4, y, tipo == ImagemRelatorio ? 11 : 8, y);
    }
    return figura;
}

} // namespace

TfrmQZ_ANEXOS::TfrmQZ_ANEXOS(core::Tdm &dm, QWidget *parent)
    : AnnexLauncher(dm, QStringLiteral("277"), QStringLiteral("btnAssinaturas"), parent)
{
    setObjectName(QStringLiteral("frmQZ_ANEXOS"));
    setWindowTitle(QStringLiteral("Anexos - Deliberação KAVO-QZ Nº 200/96"));
    frmQZ_ANEXOS = this;
    btnAssinaturas = signatureButton();
    // Kept as a replaceable function; a false result makes abreCopia tell the user that the copy
    // was not opened.
    abreDocumento = [](const QString &arquivo) { return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };
    CbMesMun = new QComboBox(referenceBox());
    CbMesMun->setObjectName(QStringLiteral("CbMesMun"));
    CbMesMun->addItems(meses);
    // The combo stays hidden and only carries the month of the period, which ListOutrosClick
    // passes on to the annex dialogs.
    CbMesMun->hide();
    ImageList1 = new controls::ImageList(16, 16, this);
    // A picture's position must equal the number stored in the row, so the numbers between the
    // used ones are filled too: with 5 as the last, six pictures are added, 0 to 5.
    for (int indice = 0; indice <= ImagemPlanilha; ++indice) {
        ImageList1->add(folha(indice == ImagemPlanilha ? QColor(30, 120, 50)
                : indice == ImagemDocumento            ? QColor(40, 80, 170)
                                                       : QColor(110, 110, 110),
            indice));
    }
    RzBitBtn1 = new QPushButton(QStringLiteral("XML"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->hide();
    topRow()->addWidget(RzBitBtn1);

    // Builds one tab page. `destino` is a reference to the list's field, so the field is set as
    // soon as the list exists. A null `layout` means a page without buttons, and then `imprimir`
    // is not touched either.
    const auto aba = [this](const QString &nome, const QString &lista, QTreeWidget *&destino, QPushButton **layout,
                         QPushButton **imprimir, const QString &nomeLayout, const QString &nomeImprimir) {
        auto *pagina = new QWidget(PcPrincipal);
        pagina->setObjectName(nome);
        auto *area = new QWidget(pagina);
        destino
            = infra::createAnnexList(lista, area, layout ? QStringLiteral("DESCRIÇÃO") : QStringLiteral("DESCRICAO"));
        auto *coluna = new QVBoxLayout(pagina);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->addWidget(area, 1);
        if (layout) {
            auto *botoes = new QHBoxLayout;
            *layout = new QPushButton(QStringLiteral("Alterar Layout"), pagina);
            (*layout)->setObjectName(nomeLayout);
            *imprimir = new QPushButton(QStringLiteral("Imprimir"), pagina);
            (*imprimir)->setObjectName(nomeImprimir);
            botoes->addStretch();
            botoes->addWidget(*layout);
            botoes->addWidget(*imprimir);
            coluna->addLayout(botoes);
        }
        watchList(destino);
        return pagina;
    };
    ts277_2025 = aba(QStringLiteral("ts277_2025"), QStringLiteral("List277_2025"), List277_2025, &BtnLayout2025,
        &BtnImprimir277_2025, QStringLiteral("BtnLayout2025"), QStringLiteral("BtnImprimir277_2025"));
    ts277_2024 = aba(QStringLiteral("ts277_2024"), QStringLiteral("List277_2024"), List277_2024, &BtnLayout,
        &BtnImprimir277_2019, QStringLiteral("BtnLayout"), QStringLiteral("BtnImprimir277_2019"));
    TsOutros = aba(QStringLiteral("TsOutros"), QStringLiteral("ListOutros"), ListOutros, nullptr, nullptr, {}, {});
    ListOutros->setHeaderHidden(true);
    PcPrincipal->addTab(ts277_2025, QStringLiteral("Deliberação KAVO-QZ Nº 277/17 - 2025"));
    PcPrincipal->addTab(ts277_2024, QStringLiteral("Deliberação KAVO-QZ Nº 277/17 - 2024"));
    PcPrincipal->addTab(TsOutros, QStringLiteral("Outros Relatórios"));
    mainLayout()->addWidget(PcPrincipal, 1);

    connect(btnAssinaturas, &QPushButton::clicked, this, &TfrmQZ_ANEXOS::BtnAssinaturasClick);
    connect(BtnImprimir277_2025, &QPushButton::clicked, this, &TfrmQZ_ANEXOS::BtnImprimir277_2025Click);
    connect(BtnImprimir277_2019, &QPushButton::clicked, this, &TfrmQZ_ANEXOS::BtnImprimir277_2019Click);
    connect(BtnLayout2025, &QPushButton::clicked, this, &TfrmQZ_ANEXOS::BtnLayout2025Click);
    connect(BtnLayout, &QPushButton::clicked, this, &TfrmQZ_ANEXOS::BtnLayoutClick);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TfrmQZ_ANEXOS::RzBitBtn1Click);
}

TfrmQZ_ANEXOS::~TfrmQZ_ANEXOS()
{
    // A newer launcher may already have taken the pointer, and that one must stay registered.
    if (frmQZ_ANEXOS == this)
        frmQZ_ANEXOS = nullptr;
}

void TfrmQZ_ANEXOS::FormShow()
{
    AnoATUAL = readExercise();
    // The exercise comes from the client register when there is one, otherwise from the year that
    // readExercise returned.
    const int exercicio = m_dm.CadCli ? m_dm.CadCli->Exercicio().toInt() : AnoATUAL.toInt();
    m_linhas2025 = linhasAnexos277(2025);
    m_linhas2024 = linhasAnexos277(2024);
    m_outros = linhasOutros277();
    preencheLista(List277_2025, m_linhas2025);
    preencheLista(List277_2024, m_linhas2024);
    preencheLista(ListOutros, m_outros);
    // Just one of the two model tabs is visible, chosen by the exercise; the older annexes stay
    // available beside it.
    const bool lista2024 = usaLista2024(exercicio);
    PcPrincipal->setTabVisible(PcPrincipal->indexOf(ts277_2024), lista2024);
    PcPrincipal->setTabVisible(PcPrincipal->indexOf(ts277_2025), !lista2024);
    PcPrincipal->setCurrentWidget(lista2024 ? ts277_2024 : ts277_2025);

    // QDate counts months from 1 and the combo from 0, so June gives index 5.
    CbMesMun->setCurrentIndex(QDate::currentDate().month() - 1);
    showPeriodAndEntities(AnoATUAL);
    DtInicioTexto = DtInicio->DateText();
    DtFimTexto = DtFim->DateText();
}

void TfrmQZ_ANEXOS::preencheLista(QTreeWidget *lista, const QList<LinhaAnexo277> &linhas)
{
    lista->clear();
    const bool outros = lista == ListOutros;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaAnexo277 &l = linhas.at(i);
        // Items are appended in table order, so an item's position is also its index in the table.
        // linhaSelecionada, imprime and alteraLayout depend on this; sorting the list or adding a
        // heading item would open the wrong row.
        auto *item = new QTreeWidgetItem(lista, { l.MODELO, l.DESCRICAO });
        item->setToolTip(0, l.MODELO);
        item->setToolTip(1, l.DESCRICAO);
        item->setData(0, Qt::UserRole, l.imagem);
        item->setIcon(0, QIcon(ImageList1->picture(l.imagem)));
        infra::pintaLinhaAnexo(item, i);
        // A model this build does not have stays in the list, disabled.
        if (!l.tela.isEmpty() && !core::telaRegistrada(l.tela))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        // The older annexes start unmarked; a row whose annex was opened gets its mark.
        if (outros)
            item->setCheckState(0, Qt::Unchecked);
    }
}

// Gives the table behind a list, by reference. Callers keep a row of it while a modal dialog is
// open, so the tables must not be refilled in that time.
const QList<LinhaAnexo277> &TfrmQZ_ANEXOS::linhas(QTreeWidget *lista) const
{
    if (lista == ListOutros)
        return m_outros;
    return lista == List277_2024 ? m_linhas2024 : m_linhas2025;
}

QString TfrmQZ_ANEXOS::Retorna_Entidade(const QString &Campo, int Entidade)
{
    return retornaEntidade277(m_dm, Campo, Entidade);
}

void TfrmQZ_ANEXOS::CboEntChange()
{
    const QString item = CboEnt->currentText();
    // An entry without a hyphen carries no entity code and gives 0, the consolidation.
    CODEMP = item.contains(u'-') ? infra::codEmpDoItem(item) : 0;
}

void TfrmQZ_ANEXOS::BtnAssinaturasClick()
{
    infra::abreDefinicaoAssinatura(this, CODEMP);
}

void TfrmQZ_ANEXOS::listClicked(QTreeWidget *lista)
{
    // One click opens an older annex, while on a model list it only selects the row.
    if (lista == ListOutros)
        ListOutrosClick();
}

void TfrmQZ_ANEXOS::listDoubleClicked(QTreeWidget *lista)
{
    // The older annexes are left out because the first click already opened one.
    if (lista != ListOutros && linhaSelecionada(lista) >= 0)
        imprime(lista);
}

bool TfrmQZ_ANEXOS::listEntered(QTreeWidget *lista)
{
    // Enter on the selected row opens it: an older annex as a click does, a model as its tab's "Imprimir".
    if (linhaSelecionada(lista) < 0)
        return false;
    // Queued, so that the key event is finished before a modal dialog starts its own event loop.
    // With the launcher as context object, a call still pending is dropped if the launcher is
    // destroyed.
    if (lista == ListOutros)
        QMetaObject::invokeMethod(this, &TfrmQZ_ANEXOS::ListOutrosClick, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(
            this, [this, lista] { imprime(lista); }, Qt::QueuedConnection);
    return true;
}

int TfrmQZ_ANEXOS::linhaSelecionada(QTreeWidget *lista) const
{
    const QList<QTreeWidgetItem *> selecionados = lista->selectedItems();
    // With no selection the result is -1, which callers must rule out before indexing a table.
    return selecionados.isEmpty() ? -1 : lista->indexOfTopLevelItem(selecionados.first());
}

bool TfrmQZ_ANEXOS::preparaAcao()
{
    // A missing date stops here, before any part of the context has changed.
    if (!periodFilled())
        return false;
    DtInicioTexto = DtInicio->DateText();
    DtFimTexto = DtFim->DateText();
    infra::defineDatasRelatorio(DtInicioTexto, DtFimTexto);
    // Takes the month from a dd/mm/yyyy text: "31/12/2025" gives "12", and the combo below goes to
    // index 11.
    MesRef = DtFimTexto.mid(3, 2);
    DataJan = infra::dataSQL(DtInicioTexto);
    DataDez = infra::dataSQL(DtFimTexto);
    CbMesMun->setCurrentIndex(MesRef.toInt() - 1);
    DataRef = infra::dataRefCliente(m_dm, DtFimTexto);
    m_dm.QrCliente.close();
    // Reads the entity again from the combo, so that CODEMP matches the entry on screen when the
    // action starts.
    CboEntChange();
    ModoAssinaturas = RgAssinaturas->itemIndex();
    return true;
}

bool TfrmQZ_ANEXOS::verificaAssinaturas(int tipo)
{
    const std::optional<SignatureRegions> regioes = checkSignatures(CODEMP, tipo);
    // No result means the action must stop; the three regions then keep their earlier values.
    if (!regioes)
        return false;
    RegiaoESQ = regioes->left;
    RegiaoCEN = regioes->centre;
    RegiaoDIR = regioes->right;
    return true;
}

void TfrmQZ_ANEXOS::BtnImprimir277_2025Click()
{
    imprime(List277_2025);
}

void TfrmQZ_ANEXOS::BtnImprimir277_2019Click()
{
    imprime(List277_2024);
}

void TfrmQZ_ANEXOS::imprime(QTreeWidget *lista)
{
    if (!preparaAcao())
        return;
    // The selection is read after preparaAcao, and an index outside the table ends the action
    // without a message.
    const int indice = linhaSelecionada(lista);
    const QList<LinhaAnexo277> &tabela = linhas(lista);
    if (indice < 0 || indice >= tabela.size())
        return;
    const LinhaAnexo277 &linha = tabela.at(indice);
    // Only rows that carry signatures are checked, using the mode chosen on screen; the check also
    // fills the regions that entregaValores hands over.
    if (linha.linhaAssinatura() && !verificaAssinaturas(RgAssinaturas->itemIndex()))
        return;
    switch (linha.acao) {
    case AcaoAnexo277::ModeloPadrao:
        AbrirModeloPadrao(linha.arquivo);
        break;
    case AcaoAnexo277::ModeloWord:
        AbrirModeloWord(linha.arquivo);
        break;
    case AcaoAnexo277::ModeloExcelAssinado:
        AbrirModeloExcelAssinado(linha.arquivo);
        break;
    case AcaoAnexo277::Modelo:
        if (temPermissao(linha))
            abreRelatorio(linha);
        break;
    }
}

// Decides whether the user may open a report row. A row without a module is open to everyone;
// several modules separated by "|" are alternatives, so "A|B" passes with either one.
bool TfrmQZ_ANEXOS::temPermissao(const LinhaAnexo277 &linha)
{
    if (linha.modulo.isEmpty())
        return true;
    const QStringList modulos = linha.modulo.split(u'|');
    for (const QString &modulo : modulos) {
        if (DmPermissao->Verifica_permissao(modulo))
            return true;
    }
    // The text for Contas is the fallback: "PATRIMONIO" alone replaces it, and so does a row with
    // more than one module.
    QString texto = QStringLiteral("Usuário não tem permissão no módulo Contas");
    if (linha.modulo == u"PATRIMONIO")
        texto = QStringLiteral("Usuário não tem permissão no módulo Patrimônio");
    else if (modulos.size() > 1)
        texto = QStringLiteral("Usuário não tem permissão nos módulos Patrimônio ou Daridor");
    if (linha.Delib == u"277_2023")
        core::ExibeMensagemBotoes(texto, MessageType::Warning, platform::ui::Button::Ok);
    else
        Dialogs::current().show(MessageType::Warning, QStringLiteral("Aviso"), texto);
    return false;
}

// Hands the context and the row's values to a new screen. This has to happen before the screen is
// shown or prints, since a form may read them in its show event, as TFrmModelo2_D277 does with
// TipoQuadro.
void TfrmQZ_ANEXOS::entregaValores(QWidget *tela, const LinhaAnexo277 &linha)
{
    const int assinaturas = RgAssinaturas->itemIndex();
    // Property names are case-sensitive, hence both DELIB and Delib. Setting a name the screen
    // does not declare merely adds a dynamic property, so one list serves every screen.
    const QList<std::pair<const char *, QVariant>> valores { { "DELIB", linha.Delib }, { "Delib", linha.Delib },
        { "TIPO_QUADRO", linha.TIPO_QUADRO }, { "AssPadraoModeloDelib277", assinaturas }, { "CodEmp", CODEMP },
        { "DATAJan", DataJan }, { "DATADez", DataDez }, { "AnoAtual", AnoATUAL }, { "DataRef", DataRef },
        { "DtInicio", DtInicio->DateText() }, { "DtFim", DtFim->DateText() }, { "RegiaoESQ", RegiaoESQ },
        { "RegiaoCEN", RegiaoCEN }, { "RegiaoDIR", RegiaoDIR }, { "RgAssinaturas", assinaturas } };
    for (const auto &[nome, valor] : valores)
        tela->setProperty(nome, valor);
    // Forms of the common base keep these values in plain fields, which setProperty does not
    // reach.
    if (auto *form = qobject_cast<infra::TFrmModelo *>(tela)) {
        form->CodEmp = CODEMP;
        form->DataRef = DataRef;
        form->DtInicio = DtInicio->DateText();
        form->DtFim = DtFim->DateText();
        form->DtInicioPontos = DataJan;
        form->DtFimPontos = DataDez;
        form->RegiaoESQ = RegiaoESQ;
        form->RegiaoCEN = RegiaoCEN;
        form->RegiaoDIR = RegiaoDIR;
        form->RgAssinaturas = assinaturas;
        form->Delib = linha.Delib;
        form->TipoQuadro = linha.TIPO_QUADRO;
    }
    // The reconciliation models show their date only for the main quadro.
    if (!linha.TIPO_QUADRO.isEmpty()) {
        // With "Q1", TFrmModelo2_D277 shows its date and another form hides it; with "Q0" any of
        // them shows it.
        const bool mostraData = linha.tela == u"TFrmModelo2_D277" || linha.TIPO_QUADRO == u"Q0";
        for (const QString &nome : { QStringLiteral("Label2"), QStringLiteral("DataFIM") }) {
            // The controls are looked up by object name, and a screen without them is passed over.
            if (auto *controle = tela->findChild<QWidget *>(nome))
                controle->setVisible(mostraData);
        }
    }
}

void TfrmQZ_ANEXOS::abreRelatorio(const LinhaAnexo277 &linha)
{
    // Declared before the screen, so it is destroyed after it and the wait window lasts until the
    // whole action ends.
    const Aguarde aguarde(linha.aguarde, this);
    std::unique_ptr<QWidget> tela = core::criaTela(linha.tela);
    if (!tela) {
        naoDisponivel();
        return;
    }
    entregaValores(tela.get(), linha);
    if (auto *dialogo = qobject_cast<QDialog *>(tela.get())) {
        // setParent resets the window flags unless they are passed along; without Qt::Dialog the
        // form would become an embedded child. The unique_ptr still deletes it, and Qt then
        // removes it from the launcher's children.
        dialogo->setParent(this, dialogo->windowFlags() | Qt::Dialog);
        dialogo->exec();
    } else {
        // Called by name, so the screen's Imprimir must be known to the meta-object system. In the
        // same thread the call is direct, and the screen is destroyed only after it returns.
        QMetaObject::invokeMethod(tela.get(), "Imprimir");
    }
}

void TfrmQZ_ANEXOS::BtnLayout2025Click()
{
    alteraLayout(List277_2025, BtnImprimir277_2025);
}

void TfrmQZ_ANEXOS::BtnLayoutClick()
{
    alteraLayout(List277_2024, BtnImprimir277_2019);
}

// Opens the layout editing of the selected row. The tab's print button comes along for the one
// model that is handled by pressing it.
void TfrmQZ_ANEXOS::alteraLayout(QTreeWidget *lista, QPushButton *imprimir)
{
    infra::dmAssinatura_KAVOQZ().VerificaAssinatura(QString::number(CODEMP), -1);
    const int indice = linhaSelecionada(lista);
    const QList<LinhaAnexo277> &tabela = linhas(lista);
    if (indice < 0 || indice >= tabela.size())
        return;
    const LinhaAnexo277 &linha = tabela.at(indice);
    // Pressing the button sends this row through imprime, with its period check and its own
    // action.
    if (linha.MODELO == u"MODELO 27") {
        imprimir->click();
        return;
    }
    // A row without a layout key has no layout to edit and is skipped silently.
    if (linha.chaveLayout.isEmpty())
        return;
    std::unique_ptr<QWidget> tela = core::criaTela(linha.tela);
    if (!tela)
        return;
    entregaValores(tela.get(), linha);
    // Forms of the common base open their layout manager directly, without being shown; any other
    // screen is asked by name.
    if (auto *form = qobject_cast<infra::TFrmModelo *>(tela.get()))
        form->abreGerenciadorLayout(); // the signatures were checked above
    else
        QMetaObject::invokeMethod(tela.get(), "AlterarLayout");
}

// Opens the selected older annex, reached by a click on its row or by Enter. Unlike imprime, it
// reports a selection it cannot use as not available.
void TfrmQZ_ANEXOS::ListOutrosClick()
{
    if (!preparaAcao())
        return;
    const int indice = linhaSelecionada(ListOutros);
    if (indice < 0 || indice >= m_outros.size()) {
        naoDisponivel();
        return;
    }
    // Passes -1 instead of the mode chosen on screen, as alteraLayout does in its own check.
    if (!verificaAssinaturas(-1))
        return;
    std::unique_ptr<QWidget> tela = core::criaTela(m_outros.at(indice).tela);
    // qobject_cast accepts null and returns null, so the one test below covers both an
    // unregistered class and a screen that is not a dialog.
    auto *dialogo = qobject_cast<QDialog *>(tela.get());
    if (!dialogo) {
        naoDisponivel();
        return;
    }
    // preparaAcao has just set CbMesMun to the last month of the period; a period ending on 30/06
    // opens the annex at index 5. Annexes without a cbMes are left alone.
    if (auto *mes = dialogo->findChild<QComboBox *>(QStringLiteral("cbMes")))
        mes->setCurrentIndex(CbMesMun->currentIndex());
    dialogo->setParent(this, dialogo->windowFlags() | Qt::Dialog);
    dialogo->exec();
    // The row is marked once the dialog closes, whether it was accepted or cancelled.
    ListOutros->topLevelItem(indice)->setCheckState(0, Qt::Checked);
}

void TfrmQZ_ANEXOS::RzBitBtn1Click()
{
    const QString nome = PcPrincipal->currentIndex() != 0 ? QStringLiteral("277_17.XML") : QStringLiteral("200_96.XML");
    gravaListaXML(m_linhas2024, core::RetornaCaminho(QStringLiteral("D")) + nome);
}

void TfrmQZ_ANEXOS::AbrirModeloPadrao(const QString &arquivo)
{
    abreCopia(arquivo, false);
}

void TfrmQZ_ANEXOS::AbrirModeloWord(const QString &arquivo)
{
    // The word processor is the desktop's application for the document.
    abreCopia(arquivo, false);
}

void TfrmQZ_ANEXOS::AbrirModeloExcelAssinado(const QString &arquivo)
{
    abreCopia(arquivo, true);
}

// Prepares the entity's copy of a template and opens it. Both failure results end the action with
// their own message; for a failed copy it includes the path and the reason that preparaCopia
// returned.
void TfrmQZ_ANEXOS::abreCopia(const QString &arquivo, bool assinada)
{
    QString copia;
    QString motivo;
    const modelos::Preparo preparo = modelos::preparaCopia(arquivo, CODEMP, copia, &motivo);
    if (preparo == modelos::Preparo::SemModelo) {
        Dialogs::current().show(MessageType::Information, QStringLiteral("ATENÇÃO"), modelos::mensagemSemModelo());
        return;
    }
    if (preparo == modelos::Preparo::SemCopia) {
        Dialogs::current().show(
            MessageType::Warning, QStringLiteral("ATENÇÃO"), modelos::mensagemSemCopia(copia, motivo));
        return;
    }
    // The signatories are written before the file is opened, so the desktop application loads them
    // with it.
    if (assinada)
        modelos::preencheModelo19(copia,
            infra::dmAssinatura_KAVOQZ().LeDefinicao(
                infra::TdmAssinatura_KAVOQZ::chaveEntidade(QString::number(CODEMP))));
    // Calling an empty std::function throws, so it is tested first; an unset opener and a failed
    // opening give the same message, which names the copy.
    if (!abreDocumento || !abreDocumento(copia))
        Dialogs::current().show(MessageType::Information, QStringLiteral("ATENÇÃO"), modelos::mensagemNaoAberta(copia));
}

} // namespace reports::d277
