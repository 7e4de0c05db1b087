#include "urelmatriz.h"

#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/gui/overlays/aguardevista.h"
#include "platform/ui/datasettablemodel.h"
#include "relationships/gui/gradecolunas.h"
#include "relationships/gui/ulistagensmsc.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace relationships {

namespace {

using Coluna = std::pair<const char *, const char *>; // field, title (empty: the field name)

const char *const tituloCodigo = "Código MSC [F2]";

QList<Coluna> colunasFonte()
{
    return { { "FONGRUPO", "" }, { "FONGRUPODESC", "" }, { "FONCODIGO", "" }, { "FONCODIGODESC", "" },
        { "VINGRUPO", "" }, { "VINGRUPONOME", "" }, { "VINCODIGO", "" }, { "VINCODIGONOME", "" }, { "FONRO", "" },
        { "DESCRICAO", "" } };
}

QList<Coluna> colunasDaPagina(int pagina)
{
    switch (pagina) {
    case MscRelationship::Plano:
        return { { "CONTA_MATRIZ", tituloCodigo }, { "BALCO", "CÓDIGO" }, { "TITCO", "DESCRIÇÃO" }, { "TIPO", "" },
            { "ISF", "" }, { "D_C", "" } };
    case MscRelationship::NR:
        return { { "CONTA_MATRIZ", tituloCodigo }, { "CODRE", "CÓDIGO" }, { "NOMRE", "DESCRIÇÃO" }, { "TIPO", "" } };
    case MscRelationship::ND:
        return { { "CONTA_MATRIZ", tituloCodigo }, { "CATEC", "CÓDIGO" }, { "NOME", "DESCRIÇÃO" },
            { "TIPO_CAT", "TIPO" } };
    case MscRelationship::PO:
        return { { "CONTA_MATRIZ", tituloCodigo }, { "EMPRESA", "CÓDIGO" }, { "NOME", "" } };
    case MscRelationship::FS:
        return { { "CONTA_MATRIZ", tituloCodigo }, { "FUNCAO", "FUNÇÃO" }, { "NOMEFUNCAO", "NOME FUNÇÃO" },
            { "SUBFUNCAO", "SUB-FUNÇÃO" }, { "NOMESUBFUNCAO", "NOME SUB-FUNÇÃO" } };
    case MscRelationship::FRREC:
        return QList<Coluna> { { "FONTE_STN", tituloCodigo }, { "FICHA", "" }, { "CODRE", "" },
            { "NOMRE", "DESCRIÇÃO" }, { "TIPO", "" } }
        + colunasFonte();
    case MscRelationship::FRDES:
        return QList<Coluna> { { "FONTE_STN", tituloCodigo }, { "FICHA", "" }, { "CODLO", "" }, { "UNIDADE", "" },
            { "CFPRO", "" }, { "PROJATIV", "PROJETO/ATIVIDADE" }, { "CATEC", "" }, { "CATEGORIA", "" } }
        + colunasFonte();
    case MscRelationship::FRCC:
        return QList<Coluna> { { "FONTE_STN", tituloCodigo }, { "BANCO", "" }, { "CONTA", "" },
            { "DESCRCONTA", "DESCRIÇÃO" } }
        + colunasFonte();
    default:
        return { { "FONTE_STN", tituloCodigo }, { "ENTIDADE", "" }, { "FICHA", "" }, { "NEMPG", "EMPENHO" },
            { "VADEM", "VALOR" }, { "FRI", "" }, { "FRG", "" }, { "FRC", "" }, { "FONRO", "" }, { "VINGRUPO", "" },
            { "VINCODIGO", "" }, { "NOME", "FORNECEDOR" } };
    }
}

} // namespace

