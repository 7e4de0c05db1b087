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
#include "platform/ui/datasetgridbinding.h"
#include "platform/ui/datasettablemodel.h"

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

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::ui::Dialogs;

namespace sigfis {

QIcon figuraStatus(int indice, QStyle::StandardPixmap quinta)
{
    const QStyle::StandardPixmap figuras[] = { QStyle::SP_BrowserReload, QStyle::SP_DialogApplyButton,
        QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation, quinta };
    if (indice < 0 || indice > 4)
        return {};
    return QApplication::style()->standardIcon(figuras[indice]);
}

GeneratorScreen::GeneratorScreen(core::Tdm &dm, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_permissao(std::make_unique<core::TDmPermissao>(dm.QrAtualiza, dm.CdsAux))
{
    m_consulta.setConnection(&dm.Conexao);
}

GeneratorScreen::~GeneratorScreen()
{
    if (m_gradeErros)
        m_gradeErros->setModel(nullptr);
    // Losing the focus while the window goes away must not look an entity or destination up any more.
    for (QLineEdit *campo : { m_comuns.empresa, m_comuns.destino }) {
        if (campo)
            disconnect(campo, nullptr, this, nullptr);
    }
}

void GeneratorScreen::ligaControles(const ControlesComuns &controles)
{
    m_comuns = controles;
    const ControlesComuns &c = m_comuns;
    m_escolha = std::make_unique<EscolhaEntidade>(m_dm, *m_permissao, m_consulta,
        ControlesEntidade {
            c.empresa, c.nomeEmpresa, c.nome, c.cpf, c.dataInicio, c.unidade, c.destino, c.nomeDestino },
        this, localizaEmpresa, localizaDestino);
    connect(c.empresa, &QLineEdit::editingFinished, this, &GeneratorScreen::saiEntidade);
    connect(c.destino, &QLineEdit::editingFinished, this, &GeneratorScreen::saiDestino);
    for (QWidget *campo : std::initializer_list<QWidget *> {
             c.periodo, c.nome, c.cpf, c.dataInicio, c.empresa, c.unidade, c.destino, c.caminho })
        campo->installEventFilter(this);
}

QGridLayout *GeneratorScreen::criaEntradas(const Entradas &e, const QStringList &periodos)
{
    e.periodo = new QComboBox;
    e.periodo->setObjectName(u"cboMes"_s);
    e.periodo->addItems(periodos);
    e.periodo->setCurrentIndex(-1);
    e.nome = criaEdit(u"edNome"_s);
    e.cpf = criaEdit(u"edCPF"_s);
    e.dataInicio = new controls::TAkDateEdit;
    e.caminho = criaEdit(u"edCaminho"_s);
    e.abrir = criaBotao(u"btnAbrir"_s, u"..."_s);
    e.abrir->setMaximumWidth(32);
    e.empresa = criaEdit(u"edEmpresa"_s);
    e.empresa->setMaximumWidth(80);
    e.entidade = criaBotao(QString(), u"..."_s);
    e.entidade->setMaximumWidth(32);
    e.nomeEmpresa = new QLabel;
    e.unidade = criaEdit(u"edUnidade"_s);
    e.destino = criaEdit(u"edDestino"_s);
    e.destino->setMaximumWidth(100);
    e.botaoDestino = criaBotao(QString(), u"..."_s);
    e.botaoDestino->setMaximumWidth(32);
    e.nomeDestino = new QLabel;
    e.nomeDestino->setObjectName(u"LabNomeDestino"_s);
    connect(e.abrir, &QPushButton::clicked, this, &GeneratorScreen::escolheCaminho);
    connect(e.entidade, &QPushButton::clicked, this, &GeneratorScreen::escolheEntidade);
    connect(e.botaoDestino, &QPushButton::clicked, this, &GeneratorScreen::escolheDestino);

    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(u"Selecione a Referência"_s), 0, 0);
    grade->addWidget(e.periodo, 1, 0);
    grade->addWidget(new QLabel(u"Nome do Secretário Municipal Responsável:"_s), 0, 1);
    grade->addWidget(e.nome, 1, 1);
    grade->addWidget(new QLabel(u"CPF: (99999999999)"_s), 0, 2);
    grade->addWidget(e.cpf, 1, 2);
    grade->addWidget(new QLabel(u"Dt Ini. Mandato:"_s), 0, 3);
    grade->addWidget(e.dataInicio, 1, 3);
    grade->setColumnStretch(1, 1);
    return grade;
}

QWidget *GeneratorScreen::criaAbaErros(
    const AbaErros &a, const NomesAbaErros &nomes, platform::data::ClientDataSet &erros, QStyledItemDelegate *status)
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabErros"_s);
    auto *layout = new QVBoxLayout(aba);
    auto *filtros = new QHBoxLayout;
    a.filtro = new QComboBox;
    a.filtro->setObjectName(u"ComboFiltroErro"_s);
    a.filtro->addItems({ u"Erros"_s, u"Advertências"_s, u"Erros e Advertências"_s, QString() });
    a.filtro->setCurrentIndex(2);
    a.arquivos = new QComboBox;
    a.arquivos->setObjectName(nomes.arquivos);
    a.arquivos->addItem(u"TODOS"_s);
    a.imprimir = criaBotao(nomes.imprimir, u"Imprimir"_s);
    filtros->addWidget(new QLabel(nomes.rotuloFiltro));
    filtros->addWidget(a.filtro);
    filtros->addWidget(new QLabel(u"Arquivos:"_s));
    filtros->addWidget(a.arquivos, 1);
    filtros->addWidget(a.imprimir);
    layout->addLayout(filtros);

