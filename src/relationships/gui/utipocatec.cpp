/*
 * Lets the user relate each expense nature to a code from the court's list, in a grid with filters
 * and a side panel for picking codes. The first show loads the list, opens the relationship rows
 * and then builds the grid. The filter widgets only copy their contents into the data module,
 * which does the searching. A code reaches the dataset either through the grid model or by a
 * double click in the side panel, and both paths let the module finish a save left in doubt.
 * Closing discards what is still pending.
 */
#include "utipocatec.h"

#include "core/gui/overlays/aguarde.h"
#include "platform/ui/datasettablemodel.h"
#include "relationships/gui/gradecolunas.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace relationships {

namespace {

const QColor corSelecao(0xF7, 0xDE, 0x9C);

// The relationship rows: a nature missing from the court list in red, a code missing from it on light red.
class ModeloCatec : public platform::ui::DatasetTableModel
{
public:
    ModeloCatec(TDmTipoCatec &modulo, QObject *parent)
        : DatasetTableModel(modulo.CdsCatec, parent)
        , m_modulo(modulo)
    {
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the two colour roles are decided here; text, alignment and the rest stay with the
        // base model.
        if (role != Qt::ForegroundRole && role != Qt::BackgroundRole)
            return DatasetTableModel::data(index, role);
        // Without the list every code would look missing, so no cell is coloured until it has been
        // loaded.
        if (!m_modulo.listaCarregada())
            return {};
        // A column without a field gets an empty name and is then treated like the columns other
        // than COD_KAVO.
        const QString campo = field(index.column()) ? field(index.column())->fieldName() : QString();
        if (campo == u"COD_KAVO") {
            // A blank code is not marked on the background: only a filled one that the list lacks
            // is.
            const QString codigo = texto(index.row(), campo).trimmed();
            if (role == Qt::BackgroundRole && !codigo.isEmpty() && !m_modulo.existeNaLista(codigo))
                return QColor(0xFF, 0x55, 0x55);
            // The code cell keeps black text even when its nature is missing, so the red text of
            // such a row covers the other columns only.
            return role == Qt::ForegroundRole ? QVariant(QColor(Qt::black)) : QVariant();
        }
        // The nature itself is missing from the list, whatever code it was given.
        if (role == Qt::ForegroundRole && !m_modulo.existeNaLista(texto(index.row(), QStringLiteral("CATEC"))))
            return QColor(Qt::red);
        // An empty value leaves the view's own colours, including its alternating rows.
        return {};
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const bool gravado = DatasetTableModel::setData(index, value, role);
        // A save in doubt reads the rows again once the cell's editor has closed: the grid's rows are not rebuilt
        // under the editor that wrote them.
        if (m_modulo.gravacaoIncertaPendente())
            QTimer::singleShot(0, this, [this] { m_modulo.concluiGravacaoIncerta(); });
        // The caller gets the result of the write itself; the deferred reread comes later and
        // cannot change it.
        return gravado;
    }

private:
    // Finds the column by field name and reads it through the base class, bypassing the colour
    // logic above. A name that no column carries gives empty text, so the CATEC column must stay
    // in the model for the red rows to be right.
    QString texto(int linha, const QString &nome) const
    {
        for (int coluna = 0; coluna < columnCount(); ++coluna) {
            if (field(coluna)->fieldName() == nome)
                return DatasetTableModel::data(index(linha, coluna), Qt::DisplayRole).toString();
        }
        return {};
    }

    TDmTipoCatec &m_modulo;
};

// The court code typed in the grid: digits only.
class DelegadoCodigo : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Editors of other kinds are left as they are. The pattern also matches empty text, so a
        // code can be erased, and the validator belongs to the editor and goes away with it.
        if (auto *linha = qobject_cast<QLineEdit *>(editor))
            linha->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), linha));
        return editor;
    }
};

