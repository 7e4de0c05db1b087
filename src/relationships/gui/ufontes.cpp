/*
 * Two dialogs that relate resource source codes to KAVO codes and sequences, each showing a grid
 * over a dataset held by its own m_modulo. The constructors load the data first, then build the
 * widgets and wire the buttons, keys and signals. Edits, filters, saving and import or export are
 * handed to m_modulo, and the dialogs keep only the labels and column set-up in step through
 * mostraTitulo and mostraLista. Both open the same modeless sequence picker, whose escolhido
 * signal carries the chosen number back to m_modulo.
 */
#include "ufontes.h"

#include "graderelacionamento.h"
#include "useletores.h"

#include "platform/ui/dialogs.h"
#include "relationships/gui/aguardenatela.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace relationships {

namespace {

// Row indexes count from 0, so the first row on screen has index 0 and takes impar, the second has
// index 1 and takes par.
const QColor impar(0xEF, 0xEF, 0xE6);
const QColor par(0xF7, 0xF7, 0xEF);

// Binds a key to an action for one dialog. The shortcut is a child of tela, and tela is also the
// context of the connection, so both end with the dialog and acao cannot run after it is gone.
void atalho(QWidget *tela, Qt::Key tecla, const std::function<void()> &acao)
{
    auto *atalho = new QShortcut(QKeySequence(tecla), tela);
    // The key works only while tela or a widget inside it has the focus. Child windows of their
    // own, such as the pickers opened from here, do not trigger it.
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(atalho, &QShortcut::activated, tela, acao);
}

} // namespace

TFFonte::TFFonte(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_modulo(central)
    , m_dm(central)
{
    setObjectName(QStringLiteral("FFonte"));
    setWindowTitle(QStringLiteral("(MIRU - SIGFIS)"));
    // Has to come before the rest, since the column titles, the grid and mostraTitulo all work on
    // FONCODIGO.
    m_modulo.abre();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        painelTitulo(QStringLiteral("  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIGFIS"), this));
    mostraColunas(m_modulo.FONCODIGO,
        { { "FONCODIGO", QStringLiteral("Código") }, { "FONCODIGODESC", QStringLiteral("Descrição") },
            { "FONCODIGOKAVO", QStringLiteral("Fonte KAVO") }, { "SEQUENCIAKAVO", QStringLiteral("Seq. KAVO") } });
    DBGrid1 = new GradeRelacionamento(m_modulo.FONCODIGO, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->ordenaColunas({ QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGODESC"),
        QStringLiteral("FONCODIGOKAVO"), QStringLiteral("SEQUENCIAKAVO") });
    DBGrid1->setEditaveis({ QStringLiteral("FONCODIGOKAVO"), QStringLiteral("SEQUENCIAKAVO") });
    DBGrid1->setCentradas({ QStringLiteral("FONCODIGO") });
    // Chooses the colour of one cell. Selection is tested before the mark, so a marked code stays
    // distinguishable on the selected row: red there, pink elsewhere. For example, row 2
    // unselected and unmarked gives 2 % 2 == 0 and so impar, while its marked FONCODIGOKAVO cell
    // is pink and the other cells of the row keep impar.
    DBGrid1->setRegra([this](int linha, const platform::data::Field &campo, bool escolhida) {
        // The field name is tested first, so codigoMarcado is asked only for cells of the
        // FONCODIGOKAVO column.
        const bool marcado = campo.fieldName() == u"FONCODIGOKAVO"
            && m_modulo.codigoMarcado(DBGrid1->texto(linha, QStringLiteral("FONCODIGOKAVO")));
        if (escolhida)
            return CorCelula { marcado ? QColor(Qt::red) : QColor(0xFF, 0xB6, 0x6C) };
        if (marcado)
            return CorCelula { QColor(0xFF, 0x80, 0x80) };
        return CorCelula { linha % 2 == 0 ? impar : par };
    });
    DBGrid1->setColumnWidth(DBGrid1->coluna(QStringLiteral("FONCODIGODESC")), 380);
    layout->addWidget(DBGrid1, 1);
    auto *barraTitulo = new QHBoxLayout;
    barraTitulo->addWidget(new QLabel(QStringLiteral("KAVO-QZ: "), this));
    lblTitulo2 = new QLabel(this);
    lblTitulo2->setFrameShape(QFrame::StyledPanel);
    barraTitulo->addWidget(lblTitulo2, 1);
    layout->addLayout(barraTitulo);
    auto *dica = new QLabel(QStringLiteral("F2 - Localizar o Código da Fonte de Recurso\n"
                                           "F3 - Localizar a Sequência do KAVO para a Fonte de Recurso"),
        this);
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *barra = barraBotoes({ BtnSalvar, BtnVoltar });
    barra->insertWidget(0, dica);
    layout->addLayout(barra);
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { m_modulo.Salva(); });
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    // Moving to another row changes which KAVO code is described, so the label follows the current
    // row of the grid.
    connect(DBGrid1->modelo(), &platform::ui::DatasetTableModel::currentRowChanged, this, &TFFonte::mostraTitulo);
    atalho(this, Qt::Key_F2, [this] { localizaFonte(); });
    atalho(this, Qt::Key_F3, [this] { localizaSequencia(); });
    // Fills the label for the row the dialog opens on, without waiting for a first row change.
    mostraTitulo();
    resize(820, 520);
}

