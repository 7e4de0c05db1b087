/*
 * Runs the dialog in which one entity's receipts row and expense lines are edited, loaded with
 * computed values and stored. The opener calls abrePara before showing the dialog; the first show
 * event then queues FormShow, which fills the datasets of cadastro, binds them to the two grids
 * and locks both sections. From there each section goes its own way: Alterar or Carregar Valores
 * unlocks it, Salvar or Cancelar locks it again. The screen keeps the button and grid state, while
 * cadastro holds the rows and does the loading and storing. Both loads also depend on the
 * application code entered in the receipts section.
 */
#include "ucadcessaoonerosa_delib285.h"

#include "balloonhint.h"
#include "core/data/basedados.h"
#include "core/data/sharedmodules.h"
#include "core/data/xmlforfiles.h"
#include "core/errors/appexception.h"
#include "core/gui/lookups/localiza.h"
#include "platform/db/error.h"
#include "platform/ui/datasettablemodel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gui/datasetgridbinding.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace reports::d285 {

using platform::ui::Dialogs;
using platform::ui::MessageType;
using namespace cessaoonerosa;

namespace {

// Separates the sentences of a message that is built from several parts and shown in one dialog.
const QChar CR = u'\r';

// Odd record numbers on pale green, the selected or focused cell on orange, black text.
class PinturaGrade : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->palette.setColor(QPalette::Text, Qt::black);
        option->palette.setColor(QPalette::HighlightedText, Qt::black);
        option->palette.setColor(QPalette::Highlight, QColor(0xFF, 0xCC, 0x66));
        // Rows count from zero, so row 0 is record 1 and gets the green, row 1 is record 2 and
        // keeps the default background.
        if (index.row() % 2 == 0)
            option->backgroundBrush = QColor(0xEA, 0xF4, 0xEA);
    }
};

// Builds a grid without a model; religa in configuraCampos attaches one once the datasets have
// fields. The delegate is a child of the grid because setItemDelegate does not take ownership, so
// it is freed together with the view.
QTableView *criaGrade(QWidget *pai, const QString &nome)
{
    auto *grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->setItemDelegate(new PinturaGrade(grade));
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return grade;
}

// Adds the button to the row even when it is hidden: a hidden widget takes no room in the layout,
// so the visible buttons close up, yet the member pointer and object name remain usable.
QPushButton *botao(QWidget *pai, QHBoxLayout *linha, const QString &nome, const QString &texto, bool visivel = true)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    linha->addWidget(b);
    b->setVisible(visivel);
    return b;
}

// Sets how a field is shown and whether it can be typed into. A field the dataset lacks is skipped
// without an error, and an empty format leaves the field's current one in place.
void defineCampo(platform::data::Dataset &cds, const QString &nome, const QString &titulo, bool somenteLeitura,
    const QString &formato = {})
{
    if (platform::data::Field *f = cds.findField(nome)) {
        f->setDisplayLabel(titulo);
        f->setReadOnly(somenteLeitura);
        if (!formato.isEmpty())
            f->setDisplayFormat(formato);
    }
}

// The grid's column of a field; -1 when it shows none.
int colunaDoCampo(QTableView *grade, const QString &campo)
{
    // The result is the model's column number, which stays the same when the header sections are
    // moved. It can therefore go straight to header calls that take a logical index. A grid with
    // no model, or with one of another type, gives -1.
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(grade->model());
    for (int c = 0; modelo && c < modelo->columnCount(); ++c) {
        if (modelo->field(c) && modelo->field(c)->fieldName() == campo)
            return c;
    }
    return -1;
}

} // namespace

