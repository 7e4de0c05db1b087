/*
 * Builds the search dialogs in which the user picks an entity, a group, a fund, a destination
 * unit, an account, an application code, a cost centre or a row of some other table. Each form
 * pairs a FonteLocaliza with a client dataset, which gets its SQL when the form is shown or
 * searched, and shows the rows in a grid or a tree. The selection is the dataset's current record,
 * and the dialog ends through accept or reject. The session's filter is read when the SQL is
 * built, not when the form is created.
 */
#include "core/gui/lookups/localiza.h"

#include "controls/dbgridconsulta.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/rotinas.h"
#include "core/data/sharedmodules.h"
#include "platform/os/inifile.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::Dialogs;
using platform::ui::MessageType;

namespace core {

namespace {

// Shared by the grids and the trees, so that the selected row looks the same in both.
const QColor corSelecao(247, 222, 156);

QHBoxLayout *linha(QVBoxLayout *corpo)
{
    auto *layout = new QHBoxLayout;
    corpo->addLayout(layout);
    return layout;
}

// The label and the edit are created without a parent; they get the dialog as parent through the
// layout, which is already part of it. tamanho is the most characters the user can type.
QLineEdit *campoTexto(QHBoxLayout *layout, const QString &rotulo, int tamanho)
{
    layout->addWidget(new QLabel(rotulo));
    auto *edit = new QLineEdit;
    edit->setMaxLength(tamanho);
    layout->addWidget(edit);
    return edit;
}

// Push buttons in a dialog are auto-default unless told otherwise, and Enter in a filter edit
// would then click this one. Turning that off leaves Enter to the edit's own returnPressed
// connection, so a search does not run twice.
QPushButton *botaoAcao(QHBoxLayout *layout, const QString &texto)
{
    auto *botao = new QPushButton(texto);
    botao->setAutoDefault(false);
    layout->addWidget(botao);
    return botao;
}

} // namespace

// The forms put their SQL in the client dataset's command text, so the provider has to accept
// command text from it. When dm() gives no central module the query is left without a connection.
FonteLocaliza::FonteLocaliza(const QString &nome)
    : query(nome)
{
    if (Tdm *central = dm())
        query.setConnection(&central->Conexao);
    provider.setAllowCommandText(true);
}

FiltroBase filtroDaSessao()
{
    return FiltroDB;
}

// The body layout is added here, still empty, with all the stretch. Derived constructors fill it
// through corpo() or criaGrade and then call botoes, whose row goes below it in the outer layout.
// An empty titulo leaves out the coloured band.
TFrmLocalizaBase::TFrmLocalizaBase(const QString &caption, const QString &titulo, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    if (!titulo.isEmpty()) {
        auto *banda = new QLabel(titulo);
        banda->setObjectName(u"pTitulo"_s);
        banda->setStyleSheet(u"background: rgb(64,128,128); color: white; font: bold 11pt; padding: 6px;"_s);
        layout->addWidget(banda);
    }
    m_corpo = new QVBoxLayout;
    layout->addLayout(m_corpo, 1);
    resize(560, 420);
}

// With okPadrao false the dialog has no default button, so Enter in an edit does not confirm; the
// forms that search on Enter depend on this. The cast holds because the constructor installs a
// QVBoxLayout as the dialog's layout.
void TFrmLocalizaBase::botoes(const QString &ok, const QString &cancela, bool okPadrao)
{
    auto *layout = new QHBoxLayout;
    layout->addStretch();
    m_btnOk = new QPushButton(ok);
    m_btnCancela = new QPushButton(cancela);
    m_btnOk->setAutoDefault(okPadrao);
    m_btnOk->setDefault(okPadrao);
    m_btnCancela->setAutoDefault(false);
    layout->addWidget(m_btnOk);
    layout->addWidget(m_btnCancela);
    static_cast<QVBoxLayout *>(this->layout())->addLayout(layout);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

// The grid is bound to the dataset while it is still closed and fills when the dataset opens. A
// double click confirms in each form; Enter confirms only with enterConfirmaLista, which needs
// both the entry read by eventFilter and the filter installed on the grid. The caller keeps
// ownership of the dataset and must call soltaGrades before destroying it.
controls::TMIRUDBGridConsulta *TFrmLocalizaBase::criaGrade(platform::data::Dataset &dataset, bool enterConfirmaLista)
{
    auto *grade = new controls::TMIRUDBGridConsulta;
    grade->setObjectName(u"DBGrid1"_s);
    grade->setCorImpar(QColor(239, 239, 230));
    grade->setCorPar(QColor(247, 247, 239));
    grade->setCorFoco(corSelecao);
    grade->setCorLinha(corSelecao);
    grade->setDataSource(&dataset);
    grade->horizontalHeader()->setStretchLastSection(true);
    connect(grade, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    if (enterConfirmaLista) {
        enterConfirma(grade);
        grade->installEventFilter(this);
    }
    m_corpo->addWidget(grade, 1);
    return grade;
}

// Makes a title click sort ascending every time. If the grid's own handler has just turned the
// column to descending, the first index field is set again as ascending and becomes the whole
// index; an ascending column keeps its index. Both cases end on the first record.
void TFrmLocalizaBase::tituloOrdenaAscendente(controls::TMIRUDBGridConsulta *grade)
{
    // Runs after the grid's own title click, which alternates the order.
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [grade](int coluna) {
        platform::data::Dataset *dataset = grade->DataSource();
        Qt::SortOrder ordem = Qt::AscendingOrder;
        if (!dataset || !dataset->active() || !grade->isSortColumn(coluna, &ordem))
            return;
        if (ordem == Qt::DescendingOrder) {
            platform::data::IndexField campo = dataset->index().first();
            campo.descending = false;
            dataset->setIndex({ campo });
        }
        dataset->first();
    });
}

// The grids are child widgets, deleted by the QWidget destructor, which runs after the dataset
// members of the derived form are gone. Detaching them first, at the start of the derived
// destructor, keeps a grid from reaching a destroyed dataset.
void TFrmLocalizaBase::soltaGrades()
{
    for (auto *grade : findChildren<controls::TMIRUDBGridConsulta *>())
        grade->setDataSource(nullptr);
}

// The choice is made in afterOpen because it works on the fields of the opened dataset, and it is
// repeated on each opening. It must be set before the first open, and it replaces a handler
// already there. Fields not listed are hidden, and a listed name that the query does not return is
// skipped. The list sets visibility and titles, not the order of the columns.
void TFrmLocalizaBase::colunas(platform::data::Dataset &dataset, const QList<std::pair<QString, QString>> &visiveis)
{
    dataset.events().afterOpen = [visiveis](platform::data::Dataset &aberto) {
        for (int indice = 0; indice < aberto.fieldCount(); ++indice)
            aberto.field(indice).setVisible(false);
        for (const auto &[campo, titulo] : visiveis) {
            if (platform::data::Field *field = aberto.findField(campo)) {
                field->setVisible(true);
                field->setDisplayLabel(titulo);
            }
        }
    };
}

// Returning true consumes the key, so the grid or tree does not act on it as well. Both the main
// Enter key and the keypad one count. accept is virtual, so a form that overrides it, such as
// TFrmpesqconta, still does its own work first.
bool TFrmLocalizaBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_enterConfirma.contains(watched)) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Entities ---

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *parent)
    : TFrmLocalizaBase(u"Pesquisa de Entidades"_s, u" PESQUISA ENTIDADES"_s, parent)
{
    cdsLocEmpresa.setProvider(&fonte.provider);
    colunas(
        cdsLocEmpresa, { { u"EMPRESA"_s, u"EMPRESA"_s }, { u"NOME"_s, u"NOME"_s }, { u"CODAUDESP"_s, u"SIGFIS"_s } });
    m_grade = criaGrade(cdsLocEmpresa, false);
    botoes(u"&Ok"_s, u"&Voltar"_s, true);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
    soltaGrades();
    cdsLocEmpresa.close();
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent *event)
{
    TFrmLocalizaBase::showEvent(event);
    // A caller's own command text and opening are kept.
    if (!cdsLocEmpresa.active()) {
        // A dataset left open by an earlier show is not queried again; to refresh the list a
        // caller has to close it first.
        if (cdsLocEmpresa.commandText().isEmpty())
            cdsLocEmpresa.setCommandText(SqlLocalizaEmpresa(filtroDaSessao()));
        cdsLocEmpresa.open();
    }
}

