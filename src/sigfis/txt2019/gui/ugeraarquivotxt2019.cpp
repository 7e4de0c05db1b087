/*
 * Shows the screen that collects entity, period, folder and files, and starts a TXT or spreadsheet
 * run in TdmGeral_2019. A generate button first has recusaEscolhas check the choices; executa then
 * copies them into the module's _FiltrosTela and runs it. The module reports back through the view
 * this screen registers in its constructor, and leaves its outcome in fields such as ComErro and
 * TemDados, which the button slots turn into messages. Progress updates process events, so clicks
 * can arrive during a run: m_executando bars a second one and _Parar marks a stop. The module
 * outlives the screen and is owned beside the main window.
 */
#include "sigfis/txt2019/gui/ugeraarquivotxt2019.h"

#include "sigfis/frame/gui/escolhaentidade.h"
#include "sigfis/txt2019/gui/uerros.h"

#include "controls/dateedit.h"
#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/config/visualizadortexto.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/helpers/generalwidgets.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/data/clientdataset.h"
#include "platform/os/inifile.h"
#include "platform/os/pathlookup.h"
#include "platform/ui/datasettablemodel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gui/datasetgridbinding.h"
#include "reports/infra/gui/imprimerelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MessageType;

namespace sigfis::txt2019 {

namespace {

// The status pictures: being filled, written, written with errors, nothing found, not generated.
QIcon imagemStatus(int indice)
{
    return figuraStatus(indice, QStyle::SP_DialogCancelButton);
}

// The kind of an error entry as a status picture instead of its letter: "E" the errors' picture, any other the last.
class IconeTipoErro : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returns no text, so the letter is not painted; initStyleOption still reads it from the model
    // to choose the picture.
    QString displayText(const QVariant &, const QLocale &) const override { return {}; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the model first. Called later, it would put back
        // what is set below.
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
        option->icon = imagemStatus(index.data().toString().trimmed() == u"E" ? 2 : 4);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }
};

// Rows of files with errors on a light red, with warnings on the button face.
class CoresArquivos : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Both column numbers stay at -1 until ajustaColunas finds the columns by name. Until then no
    // row is coloured and no column is drawn as a picture.
    int colunaStatus = -1;
    int colunaIcone = -1;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && colunaStatus >= 0) {
            // The colour comes from the status cell of the same row, whichever column is being
            // painted, so the whole row changes colour.
            const QString status = index.sibling(index.row(), colunaStatus).data().toString();
            // The colour depends on how the status text ends. If that wording changes where the
            // status is written, the tests here must change with it.
            if (status.endsWith(u"COM ERROS!"))
                return QColor(255, 230, 230);
            if (status.endsWith(u"COM ADVERTÊNCIA!"))
                return QApplication::palette().button();
        }
        if (role == Qt::DecorationRole && index.column() == colunaIcone) {
            // Reads the number from the base class, because this class answers the display role of
            // the icon column with an empty value further down.
            const QIcon figura = imagemStatus(QIdentityProxyModel::data(index, Qt::DisplayRole).toInt());
            if (!figura.isNull())
                return figura;
        }
        // Hides the status number, so that the column shows only its picture.
        if (role == Qt::DisplayRole && index.column() == colunaIcone)
            return QVariant();
        return QIdentityProxyModel::data(index, role);
    }
};

// The first control keeps its natural width and those after it share the spare room. The layout
// makes the box the parent of its controls, so they are destroyed with it.
QGroupBox *grupo(const QString &titulo, std::initializer_list<QWidget *> widgets)
{
    auto *caixa = new QGroupBox(titulo);
    auto *layout = new QHBoxLayout(caixa);
    for (QWidget *w : widgets)
        layout->addWidget(w, w == *widgets.begin() ? 0 : 1);
    return caixa;
}

} // namespace