TFrmCadCessaoOnerosa_Delib285::TFrmCadCessaoOnerosa_Delib285(int anoModelo, QWidget *parent)
    : QDialog(parent)
    , cadastro(*core::dm(), anoModelo)
{
    // The year makes the object names differ, for example FrmCadCessaoOnerosa_Delib285_2024 and
    // FrmCadCessaoOnerosa_Delib285_2025.
    setObjectName(QStringLiteral("FrmCadCessaoOnerosa_Delib285_%1").arg(anoModelo));
    // The two model years' screens look alike: the caption tells which registration is open.
    setWindowTitle(QStringLiteral("Cessão Onerosa - Modelo %1").arg(anoModelo));
    setFixedSize(1004, 537);
    auto *principal = new QVBoxLayout(this);
    auto *titulo
        = new QLabel(QStringLiteral("  CADASTRO DO DEMONSTRATIVO DE APLICAÇÃO DE RECURSOS DE CESSÃO ONEROSA"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setFrameShape(QFrame::Panel);
    titulo->setMinimumHeight(30);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    principal->addWidget(titulo);

    auto *grupoEntidade = new QGroupBox(QStringLiteral("Entidade"), this);
    auto *linhaEntidade = new QHBoxLayout(grupoEntidade);
    lblCodEntidade = new QLabel(grupoEntidade);
    lblCodEntidade->setObjectName(QStringLiteral("lblCodEntidade"));
    lblCodEntidade->hide();
    CboEntidade = new QComboBox(grupoEntidade);
    CboEntidade->setObjectName(QStringLiteral("CboEntidade"));
    CboEntidade->hide();
    lblEntidadeNome = new QLabel(grupoEntidade);
    lblEntidadeNome->setObjectName(QStringLiteral("lblEntidadeNome"));
    lblEntidadeNome->setFont(fonte);
    linhaEntidade->addWidget(lblCodEntidade);
    linhaEntidade->addWidget(CboEntidade);
    linhaEntidade->addWidget(lblEntidadeNome, 1);
    principal->addWidget(grupoEntidade);

    auto *grupoReceitas
        = new QGroupBox(QStringLiteral("MODELO 7 - DEMONSTRATIVO DA APLICAÇÃO DE RECUROS DE CESSÃO ONEROSA"), this);
    auto *caixaReceitas = new QVBoxLayout(grupoReceitas);
    auto *botoesReceitas = new QHBoxLayout;
    BtnIncluirRec
        = botao(grupoReceitas, botoesReceitas, QStringLiteral("BtnIncluirRec"), QStringLiteral("Incluir"), false);
    BtnAlterarRec = botao(grupoReceitas, botoesReceitas, QStringLiteral("BtnAlterarRec"), QStringLiteral("Alterar"));
    BtnExcluirRec
        = botao(grupoReceitas, botoesReceitas, QStringLiteral("BtnExcluirRec"), QStringLiteral("Excluir"), false);
    BtnCarregarRec
        = botao(grupoReceitas, botoesReceitas, QStringLiteral("BtnCarregarRec"), QStringLiteral("Carregar Valores"));
    BtnSalvarRec = botao(grupoReceitas, botoesReceitas, QStringLiteral("BtnSalvarRec"), QStringLiteral("Salvar"));
    BtnCancelarRec = botao(grupoReceitas, botoesReceitas, QStringLiteral("BtnCancelarRec"), QStringLiteral("Cancelar"));
    botoesReceitas->addStretch();
    caixaReceitas->addLayout(botoesReceitas);
    GridReceitas = criaGrade(grupoReceitas, QStringLiteral("GridReceitas"));
    // The filter sees F2 before the grid does. Without it, an unlocked grid would take F2 as its
    // own edit key and open the cell editor instead of the look-up.
    GridReceitas->installEventFilter(this);
    caixaReceitas->addWidget(GridReceitas);
    principal->addWidget(grupoReceitas, 1);

    auto *grupoDespesas = new QGroupBox(QStringLiteral("APLICAÇÃO DE RECURSOS DE CESSÃO ONEROSA"), this);
    auto *caixaDespesas = new QVBoxLayout(grupoDespesas);
    auto *botoesDespesas = new QHBoxLayout;
    BtnIncluirDesp
        = botao(grupoDespesas, botoesDespesas, QStringLiteral("BtnIncluirDesp"), QStringLiteral("Incluir"), false);
    BtnAlterarDesp = botao(grupoDespesas, botoesDespesas, QStringLiteral("BtnAlterarDesp"), QStringLiteral("Alterar"));
    BtnExcluirDesp
        = botao(grupoDespesas, botoesDespesas, QStringLiteral("BtnExcluirDesp"), QStringLiteral("Excluir"), false);
    BtnCarregarDesp
        = botao(grupoDespesas, botoesDespesas, QStringLiteral("BtnCarregarDesp"), QStringLiteral("Carregar Valores"));
    BtnCarregarDesp->setToolTip(QStringLiteral("O sistema busca as informações para preencher os campos de forma "
                                               "automática.\r\nÉ necessário ter as bases do ano anterior e dois anos "
                                               "atrás.\r\n"));
    BtnSalvarDesp = botao(grupoDespesas, botoesDespesas, QStringLiteral("BtnSalvarDesp"), QStringLiteral("Salvar"));
    BtnCancelarDesp
        = botao(grupoDespesas, botoesDespesas, QStringLiteral("BtnCancelarDesp"), QStringLiteral("Cancelar"));
    botoesDespesas->addStretch();
    caixaDespesas->addLayout(botoesDespesas);
    GridDespesas = criaGrade(grupoDespesas, QStringLiteral("GridDespesas"));
    caixaDespesas->addWidget(GridDespesas);
    principal->addWidget(grupoDespesas, 2);

    HintBalloon = new controls::TAkHintBalloon(this);
    HintBalloon->setHintPause(10000);

    connect(BtnAlterarRec, &QPushButton::clicked, this, &TFrmCadCessaoOnerosa_Delib285::BtnAlterarRecClick);
    connect(BtnSalvarRec, &QPushButton::clicked, this, &TFrmCadCessaoOnerosa_Delib285::BtnSalvarRecClick);
    connect(BtnCancelarRec, &QPushButton::clicked, this, &TFrmCadCessaoOnerosa_Delib285::BtnCancelarRecClick);
    connect(BtnCarregarRec, &QPushButton::clicked, this, &TFrmCadCessaoOnerosa_Delib285::BtnCarregarRecClick);
    connect(BtnAlterarDesp, &QPushButton::clicked, this, &TFrmCadCessaoOnerosa_Delib285::BtnAlterarDespClick);
    connect(BtnSalvarDesp, &QPushButton::clicked, this, &TFrmCadCessaoOnerosa_Delib285::BtnSalvarDespClick);
    connect(BtnCancelarDesp, &QPushButton::clicked, this, &TFrmCadCessaoOnerosa_Delib285::BtnCancelarDespClick);
    connect(BtnCarregarDesp, &QPushButton::clicked, this, &TFrmCadCessaoOnerosa_Delib285::BtnCarregarDespClick);
}

TFrmCadCessaoOnerosa_Delib285::~TFrmCadCessaoOnerosa_Delib285() = default;

// Has to run before the dialog is shown, because FormShow loads with the entity and period found
// at that moment. The period is kept in the form's own fields and copied to cadastro later, by
// FormShow and again before each load of values.
void TFrmCadCessaoOnerosa_Delib285::abrePara(const AberturaCessaoOnerosa &abertura)
{
    const bool consolidado = abertura.CodEmp == 0;
    setEntidade(QString::number(abertura.CodEmp));
    lblEntidadeNome->setText(consolidado ? QStringLiteral("CONSOLIDADO") : abertura.lblEntNome);
    lblCodEntidade->setText(abertura.mostraCodigo ? QString::number(abertura.CodEmp) : QString());
    DtInicioPontos = abertura.DtInicioPontos;
    DtFimPontos = abertura.DtFimPontos;
}

void TFrmCadCessaoOnerosa_Delib285::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_aberto) {
        // The zero timer puts the loading off until the event loop runs again. Under exec, a
        // reject made inside the show event would come before the dialog's loop had started, so it
        // could not end it. The flag is tested twice because FormShow may have been called
        // directly, or a second show event queued, before the timer fires.
        QTimer::singleShot(0, this, [this] {
            if (!m_aberto && !FormShow())
                reject();
        });
    }
}