TFFonte::~TFFonte() = default;

// Describes the FONCODIGOKAVO of the current row. The field is read only when the dataset is open
// and has rows; otherwise the label is cleared, so no earlier description lingers.
void TFFonte::mostraTitulo()
{
    platform::data::Dataset &fontes = m_modulo.FONCODIGO;
    lblTitulo2->setText(fontes.active() && !fontes.isEmpty()
            ? m_modulo.descricao(fontes.fieldByName(QStringLiteral("FONCODIGOKAVO")).asString())
            : QString());
}

// Runs the source picker modally and applies its code only when it is accepted. The label is
// refreshed by hand because a new code on the same row need not raise currentRowChanged.
void TFFonte::localizaFonte()
{
    TFLFonte seletor(m_dm, this);
    if (seletor.exec() == QDialog::Accepted)
        m_modulo.aplicaFonte(seletor.codigo());
    mostraTitulo();
}

// Shows the picker without blocking and returns it at once, so the caller gets a live window and
// not a result. The number arrives later through escolhido, and may arrive more than once while
// the picker stays open. The picker is a child of this dialog, which owns it; callers must not
// delete it.
TFrmSequenciaKAVO *TFFonte::localizaSequencia()
{
    auto *seletor = new TFrmSequenciaKAVO(m_dm, this);
    connect(
        seletor, &TFrmSequenciaKAVO::escolhido, this, [this](int sequencia) { m_modulo.aplicaSequencia(sequencia); });
    seletor->show();
    return seletor;
}