// Builds the pages before connecting anything, since the connections need the widgets made by
// criaAbaGeracao, createErrorPage and criaGrupos. The module is held by reference and must outlive
// the screen.
TfrmGeraArquivoTXT2019::TfrmGeraArquivoTXT2019(core::Tdm &dm, TdmGeral_2019 &dmGeral, QWidget *parent)
    : GeneratorScreenWithView(dm, MesesGerador2019(), u"Gerar somente registro do Mês (ContaCont)"_s, parent)
    , m_dmGeral(dmGeral)
{
    setObjectName(u"TfrmGeraArquivoTXT2019"_s);
    setWindowTitle(u"Gerar Arquivos para o SIGFIS"_s);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title());
    TabGeracao = criaAbaGeracao();
    createErrorPage({ u"Filtrar por:"_s, u"ComboArquivos"_s, u"BtnVisualizar"_s, u"MemoErro"_s },
        m_dmGeral.cdsXML_Erros(), new IconeTipoErro);
    // The memo shows the cell chosen, by click or by the keys.
    connect(errorPage().grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &indice) { errorPage().cell()->setPlainText(indice.data().toString()); });
    // Here criaGrupos fills the Grupos array, which the connection loop and MontaListaArquivos
    // below read.
    createFileListPage(criaGrupos(), 250);
    addPages(TabGeracao, u"Escolha os TXTs"_s);
    layout->addWidget(pages(), 1);

    auto *rodape = new QHBoxLayout;
    BtnImportar = makeButton(u"BtnImportar"_s, u"Lista de Arquivos Gerados"_s);
    BtnImportar->setToolTip(u"Aqui lista os arquivos gerados pelo sistema."_s);
    BtnImportar->setEnabled(false);
    BtnGeraArq = makeButton(u"BtnGeraArq"_s, u"Gerar Arquivos TXT"_s);
    BtnGeraXLS = makeButton(u"BtnGeraXLS"_s, u"Gerar Arquivos XLS"_s);
    rodape->addWidget(BtnImportar);
    rodape->addStretch();
    for (QPushButton *b : { BtnGeraArq, BtnGeraXLS, stopButton() })
        rodape->addWidget(b);
    layout->addLayout(rodape);

    // From here on the module can call back into the screen; the destructor takes the view away
    // again.
    m_dmGeral.setView(this);
    connect(BtnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2019::BtnGeraArqClick);
    connect(BtnGeraXLS, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2019::BtnGeraXLSClick);
    connect(stopButton(), &QPushButton::clicked, this, &TfrmGeraArquivoTXT2019::BitPararClick);
    connect(BtnImportar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT2019::BtnImportarClick);
    connect(errorPage().printButton(), &QPushButton::clicked, this, &TfrmGeraArquivoTXT2019::BtnVisualizarClick);
    // The signal here is clicked, which only a user action sends, while the groups below use
    // toggled, which setChecked sends as well.
    connect(fileListPage().checkAllBox(), &QCheckBox::clicked, this, &TfrmGeraArquivoTXT2019::CheckBoxTXTClick);
    // Because toggled also follows changes made in code, LeINI and AplicaPermissoes refill the
    // file list whenever they change a group.
    for (QCheckBox *caixa : Grupos)
        connect(caixa, &QCheckBox::toggled, this, &TfrmGeraArquivoTXT2019::MontaListaArquivos);
    connect(LstArqs, &QTableView::doubleClicked, this,
        [this](const QModelIndex &indice) { LstArqsDblClick(indice.row()); });
    errorPage().grid()->installEventFilter(this);
    // The groups were checked before they were connected, so the first filling of the list has to
    // be asked for.
    MontaListaArquivos();
}

TfrmGeraArquivoTXT2019::~TfrmGeraArquivoTXT2019()
{
    // The module lives on after the screen and must not keep a pointer to it.
    m_dmGeral.setView(nullptr);
    // The models are members and go before the grid, which is a child widget and is deleted later
    // by the base class. The grid lets go of them first.
    LstArqs->setModel(nullptr);
    errorPage().release();
}