TFRelMatriz::TFRelMatriz(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_relacao(central)
    , m_dm(central)
{
    setObjectName(QStringLiteral("FRelMatriz"));
    // The main connection reconnects on the next query.
    m_dm.Conexao.Close();

    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Relacionamento da Matriz de Saldos Contábeis (MSC)"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    cabecalho->addWidget(titulo, 1);
    BitRelacionar = new QPushButton(QStringLiteral("Executar o Relacionamento Automático"), this);
    cabecalho->addWidget(BitRelacionar);
    layout->addLayout(cabecalho);

    PageControl = new QTabWidget(this);
    for (int pagina = 0; pagina < MscRelationship::numeroPaginas; ++pagina) {
        auto *grade = new QTableView(PageControl);
        grade->setObjectName(QStringLiteral("DBGrid") + QString::number(pagina + 1));
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Rows alternate between a pale grey-green and an off-white.
        coresAlternadas(*grade, QColor(0xDF, 0xDF, 0xCE), QColor(0xF9, 0xF9, 0xF7));
        grade->verticalHeader()->setDefaultSectionSize(20);
        grade->installEventFilter(this);
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grade, &QWidget::customContextMenuRequested, this, [this, grade](const QPoint &ponto) {
            QMenu menu;
            QAction *campo = menu.addAction(QStringLiteral("Limpar Campo [Código MSC]"));
            menu.addSeparator();
            QAction *todos = menu.addAction(QStringLiteral("Limpar Todos  [Código MSC]"));
            QAction *escolha = menu.exec(grade->viewport()->mapToGlobal(ponto));
            if (escolha == campo)
                m_relacao.limpaCampo(paginaAtiva());
            else if (escolha == todos)
                m_relacao.limpaTodos(paginaAtiva());
            mostraContagem();
        });
        connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, pagina](int secao) {
            auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(grades.at(std::size_t(pagina))->model());
            if (platform::data::Field *campo = modelo ? modelo->field(secao) : nullptr)
                m_relacao.ordena(pagina, campo->fieldName());
        });
        grades.at(std::size_t(pagina)) = grade;
        PageControl->addTab(grade, MscRelationship::aba(pagina));
    }
    layout->addWidget(PageControl, 1);

    auto *rodape = new QHBoxLayout;
    BntExportar = new QPushButton(QStringLiteral("Exportar\nRelacionamento"), this);
    BntImportar = new QPushButton(QStringLiteral("Importar\nRelacionamento"), this);
    CkSemRelacionamento = new QCheckBox(QStringLiteral("Mostrar somente sem relacionamento"), this);
    BtnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    BtnSair = new QPushButton(QStringLiteral("Sair"), this);
    rodape->addWidget(BntExportar);
    rodape->addWidget(BntImportar);
    rodape->addWidget(CkSemRelacionamento);
    rodape->addStretch();
    rodape->addWidget(BtnSalvar);
    rodape->addWidget(BtnSair);
    for (QPushButton *botao : { BitRelacionar, BntExportar, BntImportar, BtnSalvar, BtnSair })
        botao->setAutoDefault(false);
    layout->addLayout(rodape);
    StatusBar = new QLabel(this);
    StatusBar->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(StatusBar);
    resize(1000, 640);

    executaPesquisa = [](TfListagensMSC &pesquisa) { return pesquisa.exec() == QDialog::Accepted; };
    escolheArquivoExportacao = [this](const QString &proposto) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exportar Arquivos de Relacionamento"), proposto,
            QStringLiteral("Arquivos de Exportação (*.xml)"));
    };
    escolheArquivoImportacao = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Importar Arquivos de Relacionamento"), QString(),
            QStringLiteral("Arquivos de Exportação (*.xml)"));
    };

    connect(BitRelacionar, &QPushButton::clicked, this, &TFRelMatriz::relacionaAutomatico);
    connect(BntExportar, &QPushButton::clicked, this, &TFRelMatriz::exporta);
    connect(BntImportar, &QPushButton::clicked, this, &TFRelMatriz::importa);
    connect(BtnSalvar, &QPushButton::clicked, this, [this] {
        TfrmAguardeVista aguarde(this);
        aguarde.Lmens1->setText(QStringLiteral("Aguarde..."));
        aguarde.show();
        if (m_relacao.Salvar())
            return;
        // A failed save brings the pages' rows back, or reads a page again: its columns are shown anew.
        ligaGrade(paginaAtiva());
        mostraContagem();
    });
    connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(CkSemRelacionamento, &QCheckBox::clicked, this, [this](bool marcado) {
        m_relacao.filtraSemRelacionamento(paginaAtiva(), marcado);
        mostraContagem();
    });
    connect(PageControl, &QTabWidget::currentChanged, this, &TFRelMatriz::trocaPagina);
}

TFRelMatriz::~TFRelMatriz() = default;

int TFRelMatriz::paginaAtiva() const
{
    return PageControl->currentIndex();
}

void TFRelMatriz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_aberta)
        return;
    m_aberta = true;
    core::Tdm::CaptionForm(this);
    const QSignalBlocker bloqueio(PageControl);
    PageControl->setCurrentIndex(MscRelationship::Plano);
    m_relacao.abre();
    ligaGrade(MscRelationship::Plano);
    for (int pagina = 1; pagina < MscRelationship::numeroPaginas; ++pagina)
        PageControl->setTabVisible(pagina, m_relacao.paginaVisivel(pagina));
    PageControl->setCurrentIndex(MscRelationship::Plano);
    mostraContagem();
}

void TFRelMatriz::ligaGrade(int pagina)
{
    QList<ColunaGrade> colunas;
    for (const auto &[nome, titulo] : colunasDaPagina(pagina))
        colunas.append({ QString::fromLatin1(nome), QString::fromUtf8(titulo) });
    mostraColunas(*grades.at(std::size_t(pagina)), m_relacao.cds(pagina), colunas);
}