bool TFrmCadCessaoOnerosa_Delib285::FormShow()
{
    // Set before the loading, so a failed opening also counts as opened and showing the dialog
    // again does not start another attempt.
    m_aberto = true;
    cadastro.DtInicioPontos = DtInicioPontos;
    cadastro.DtFimPontos = DtFimPontos;
    try {
        cadastro.CarregarCadastro();
        cadastro.CarregarDespesas();
    } catch (const std::exception &erro) {
        // A lost connection is told, and the connection renewed, by the program's handler.
        if (platform::db::lostConnection(erro)) {
            // The exception has to be taken here, inside the catch block, since current_exception
            // gives a null pointer once the block is left.
            core::handleUncaughtException(std::current_exception());
            return false;
        }
        Dialogs::current().error(QString(), QStringLiteral("Não foi possível abrir o cadastro de Cessão Onerosa."),
            QString::fromUtf8(erro.what()));
        return false;
    }
    // Needs the datasets loaded first, as it looks up their fields by name and skips the ones it
    // does not find.
    configuraCampos();
    estadoReceitas(false);
    estadoDespesas(false);
    return true;
}

// Applies titles, formats, visibility and column order to both datasets, then binds the grids
// again. It runs at opening and after each successful save, so any display setting meant to last
// belongs here and not in the constructor.
void TFrmCadCessaoOnerosa_Delib285::configuraCampos()
{
    platform::data::Dataset &rec = cadastro.CdsReceitas;
    for (const QString &oculto : { QStringLiteral("DB"), QStringLiteral("EMPRESA") }) {
        if (platform::data::Field *f = rec.findField(oculto))
            f->setVisible(false);
        if (platform::data::Field *f = cadastro.CdsDespesas.findField(oculto))
            f->setVisible(false);
    }
    if (platform::data::Field *f = cadastro.CdsDespesas.findField(QStringLiteral("GRUPO")))
        f->setVisible(false);
    const QString valor = QStringLiteral("#,##0.00");
    defineCampo(rec, QStringLiteral("VINGRUPO"), QStringLiteral("Vínc. Grupo"), false);
    defineCampo(rec, QStringLiteral("VINCODIGO"), QStringLiteral("Vínc. Código (F2)"), false);
    defineCampo(rec, QStringLiteral("VINCODIGONOME"), QStringLiteral("Descrição do Vínculo"), true);
    defineCampo(rec, QStringLiteral("SALDO_2019"), QStringLiteral("Saldo em 31/12/2019"), false, valor);
    defineCampo(rec, QStringLiteral("VALOR_RECEBIDO_ANO_ATUAL"), QStringLiteral("Valor Recebido no Exercício Atual"),
        false, valor);
    platform::data::Dataset &desp = cadastro.CdsDespesas;
    defineCampo(desp, QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), true);
    // The headings need the current year. When CadCli is null or its year is blank, the columns
    // fall back to their raw field names.
    const QString exercicio = cadastro.dm.CadCli ? cadastro.dm.CadCli->Exercicio().trimmed() : QString();
    const QList<QPair<QString, QString>> blocos { { QStringLiteral("EMP"), QStringLiteral("Empenhado ") },
        { QStringLiteral("LIQ"), QStringLiteral("Liquidado ") }, { QStringLiteral("PAGO"), QStringLiteral("Pago ") } };
    for (const auto &bloco : blocos) {
        // The bound is inclusive because 0 stands for the current year: a result of 2 from
        // anosAnteriores gives three columns per block. With the year 2024, an offset of 1 in the
        // first block is titled "Empenhado 2023".
        for (int atras = 0; atras <= anosAnteriores(cadastro.anoModelo()); ++atras) {
            const QString campo = campoAno(bloco.first, atras);
            defineCampo(desp, campo,
                exercicio.isEmpty() ? campo : bloco.second + QString::number(exercicio.toInt() - atras), false, valor);
        }
    }
    // The fields changed: the grids show them again, receipts in the screen's order and each expense block from
    // the oldest year to the current one.
    const auto religa = [](QTableView *grade, platform::data::Dataset &cds) {
        // Remembered before the binding because a view does not delete the model it is given in
        // exchange. Without the delete below, each save would leave one more model behind. The
        // comparison keeps a model that is still in use from being deleted.
        QAbstractItemModel *anterior = grade->model();
        platform::ui::bindGrid(*grade, cds);
        if (anterior && anterior != grade->model())
            delete anterior; // it observes the dataset no more
    };
    religa(GridReceitas, rec);
    religa(GridDespesas, desp);
    // Puts the listed fields into the first visual positions, one by one from the left. Positions
    // already filled stay put, since each later field is taken from further right. For columns C,
    // A, B and the wanted order A, B, C, moving A gives A, C, B and moving B then gives A, B, C.
    // Columns not in the list end up after the listed ones.
    const auto ordena = [](QTableView *grade, const QStringList &ordem) {
        auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(grade->model());
        if (!modelo)
            return;
        QHeaderView *cabecalho = grade->horizontalHeader();
        for (int destino = 0; destino < ordem.size(); ++destino) {
            for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
                if (modelo->field(coluna) && modelo->field(coluna)->fieldName() == ordem[destino]) {
                    // The move works on visual positions, so the column number has to be
                    // translated first: earlier moves may already have shifted it.
                    cabecalho->moveSection(cabecalho->visualIndex(coluna), destino);
                    break;
                }
            }
        }
    };
    ordena(GridReceitas,
        { QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"), QStringLiteral("VINCODIGONOME"),
            QStringLiteral("SALDO_2019"), QStringLiteral("VALOR_RECEBIDO_ANO_ATUAL") });
    QStringList ordemDespesas { QStringLiteral("DESCRICAO") };
    for (const auto &bloco : blocos) {
        // Counts down so that the oldest year comes first: with two earlier years and 2024 as the
        // current one, the block reads 2022, 2023, 2024.
        for (int atras = anosAnteriores(cadastro.anoModelo()); atras >= 0; --atras)
            ordemDespesas.append(campoAno(bloco.first, atras));
    }
    ordena(GridDespesas, ordemDespesas);
    // Each title and value fits; the description takes the rest of the width.
    QHeaderView *cabecalhoReceitas = GridReceitas->horizontalHeader();
    // The mode for the whole header comes first, because this call sets every section and would
    // undo the stretch given to the description.
    cabecalhoReceitas->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (const int descricao = colunaDoCampo(GridReceitas, QStringLiteral("VINCODIGONOME")); descricao >= 0)
        cabecalhoReceitas->setSectionResizeMode(descricao, QHeaderView::Stretch);
    // Sizes the columns once, for the values present now. Values typed or loaded later do not
    // change the widths until configuraCampos runs again.
    GridDespesas->resizeColumnsToContents();
}

