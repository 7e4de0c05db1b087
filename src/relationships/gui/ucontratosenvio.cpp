#include "ucontratosenvio.h"

#include "core/gui/lookups/localiza.h"
#include "platform/ui/datasettablemodel.h"
#include "relationships/cadastroresponsaveis.h"
#include "relationships/gui/aguardenatela.h"
#include "relationships/gui/grades.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace relationships {

namespace {

const Colunas colunasContratos { { QStringLiteral("ENVIOU_KAVO"), QStringLiteral("Enviado?") },
    { QStringLiteral("CODIGO"), QStringLiteral("Código") },
    { QStringLiteral("CONTRATONUM"), QStringLiteral("Nº Detalh. do Contrato") },
    { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") }, { QStringLiteral("CODIF"), QStringLiteral("Fornecedor") },
    { QStringLiteral("NOME"), QStringLiteral("Nome do Fornecedor") },
    { QStringLiteral("DTASSI"), QStringLiteral("Data de Assinatura") },
    { QStringLiteral("VIGENF"), QStringLiteral("Vigência Final") },
    { QStringLiteral("VALCON"), QStringLiteral("Valor do Contrato") },
    { QStringLiteral("DTPUBL"), QStringLiteral("Data de Publicação") },
    { QStringLiteral("OBJETO"), QStringLiteral("Objeto") },
    { QStringLiteral("PROCLIC"), QStringLiteral("Licitação") } };

const Colunas colunasAditamentos { { QStringLiteral("ENVIOU_KAVO"), QStringLiteral("Enviado?") },
    { QStringLiteral("TERMO"), QStringLiteral("Termo") },
    { QStringLiteral("DTASSINATURA"), QStringLiteral("Data Assinatura") },
    { QStringLiteral("DTLAN"), QStringLiteral("Data Inscrição") },
    { QStringLiteral("DATAABERTURA"), QStringLiteral("Data de Abertura") },
    { QStringLiteral("DATAENCERRAMENTO"), QStringLiteral("Data de Encerramento") },
    { QStringLiteral("VALOR"), QStringLiteral("Valor") },
    { QStringLiteral("TIPOALTERACAO"), QStringLiteral("Tipo Alteração") },
    { QStringLiteral("TIPOHISTORICO"), QStringLiteral("Tipo Histórico") },
    { QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa") } };

const Colunas colunasApostilamentos { { QStringLiteral("ENVIOU_KAVO"), QStringLiteral("Enviado?") },
    { QStringLiteral("TERMO"), QStringLiteral("Termo") },
    { QStringLiteral("DTASSINATURA"), QStringLiteral("Data Assinatura") },
    { QStringLiteral("DATAENCERRAMENTO"), QStringLiteral("Data Encerramento") },
    { QStringLiteral("VALOR"), QStringLiteral("Valor") },
    { QStringLiteral("TIPOHISTORICO"), QStringLiteral("Tipo Histórico") } };

// The description of the list's current row.
QString descricao(platform::data::Dataset &lista)
{
    return lista.active() && !lista.isEmpty() ? lista.fieldByName(QStringLiteral("DESCRICAO")).asString() : QString();
}

// "Enviado?" as a picture: sent ("S") or not yet sent (any other value, none included).
class DelegadoEnviado : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const platform::data::Field *campo = platform::ui::DatasetTableModel::fieldAt(index);
        if (!campo || campo->fieldName() != u"ENVIOU_KAVO")
            return;
        const bool enviado = index.data(Qt::EditRole).toString() == u"S";
        option->text.clear();
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = QApplication::style()->standardIcon(
            enviado ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
        option->decorationSize = QSize(16, 16);
        option->decorationAlignment = Qt::AlignCenter;
        option->decorationPosition = QStyleOptionViewItem::Top;
    }
};

QTableView *grade(QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setItemDelegate(new DelegadoEnviado(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAlternatingRowColors(true);
    QPalette cores = view->palette();
    cores.setColor(QPalette::Base, QColor(0xDA, 0xDA, 0xC5));
    cores.setColor(QPalette::AlternateBase, QColor(0xF9, 0xF9, 0xF7));
    cores.setColor(QPalette::Highlight, QColor(0xFF, 0xB6, 0x6C));
    cores.setColor(QPalette::HighlightedText, Qt::black);
    view->setPalette(cores);
    return view;
}

QDate dataDoCampo(const QLineEdit *campo)
{
    return QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFrmContratosEnvio::TFrmContratosEnvio(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_dm(central)
    , m_modulo(central)
{
    setObjectName(QStringLiteral("FrmContratosEnvio"));
    setWindowTitle(QStringLiteral("CONTRATOS"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("CONTRATOS"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    auto *filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto *grid = new QGridLayout(filtros);
    const auto campo = [filtros](const QString &mascara = QString()) {
        auto *edit = new QLineEdit(filtros);
        if (!mascara.isEmpty())
            edit->setInputMask(mascara);
        return edit;
    };
    EdCodigo = campo(QStringLiteral("9999/99"));
    EdAno = campo();
    EdNomeFornecedor = campo();
    EdObjeto = campo();
    EdCodFornecedor = campo();
    EdNumDetalhado = campo();
    EdEntidade = campo();
    BtnPesquisaEntidade = new QToolButton(filtros);
    BtnPesquisaEntidade->setText(QStringLiteral("..."));
    BtnPesquisaEntidade->setToolTip(QStringLiteral("Consulta tabela de Entidades"));
    auto *entidade = new QWidget(filtros);
    auto *entidadeLayout = new QHBoxLayout(entidade);
    entidadeLayout->setContentsMargins(0, 0, 0, 0);
    entidadeLayout->addWidget(EdEntidade, 1);
    entidadeLayout->addWidget(BtnPesquisaEntidade);
    EdDe = campo(QStringLiteral("99/99/9999;_"));
    EdAte = campo(QStringLiteral("99/99/9999;_"));
    const std::pair<QString, QWidget *> linhas[] { { QStringLiteral("Codigo Contr./Ano"), EdCodigo },
        { QString(), EdAno }, { QStringLiteral("Nome Fornecedor"), EdNomeFornecedor },
        { QStringLiteral("Objeto"), EdObjeto }, { QStringLiteral("Cod Fornecedor"), EdCodFornecedor },
        { QStringLiteral("Nº Detalhado Contr."), EdNumDetalhado }, { QStringLiteral("Entidade"), entidade },
        { QStringLiteral("De:"), EdDe }, { QStringLiteral("Até:"), EdAte } };
    int posicao = 0;
    for (const auto &[rotulo, widget] : linhas) {
        grid->addWidget(new QLabel(rotulo, filtros), posicao / 3, (posicao % 3) * 2);
        grid->addWidget(widget, posicao / 3, (posicao % 3) * 2 + 1);
        ++posicao;
    }
    BtnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), filtros);
    grid->addWidget(BtnPesquisar, 3, 5);
    ChContratos = new QCheckBox(QStringLiteral("Marcar/Desmarcar todos os Contratos listados (Enviado KAVO)"), filtros);
    ChAditamentos = new QCheckBox(
        QStringLiteral("Marcar/Desmarcar Todos Aditamentos dos Contratos Listados (Enviado KAVO)"), filtros);
    ChApostilamentos = new QCheckBox(
        QStringLiteral("Marcar/Desmarcar Todos Apostilamentos dos Contratos Listados (Enviado KAVO)"), filtros);
    ChSomenteComAditamentos
        = new QCheckBox(QStringLiteral("Filtrar Somente Contratos que possuem Aditamentos ou Apostilamentos"), filtros);
    grid->addWidget(ChContratos, 4, 0, 1, 3);
    grid->addWidget(ChAditamentos, 4, 3, 1, 3);
    grid->addWidget(ChApostilamentos, 5, 0, 1, 3);
    grid->addWidget(ChSomenteComAditamentos, 5, 3, 1, 3);
    layout->addWidget(filtros);

    GridContratos = grade(this);
    layout->addWidget(GridContratos, 2);
    Paginas = new QTabWidget(this);
    const auto pagina = [this](const QString &titulo, QCheckBox *&marca, QTableView *&view, QPlainTextEdit *&memo) {
        auto *widget = new QWidget(Paginas);
        auto *paginaLayout = new QVBoxLayout(widget);
        marca = new QCheckBox(QStringLiteral("Marcar/Desmarcar todos do Contrato selecionado (Enviado KAVO)"), widget);
        paginaLayout->addWidget(marca);
        view = grade(widget);
        paginaLayout->addWidget(view, 1);
        memo = new QPlainTextEdit(widget);
        memo->setReadOnly(true);
        memo->setMaximumHeight(50);
        paginaLayout->addWidget(memo);
        Paginas->addTab(widget, titulo);
    };
    pagina(QStringLiteral("Aditamentos"), ChDoContratoAditamentos, GridAditamentos, MemoAditamento);
    pagina(QStringLiteral("Apostilamentos"), ChDoContratoApostilamentos, GridApostilamentos, MemoApostilamento);
    layout->addWidget(Paginas, 1);
    auto *baixo = new QHBoxLayout;
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    baixo->addStretch();
    baixo->addWidget(BtnFechar);
    layout->addLayout(baixo);
    for (QPushButton *botao : { BtnPesquisar, BtnFechar })
        botao->setAutoDefault(false);
    resize(1100, 700);

    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmContratosEnvio::pesquisa);
    connect(BtnPesquisaEntidade, &QToolButton::clicked, this, &TFrmContratosEnvio::pesquisaEntidade);
    connect(EdEntidade, &QLineEdit::editingFinished, this, &TFrmContratosEnvio::saiEntidade);
    for (QLineEdit *edit :
        { EdCodigo, EdAno, EdNomeFornecedor, EdObjeto, EdCodFornecedor, EdNumDetalhado, EdEntidade, EdDe, EdAte })
        connect(edit, &QLineEdit::returnPressed, this, &TFrmContratosEnvio::pesquisa);
    connect(ChSomenteComAditamentos, &QCheckBox::clicked, this, &TFrmContratosEnvio::pesquisa);
    connect(ChContratos, &QCheckBox::clicked, this, [this](bool marca) {
        const AguardeNaTela aguarde(m_modulo.aguarde, this);
        if (m_modulo.marcaContratos(marca))
            ligaFilhos();
        ligaContratos();
    });
    connect(ChAditamentos, &QCheckBox::clicked, this, [this](bool marca) {
        const AguardeNaTela aguarde(m_modulo.aguarde, this);
        m_modulo.marcaAditamentosListados(marca);
        pesquisa();
    });
    connect(ChApostilamentos, &QCheckBox::clicked, this, [this](bool marca) {
        const AguardeNaTela aguarde(m_modulo.aguarde, this);
        m_modulo.marcaApostilamentosListados(marca);
        pesquisa();
    });
    connect(ChDoContratoAditamentos, &QCheckBox::clicked, this,
        [this](bool marca) { m_modulo.marcaDoContrato(m_modulo.cdsAditamento, marca); });
    connect(ChDoContratoApostilamentos, &QCheckBox::clicked, this,
        [this](bool marca) { m_modulo.marcaDoContrato(m_modulo.cdsApostilamento, marca); });
    connect(GridContratos, &QTableView::clicked, this,
        [this](const QModelIndex &indice) { clique(GridContratos, m_modulo.cdsContratos, indice); });
    connect(GridAditamentos, &QTableView::clicked, this,
        [this](const QModelIndex &indice) { clique(GridAditamentos, m_modulo.cdsAditamento, indice); });
    connect(GridApostilamentos, &QTableView::clicked, this,
        [this](const QModelIndex &indice) { clique(GridApostilamentos, m_modulo.cdsApostilamento, indice); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The description boxes follow the amendment or apostille the grid is on.
    m_modulo.cdsAditamento.events().afterScroll
        = [this](platform::data::Dataset &lista) { MemoAditamento->setPlainText(descricao(lista)); };
    m_modulo.cdsApostilamento.events().afterScroll
        = [this](platform::data::Dataset &lista) { MemoApostilamento->setPlainText(descricao(lista)); };
}

TFrmContratosEnvio::~TFrmContratosEnvio()
{
    m_modulo.cdsAditamento.events().afterScroll = nullptr;
    m_modulo.cdsApostilamento.events().afterScroll = nullptr;
    // Each grid owns its model, which observes a dataset of the data module: the grids go before the module does.
    qDeleteAll(QList<QTableView *> { GridContratos, GridAditamentos, GridApostilamentos });
}

void TFrmContratosEnvio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_iniciado)
        return;
    m_iniciado = true;
    m_modulo.abre();
    EdDe->setText(m_modulo.De.toString(QStringLiteral("dd/MM/yyyy")));
    EdAte->setText(m_modulo.Ate.toString(QStringLiteral("dd/MM/yyyy")));
    ligaContratos();
    ligaFilhos();
    Paginas->setCurrentIndex(0);
}

void TFrmContratosEnvio::pesquisa()
{
    m_modulo.De = dataDoCampo(EdDe);
    m_modulo.Ate = dataDoCampo(EdAte);
    m_modulo.Entidade = EdEntidade->text();
    m_modulo.Codigo = EdCodigo->text();
    m_modulo.Ano = EdAno->text();
    m_modulo.NomeFornecedor = EdNomeFornecedor->text();
    m_modulo.Objeto = EdObjeto->text();
    m_modulo.CodFornecedor = EdCodFornecedor->text();
    m_modulo.NumDetalhado = EdNumDetalhado->text();
    m_modulo.SomenteComAditamentos = ChSomenteComAditamentos->isChecked();
    m_modulo.Pesquisar();
    ligaContratos();
    ligaFilhos();
}

// Leaving "Entidade" with a number that no entity has opens the entity search.
void TFrmContratosEnvio::saiEntidade()
{
    if (m_pesquisandoEntidade || EdEntidade->text().trimmed().isEmpty()
        || !nomeEntidade(m_dm, EdEntidade->text()).isEmpty())
        return;
    pesquisaEntidade();
}

void TFrmContratosEnvio::pesquisaEntidade()
{
    const QScopedValueRollback pesquisando(m_pesquisandoEntidade, true);
    core::TFrmPesquisaEmpresa pesquisa(this);
    if (pesquisa.exec() != QDialog::Accepted || !pesquisa.cdsLocEmpresa.active() || pesquisa.cdsLocEmpresa.isEmpty())
        return;
    EdEntidade->setText(pesquisa.cdsLocEmpresa.fieldByName(QStringLiteral("EMPRESA")).asString());
    if (EdEntidade->isEnabled())
        EdEntidade->setFocus();
}

// The contract grid over a new model; the panes below follow the contract chosen.
void TFrmContratosEnvio::ligaContratos()
{
    ligaGrade(GridContratos, m_modulo.cdsContratos, colunasContratos);
    connect(GridContratos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        m_modulo.abreFilhos();
        ligaFilhos();
    });
}

void TFrmContratosEnvio::ligaFilhos()
{
    ligaGrade(GridAditamentos, m_modulo.cdsAditamento, colunasAditamentos);
    ligaGrade(GridApostilamentos, m_modulo.cdsApostilamento, colunasApostilamentos);
    MemoAditamento->setPlainText(descricao(m_modulo.cdsAditamento));
    MemoApostilamento->setPlainText(descricao(m_modulo.cdsApostilamento));
}

void TFrmContratosEnvio::clique(QTableView *grade, Intercept::FireDAC::TFDQuery &lista, const QModelIndex &indice)
{
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(grade->model());
    if (!modelo || !modelo->field(indice.column()) || modelo->field(indice.column())->fieldName() != u"ENVIOU_KAVO")
        return;
    m_modulo.alternaEnviado(lista);
}

} // namespace relationships
