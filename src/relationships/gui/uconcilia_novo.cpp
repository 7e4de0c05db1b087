/*
 * Shows a month's bank conciliations and regularizations on two tabs, and lets the user generate,
 * edit, filter, sort, delete and unlock them. The screen holds the controls while m_modulo holds
 * the datasets and does the work. Control values reach m_modulo only through passaControles, so
 * handlers that depend on them call it first; handlers that may change the datasets then rebind
 * the grids with ligaGrades. One edit mode at a time is on, and it shows in BtnConfirma and in the
 * caption of BtnFechar. The file also registers this screen and its sibling screens with the
 * application.
 */
#include "uconcilia_novo.h"

#include "core/app/applicationcontext.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/messages.h"
#include "platform/ui/datasettablemodel.h"
#include "relationships/gui/grades.h"
#include "relationships/gui/ucadresponsaveis.h"
#include "relationships/gui/ucaminhonotas.h"
#include "relationships/gui/ucontratosenvio.h"
#include "relationships/gui/udatedesdis.h"
#include "relationships/gui/udispensainexig.h"
#include "relationships/gui/ulicitacaodispensa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace relationships {

using platform::ui::Button;
using platform::ui::Buttons;
using platform::ui::MessageType;

namespace {

// Each pair is a dataset field name and its header title, in display order. The field name has to
// match the dataset, because the delegate's colouring and the header sorting both work from field
// names, not from titles.
const Colunas colunasConciliacao { { QStringLiteral("SEQUENCIAL"), QStringLiteral("Sequencial") },
    { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") },
    { QStringLiteral("DATALANC"), QStringLiteral("Data Lançto.") },
    { QStringLiteral("DATACONC"), QStringLiteral("Data Banco") },
    { QStringLiteral("CONTA"), QStringLiteral("Conta Bancária MIRU") },
    { QStringLiteral("CHEQN"), QStringLiteral("Nº Doc. (CHEQN)") },
    { QStringLiteral("UNIDADE"), QStringLiteral("Unidade") },
    { QStringLiteral("CONTA_CONTABIL"), QStringLiteral("Conta Contábil") },
    { QStringLiteral("TIPO"), QStringLiteral("Tipo Conc.") },
    { QStringLiteral("CONTA_CORRENTE"), QStringLiteral("Conta Bancária KAVO") },
    { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Conciliação") },
    { QStringLiteral("VALOR"), QStringLiteral("Valor Conciliação") } };

const Colunas colunasRegularizacao { { QStringLiteral("SEQ_CONCILIA"), QStringLiteral("Cód. Conciliação") },
    { QStringLiteral("TIPO"), QStringLiteral("Tipo Conc.") }, { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") },
    { QStringLiteral("DATACONCILIA"), QStringLiteral("Data Conc.") },
    { QStringLiteral("CD_CONTACONTABIL"), QStringLiteral("Conta Contábil") },
    { QStringLiteral("CONTA_CORRENTE"), QStringLiteral("Conta Corrente KAVO") },
    { QStringLiteral("CONTA"), QStringLiteral("Conta Conciliação") },
    { QStringLiteral("CONTA_REG"), QStringLiteral("Conta Regularização") },
    { QStringLiteral("CHEQN"), QStringLiteral("Nº Doc. (CHEQN)") },
    { QStringLiteral("COMPETREG"), QStringLiteral("Compet. Reg.") },
    { QStringLiteral("DATAREGULARIZA"), QStringLiteral("Data Regulariza") },
    { QStringLiteral("NOME"), QStringLiteral("Descrição da Regularização") },
    { QStringLiteral("VALOR"), QStringLiteral("Valor Regularização") },
    { QStringLiteral("NOTA_EXPLICATIVA"), QStringLiteral("Nota Explicativa") } };

// For DBGrid2, which shows CdsConc1. It has the same fields as colunasConciliacao, and only the
// titles of the two account columns differ, so a field added to one list probably belongs in the
// other.
const Colunas colunasVinculo { { QStringLiteral("SEQUENCIAL"), QStringLiteral("Sequencial") },
    { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") },
    { QStringLiteral("DATALANC"), QStringLiteral("Data Lançto.") },
    { QStringLiteral("DATACONC"), QStringLiteral("Data Banco") }, { QStringLiteral("CONTA"), QStringLiteral("Conta") },
    { QStringLiteral("CHEQN"), QStringLiteral("Nº Doc. (CHEQN)") },
    { QStringLiteral("UNIDADE"), QStringLiteral("Unidade") },
    { QStringLiteral("CONTA_CONTABIL"), QStringLiteral("Conta Contábil") },
    { QStringLiteral("TIPO"), QStringLiteral("Tipo Conc.") },
    { QStringLiteral("CONTA_CORRENTE"), QStringLiteral("Conta Corrente") },
    { QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Conciliação") },
    { QStringLiteral("VALOR"), QStringLiteral("Valor Conciliação") } };

// The sequence columns ("Sequencial", "Cód. Conciliação") on money green.
class DelegadoSequencial : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call must come first, since it fills the option from the model and would overwrite
    // a brush set earlier. A cell without a field keeps its ordinary background.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const platform::data::Field *campo = platform::ui::DatasetTableModel::fieldAt(index);
        if (campo && (campo->fieldName() == u"SEQUENCIAL" || campo->fieldName() == u"SEQ_CONCILIA"))
            option->backgroundBrush = QColor(0xC0, 0xDC, 0xC0);
    }
};

// Odd record numbers (the first row, the third...) on light green, even ones white; the current cell on light
// orange.
QTableView *grade(QWidget *parent, const QString &nome)
{
    auto *view = new QTableView(parent);
    view->setObjectName(nome);
    // A view does not take ownership of its delegate, so the view is also made its parent and
    // deletes it.
    view->setItemDelegate(new DelegadoSequencial(view));
    view->setAlternatingRowColors(true);
    QPalette cores = view->palette();
    // Qt paints row 0 with Base and row 1 with AlternateBase, so record 1 is green and record 2
    // white.
    cores.setColor(QPalette::Base, QColor(0xEA, 0xF4, 0xEA));
    cores.setColor(QPalette::AlternateBase, Qt::white);
    cores.setColor(QPalette::Highlight, QColor(0xF7, 0xDE, 0x9C));
    cores.setColor(QPalette::HighlightedText, Qt::black);
    view->setPalette(cores);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(20);
    return view;
}

// Gives the field name behind a clicked header. The result is empty when the view has no
// DatasetTableModel yet or the column has no field, so the sorting methods can receive an empty
// name.
QString campoDaColuna(QTableView *view, int coluna)
{
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(view->model());
    platform::data::Field *field = modelo ? modelo->field(coluna) : nullptr;
    return field ? field->fieldName() : QString();
}

} // namespace

// All controls are created before the first passaControles, which dereferences them without
// checks. The entity list is filled before the closing FazSQL, so that the first query already has
// an entity.
TFrmConcilia_Novo::TFrmConcilia_Novo(core::Tdm &central, QWidget *parent)
    : QWidget(parent)
    , m_modulo(central)
{
    setObjectName(QStringLiteral("FrmConcilia_Novo"));
    setWindowTitle(QStringLiteral("Conciliações Bancárias e Regularizações"));
    auto *layout = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    ComboMES = new QComboBox(this);
    // The whole text of the entry, such as "03 - Março", is handed to m_modulo as the month, not
    // its index. Changing a label therefore changes the input of the queries.
    ComboMES->addItems({ QStringLiteral("00 - Abertura"), QStringLiteral("01 - Janeiro"),
        QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"), QStringLiteral("04 - Abril"),
        QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"), QStringLiteral("07 - Julho"),
        QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"),
        QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro") });
    ComboENT = new QComboBox(this);
    ComboENT->setMinimumContentsLength(30);
    CBCampo = new QComboBox(this);
    CBCampo->addItems({ QStringLiteral("Conta Bancária MIRU"), QStringLiteral("Conta Bancária KAVO") });
    EdConta = new QLineEdit(this);
    topo->addWidget(new QLabel(QStringLiteral("Mês"), this));
    topo->addWidget(ComboMES);
    topo->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    topo->addWidget(ComboENT, 1);
    topo->addWidget(new QLabel(QStringLiteral("Campo de Filtro"), this));
    topo->addWidget(CBCampo);
    topo->addWidget(new QLabel(QStringLiteral("Valor de Filtro"), this));
    topo->addWidget(EdConta);
    layout->addLayout(topo);

    const QString dica = QStringLiteral("Se checado, exporta somente as contas correlacionadas neste sistema.\n"
                                        "As contas sem relacionamento, serão ignoradas.");
    // Builds the header row shared by both tabs and returns the tab's layout, so the caller can
    // add the grid below it. The buttons and the check box come back through references to
    // pointers, which is how the members get set.
    const auto cabecalhoAba = [&dica](QWidget *aba, const QString &titulo, QPushButton *&gerar, QPushButton *&alterar,
                                  QCheckBox *&relaciona) {
        auto *abaLayout = new QVBoxLayout(aba);
        auto *linha = new QHBoxLayout;
        auto *rotulo = new QLabel(titulo, aba);
        QFont fonte = rotulo->font();
        fonte.setBold(true);
        rotulo->setFont(fonte);
        linha->addWidget(rotulo);
        linha->addStretch();
        gerar = new QPushButton(QStringLiteral("Gerar Dados"), aba);
        alterar = new QPushButton(QStringLiteral("Alterar"), aba);
        relaciona = new QCheckBox(QStringLiteral("Não Exportar Contas sem Relacionamento"), aba);
        relaciona->setToolTip(dica);
        linha->addWidget(relaciona);
        linha->addWidget(gerar);
        linha->addWidget(alterar);
        abaLayout->addLayout(linha);
        return abaLayout;
    };
    PageControl = new QTabWidget(this);
    auto *abaConciliacao = new QWidget(PageControl);
    cabecalhoAba(abaConciliacao, QStringLiteral("Conciliações Bancárias"), BtnGerarConc, BtnAlterarConc, ChRelaciona)
        ->addWidget(GridConcilia = grade(abaConciliacao, QStringLiteral("GridConcilia")), 1);
    // In the conciliation grid the whole current row is on light orange.
    GridConcilia->setSelectionBehavior(QAbstractItemView::SelectRows);
    PageControl->addTab(abaConciliacao, QStringLiteral("Conciliação"));
    auto *abaRegularizacao = new QWidget(PageControl);
    QVBoxLayout *regLayout
        = cabecalhoAba(abaRegularizacao, QStringLiteral("Regularizações"), BtnGerarReg, BtnAlterarReg, ChRelacionaReg);
    auto *divisor = new QSplitter(Qt::Vertical, abaRegularizacao);
    GridReg = grade(divisor, QStringLiteral("GridReg"));
    auto *inferior = new QWidget(divisor);
    auto *inferiorLayout = new QVBoxLayout(inferior);
    inferiorLayout->setContentsMargins(0, 0, 0, 0);
    inferiorLayout->addWidget(new QLabel(QStringLiteral("Vinculada com a conciliação abaixo."), inferior));
    DBGrid2 = grade(inferior, QStringLiteral("DBGrid2"));
    inferiorLayout->addWidget(DBGrid2);
    divisor->addWidget(GridReg);
    divisor->addWidget(inferior);
    regLayout->addWidget(divisor, 1);
    PageControl->addTab(abaRegularizacao, QStringLiteral("Regularização"));
    layout->addWidget(PageControl, 1);

    auto *baixo = new QHBoxLayout;
    BtnExcluir = new QPushButton(QStringLiteral("Excluir Registros"), this);
    BtnDestravar = new QPushButton(QStringLiteral("Destravar Conciliação"), this);
    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    baixo->addWidget(BtnExcluir);
    baixo->addWidget(BtnDestravar);
    baixo->addStretch();
    baixo->addWidget(BtnConfirma);
    baixo->addWidget(BtnFechar);
    layout->addLayout(baixo);
    // Opens on the regularization tab, the second one added. The mode methods also address the
    // pages by position, 0 for conciliation and 1 for regularization, so the order of the addTab
    // calls must not change on its own.
    PageControl->setCurrentIndex(1);
    resize(1100, 640);

    // The activated signal fires only on a choice by the user, not on setCurrentIndex, so filling
    // the combos below runs no query. The constructor ends with its own FazSQL for that reason.
    connect(ComboMES, &QComboBox::activated, this, [this] { FazSQL(); });
    connect(ComboENT, &QComboBox::activated, this, [this] { FazSQL(); });
    connect(CBCampo, &QComboBox::activated, this, [this] {
        passaControles();
        m_modulo.FiltraDados();
    });
    // Runs on each keystroke. It only filters what is already loaded, without the new query that a
    // change of month or entity causes.
    connect(EdConta, &QLineEdit::textChanged, this, [this] {
        passaControles();
        m_modulo.FiltraDados();
    });
    connect(BtnGerarConc, &QPushButton::clicked, this, [this] { gera(true); });
    connect(BtnGerarReg, &QPushButton::clicked, this, [this] { gera(false); });
    connect(BtnAlterarConc, &QPushButton::clicked, this, [this] { AlternaModoConciliacao(true); });
    connect(BtnAlterarReg, &QPushButton::clicked, this, [this] { AlternaModoRegularizacao(true); });
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmConcilia_Novo::confirma);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmConcilia_Novo::fecha);
    // The grids are bound again afterwards because the deletion can change the datasets they show.
    connect(BtnExcluir, &QPushButton::clicked, this, [this] {
        passaControles();
        m_modulo.LimparClick();
        ligaGrades();
    });
    connect(BtnDestravar, &QPushButton::clicked, this, &TFrmConcilia_Novo::destrava);
    // Both grids show conciliations and share one sort method, while GridReg has its own. The
    // field name is looked up at click time, because the models are attached only later, by
    // ligaGrades.
    for (QTableView *view : { GridConcilia, DBGrid2 }) {
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, view](int coluna) { m_modulo.OrdenaGridConcilia(campoDaColuna(view, coluna)); });
    }
    connect(GridReg->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int coluna) { m_modulo.OrdenaGridReg(campoDaColuna(GridReg, coluna)); });

