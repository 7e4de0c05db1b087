/*
 * Runs three pick-list dialogs, each built whole in its constructor: the list is loaded first,
 * then the column captions are set on its dataset, then a read-only grid and the buttons are laid
 * over it. The grid and the code that reads the choice share that dataset, so the picked row is
 * taken from the list object and not from the widget. Two of the dialogs narrow their list as the
 * user types, by copying the search text into the list, letting it filter and then refreshing the
 * count. One dialog reports its choice by a signal and stays open; the other two end with accept
 * or reject.
 */
#include "useletores.h"

#include "graderelacionamento.h"

#include "relationships/relatorioproblemas.h"

#include "platform/report/gui/reportpreview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace relationships {

namespace {

const QColor impar(0xEF, 0xEF, 0xE6);
const QColor par(0xF7, 0xF7, 0xEF);
const QColor selecionada(0xF7, 0xDE, 0x9C);
const QColor teal(0x00, 0x80, 0x80);

// Rows of synthetic items teal, the others alternating.
GradeRelacionamento::Regra coresPorTipo(GradeRelacionamento *grade)
{
    // The returned rule keeps the raw grid pointer, so it must be given to the grid it reads from
    // or to one that does not outlive it.
    return [grade](int linha, const platform::data::Field &, bool escolhida) {
        // TIPO is tested before the selection, so a selected synthetic row stays teal and only its
        // second colour changes from white to the selection shade.
        if (grade->texto(linha, QStringLiteral("TIPO")) == u"0")
            return escolhida ? CorCelula { teal, selecionada } : CorCelula { teal, Qt::white };
        if (escolhida)
            return CorCelula { selecionada };
        // Rows count from 0, so the first row takes impar and the second par.
        return CorCelula { linha % 2 == 0 ? impar : par };
    };
}

// Builds the grid common to the three dialogs: whole-row selection, no editing, columns in the
// order of campos. The parent owns the result, so callers keep a plain pointer.
GradeRelacionamento *gradeDeEscolha(platform::data::Dataset &lista, const QStringList &campos, QWidget *parent)
{
    auto *grade = new GradeRelacionamento(lista, parent);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->ordenaColunas(campos);
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

} // namespace

TFrmSequenciaKAVO::TFrmSequenciaKAVO(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_lista(central)
{
    setObjectName(QStringLiteral("FrmSequenciaKAVO"));
    setWindowTitle(QStringLiteral("SIGFIS - Sequências KAVO - QZ"));
    // Closing destroys the dialog, so it must be created with new, and pointers to it or to its
    // list are dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The list has to be loaded before the captions, the grid and the first count below make use
    // of it.
    m_lista.carrega();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(painelTitulo(QStringLiteral("  SEQUÊNCIAS DO KAVO QZ"), this));
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    setUpCodeSearchBox(*edPesquisa);
    layout->addWidget(edPesquisa);
    mostraColunas(m_lista.cdsXML,
        { { "SEQ", QStringLiteral("Seq. KAVO") }, { "FONTE", QStringLiteral("Fonte KAVO") },
            { "DESCRCONTA", QStringLiteral("Descrição") }, { "CODIGO", QStringLiteral("Conta Contábil") },
            { "DESCRICAO", QStringLiteral("Descrição Conta Contábil") } });
    DBGrid1 = gradeDeEscolha(m_lista.cdsXML,
        { QStringLiteral("SEQ"), QStringLiteral("FONTE"), QStringLiteral("DESCRCONTA"), QStringLiteral("CODIGO"),
            QStringLiteral("DESCRICAO") },
        this);
    // The rule looks up TIPO even though this grid does not list it among its columns; dropping
    // the field from the list would lose the teal rows.
    DBGrid1->setRegra(coresPorTipo(DBGrid1));
    layout->addWidget(DBGrid1, 1);
    Status = new QLabel(m_lista.contagem(), this);
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *barra = barraBotoes({ BtnOK, BtnVoltar });
    barra->insertWidget(0, Status);
    layout->addLayout(barra);
    // Filters on every change of the text, including one set from code; the count is read after
    // the filter so that it matches the rows left.
    connect(edPesquisa, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_lista.edPesquisa = texto;
        m_lista.AplicaFiltroSequencias();
        Status->setText(m_lista.contagem());
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // A negative sequence means there is nothing to hand over: -1 is ignored, while 0 is
        // emitted as a valid choice.
        const int sequencia = m_lista.sequenciaAtual();
        if (sequencia >= 0)
            Q_EMIT escolhido(sequencia);
    });
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::close);
    resize(860, 520);
}

TFrmSequenciaKAVO::~TFrmSequenciaKAVO() = default;