// A click past what was typed puts the cursor right after it, so the digits fill the mask from its start.
class CursorAfterTyped : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The release is used because the press has already placed the cursor by then. The cast
        // below relies on this filter being installed on line edits only.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *edicao = static_cast<QLineEdit *>(watched);
            // Scans back from the end to the last digit. With 12 typed the field shows
            // 1.2.__.__.__, so the scan stops at 3, the dot moves it to 4, and a click at position
            // 9 returns to 4. With nothing typed it ends at 0.
            const QString texto = edicao->displayText();
            qsizetype fim = texto.size();
            while (fim > 0 && !texto.at(fim - 1).isDigit())
                --fim;
            // Past the mask's dots: the cursor would otherwise settle on the digit before them.
            while (fim < texto.size() && texto.at(fim) == u'.')
                ++fim;
            // Clicks inside the typed part stay where they fell, so a digit can be corrected, and
            // a selection made by dragging is kept.
            if (edicao->cursorPosition() > fim && !edicao->hasSelectedText())
                edicao->setCursorPosition(int(fim));
        }
        // The release is not consumed; the line edit still handles it.
        return QObject::eventFilter(watched, event);
    }
};

QLineEdit *edicaoCategoria(QWidget *parent)
{
    auto *edicao = new QLineEdit(parent);
    // Each 0 accepts a digit without requiring it, so a partly filled category can be used as a
    // filter. The underscore after the semicolon is the blank character that textoCategoria looks
    // for.
    edicao->setInputMask(QStringLiteral("0.0.00.00.00;_"));
    edicao->setFixedWidth(110);
    // The field owns its filter, so both are destroyed together.
    edicao->installEventFilter(new CursorAfterTyped(edicao));
    return edicao;
}

} // namespace

// Reads displayText because text() drops the blanks and would shift the later groups. The result
// keeps its 12 positions: 1.2.__.__.__ becomes the same text with a space for each underscore.
QString textoCategoria(const QLineEdit &edicao)
{
    return edicao.displayText().replace(u'_', u' ');
}