// --- Lists opened on show: entity groups, special funds ---

TFrmLocalizaLista::TFrmLocalizaLista(const QString &caption, const QString &titulo, const QString &nomeResultado,
    std::function<QString()> sql, QWidget *parent)
    : TFrmLocalizaBase(caption, titulo, parent)
    , m_fonte(u"sql"_s + nomeResultado)
    , m_resultado(nomeResultado)
    , m_sql(std::move(sql))
{
    // The dataset gets its provider here but stays closed until showEvent; the SQL is kept as a
    // function, not as text.
    m_resultado.setProvider(&m_fonte.provider);
}

TFrmLocalizaLista::~TFrmLocalizaLista()
{
    soltaGrades();
    m_resultado.close();
}

// Unlike the entity search, this queries again on each show. Calling m_sql at this point makes the
// text follow the session filter in force now, and the dataset is closed first so that the new
// command takes effect on opening.
void TFrmLocalizaLista::showEvent(QShowEvent *event)
{
    TFrmLocalizaBase::showEvent(event);
    m_resultado.close();
    m_resultado.setCommandText(m_sql());
    m_resultado.open();
}

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(QWidget *parent)
    : TFrmLocalizaLista(
        u"Entidades Contábeis Grupo"_s, u"   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"_s, u"cdsLocGrupo"_s,
        [] { return SqlLocalizaEmpGrupo(filtroDaSessao()); }, parent)
{
    // The derived constructor builds the grid because the columns to show differ: the fund form
    // names its own through colunas, this one shows the fields as the query gives them.
    criaGrade(m_resultado, false);
    botoes(u"&Ok"_s, u"&Voltar"_s, false);
    (new QPushButton(u"&Novo"_s, this))->setVisible(false);
}