TFLFonte::TFLFonte(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FLFonte"));
    setWindowTitle(QStringLiteral("SIGFIS - Fonte de Recurso"));
    // When the sources cannot be opened, an empty dataset with the same two fields takes their
    // place. The captions and the grid still find CODIGO and DESCRICAO, the label counts 0 records
    // and codigo() returns an empty string.
    if (!abreFontesKavo(central, m_fontes)) {
        m_fontes.fieldDefs()
            = { platform::data::FieldDef { QStringLiteral("CODIGO"), platform::data::FieldType::String, 30 },
                  platform::data::FieldDef { QStringLiteral("DESCRICAO"), platform::data::FieldType::String, 255 } };
        m_fontes.createDataset();
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(painelTitulo(QStringLiteral(" FONTE DE RECURSO KAVO - QZ"), this));
    mostraColunas(m_fontes, { { "CODIGO", QStringLiteral("CÓDIGO") }, { "DESCRICAO", QStringLiteral("DESCRIÇÃO") } });
    DBGrid1 = gradeDeEscolha(m_fontes, { QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO") }, this);
    DBGrid1->setRegra(GradeRelacionamento::alternada(impar, par, selecionada));
    layout->addWidget(DBGrid1, 1);
    // Counted once, since this dialog has no search box that could change the number of rows.
    auto *status = new QLabel(QString::number(m_fontes.recordCount()) + QStringLiteral(" Registro Encontrados"), this);
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *barra = barraBotoes({ BtnOK, BtnVoltar });
    barra->insertWidget(0, status);
    layout->addLayout(barra);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(DBGrid1, &QAbstractItemView::activated, this, &QDialog::accept);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 480);
}

TFLFonte::~TFLFonte() = default;

QString TFLFonte::codigo() const
{
    // The two tests come first so that no field is read from a closed or empty dataset. The value
    // is that of the current record, hence the row must still be current when the caller asks
    // after accept.
    return m_fontes.active() && !m_fontes.isEmpty() ? m_fontes.fieldByName(QStringLiteral("CODIGO")).asString()
                                                    : QString();
}

// Only tag 1 selects revenue; 0, 2 or another number gives the expense list. The report is a
// member declared after the list it reads, so it is destroyed before that list.
TFLReceita::TFLReceita(core::Tdm &central, int tag, const QString &CodRe, bool DEVOLVE, QWidget *parent)
    : QDialog(parent)
    , m_lista(central, tag == 1)
    , m_relatorio(QStringLiteral("ppReport1"), layoutListaEspecificacao())
{
    setObjectName(QStringLiteral("FLReceita"));
    setWindowTitle(QStringLiteral("SIGFIS - Especificação Receita"));
    m_lista.carrega();
    m_relatorio.pipelines().add(QStringLiteral("XML"), m_lista.cdsXML);
    auto *layout = new QVBoxLayout(this);
    lblTitulo = painelTitulo(QStringLiteral(" ITENS DE RECEITA KAVO - QZ"), this);
    lblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    layout->addWidget(lblTitulo);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(new QLabel(QStringLiteral("Código"), this));
    edPesquisa = new QLineEdit(this);
    caixas->addWidget(edPesquisa);
    caixas->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    EdDescr = new QLineEdit(this);
    caixas->addWidget(EdDescr, 1);
    layout->addLayout(caixas);
    mostraColunas(m_lista.cdsXML,
        { { "CODIGO", QStringLiteral("CÓDIGO") }, { "DESCRICAO", QStringLiteral("DESCRIÇÃO") },
            { "TIPO", QStringLiteral("LANÇ.") } });
    DBGrid1 = gradeDeEscolha(
        m_lista.cdsXML, { QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO") }, this);
    // Undoes the stretching set by gradeDeEscolha; otherwise the narrow TIPO column, being the
    // last, would swallow the spare width.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->setColumnWidth(DBGrid1->coluna(QStringLiteral("CODIGO")), 160);
    DBGrid1->setColumnWidth(DBGrid1->coluna(QStringLiteral("DESCRICAO")), 460);
    DBGrid1->setCentradas({ QStringLiteral("TIPO") });
    DBGrid1->setRegra(coresPorTipo(DBGrid1));
    layout->addWidget(DBGrid1, 1);
    Status = new QLabel(this);
    BtnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *barra = barraBotoes({ BtnImprimir, BtnOK, BtnVoltar });
    barra->insertWidget(0, Status);
    layout->addLayout(barra);
    connect(edPesquisa, &QLineEdit::textChanged, this, &TFLReceita::pesquisa);
    connect(EdDescr, &QLineEdit::textChanged, this, &TFLReceita::pesquisa);
    // Without DEVOLVE the grid's own double-click and activation choose nothing, but the OK button
    // accepts in both cases.
    if (DEVOLVE) {
        connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
        connect(DBGrid1, &QAbstractItemView::activated, this, &QDialog::accept);
    }
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        // The title is set right before each preview because showEvent can switch the list between
        // revenue and expense after construction.
        preparaImpressao();
        platform::report::previewReport(m_relatorio, windowTitle(), this);
    });
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    // Setting a non-empty code already triggers the search through textChanged. An empty one
    // changes nothing and emits no signal, so the explicit call below is what fills the count in
    // that case.
    edPesquisa->setText(CodRe);
    pesquisa();
    resize(760, 520);
}

TFLReceita::~TFLReceita() = default;

// Compares the Tag property with the kind already loaded and reloads only on a difference. Built
// with tag 1 and then given Tag 2, the dialog turns to expense and loads again; with Tag 1, or no
// Tag at all, the constructor's list stays. Repeated show events therefore cost no reload.
void TFLReceita::showEvent(QShowEvent *event)
{
    const QVariant tag = property("Tag");
    if (tag.isValid() && (tag.toInt() == 1) != m_lista.receita()) {
        m_lista.setReceita(tag.toInt() == 1);
        m_lista.carrega();
        // Applies the text still in the boxes to the reloaded rows and renews the count.
        pesquisa();
    }
    QDialog::showEvent(event);
}

// Copies both boxes whichever one changed, so code and description always filter together. Status
// must exist before the first call, as the count is written to it at the end.
void TFLReceita::pesquisa()
{
    m_lista.edPesquisa = edPesquisa->text();
    m_lista.EdDescr = EdDescr->text();
    m_lista.pesquisa();
    Status->setText(m_lista.contagem());
}

void TFLReceita::preparaImpressao()
{
    // Only the title changes here; the rows were bound in the constructor. The name ppTitulo must
    // match the text element in the layout.
    m_relatorio.layout().setText(QStringLiteral("ppTitulo"), m_lista.tituloImpressao());
}

} // namespace relationships
