/*
 * Shows the warehouse stock movement, lets the figures be edited, saves and prints them. A single
 * data module, m_estoque, lives as long as the form: ComboTipoChange recalculates its cdsEstoque
 * from the current options, the edits in Panel3 are bound to that dataset, SomarTudo refreshes the
 * totals and GravaValores writes them back. Printing saves first, prints from the same module and
 * then recalculates. Options reach the module through preparaEstoque, which has to run before each
 * calculation.
 */
#include "umodelo30_d277.h"

#include "reports/d277/modelos21a33/udmmodelo30_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/gui/lookups/pesqdestino.h"
#include "core/gui/overlays/aguarde.h"
#include "dbnumedit.h"
#include "numedit.h"
#include "platform/os/abort.h"
#include "platform/os/errormessage.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace reports::d277 {

// The data module is created in the initializer list because the body binds the edits to its
// dataset. It dereferences core::dm(), which must therefore exist before the form is built.
TFrmModelo30_D277::TFrmModelo30_D277(QWidget *parent)
    : TFrmModelo(parent)
    , m_estoque(std::make_unique<TdmModelo30_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ()))
{
    setObjectName(QStringLiteral("FrmModelo30_D277"));
    setWindowTitle(QStringLiteral("KAVO - QZ"));
    PnTitulo->setText(QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS EM ALMOXARIFADO NO EXERCÍCIO "));
    PnTitulo->setWordWrap(true);
    BtnImprimir->setText(QStringLiteral("&Imprimir"));
    BtnImprimir->setObjectName(QStringLiteral("btnConsumo"));

    auto *tipo = new QHBoxLayout;
    RbSint = new QRadioButton(QStringLiteral("Sintético"), this);
    RbSint->setObjectName(QStringLiteral("RbSint"));
    RbSint->setChecked(true);
    RbAnalitico = new QRadioButton(QStringLiteral("Analítico"), this);
    RbAnalitico->setObjectName(QStringLiteral("RbAnalitico"));
    ChOcultar = new QCheckBox(QStringLiteral("Ocultar produtos com valores zerados"), this);
    ChOcultar->setObjectName(QStringLiteral("ChOcultar"));
    ChOcultar->hide();
    tipo->addWidget(RbSint);
    tipo->addWidget(RbAnalitico);
    tipo->addWidget(ChOcultar);
    tipo->addStretch();
    areaOpcoes->insertLayout(0, tipo);

    RgCasaDecimal = new controls::RadioGroup(QStringLiteral("Arredondamento de Valores:"),
        { QStringLiteral("Padrão Módulo Daridor."), QStringLiteral("Arredondamento Alternativo.") }, 1, this);
    RgCasaDecimal->setObjectName(QStringLiteral("RgCasaDecimal"));
    RgCasaDecimal->setItemIndex(0);
    areaOpcoes->addWidget(RgCasaDecimal);
    PnInfo = new QFrame(this);
    PnInfo->setObjectName(QStringLiteral("PnInfo"));
    auto *info = new QPlainTextEdit(PnInfo);
    info->setReadOnly(true);
    info->setPlainText(
        QStringLiteral("Arredonamento Alternativo:\nEssa opção é para forçar o arredondamento de muitas casas "
                       "decimais no módulo Daridor para duas casas decimais. \nPode ocorrer divergência "
                       "com relatórios do módulo Daridor."));
    info->setMaximumHeight(70);
    (new QHBoxLayout(PnInfo))->addWidget(info);
    areaOpcoes->addWidget(PnInfo);

    PnDestinoDaridor = new QGroupBox(QStringLiteral(" Unidade / Setor "), this);
    PnDestinoDaridor->setObjectName(QStringLiteral("PnDestinoDaridor"));
    EditDestino = new QLineEdit(PnDestinoDaridor);
    EditDestino->setObjectName(QStringLiteral("EditDestino"));
    sbUnidSetor = new QPushButton(QStringLiteral("..."), PnDestinoDaridor);
    sbUnidSetor->setObjectName(QStringLiteral("sbUnidSetor"));
    auto *destino = new QHBoxLayout(PnDestinoDaridor);
    destino->addWidget(EditDestino);
    destino->addWidget(sbUnidSetor);
    areaOpcoes->addWidget(PnDestinoDaridor);

    PnTipoConsumo = new QWidget(this);
    PnTipoConsumo->setObjectName(QStringLiteral("PnTipoConsumo"));
    ComboTipo = new QComboBox(PnTipoConsumo);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    // The index goes to the data module as it is, so the order matters; 2, both kinds, is what
    // showEvent and the end of printing select.
    ComboTipo->addItems({ QStringLiteral("Material de Consumo (3311xx)"), QStringLiteral("Material Permanente (123xx)"),
        QStringLiteral("Ambos (Consumo e Permanente) (3311xx e 123xx)") });
    auto *tipoConsumo = new QHBoxLayout(PnTipoConsumo);
    tipoConsumo->addWidget(new QLabel(QStringLiteral("Tipo:"), PnTipoConsumo));
    tipoConsumo->addWidget(ComboTipo);
    PnTipoConsumo->hide();
    areaOpcoes->addWidget(PnTipoConsumo);

    Panel3 = new QGroupBox(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *grade = new QGridLayout(Panel3);
    int linha = 0;
    // Creates an edit bound to one field of cdsEstoque and appends it as the next grid row; linha
    // is captured by reference and moves on with each call. The totals follow textChanged, which
    // fires for typing and for values loaded from the dataset alike.
    const auto numerico = [&](const QString &nome, const QString &rotulo, const QString &campo) {
        auto *e = new controls::TAkDBNumEdit(Panel3);
        e->setObjectName(nome);
        e->setDataSource(&m_estoque->cdsEstoque);
        e->setDataField(campo);
        grade->addWidget(new QLabel(rotulo, Panel3), linha, 0);
        grade->addWidget(e, linha++, 1);
        connect(e, &QLineEdit::textChanged, this, &TFrmModelo30_D277::SomarTudo);
        return e;
    };
    // Totals are read-only and bound to no field: SomarTudo fills them and GravaValores copies
    // them to the record.
    const auto total = [&](const QString &nome, const QString &rotulo) {
        auto *e = new controls::TAkNumEdit(Panel3);
        e->setObjectName(nome);
        e->setReadOnly(true);
        grade->addWidget(new QLabel(rotulo, Panel3), linha, 0);
        grade->addWidget(e, linha++, 1);
        return e;
    };
    ValorSaldoAnt = numerico(
        QStringLiteral("ValorSaldoAnt"), QStringLiteral("Saldo do Mês Anterior"), QStringLiteral("SALDO_ANTERIOR"));
    // A heading takes a row of its own, with nothing in column 1.
    grade->addWidget(new QLabel(QStringLiteral("ENTRADAS"), Panel3), linha++, 0);
    ValorCompra = numerico(QStringLiteral("ValorCompra"), QStringLiteral("Daridor"), QStringLiteral("DARIDOR"));
    ValorDoacoes
        = numerico(QStringLiteral("ValorDoacoes"), QStringLiteral("Doações/Transferências"), QStringLiteral("DOACOES"));
    ValorTransf
        = numerico(QStringLiteral("ValorTransf"), QStringLiteral("Transferências"), QStringLiteral("TRANSFERENCIAS"));
    ValorDev = numerico(QStringLiteral("ValorDev"), QStringLiteral("Devoluções"), QStringLiteral("DEVOLUCOES"));
    // These two edits stay bound and still count in the sum of the entries; only their rows
    // disappear.
    ValorTransf->hide();
    ValorDev->hide();
    ValorSaldoENT = total(QStringLiteral("ValorSaldoENT"), QStringLiteral("Saldo das Entradas"));
    grade->addWidget(new QLabel(QStringLiteral("SAÍDAS"), Panel3), linha++, 0);
    ValorRequi = numerico(
        QStringLiteral("ValorRequi"), QStringLiteral("Requisições para Uso"), QStringLiteral("REQUISICAO_USO"));
    ValorBaixa = numerico(QStringLiteral("ValorBaixa"), QStringLiteral("Baixas"), QStringLiteral("BAIXAS"));
    ValorSaldoSAI = total(QStringLiteral("ValorSaldoSAI"), QStringLiteral("Saldo das Saídas"));
    ValorEstoque = total(QStringLiteral("ValorEstoque"), QStringLiteral("VALORES EM ESTOQUE"));
    // Hides the labels of the hidden edits. The test is isHidden() because the form is not on
    // screen yet: isVisible() would be false for every edit and all their labels would go. Heading
    // rows have no second item and are skipped.
    for (int r = 0; r < grade->rowCount(); ++r) {
        QLayoutItem *rotulo = grade->itemAtPosition(r, 0);
        QLayoutItem *campo = grade->itemAtPosition(r, 1);
        if (rotulo && campo && campo->widget() && campo->widget()->isHidden())
            rotulo->widget()->hide();
    }
    areaOpcoes->addWidget(Panel3);

    Gravar = new QPushButton(QStringLiteral("Salvar"), this);
    Gravar->setObjectName(QStringLiteral("Gravar"));
    Gravar->hide();
    connect(Gravar, &QPushButton::clicked, this, &TFrmModelo30_D277::GravarClick);
    // Drops the connections already made from this button, so that only BtnLayoutClick30 answers
    // the click. It must come before the connect below, which it would otherwise remove too.
    BtnLayout->disconnect();
    connect(BtnLayout, &QPushButton::clicked, this, &TFrmModelo30_D277::BtnLayoutClick30);
    connect(RbSint, &QRadioButton::clicked, this, &TFrmModelo30_D277::RbSintClick);
    connect(RbAnalitico, &QRadioButton::clicked, this, &TFrmModelo30_D277::RbSintClick);
    connect(RgCasaDecimal, &controls::RadioGroup::clicked, this, &TFrmModelo30_D277::RgCasaDecimalClick);
    connect(sbUnidSetor, &QPushButton::clicked, this, &TFrmModelo30_D277::sbUnidSetorClick);
    // activated fires only when the user picks an item, so code that calls setCurrentIndex has to
    // call ComboTipoChange itself.
    connect(ComboTipo, &QComboBox::activated, this, &TFrmModelo30_D277::ComboTipoChange);
}

// As a member, m_estoque is destroyed after this body but before the QWidget destructor deletes
// the remaining children, so edits left to that destructor would outlive their dataset.
TFrmModelo30_D277::~TFrmModelo30_D277()
{
    // The value edits watch the data module's result: they go before it.
    delete Panel3;
}

// Copies the current options into the data module; it calculates nothing itself.
void TFrmModelo30_D277::preparaEstoque()
{
    m_estoque->parametros = parametros();
    m_estoque->CasaDecimal = RgCasaDecimal->itemIndex();
    // With nothing selected the index is -1, which is replaced by 2, both kinds.
    m_estoque->ComboTipo = ComboTipo->currentIndex() < 0 ? 2 : ComboTipo->currentIndex();
    // isVisibleTo(this) asks whether the group itself is hidden, even while the form is not yet on
    // screen. A hidden group or a blank field gives an empty Destino, so leftover text is not
    // passed on.
    m_estoque->FiltroTelaEstoque.Destino
        = PnDestinoDaridor->isVisibleTo(this) && !EditDestino->text().trimmed().isEmpty() ? EditDestino->text()
                                                                                          : QString();
}

void TFrmModelo30_D277::showEvent(QShowEvent *event)
{
    PnTipoConsumo->hide();
    auto &cliente = core::dm()->CdsCli;
    // The client dataset is opened on demand and left open.
    if (!cliente.active())
        cliente.open();
    const platform::data::Field *setor = cliente.findField(QStringLiteral("ESTOQUE_SETOR"));
    // The answer is "S" only when the field exists, the client dataset has a record and the value
    // is "1"; each other case gives "N" and hides the unit choice.
    FEstoqueSetor
        = setor && !cliente.isEmpty() && setor->asString() == u"1" ? QStringLiteral("S") : QStringLiteral("N");
    PnDestinoDaridor->setVisible(FEstoqueSetor == u"S");
    PnInfo->hide();
    ComboTipo->setCurrentIndex(2);
    // The window takes the height of the panels left showing.
    adjustSize();
    TFrmModelo::showEvent(event);
    // The first calculation follows the inherited show handling. The zero timer puts off the
    // closing until control is back in the event loop, instead of rejecting the dialog while it is
    // still being shown.
    try {
        ComboTipoChange();
    } catch (const platform::Abort &) {
        // Without the module right the screen closes again.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void TFrmModelo30_D277::closeEvent(QCloseEvent *event)
{
    // Only the dataset is closed here; the module itself remains until the form is destroyed.
    m_estoque->CDSEst.close();
    TFrmModelo::closeEvent(event);
}

// This is the common recalculation, not just the combo's handler: showing the form, changing the
// rounding, choosing a unit and finishing a print all come through here.
void TFrmModelo30_D277::ComboTipoChange()
{
    // The notice goes away when the function ends, even by an exception. repaint() draws it at
    // once, since the calculation then keeps the event loop from painting.
    const std::unique_ptr<Tfrmaguarde> aguarde = std::make_unique<Tfrmaguarde>(this);
    aguarde->show();
    aguarde->repaint();
    preparaEstoque();
    m_estoque->Gera_Sintetico_2019();
    m_estoque->cdsEstoque.first();
    Gravar->setEnabled(true);
    // Called explicitly because an edit whose text does not change emits no signal, while
    // VALORES_ESTOQUE may still be different.
    SomarTudo();
}

void TFrmModelo30_D277::RgCasaDecimalClick()
{
    // The note explains only the alternative rounding, index 1. The choice reaches the figures
    // through CasaDecimal, hence the new calculation.
    PnInfo->setVisible(RgCasaDecimal->itemIndex() == 1);
    adjustSize();
    ComboTipoChange();
}

void TFrmModelo30_D277::RbSintClick()
{
    // Switching the type clears the box, so a tick from an earlier analytic choice does not come
    // back. Nothing is recalculated: the type reaches the module only in preparaDataModule, when
    // printing.
    ChOcultar->setChecked(false);
    ChOcultar->setVisible(RbAnalitico->isChecked());
    // The window keeps its size: the choice stays under the mouse.
    Panel3->setVisible(RbSint->isChecked());
}

void TFrmModelo30_D277::sbUnidSetorClick()
{
    core::TFrmPesqDestino pesquisa(this);
    pesquisa.multiSelecao = true;
    pesquisa.CodEmp = QString::number(CodEmp);
    if (pesquisa.exec() == QDialog::Accepted) {
        platform::data::Dataset *cds = pesquisa.DataSource1();
        // Only rows marked "S" are taken, and their codes are added to what the field already
        // holds: with "3" there and 5 and 8 marked, it becomes "3,5,8".
        for (cds->first(); !cds->eof(); cds->next()) {
            if (cds->fieldValue(QStringLiteral("MARCA")).toString().trimmed() != u"S")
                continue;
            QString texto = EditDestino->text();
            if (!texto.trimmed().isEmpty())
                texto += u',';
            EditDestino->setText(texto + cds->fieldValue(QStringLiteral("Codigo")).toString());
        }
    }
    // This runs after a cancelled search too. Text typed straight into EditDestino starts no
    // calculation of its own and takes effect with the next one, such as this.
    ComboTipoChange();
}

void TFrmModelo30_D277::SomarTudo()
{
    // The edits can emit textChanged while the constructor is still running, before the totals
    // exist.
    if (ComboTipo->currentIndex() < 0 || !ValorSaldoENT)
        return;
    // The entries total includes the previous balance and the two hidden edits: 100 carried over,
    // 50 bought and 20 donated give 170. The outgoing total is just requisitions plus write-offs.
    ValorSaldoENT->setValue(ValorSaldoAnt->Value() + ValorCompra->Value() + ValorDoacoes->Value() + ValorTransf->Value()
        + ValorDev->Value());
    ValorSaldoSAI->setValue(ValorRequi->Value() + ValorBaixa->Value());
    const auto &cds = m_estoque->cdsEstoque;
    // The stock value is read from the record rather than worked out from the two sums above; a
    // closed or empty dataset gives zero.
    ValorEstoque->setValue(cds.active() && !cds.isEmpty()
            ? platform::data::Decimal::fromDouble(cds.fieldValue(QStringLiteral("VALORES_ESTOQUE")).toDouble(), 2)
            : platform::data::Decimal());
}

// The flag governs only the success notice; an error is shown either way and is not passed on to
// the caller.
void TFrmModelo30_D277::GravaValores(bool mensagem)
{
    auto &cds = m_estoque->cdsEstoque;
    try {
        // The bound edits belong to this same record, but the totals have no field of their own,
        // so they are copied in before the post.
        cds.edit();
        cds.fieldByName(QStringLiteral("SOMA_ENTRADAS")).setValue(ValorSaldoENT->Value().toDouble());
        cds.fieldByName(QStringLiteral("SOMA_SAIDAS")).setValue(ValorSaldoSAI->Value().toDouble());
        cds.fieldByName(QStringLiteral("VALORES_ESTOQUE")).setValue(ValorEstoque->Value().toDouble());
        // The declaration text is built from the stock value, so the two fields are written
        // together and cannot disagree in the saved record.
        cds.fieldByName(QStringLiteral("VALOREXTENSO"))
            .setValue(m_estoque->declaracao(platform::data::Currency::fromDecimal(ValorEstoque->Value()), false));
        cds.post();
        m_estoque->salvaArquivo();
    } catch (const std::exception &erro) {
        // A failure before the post leaves the record being edited, and cancel() undoes that. If
        // only salvaArquivo() failed, the record is already posted and its values stay in the
        // dataset.
        if (cds.state() != platform::data::DatasetState::Browse)
            cds.cancel();
        // The reason (a full disk, a file in use) goes with the message.
        platform::ui::Dialogs::current().error(QStringLiteral("Atenção"),
            QStringLiteral("Ocorreu um erro na gravação. Tente Novamente!"), platform::os::errorMessage(erro));
        return;
    }
    if (mensagem)
        platform::ui::Dialogs::current().show(
            platform::ui::MessageType::Information, QString(), QStringLiteral("Arquivo Gravado com Sucesso!"));
}

void TFrmModelo30_D277::GravarClick()
{
    GravaValores(true);
}

void TFrmModelo30_D277::BtnLayoutClick30()
{
    // For a different Delib value the button does nothing.
    if (Delib == u"277_2018")
        BtnLayoutClick();
}

void TFrmModelo30_D277::BtnImprimirClick()
{
    // Saving comes first so that the edited figures are in the dataset when the report runs.
    // Printing uses m_estoque itself, since a fresh module from criaDataModule would not hold
    // them.
    GravaValores(false);
    preparaEstoque();
    preparaDataModule(*m_estoque);
    {
        // The inner block removes this notice before ComboTipoChange opens its own.
        const std::unique_ptr<Tfrmaguarde> aguarde = std::make_unique<Tfrmaguarde>(this);
        aguarde->show();
        aguarde->repaint();
        m_estoque->Imprimir();
    }
    // After printing, the form returns to both kinds and recalculates, as when it is shown.
    ComboTipo->setCurrentIndex(2);
    ComboTipoChange();
}

std::unique_ptr<infra::TdmModelo> TFrmModelo30_D277::criaDataModule()
{
    // Gives the inherited code a separate module; this form's own print step works on m_estoque
    // instead.
    return std::make_unique<TdmModelo30_D277>(*core::dm(), infra::dmAssinatura_KAVOQZ());
}

void TFrmModelo30_D277::preparaDataModule(infra::TdmModelo &modelo)
{
    auto &m = static_cast<TdmModelo30_D277 &>(modelo);
    m.Sintetico = RbSint->isChecked();
    // Zeroed products can be hidden only in the analytic report, whatever state the box is in.
    m.OcultarZerados = RbAnalitico->isChecked() && ChOcultar->isChecked();
}

} // namespace reports::d277