// Switches only the buttons and the grid's edit triggers; putting the dataset into edit or
// cancelling it is up to the caller. Cancelar is left enabled in both states.
void TFrmCadCessaoOnerosa_Delib285::estadoReceitas(bool edicao)
{
    BtnAlterarRec->setEnabled(!edicao);
    BtnCarregarRec->setEnabled(!edicao);
    BtnSalvarRec->setEnabled(edicao);
    GridReceitas->setEditTriggers(edicao ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TFrmCadCessaoOnerosa_Delib285::estadoDespesas(bool edicao)
{
    BtnAlterarDesp->setEnabled(!edicao);
    BtnCarregarDesp->setEnabled(!edicao);
    BtnSalvarDesp->setEnabled(edicao);
    GridDespesas->setEditTriggers(edicao ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TFrmCadCessaoOnerosa_Delib285::BtnAlterarRecClick()
{
    estadoReceitas(true);
    cadastro.editaReceita();
}

// Lets both sections share one answer to a store conflict. Any other exception passes through to
// the caller, which then also leaves before locking its section, so the edit state is kept.
bool TFrmCadCessaoOnerosa_Delib285::salva(const std::function<void()> &salvar)
{
    try {
        salvar();
        return true;
    } catch (const core::XmlStoreChanged &alterado) {
        // Nothing was stored; the section stays in edit with what the user typed.
        Dialogs::current().show(MessageType::Warning, QString(), alterado.message());
        return false;
    }
}

// Locks the section only after everything has succeeded. With a missing application code or a
// conflicting store it returns early, leaving the grid open for typing and Salvar enabled for
// another try.
void TFrmCadCessaoOnerosa_Delib285::BtnSalvarRecClick()
{
    if (!cadastro.vinculoPreenchido()) {
        Dialogs::current().show(MessageType::Information, QString(), mensagemIncompleto + CR + mensagemVinculo);
        return;
    }
    if (!salva([this] { cadastro.SalvarReceitas(); }))
        return;
    configuraCampos();
    Dialogs::current().show(MessageType::Information, QString(), QStringLiteral("Salvo com Sucesso!"));
    estadoReceitas(false);
}

void TFrmCadCessaoOnerosa_Delib285::BtnCancelarRecClick()
{
    cadastro.CdsReceitas.cancel();
    estadoReceitas(false);
}

// Holds the conditions common to both loads, checked from the cheapest up to the question, so the
// user is asked to confirm only a load that can start. The expense load needs the application code
// too, although that code is typed in the receipts section.
bool TFrmCadCessaoOnerosa_Delib285::confirmaCarga()
{
    if (!cadastro.vinculoPreenchido()) {
        Dialogs::current().show(MessageType::Information, QString(),
            QStringLiteral("Primeiramente digite o Vínculo Grupo e Vínculo Código."));
        return false;
    }
    // The form's dates are public and may have changed since the opening, so they are copied
    // again. This comes before validaPeriodo, which takes no period as an argument and answers
    // with an empty text when there is nothing to object to.
    cadastro.DtInicioPontos = DtInicioPontos;
    cadastro.DtFimPontos = DtFimPontos;
    const QString periodo = cadastro.validaPeriodo();
    if (!periodo.isEmpty()) {
        Dialogs::current().show(MessageType::Warning, QString(), periodo);
        return false;
    }
    return Dialogs::current().question(QString(), QStringLiteral("Deseja realmente carregar os valores?"))
        == platform::ui::Button::Yes;
}

void TFrmCadCessaoOnerosa_Delib285::BtnCarregarRecClick()
{
    if (!confirmaCarga())
        return;
    cadastro.CarregarValorRecebido();
    // The section is left in edit so that the loaded values can be corrected and Salvar becomes
    // available. Should the load throw, this line is not reached and the section stays as it was.
    estadoReceitas(true);
    Dialogs::current().show(MessageType::Information, QString(), mensagemCarregado);
}

void TFrmCadCessaoOnerosa_Delib285::BtnAlterarDespClick()
{
    estadoDespesas(true);
    // An empty dataset has no record to put into edit, so only the buttons and the grid change
    // then.
    if (!cadastro.CdsDespesas.isEmpty())
        cadastro.CdsDespesas.edit();
}

void TFrmCadCessaoOnerosa_Delib285::BtnSalvarDespClick()
{
    if (!salva([this] { cadastro.SalvarDespesas(); }))
        return;
    configuraCampos();
    Dialogs::current().show(MessageType::Information, QString(), QStringLiteral("Salvo com Sucesso!"));
    estadoDespesas(false);
}

void TFrmCadCessaoOnerosa_Delib285::BtnCancelarDespClick()
{
    cadastro.CdsDespesas.cancel();
    estadoDespesas(false);
}

void TFrmCadCessaoOnerosa_Delib285::BtnCarregarDespClick()
{
    if (!confirmaCarga())
        return;
    // The list names the years whose database could not be opened. The load still counts as done
    // for the others, so the section goes into edit and the message adds the missing years, joined
    // as in "2022, 2023".
    const QStringList pulados = cadastro.CarregarDespesasAnos();
    estadoDespesas(true);
    QString mensagem = mensagemCarregado;
    if (!pulados.isEmpty())
        mensagem += CR + QStringLiteral("Não foi possível abrir a base de dados de ")
            + pulados.join(QStringLiteral(", "))
            + QStringLiteral(": os valores desses exercícios não foram carregados.");
    Dialogs::current().show(MessageType::Information, QString(), mensagem);
}

// Copies the chosen code into the receipts row. The look-up has this form as parent for its
// placement, and the unique_ptr destroys it on return instead of leaving it alive until the form
// closes. The choice is read from the look-up's own dataset, so it must still exist while the
// values are copied.
void TFrmCadCessaoOnerosa_Delib285::PesquisaVinculo()
{
    auto pesquisa = std::make_unique<core::TFrmPesquisaVinculo>(this);
    if (pesquisa->exec() != QDialog::Accepted)
        return;
    // The look-up opens even while the section is locked; a choice made then is dropped without a
    // message.
    const auto estado = cadastro.CdsReceitas.state();
    if (estado != platform::data::DatasetState::Edit && estado != platform::data::DatasetState::Insert)
        return;
    auto &escolha = pesquisa->cdsLocVinculo;
    cadastro.CdsReceitas.fieldByName(QStringLiteral("VINGRUPO"))
        .setValue(escolha.fieldValue(QStringLiteral("vingrupo")));
    cadastro.CdsReceitas.fieldByName(QStringLiteral("VINCODIGO"))
        .setValue(escolha.fieldValue(QStringLiteral("vincodigo")));
    platform::data::Field &descricao = cadastro.CdsReceitas.fieldByName(QStringLiteral("VINCODIGONOME"));
    // configuraCampos makes the description read-only so that it cannot be typed apart from its
    // code. The lock is lifted just for this assignment and then set again.
    descricao.setReadOnly(false);
    descricao.setValue(escolha.fieldValue(QStringLiteral("vincodigonome")));
    descricao.setReadOnly(true);
}

bool TFrmCadCessaoOnerosa_Delib285::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridReceitas && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        PesquisaVinculo();
        // Reports the key as handled so that the grid does not act on it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace reports::d285
