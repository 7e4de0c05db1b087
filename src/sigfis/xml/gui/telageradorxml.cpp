/*
 * Builds the generator screen and drives a run of the XML generator held in m_DMGeraXML. The
 * constructor obtains that module first, because the status grid and the error page are built over
 * its datasets. The generate button takes the choices through a chain of checks, copies them into
 * _FiltroTela and calls GeraArquivosXML, which reports back through the view methods at the end.
 * Those callbacks process window messages, so clicks can arrive while a run is still on the stack:
 * m_executando keeps a second run out, and a stop request merely sets Parar for the generator to
 * read.
 */
#include "sigfis/xml/gui/telageradorxml.h"

#include "sigfis/frame/gui/escolhaentidade.h"

#include "controls/dateedit.h"
#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/helpers/generalwidgets.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/intercept/firedac.h"
#include "platform/data/clientdataset.h"
#include "platform/os/inifile.h"
#include "platform/report/gui/reportpreview.h"
#include "platform/ui/datasettablemodel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gui/datasetgridbinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MessageType;

namespace sigfis::xml {

namespace {

// The status pictures: in progress, written, written with errors, nothing found, warning.
QPixmap imagemStatus(int indice)
{
    // The status grid, the error grid and the legend take their pictures from here, so an index
    // looks the same in each of them.
    return figuraStatus(indice, QStyle::SP_MessageBoxWarning).pixmap(16, 16);
}

// Draws a column's value as one of the status pictures, 10 pixels from the cell's left edge.
class DelegateImagem : public QStyledItemDelegate
{
public:
    // The function turns the cell's text into a picture index. This is what lets one delegate
    // serve two grids with different codes: numbers in the status grid, letters in the error log.
    DelegateImagem(std::function<int(const QString &)> imagem, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_imagem(std::move(imagem))
    {
    }
    // Lets the style paint an empty item first, so that selection and focus look as in the other
    // columns, and then puts the picture on top.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem fundo = option;
        initStyleOption(&fundo, index);
        // initStyleOption has just copied the cell's text into the option. Without clearing it
        // here, the raw code would be painted beneath the picture.
        fundo.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &fundo, painter);
        const QPixmap figura = imagemStatus(m_imagem(index.data().toString()));
        // With no picture the cell keeps its background alone. Otherwise the picture is centred
        // vertically: 16 pixels high in a row centred on y = 50, it starts at y = 42.
        if (!figura.isNull())
            painter->drawPixmap(option.rect.left() + 10, option.rect.center().y() - figura.height() / 2, figura);
    }

private:
    std::function<int(const QString &)> m_imagem;
};

// Puts up to three controls in a titled row. The first has stretch 0 and keeps its own width while
// the others share what is left; null ones are skipped. Adding a control to the layout makes it a
// child of the box, wherever it was before.
QGroupBox *grupo(const QString &titulo, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr)
{
    auto *caixa = new QGroupBox(titulo);
    auto *layout = new QHBoxLayout(caixa);
    for (QWidget *w : { a, b, c }) {
        if (w)
            layout->addWidget(w, w == a ? 0 : 1);
    }
    return caixa;
}

} // namespace