    a.grade = criaGrade(u"DBGridLog"_s);
    m_modeloErros = std::make_unique<platform::ui::DatasetTableModel>(erros);
    platform::ui::bindGrid(*a.grade, *m_modeloErros);
    status->setParent(a.grade);
    const auto ajustaColunas = [this, grade = a.grade, status] {
        for (int coluna = 0; coluna < m_modeloErros->columnCount(); ++coluna) {
            platform::data::Field *campo = m_modeloErros->field(coluna);
            grade->setItemDelegateForColumn(coluna, nullptr);
            const QString nome = campo ? campo->fieldName() : QString();
            if (nome == u"STATUS") {
                campo->setDisplayLabel(u"..."_s);
                grade->setItemDelegateForColumn(coluna, status);
            } else if (nome == u"ID") {
                campo->setDisplayLabel(u"CHAVE"_s);
            } else if (nome == u"SOLUCAO") {
                campo->setDisplayLabel(u"SOLUÇÃO"_s);
            }
            // The file and the message are what the user reads; the solution takes the rest.
            static const QHash<QString, int> larguras
                = { { u"SEQ"_s, 50 }, { u"STATUS"_s, 30 }, { u"TIPO"_s, 220 }, { u"ID"_s, 120 }, { u"ERRO"_s, 360 } };
            if (larguras.contains(nome))
                grade->setColumnWidth(coluna, larguras.value(nome));
        }
    };
    connect(m_modeloErros.get(), &QAbstractItemModel::modelReset, this, ajustaColunas);
    ajustaColunas();
    connect(a.grade, &QTableView::clicked, this, &GeneratorScreen::mostraCelulaLog);
    connect(a.grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int coluna) { core::OrdenaGrid(nullptr, m_erros, *m_gradeErros, coluna); });
    layout->addWidget(a.grade, 1);
    a.celula = new QPlainTextEdit;
    a.celula->setObjectName(nomes.celula);
    a.celula->setReadOnly(true);
    a.celula->setMaximumHeight(90);
    layout->addWidget(a.celula);

    m_erros = &erros;
    m_filtroErros = a.filtro;
    m_arquivosComErro = a.arquivos;
    m_gradeErros = a.grade;
    m_celulaErro = a.celula;
    connect(a.filtro, &QComboBox::currentIndexChanged, this, &GeneratorScreen::filtraErros);
    connect(a.arquivos, &QComboBox::currentIndexChanged, this, &GeneratorScreen::filtraErros);
    return aba;
}

void GeneratorScreen::filtraErros()
{
    if (!m_erros->active())
        return;
    m_erros->setFiltered(false);
    const QString filtro = FiltroLogErros(m_filtroErros->currentText(), m_arquivosComErro->currentText());
    m_erros->setFilterText(filtro);
    m_erros->setFiltered(!filtro.isEmpty());
}

void GeneratorScreen::mostraCelulaLog()
{
    const QModelIndex indice = m_gradeErros->currentIndex();
    m_celulaErro->setPlainText(indice.isValid() ? indice.data().toString() : QString());
}

QWidget *GeneratorScreen::criaAbaEscolha(
    const QList<QCheckBox *> &grupos, int largura, QListWidget *&lista, QCheckBox *&todos)
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabEscolha"_s);
    auto *layout = new QVBoxLayout(aba);
    auto *caixa = new QGroupBox(u"Grupos de Arquivos"_s);
    auto *caixas = new QHBoxLayout(caixa);
    for (QCheckBox *grupo : grupos)
        caixas->addWidget(grupo);
    caixas->addStretch();
    m_grupos = grupos;
    m_semPermissao = new QLabel;
    m_semPermissao->setObjectName(u"lblSemPermissao"_s);
    m_semPermissao->setStyleSheet(u"color: #B00000; font-weight: bold;"_s);
    m_semPermissao->hide();
    caixas->addWidget(m_semPermissao);
    layout->addWidget(caixa);
    lista = new QListWidget;
    lista->setObjectName(u"CheckXML"_s);
    // Columns filled top to bottom.
    lista->setFlow(QListView::TopToBottom);
    lista->setWrapping(true);
    lista->setResizeMode(QListView::Adjust);
    lista->setGridSize(QSize(largura, 22));
    layout->addWidget(lista, 1);
    todos = new QCheckBox(u"Marcar/Desmarcar Todos."_s);
    todos->setChecked(true);
    layout->addWidget(todos);
    return aba;
}