// Lays out the first tab. Most input controls already exist in inputs(), and this method only
// names and places them; the progress bars, the file grid and its models are created here.
QWidget *TfrmGeraArquivoTXT2019::criaAbaGeracao()
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabGeracao"_s);
    auto *layout = new QVBoxLayout(aba);

    const GeneratorInputs &e = inputs();
    layout->addWidget(&inputs());
    e.startDate->setObjectName(u"EvDtInicio"_s);
    e.chooseEntity->setObjectName(u"BtnEntidade"_s);
    e.entityName->setObjectName(u"LblNome"_s);
    e.chooseDestination->setObjectName(u"BtnDestino"_s);
    // A long name gives way instead of widening the screen.
    for (QLabel *nome : { e.entityName, e.destinationName })
        nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // One row, so that the file list keeps the height of the screen.
    auto *escolhas = new QHBoxLayout;
    escolhas->addWidget(grupo(u"  Entidade Contábil:  "_s, { e.entity, e.chooseEntity, e.entityName }), 3);
    escolhas->addWidget(grupo(u"  Unidade Gestora:  "_s, { e.unit }), 1);
    escolhas->addWidget(grupo(u"  Unidade Destino:  "_s, { e.destination, e.chooseDestination, e.destinationName }), 3);
    escolhas->addWidget(grupo(u"  Salvo Arquivos em:  "_s, { e.folder, e.chooseFolder }), 3);
    layout->addLayout(escolhas);

    auto *opcoes = new QGroupBox(u"Opções"_s);
    auto *caixas = new QGridLayout(opcoes);
    ChValidar = new QCheckBox(u"Exportar Apenas Registros Válidos"_s, opcoes);
    // Neither this box nor ChValidar enters the grid or is shown, but both get a parent and are
    // destroyed with the screen.
    e.validTaxIdsOnly->setParent(opcoes);
    ChValidar->hide();
    e.validTaxIdsOnly->hide();
    const QList<QCheckBox *> marcas
        = { e.relatedAccountsOnly, e.noBidNumber, e.onlyFilled, e.monthOnly, e.actsFromJanuary, e.noContractNumber };
    // Fills the grid column by column with three rows: index 4, actsFromJanuary, goes to row 1 of
    // column 1. The six boxes take columns 0 and 1, which leaves column 2 for the number choices.
    for (int indice = 0; indice < marcas.size(); ++indice)
        caixas->addWidget(marcas[indice], indice % 3, indice / 3);
    auto *licit = new QGroupBox(u"Gerar Número de Licitação pelo Campo:"_s);
    auto *licitLayout = new QVBoxLayout(licit);
    licitLayout->addWidget(e.bidNumberBy[0]);
    licitLayout->addWidget(e.bidNumberBy[1]);
    auto *contr = new QGroupBox(u"Gerar Número de Contrato pelo Campo:"_s);
    auto *contrLayout = new QHBoxLayout(contr);
    contrLayout->addWidget(e.contractNumberBy[0]);
    contrLayout->addWidget(e.contractNumberBy[1]);
    licitLayout->setContentsMargins(2, 2, 2, 2);
    contrLayout->setContentsMargins(2, 2, 2, 2);
    // Each pair starts with its first option chosen, so the choice has a value before settings are
    // read.
    e.bidNumberBy[0]->setChecked(true);
    e.contractNumberBy[0]->setChecked(true);
    // The two choices one above the other, the bid number's two long options stacked and the contract number's
    // on one line: side by side, or the bid number's options on one line, they make the screen wider than a
    // 1366-pixel display beside the main window's group bar; all options stacked leave the file list too few rows.
    auto *numeros = new QVBoxLayout;
    numeros->addWidget(licit);
    numeros->addWidget(contr);
    // Spans the three rows of check boxes; the empty column 3 then takes the spare width.
    caixas->addLayout(numeros, 0, 2, 3, 1);
    caixas->setColumnStretch(3, 1);
    layout->addWidget(opcoes);

    GParte = new QProgressBar;
    GTodos = new QProgressBar;
    auto *barras = new QHBoxLayout;
    barras->addWidget(GParte);
    barras->addWidget(GTodos);
    layout->addLayout(barras);

    LblArquivo = new QLabel;
    LblArquivo->setObjectName(u"LblArquivo"_s);
    layout->addWidget(LblArquivo);
    LstArqs = makeGrid(u"LstArqs"_s);
    LstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstArqs->verticalHeader()->hide();
    // The file list passes through three layers: the module's dataset, a table model over it and
    // the proxy that adds colours and pictures. The grid sees only the proxy, which keeps the row
    // numbers of the model below it.
    m_modeloArquivos = std::make_unique<platform::ui::DatasetTableModel>(m_dmGeral.mtbArquivos());
    m_coresArquivos = std::make_unique<CoresArquivos>();
    m_coresArquivos->setSourceModel(m_modeloArquivos.get());
    LstArqs->setModel(m_coresArquivos.get());
    // A reset can bring other columns, so titles, widths and the column numbers held by the proxy
    // are worked out again.
    connect(m_modeloArquivos.get(), &QAbstractItemModel::modelReset, this, &TfrmGeraArquivoTXT2019::ajustaColunas);
    // The list follows the file being written.
    connect(m_coresArquivos.get(), &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex &, int, int ultima) { mostraLinhaArquivo(ultima); });
    layout->addWidget(LstArqs, 1);

    auto *legenda = new QHBoxLayout;
    const std::pair<QStyle::StandardPixmap, QString> itens[]
        = { { QStyle::SP_MessageBoxCritical, u"Dados incorretos no arquivo"_s },
              { QStyle::SP_DialogApplyButton, u"Gerado com Sucesso"_s },
              { QStyle::SP_MessageBoxInformation, u"Nenhuma Informação Encontrada"_s },
              { QStyle::SP_BrowserReload, u"Sendo Preenchido"_s }, { QStyle::SP_DialogCancelButton, u"Não Gerado"_s } };
    for (const auto &[figura, texto] : itens) {
        auto *imagem = new QLabel;
        imagem->setPixmap(QApplication::style()->standardIcon(figura).pixmap(16, 16));
        legenda->addWidget(imagem);
        legenda->addWidget(new QLabel(texto));
    }
    legenda->addStretch();
    legenda->addWidget(errorCounter());
    layout->addLayout(legenda);
    // The connection above reacts only to later resets, so the columns present now are set up by a
    // direct call.
    ajustaColunas();
    return aba;
}

