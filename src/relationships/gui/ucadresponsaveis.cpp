/*
 * Registers the persons responsible for an entity in a dialog with two pages, one for a single
 * record's fields and one for a searchable list. The record shown is the current one of
 * m_dm.CdsResponsavel: mostraRegistro copies it to the controls and copiaParaRegistro copies the
 * controls back, while m_cadastro does the inserting, saving, deleting and moving. The dialog is
 * either viewing or editing, and modoEdicao switches between the two by enabling and disabling
 * controls. Inserting and changing enter the editing state; a successful save, a cancel, a
 * deletion or a move leaves it. The list has its own dataset, so it is reloaded after a save or a
 * deletion.
 */
#include "ucadresponsaveis.h"

#include "controls/dbgridconsulta.h"
#include "core/data/basedados.h"
#include "core/gui/lookups/localiza.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "relationships/gui/grades.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace relationships {

namespace {

// The limit holds for text set by code as well as for typed text: QLineEdit cuts both to the
// maximum length.
QLineEdit *edit(QWidget *parent, const QString &nome, int tamanho)
{
    auto *campo = new QLineEdit(parent);
    campo->setObjectName(nome);
    campo->setMaxLength(tamanho);
    return campo;
}

// A page's heading, in bold.
QLabel *pageTitle(const QString &text, QWidget *page)
{
    auto *titulo = new QLabel(text, page);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    return titulo;
}

} // namespace