    // The visible text and the value travel together: passaControles later sends the item's data,
    // not its text.
    for (const auto &[texto, valor] : m_modulo.PreencheComboEnt())
        ComboENT->addItem(texto, valor);
    ComboENT->setCurrentIndex(0);
    // Puts both tabs in browse mode. The second call ends in vincula, so
    // m_modulo.VinculaConciliacao runs once here before any data has been queried.
    AlternaModoConciliacao(false);
    AlternaModoRegularizacao(false);
    FazSQL();
}

TFrmConcilia_Novo::~TFrmConcilia_Novo() = default;

// Copies the state of the screen into m_modulo, which has no access to the widgets. Call it before
// any module method that reads these values, otherwise that method works with the previous ones.
void TFrmConcilia_Novo::passaControles()
{
    m_modulo.ComboMes = ComboMES->currentText();
    // With no entity selected, as when the list came back empty, the index is -1 and "0" is sent
    // in place of an empty value.
    m_modulo.ComboEnt = ComboENT->currentIndex() >= 0 ? ComboENT->currentData().toString() : QStringLiteral("0");
    m_modulo.CbCampo = CBCampo->currentText();
    m_modulo.EdConta = EdConta->text();
    m_modulo.ChRelaciona = ChRelaciona->isChecked();
    m_modulo.ChRelacionaReg = ChRelacionaReg->isChecked();
    // BtnConfirma is enabled only in edit mode, so this flag tells the module whether an edit is
    // in progress.
    m_modulo.BtnConfirmaEnabled = BtnConfirma->isEnabled();
}