TFrmPesquisaFundo::TFrmPesquisaFundo(QWidget *parent)
    : TFrmLocalizaLista(
        u"Pesquisa de Fundos Especiais"_s, u"   PEQUISA DE FUNDOS ESPECIAIS"_s, u"cdsLocFundo"_s,
        [] { return SqlLocalizaFundo(filtroDaSessao()); }, parent)
{
    colunas(m_resultado, { { u"FUNDO"_s, u"FUNDO"_s }, { u"NOMEABREVIADO"_s, u"NOMEABREVIADO"_s } });
    criaGrade(m_resultado, false);
    botoes(u"&Ok"_s, u"&Cancela"_s, false);
    (new QPushButton(u"&Incluir"_s, this))->setVisible(false);
}

// --- Destination units of an entity ---

TFrmPesquisaDestino::TFrmPesquisaDestino(QWidget *parent)
    : TFrmLocalizaBase(u"Pesquisa de Destinos da Entidade"_s, u" PESQUISA ENTIDADES"_s, parent)
{
    CdsLocDestino.setProvider(&fonte.provider);
    colunas(CdsLocDestino,
        { { u"COD"_s, u"Código"_s }, { u"DESTI"_s, u"Nome da Unidade"_s }, { u"EMPRESA"_s, u"Entidade"_s } });
    m_grade = criaGrade(CdsLocDestino, false);
    botoes(u"&Ok"_s, u"&Voltar"_s, true);
}

