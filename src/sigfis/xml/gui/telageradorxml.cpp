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
#include "platform/ui/datasetgridbinding.h"
#include "platform/ui/datasettablemodel.h"
#include "platform/ui/dialogs.h"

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
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::Dialogs;
using platform::ui::MessageType;

namespace sigfis::xml {

namespace {

const QString atencao = u"Atenção"_s;

// The status pictures: in progress, written, written with errors, nothing found, warning.
QPixmap imagemStatus(int indice)
{
    static const QStyle::StandardPixmap figuras[] = { QStyle::SP_BrowserReload, QStyle::SP_DialogApplyButton,
        QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning };
    if (indice < 0 || indice > 4)
        return {};
    return QApplication::style()->standardIcon(figuras[indice]).pixmap(16, 16);
}

// Draws a column's value as one of the status pictures, 10 pixels from the cell's left edge.
class DelegateImagem : public QStyledItemDelegate
{
public:
    DelegateImagem(std::function<int(const QString &)> imagem, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_imagem(std::move(imagem))
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem fundo = option;
        initStyleOption(&fundo, index);
        fundo.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &fundo, painter);
        const QPixmap figura = imagemStatus(m_imagem(index.data().toString()));
        if (!figura.isNull())
            painter->drawPixmap(option.rect.left() + 10, option.rect.center().y() - figura.height() / 2, figura);
    }

private:
    std::function<int(const QString &)> m_imagem;
};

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

TelaGeradorXml::TelaGeradorXml(core::Tdm &dm, const CriaModulo &criaModulo, const LeiauteTela &leiaute, QWidget *parent)
    : GeneratorScreen(dm, parent)
{
    setObjectName(leiaute.nome);
    setWindowTitle(u"Gerar Arquivos para o SIGFIS"_s);
    // FormCreate: the data module (the permission module is the base's).
    m_DMGeraXML = criaModulo(*this);

    auto *layout = new QVBoxLayout(this);
    pTitulo = criaTitulo();
    layout->addWidget(pTitulo);
    PageGeral = new QTabWidget;
    PageGeral->setObjectName(u"PageGeral"_s);
    TabGeracao = criaAbaGeracao(leiaute.cabecalho);
    TabErros = criaAbaErros();
    TabEscolha = criaAbaEscolha(leiaute.grupoPPA);
    TabSQL = criaAbaSql(Memo1);
    PageGeral->addTab(TabGeracao, u"Geração de Arquivos"_s);
    PageGeral->addTab(TabErros, u"Log de Erros"_s);
    PageGeral->addTab(TabEscolha, u"Escolha os Arquivos"_s);
    PageGeral->addTab(TabSQL, u"SQL dos Arquivos"_s);
    layout->addWidget(PageGeral, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btnGeraArq = criaBotao(u"btnGeraArq"_s, u"Gerar Arquivos XML"_s);
    BitParar = criaBotao(u"BitParar"_s, u"Fechar"_s);
    rodape->addWidget(btnGeraArq);
    rodape->addWidget(BitParar);
    layout->addLayout(rodape);

    // Hidden options: carried for the data module and the next opening.
    ChRelaciona = new QCheckBox(u"Não Exportar Contas sem Relacionamento"_s, this);
    chLicitacao = new QCheckBox(u"Não Exportar Nº de Licitação nos Empenhos"_s, this);
    ChContrato = new QCheckBox(u"Não Exportar Nº de Contrato nos Empenhos"_s, this);
    ChCheio = new QCheckBox(u"Mostrar Somente os Arquivos Preenchidos"_s, this);
    CheckFazFiltroDataDiario = new QCheckBox(u"Gerar somente registros do Mês (RemessaPlanoDeContas)"_s, this);
    CkPartir01 = new QCheckBox(u"Gerar Atos Jurídicos a partir de 01/01"_s, this);
    chCNPJ = new QCheckBox(u"Exportar Apenas Registros CPF/CNPJ Válido"_s, this);
    RgLicit[0] = new QRadioButton(u"Número do Processo Licitatório"_s, this);
    RgLicit[1] = new QRadioButton(u"Número do Processo Administrativo"_s, this);
    RgContr[0] = new QRadioButton(u"Código do Contrato"_s, this);
    RgContr[1] = new QRadioButton(u"Número Detalhado do Contrato"_s, this);
    for (QWidget *oculto : std::initializer_list<QWidget *> { ChRelaciona, chLicitacao, ChContrato, ChCheio,
             CheckFazFiltroDataDiario, CkPartir01, chCNPJ, RgLicit[0], RgLicit[1], RgContr[0], RgContr[1] })
        oculto->hide();
    ChRelaciona->setChecked(true);
    CheckFazFiltroDataDiario->setChecked(true);
    RgLicit[0]->setAutoExclusive(false);
    RgLicit[1]->setAutoExclusive(false);
    RgContr[0]->setAutoExclusive(false);
    RgContr[1]->setAutoExclusive(false);
    RgLicit[0]->setChecked(true);
    RgContr[0]->setChecked(true);

    connect(btnGeraArq, &QPushButton::clicked, this, &TelaGeradorXml::btnGeraArqClick);
    connect(BitParar, &QPushButton::clicked, this, &TelaGeradorXml::BitPararClick);
    connect(btnAbrir, &QPushButton::clicked, this, &TelaGeradorXml::btnAbrirClick);
    connect(btnEntidade, &QPushButton::clicked, this, &TelaGeradorXml::btnEntidadeClick);
    connect(btnDestino, &QPushButton::clicked, this, &TelaGeradorXml::btnDestinoClick);
    connect(CheckBoxXML, &QCheckBox::clicked, this, &TelaGeradorXml::CheckBoxXMLClick);
    connect(ckOrcamento, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    connect(ckContabil, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    if (ckPPA)
        connect(ckPPA, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    connect(ComboFiltroErro, &QComboBox::currentIndexChanged, this, &TelaGeradorXml::ComboFiltroErroChange);
    connect(ComboXML, &QComboBox::currentIndexChanged, this, &TelaGeradorXml::ComboFiltroErroChange);
    connect(btnVisualizar, &QPushButton::clicked, this, &TelaGeradorXml::btnVisualizarClick);
    ligaControles({ cboMes, edNome, edCPF, edDtInicio, edCaminho, edEmpresa, lblNome, edUnidade, edDestino,
        LabNomeDestino, ChCheio, chLicitacao, ChContrato, ChRelaciona, CheckFazFiltroDataDiario, CkPartir01,
        { RgLicit[0], RgLicit[1] }, { RgContr[0], RgContr[1] }, PageGeral, TabEscolha });
}

TelaGeradorXml::~TelaGeradorXml()
{
    // FormDestroy: the grids let go of the data module's datasets first.
    GridArquivos->setModel(nullptr);
    DBGridLog->setModel(nullptr);
    m_modeloStatus.reset();
    m_modeloLog.reset();
}

QWidget *TelaGeradorXml::criaAbaGeracao(const QString &cabecalho)
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabGeracao"_s);
    auto *layout = new QVBoxLayout(aba);
    auto *titulo = new QLabel(cabecalho);
    titulo->setStyleSheet(u"font: bold 11pt;"_s);
    layout->addWidget(titulo);

    auto *grade = new QGridLayout;
    cboMes = new QComboBox;
    cboMes->setObjectName(u"cboMes"_s);
    cboMes->addItems(PeriodosGerador());
    cboMes->setCurrentIndex(-1);
    edNome = criaEdit(u"edNome"_s);
    edCPF = criaEdit(u"edCPF"_s);
    edCPF->setToolTip(u"Informe um CPF válido."_s);
    edDtInicio = new controls::TAkDateEdit;
    edDtInicio->setObjectName(u"edDtInicio"_s);
    edDtInicio->setToolTip(u"Informar a Data de Inicio do Mandato do Ordenador/Responsável"_s);
    grade->addWidget(new QLabel(u"Selecione a Referência"_s), 0, 0);
    grade->addWidget(cboMes, 1, 0);
    grade->addWidget(new QLabel(u"Nome do Secretário Municipal Responsável:"_s), 0, 1);
    grade->addWidget(edNome, 1, 1);
    grade->addWidget(new QLabel(u"CPF: (99999999999)"_s), 0, 2);
    grade->addWidget(edCPF, 1, 2);
    grade->addWidget(new QLabel(u"Dt Ini. Mandato:"_s), 0, 3);
    grade->addWidget(edDtInicio, 1, 3);
    grade->setColumnStretch(1, 1);
    layout->addLayout(grade);

    edCaminho = criaEdit(u"edCaminho"_s);
    edCaminho->setToolTip(u"Local onde os arquivos serão salvos"_s);
    btnAbrir = criaBotao(u"btnAbrir"_s, u"..."_s);
    btnAbrir->setMaximumWidth(32);
    edEmpresa = criaEdit(u"edEmpresa"_s);
    edEmpresa->setMaximumWidth(80);
    btnEntidade = criaBotao(u"btnEntidade"_s, u"..."_s);
    btnEntidade->setMaximumWidth(32);
    lblNome = new QLabel;
    lblNome->setObjectName(u"lblNome"_s);
    edUnidade = criaEdit(u"edUnidade"_s);
    edUnidade->setToolTip(u"Informe a Unidade Gestora desta geração.\n\nObs.: Esta informação é parametrizada em \n"
                          "Relacionamentos > Entidades Contábeis"_s);
    edDestino = criaEdit(u"edDestino"_s);
    edDestino->setMaximumWidth(100);
    edDestino->setToolTip(u"Informe a Unidade Destino para as licitações quando a Entidade contabil\nfor diferente "
                          "de \"1\"."_s);
    btnDestino = criaBotao(u"btnDestino"_s, u"..."_s);
    btnDestino->setMaximumWidth(32);
    LabNomeDestino = new QLabel;
    LabNomeDestino->setObjectName(u"LabNomeDestino"_s);

    auto *escolhas = new QGridLayout;
    // Two rows of choices, so that the status grid keeps room for its rows.
    escolhas->addWidget(grupo(u"  Salvo Arquivos em:  "_s, edCaminho, btnAbrir), 0, 0);
    escolhas->addWidget(grupo(u"  Unidade Gestora:  "_s, edUnidade), 0, 1);
    auto *entidade = grupo(u"  Entidade Contábil:  "_s, edEmpresa, btnEntidade, lblNome);
    escolhas->addWidget(entidade, 1, 0);
    escolhas->addWidget(grupo(u"  Unidade Destino:  "_s, edDestino, btnDestino, LabNomeDestino), 1, 1);
    layout->addLayout(escolhas);

    GridArquivos = new QTableView;
    GridArquivos->setObjectName(u"GridArquivos"_s);
    GridArquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridArquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridArquivos->horizontalHeader()->setStretchLastSection(true);
    m_modeloStatus = std::make_unique<platform::ui::DatasetTableModel>(m_DMGeraXML->mtbGerando());
    platform::ui::bindGrid(*GridArquivos, *m_modeloStatus);
    connect(m_modeloStatus.get(), &QAbstractItemModel::modelReset, this, &TelaGeradorXml::mostraColunasStatus);
    layout->addWidget(GridArquivos, 1);

    auto *legenda = new QWidget;
    legenda->setObjectName(u"pStatus"_s);
    auto *itens = new QHBoxLayout(legenda);
    const std::pair<int, QString> textos[] = { { 1, u"Gerado com Sucesso"_s }, { 2, u"Dados incorretos no arquivo"_s },
        { 0, u"Preenchendo Arquivo"_s }, { 3, u"Nenhuma Informação Encontrada"_s } };
    for (const auto &[indice, texto] : textos) {
        auto *figura = new QLabel;
        figura->setPixmap(imagemStatus(indice));
        itens->addWidget(figura);
        itens->addWidget(new QLabel(texto));
    }
    itens->addStretch();
    LabContaErros = new QLabel(u"..."_s);
    LabContaErros->setObjectName(u"LabContaErros"_s);
    LabContaErros->setStyleSheet(u"color: red; font-weight: bold;"_s);
    itens->addWidget(LabContaErros);
    layout->addWidget(legenda);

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

QWidget *TelaGeradorXml::criaAbaErros()
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabErros"_s);
    auto *layout = new QVBoxLayout(aba);
    auto *filtros = new QHBoxLayout;
    ComboFiltroErro = new QComboBox;
    ComboFiltroErro->setObjectName(u"ComboFiltroErro"_s);
    ComboFiltroErro->addItems({ u"Erros"_s, u"Advertências"_s, u"Erros e Advertências"_s, QString() });
    ComboFiltroErro->setCurrentIndex(2);
    ComboXML = new QComboBox;
    ComboXML->setObjectName(u"ComboXML"_s);
    ComboXML->addItem(u"TODOS"_s);
    filtros->addWidget(new QLabel(u"Filtrar por: "_s));
    filtros->addWidget(ComboFiltroErro);
    filtros->addWidget(new QLabel(u"Arquivos:"_s));
    filtros->addWidget(ComboXML, 1);
    btnVisualizar = criaBotao(u"btnVisualizar"_s, u"Imprimir"_s);
    filtros->addWidget(btnVisualizar);
    layout->addLayout(filtros);

    DBGridLog = new QTableView;
    DBGridLog->setObjectName(u"DBGridLog"_s);
    DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog->horizontalHeader()->setStretchLastSection(true);
    m_modeloLog = std::make_unique<platform::ui::DatasetTableModel>(m_DMGeraXML->cdsXMLErros());
    platform::ui::bindGrid(*DBGridLog, *m_modeloLog);
    connect(m_modeloLog.get(), &QAbstractItemModel::modelReset, this, [this] {
        for (int coluna = 0; coluna < m_modeloLog->columnCount(); ++coluna) {
            platform::data::Field *campo = m_modeloLog->field(coluna);
            const QString nome = campo ? campo->fieldName() : QString();
            if (nome == u"STATUS")
                campo->setDisplayLabel(u"..."_s);
            else if (nome == u"ID")
                campo->setDisplayLabel(u"CHAVE"_s);
            else if (nome == u"SOLUCAO")
                campo->setDisplayLabel(u"SOLUÇÃO"_s);
            DBGridLog->setItemDelegateForColumn(coluna, nullptr);
            if (nome == u"STATUS")
                DBGridLog->setItemDelegateForColumn(coluna,
                    new DelegateImagem([](const QString &status) { return status == u"E" ? 2 : 4; }, DBGridLog));
            // The file and the message are what the user reads; the solution takes the rest.
            static const QHash<QString, int> larguras
                = { { u"SEQ"_s, 50 }, { u"STATUS"_s, 30 }, { u"TIPO"_s, 220 }, { u"ID"_s, 120 }, { u"ERRO"_s, 360 } };
            if (larguras.contains(nome))
                DBGridLog->setColumnWidth(coluna, larguras.value(nome));
        }
    });
    connect(DBGridLog, &QTableView::clicked, this, &TelaGeradorXml::mostraCelulaLog);
    connect(DBGridLog->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int coluna) { core::OrdenaGrid(nullptr, &m_DMGeraXML->cdsXMLErros(), *DBGridLog, coluna); });
    DBGridLog->installEventFilter(this);
    layout->addWidget(DBGridLog, 1);
    Memo3 = new QPlainTextEdit;
    Memo3->setObjectName(u"Memo3"_s);
    Memo3->setReadOnly(true);
    Memo3->setMaximumHeight(90);
    layout->addWidget(Memo3);
    return aba;
}

QWidget *TelaGeradorXml::criaAbaEscolha(bool grupoPPA)
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabEscolha"_s);
    auto *layout = new QVBoxLayout(aba);
    auto *grupos = new QGroupBox(u"Grupos de Arquivos"_s);
    auto *caixas = new QHBoxLayout(grupos);
    ckOrcamento = new QCheckBox(grupoPPA ? u"Orçamento"_s : u"Orçamento e PPA"_s);
    ckOrcamento->setObjectName(u"ckOrcamento"_s);
    ckContabil = new QCheckBox(u"Contábil"_s);
    ckContabil->setObjectName(u"ckContabil"_s);
    ckOrcamento->setChecked(true);
    ckContabil->setChecked(true);
    if (grupoPPA) {
        ckPPA = new QCheckBox(u"PPA"_s);
        ckPPA->setObjectName(u"ckPPA"_s);
        ckPPA->setChecked(true);
        caixas->addWidget(ckContabil);
        caixas->addWidget(ckOrcamento);
        caixas->addWidget(ckPPA);
    } else {
        caixas->addWidget(ckOrcamento);
        caixas->addWidget(ckContabil);
    }
    caixas->addStretch();
    layout->addWidget(grupos);
    CheckXML = new QListWidget;
    CheckXML->setObjectName(u"CheckXML"_s);
    // Four columns, filled top to bottom.
    CheckXML->setFlow(QListView::TopToBottom);
    CheckXML->setWrapping(true);
    CheckXML->setResizeMode(QListView::Adjust);
    CheckXML->setGridSize(QSize(330, 22));
    layout->addWidget(CheckXML, 1);
    CheckBoxXML = new QCheckBox(u"Marcar/Desmarcar Todos."_s);
    CheckBoxXML->setChecked(true);
    layout->addWidget(CheckBoxXML);
    return aba;
}

void TelaGeradorXml::mostraColunasStatus()
{
    static const QStringList visiveis = { u"Icon"_s, u"Nome"_s, u"Data"_s, u"Tamanho"_s };
    for (int coluna = 0; coluna < m_modeloStatus->columnCount(); ++coluna) {
        platform::data::Field *campo = m_modeloStatus->field(coluna);
        const QString nome = campo ? campo->fieldName() : QString();
        GridArquivos->setColumnHidden(coluna, !visiveis.contains(nome));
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

void TelaGeradorXml::FormShow()
{
    PageGeral->setCurrentIndex(0);
    PageGeral->setTabVisible(PageGeral->indexOf(TabSQL), false);
    PageGeral->setTabVisible(PageGeral->indexOf(TabErros), false);
    if (!m_dm.QrCliente.active())
        m_dm.QrCliente.open();
    Mexer = m_dm.QrCliente.fieldByName(u"MEXER"_s).asString();
    pTitulo->setText(u"Gerador XML -  "_s + Mexer);
    LeINI();
    CarregaListaArquivos();
    CheckBoxXMLClick();
    m_permissao->InserePermissao();
    AplicaPermissoes();
    if (modoDebug()) {
        edCaminho->setText(pastaDebug());
        PageGeral->setTabVisible(PageGeral->indexOf(TabSQL), true);
    }
}

void TelaGeradorXml::LeINI()
{
    platform::os::IniFile ini(arquivoINI());
    const ConfiguracaoGerador c = LeConfiguracaoGerador(ini);
    mostraConfiguracao(c);
    ckContabil->setChecked(c.CKCONTABIL);
    ckOrcamento->setChecked(c.CKORCAMENTO);
    if (ckPPA)
        ckPPA->setChecked(c.CKPPA.value_or(true));
}

void TelaGeradorXml::GravaINI()
{
    ConfiguracaoGerador c;
    leConfiguracao(c);
    platform::os::IniFile ini(arquivoINI());
    // A group the user's rights keep disabled keeps the choice saved by a session that could change it.
    const ConfiguracaoGerador salva = LeConfiguracaoGerador(ini);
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
    CheckXML->clear();
    const QStringList arquivos = ckPPA
        ? ListaArquivos2024(ckOrcamento->isChecked(), ckPPA->isChecked(), ckContabil->isChecked())
        : ListaArquivos(ckOrcamento->isChecked(), ckContabil->isChecked());
    for (const QString &arquivo : arquivos) {
        auto *item = new QListWidgetItem(arquivo, CheckXML);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TelaGeradorXml::ckContabilClick()
{
    CarregaListaArquivos();
    CheckBoxXMLClick();
}

void TelaGeradorXml::CheckBoxXMLClick()
{
    marcaLista(*CheckXML, CheckBoxXML->isChecked());
}

void TelaGeradorXml::AplicaPermissoes()
{
    if (core::PermissaoModoDesign || core::UsuarioLogin == u"MASTER")
        return;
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

bool TelaGeradorXml::arquivoMarcado(const QString &nome) const
{
    for (int indice = 0; indice < CheckXML->count(); ++indice) {
        const QListWidgetItem *item = CheckXML->item(indice);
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
    if (!m_permissao->Verifica_Permissao_Entidade())
        return true;
    m_consulta.close();
    m_consulta.setSql(m_permissao->Get_Select_Entidade(QString()));
    m_consulta.open();
    bool entidade = false;
    bool unidade = false;
    for (m_consulta.first(); !m_consulta.eof(); m_consulta.next()) {
        const bool mesmaUnidade
            = m_consulta.fieldByName(u"CODAUDESP"_s).asString().trimmed() == edUnidade->text().trimmed();
        unidade = unidade || mesmaUnidade;
        entidade = entidade || m_consulta.fieldByName(u"EMPRESA"_s).asString().trimmed() == edEmpresa->text().trimmed();
    }
    m_consulta.close();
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

void TelaGeradorXml::btnGeraArqClick()
{
    if (m_executando)
        return;
    PageGeral->setCurrentIndex(0);
    const QString pasta = edCaminho->text();
    const QFileInfo informacao(pasta);
    EscolhasGeracao escolhas { cboMes->currentIndex() < 0 ? QString() : cboMes->currentText(), edNome->text(),
        edCPF->text(), pasta, edEmpresa->text(), edDestino->text(), edUnidade->text(), marcadosNaLista(*CheckXML) };
    const bool pastaExiste = informacao.isDir() && informacao.isWritable();
    if (const auto motivo = VerificaEscolhas(escolhas, pastaExiste)) {
        mostraRecusa(*motivo);
        return;
    }
    if (!escolhaPermitida())
        return;
    if (m_escolha->travaDiarioForaDoExercicio(Mexer.toInt()))
        return;
    if (cboMes->currentText().left(2) == u"13" && !m_DMGeraXML->VerificaSeExisteEncerramento(edUnidade->text()))
        return;
    executa();
}

void TelaGeradorXml::executa()
{
    ZeraProgresso();
    PreencheFiltroTela();
    m_executando = true;
    bool interrompida = false;
    try {
        m_DMGeraXML->GeraArquivosXML();
    } catch (const GeracaoInterrompida &) {
        interrompida = true;
    } catch (...) {
        m_executando = false;
        btnGeraArq->setEnabled(true);
        if (m_fecharAoTerminar)
            QTimer::singleShot(0, this, [this] { fechaDepoisDaExecucao(); });
        throw;
    }
    m_executando = false;
    MostraProgresso();
    btnGeraArq->setEnabled(true);
    if (m_fecharAoTerminar) {
        QTimer::singleShot(0, this, [this] { fechaDepoisDaExecucao(); });
        return;
    }
    // A stop asked for between two files ends the run as well: no result message then.
    if (interrompida || m_DMGeraXML->Parar)
        return;
    if (m_DMGeraXML->ComErro) {
        Dialogs::current().show(
            MessageType::Warning, atencao, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
        PageGeral->setTabVisible(PageGeral->indexOf(TabErros), true);
        PageGeral->setCurrentWidget(TabErros);
        btnVisualizar->setEnabled(true);
        btnVisualizar->setVisible(true);
    } else {
        Dialogs::current().show(MessageType::Information, atencao,
            u"Operação Concluida com Sucesso!\n\nArquivos Gerados em: "_s + m_DMGeraXML->_FiltroTela._EdCaminho);
        PageGeral->setCurrentIndex(0);
        PageGeral->setTabVisible(PageGeral->indexOf(TabErros), false);
        btnVisualizar->setVisible(false);
    }
}

void TelaGeradorXml::PreencheFiltroTela()
{
    TFiltroTela &f = m_DMGeraXML->_FiltroTela;
    f._Empresa = edEmpresa->text();
    f._CboMes = cboMes->currentText();
    // The files go into the folder, also when it was typed without its final separator.
    f._EdCaminho = PastaComSeparador(edCaminho->text());
    f._EdNome = edNome->text();
    f._EdCPF = edCPF->text();
    f._EdUnidade = edUnidade->text();
    f._EdDestino = edDestino->text();
    f._LblNome = lblNome->text();
    f._EvDtInicio = edDtInicio->DateText();
    f._ChRelaciona = ChRelaciona->isChecked();
    f._ChLicitacao = chLicitacao->isChecked();
    f._ChContrato = ChContrato->isChecked();
    f._ChCheio = ChCheio->isChecked();
    f._CheckFazFiltroDataDiario = CheckFazFiltroDataDiario->isChecked();
    f._ChCNPJ = chCNPJ->isChecked();
    f._CkPartir01 = CkPartir01->isChecked();
    f._Mexer = Mexer;
    f._CampoLicit = RgLicit[1]->isChecked() ? u"PROCESSO"_s : u"PROCLIC"_s;
    f._CampoContrato = RgContr[1]->isChecked() ? u"N"_s : u"C"_s;
}

void TelaGeradorXml::ZeraProgresso()
{
    for (QProgressBar *barra : { GParte, GTodos }) {
        barra->setMaximum(0);
        barra->setValue(0);
        barra->repaint();
    }
}

void TelaGeradorXml::MostraProgresso()
{
    if (!m_DMGeraXML || !m_DMGeraXML->qryAux().active())
        return;
    GTodos->setMaximum(m_DMGeraXML->_GTodosMaximum);
    GTodos->setValue(m_DMGeraXML->_GtodosPosition);
    GParte->setMaximum(m_DMGeraXML->_GPartesMaximum);
    GParte->setValue(m_DMGeraXML->_GPartesPosition);
    pBase->repaint();
    processaMensagens();
}

void TelaGeradorXml::BitPararClick()
{
    if (BitParar->text() == u"Fechar" && !m_executando) {
        fechaTela();
        return;
    }
    m_DMGeraXML->Parar = true;
    BitParar->setEnabled(true);
    btnVisualizar->setEnabled(true);
}

void TelaGeradorXml::pedeParada()
{
    m_DMGeraXML->Parar = true;
}

void TelaGeradorXml::closeEvent(QCloseEvent *event)
{
    if (adiaFechamento(event))
        return;
    GravaINI();
    QWidget::closeEvent(event);
}

bool TelaGeradorXml::eventFilter(QObject *watched, QEvent *event)
{
    if (adiaFechamentoDaJanelaPrincipal(watched, event))
        return true;
    if (watched == DBGridLog) {
        if (event->type() == QEvent::KeyPress)
            QTimer::singleShot(0, this, &TelaGeradorXml::mostraCelulaLog);
    } else if (moveFocoPorTecla(event)) {
        // The period list keeps its keys while it is open.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TelaGeradorXml::mostraCelulaLog()
{
    const QModelIndex indice = DBGridLog->currentIndex();
    Memo3->setPlainText(indice.isValid() ? indice.data().toString() : QString());
}

void TelaGeradorXml::ComboFiltroErroChange()
{
    platform::data::ClientDataSet &log = m_DMGeraXML->cdsXMLErros();
    if (!log.active())
        return;
    log.setFiltered(false);
    const QString filtro = FiltroLogErros(ComboFiltroErro->currentText(), ComboXML->currentText());
    log.setFilterText(filtro);
    log.setFiltered(!filtro.isEmpty());
}

void TelaGeradorXml::btnVisualizarClick()
{
    mostraAguarde();
    m_DMGeraXML->PreencheCabecalhoErros(edEmpresa->text());
    fechaAguarde();
    // The error report's own preview: maximized at 100 per cent, whatever MIRU.INI sets for report models.
    platform::report::previewReport(m_DMGeraXML->Relatorio, windowTitle(), this, 100);
}

// --- The generator view ---

void TelaGeradorXml::limpaSql()
{
    Memo1->clear();
}

void TelaGeradorXml::adicionaLinhaSql(const QString &linha)
{
    Memo1->appendPlainText(linha);
}

bool TelaGeradorXml::mostraSql() const
{
    return PageGeral->isTabVisible(PageGeral->indexOf(TabSQL));
}

void TelaGeradorXml::legendaParar(const QString &legenda)
{
    BitParar->setText(legenda);
}

void TelaGeradorXml::reiniciaPainelProgresso()
{
    pBase->hide();
    pBase->repaint();
    pBase->show();
    pBase->repaint();
}

void TelaGeradorXml::desabilitaBotoes()
{
    btnGeraArq->setEnabled(false);
    btnVisualizar->setEnabled(false);
    btnVisualizar->setVisible(false);
}

void TelaGeradorXml::habilitaGeracao()
{
    btnGeraArq->setEnabled(true);
}

void TelaGeradorXml::adicionaArquivoComErro(const QString &nome)
{
    if (ComboXML->findText(nome) < 0)
        ComboXML->addItem(nome);
}

void TelaGeradorXml::contadorErros(const QString &texto)
{
    LabContaErros->setText(texto);
}

void TelaGeradorXml::mostraAguarde()
{
    if (!m_aguarde)
        m_aguarde = std::make_unique<Tfrmaguarde>(this);
    m_aguarde->lblCaption->setText(u"Aguarde..."_s);
    m_aguarde->show();
}

void TelaGeradorXml::fechaAguarde()
{
    if (m_aguarde)
        m_aguarde->hide();
}

void TelaGeradorXml::processaMensagens()
{
    QCoreApplication::processEvents();
}

} // namespace sigfis::xml