void TFrmConcilia_Novo::FazSQL()
{
    passaControles();
    m_modulo.FazSQL();
    ligaGrades();
}

// Connects each grid to its dataset and column list. The link between regularization and
// conciliation is applied last, once all three grids are bound.
void TFrmConcilia_Novo::ligaGrades()
{
    ligaGrade(GridConcilia, m_modulo.CdsConc, colunasConciliacao);
    ligaGrade(GridReg, m_modulo.CdsReg, colunasRegularizacao);
    ligaGrade(DBGrid2, m_modulo.CdsConc1, colunasVinculo);
    vincula();
}

void TFrmConcilia_Novo::vincula()
{
    passaControles();
    m_modulo.VinculaConciliacao();
}

// Asks first, with No as the default button, and any answer but Yes leaves everything as it was.
// The parameter picks which of the two generators runs.
void TFrmConcilia_Novo::gera(bool conciliacao)
{
    if (platform::ui::Dialogs::current().show(MessageType::Confirmation, QStringLiteral("AVISO!"),
            QStringLiteral("Deseja realmente gerar os registros."), Buttons(Button::Yes) | Button::No, Button::No)
        != Button::Yes)
        return;
    passaControles();
    {
        // The wait window is up while the month's rows are inserted; the result's message comes after it.
        Tfrmaguarde aguarde(this);
        aguarde.lblCaption->setText(QStringLiteral("  Gerando Sequências"));
        // Lends the module a callback that shows or hides the wait window, and puts the old one
        // back at the end of the block, even after an exception. It is declared after aguarde and
        // so destroyed before it, which means the callback never outlives the window it refers to.
        // processEvents lets the window paint while the generator keeps the event loop busy.
        const QScopedValueRollback mostraAguarde(
            m_modulo.MostraAguarde, std::function<void(bool)>([&aguarde](bool mostra) {
                aguarde.setVisible(mostra);
                QApplication::processEvents();
            }));
        if (conciliacao)
            m_modulo.GERA_CONCILIACAO_MES();
        else
            m_modulo.GERA_REGULARIZACAO_MES();
    }
    // Queries again so that the rows just generated appear; by now the wait window is gone.
    FazSQL();
}