TFrmPesquisaDestino::~TFrmPesquisaDestino()
{
    soltaGrades();
    CdsLocDestino.close();
}

void TFrmPesquisaDestino::showEvent(QShowEvent *event)
{
    TFrmLocalizaBase::showEvent(event);
    // CodEntidade has to be set before the form is shown, as it is read here. The emptiness test
    // comes after the query, so the warning tells of the current entity and session filter.
    AbreConsulta(CdsLocDestino, SqlLocalizaDestino(CodEntidade, filtroDaSessao()));
    if (CdsLocDestino.isEmpty()) {
        Dialogs::current().show(MessageType::Warning, u"Atenção"_s,
            u"Entidade não contêm Unidade Destino cadastrada.\r\rVá até o Daridor > 05.Cadastro Auxiliares > "
            "0504.Cadastro de Unidades e Setores e insira uma UNIDADE para esta Empresa!!"_s);
    }
}

// --- Bank accounts ---

QString TFrmpesqconta::UltimaContaSelecionada;

TFrmpesqconta::TFrmpesqconta(QWidget *parent)
    : TFrmLocalizaBase(u"Pesquisa de contas"_s, QString(), parent)
{
    cdsLocDescon.setProvider(&fonte.provider);
    QHBoxLayout *filtros = linha(corpo());
    EDITCONTA = campoTexto(filtros, u"Conta:"_s, 16);
    EDITCONTACOMPLETA = campoTexto(filtros, u"Conta completa:"_s, 16);
    editbanco = campoTexto(filtros, u"Banco:"_s, 3);
    connect(botaoAcao(filtros, u"&Procurar"_s), &QPushButton::clicked, this, &TFrmpesqconta::Procurar);
    colunas(cdsLocDescon,
        { { u"BANCO"_s, u"BANCO"_s }, { u"CONTA"_s, u"CONTA"_s }, { u"CONTAC"_s, u"CONTA COMPLETA"_s },
            { u"EMPRESA"_s, u"EMPRESA"_s }, { u"RECUR"_s, u"RECUR"_s }, { u"DEBIT"_s, u"DEBIT"_s },
            { u"CREDI"_s, u"CREDI"_s }, { u"SALDO"_s, u"SALDO"_s }, { u"BALCO"_s, u"BALCO"_s },
            { u"TIPO"_s, u"TIPO"_s }, { u"VINGRUPO"_s, u"VINGRUPO"_s }, { u"VINCODIGO"_s, u"VINCODIGO"_s } });
    m_grade = criaGrade(cdsLocDescon, true);
    tituloOrdenaAscendente(m_grade);
    botoes(u"&Confirmar"_s, u"Cancela&r"_s, false);
}

// The OK button, a double click and Enter in the grid all pass through here, while cancelling does
// not. The account is kept in a static member, so the next form of this class starts from it. An
// empty or closed list leaves the earlier value alone.
void TFrmpesqconta::accept()
{
    if (cdsLocDescon.active() && !cdsLocDescon.isEmpty())
        UltimaContaSelecionada = cdsLocDescon.fieldByName(u"CONTA"_s).asString();
    TFrmLocalizaBase::accept();
}

TFrmpesqconta::~TFrmpesqconta()
{
    soltaGrades();
    cdsLocDescon.close();
}

// Runs on show and on the search button, with CodEmp and FiltroTipoRelatorio as the caller set
// them. Each search goes back to the order by RECUR, dropping a sort made by title click, and
// gives the grid the focus so that Enter confirms a row.
void TFrmpesqconta::Procurar()
{
    const FiltroContas filtro { CodEmp, EDITCONTA->text(), EDITCONTACOMPLETA->text(), editbanco->text(),
        FiltroTipoRelatorio };
    AbreConsulta(cdsLocDescon, SqlLocalizaConta(filtro, filtroDaSessao()));
    cdsLocDescon.setIndexFieldNames(u"RECUR"_s);
    cdsLocDescon.first();
    m_grade->setFocus();
}