// Only builds widgets and connections; the data is loaded by the first showEvent, so creating the
// dialog does not open the datasets.
TFrmTipoCatec::TFrmTipoCatec(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_modulo(central)
{
    setObjectName(QStringLiteral("FrmTipoCatec"));
    setWindowTitle(QStringLiteral("  RELACIONAMENTO DE DESPESAS MIRU X KAVO"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("  RELACIONAMENTO DE DESPESAS MIRU X KAVO"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    layout->addWidget(titulo);

    auto *filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Categ.Econômica"), this));
    EdCategoria = edicaoCategoria(this);
    filtros->addWidget(EdCategoria);
    filtros->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    EdDescricao = new QLineEdit(this);
    filtros->addWidget(EdDescricao, 1);
    CkInvalidas = new QCheckBox(QStringLiteral("Mostrar somente inválidas"), this);
    filtros->addWidget(CkInvalidas);
    BtnExportar = new QPushButton(QStringLiteral("Exportar\nRelacionamento"), this);
    BtnImportar = new QPushButton(QStringLiteral("Importar\nRelacionamento"), this);
    filtros->addWidget(BtnExportar);
    filtros->addWidget(BtnImportar);
    layout->addLayout(filtros);

    auto *centro = new QHBoxLayout;
    DBG = new QTableView(this);
    DBG->setObjectName(QStringLiteral("DBG"));
    coresAlternadas(*DBG, QColor(0xEA, 0xF4, 0xEA), palette().color(QPalette::Base));
    DBG->setItemDelegate(new DelegadoCodigo(DBG));
    // Typing on a cell starts editing at once, while a single click only moves the current cell.
    DBG->setEditTriggers(
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The dialog sees the grid's keys before the grid does, which is how F3 is caught in
    // eventFilter.
    DBG->installEventFilter(this);
    centro->addWidget(DBG, 3);

    PnTipo = new QFrame(this);
    PnTipo->setObjectName(QStringLiteral("PnTipo"));
    PnTipo->setFrameShape(QFrame::StyledPanel);
    auto *painel = new QVBoxLayout(PnTipo);
    auto *tituloPainel = new QHBoxLayout;
    auto *tituloLista = new QLabel(QStringLiteral("  DESPESAS DO KAVO"), PnTipo);
    tituloLista->setStyleSheet(QStringLiteral("font-weight: bold;"));
    tituloPainel->addWidget(tituloLista, 1);
    auto *fechar = new QPushButton(QStringLiteral("X"), PnTipo);
    fechar->setFixedWidth(28);
    tituloPainel->addWidget(fechar);
    painel->addLayout(tituloPainel);
    auto *filtrosLista = new QHBoxLayout;
    filtrosLista->addWidget(new QLabel(QStringLiteral("Categ.Econômica"), PnTipo));
    EdCategoriaXML = edicaoCategoria(PnTipo);
    filtrosLista->addWidget(EdCategoriaXML);
    filtrosLista->addWidget(new QLabel(QStringLiteral("Descrição"), PnTipo));
    EdDescricaoXML = new QLineEdit(PnTipo);
    filtrosLista->addWidget(EdDescricaoXML, 1);
    painel->addLayout(filtrosLista);
    gridpesquisa = new QTableView(PnTipo);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    coresAlternadas(*gridpesquisa, QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF));
    painel->addWidget(gridpesquisa, 1);
    // The list panel starts hidden and is toggled with F3 or closed with its X button.
    PnTipo->hide();
    centro->addWidget(PnTipo, 2);
    layout->addLayout(centro, 1);

    auto *legenda = new QHBoxLayout;
    auto *pnlErro = new QLabel(this);
    pnlErro->setObjectName(QStringLiteral("pnlErro"));
    pnlErro->setFixedSize(28, 14);
    pnlErro->setStyleSheet(QStringLiteral("background: #FF5555;"));
    legenda->addWidget(pnlErro);
    legenda->addWidget(new QLabel(QStringLiteral("Despesa KAVO Inexistente na Tabela do KAVO"), this));
    legenda->addStretch();
    BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    legenda->addWidget(BtnSair);
    layout->addLayout(legenda);
    auto *linhaVermelha = new QLabel(QStringLiteral("Linha em Vermelho: Preencha a Despesa KAVO. A Despesa MIRU não "
                                                    "existe na lista de Especificação de Despesa do KAVO."),
        this);
    linhaVermelha->setStyleSheet(QStringLiteral("color: red;"));
    layout->addWidget(linhaVermelha);
    // Buttons in a dialog are auto-default, so without this Enter in a filter field would click
    // one of them and could open a file dialog.
    for (QPushButton *botao : { BtnExportar, BtnImportar, BtnSair, fechar })
        botao->setAutoDefault(false);
    resize(1000, 620);

    escolheArquivoExportacao = [this] {
        QFileDialog dialogo(
            this, QStringLiteral("Salvando Arquivo XML"), QString(), QStringLiteral("Arquivo XML (*.xml)"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setDefaultSuffix(QStringLiteral("xml"));
        // value(0) gives an empty name if the selection is empty, the same answer as a cancelled
        // dialog.
        return dialogo.exec() == QDialog::Accepted ? dialogo.selectedFiles().value(0) : QString();
    };
    escolheArquivoImportacao = [this] {
        return QFileDialog::getOpenFileName(
            this, QString(), QStringLiteral("plano.xml"), QStringLiteral("Arquivo XML (*.xml)"));
    };

    // The searches run again at each change of text, so there is no search button.
    connect(EdCategoria, &QLineEdit::textChanged, this, &TFrmTipoCatec::filtra);
    connect(EdDescricao, &QLineEdit::textChanged, this, &TFrmTipoCatec::filtra);
    connect(CkInvalidas, &QCheckBox::toggled, this, &TFrmTipoCatec::filtra);
    connect(EdCategoriaXML, &QLineEdit::textChanged, this, &TFrmTipoCatec::filtraLista);
    connect(EdDescricaoXML, &QLineEdit::textChanged, this, &TFrmTipoCatec::filtraLista);
    connect(fechar, &QPushButton::clicked, PnTipo, &QWidget::hide);
    connect(gridpesquisa, &QAbstractItemView::doubleClicked, this, &TFrmTipoCatec::escolheCodigoDaLista);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmTipoCatec::reject);
    connect(BtnExportar, &QPushButton::clicked, this, [this] { m_modulo.ExportaRelac(escolheArquivoExportacao()); });
    connect(BtnImportar, &QPushButton::clicked, this, [this] {
        const QString arquivo = escolheArquivoImportacao();
        if (!arquivo.isEmpty())
            m_modulo.ImportaRelac(arquivo);
    });
}

TFrmTipoCatec::~TFrmTipoCatec() = default;

void TFrmTipoCatec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events come again whenever the dialog is hidden and shown; the data is loaded only
    // once.
    if (m_aberta)
        return;
    // Set before the loading, so a show event arriving meanwhile does not start a second one. A
    // load that throws is therefore not repeated by a later show either.
    m_aberta = true;
    m_modulo.CarregaXML();
    // If the list did not load, the side grid gets no columns and the relationship rows still
    // open, without colours.
    if (m_modulo.listaCarregada())
        mostraColunas(*gridpesquisa, m_modulo.CDSXML,
            { { QStringLiteral("CODIGO"), QStringLiteral("Despesa") },
                { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição") },
                { QStringLiteral("NIVEL"), QStringLiteral("Nível") } });
    {
        // The braces destroy the wait window as soon as the rows are open, and also when opening
        // them throws.
        Tfrmaguarde aguarde(this);
        aguarde.lblCaption->setText(QStringLiteral("Aguarde..."));
        aguarde.show();
        m_modulo.abreRelacionamentos();
    }
    mostraColunas(*DBG, m_modulo.CdsCatec,
        { { QStringLiteral("COD_KAVO"), QStringLiteral("Despesa KAVO (F3)") },
            { QStringLiteral("CATEC"), QStringLiteral("Despesa MIRU") },
            { QStringLiteral("CATEGORIA"), QStringLiteral("Categoria") },
            { QStringLiteral("GRUPO"), QStringLiteral("Grupo") },
            { QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade") },
            { QStringLiteral("ELEMENTO"), QStringLiteral("Elemento") },
            { QStringLiteral("DESDOBRO"), QStringLiteral("Desdobro") },
            { QStringLiteral("NOME"), QStringLiteral("Descrição") } },
        [this](QTableView &grade) { return new ModeloCatec(m_modulo, &grade); });
    // Applies what the filter fields hold now, since changes made before the rows were open were
    // stored without searching.
    filtra();
}

void TFrmTipoCatec::filtra()
{
    m_modulo.EdCategoria = textoCategoria(*EdCategoria);
    m_modulo.EdDescricao = EdDescricao->text();
    m_modulo.CkInvalidas = CkInvalidas->isChecked();
    if (m_modulo.CdsCatec.active())
        m_modulo.PesquisaDados();
}

void TFrmTipoCatec::filtraLista()
{
    m_modulo.EdCategoriaXML = textoCategoria(*EdCategoriaXML);
    m_modulo.EdDescricaoXML = EdDescricaoXML->text();
    m_modulo.PesquidaDadosXML();
}

void TFrmTipoCatec::escolheCodigoDaLista()
{
    platform::data::Dataset &relacao = m_modulo.CdsCatec;
    // Both sides need a current row: one to copy the code from and one to receive it.
    if (!m_modulo.listaCarregada() || m_modulo.CDSXML.isEmpty() || !relacao.active() || relacao.isEmpty())
        return;
    relacao.edit();
    relacao.fieldByName(QStringLiteral("COD_KAVO")).setValue(m_modulo.CDSXML.fieldValue(QStringLiteral("CODIGO")));
    relacao.post();
    // No grid editor wrote this row, so the save in doubt can be finished at once instead of being
    // deferred as in the model's setData.
    m_modulo.concluiGravacaoIncerta();
}

bool TFrmTipoCatec::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, which is valid for key events only.
    if (watched == DBG && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        if (PnTipo->isVisible())
            PnTipo->hide();
        else {
            PnTipo->show();
            // The list goes back to its first row each time the panel opens, so the previous
            // position is not kept.
            if (m_modulo.listaCarregada())
                m_modulo.CDSXML.first();
        }
        // The key is consumed; otherwise the grid would also receive it, and its triggers let key
        // presses start an edit.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The exit button calls this directly, and QDialog brings Esc and the window's close button here
// too, so the discard below covers them all.
void TFrmTipoCatec::reject()
{
    // Leaving discards the current edit and the rows the database refused.
    if (m_modulo.CdsCatec.active()) {
        // The row being edited is dropped first, then the changes already posted but still
        // pending.
        m_modulo.CdsCatec.cancel();
        m_modulo.CdsCatec.cancelUpdates();
    }
    QDialog::reject();
}

} // namespace relationships