TFrmCadResponsaveis::TFrmCadResponsaveis(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_dm(central)
    , m_cadastro(central)
{
    setObjectName(QStringLiteral("FrmCadResponsaveis"));
    setWindowTitle(QStringLiteral("Cadastro de Responsáveis"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    BtnInserir = new QPushButton(QStringLiteral("&Inserir"), this);
    BtnAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    BtnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Here Enter is used to walk through the fields.
    for (QPushButton *botao : { BtnInserir, BtnAlterar, BtnExcluir }) {
        botao->setAutoDefault(false);
        topo->addWidget(botao);
    }
    topo->addStretch();
    layout->addLayout(topo);

    // The tab widget must exist before the pages are built, as they take it as their parent. Both
    // pages must in turn exist before connectActions, which uses the controls they create.
    PageControl = new QTabWidget(this);
    PageControl->addTab(buildRegistrationPage(), QStringLiteral(" Cadastro "));
    PageControl->addTab(buildListPage(), QStringLiteral(" Visualizar "));
    layout->addWidget(PageControl, 1);

    auto *baixo = new QHBoxLayout;
    // Each entry pairs the address of a member pointer with its arrow, so the loop both creates
    // the button and stores it in the member.
    const std::pair<QToolButton **, Qt::ArrowType> navegacao[] { { &BtnPrimeiro, Qt::UpArrow },
        { &BtnAnterior, Qt::LeftArrow }, { &BtnProximo, Qt::RightArrow }, { &BtnUltimo, Qt::DownArrow } };
    for (const auto &[botao, seta] : navegacao) {
        *botao = new QToolButton(this);
        (*botao)->setArrowType(seta);
        baixo->addWidget(*botao);
    }
    baixo->addStretch();
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    for (QPushButton *botao : { BtnOk, BtnFechar }) {
        botao->setAutoDefault(false);
        baixo->addWidget(botao);
    }
    layout->addLayout(baixo);
    resize(720, 480);

    // Set before the list is first loaded, so that the fields are prepared each time the dataset
    // opens. It starts by hiding each field, which leaves just the six named below visible, and a
    // name the dataset lacks is skipped. It captures nothing and works on the dataset it is given.
    m_cadastro.CdsLista.events().afterOpen = [](platform::data::Dataset &lista) {
        for (int indice = 0; indice < lista.fieldCount(); ++indice)
            lista.field(indice).setVisible(false);
        for (const auto &[campo, titulo] : std::initializer_list<std::pair<QString, QString>> {
                 { QStringLiteral("EMPRESA"), QStringLiteral("Empresa") },
                 { QStringLiteral("CODIGO"), QStringLiteral("Código") },
                 { QStringLiteral("NOME"), QStringLiteral("Nome") },
                 { QStringLiteral("TIPO_RELAT"), QStringLiteral("Tipo de Assinatura") },
                 { QStringLiteral("TIPO_RESP"), QStringLiteral("Tipo de Responsabilidade") },
                 { QStringLiteral("CARGO"), QStringLiteral("Cargo") } }) {
            if (platform::data::Field *field = lista.findField(campo)) {
                field->setVisible(true);
                field->setDisplayLabel(titulo);
            }
        }
    };

    connectActions();
}

// The person's fields: code, entity, name and registration, the signature and responsibility lists, the post.
QWidget *TFrmCadResponsaveis::buildRegistrationPage()
{
    auto *cadastro = new QWidget(PageControl);
    auto *cadastroLayout = new QVBoxLayout(cadastro);
    cadastroLayout->addWidget(pageTitle(QStringLiteral("Cadastro de Responsáveis"), cadastro));
    auto *form = new QFormLayout;
    EdtCodigo = edit(cadastro, QStringLiteral("EdtCodigo"), 10);
    // The code is shown but not typed: modoEdicao keeps this edit disabled in both states, and
    // copiaParaRegistro does not write it back.
    EdtCodigo->setEnabled(false);
    form->addRow(QStringLiteral("Código:"), EdtCodigo);
    auto *entidade = new QHBoxLayout;
    EdtEmpresa = edit(cadastro, QStringLiteral("EdtEmpresa"), 6);
    // No validator is set, so letters can be typed here; copiaParaRegistro deals with text that is
    // not a number.
    EdtEmpresa->setValidator(nullptr);
    BtnPesquisaEmpresa = new QToolButton(cadastro);
    BtnPesquisaEmpresa->setText(QStringLiteral("..."));
    LblEmpresa = new QLabel(QStringLiteral("???"), cadastro);
    entidade->addWidget(EdtEmpresa);
    entidade->addWidget(BtnPesquisaEmpresa);
    entidade->addWidget(LblEmpresa, 1);
    form->addRow(QStringLiteral("Entidade:"), entidade);
    EdtNome = edit(cadastro, QStringLiteral("EdtNome"), 60);
    form->addRow(QStringLiteral("Nome do Responsável:"), EdtNome);
    EdtMatricula = edit(cadastro, QStringLiteral("EdtMatricula"), 30);
    form->addRow(QStringLiteral("Nº da Matricula:"), EdtMatricula);
    cadastroLayout->addLayout(form);
    // Both lists sit in one panel so that modoEdicao can enable or disable them together.
    PnlListas = new QWidget(cadastro);
    auto *listas = new QFormLayout(PnlListas);
    listas->setContentsMargins(0, 0, 0, 0);
    CbTipoRelat = new QComboBox(PnlListas);
    CbTipoRelat->addItems(ResponsiblePersons::tiposAssinatura());
    listas->addRow(QStringLiteral("Tipo de Assinatura"), CbTipoRelat);
    CbTipoResp = new QComboBox(PnlListas);
    CbTipoResp->addItems(ResponsiblePersons::tiposResponsabilidade());
    listas->addRow(QStringLiteral("Tipo de Responsabilidade:"), CbTipoResp);
    cadastroLayout->addWidget(PnlListas);
    auto *cargo = new QFormLayout;
    EdtCargo = edit(cadastro, QStringLiteral("EdtCargo"), 50);
    cargo->addRow(QStringLiteral("Cargo:"), EdtCargo);
    cadastroLayout->addLayout(cargo);
    // The three groups of fields line up under one column of labels.
    QList<QWidget *> rotulos;
    // Each form layout aligns only its own labels. With labels 60, 140 and 40 pixels wide in
    // different groups, each gets a minimum of 140, and the fields then start at the same place. A
    // row without a label widget is passed over.
    for (QFormLayout *grupo : { form, listas, cargo }) {
        for (int linha = 0; linha < grupo->rowCount(); ++linha) {
            if (QLayoutItem *item = grupo->itemAt(linha, QFormLayout::LabelRole); item && item->widget())
                rotulos << item->widget();
        }
    }
    int largura = 0;
    for (QWidget *rotulo : rotulos)
        largura = std::max(largura, rotulo->sizeHint().width());
    for (QWidget *rotulo : rotulos)
        rotulo->setMinimumWidth(largura);
    cadastroLayout->addStretch();
    return cadastro;
}

// The registered persons, searched by the text typed.
QWidget *TFrmCadResponsaveis::buildListPage()
{
    auto *visualizar = new QWidget(PageControl);
    auto *visualizarLayout = new QVBoxLayout(visualizar);
    visualizarLayout->addWidget(pageTitle(QStringLiteral("Visualizar Cadastros"), visualizar));
    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Campo para Pesquisa:"), visualizar));
    EdtPesquisa = edit(visualizar, QStringLiteral("EdtPesquisa"), 60);
    pesquisa->addWidget(EdtPesquisa);
    visualizarLayout->addLayout(pesquisa);
    GridLista = new controls::TMIRUDBGridConsulta(visualizar);
    GridLista->setCorImpar(QColor(0xDA, 0xDA, 0xC5));
    GridLista->setCorPar(QColor(0xF9, 0xF9, 0xF7));
    GridLista->setCorFoco(QColor(0xFF, 0xB6, 0x6C));
    GridLista->setCorLinha(QColor(0xFF, 0xB6, 0x6C));
    visualizarLayout->addWidget(GridLista, 1);
    auto *rodape = new QHBoxLayout;
    LblRegistros = new QLabel(visualizar);
    rodape->addWidget(LblRegistros);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Clique no título da coluna para ordenar"), visualizar));
    visualizarLayout->addLayout(rodape);
    return visualizar;
}

void TFrmCadResponsaveis::connectActions()
{
    connect(BtnInserir, &QPushButton::clicked, this, &TFrmCadResponsaveis::inserir);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCadResponsaveis::alterar);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadResponsaveis::excluir);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCadResponsaveis::ok);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmCadResponsaveis::fechar);
    // Enter, Up and Down in these edits are handled by eventFilter. The search edit is left out
    // and keeps its usual keys.
    for (QLineEdit *edicao : { EdtCodigo, EdtEmpresa, EdtNome, EdtMatricula, EdtCargo })
        edicao->installEventFilter(this);
    connect(BtnPrimeiro, &QToolButton::clicked, this, [this] { navega(QStringLiteral("<<")); });
    connect(BtnAnterior, &QToolButton::clicked, this, [this] { navega(QStringLiteral("<")); });
    connect(BtnProximo, &QToolButton::clicked, this, [this] { navega(QStringLiteral(">")); });
    connect(BtnUltimo, &QToolButton::clicked, this, [this] { navega(QStringLiteral(">>")); });
    // textEdited comes from the user's typing and not from setText, and each change reloads the
    // list with the whole text typed so far.
    connect(EdtPesquisa, &QLineEdit::textEdited, this, [this](const QString &texto) { carregaLista(texto); });
    // eventFilter consumes Enter in this edit, so the signal comes when the focus leaves it,
    // including the move that Enter itself causes.
    connect(EdtEmpresa, &QLineEdit::editingFinished, this, &TFrmCadResponsaveis::saiEmpresa);
    connect(BtnPesquisaEmpresa, &QToolButton::clicked, this, &TFrmCadResponsaveis::pesquisaEmpresa);
    // The record is opened by entity and code together, read from the list dataset's current row
    // rather than from the clicked index. An empty list has no row to read, hence the guard.
    connect(GridLista, &QTableView::doubleClicked, this, [this] {
        if (m_cadastro.CdsLista.isEmpty())
            return;
        m_cadastro.abreRegistro(m_cadastro.CdsLista.fieldByName(QStringLiteral("EMPRESA")).asInteger(),
            m_cadastro.CdsLista.fieldByName(QStringLiteral("CODIGO")).asInteger());
        mostraRegistro();
        PageControl->setCurrentIndex(0);
    });
}