void TFrmpesqconta::showEvent(QShowEvent *event)
{
    TFrmLocalizaBase::showEvent(event);
    Procurar();
    // This has to follow Procurar, which opens the list and moves to its first record.
    if (!UltimaContaSelecionada.isEmpty())
        cdsLocDescon.locate(u"CONTA"_s, { UltimaContaSelecionada });
}

// --- Any table ---

Tfrmpesquisa::Tfrmpesquisa(QWidget *parent)
    : TFrmLocalizaBase(u"Pesquisa..."_s, u"   PESQUISA..."_s, parent)
{
    query1.setProvider(&fonte.provider);
    QHBoxLayout *filtros = linha(corpo());
    editDescricao = campoTexto(filtros, u"Descrição:"_s, 100);
    QPushButton *pesquisar = botaoAcao(filtros, u"&Pesquisar"_s);
    connect(pesquisar, &QPushButton::clicked, this, &Tfrmpesquisa::Pesquisar);
    // Enter in the description searches, while Enter in the grid confirms; passing false to botoes
    // below keeps the two apart.
    connect(editDescricao, &QLineEdit::returnPressed, this, &Tfrmpesquisa::Pesquisar);
    tituloOrdenaAscendente(criaGrade(query1, true));
    botoes(u"&Ok"_s, u"&Voltar"_s, false);
}

Tfrmpesquisa::~Tfrmpesquisa()
{
    soltaGrades();
    query1.close();
}

void Tfrmpesquisa::showEvent(QShowEvent *event)
{
    TFrmLocalizaBase::showEvent(event);
    if (MostraCampos.isEmpty())
        MostraCampos = u" * "_s;
    // A Tag of 8 makes the form search at once with the description as it stands. A missing
    // property converts to 0, so the form then waits for the user.
    if (property("Tag").toInt() == 8)
        Pesquisar();
}

// Works out what the caller left unset, then searches. The table comes from the FROM of the
// command already in the dataset and the description field from the names of the open fields. Both
// are filled only while empty, so the first values found serve the later searches too.
void Tfrmpesquisa::Pesquisar()
{
    if (TABELA.isEmpty() && query1.commandText().toUpper().contains(u"FROM"_s))
        TABELA = TabelaDoComando(query1.commandText());
    if (CAMPO.isEmpty() && query1.active()) {
        QStringList nomes;
        for (int indice = 0; indice < query1.fieldCount(); ++indice)
            nomes << query1.field(indice).fieldName();
        CAMPO = CampoDescricao(nomes);
    }
    // Everything needed to put the list back is copied before AbreConsulta changes the dataset. A
    // closed dataset has no rows to save, and row 0 then stands for no position.
    const bool aberta = query1.active();
    const QString comando = query1.commandText();
    const platform::data::Params parametros = query1.params();
    const int linha = aberta ? query1.recNo() : 0;
    // The rows shown, kept as they are: the database that refused the search may refuse their query too.
    const QByteArray linhasMostradas = aberta ? query1.saveToXml() : QByteArray();
    try {
        AbreConsulta(query1, SqlPesquisaGenerica(TABELA, CAMPO, MostraCampos, editDescricao->text(), baseCondition));
    } catch (...) {
        // The list shown before the search comes back, on the same row.
        query1.close();
        query1.setCommandText(comando);
        query1.params() = parametros;
        if (aberta) {
            // The rows come back from the saved copy, without asking the database. The position is
            // set only when it lies within them: row 7 of 20 is restored, row 0 is not.
            query1.loadFromXml(linhasMostradas);
            if (linha > 0 && linha <= query1.recordCount())
                query1.setRecNo(linha);
        }
        // The search still fails for the caller; only the list has been repaired.
        throw;
    }
    if (auto *grade = findChild<controls::TMIRUDBGridConsulta *>())
        grade->setFocus();
}