// Finds the columns by field name, not by position, so the order of the dataset's fields may
// change. It also tells the proxy which columns hold the status and the icon.
void TfrmGeraArquivoTXT2019::ajustaColunas()
{
    static const QHash<QString, QString> titulos = { { u"Icone"_s, u" "_s }, { u"Arquivo"_s, u"Arquivo"_s },
        { u"Titulo"_s, u"Tipo de Arquivo"_s }, { u"Registros"_s, u"Registros"_s }, { u"Data"_s, u"Data"_s },
        { u"Tamanho"_s, u"Tamanho"_s }, { u"Status"_s, u"Status"_s } };
    // The cast is valid because criaAbaGeracao puts a CoresArquivos into this member.
    auto *cores = static_cast<CoresArquivos *>(m_coresArquivos.get());
    for (int coluna = 0; coluna < m_modeloArquivos->columnCount(); ++coluna) {
        platform::data::Field *campo = m_modeloArquivos->field(coluna);
        const QString nome = campo ? campo->fieldName() : QString();
        // The title table also decides what is visible: a column whose field is not in it, or that
        // has no field, is hidden.
        LstArqs->setColumnHidden(coluna, !titulos.contains(nome));
        if (campo && titulos.contains(nome))
            campo->setDisplayLabel(titulos.value(nome));
        if (nome == u"Status")
            cores->colunaStatus = coluna;
        if (nome == u"Icone") {
            cores->colunaIcone = coluna;
            LstArqs->setColumnWidth(coluna, 28);
        }
        if (nome == u"Titulo")
            LstArqs->setColumnWidth(coluna, 420);
        if (nome == u"Arquivo")
            LstArqs->setColumnWidth(coluna, 140);
    }
}

QList<QCheckBox *> TfrmGeraArquivoTXT2019::criaGrupos()
{
    // The position in Grupos is that of GruposArquivos(), and the same number is used for the
    // saved settings and in AplicaPermissoes. Changing the order of the groups affects those
    // places too.
    for (int indice = 0; indice < quantidadeGrupos; ++indice) {
        Grupos[indice] = new QCheckBox(GruposArquivos()[indice].titulo);
        Grupos[indice]->setObjectName(GruposArquivos()[indice].chave);
        Grupos[indice]->setChecked(true);
    }
    return QList<QCheckBox *>(Grupos.begin(), Grupos.end());
}

// --- Showing and settings ---

QString TfrmGeraArquivoTXT2019::prefixoTitulo() const
{
    return u"S I G F I S  -  "_s;
}

void TfrmGeraArquivoTXT2019::leEscolhas()
{
    LeINI();
    CheckBoxTXTClick();
}

// Puts the saved choices on the screen: first the common part, then one check mark for each group.
void TfrmGeraArquivoTXT2019::LeINI()
{
    platform::os::IniFile ini(arquivoINI());
    const ConfiguracaoTxt configuracao = LeConfiguracaoTxt(ini);
    mostraConfiguracao(configuracao.comum);
    for (int indice = 0; indice < quantidadeGrupos; ++indice)
        Grupos[indice]->setChecked(configuracao.grupos[indice]);
    // Changing a group already refills the list through its toggled signal, but when no saved mark
    // differs from the screen no signal comes, so the list is filled here in any case.
    MontaListaArquivos();
}

// Writes the choices on the screen back to the file that LeINI reads.
void TfrmGeraArquivoTXT2019::GravaINI()
{
    ConfiguracaoTxt configuracao;
    leConfiguracao(configuracao.comum);
    platform::os::IniFile ini(arquivoINI());
    // A group the user's rights keep disabled keeps the choice saved by a session that could change it.
    const ConfiguracaoTxt salva = LeConfiguracaoTxt(ini);
    for (int indice = 0; indice < quantidadeGrupos; ++indice) {
        // Asking relative to the parent tests the box's own state and ignores a disabled tab or
        // window around it. A group disabled by AplicaPermissoes and shown unchecked is saved as
        // it stood in the file; one the user can change is saved as shown.
        configuracao.grupos[indice] = Grupos[indice]->isEnabledTo(Grupos[indice]->parentWidget())
            ? Grupos[indice]->isChecked()
            : salva.grupos[indice];
    }
    GravaConfiguracaoTxt(ini, configuracao);
}

// --- Files ---

void TfrmGeraArquivoTXT2019::MontaListaArquivos()
{
    // Collects the marks by group index, and ListaArquivos2019 turns them into the files to list.
    std::array<bool, quantidadeGrupos> marcados {};
    for (int indice = 0; indice < quantidadeGrupos; ++indice)
        marcados[indice] = Grupos[indice]->isChecked();
    fileListPage().fill(ListaArquivos2019(marcados));
    // The new list replaces the old one, so the "check all" choice is applied to its entries
    // again.
    CheckBoxTXTClick();
}