void GeneratorScreen::preencheLista(QListWidget &lista, const QStringList &arquivos)
{
    lista.clear();
    for (const QString &arquivo : arquivos) {
        auto *item = new QListWidgetItem(arquivo, &lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QTableView *GeneratorScreen::criaGrade(const QString &nome)
{
    auto *grade = new QTableView;
    grade->setObjectName(nome);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

bool GeneratorScreen::executaGeracao(
    const std::function<void()> &geracao, const std::function<void(bool concluida)> &terminou)
{
    m_executando = true;
    try {
        geracao();
    } catch (...) {
        m_executando = false;
        terminou(false);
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
    if (!m_aguarde) {
        m_aguarde = std::make_unique<Tfrmaguarde>(this);
        // The run goes on under the window: its stop button stops it, and so does closing the screen, which waits
        // for the run to stop.
        m_aguarde->letThrough(m_comuns.parar);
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
    const ControlesComuns &c = m_comuns;
    c.paginas->setCurrentIndex(0);
    c.paginas->setTabVisible(c.paginas->indexOf(c.abaSql), false);
    c.paginas->setTabVisible(c.paginas->indexOf(c.abaErros), false);
    if (!m_dm.QrCliente.active())
        m_dm.QrCliente.open();
    Mexer = m_dm.QrCliente.fieldByName(u"MEXER"_s).asString();
    c.titulo->setText(prefixoTitulo() + Mexer);
    leEscolhas();
    m_permissao->InserePermissao();
    if (!core::PermissaoModoDesign && core::UsuarioLogin != u"MASTER") {
        AplicaPermissoes();
        // No group left to choose: the user is told why no file can be made.
        const bool nenhum
            = std::none_of(m_grupos.begin(), m_grupos.end(), [](const QCheckBox *grupo) { return grupo->isEnabled(); });
        if (m_semPermissao) {
            m_semPermissao->setText(core::UsuarioLogin.trimmed().isEmpty()
                    ? u"Sessão sem usuário: abra o programa pelo sistema de contabilidade para gerar os arquivos."_s
                    : u"O usuário %1 não tem permissão para gerar estes arquivos."_s.arg(core::UsuarioLogin.trimmed()));
            m_semPermissao->setVisible(nenhum);
        }
    }
    if (modoDebug()) {
        c.caminho->setText(pastaDebug());
        c.paginas->setTabVisible(c.paginas->indexOf(c.abaSql), true);
    }
}

QLabel *GeneratorScreen::criaTitulo()
{
    auto *titulo = new QLabel;
    titulo->setObjectName(u"pTitulo"_s);
    titulo->setStyleSheet(u"background: rgb(64,128,128); color: white; font: bold 12pt; padding: 6px;"_s);
    return titulo;
}

QWidget *GeneratorScreen::criaAbaSql(QPlainTextEdit *&memo)
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabSQL"_s);
    memo = new QPlainTextEdit;
    memo->setObjectName(u"Memo1"_s);
    memo->setReadOnly(true);
    (new QVBoxLayout(aba))->addWidget(memo);
    return aba;
}

QLineEdit *GeneratorScreen::criaEdit(const QString &nome)
{
    auto *campo = new QLineEdit;
    campo->setObjectName(nome);
    return campo;
}

QPushButton *GeneratorScreen::criaBotao(const QString &nome, const QString &texto)
{
    auto *botao = new QPushButton(texto);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

QString GeneratorScreen::arquivoINI()
{
    return core::RetornaCaminho(u"D"_s) + u"KAVOQZPARAM.INI"_s;
}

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
    return informacao.isDir() ? QFileInfo::exists(QDir(chave).filePath(arquivo)) : informacao.isFile();
}

QString GeneratorScreen::pastaDebug()
{
    const QString pasta = QDir::homePath() + u"/KAVO_QZ/"_s;
    // A run refuses a destination folder that does not exist.
    QDir().mkpath(pasta);
    return pasta;
}

void GeneratorScreen::mostraConfiguracao(const ConfiguracaoGerador &c)
{
    const ControlesComuns &t = m_comuns;
    if (!c.NOME.isEmpty())
        t.nome->setText(c.NOME);
    t.cpf->setText(c.CPF);
    t.dataInicio->setDateText(c.DATA);
    t.caminho->setText(c.CAMINHO);
    t.unidade->setText(c.UNIDADE);
    t.empresa->setText(c.COD_ENT);
    t.nomeEmpresa->setText(c.NOME_ENT);
    QStringList periodos;
    for (int item = 0; item < t.periodo->count(); ++item)
        periodos << t.periodo->itemText(item);
    t.periodo->setCurrentIndex(IndicePeriodo(periodos, c));
    t.destino->setText(c.COD_DESTINO);
    t.nomeDestino->setText(c.NOME_DESTINO);
    t.cheio->setChecked(c.CHEIO);
    t.licitacao->setChecked(c.CHLICITACAO);
    t.contrato->setChecked(c.CHCONTRATO);
    t.relaciona->setChecked(c.RELACIONA);
    t.filtroDataDiario->setChecked(c.CONTACONTMES);
    // Unchecking the checked button of an exclusive pair is refused, so both forms of the pairs end alike.
    t.contratoPor[0]->setChecked(c.RGCONTR == 0);
    t.contratoPor[1]->setChecked(c.RGCONTR == 1);
    t.licitacaoPor[0]->setChecked(c.RGLICIT == 0);
    t.licitacaoPor[1]->setChecked(c.RGLICIT == 1);
    t.partir01->setChecked(c.CKPARTIR01);
}

void GeneratorScreen::leConfiguracao(ConfiguracaoGerador &c) const
{
    const ControlesComuns &t = m_comuns;
    c.NOME = t.nome->text();
    c.CPF = t.cpf->text();
    c.DATA = t.dataInicio->DateText();
    c.CAMINHO = t.caminho->text();
    c.UNIDADE = t.unidade->text();
    c.COD_ENT = t.empresa->text();
    c.NOME_ENT = t.nomeEmpresa->text();
    c.COMBOMES = t.periodo->currentIndex();
    c.PERIODO = t.periodo->currentIndex() < 0 ? QString() : CodigoPeriodo(t.periodo->currentText());
    c.COD_DESTINO = t.destino->text();
    c.NOME_DESTINO = t.nomeDestino->text();
    c.CHEIO = t.cheio->isChecked();
    c.CHLICITACAO = t.licitacao->isChecked();
    c.CHCONTRATO = t.contrato->isChecked();
    c.RELACIONA = t.relaciona->isChecked();
    c.CONTACONTMES = t.filtroDataDiario->isChecked();
    c.RGCONTR = t.contratoPor[1]->isChecked() ? 1 : 0;
    c.RGLICIT = t.licitacaoPor[1]->isChecked() ? 1 : 0;
    c.CKPARTIR01 = t.partir01->isChecked();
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
    const QString atual = m_comuns.caminho->text().trimmed();
    const QString escolhida
        = escolhePasta ? escolhePasta(atual) : QFileDialog::getExistingDirectory(this, QString(), atual);
    if (!escolhida.isEmpty())
        m_comuns.caminho->setText(PastaComSeparador(escolhida));
}

void GeneratorScreen::avisa(platform::ui::MessageType tipo, const QString &mensagem)
{
    Dialogs::current().show(tipo, u"Atenção"_s, mensagem);
}

void GeneratorScreen::mostraRecusa(const RecusaGeracao &recusa)
{
    avisa(recusa.tipo, recusa.mensagem);
    if (recusa.controle == u"btnAbrir") {
        escolheCaminho();
        return;
    }
    if (recusa.controle == u"CheckXML")
        m_comuns.paginas->setCurrentWidget(m_comuns.abaEscolha);
    if (auto *controle = findChild<QWidget *>(recusa.controle))
        controle->setFocus();
}

void GeneratorScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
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
    if (watched != m_janelaPrincipal || event->type() != QEvent::Close || !m_executando)
        return false;
    pedeParada();
    m_fecharAoTerminar = true;
    m_fecharJanelaPrincipal = true;
    event->ignore();
    return true;
}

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
    if (auto *janela = qobject_cast<QWidget *>(parent()); janela && janela->inherits("QMdiSubWindow"))
        janela->close();
    else
        close();
}

int GeneratorScreen::marcadosNaLista(const QListWidget &lista)
{
    int marcados = 0;
    for (int indice = 0; indice < lista.count(); ++indice)
        marcados += lista.item(indice)->checkState() == Qt::Checked ? 1 : 0;
    return marcados;
}

void GeneratorScreen::marcaLista(QListWidget &lista, bool marcar)
{
    for (int indice = 0; indice < lista.count(); ++indice) {
        QListWidgetItem *item = lista.item(indice);
        if (ArquivoBloqueado(item->text())) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
        }
    }
}

} // namespace sigfis