// Calling the session filter with two empty strings gives the bare condition, which is kept in
// baseCondition so that later searches stay within it. With a condition X = 1 on table T the
// command is "select * from T where X = 1"; a blank condition leaves out the where, which would
// otherwise end the text with nothing after it.
void Tfrmpesquisa::openSessionTable(const QString &tabela)
{
    TABELA = tabela;
    baseCondition = filtroDaSessao()(QString(), QString()).trimmed();
    query1.close();
    query1.setCommandText(
        u"select * from "_s + tabela + (baseCondition.isEmpty() ? QString() : u" where "_s + baseCondition));
    query1.open();
}

// --- Trees ---

TFrmLocalizaArvore::TFrmLocalizaArvore(const QString &caption, const QString &titulo, const QString &nomeResultado,
    const QStringList &colunas, const QString &avisoSemNo, QWidget *parent)
    : TFrmLocalizaBase(caption, titulo, parent)
    , m_fonte(u"sql"_s + nomeResultado)
    , m_resultado(nomeResultado)
    , m_colunas(colunas)
    , m_avisoSemNo(avisoSemNo)
{
    m_resultado.setProvider(&m_fonte.provider);
}

// ActivationChange arrives both when the window gains and when it loses activation, so
// isActiveWindow picks out the gain. Each return to the window therefore calls ativado again,
// except while the tree is being filled.
void TFrmLocalizaArvore::changeEvent(QEvent *event)
{
    TFrmLocalizaBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_carregando)
        ativado();
}

// Rebuilds the tree from the rows of m_resultado, and creates the widget on the first call. The
// derived constructors add their filters before that call, which puts the tree below them; the
// dataset is still closed then, so the tree starts empty. The loop leaves the dataset past its
// last row, and PEGA moves it to a record again.
void TFrmLocalizaArvore::CARREGA()
{
    if (!m_arvore) {
        m_arvore = new QTreeWidget;
        m_arvore->setObjectName(u"Arvore"_s);
        m_arvore->setHeaderHidden(true);
        QPalette paleta = m_arvore->palette();
        paleta.setColor(QPalette::Highlight, corSelecao);
        paleta.setColor(QPalette::HighlightedText, Qt::black);
        m_arvore->setPalette(paleta);
        corpo()->addWidget(m_arvore, 1);
        enterConfirma(m_arvore);
        m_arvore->installEventFilter(this);
        connect(m_arvore, &QTreeWidget::itemClicked, this, &TFrmLocalizaArvore::noClicado);
        connect(m_arvore, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
        connect(m_arvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *atual) {
            if (!m_carregando && atual)
                PEGA();
        });
    }
    // Clearing and filling can change the current item, and PEGA would then move the dataset in
    // the middle of the loop below. The flag holds back that call and the one to ativado until the
    // tree is complete.
    m_carregando = true;
    m_arvore->clear();
    QList<LinhaArvore> linhas;
    if (m_resultado.active()) {
        // m_colunas is read by position: group code, group name, item code, item name. The derived
        // constructors must give the four names in this order.
        for (m_resultado.first(); !m_resultado.eof(); m_resultado.next()) {
            linhas.append({ m_resultado.fieldByName(m_colunas[0]).asString(),
                m_resultado.fieldByName(m_colunas[1]).asString(), m_resultado.fieldByName(m_colunas[2]).asString(),
                m_resultado.fieldByName(m_colunas[3]).asString() });
        }
    }
    QFont negrito(u"Arial"_s);
    negrito.setBold(true);
    for (const GrupoArvore &grupo : MontaArvore(linhas)) {
        auto *raiz = new QTreeWidgetItem(m_arvore, { grupo.texto });
        raiz->setFont(0, negrito);
        raiz->setForeground(0, Qt::white);
        raiz->setBackground(0, QColor(51, 98, 115));
        for (const QString &filho : grupo.filhos)
            new QTreeWidgetItem(raiz, { filho });
    }
    // PEGA looks at the row above an item with itemAbove, which counts visible rows, so the groups
    // are opened.
    m_arvore->expandAll();
    m_carregando = false;
    m_arvore->setFocus();
}