void TfrmGeraArquivoTXT2019::CheckBoxTXTClick()
{
    fileListPage().checkAll();
}

// Starts with each group off and turns on those the user's rights allow, replacing marks set
// earlier.
void TfrmGeraArquivoTXT2019::AplicaPermissoes()
{
    for (QCheckBox *caixa : Grupos) {
        caixa->setChecked(false);
        caixa->setEnabled(false);
    }
    const auto libera = [this](std::initializer_list<int> grupos) {
        for (int indice : grupos) {
            Grupos[indice]->setEnabled(true);
            Grupos[indice]->setChecked(true);
        }
    };
    // Group 4 belongs to both rights. A user with DARIDOR alone gets groups 4 and 5, and one with
    // both rights gets 0 to 5.
    if (m_permissao->Verifica_permissao(u"CONTAS"_s))
        libera({ 0, 1, 2, 3, 4 });
    if (m_permissao->Verifica_permissao(u"DARIDOR"_s))
        libera({ 4, 5 });
    m_permissao->Verifica_permissao(u"PATRIMONIO"_s);
}

// Compares the exact text, so the name must be given in the upper case the list uses. A file whose
// group is unchecked is not in the list and counts as not marked.
bool TfrmGeraArquivoTXT2019::arquivoMarcado(const QString &nomeMaiusculo) const
{
    const QListWidget &lista = *fileListPage().list();
    for (int indice = 0; indice < lista.count(); ++indice) {
        const QListWidgetItem *item = lista.item(indice);
        if (item->text() == nomeMaiusculo)
            return item->checkState() == Qt::Checked;
    }
    return false;
}

// --- Entity and destination ---

void TfrmGeraArquivoTXT2019::EdEmpresaExit()
{
    saiEntidade();
}

void TfrmGeraArquivoTXT2019::BtnEntidadeClick()
{
    escolheEntidade();
}

void TfrmGeraArquivoTXT2019::EdDestinoExit()
{
    saiDestino();
}

void TfrmGeraArquivoTXT2019::BtnDestinoClick()
{
    escolheDestino();
}

void TfrmGeraArquivoTXT2019::BtnAbrirClick()
{
    escolheCaminho();
}

// --- The run ---

// The checks of a generate button in their order; True (after the message) when one refuses. The spreadsheets ask
// neither for the responsible person, the managing unit nor the check list.
bool TfrmGeraArquivoTXT2019::recusaEscolhas(bool planilhas)
{
    pages()->setCurrentIndex(0);
    BtnImportar->setEnabled(false);
    const GeneratorInputs &e = inputs();
    const QString pasta = e.folder->text();
    const QFileInfo informacao(pasta);
    // A dash stands for a field the spreadsheets do not need: it is not empty, so it passes a
    // check for a missing value. With planilhas true the name, CPF and unit are each sent as "-"
    // and the file count as 1.
    const QString naoPedido = planilhas ? u"-"_s : QString();
    const EscolhasGeracao escolhas { e.period->currentIndex() < 0 ? QString() : e.period->currentText(),
        planilhas ? naoPedido : e.name->text(), planilhas ? naoPedido : e.cpf->text(), pasta,
        e.entity->text().trimmed(), e.destination->text().trimmed(), planilhas ? naoPedido : e.unit->text().trimmed(),
        planilhas ? 1 : fileListPage().checkedCount() };
    // The result is optional: no value means that the choices passed, otherwise it holds the
    // message and the control it concerns.
    auto recusa = VerificaEscolhas(escolhas, EstadoPasta::de(pasta));
    if (!recusa)
        return false;
    // The files are chosen on this screen's own tab.
    if (recusa->controle == u"CheckXML")
        recusa->mensagem = u"Nenhum arquivo foi marcado para gerar!\nMarque os arquivos na aba \"Escolha os TXTs\"."_s;
    mostraRecusa(*recusa);
    return true;
}

// Runs the TXT or the spreadsheet run; the buttons come back even when it fails. False when the run was stopped
// (or the screen closed meanwhile): no outcome is shown then.
bool TfrmGeraArquivoTXT2019::executa(const std::function<void()> &execucao)
{
    // The module reads its choices from _FiltrosTela, so they are copied there before it starts.
    PreencheFiltroTela();
    // The callback is told whether the run completed. Only then is the folder kept for the list of
    // generated files, so after a failure BtnImportarClick still uses the folder of the last
    // completed run.
    const bool aberta = executaGeracao(execucao, [this](bool concluida) {
        if (concluida) {
            AtualizaProgresso();
            ZeraProgresso();
            m_pastaGerada = m_dmGeral.PathTXT;
        }
        // Outside the test above, so the buttons that desabilitaBotoes turned off come back after
        // a failure too.
        BtnGeraArq->setEnabled(true);
        BtnGeraXLS->setEnabled(true);
    });
    // The first operand is tested first, so the module's stop mark is read only when
    // executaGeracao reported the screen as still open.
    return aberta && !m_dmGeral._Parar;
}

