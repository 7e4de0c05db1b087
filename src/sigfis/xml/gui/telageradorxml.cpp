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
#include "platform/ui/gui/datasetgridbinding.h"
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
using platform::ui::MessageType;

namespace sigfis::xml {

namespace {

// The status pictures: in progress, written, written with errors, nothing found, warning.
QPixmap imagemStatus(int indice)
{
    return figuraStatus(indice, QStyle::SP_MessageBoxWarning).pixmap(16, 16);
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
    : GeneratorScreenWithView(dm, parent)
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
    TabErros = criaAbaErros({ ComboFiltroErro, ComboXML, btnVisualizar, DBGridLog, Memo3 },
        { u"Filtrar por: "_s, u"ComboXML"_s, u"btnVisualizar"_s, u"Memo3"_s }, m_DMGeraXML->cdsXMLErros(),
        new DelegateImagem([](const QString &status) { return status == u"E" ? 2 : 4; }, nullptr));
    DBGridLog->installEventFilter(this);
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
    connect(CheckBoxXML, &QCheckBox::clicked, this, &TelaGeradorXml::CheckBoxXMLClick);
    connect(ckOrcamento, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    connect(ckContabil, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    if (ckPPA)
        connect(ckPPA, &QCheckBox::toggled, this, &TelaGeradorXml::ckContabilClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TelaGeradorXml::btnVisualizarClick);
    ligaControles({ cboMes, edNome, edCPF, edDtInicio, edCaminho, edEmpresa, lblNome, edUnidade, edDestino,
        LabNomeDestino, ChCheio, chLicitacao, ChContrato, ChRelaciona, CheckFazFiltroDataDiario, CkPartir01, chCNPJ,
        { RgLicit[0], RgLicit[1] }, { RgContr[0], RgContr[1] }, pTitulo, PageGeral, TabErros, TabEscolha, TabSQL, Memo1,
        BitParar, LabContaErros });
}

TelaGeradorXml::~TelaGeradorXml()
{
    // FormDestroy: the grids let go of the data module's datasets first.
    GridArquivos->setModel(nullptr);
    DBGridLog->setModel(nullptr);
    m_modeloStatus.reset();
    m_modeloErros.reset();
}

QWidget *TelaGeradorXml::criaAbaGeracao(const QString &cabecalho)
{
    auto *aba = new QWidget;
    aba->setObjectName(u"TabGeracao"_s);
    auto *layout = new QVBoxLayout(aba);
    auto *titulo = new QLabel(cabecalho);
    titulo->setStyleSheet(u"font: bold 11pt;"_s);
    layout->addWidget(titulo);

    layout->addLayout(criaEntradas({ cboMes, edNome, edCPF, edDtInicio, edCaminho, btnAbrir, edEmpresa, btnEntidade,
                                       lblNome, edUnidade, edDestino, btnDestino, LabNomeDestino },
        PeriodosGerador()));
    for (const auto &[controle, nome] :
        std::initializer_list<std::pair<QWidget *, QString>> { { edDtInicio, u"edDtInicio"_s },
            { btnEntidade, u"btnEntidade"_s }, { lblNome, u"lblNome"_s }, { btnDestino, u"btnDestino"_s } })
        controle->setObjectName(nome);
    edCPF->setToolTip(u"Informe um CPF válido."_s);
    edDtInicio->setToolTip(u"Informar a Data de Inicio do Mandato do Ordenador/Responsável"_s);
    edCaminho->setToolTip(u"Local onde os arquivos serão salvos"_s);
    edUnidade->setToolTip(u"Informe a Unidade Gestora desta geração.\n\nObs.: Esta informação é parametrizada em \n"
                          "Relacionamentos > Entidades Contábeis"_s);
    edDestino->setToolTip(u"Informe a Unidade Destino para as licitações quando a Entidade contabil\nfor diferente "
                          "de \"1\"."_s);

    auto *escolhas = new QGridLayout;
    // Two rows of choices, so that the status grid keeps room for its rows.
    escolhas->addWidget(grupo(u"  Salvo Arquivos em:  "_s, edCaminho, btnAbrir), 0, 0);
    escolhas->addWidget(grupo(u"  Unidade Gestora:  "_s, edUnidade), 0, 1);
    auto *entidade = grupo(u"  Entidade Contábil:  "_s, edEmpresa, btnEntidade, lblNome);
    escolhas->addWidget(entidade, 1, 0);
    escolhas->addWidget(grupo(u"  Unidade Destino:  "_s, edDestino, btnDestino, LabNomeDestino), 1, 1);
    layout->addLayout(escolhas);

    GridArquivos = criaGrade(u"GridArquivos"_s);
    GridArquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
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

QWidget *TelaGeradorXml::criaAbaEscolha(bool grupoPPA)
{
    ckOrcamento = new QCheckBox(grupoPPA ? u"Orçamento"_s : u"Orçamento e PPA"_s);
    ckOrcamento->setObjectName(u"ckOrcamento"_s);
    ckContabil = new QCheckBox(u"Contábil"_s);
    ckContabil->setObjectName(u"ckContabil"_s);
    ckOrcamento->setChecked(true);
    ckContabil->setChecked(true);
    QList<QCheckBox *> grupos = { ckOrcamento, ckContabil };
    if (grupoPPA) {
        ckPPA = new QCheckBox(u"PPA"_s);
        ckPPA->setObjectName(u"ckPPA"_s);
        ckPPA->setChecked(true);
        grupos = { ckContabil, ckOrcamento, ckPPA };
    }
    // Four columns.
    return GeneratorScreen::criaAbaEscolha(grupos, 330, CheckXML, CheckBoxXML);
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

QString TelaGeradorXml::prefixoTitulo() const
{
    return u"Gerador XML -  "_s;
}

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
    preencheLista(*CheckXML,
        ckPPA ? ListaArquivos2024(ckOrcamento->isChecked(), ckPPA->isChecked(), ckContabil->isChecked())
              : ListaArquivos(ckOrcamento->isChecked(), ckContabil->isChecked()));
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
    bool interrompida = false;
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
        btnGeraArq->setEnabled(true);
    });
    if (!aberta)
        return;
    // A stop asked for between two files ends the run as well: no result message then.
    if (interrompida || m_DMGeraXML->Parar)
        return;
    if (m_DMGeraXML->ComErro) {
        avisa(MessageType::Warning, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
        PageGeral->setTabVisible(PageGeral->indexOf(TabErros), true);
        PageGeral->setCurrentWidget(TabErros);
        btnVisualizar->setEnabled(true);
        btnVisualizar->setVisible(true);
    } else {
        avisa(MessageType::Information,
            u"Operação Concluida com Sucesso!\n\nArquivos Gerados em: "_s + m_DMGeraXML->_FiltroTela._EdCaminho);
        PageGeral->setCurrentIndex(0);
        PageGeral->setTabVisible(PageGeral->indexOf(TabErros), false);
        btnVisualizar->setVisible(false);
    }
}

void TelaGeradorXml::PreencheFiltroTela()
{
    TFiltroTela &f = m_DMGeraXML->_FiltroTela;
    preencheFiltro(f);
    f._Empresa = edEmpresa->text();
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

void TelaGeradorXml::ComboFiltroErroChange()
{
    filtraErros();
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

void TelaGeradorXml::mostraAguarde()
{
    abreAguarde(u"Aguarde..."_s);
}

void TelaGeradorXml::processaMensagens()
{
    QCoreApplication::processEvents();
}

} // namespace sigfis::xml