TFrmFonteSequencia::TFrmFonteSequencia(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_modulo(central)
    , m_dm(central)
{
    setObjectName(QStringLiteral("FrmFonteSequencia"));
    setWindowTitle(QStringLiteral("(MIRU - SIGFIS)"));
    {
        // The inner block ends the life of aguarde as soon as the load returns, before any widget
        // is built. The load itself must precede the grid and mostraLista, which read cdsXMLCache.
        const AguardeNaTela aguarde(m_modulo.aguarde, this);
        m_modulo.CarregaRelacionamentoFontes();
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        painelTitulo(QStringLiteral("  Relacionamento das Fontes de Recursos Código e Plano de Contas MIRU \n"
                                    "  com a Sequência do Plano de Contas SIGFIS."),
            this));
    CampoPesquisa = new QLineEdit(this);
    CampoPesquisa->setPlaceholderText(QStringLiteral("< Digite aqui para Pesquisar > "));
    layout->addWidget(CampoPesquisa);
    DBGrid1 = new GradeRelacionamento(m_modulo.cdsXMLCache, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // BALCO and TITCO are left out, so the account columns are shown but not offered for editing.
    DBGrid1->setEditaveis(
        { QStringLiteral("CODIGO_KAVO"), QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGODESC") });
    DBGrid1->setRegra(GradeRelacionamento::alternada(impar, par, QColor(0xF7, 0xDE, 0x9C)));
    layout->addWidget(DBGrid1, 1);
    CheckSemParam = new QCheckBox(QStringLiteral("Mostrar Itens sem Relacionamento"), this);
    layout->addWidget(CheckSemParam);
    spExporta = new QPushButton(QStringLiteral("Exportar\nRelacionamento"), this);
    spImportar = new QPushButton(QStringLiteral("Importar\nRelacionamento"), this);
    spLimpar = new QPushButton(QStringLiteral("Limpar\nRelacionamento"), this);
    spLimpar->setToolTip(QStringLiteral("O relacionamento atual será limpo."));
    for (QPushButton *plano : { spExporta, spImportar, spLimpar })
        plano->setFlat(true);
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Status = new QLabel(this);
    auto *barra = barraBotoes({ spExporta, spImportar, spLimpar, BtnSalvar, BtnFechar });
    barra->insertWidget(0, Status);
    layout->addLayout(barra);

    // Refilters on each change of the text, typed or set by code. The text is upper-cased first,
    // so "abc" is searched as "ABC", and mostraLista then brings the count in line with the
    // filter.
    connect(CampoPesquisa, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_modulo.CampoPesquisa = texto.toUpper();
        m_modulo.AplicaFiltroFontes();
        mostraLista();
    });
    // The clicked signal comes after the box has toggled, but m_modulo still holds the old setting
    // while the question is open, so Salva runs under the old display. Answering No skips only the
    // saving; the display changes either way. Setting the box from code does not emit clicked and
    // so asks nothing.
    connect(CheckSemParam, &QCheckBox::clicked, this, [this] {
        if (platform::ui::Dialogs::current().question(
                QString(), QStringLiteral("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?"))
            == platform::ui::Button::Yes)
            m_modulo.Salva();
        m_modulo.CheckSemParam = CheckSemParam->isChecked();
        m_modulo.AplicaFiltroFontes();
        mostraLista();
    });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] {
        // Kept as a named local so that it lasts until the lambda ends and spans the whole of
        // Salva.
        const AguardeNaTela aguarde(m_modulo.aguarde, this);
        m_modulo.Salva();
    });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(spExporta, &QPushButton::clicked, this, [this] { m_modulo.Exporta(arquivoExportacao(this)); });
    connect(spImportar, &QPushButton::clicked, this, [this] {
        const QString arquivo = arquivoImportacao(this);
        // An empty file name means there is nothing to import, and the relationship is left as it
        // was.
        if (!arquivo.isEmpty())
            m_modulo.Importa(arquivo);
    });
    connect(spLimpar, &QPushButton::clicked, this, [this] {
        // Any answer other than Yes leaves before Limpa, including closing the question without
        // choosing.
        if (platform::ui::Dialogs::current().question(QString(),
                QStringLiteral("Deseja realmente limpar o relacionamento atual"),
                platform::ui::Button::Yes | platform::ui::Button::No, platform::ui::Button::No)
            != platform::ui::Button::Yes)
            return;
        m_modulo.Limpa();
        mostraLista();
    });
    atalho(this, Qt::Key_F2, [this] { localizaSequencia(); });
    mostraLista();
    resize(900, 560);
}

TFrmFonteSequencia::~TFrmFonteSequencia() = default;

// Brings the grid and the status line in line with cdsXMLCache; called at opening and after
// filtering or clearing. Titles and column order are set again on each call, so they hold even if
// the dataset's fields were rebuilt meanwhile. With the dataset closed the columns are left alone.
void TFrmFonteSequencia::mostraLista()
{
    platform::data::Dataset &cache = m_modulo.cdsXMLCache;
    if (cache.active()) {
        mostraColunas(cache,
            { { "CODIGO_KAVO", QStringLiteral("Seq. KAVO") }, { "FONCODIGO", QStringLiteral("Fonte Cód.") },
                { "FONCODIGODESC", QStringLiteral("Fonte Cód. Nome") }, { "BALCO", QStringLiteral("Conta Contábil") },
                { "TITCO", QStringLiteral("Descrição Conta Contábil") } });
        DBGrid1->ordenaColunas({ QStringLiteral("CODIGO_KAVO"), QStringLiteral("FONCODIGO"),
            QStringLiteral("FONCODIGODESC"), QStringLiteral("BALCO"), QStringLiteral("TITCO") });
    }
    // The count is read only from an open dataset: 12 records give "12 Registro Encontrados...", a
    // closed one gives 0.
    Status->setText(QString::number(cache.active() ? cache.recordCount() : 0)
        + QStringLiteral(" Registro Encontrados...    |    F2 - Localizar Sequência do Plano de Contas KAVO"));
}

// Works as in TFFonte, but the chosen number goes to this dialog's own m_modulo. The connection
// must be made before show, so that no choice is missed.
TFrmSequenciaKAVO *TFrmFonteSequencia::localizaSequencia()
{
    auto *seletor = new TFrmSequenciaKAVO(m_dm, this);
    connect(
        seletor, &TFrmSequenciaKAVO::escolhido, this, [this](int sequencia) { m_modulo.aplicaSequencia(sequencia); });
    seletor->show();
    return seletor;
}

} // namespace relationships