// Used after a run with errors. The list of generated files stays disabled, as it is offered only
// after a run without them.
void TfrmGeraArquivoTXT2019::mostraPaginaErros()
{
    pages()->setTabVisible(pages()->indexOf(&errorPage()), true);
    pages()->setCurrentWidget(&errorPage());
    errorPage().printButton()->setVisible(true);
    errorPage().printButton()->setEnabled(true);
    BtnImportar->setEnabled(false);
}

// The counterpart of mostraPaginaErros: hides the error tab and its print button, and enables the
// list of generated files.
void TfrmGeraArquivoTXT2019::mostraPrimeiraPagina()
{
    pages()->setCurrentIndex(0);
    pages()->setTabVisible(pages()->indexOf(&errorPage()), false);
    errorPage().printButton()->setVisible(false);
    BtnImportar->setEnabled(true);
}

// Checks in order the choices, the diary lock and the code tables, and stops at the first refusal.
// An empty account relation does not stop it: the user is sent to the relation screen and the run
// follows.
void TfrmGeraArquivoTXT2019::BtnGeraArqClick()
{
    // A running generation is tested first, because recusaEscolhas changes the page and disables a
    // button, which must not happen during a run.
    if (m_executando || recusaEscolhas(false))
        return;
    if (m_escolha->travaDiarioForaDoExercicio(Mexer.toInt()))
        return;
    // The result is the message to show, and an empty text means that no table is missing.
    const QString ausente = TabelaCorteAusente(
        core::RetornaCaminho(u"TD"_s), m_dm.ArqFontRecXML, m_dm.ArqEspDesXML, m_dm.ArqEspRecXML, m_dm.ArqPlanoXML);
    if (!ausente.isEmpty()) {
        avisa(MessageType::Information, ausente);
        return;
    }
    if (RelacaoPlanoVazia(m_dm)) {
        avisa(MessageType::Warning,
            u"Correlação do Plano de Contas desatualizado!\nO sistema tentará atualizar automaticamente.\nClique em "
            "SALVAR ao final da correlação."_s);
        // The screen is created by its registered name and may be absent. Its dialog result is not
        // read, so the run continues whether the user saved or cancelled.
        if (std::unique_ptr<QWidget> plano = core::criaTela(u"TFPlanoContas"_s)) {
            if (auto *dialogo = qobject_cast<QDialog *>(plano.get()))
                dialogo->exec();
        }
    }

    if (!executa([this] { m_dmGeral.GERAR_ARQUIVOS(); }))
        return;

    // A month refused by the diary lock is not generated, and the user is told so.
    if (m_dmGeral.MesesGerados.isEmpty() && !m_dmGeral.MesTravado.isEmpty()) {
        avisa(MessageType::Warning,
            u"O mês "_s + m_dmGeral.MesTravado + u" não foi gerado: o Diário da entidade está travado em "_s
                + m_dmGeral.DataTrava.toString(u"dd/MM/yyyy"_s) + u'.');
        return;
    }
    if (m_dmGeral.ComErro) {
        avisa(MessageType::Warning, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
        mostraPaginaErros();
    } else {
        avisa(MessageType::Information,
            u"Operação Concluida com Sucesso!\n\nArquivos Gerados em: "_s + m_dmGeral._FiltrosTela._EdCaminho);
        mostraPrimeiraPagina();
    }
}

// The spreadsheet run skips the diary lock and the code tables that the TXT run checks, and judges
// its result by TemDados as well as ComErro.
void TfrmGeraArquivoTXT2019::BtnGeraXLSClick()
{
    if (m_executando || recusaEscolhas(true))
        return;
    if (!executa([this] { m_dmGeral.GeraArquivosXLS(); }))
        return;

    // With 2 the bids are missing and with 1 the exemptions. This message does not end the method:
    // with 1 and no errors the user sees this warning first and the success message after it.
    if (m_dmGeral.TemDados == 2)
        avisa(MessageType::Warning, u"Sem dados de Licitações para exportar!"_s);
    else if (m_dmGeral.TemDados == 1)
        avisa(MessageType::Warning, u"Sem dados de Dispensas para exportar!"_s);
    if (m_dmGeral.ComErro) {
        avisa(MessageType::Warning,
            u"Arquivos .XLS (EXCEL) Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
        mostraPaginaErros();
    } else if (m_dmGeral.TemDados <= 0) {
        // Tested after ComErro, so a failed run shows its errors even when there was no data at
        // all.
        avisa(MessageType::Warning, u"Sem dados de Licitações e Dispensas para exportar!"_s);
    } else {
        avisa(MessageType::Information,
            u"Arquivos .XLS (EXCEL) Gerados Com Sucesso!\n\nArquivos Gerados em: "_s
                + m_dmGeral._FiltrosTela._EdCaminho);
        mostraPrimeiraPagina();
    }
}

void TfrmGeraArquivoTXT2019::PreencheFiltroTela()
{
    // A reference, so that the values go straight into the module's own filter and not into a
    // copy.
    TFiltroTela &f = m_dmGeral._FiltrosTela;
    preencheFiltro(f);
    f._Empresa = inputs().entity->text().trimmed();
}

void TfrmGeraArquivoTXT2019::AtualizaProgresso()
{
    // While CdsAux is closed the bars are left as they are.
    if (!m_dmGeral.CdsAux().active())
        return;
    GTodos->setMaximum(m_dmGeral._GTodosMaximum);
    // The bar ignores a value above its maximum and would stay where it was. A position of 12 with
    // a maximum of 10 is shown as 10, a full bar.
    GTodos->setValue(qMin(m_dmGeral._GtodosPosition, m_dmGeral._GTodosMaximum));
    GParte->setMaximum(m_dmGeral._GPartesMaximum);
    GParte->setValue(qMin(m_dmGeral._GPartesPosition, m_dmGeral._GPartesMaximum));
    GTodos->repaint();
    // Lets the window repaint and take clicks while the run holds this thread; without it the stop
    // button would not answer. Other slots can therefore start in the middle of a run.
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXT2019::ZeraProgresso()
{
    // Empty bars (a maximum of 0 would show them busy).
    for (QProgressBar *barra : { GParte, GTodos }) {
        barra->setRange(0, 1);
        barra->setValue(0);
        barra->repaint();
    }
    QCoreApplication::processEvents();
}

// The stop button has two uses. During a run it only sets the stop mark; with no run it gives the
// generate buttons back and, if its text is "Fechar", closes the screen.
void TfrmGeraArquivoTXT2019::BitPararClick()
{
    m_dmGeral._Parar = true;
    stopButton()->setEnabled(true);
    errorPage().printButton()->setEnabled(true);
    // A run that is finishing gives the generate buttons back itself, once it has ended (executa).
    if (m_executando)
        return;
    BtnGeraArq->setEnabled(true);
    BtnGeraXLS->setEnabled(true);
    if (stopButton()->text() == u"Fechar")
        fechaTela();
}

void TfrmGeraArquivoTXT2019::pedeParada()
{
    m_dmGeral._Parar = true;
}

void TfrmGeraArquivoTXT2019::closeEvent(QCloseEvent *event)
{
    // The base class decides first whether the window may close, and only an accepted close clears
    // the list.
    GeneratorScreen::closeEvent(event);
    // The data module outlives the screen: a screen opened again starts with an empty status list (the error list
    // of the last run stays).
    if (event->isAccepted())
        m_dmGeral.mtbArquivos().emptyDataset();
}

bool TfrmGeraArquivoTXT2019::eventFilter(QObject *watched, QEvent *event)
{
    // Comes first, so that a close of the main window that has to wait is held back before other
    // handling.
    if (adiaFechamentoDaJanelaPrincipal(watched, event))
        return true;
    QTableView *erros = errorPage().grid();
    // Releasing a key in the error grid shows the current cell in full. The grid and the main
    // window are kept out of the handling that uses keys to move the focus.
    if (watched == erros && event->type() == QEvent::KeyRelease)
        errorPage().showCurrentCell();
    else if (watched != erros && watched != m_janelaPrincipal && moveFocoPorTecla(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TfrmGeraArquivoTXT2019::mostraLinhaArquivo(int linha)
{
    // A hidden column cannot be scrolled to.
    for (int coluna = 0; coluna < m_coresArquivos->columnCount(); ++coluna) {
        if (!LstArqs->isColumnHidden(coluna)) {
            LstArqs->scrollTo(m_coresArquivos->index(linha, coluna));
            return;
        }
    }
}

// Opens the file of the row clicked twice in the viewer, provided the row exists, its status is
// not 3 and the file is still on disk.
void TfrmGeraArquivoTXT2019::LstArqsDblClick(int linha)
{
    platform::data::Dataset &lista = m_dmGeral.mtbArquivos();
    if (linha < 0 || linha >= lista.recordCount())
        return;
    // The grid row is turned into a record by going to the first one and moving down: row 0 stays
    // on the first, row 2 is the third.
    lista.first();
    lista.moveBy(linha);
    // Status 3 is "nothing found", so there is no content to open.
    if (lista.fieldByName(u"Icone"_s).asInteger() == 3)
        return;
    // The two texts are joined without a separator, so Pasta must already end with one.
    const QString arquivo = lista.fieldByName(u"Pasta"_s).asString() + lista.fieldByName(u"Arquivo"_s).asString();
    if (!QFileInfo::exists(arquivo))
        return;
    // Failures to open the file are not shown.
    if (iniciaEditor)
        iniciaEditor(core::LeCaminhoVisualizador(), arquivo);
    else
        core::AbreNoVisualizador(arquivo);
}

void TfrmGeraArquivoTXT2019::BtnImportarClick()
{
    // Uses the folder of the last completed run, not the one now in the input field, which the
    // user may have changed since.
    const QString texto = ListaArquivosGerados(m_pastaGerada);
    if (mostraLista) {
        mostraLista(texto);
        return;
    }
    TFrmErros janela(this);
    janela.setWindowTitle(u"Relação de Arquivos para Importar"_s);
    janela.lblTitulo->setText(u"SEQUENCIA DE ARQUIVOS PARA IMPORTAR NO SIGFIS"_s);
    janela.Memo->setPlainText(texto);
    // Any value but 1 makes the form print the import-list titles, so this must be set before the
    // window runs.
    janela.setProperty("Tag", 2);
    janela.exec();
}

void TfrmGeraArquivoTXT2019::ComboFiltroErroChange()
{
    errorPage().applyFilters();
}

void TfrmGeraArquivoTXT2019::BtnVisualizarClick()
{
    mostraAguarde(u"Aguarde..."_s);
    m_dmGeral.PreencheCabecalhoRelatorio();
    // The waiting window covers only the filling of the header and is closed before the report
    // opens.
    fechaAguarde();
    reports::infra::ImprimeRelatorio(m_dmGeral.Relatorio, QString(), windowTitle(), false, QString());
}

// --- The generator view ---

void TfrmGeraArquivoTXT2019::tituloArquivo(const QString &titulo)
{
    LblArquivo->setText(titulo);
}

void TfrmGeraArquivoTXT2019::mostraAguarde(const QString &texto)
{
    abreAguarde(texto);
    // The work that follows keeps this thread busy, so the window is painted now and not at the
    // next turn of the event loop.
    m_aguarde->repaint();
}

void TfrmGeraArquivoTXT2019::limpaArquivosComErro()
{
    errorPage().clearFilesWithErrors();
}

// Part of the view the module calls. The generate buttons turned off here are given back by the
// callback in executa, and the print button by mostraPaginaErros or BitPararClick.
void TfrmGeraArquivoTXT2019::desabilitaBotoes()
{
    errorCounter()->clear();
    BtnGeraArq->setEnabled(false);
    BtnGeraXLS->setEnabled(false);
    errorPage().printButton()->setEnabled(false);
    errorPage().printButton()->setVisible(false);
}

void TfrmGeraArquivoTXT2019::progresso()
{
    AtualizaProgresso();
}

// --- The program-wide data module and the registration ---

namespace {

// Owns the data module beside the main window, which the program destroys before the central data module.
class DonoDmGeral2019 : public QObject
{
public:
    // The window becomes the Qt parent and deletes this object with itself, which destroys the
    // module as well.
    DonoDmGeral2019(QObject *janela, core::Tdm &dm)
        : QObject(janela)
        , modulo(std::make_unique<TdmGeral_2019>(dm))
    {
        // dmGeral_2019 finds the object again by this name, so the two texts must stay equal.
        setObjectName(u"dmGeral_2019"_s);
    }
    std::unique_ptr<TdmGeral_2019> modulo;
};

} // namespace

// Creates the module at the first request and returns the same one afterwards. The pointer is
// still owned by the main window's child and must not be deleted by the caller.
TdmGeral_2019 *dmGeral_2019()
{
    core::ApplicationContext *contexto = core::ApplicationContext::current();
    QObject *janela = contexto ? contexto->mainWindow() : nullptr;
    // Without a main window there is no owner, and without the central data module nothing to
    // build on, so null is returned and callers must test for it.
    if (!janela || !core::dm())
        return nullptr;
    // The class has no Q_OBJECT, so Qt cannot tell it from another QObject by type. The name must
    // therefore be unique among the direct children of the window.
    auto *dono = janela->findChild<DonoDmGeral2019 *>(u"dmGeral_2019"_s, Qt::FindDirectChildrenOnly);
    if (!dono)
        dono = new DonoDmGeral2019(janela, *core::dm());
    return dono->modulo.get();
}

void registerScreensTxt2019()
{
    core::registraTela(u"TfrmGeraArquivoTXT2019"_s, []() -> std::unique_ptr<QWidget> {
        // Screens opened one after another share this module, so the error list of the last run is
        // still there when the screen is opened again.
        TdmGeral_2019 *modulo = dmGeral_2019();
        if (!modulo)
            return nullptr;
        return std::make_unique<TfrmGeraArquivoTXT2019>(*core::dm(), *modulo);
    });
}

} // namespace sigfis::txt2019