TFrmCadResponsaveis::~TFrmCadResponsaveis()
{
    // The grid is a child widget and is still alive here, so it is detached before the dataset it
    // displays is closed.
    GridLista->setDataSource(nullptr);
    m_cadastro.CdsLista.close();
    // This dataset belongs to the module passed to the constructor, not to the dialog, so it has
    // to be closed explicitly.
    m_dm.CdsResponsavel.close();
}

void TFrmCadResponsaveis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Importing and loading happen at the first show only. The imports come before the list is
    // loaded so that what they add can appear in it, and the last call puts the buttons in the
    // viewing state.
    if (m_iniciado)
        return;
    m_iniciado = true;
    m_cadastro.ImportaResponsaveisEntidades();
    m_cadastro.ImportaResponsaveisIni();
    PageControl->setCurrentIndex(0);
    carregaLista();
    mostraRegistro();
    modoEdicao(false);
}

void TFrmCadResponsaveis::carregaLista(const QString &texto)
{
    // The grid is detached while the dataset is reloaded. Attaching it again is followed by
    // ordenaColunas, which puts the columns back in order and fits their widths to the new texts.
    GridLista->setDataSource(nullptr);
    m_cadastro.CarregaLista(texto);
    GridLista->setDataSource(&m_cadastro.CdsLista);
    ordenaColunas(GridLista,
        { QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("TIPO_RELAT"),
            QStringLiteral("TIPO_RESP"), QStringLiteral("CARGO") });
    LblRegistros->setText(QStringLiteral(".: %1 Registros encontrados.").arg(m_cadastro.CdsLista.recordCount()));
}