// A click on a group moves to its first child, and that change of current item makes PEGA run. A
// click on a leaf needs nothing here, since the tree has already made it current.
void TFrmLocalizaArvore::noClicado(QTreeWidgetItem *item)
{
    if (item && item->childCount() > 0)
        m_arvore->setCurrentItem(item->child(0));
}

// Moves the dataset to the record of the current leaf. A group has no record of its own, so it is
// passed over, and the dataset also stays where it is when ChaveDoNo finds no key in the texts.
void TFrmLocalizaArvore::PEGA()
{
    QTreeWidgetItem *item = m_arvore ? m_arvore->currentItem() : nullptr;
    if (!item) {
        Dialogs::current().show(MessageType::Custom, u"Atenção"_s, m_avisoSemNo);
        if (m_arvore)
            m_arvore->setFocus();
        return;
    }
    if (item->childCount() > 0)
        return;
    // The row above is the group only for the first child. In a group G with children A and B, A
    // is looked up with the texts G and A, and B with A and B.
    QTreeWidgetItem *acima = m_arvore->itemAbove(item);
    const auto chave = ChaveDoNo(acima ? acima->text(0) : QString(), item->text(0));
    if (!chave)
        return;
    if (!m_resultado.active())
        m_resultado.open();
    // The first and third columns form the key: for the application codes this searches
    // "VINGRUPO;VINCODIGO" with the two parts of chave.
    m_resultado.locate(m_colunas[0] + u';' + m_colunas[2], { chave->first, chave->second });
}