void TFRelMatriz::mostraContagem()
{
    const platform::data::ClientDataSet &dados = m_relacao.cds(paginaAtiva());
    StatusBar->setText(QStringLiteral("%1 Registro encontrados...").arg(dados.active() ? dados.recordCount() : 0));
}

void TFRelMatriz::trocaPagina(int pagina)
{
    if (pagina < 0 || !m_aberta)
        return;
    TfrmAguardeVista aguarde(this);
    aguarde.Lmens1->setText(QStringLiteral("Aguarde..."));
    aguarde.show();
    m_relacao.abrePagina(pagina);
    ligaGrade(pagina);
    CkSemRelacionamento->setChecked(false);
    m_relacao.filtraSemRelacionamento(pagina, false);
    mostraContagem();
}

void TFRelMatriz::pesquisaCodigo()
{
    const int pagina = paginaAtiva();
    TfListagensMSC pesquisa(m_dm, this);
    MscCodeList &lista = pesquisa.lista();
    lista._Exercicio = QString::number(core::ExercicioAtual);
    using Carga = void (MscCodeList::*)();
    static const std::array<Carga, MscRelationship::numeroPaginas> cargas { &MscCodeList::_CarregaPlano,
        &MscCodeList::_CarregaReceitas, &MscCodeList::_CarregaCatec, &MscCodeList::_CarregaPoderOrgao,
        &MscCodeList::_CarregaFucaoSub, &MscCodeList::_CarregaFonteRec, &MscCodeList::_CarregaFonteDes,
        &MscCodeList::_CarregaFonteConta, &MscCodeList::_CarregaFonteRestos };
    (lista.*cargas.at(std::size_t(pagina)))();
    pesquisa.mostraListagem();
    platform::data::ClientDataSet &dados = m_relacao.cds(pagina);
    if (pagina == MscRelationship::Plano && dados.active() && !dados.isEmpty())
        pesquisa.setCodigo(dados.fieldByName(QStringLiteral("BALCO")).asString());
    pesquisa.pNome->setText(MscRelationship::tituloPesquisa(pagina));
    if (!executaPesquisa(pesquisa) || lista.vazia() || !dados.active() || dados.isEmpty())
        return;
    const QString codigo = lista.cdsDados.fieldByName(QStringLiteral("CODIGO")).asString();
    const QString tipo = lista.cdsDados.fieldByName(QStringLiteral("TIPO")).asString();
    m_relacao.atribui(pagina, codigo, tipo);
    if (!m_relacao.semRelacionamento())
        CkSemRelacionamento->setChecked(false);
    mostraContagem();
}

void TFRelMatriz::relacionaAutomatico()
{
    TfrmAguardeVista aguarde(this);
    aguarde.Tag = 99;
    aguarde.Lmens1->setText(QStringLiteral("Aguarde... relacionando"));
    bool mostrada = false;
    QTableView *grade = grades.at(std::size_t(paginaAtiva()));
    grade->setUpdatesEnabled(false);
    m_relacao.relacionamentoAutomatico(paginaAtiva(), [&](int atual, int maximo) {
        aguarde.Progress->setMaximum(maximo);
        aguarde.Progress->setValue(atual);
        if (!mostrada) {
            aguarde.show();
            mostrada = true;
        }
    });
    grade->setUpdatesEnabled(true);
    mostraContagem();
}

void TFRelMatriz::exporta()
{
    const int pagina = paginaAtiva();
    // The wait window is up from before the file is chosen; the dialog is a window of its own and keeps its input.
    TfrmAguardeVista aguarde(this);
    aguarde.Lmens1->setText(QStringLiteral("Aguarde..."));
    aguarde.show();
    const QString arquivo
        = escolheArquivoExportacao(MscRelationship::nomeExportacao(pagina, QDateTime::currentDateTime()));
    if (arquivo.isEmpty())
        return;
    m_relacao.exporta(pagina, MscRelationship::nomeComExtensao(arquivo));
}

void TFRelMatriz::importa()
{
    const QString arquivo = escolheArquivoImportacao();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    TfrmAguardeVista aguarde(this);
    aguarde.Lmens1->setText(QStringLiteral("Aguarde..."));
    aguarde.show();
    m_relacao.importa(paginaAtiva(), arquivo);
    mostraContagem();
}

bool TFRelMatriz::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2
        && std::find(grades.begin(), grades.end(), watched) != grades.end()) {
        pesquisaCodigo();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFRelMatriz::reject()
{
    close();
}

void TFRelMatriz::closeEvent(QCloseEvent *event)
{
    // A save asked for on leaving that fails keeps the screen open with its changes.
    if (!m_relacao.podeFechar()) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::reject();
}

} // namespace relationships