// While editing, the fields, the entity search and Ok are enabled and the record and navigation
// buttons are disabled; viewing is the reverse. This keeps the user from moving to another record
// with changes pending.
void TFrmCadResponsaveis::modoEdicao(bool editando)
{
    for (QWidget *campo : std::initializer_list<QWidget *> { EdtEmpresa, EdtNome, EdtMatricula, EdtCargo })
        campo->setEnabled(editando);
    EdtCodigo->setEnabled(false);
    PnlListas->setEnabled(editando);
    BtnPesquisaEmpresa->setEnabled(editando);
    BtnOk->setEnabled(editando);
    for (QWidget *botao : std::initializer_list<QWidget *> {
             BtnInserir, BtnAlterar, BtnExcluir, BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo })
        botao->setEnabled(!editando);
    // The caption is also the state that fechar tests, so a new wording here must be matched
    // there.
    BtnFechar->setText(editando ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
}

void TFrmCadResponsaveis::mostraRegistro()
{
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    // A record being inserted counts as a row even if the dataset is otherwise empty. With no row
    // at all the fields are blanked instead of being read.
    const bool linha
        = registro.active() && (!registro.isEmpty() || registro.state() == platform::data::DatasetState::Insert);
    const auto valor = [&](const char *campo) {
        return linha ? registro.fieldByName(QString::fromLatin1(campo)).asString() : QString();
    };
    EdtCodigo->setText(valor("CODIGO"));
    EdtEmpresa->setText(valor("EMPRESA"));
    EdtNome->setText(valor("NOME"));
    EdtMatricula->setText(valor("MATRICULA"));
    EdtCargo->setText(valor("CARGO"));
    // A stored value outside the lists shows no item and stays unless the user picks one.
    CbTipoRelat->setCurrentIndex(CbTipoRelat->findText(valor("TIPO_RELAT")));
    CbTipoResp->setCurrentIndex(CbTipoResp->findText(valor("TIPO_RESP")));
    LblEmpresa->setText(linha ? m_cadastro.nomeEntidade(valor("EMPRESA")) : QString());
}

// The record must already be in insert or edit state, which inserir and alterar see to before Ok
// is enabled. Text of blanks alone is stored as null; other text is stored as typed, surrounding
// spaces included.
void TFrmCadResponsaveis::copiaParaRegistro()
{
    platform::data::ClientDataSet &registro = m_dm.CdsResponsavel;
    const auto define = [&registro](const char *campo, const QString &texto) {
        platform::data::Field &destino = registro.fieldByName(QString::fromLatin1(campo));
        if (texto.trimmed().isEmpty())
            destino.clear();
        else
            destino.setAsString(texto);
    };
    // " 12 " is stored as 12, while an empty text or "12a" fails the conversion and clears the
    // field.
    bool numero = false;
    const int empresa = EdtEmpresa->text().trimmed().toInt(&numero);
    if (numero)
        registro.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    else
        registro.fieldByName(QStringLiteral("EMPRESA")).clear();
    define("NOME", EdtNome->text());
    define("MATRICULA", EdtMatricula->text());
    define("CARGO", EdtCargo->text());
    // Index -1 means that nothing is picked, or that the stored value is not in the list; the
    // field is then left as it was.
    if (CbTipoRelat->currentIndex() >= 0)
        define("TIPO_RELAT", CbTipoRelat->currentText());
    if (CbTipoResp->currentIndex() >= 0)
        define("TIPO_RESP", CbTipoResp->currentText());
}

void TFrmCadResponsaveis::inserir()
{
    m_cadastro.Inserir();
    mostraRegistro();
    // The lists start with nothing picked, whatever mostraRegistro has just selected, so the user
    // has to choose.
    CbTipoRelat->setCurrentIndex(-1);
    CbTipoResp->setCurrentIndex(-1);
    LblEmpresa->clear();
    // Editing is switched on before the focus is set, since a disabled edit cannot take it.
    modoEdicao(true);
    PageControl->setCurrentIndex(0);
    EdtEmpresa->setFocus();
}

void TFrmCadResponsaveis::alterar()
{
    // When the record cannot be put into editing, the dialog stays in its viewing state.
    if (!m_cadastro.Alterar())
        return;
    modoEdicao(true);
    PageControl->setCurrentIndex(0);
    EdtNome->setFocus();
}

void TFrmCadResponsaveis::ok()
{
    copiaParaRegistro();
    // Gravar answers with the field that stopped the save. That control gets the focus and the
    // dialog stays in editing with the typed values intact; Nenhum means there was none, and the
    // screen goes back to viewing.
    switch (m_cadastro.Gravar()) {
    case ResponsiblePersons::Campo::Empresa:
        EdtEmpresa->setFocus();
        return;
    case ResponsiblePersons::Campo::Nome:
        EdtNome->setFocus();
        return;
    case ResponsiblePersons::Campo::TipoRelat:
        CbTipoRelat->setFocus();
        return;
    case ResponsiblePersons::Campo::Cargo:
        EdtCargo->setFocus();
        return;
    case ResponsiblePersons::Campo::Nenhum:
        break;
    }
    modoEdicao(false);
    mostraRegistro();
    carregaLista();
}

void TFrmCadResponsaveis::fechar()
{
    // One button serves both states: with this caption it closes the dialog, otherwise it cancels
    // the edit and shows the record again.
    if (BtnFechar->text() == u"Fechar") {
        reject();
        return;
    }
    m_cadastro.Cancelar();
    modoEdicao(false);
    mostraRegistro();
    LblEmpresa->clear();
}

void TFrmCadResponsaveis::excluir()
{
    // With no open dataset or no record there is nothing to delete, and the screen is left as it
    // is.
    if (!m_dm.CdsResponsavel.active() || m_dm.CdsResponsavel.isEmpty())
        return;
    m_cadastro.Excluir();
    modoEdicao(false);
    mostraRegistro();
    LblEmpresa->clear();
    carregaLista();
}

void TFrmCadResponsaveis::navega(const QString &direcao)
{
    try {
        m_cadastro.NavegaRegistro(direcao);
    } catch (const std::exception &erro) {
        // A lost connection is passed on to the caller and not reported as a record that failed to
        // open. After other errors the dialog goes on and shows whatever record is current.
        platform::db::rethrowIfConnectionLost(erro);
        platform::ui::Dialogs::current().error(QStringLiteral("Erro"), QStringLiteral("Erro ao Abrir o Registro!"));
    }
    mostraRegistro();
    modoEdicao(false);
}

bool TFrmCadResponsaveis::eventFilter(QObject *watched, QEvent *event)
{
    // In the record's edits Enter and Down go to the next control, Up to the previous one.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            // Returning true stops the key here: the edit does not see it, and Enter does not
            // reach the dialog's own handling.
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCadResponsaveis::saiEmpresa()
{
    // Disabling an edit that has the focus makes it lose it, which can bring this call during a
    // cancel. Without the check on isEnabled, an unknown code would then open the search.
    if (EdtEmpresa->text().trimmed().isEmpty() || !EdtEmpresa->isEnabled())
        return;
    const QString nome = m_cadastro.nomeEntidade(EdtEmpresa->text());
    if (nome.isEmpty())
        pesquisaEmpresa();
    else
        LblEmpresa->setText(nome);
}

void TFrmCadResponsaveis::pesquisaEmpresa()
{
    // The search is modal. When it is dismissed or has no row, the typed code and the name shown
    // remain unchanged; otherwise both are taken from the same row, so they agree.
    core::TFrmPesquisaEmpresa pesquisa(this);
    if (pesquisa.exec() != QDialog::Accepted || !pesquisa.cdsLocEmpresa.active() || pesquisa.cdsLocEmpresa.isEmpty())
        return;
    EdtEmpresa->setText(pesquisa.cdsLocEmpresa.fieldByName(QStringLiteral("EMPRESA")).asString());
    LblEmpresa->setText(pesquisa.cdsLocEmpresa.fieldByName(QStringLiteral("NOME")).asString());
    if (EdtEmpresa->isEnabled())
        EdtEmpresa->setFocus();
}

} // namespace relationships
