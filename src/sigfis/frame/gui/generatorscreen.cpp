/*
 * Runs the life of a generator screen: it wires the inputs to their look-ups, loads the choices on
 * first show, moves settings between the widgets and a ConfiguracaoGerador, and guards a running
 * generation against being closed. A layout creates the error and file list pages, then calls
 * addPages, and FormShow follows on the first show. During executaGeracao, m_executando makes a
 * close of the screen or of its window ask the run to stop and set m_fecharAoTerminar. The close
 * is then carried out from the event loop once the run has ended.
 */
#include "sigfis/frame/gui/generatorscreen.h"

#include "sigfis/frame/gui/escolhaentidade.h"

#include "controls/dateedit.h"
#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/sharedmodules.h"
#include "core/gui/helpers/generalwidgets.h"
#include "core/gui/overlays/aguarde.h"
#include "platform/data/clientdataset.h"
#include "platform/ui/datasettablemodel.h"
#include "platform/ui/gui/datasetgridbinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::Dialogs;

namespace sigfis {

// Indexes 0 to 3 have fixed pictures and 4 takes the one the caller passes, so 2 gives the
// critical icon and 4 gives `quinta`. Other values, such as -1 or 5, give an empty icon.
QIcon figuraStatus(int indice, QStyle::StandardPixmap quinta)
{
    const QStyle::StandardPixmap figuras[] = { QStyle::SP_BrowserReload, QStyle::SP_DialogApplyButton,
        QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation, quinta };
    if (indice < 0 || indice > 4)
        return {};
    return QApplication::style()->standardIcon(figuras[indice]);
}

namespace {

QLabel *titleBar()
{
    auto *title = new QLabel;
    title->setObjectName(u"pTitulo"_s);
    title->setStyleSheet(u"background: rgb(64,128,128); color: white; font: bold 12pt; padding: 6px;"_s);
    return title;
}

QPlainTextEdit *sqlMemoOn(QWidget *page)
{
    page->setObjectName(u"TabSQL"_s);
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(u"Memo1"_s);
    memo->setReadOnly(true);
    (new QVBoxLayout(page))->addWidget(memo);
    return memo;
}

QLabel *errorCounterLabel()
{
    auto *counter = new QLabel;
    counter->setObjectName(u"LabContaErros"_s);
    counter->setStyleSheet(u"color: red; font-weight: bold;"_s);
    return counter;
}

} // namespace

// The SQL memo is built on m_sqlPage, so that member has to be initialised before m_sql; the order
// of declaration in the class decides this, not the order of this list.
GeneratorScreen::GeneratorScreen(
    core::Tdm &dm, const QStringList &periods, const QString &monthOnlyText, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_permissao(std::make_unique<core::TDmPermissao>(dm.QrAtualiza, dm.CdsAux))
    , m_inputs(new GeneratorInputs(periods, monthOnlyText))
    , m_title(titleBar())
    , m_pages(new QTabWidget)
    , m_sqlPage(new QWidget)
    , m_sql(sqlMemoOn(m_sqlPage))
    , m_stop(makeButton(u"BitParar"_s, u"Fechar"_s))
    , m_errorCounter(errorCounterLabel())
{
    m_consulta.setConnection(&dm.Conexao);
    m_pages->setObjectName(u"PageGeral"_s);
    // Until the layout placed them, the parts are the screen's.
    for (QWidget *part :
        std::initializer_list<QWidget *> { m_inputs, m_title, m_pages, m_sqlPage, m_stop, m_errorCounter })
        part->setParent(this);

    const GeneratorInputs &c = *m_inputs;
    // The helper gets the widget pointers by value but keeps references to the two look-up
    // functions, the data module and the query, so it must not outlive the screen.
    m_escolha = std::make_unique<EscolhaEntidade>(m_dm, *m_permissao, m_consulta,
        ControlesEntidade {
            c.entity, c.entityName, c.name, c.cpf, c.startDate, c.unit, c.destination, c.destinationName },
        this, localizaEmpresa, localizaDestino);
    connect(c.chooseFolder, &QPushButton::clicked, this, &GeneratorScreen::escolheCaminho);
    connect(c.chooseEntity, &QPushButton::clicked, this, &GeneratorScreen::escolheEntidade);
    connect(c.chooseDestination, &QPushButton::clicked, this, &GeneratorScreen::escolheDestino);
    // editingFinished comes when the input loses the focus or Enter reaches it, not from setText,
    // so filling the input from code starts no look-up.
    connect(c.entity, &QLineEdit::editingFinished, this, &GeneratorScreen::saiEntidade);
    connect(c.destination, &QLineEdit::editingFinished, this, &GeneratorScreen::saiDestino);
}

GeneratorScreen::~GeneratorScreen()
{
    // Losing the focus while the window goes away must not look an entity or destination up any more.
    for (QLineEdit *input : { m_inputs->entity, m_inputs->destination })
        disconnect(input, nullptr, this, nullptr);
}

void GeneratorScreen::createErrorPage(
    const ErrorLogPage::Names &names, platform::data::ClientDataSet &errors, QStyledItemDelegate *status)
{
    m_errorPage = new ErrorLogPage(names, errors, status, this);
}

void GeneratorScreen::createFileListPage(const QList<QCheckBox *> &groups, int columnWidth)
{
    m_fileListPage = new FileListPage(groups, columnWidth, this);
}

// Call createErrorPage and createFileListPage first: their pages are added here, and FormShow
// later uses them without a null check.
void GeneratorScreen::addPages(QWidget *generationPage, const QString &fileListCaption)
{
    m_pages->addTab(generationPage, u"Geração de Arquivos"_s);
    m_pages->addTab(m_errorPage, u"Log de Erros"_s);
    m_pages->addTab(m_fileListPage, fileListCaption);
    m_pages->addTab(m_sqlPage, u"SQL dos Arquivos"_s);
    // The screen is whole now: Enter, Down and Up move between the inputs (the layout's key filter).
    for (QWidget *input : m_inputs->keyedInputs())
        input->installEventFilter(this);
}

// Runs `geracao` and calls `terminou` with true when it returns or false when it throws; the
// exception then goes on to the caller. A result of false means the generation finished but a
// close is pending, so the caller should not go on working with the screen.
bool GeneratorScreen::executaGeracao(
    const std::function<void()> &geracao, const std::function<void(bool concluida)> &terminou)
{
    m_executando = true;
    try {
        geracao();
    } catch (...) {
        // The flag drops before `terminou` runs, so a close from within that callback is no longer
        // postponed.
        m_executando = false;
        terminou(false);
        // The zero timer leaves the close to the event loop, after the exception has left this
        // function. With the screen as its context, the timer does nothing if the screen is
        // destroyed before then.
        if (m_fecharAoTerminar)
            QTimer::singleShot(0, this, [this] { fechaDepoisDaExecucao(); });
        throw;
    }
    m_executando = false;
    terminou(true);
    if (m_fecharAoTerminar) {
        QTimer::singleShot(0, this, [this] { fechaDepoisDaExecucao(); });
        return false;
    }
    return true;
}

void GeneratorScreen::abreAguarde(const QString &texto)
{
    // The window is created on the first call and only hidden between runs, so the exceptions for
    // the stop button and the frame are set once.
    if (!m_aguarde) {
        m_aguarde = std::make_unique<Tfrmaguarde>(this);
        // The run goes on under the window: its stop button stops it, and so does closing the screen, which waits
        // for the run to stop.
        m_aguarde->letThrough(m_stop);
        m_aguarde->letFrameThrough();
    }
    m_aguarde->lblCaption->setText(texto);
    m_aguarde->show();
}

void GeneratorScreen::escondeAguarde()
{
    if (m_aguarde)
        m_aguarde->hide();
}

void GeneratorScreen::FormShow()
{
    m_pages->setCurrentIndex(0);
    m_pages->setTabVisible(m_pages->indexOf(m_sqlPage), false);
    m_pages->setTabVisible(m_pages->indexOf(m_errorPage), false);
    if (!m_dm.QrCliente.active())
        m_dm.QrCliente.open();
    Mexer = m_dm.QrCliente.fieldByName(u"MEXER"_s).asString();
    m_title->setText(prefixoTitulo() + Mexer);
    // The choices are loaded before the rights are applied, so loading cannot undo what the rights
    // changed, and before the debug folder, which replaces the loaded one.
    leEscolhas();
    m_permissao->InserePermissao();
    // In design mode and for MASTER the rights step is skipped. The file list page then gets no
    // reason text, and noGroupLeftReason() stays empty.
    if (!core::PermissaoModoDesign && core::UsuarioLogin != u"MASTER") {
        AplicaPermissoes();
        m_fileListPage->explainNoGroupLeft(core::UsuarioLogin);
    }
    if (modoDebug()) {
        m_inputs->folder->setText(pastaDebug());
        m_pages->setTabVisible(m_pages->indexOf(m_sqlPage), true);
    }
}

QString GeneratorScreen::arquivoINI()
{
    return core::RetornaCaminho(u"D"_s) + u"KAVOQZPARAM.INI"_s;
}

// Any one of three things is enough: the data module's AbreDesenv flag, the marker file in the
// program folder, or the ARQUIVO_DEBUG setting. The program folder is joined to the file name as
// it is, so it must end with a separator.
bool GeneratorScreen::modoDebug()
{
    const QString arquivo = u"kavo_debug.config"_s;
    core::Tdm *central = core::dm();
    if ((central && central->AbreDesenv) || QFileInfo::exists(core::hostEnvironment().programFolder + arquivo))
        return true;
    const QString chave = core::installationSetting(u"ARQUIVO_DEBUG"_s, QString()).trimmed();
    if (chave.isEmpty())
        return false;
    const QFileInfo informacao(chave);
    // The setting may name a folder, which must contain the marker file, or a file of any name,
    // which only has to exist. A path that does not exist gives false.
    return informacao.isDir() ? QFileInfo::exists(QDir(chave).filePath(arquivo)) : informacao.isFile();
}

QString GeneratorScreen::pastaDebug()
{
    const QString pasta = QDir::homePath() + u"/KAVO_QZ/"_s;
    // A run refuses a destination folder that does not exist.
    QDir().mkpath(pasta);
    return pasta;
}

// Copies a configuration into the widgets; leConfiguracao is the way back, so a new option has to
// be added to both.
void GeneratorScreen::mostraConfiguracao(const ConfiguracaoGerador &c)
{
    const GeneratorInputs &t = *m_inputs;
    // An empty name leaves the one on the screen; the other texts are overwritten even when empty.
    if (!c.NOME.isEmpty())
        t.name->setText(c.NOME);
    t.cpf->setText(c.CPF);
    t.startDate->setDateText(c.DATA);
    t.folder->setText(c.CAMINHO);
    t.unit->setText(c.UNIDADE);
    // The stored name is set together with the code, because setText does not start the look-up
    // that would fill it in.
    t.entity->setText(c.COD_ENT);
    t.entityName->setText(c.NOME_ENT);
    QStringList periodos;
    for (int item = 0; item < t.period->count(); ++item)
        periodos << t.period->itemText(item);
    t.period->setCurrentIndex(IndicePeriodo(periodos, c));
    t.destination->setText(c.COD_DESTINO);
    t.destinationName->setText(c.NOME_DESTINO);
    t.onlyFilled->setChecked(c.CHEIO);
    t.noBidNumber->setChecked(c.CHLICITACAO);
    t.noContractNumber->setChecked(c.CHCONTRATO);
    t.relatedAccountsOnly->setChecked(c.RELACIONA);
    t.monthOnly->setChecked(c.CONTACONTMES);
    // Unchecking the checked button of an exclusive pair is refused, so both forms of the pairs end alike.
    t.contractNumberBy[0]->setChecked(c.RGCONTR == 0);
    // A value other than 0 or 1 asks both buttons of the pair to uncheck, which leaves an
    // exclusive pair as it was.
    t.contractNumberBy[1]->setChecked(c.RGCONTR == 1);
    t.bidNumberBy[0]->setChecked(c.RGLICIT == 0);
    t.bidNumberBy[1]->setChecked(c.RGLICIT == 1);
    t.actsFromJanuary->setChecked(c.CKPARTIR01);
}

void GeneratorScreen::leConfiguracao(ConfiguracaoGerador &c) const
{
    const GeneratorInputs &t = *m_inputs;
    c.NOME = t.name->text();
    c.CPF = t.cpf->text();
    c.DATA = t.startDate->DateText();
    c.CAMINHO = t.folder->text();
    c.UNIDADE = t.unit->text();
    c.COD_ENT = t.entity->text();
    c.NOME_ENT = t.entityName->text();
    c.COMBOMES = t.period->currentIndex();
    // With no period chosen the index is -1 and the code stays empty, so CodigoPeriodo is not
    // called without a choice.
    c.PERIODO = t.period->currentIndex() < 0 ? QString() : CodigoPeriodo(t.period->currentText());
    c.COD_DESTINO = t.destination->text();
    c.NOME_DESTINO = t.destinationName->text();
    c.CHEIO = t.onlyFilled->isChecked();
    c.CHLICITACAO = t.noBidNumber->isChecked();
    c.CHCONTRATO = t.noContractNumber->isChecked();
    c.RELACIONA = t.relatedAccountsOnly->isChecked();
    c.CONTACONTMES = t.monthOnly->isChecked();
    // Only the second button is asked, so a pair with nothing checked is read as 0, the first
    // choice.
    c.RGCONTR = t.contractNumberBy[1]->isChecked() ? 1 : 0;
    c.RGLICIT = t.bidNumberBy[1]->isChecked() ? 1 : 0;
    c.CKPARTIR01 = t.actsFromJanuary->isChecked();
}

void GeneratorScreen::escolheEntidade()
{
    m_escolha->BtnEntidadeClick();
}

void GeneratorScreen::saiEntidade()
{
    m_escolha->EdEmpresaExit();
}

void GeneratorScreen::escolheDestino()
{
    m_escolha->BtnDestinoClick();
}

void GeneratorScreen::saiDestino()
{
    m_escolha->EdDestinoExit();
}

void GeneratorScreen::escolheCaminho()
{
    const QString atual = m_inputs->folder->text().trimmed();
    // The escolhePasta function replaces the folder dialog when it is set. A cancelled dialog
    // returns an empty path, and the folder on the screen then stays.
    const QString escolhida
        = escolhePasta ? escolhePasta(atual) : QFileDialog::getExistingDirectory(this, QString(), atual);
    if (!escolhida.isEmpty())
        m_inputs->folder->setText(PastaComSeparador(escolhida));
}

void GeneratorScreen::avisa(platform::ui::MessageType tipo, const QString &mensagem)
{
    Dialogs::current().show(tipo, u"Atenção"_s, mensagem);
}

// Shows why a generation was refused and leads the user to the input concerned. `controle` holds a
// widget's object name, so renaming an object such as "btnAbrir" or "CheckXML" breaks the link
// without a compile error.
void GeneratorScreen::mostraRecusa(const RecusaGeracao &recusa)
{
    // Without a group to choose there is no file to mark on the list's tab: the reason is said instead.
    if (recusa.controle == u"CheckXML") {
        const QString semGrupo = m_fileListPage->noGroupLeftReason();
        if (!semGrupo.isEmpty()) {
            avisa(recusa.tipo, semGrupo);
            return;
        }
    }
    avisa(recusa.tipo, recusa.mensagem);
    if (recusa.controle == u"btnAbrir") {
        escolheCaminho();
        return;
    }
    // The tab comes to the front before the focus is set, since the list cannot take the focus
    // while its page is hidden.
    if (recusa.controle == u"CheckXML")
        m_pages->setCurrentWidget(m_fileListPage);
    if (auto *controle = findChild<QWidget *>(recusa.controle))
        controle->setFocus();
}

void GeneratorScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the screen is shown again; the flag keeps a later one from
    // loading the choices anew and installing the filter again.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Closing the program during a run waits for the run to stop.
    if (QWidget *janela = window(); janela && janela != this) {
        m_janelaPrincipal = janela;
        janela->installEventFilter(this);
    }
    FormShow();
}

void GeneratorScreen::closeEvent(QCloseEvent *event)
{
    if (adiaFechamento(event))
        return;
    // The settings are saved only when the close really goes ahead, not when it was postponed for
    // a run.
    GravaINI();
    QWidget::closeEvent(event);
}

bool GeneratorScreen::adiaFechamento(QCloseEvent *event)
{
    if (!m_executando)
        return false;
    // The run stops after the file in progress; the screen closes then, never under a running writer.
    pedeParada();
    m_fecharAoTerminar = true;
    event->ignore();
    return true;
}

bool GeneratorScreen::adiaFechamentoDaJanelaPrincipal(QObject *watched, QEvent *event)
{
    // Only a close of the remembered window during a run is held back. Before the first show no
    // window is remembered, so other events pass here untouched.
    if (watched != m_janelaPrincipal || event->type() != QEvent::Close || !m_executando)
        return false;
    pedeParada();
    m_fecharAoTerminar = true;
    m_fecharJanelaPrincipal = true;
    // Swallowing the event is not enough: a close event starts out accepted, and Qt would still
    // close the window unless it is ignored.
    event->ignore();
    return true;
}

// Returns true when the key was used to move the focus, so that the caller can keep it from the
// input. Down and Up then leave the period list instead of stepping through its entries.
bool GeneratorScreen::moveFocoPorTecla(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (tecla == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return false;
}

// Runs after m_executando has been cleared, so the close started here is not postponed again. If
// the program's window was asked to close during the run, that window is closed rather than just
// this screen.
void GeneratorScreen::fechaDepoisDaExecucao()
{
    m_fecharAoTerminar = false;
    if (m_janelaPrincipal && m_fecharJanelaPrincipal)
        m_janelaPrincipal->close();
    else
        fechaTela();
}

void GeneratorScreen::fechaTela()
{
    // Inside an MDI area the frame around the screen is closed, because closing only the screen
    // would not go through its frame. The frame closes its inner widget too, so closeEvent still
    // saves the settings.
    if (auto *janela = qobject_cast<QWidget *>(parent()); janela && janela->inherits("QMdiSubWindow"))
        janela->close();
    else
        close();
}

} // namespace sigfis