// Switches the conciliation tab between browsing and editing. While editing, the other page is
// disabled and a new generation is blocked, so only this tab's data can be changed until the user
// confirms or cancels.
void TFrmConcilia_Novo::AlternaModoConciliacao(bool edicao)
{
    BtnFechar->setText(edicao ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
    BtnConfirma->setEnabled(edicao);
    BtnAlterarConc->setEnabled(!edicao);
    BtnGerarConc->setEnabled(!edicao);
    PageControl->widget(1)->setEnabled(!edicao);
    GridConcilia->setEditTriggers(edicao
            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
            : QAbstractItemView::NoEditTriggers);
}

// The counterpart for the regularization tab: it disables page 0 and opens GridReg for typing.
void TFrmConcilia_Novo::AlternaModoRegularizacao(bool edicao)
{
    BtnFechar->setText(edicao ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
    BtnConfirma->setEnabled(edicao);
    BtnAlterarReg->setEnabled(!edicao);
    BtnGerarReg->setEnabled(!edicao);
    PageControl->widget(0)->setEnabled(!edicao);
    GridReg->setEditTriggers(edicao
            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
            : QAbstractItemView::NoEditTriggers);
    // Must follow the setEnabled calls, because vincula passes the state of BtnConfirma to the
    // module and has to send the new mode.
    vincula();
}

// The controls are passed while BtnConfirma is still enabled, so GravaDados sees edit mode as on.
// Both modes are then switched off, which spares checking which tab was being edited. If
// GravaDados throws, the screen stays in edit mode.
void TFrmConcilia_Novo::confirma()
{
    passaControles();
    m_modulo.GravaDados();
    AlternaModoConciliacao(false);
    AlternaModoRegularizacao(false);
    ligaGrades();
}

void TFrmConcilia_Novo::fecha()
{
    // The caption doubles as the mode flag: "Cancelar" means an edit is open, so the click drops
    // the edit and keeps the screen. This text must stay identical to the one set in the two mode
    // methods.
    if (BtnFechar->text() == u"Cancelar") {
        m_modulo.FechaDados();
        AlternaModoConciliacao(false);
        AlternaModoRegularizacao(false);
        ligaGrades();
        return;
    }
    // As a child window the frame goes with the screen.
    if (auto *janela = qobject_cast<QMdiSubWindow *>(parentWidget()))
        janela->close();
    else
        close();
}

void TFrmConcilia_Novo::destrava()
{
    Tfrmaguarde aguarde(this);
    // Three kinds of call share this callback, and incrementa is tested first. For example,
    // (false, false, 100) starts the bar at 0 of 100 and shows the window, (true, false, 20)
    // raises the maximum to 120, and (false, true, 0) moves it one step.
    m_modulo.FProgressoBar1 = [&aguarde](bool adiciona, bool incrementa, int total) {
        if (incrementa)
            aguarde.PROGRESS->setValue(aguarde.PROGRESS->value() + 1);
        else if (adiciona)
            aguarde.PROGRESS->setMaximum(aguarde.PROGRESS->maximum() + total);
        else {
            aguarde.PROGRESS->setMaximum(total);
            aguarde.PROGRESS->setValue(0);
            aguarde.show();
        }
        QApplication::processEvents();
    };
    m_modulo.DestravaConciliacao();
    // The callback holds a reference to the local aguarde, which is destroyed on return, so the
    // module must not keep it.
    m_modulo.FProgressoBar1 = nullptr;
}

// Links each screen name to a factory that hands ownership of a new widget to its caller. The
// lambdas dereference core::dm() when they run, not at registration, so the central module must
// exist by the time a screen is created.
void registerScreensRegisters()
{
    core::registraTela(QStringLiteral("TFrmConcilia_Novo"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmConcilia_Novo>(*core::dm()); });
    core::registraTela(QStringLiteral("TFrmCadResponsaveis"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmCadResponsaveis>(*core::dm()); });
    core::registraTela(QStringLiteral("TfrmDateDesdis"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TfrmDateDesdis>(*core::dm()); });
    core::registraTela(QStringLiteral("TFrmContratosEnvio"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmContratosEnvio>(*core::dm()); });
    core::registraTela(QStringLiteral("TFrmDispensaInexig"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmDispensaInexig>(*core::dm()); });
    core::registraTela(QStringLiteral("TFrmLicitacaoDispensa"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TFrmLicitacaoDispensa>(*core::dm()); });
    // The one factory here that does not need the central module, since this dialog works only on
    // the stored viewer path.
    core::registraTela(QStringLiteral("TfrmCaminhoNotas"),
        []() -> std::unique_ptr<QWidget> { return std::make_unique<TfrmCaminhoNotas>(); });
}

} // namespace relationships