// --- Application codes ---

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget *parent)
    : TFrmLocalizaArvore(u"Pesquisa de Vínculos"_s, u"   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)"_s, u"cdsLocVinculo"_s,
        { u"VINGRUPO"_s, u"VINGRUPONOME"_s, u"VINCODIGO"_s, u"VINCODIGONOME"_s },
        u"Clique duas vezes sobre o grupo e escolha o vínculo!"_s, parent)
{
    QHBoxLayout *filtros = linha(corpo());
    editNome = campoTexto(filtros, u"Nome:"_s, 80);
    QPushButton *pesquisar = botaoAcao(filtros, u"&Pesquisar"_s);
    ckSomenteComUso = new QCheckBox(u"Mostrar somente Vinculos com ficha ou conta"_s);
    ckSomenteComUso->setChecked(true);
    corpo()->addWidget(ckSomenteComUso);
    connect(pesquisar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::Pesquisar);
    connect(editNome, &QLineEdit::returnPressed, this, &TFrmPesquisaVinculo::Pesquisar);
    // clicked comes only from the user, so setting the box in code does not start a search.
    connect(ckSomenteComUso, &QCheckBox::clicked, this, &TFrmPesquisaVinculo::Pesquisar);
    CARREGA();
    botoes(u"&Ok"_s, u"&Voltar"_s, false);
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo()
{
    m_resultado.close();
}

// The index is set before CARREGA because the tree is built in the order of the rows, here by
// group code and then item code.
void TFrmPesquisaVinculo::Pesquisar()
{
    AbreConsulta(m_resultado, SqlLocalizaVinculo(editNome->text(), ckSomenteComUso->isChecked(), filtroDaSessao()));
    m_resultado.setIndexFieldNames(u"VINGRUPO;VINCODIGO"_s);
    CARREGA();
}

// --- Cost centres ---

namespace {

// The folder and the file name are joined with nothing between them, so the folder text has to end
// in a separator.
platform::os::IniFile corfoco()
{
    return platform::os::IniFile(RetornaPastaConfiguracao(u"corfoco.ini"_s) + u"corfoco.ini"_s);
}

} // namespace

TFRMPESQEVENTO::TFRMPESQEVENTO(QWidget *parent)
    : TFrmLocalizaArvore(u"Pesquisa de Centro de Custo"_s, u"   PESQUISA DE CENTRO DE CUSTO"_s, u"cdsLocEvento"_s,
        { u"EVGRUPO"_s, u"EVGRUPONOME"_s, u"EVCODIGO"_s, u"EVNOME"_s },
        u"Clique duas vezes sobre o grupo e escolha o Evento!"_s, parent)
{
    QHBoxLayout *filtros = linha(corpo());
    editNome = campoTexto(filtros, u"Nome:"_s, 80);
    filtros->addWidget(new QLabel(u"Categoria:"_s));
    editCategoria = new QLineEdit;
    // Unfilled digit positions stay blanks, which match any character.
    editCategoria->setInputMask(u"0.0.00.00.00; "_s);
    filtros->addWidget(editCategoria);
    QPushButton *pesquisar = botaoAcao(filtros, u"&Pesquisar"_s);
    ckSempreFiltrar = new QCheckBox(u"Sempre Filtrar pela Ficha"_s);
    corpo()->addWidget(ckSempreFiltrar);
    connect(pesquisar, &QPushButton::clicked, this, &TFRMPESQEVENTO::Pesquisar);
    connect(editNome, &QLineEdit::returnPressed, this, &TFRMPESQEVENTO::Pesquisar);
    connect(editCategoria, &QLineEdit::returnPressed, this, &TFRMPESQEVENTO::Pesquisar);
    CARREGA();
    botoes(u"&Ok"_s, u"&Voltar"_s, false);
}

TFRMPESQEVENTO::~TFRMPESQEVENTO()
{
    m_resultado.close();
}

void TFRMPESQEVENTO::showEvent(QShowEvent *event)
{
    TFrmLocalizaArvore::showEvent(event);
    setWindowTitle(u"Contas ("_s + RetornaVersaoExe(QString()) + u')');
    const QString arquivo = RetornaPastaConfiguracao(u"corfoco.ini"_s) + u"corfoco.ini"_s;
    // Without the file the box keeps its state. When it is there, only the exact text TRUE, as
    // done writes it, ticks the box.
    if (QFileInfo::exists(arquivo))
        ckSempreFiltrar->setChecked(corfoco().readString(u"LOCEVENTO"_s, u"CATEC"_s) == u"TRUE");
    ativado();
}

// The list of all cost centres is loaded first and then replaced by the search, so filters already
// typed still apply when the window becomes active again.
void TFRMPESQEVENTO::ativado()
{
    AbreConsulta(m_resultado, { SqlTodosEventos(filtroDaSessao()), {} });
    CARREGA();
    editNome->setFocus();
    Pesquisar();
}

void TFRMPESQEVENTO::Pesquisar()
{
    // displayText keeps the blanks of the mask, which text() would drop. With only 3 and 1 typed
    // it gives "3.1.  .  .  ", twelve characters with each digit in its own position, where text()
    // would give "3.1...".
    AbreConsulta(m_resultado, SqlLocalizaEvento(editNome->text(), editCategoria->displayText(), filtroDaSessao()));
    m_resultado.setIndexFieldNames(u"EVGRUPONOME;EVNOME"_s);
    CARREGA();
}

// QDialog's accept and reject both end here, so the box is saved whether the user confirms or
// cancels.
void TFRMPESQEVENTO::done(int resultado)
{
    corfoco().writeString(u"LOCEVENTO"_s, u"CATEC"_s, ckSempreFiltrar->isChecked() ? u"TRUE"_s : u"FALSE"_s);
    TFrmLocalizaArvore::done(resultado);
}

} // namespace core