// Order matters here: the module comes before the pages that read its datasets, and the signals
// are connected last, so that the initial setChecked calls do not load the file list while the
// screen is half built.
TelaGeradorXml::TelaGeradorXml(core::Tdm &dm, const CriaModulo &criaModulo, const LeiauteTela &leiaute, QWidget *parent)
    : GeneratorScreenWithView(dm, PeriodosGerador(), u"Gerar somente registros do Mês (RemessaPlanoDeContas)"_s, parent)
{
    setObjectName(leiaute.nome);
    setWindowTitle(u"Gerar Arquivos para o SIGFIS"_s);
    // Decides who gives the print button back after a stop: when set, executa does it once the run
    // has ended; when not set, BitPararClick does it at once.
    m_imprimirAposGeracao = leiaute.imprimirAposGeracao;
    // FormCreate: the data module (the permission module is the base's).
    m_DMGeraXML = criaModulo(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title());
    TabGeracao = criaAbaGeracao(leiaute);
    // Entries of status E get picture 2, the one of a file written with errors; any other status
    // gets picture 4, the warning.
    createErrorPage({ u"Filtrar por: "_s, u"ComboXML"_s, u"btnVisualizar"_s, u"Memo3"_s }, m_DMGeraXML->cdsXMLErros(),
        new DelegateImagem([](const QString &status) { return status == u"E" ? 2 : 4; }, nullptr));
    // Needed by the KeyPress branch of eventFilter, which updates the shown cell when the user
    // moves through the log with the keyboard.
    errorPage().grid()->installEventFilter(this);
    createFileListPage(criaGrupos(leiaute.grupoPPA), 330); // four columns
    addPages(TabGeracao, u"Escolha os Arquivos"_s);
    layout->addWidget(pages(), 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btnGeraArq = makeButton(u"btnGeraArq"_s, u"Gerar Arquivos XML"_s);
    rodape->addWidget(btnGeraArq);
    rodape->addWidget(stopButton());
    layout->addLayout(rodape);

    // Hidden options: carried for the data module and the next opening.
    const GeneratorInputs &e = inputs();
    // A child widget hidden explicitly stays hidden when its parent is shown, so these controls
    // never appear through the screen being opened, yet they still hold values that can be read
    // and set.
    for (QWidget *oculto : std::initializer_list<QWidget *> { e.relatedAccountsOnly, e.noBidNumber, e.noContractNumber,
             e.onlyFilled, e.monthOnly, e.actsFromJanuary, e.validTaxIdsOnly, e.bidNumberBy[0], e.bidNumberBy[1],
             e.contractNumberBy[0], e.contractNumberBy[1] })
        oculto->hide();
    e.relatedAccountsOnly->setChecked(true);
    e.monthOnly->setChecked(true);
    // Radio buttons with the same parent exclude one another by default, so among siblings
    // checking contractNumberBy[0] would uncheck bidNumberBy[0]. With exclusivity off each keeps
    // its own state, and code that checks one of a pair must also uncheck the other.
    for (QRadioButton *escolha : { e.bidNumberBy[0], e.bidNumberBy[1], e.contractNumberBy[0], e.contractNumberBy[1] })
        escolha->setAutoExclusive(false);
    e.bidNumberBy[0]->setChecked(true);
    e.contractNumberBy[0]->setChecked(true);

    connect(btnGeraArq, &QPushButton::clicked, this, &TelaGeradorXml::btnGeraArqClick);
    connect(stopButton(), &QPushButton::clicked, this, &TelaGeradorXml::BitPararClick);
    connect(fileListPage().checkAllBox(), &QCheckBox::clicked, this, &TelaGeradorXml::CheckBoxXMLClick);
    // The group boxes use toggled, which also fires on setChecked, so a change made by LeINI or
    // AplicaPermissoes reloads the list too. The check-all box above uses clicked, which answers
    // to the user alone.
    connect(ckOrcamento, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    connect(ckContabil, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    if (ckPPA)
        connect(ckPPA, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    connect(errorPage().printButton(), &QPushButton::clicked, this, &TelaGeradorXml::btnVisualizarClick);
}

TelaGeradorXml::~TelaGeradorXml()
{
    // FormDestroy: the grids let go of the data module's datasets first.
    GridArquivos->setModel(nullptr);
    // The model reads the module's dataset, so it must go while the module still exists, and only
    // after the grid has dropped it.
    m_modeloStatus.reset();
    errorPage().release();
}

// Builds the first tab from top to bottom: title, inputs, choice boxes, status grid, legend and
// progress bars. The status model reads mtbGerando, so m_DMGeraXML must already be set.
QWidget *TelaGeradorXml::criaAbaGeracao(const LeiauteTela &leiaute)
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabGeracao"_s);
    auto *layout = new QVBoxLayout(aba);
    if (!leiaute.cabecalho.isEmpty()) {
        auto *titulo = new QLabel(leiaute.cabecalho);
        titulo->setStyleSheet(u"font: bold 11pt;"_s);
        layout->addWidget(titulo);
    }

    const GeneratorInputs &e = inputs();
    layout->addWidget(&inputs());
    for (const auto &[controle, nome] : std::initializer_list<std::pair<QWidget *, QString>> {
             { e.startDate, u"edDtInicio"_s }, { e.chooseEntity, u"btnEntidade"_s }, { e.entityName, u"lblNome"_s },
             { e.chooseDestination, u"btnDestino"_s } })
        controle->setObjectName(nome);
    e.cpf->setToolTip(u"Informe um CPF válido."_s);
    e.startDate->setToolTip(u"Informar a Data de Inicio do Mandato do Ordenador/Responsável"_s);
    e.folder->setToolTip(u"Local onde os arquivos serão salvos"_s);
    e.unit->setToolTip(u"Informe a Unidade Gestora desta geração.\n\nObs.: Esta informação é parametrizada em \n"
                       "Relacionamentos > Entidades Contábeis"_s);
    e.destination->setToolTip(u"Informe a Unidade Destino para as licitações quando a Entidade contabil\nfor "
                              "diferente de \"1\"."_s);

    // These controls were created inside inputs(); placing them in the boxes below moves them to
    // new parents, while the pointers in GeneratorInputs stay valid for the rest of the class.
    auto *escolhas = new QGridLayout;
    // Two rows of choices, so that the status grid keeps room for its rows.
    escolhas->addWidget(grupo(u"  Salvo Arquivos em:  "_s, e.folder, e.chooseFolder), 0, 0);
    escolhas->addWidget(grupo(u"  Unidade Gestora:  "_s, e.unit), 0, 1);
    escolhas->addWidget(grupo(u"  Entidade Contábil:  "_s, e.entity, e.chooseEntity, e.entityName), 1, 0);
    escolhas->addWidget(grupo(u"  Unidade Destino:  "_s, e.destination, e.chooseDestination, e.destinationName), 1, 1);
    layout->addLayout(escolhas);

    GridArquivos = makeGrid(u"GridArquivos"_s);
    GridArquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_modeloStatus = std::make_unique<platform::ui::DatasetTableModel>(m_DMGeraXML->mtbGerando());
    platform::ui::bindGrid(*GridArquivos, *m_modeloStatus);
    // Hidden columns, widths and delegates are set by column number, so they are applied again
    // whenever the model resets. The binding above happened before this connection, hence the
    // direct call that follows.
    connect(m_modeloStatus.get(), &QAbstractItemModel::modelReset, this, &TelaGeradorXml::mostraColunasStatus);
    mostraColunasStatus();
    layout->addWidget(GridArquivos, 1);

    auto *legenda = new QWidget;
    legenda->setObjectName(u"pStatus"_s);
    auto *itens = new QHBoxLayout(legenda);
    const QStringList textos { u"Preenchendo Arquivo"_s, u"Gerado com Sucesso"_s, u"Dados incorretos no arquivo"_s,
        u"Nenhuma Informação Encontrada"_s };
    // Each number is both the picture index and the position in textos, so the layout's legend may
    // hold only 0 to 3. Status 4, a file not generated, has no text here.
    for (const int status : leiaute.legenda) {
        auto *figura = new QLabel;
        figura->setPixmap(imagemStatus(status));
        itens->addWidget(figura);
        itens->addWidget(new QLabel(textos.at(status)));
    }
    itens->addStretch();
    errorCounter()->setText(u"..."_s);
    itens->addWidget(errorCounter());
    layout->addWidget(legenda);

    // Both bars sit in one panel so that reiniciaPainelProgresso can hide and show them together.
    pBase = new QWidget;
    pBase->setObjectName(u"pBase"_s);
    auto *barras = new QVBoxLayout(pBase);
    GParte = new QProgressBar;
    GTodos = new QProgressBar;
    barras->addWidget(GParte);
    barras->addWidget(GTodos);
    layout->addWidget(pBase);
    return aba;
}

// Creates the group boxes, all checked. ckPPA is created only for a layout with a separate PPA
// group, and the other methods test that pointer to tell the two layouts apart; without it the
// budget box covers the PPA as its caption says.
QList<QCheckBox *> TelaGeradorXml::criaGrupos(bool grupoPPA)
{
    ckOrcamento = new QCheckBox(grupoPPA ? u"Orçamento"_s : u"Orçamento e PPA"_s);
    ckOrcamento->setObjectName(u"ckOrcamento"_s);
    ckContabil = new QCheckBox(u"Contábil"_s);
    ckContabil->setObjectName(u"ckContabil"_s);
    ckOrcamento->setChecked(true);
    ckContabil->setChecked(true);
    if (!grupoPPA)
        return { ckOrcamento, ckContabil };
    ckPPA = new QCheckBox(u"PPA"_s);
    ckPPA->setObjectName(u"ckPPA"_s);
    ckPPA->setChecked(true);
    return { ckContabil, ckOrcamento, ckPPA };
}

void TelaGeradorXml::mostraColunasStatus()
{
    static const QStringList visiveis = { u"Icon"_s, u"Nome"_s, u"Data"_s, u"Tamanho"_s };
    for (int coluna = 0; coluna < m_modeloStatus->columnCount(); ++coluna) {
        platform::data::Field *campo = m_modeloStatus->field(coluna);
        // A column without a field gets an empty name, which is not among the visible ones, so it
        // is hidden and campo is not used further down.
        const QString nome = campo ? campo->fieldName() : QString();
        GridArquivos->setColumnHidden(coluna, !visiveis.contains(nome));
        // Clears what an earlier pass may have set, in case the icon column now has another
        // position.
        GridArquivos->setItemDelegateForColumn(coluna, nullptr);
        if (nome == u"Nome") {
            campo->setDisplayLabel(u"Arquivo"_s);
            GridArquivos->setColumnWidth(coluna, 420);
        }
        if (nome == u"Icon") {
            GridArquivos->setColumnWidth(coluna, 30);
            GridArquivos->setItemDelegateForColumn(coluna,
                new DelegateImagem(
                    [](const QString &icone) {
                        // A row that has no icon yet counts as in progress: an empty text gives 0,
                        // "3" gives 3, and a text that is not a number gives -1, which is outside
                        // the picture indexes.
                        if (icone.isEmpty())
                            return 0;
                        bool ok = false;
                        const int valor = icone.toInt(&ok);
                        return ok ? valor : -1;
                    },
                    GridArquivos));
        }
    }
}

QString TelaGeradorXml::prefixoTitulo() const
{
    return u"Gerador XML -  "_s;
}

// The settings come first because the group boxes decide which files are listed. The list is then
// filled explicitly: toggled stays silent when a saved choice equals the box's present state, and
// LeINI alone might load nothing.
void TelaGeradorXml::leEscolhas()
{
    LeINI();
    CarregaListaArquivos();
    CheckBoxXMLClick();
}

void TelaGeradorXml::LeINI()
{
    platform::os::IniFile ini(arquivoINI());
    const ConfiguracaoGerador c = LeConfiguracaoGerador(ini);
    mostraConfiguracao(c);
    ckContabil->setChecked(c.CKCONTABIL);
    ckOrcamento->setChecked(c.CKORCAMENTO);
    // Settings that hold no PPA choice leave the box checked.
    if (ckPPA)
        ckPPA->setChecked(c.CKPPA.value_or(true));
}

// Collects the screen's values, but reads the saved settings before overwriting them, since the
// disabled groups take their values from there.
void TelaGeradorXml::GravaINI()
{
    ConfiguracaoGerador c;
    leConfiguracao(c);
    platform::os::IniFile ini(arquivoINI());
    // A group the user's rights keep disabled keeps the choice saved by a session that could change it.
    const ConfiguracaoGerador salva = LeConfiguracaoGerador(ini);
    // isEnabledTo the parent looks at the box's own state, so a screen or page disabled as a whole
    // does not count as a missing right. Example: AplicaPermissoes left the box disabled and
    // unchecked while the settings say true; true is written back, not false.
    const auto grupo = [](const QCheckBox *caixa, bool salvo) {
        return caixa->isEnabledTo(caixa->parentWidget()) ? caixa->isChecked() : salvo;
    };
    c.CKCONTABIL = grupo(ckContabil, salva.CKCONTABIL);
    c.CKORCAMENTO = grupo(ckOrcamento, salva.CKORCAMENTO);
    if (ckPPA)
        c.CKPPA = grupo(ckPPA, salva.CKPPA.value_or(true));
    GravaConfiguracaoGerador(ini, c);
}

void TelaGeradorXml::CarregaListaArquivos()
{
    // The 2024 list takes its flags in the order budget, PPA, accounting, which is not the order
    // criaGrupos returns the boxes in. Filling and marking are separate steps: both callers follow
    // with CheckBoxXMLClick.
    fileListPage().fill(ckPPA ? ListaArquivos2024(ckOrcamento->isChecked(), ckPPA->isChecked(), ckContabil->isChecked())
                              : ListaArquivos(ckOrcamento->isChecked(), ckContabil->isChecked()));
}

// Slot of every group box, not of ckContabil alone.
void TelaGeradorXml::ckContabilClick()
{
    CarregaListaArquivos();
    CheckBoxXMLClick();
}

void TelaGeradorXml::CheckBoxXMLClick()
{
    fileListPage().checkAll();
}

// Starts from no rights and gives them back only when CONTAS is granted. It ends with the boxes
// all checked or all unchecked, so saved choices loaded before this call are lost.
void TelaGeradorXml::AplicaPermissoes()
{
    QList<QCheckBox *> caixas = { ckOrcamento, ckContabil };
    if (ckPPA)
        caixas << ckPPA;
    for (QCheckBox *caixa : std::as_const(caixas)) {
        caixa->setChecked(false);
        caixa->setEnabled(false);
    }
    if (m_permissao->Verifica_permissao(u"CONTAS"_s)) {
        for (QCheckBox *caixa : std::as_const(caixas)) {
            caixa->setEnabled(true);
            caixa->setChecked(true);
        }
    }
}

// Reads the list's present check states, not a copy taken when the run began. A name that is not
// listed gives the same answer as one that is not checked.
bool TelaGeradorXml::arquivoMarcado(const QString &nome) const
{
    const QListWidget &lista = *fileListPage().list();
    for (int indice = 0; indice < lista.count(); ++indice) {
        const QListWidgetItem *item = lista.item(indice);
        if (item->checkState() == Qt::Checked && item->text().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// --- Entity and destination ---

void TelaGeradorXml::EdEmpresaExit()
{
    saiEntidade();
}

void TelaGeradorXml::btnEntidadeClick()
{
    escolheEntidade();
}

void TelaGeradorXml::EdDestinoExit()
{
    saiDestino();
}

void TelaGeradorXml::btnDestinoClick()
{
    escolheDestino();
}

void TelaGeradorXml::btnAbrirClick()
{
    escolheCaminho();
}

// --- The run ---

// A user limited to some entities produces files only for one of those and for its managing unit: the settings
// file or a typed code may name others.
bool TelaGeradorXml::escolhaPermitida()
{
    // False here means that the user is not limited to certain entities, and no query is needed.
    if (!m_permissao->Verifica_Permissao_Entidade())
        return true;
    m_consulta.close();
    m_consulta.setSql(m_permissao->Get_Select_Entidade(QString()));
    m_consulta.open();
    bool entidade = false;
    bool unidade = false;
    for (m_consulta.first(); !m_consulta.eof(); m_consulta.next()) {
        // Both sides are trimmed, so padding in the column or blanks typed by the user do not
        // cause a refusal. The flags can only turn true, which makes the order of the rows
        // irrelevant; a query without rows refuses.
        const bool mesmaUnidade
            = m_consulta.fieldByName(u"CODAUDESP"_s).asString().trimmed() == inputs().unit->text().trimmed();
        unidade = unidade || mesmaUnidade;
        entidade = entidade
            || m_consulta.fieldByName(u"EMPRESA"_s).asString().trimmed() == inputs().entity->text().trimmed();
    }
    m_consulta.close();
    // When both codes are refused, the message is about the unit alone.
    if (!unidade) {
        mostraRecusa({ u"A Unidade Gestora informada não pertence a uma Entidade Contábil liberada para o usuário!"_s,
            MessageType::Information, u"edUnidade"_s });
        return false;
    }
    if (!entidade) {
        mostraRecusa({ u"A Entidade Contábil informada não está liberada para o usuário!"_s, MessageType::Information,
            u"edEmpresa"_s });
        return false;
    }
    return true;
}

// Each check ends the click by itself, and nothing is copied into the module until all have
// passed. VerificaEscolhas gives a reason when it refuses and nothing when the choices may go on.
void TelaGeradorXml::btnGeraArqClick()
{
    // A run processes window messages, so a click can arrive before the previous call of this slot
    // has returned.
    if (m_executando)
        return;
    pages()->setCurrentIndex(0);
    const GeneratorInputs &e = inputs();
    const QString pasta = e.folder->text();
    EscolhasGeracao escolhas { e.period->currentIndex() < 0 ? QString() : e.period->currentText(), e.name->text(),
        e.cpf->text(), pasta, e.entity->text(), e.destination->text(), e.unit->text(), fileListPage().checkedCount() };
    if (const auto motivo = VerificaEscolhas(escolhas, EstadoPasta::de(pasta))) {
        mostraRecusa(*motivo);
        return;
    }
    if (!escolhaPermitida())
        return;
    if (m_escolha->travaDiarioForaDoExercicio(Mexer.toInt()))
        return;
    // The first two characters are the period's code: "01 - Janeiro" gives 01 and skips the test,
    // while 13 goes on only when VerificaSeExisteEncerramento finds the closing entries.
    if (e.period->currentText().left(2) == u"13" && !m_DMGeraXML->VerificaSeExisteEncerramento(e.unit->text()))
        return;
    executa();
}

// Runs the generator once and shows its outcome: silence after a stop, the error log after a run
// with errors, or the success message with the output folder.
void TelaGeradorXml::executa()
{
    ZeraProgresso();
    PreencheFiltroTela();
    bool interrompida = false;
    // The user's stop is caught here, so executaGeracao sees a normal return and not a failure.
    // Any other exception passes through to it.
    const auto geracao = [this, &interrompida] {
        try {
            m_DMGeraXML->GeraArquivosXML();
        } catch (const GeracaoInterrompida &) {
            interrompida = true;
        }
    };
    const bool aberta = executaGeracao(geracao, [this](bool concluida) {
        if (concluida)
            MostraProgresso();
        // Enabled again on success and on failure alike, because desabilitaBotoes turned it off
        // when the run started.
        btnGeraArq->setEnabled(true);
        // A writer that failed left its entry (and where its partial file is) in the log: shown before the
        // error itself is.
        if (!concluida && m_DMGeraXML->ComErro)
            mostraLogDeErros();
    });
    if (!aberta)
        return;
    // A stop asked for between two files ends the run as well: no result message then.
    if (interrompida || m_DMGeraXML->Parar) {
        if (m_imprimirAposGeracao)
            errorPage().printButton()->setEnabled(true);
        return;
    }
    if (m_DMGeraXML->ComErro) {
        avisa(MessageType::Warning, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
        mostraLogDeErros();
    } else {
        avisa(MessageType::Information,
            u"Operação Concluida com Sucesso!\n\nArquivos Gerados em: "_s + m_DMGeraXML->_FiltroTela._EdCaminho);
        // The user may have changed tabs during the run, so the first one is selected before the
        // error tab disappears.
        pages()->setCurrentIndex(0);
        pages()->setTabVisible(pages()->indexOf(&errorPage()), false);
        errorPage().printButton()->setVisible(false);
    }
}

// The tab is made visible before it is selected, because an earlier successful run hides it. The
// button needs both calls: desabilitaBotoes disabled it and hid it.
void TelaGeradorXml::mostraLogDeErros()
{
    pages()->setTabVisible(pages()->indexOf(&errorPage()), true);
    pages()->setCurrentWidget(&errorPage());
    errorPage().printButton()->setEnabled(true);
    errorPage().printButton()->setVisible(true);
}

void TelaGeradorXml::PreencheFiltroTela()
{
    // A reference to the module's own filter: the run works on these copied values, so later edits
    // on the screen do not change them. _Empresa is set last and therefore holds the entity
    // field's text whatever preencheFiltro put there.
    TFiltroTela &f = m_DMGeraXML->_FiltroTela;
    preencheFiltro(f);
    f._Empresa = inputs().entity->text();
}

void TelaGeradorXml::ZeraProgresso()
{
    for (QProgressBar *barra : { GParte, GTodos }) {
        // With minimum and maximum both 0, a Qt bar shows a busy indicator until real limits
        // arrive. repaint draws it at once, since the run starts before control returns to the
        // event loop.
        barra->setMaximum(0);
        barra->setValue(0);
        barra->repaint();
    }
}

void TelaGeradorXml::MostraProgresso()
{
    // Without an open main query there is no record position to show, and the bars keep their last
    // state.
    if (!m_DMGeraXML || !m_DMGeraXML->qryAux().active())
        return;
    // The maximum goes first because a bar ignores values beyond its range: with a maximum of 10
    // left over, setValue(50) would have no effect.
    GTodos->setMaximum(m_DMGeraXML->_GTodosMaximum);
    GTodos->setValue(m_DMGeraXML->_GtodosPosition);
    GParte->setMaximum(m_DMGeraXML->_GPartesMaximum);
    GParte->setValue(m_DMGeraXML->_GPartesPosition);
    pBase->repaint();
    processaMensagens();
}

void TelaGeradorXml::BitPararClick()
{
    // One button has two roles, and its caption tells them apart: changing or translating "Fechar"
    // means changing this test too. While m_executando is set, the click is a stop request
    // whatever the caption says.
    if (stopButton()->text() == u"Fechar" && !m_executando) {
        fechaTela();
        return;
    }
    // Nothing is interrupted at this point; the run goes on until the generator looks at the flag.
    m_DMGeraXML->Parar = true;
    stopButton()->setEnabled(true);
    // Left out only when m_imprimirAposGeracao is set and a run is active; executa then enables
    // the button after the run has stopped.
    if (!m_imprimirAposGeracao || !m_executando)
        errorPage().printButton()->setEnabled(true);
}

void TelaGeradorXml::pedeParada()
{
    m_DMGeraXML->Parar = true;
}

bool TelaGeradorXml::eventFilter(QObject *watched, QEvent *event)
{
    if (adiaFechamentoDaJanelaPrincipal(watched, event))
        return true;
    if (watched == errorPage().grid()) {
        // The filter sees the key before the grid does. The zero timer postpones the update until
        // the grid has moved its current cell, so the new cell is shown and not the one just left.
        // The event itself still goes on to the grid.
        if (event->type() == QEvent::KeyPress)
            QTimer::singleShot(0, &errorPage(), &ErrorLogPage::showCurrentCell);
    } else if (moveFocoPorTecla(event)) {
        // The period list keeps its keys while it is open.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TelaGeradorXml::ComboFiltroErroChange()
{
    errorPage().applyFilters();
}

void TelaGeradorXml::btnVisualizarClick()
{
    abreAguarde(u"Aguarde..."_s);
    // Must precede the preview: it fills the report's labels and binds its pipeline to the error
    // log. The returned header is not needed here.
    m_DMGeraXML->PreencheCabecalhoErros(inputs().entity->text());
    // The error report's own preview: maximized at 100 per cent, whatever MIRU.INI sets for report models. The
    // wait window stays up under it and goes when the preview is closed.
    const QScopeGuard fecha([this] { fechaAguarde(); });
    platform::report::previewReport(m_DMGeraXML->Relatorio, windowTitle(), this, 100);
}

// --- The generator view ---

void TelaGeradorXml::reiniciaPainelProgresso()
{
    pBase->hide();
    pBase->repaint();
    pBase->show();
    // Painted immediately, because the run occupies the interface thread and an ordinary update
    // would wait for the next round of messages.
    pBase->repaint();
}

void TelaGeradorXml::desabilitaBotoes()
{
    // The way back depends on how the run ends: executa enables generation again, and
    // mostraLogDeErros brings back the print button when there are errors to show.
    btnGeraArq->setEnabled(false);
    errorPage().printButton()->setEnabled(false);
    errorPage().printButton()->setVisible(false);
}

void TelaGeradorXml::habilitaGeracao()
{
    btnGeraArq->setEnabled(true);
}

void TelaGeradorXml::mostraAguarde()
{
    // A run's wait window has no caption.
    abreAguarde(QString());
}

void TelaGeradorXml::processaMensagens()
{
    // This is what lets a stop click get through during a run. It also delivers every other
    // pending event, so slots of this screen can run in the middle of a generation and must check
    // m_executando where that matters.
    QCoreApplication::processEvents();
}

} // namespace sigfis::xml
