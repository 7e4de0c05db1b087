#include "udispensainexig.h"

#include "controls/daterules.h"
#include "controls/dbdateedit.h"
#include "controls/xpstyle.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/messages.h"
#include "platform/data/columntext.h"
#include "platform/ui/gui/datasetgridbinding.h"
#include "relationships/gui/grades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace relationships {

using platform::data::Value;

namespace {

QTableView *grade(QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    return view;
}

// A page of the register: its bold title above what it holds.
QWidget *paginaComTitulo(QWidget *conteudo, const QString &titulo)
{
    auto *pagina = new QWidget;
    auto *layout = new QVBoxLayout(pagina);
    auto *rotulo = new QLabel(titulo, pagina);
    rotulo->setObjectName(QStringLiteral("TituloPagina"));
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    layout->addWidget(rotulo);
    layout->addWidget(conteudo, 1);
    return pagina;
}

QHBoxLayout *botoes(QDialog *dialogo, const QString &ok, const QString &cancela)
{
    auto *linha = new QHBoxLayout;
    auto *confirma = new QPushButton(ok, dialogo);
    auto *fecha = new QPushButton(cancela, dialogo);
    confirma->setAutoDefault(false);
    fecha->setAutoDefault(false);
    linha->addStretch();
    linha->addWidget(confirma);
    linha->addWidget(fecha);
    QObject::connect(confirma, &QPushButton::clicked, dialogo, &QDialog::accept);
    QObject::connect(fecha, &QPushButton::clicked, dialogo, &QDialog::reject);
    return linha;
}

} // namespace

TFrmPesquisaDispensa::TFrmPesquisaDispensa(core::Tdm &central, WaiverPicker::Tipo tipo, QWidget *parent)
    : QDialog(parent)
    , m_pesquisa(central, tipo)
    , m_tipo(tipo)
{
    struct Textos
    {
        QString caption, titulo;
        Colunas colunas;
    };
    const Textos textos[] {
        { QStringLiteral("Pesquisa de Fornecedores"), QStringLiteral("Consulta de Fornecedores"),
            { { QStringLiteral("CODIF"), QStringLiteral("Código") }, { QStringLiteral("NOME"), QStringLiteral("Nome") },
                { QStringLiteral("INSMF"), QStringLiteral("CPF/CNPJ") } } },
        { QStringLiteral("Consulta Produtos"), QStringLiteral("Consulta de Produtos"),
            { { QStringLiteral("CADPRO"), QStringLiteral("Código") },
                { QStringLiteral("DISC1"), QStringLiteral("Descrição") },
                { QStringLiteral("UNID1"), QStringLiteral("Unidade") } } },
        { QStringLiteral("Consulta Convênios"), QStringLiteral("Consulta de Convênios"),
            { { QStringLiteral("CONVENIO"), QStringLiteral("Código") },
                { QStringLiteral("NOME"), QStringLiteral("Nome") },
                { QStringLiteral("NUMCONV"), QStringLiteral("Núm.Convênio") } } },
    };
    const Textos &texto = textos[int(tipo)];
    setWindowTitle(texto.caption);
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(texto.titulo, this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);
    layout->addWidget(new QLabel(QStringLiteral("Digite para Pesquisar"), this));
    EdPesquisa = new QLineEdit(this);
    layout->addWidget(EdPesquisa);
    Grid = grade(this);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(Grid, 1);
    layout->addLayout(botoes(this, QStringLiteral("&Confirmar"), QStringLiteral("Fecha&r")));
    resize(560, 420);
    const Colunas colunas = texto.colunas;
    connect(EdPesquisa, &QLineEdit::textEdited, this, [this, colunas](const QString &digitado) {
        // The search text is kept in upper case.
        EdPesquisa->setText(digitado.toUpper());
        m_pesquisa.pesquisa(EdPesquisa->text());
        ligaGrade(Grid, m_pesquisa.lista, colunas);
    });
    connect(Grid, &QTableView::doubleClicked, this, &QDialog::accept);
    m_pesquisa.pesquisa();
    ligaGrade(Grid, m_pesquisa.lista, colunas);
}

TFrmPesquisaDispensa::~TFrmPesquisaDispensa() = default;

TFrmPesCert::TFrmPesCert(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opções de Certidão"));
    auto *layout = new QVBoxLayout(this);
    CbTipo = new QComboBox(this);
    CbTipo->addItems(ProcurementWaivers::tiposCertidao());
    CbTipo->setCurrentIndex(-1);
    layout->addWidget(CbTipo);
    layout->addLayout(botoes(this, QStringLiteral("&Confirmar"), QStringLiteral("Fecha&r")));
}

QString TFrmPesCert::valor() const
{
    return CbTipo->currentIndex() < 0 ? QString() : CbTipo->currentText();
}

TFrmDispensaInexig::TFrmDispensaInexig(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_dm(central)
    , m_registro(central)
{
    setObjectName(QStringLiteral("FrmDispensaInexig"));
    setWindowTitle(QStringLiteral("Dispensas / Inexigibilidades de Licitações (Para Entidades que não Possuem o "
                                  "Sistema de Daridor)"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    BtnAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    BtnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    BtnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    for (QPushButton *botao : { BtnAlterar, BtnIncluir, BtnExcluir }) {
        botao->setAutoDefault(false);
        topo->addWidget(botao);
    }
    topo->addStretch();
    layout->addLayout(topo);

    Paginas = new QTabWidget(this);
    Paginas->addTab(
        paginaComTitulo(buildRegistrationPage(), QStringLiteral("Cadastro de Dispensas")), QStringLiteral("Cadastro"));
    GridItens = grade(Paginas);
    GridItens->installEventFilter(this);
    Paginas->addTab(paginaComTitulo(GridItens, QStringLiteral("Cadastro de Itens/Participantes")),
        QStringLiteral("Itens/Participantes"));
    GridCertidoes = grade(Paginas);
    GridCertidoes->installEventFilter(this);
    Paginas->addTab(
        paginaComTitulo(GridCertidoes, QStringLiteral("Cadastro de Certidões")), QStringLiteral("Certidões"));
    layout->addWidget(Paginas, 2);
    GridLista = grade(this);
    GridLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(GridLista, 1);
    auto *baixo = new QHBoxLayout;
    BtnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnFechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    for (QPushButton *botao : { BtnConfirmar, BtnFechar }) {
        botao->setAutoDefault(false);
        baixo->addWidget(botao);
    }
    baixo->insertStretch(0);
    layout->addLayout(baixo);
    resize(1000, 720);

    for (const auto &[codigo, nome] : m_registro.entidades())
        CbEntidade->addItem(nome, codigo);

    connectActions();

    m_registro.abre();
    ligaGrades();
    mostra();
    modoEdicao(false);

    // While the register is open every form is painted in the XP look; controls tagged 99 keep their own.
    auto *aparencia = new controls::TAkXPStyle(this);
    aparencia->setSkipTag(99);
    aparencia->Loaded();
}

// The waiver's fields, two to a row, the cancellation below them.
QWidget *TFrmDispensaInexig::buildRegistrationPage()
{
    auto *cadastro = new QWidget(Paginas);
    cadastro->setObjectName(QStringLiteral("Cadastro"));
    auto *form = new QGridLayout(cadastro);
    const auto edit = [this, cadastro](const QString &campo, const QString &mascara = QString()) {
        auto *linha = new QLineEdit(cadastro);
        linha->setObjectName(campo);
        if (!mascara.isEmpty())
            linha->setInputMask(mascara);
        m_campos.append({ campo, linha });
        return linha;
    };
    CbModalidade = new QComboBox(cadastro);
    CbModalidade->addItems(ProcurementWaivers::modalidades());
    CbTipoFundamento = new QComboBox(cadastro);
    CbTipoFundamento->addItems(ProcurementWaivers::tiposFundamento());
    CbBaseLegal = new QComboBox(cadastro);
    for (const QString &base : ProcurementWaivers::basesLegais())
        CbBaseLegal->addItem(base.trimmed());
    CbEntidade = new QComboBox(cadastro);
    ChCancelado = new QCheckBox(cadastro);
    auto *convenio = new QHBoxLayout;
    convenio->addWidget(edit(QStringLiteral("NUMCONV")));
    auto *btnConvenio = new QToolButton(cadastro);
    btnConvenio->setText(QStringLiteral("..."));
    // Clicked only: Enter goes from the agreement number on to the next field.
    btnConvenio->setFocusPolicy(Qt::NoFocus);
    convenio->addWidget(btnConvenio);
    // The dates are edited on the waiver itself, typed or picked in their calendars.
    const auto data = [this, cadastro](const QString &campo) {
        auto *edicao = new controls::TAkDBDateEdit(cadastro);
        edicao->setObjectName(campo);
        edicao->setShowButton(true);
        edicao->setDataSource(&m_registro.CdsDisp);
        edicao->setDataField(campo);
        m_campos.append({ campo, edicao });
        m_datas.append(edicao);
        return edicao;
    };
    const std::pair<QString, QObject *> campos[] { { QStringLiteral("Código"), edit(QStringLiteral("CODIGO")) },
        { QStringLiteral("Nº Disp/Inex."), edit(QStringLiteral("NUMDISP"), QStringLiteral("9999/99")) },
        { QStringLiteral("Modalidade"), CbModalidade }, { QStringLiteral("Tipo de Fundamento"), CbTipoFundamento },
        { QStringLiteral("Ato Comissão"), edit(QStringLiteral("NUM_COMISSAO")) },
        { QStringLiteral("Data Dispensa"), data(QStringLiteral("DT_INICIO")) },
        { QStringLiteral("Objeto"), edit(QStringLiteral("OBJETO")) }, { QStringLiteral("Base Legal"), CbBaseLegal },
        { QStringLiteral("Valor Previsto"), edit(QStringLiteral("VALOR")) },
        { QStringLiteral("Data Public."), data(QStringLiteral("DT_PUBL")) },
        { QStringLiteral("Veic. Publicação"), edit(QStringLiteral("VEIC_PUBL")) },
        { QStringLiteral("Convênio"), convenio },
        { QStringLiteral("CPF Responsável"), edit(QStringLiteral("CPF_RESP")) },
        { QStringLiteral("Nome Responsável"), edit(QStringLiteral("NOME_RESP")) },
        { QStringLiteral("Cargo"), edit(QStringLiteral("CARGO_RESP")) },
        { QStringLiteral("Formação Profissional"), edit(QStringLiteral("DESCR_RESP")) },
        { QStringLiteral("Dt.Ratif.Ord."), data(QStringLiteral("DT_RETIF")) },
        { QStringLiteral("Entidade"), CbEntidade } };
    int linha = 0;
    for (const auto &[rotulo, objeto] : campos) {
        if (auto *edicao = qobject_cast<QLineEdit *>(objeto))
            m_rotulos.insert(edicao, rotulo);
        form->addWidget(new QLabel(rotulo, cadastro), linha / 2, (linha % 2) * 2);
        if (auto *layoutCampo = qobject_cast<QLayout *>(objeto))
            form->addLayout(layoutCampo, linha / 2, (linha % 2) * 2 + 1);
        else
            form->addWidget(qobject_cast<QWidget *>(objeto), linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    auto *cancelada = new QGroupBox(QStringLiteral("Dispensa/Inexigibilidade Cancelada"), cadastro);
    auto *canceladaLayout = new QHBoxLayout(cancelada);
    canceladaLayout->addWidget(ChCancelado);
    canceladaLayout->addWidget(new QLabel(QStringLiteral("Motivo"), cancelada));
    auto *motivo = edit(QStringLiteral("MOT_CANC"));
    motivo->setParent(cancelada);
    canceladaLayout->addWidget(motivo, 1);
    canceladaLayout->addWidget(new QLabel(QStringLiteral("Data Public."), cancelada));
    auto *publicacao = data(QStringLiteral("DT_PUBL_CANC"));
    publicacao->setParent(cancelada);
    m_rotulos.insert(campo(QStringLiteral("NUMCONV")), QStringLiteral("Convênio"));
    m_rotulos.insert(motivo, QStringLiteral("Motivo (") + cancelada->title() + u')');
    m_rotulos.insert(publicacao, QStringLiteral("Data Public. (") + cancelada->title() + u')');
    canceladaLayout->addWidget(publicacao);
    form->addWidget(cancelada, linha / 2 + 1, 0, 1, 4);
    // The focus goes through the page as it reads, row by row.
    QList<QWidget *> ordem;
    for (const auto &[rotulo, objeto] : campos) {
        if (auto *layoutCampo = qobject_cast<QLayout *>(objeto)) {
            for (int item = 0; item < layoutCampo->count(); ++item) {
                if (QWidget *controle = layoutCampo->itemAt(item)->widget())
                    ordem << controle;
            }
        } else {
            ordem << qobject_cast<QWidget *>(objeto);
        }
    }
    ordem << ChCancelado << motivo << publicacao;
    for (qsizetype posicao = 1; posicao < ordem.size(); ++posicao)
        setTabOrder(ordem.at(posicao - 1), ordem.at(posicao));
    campo(QStringLiteral("CODIGO"))->setReadOnly(true);
    connect(btnConvenio, &QToolButton::clicked, this, &TFrmDispensaInexig::escolheConvenio);
    return cadastro;
}

// The buttons' actions, and Enter, Up and Down on the form's controls.
void TFrmDispensaInexig::connectActions()
{
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmDispensaInexig::incluir);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmDispensaInexig::alterar);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmDispensaInexig::excluir);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmDispensaInexig::confirmar);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmDispensaInexig::fechar);
    connect(campo(QStringLiteral("NUMCONV")), &QLineEdit::editingFinished, this, &TFrmDispensaInexig::confereConvenio);
    connect(GridLista, &QTableView::doubleClicked, this, [this] {
        Paginas->setCurrentIndex(0);
        alterar();
    });

    for (const auto &[nome, linha] : m_campos)
        m_navegaveis.insert(linha);
    for (QWidget *controle :
        std::initializer_list<QWidget *> { ChCancelado, CbModalidade, CbTipoFundamento, CbBaseLegal, CbEntidade })
        m_navegaveis.insert(controle);
    for (QObject *controle : m_navegaveis)
        controle->installEventFilter(this);
}

TFrmDispensaInexig::~TFrmDispensaInexig()
{
    // The date edits go with the dialog's children, after the waiver they are linked to.
    for (controls::TAkDBDateEdit *edicao : m_datas)
        edicao->setDataSource(nullptr);
}

QLineEdit *TFrmDispensaInexig::campo(const QString &nome) const
{
    for (const auto &[campo, linha] : m_campos) {
        if (campo == nome)
            return linha;
    }
    return nullptr;
}

void TFrmDispensaInexig::ligaGrades()
{
    ligaGrade(GridItens, m_registro.CdsPart,
        { { QStringLiteral("ITEM"), QStringLiteral("Item") },
            { QStringLiteral("CODIF"), QStringLiteral("Cód.Fornec. (F2)") },
            { QStringLiteral("CADPRO"), QStringLiteral("Cód.Produto (F3)") },
            { QStringLiteral("QUANT"), QStringLiteral("Quantidade") },
            { QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total(R$)") } });
    ligaGrade(GridCertidoes, m_registro.CdsCert,
        { { QStringLiteral("CODIF"), QStringLiteral("Cód.Fornec. (F2)") },
            { QStringLiteral("NCERT"), QStringLiteral("Certidão") },
            { QStringLiteral("TIPO"), QStringLiteral("Tipo (F4)") },
            { QStringLiteral("DT_CERT"), QStringLiteral("Data Certidão") },
            { QStringLiteral("DT_VALI"), QStringLiteral("Data Validade") },
            { QStringLiteral("ESPECIF"), QStringLiteral("Especificação da Certidão") } });
    // The user adds items and certificates as in any data grid: Down past the last row, or Insert.
    for (QTableView *view : { GridItens, GridCertidoes }) {
        if (auto *ligacao = platform::ui::DatasetGridBinding::of(*view))
            ligacao->setAddsRows(true);
    }
    if (m_registro.CdsDisp.state() == platform::data::DatasetState::Browse) {
        ligaGrade(GridLista, m_registro.CdsDisp,
            { { QStringLiteral("CODIGO"), QStringLiteral("Código") },
                { QStringLiteral("NUMDISP"), QStringLiteral("N.º Disp./Inexig.") },
                { QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade") },
                { QStringLiteral("OBJETO"), QStringLiteral("Objeto") },
                { QStringLiteral("VALOR"), QStringLiteral("Valor") } });
        // A waiver chosen in the list (click, Up, Down) shows its rows; queued, because showing them rebuilds the
        // grids.
        connect(GridLista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmDispensaInexig::mostraEscolhida, Qt::QueuedConnection);
    }
}

void TFrmDispensaInexig::mostraEscolhida()
{
    if (!BtnIncluir->isEnabled())
        return;
    m_registro.abreFilhos();
    ligaGrades();
    mostra();
}

void TFrmDispensaInexig::mostra()
{
    Intercept::FireDAC::TFDQuery &disp = m_registro.CdsDisp;
    const bool linha = disp.active() && (!disp.isEmpty() || disp.state() == platform::data::DatasetState::Insert);
    for (const auto &[nome, edit] : m_campos) {
        // The date edits show their fields themselves.
        if (qobject_cast<controls::TAkDBDateEdit *>(edit))
            continue;
        const platform::data::Field *field = linha ? disp.findField(nome) : nullptr;
        if (!field) {
            edit->clear();
            continue;
        }
        // Numbers as a Brazilian reads and types them again ("10,5").
        edit->setText(field->dataType() == platform::data::FieldType::Date
                ? field->asDate().toString(QStringLiteral("dd/MM/yyyy"))
                : platform::data::isNumeric(field->dataType()) ? platform::data::columnText(*field)
                                                               : field->asString());
    }
    const auto texto
        = [&](const char *nome) { return linha ? disp.fieldByName(QString::fromLatin1(nome)).asString() : QString(); };
    CbModalidade->setCurrentIndex(
        ProcurementWaivers::indiceDoCodigo(ProcurementWaivers::modalidades(), texto("MODALIDADE")));
    CbTipoFundamento->setCurrentIndex(
        ProcurementWaivers::indiceDoCodigo(ProcurementWaivers::tiposFundamento(), texto("TIPO_FUNDAM")));
    CbBaseLegal->setCurrentIndex(
        ProcurementWaivers::indiceDoCodigo(ProcurementWaivers::basesLegais(), texto("BALSE_LEGAL")));
    CbEntidade->setCurrentIndex(CbEntidade->findData(texto("EMPRESA").toInt()));
    ChCancelado->setChecked(texto("CANCELADO") == u"S");
}

bool TFrmDispensaInexig::copia()
{
    Intercept::FireDAC::TFDQuery &disp = m_registro.CdsDisp;
    for (const auto &[nome, edit] : m_campos) {
        platform::data::Field &field = disp.fieldByName(nome);
        if (field.readOnly() || nome == u"CODIGO")
            continue;
        const QString texto = edit->text();
        const bool data = field.dataType() == platform::data::FieldType::Date;
        const auto recusa = [&] {
            core::ExibeMensagem(QStringLiteral("Campo ") + m_rotulos.value(edit)
                    + (data ? QStringLiteral(" Inválida!") : QStringLiteral(" Inválido!")),
                platform::ui::MessageType::Warning);
            Paginas->setCurrentIndex(0);
            edit->setFocus();
            return false;
        };
        if (data) {
            // A mask with no digit typed is no date; a half-typed one is completed as leaving its edit completes it
            // (refused by an edit that assumes no default).
            const QString lido = controls::daterules::normalize(texto, 0, controls::daterules::today());
            const bool vazia = controls::daterules::isEmpty(lido);
            QDate dia = controls::daterules::parse(lido);
            if (!vazia && !dia.isValid()) {
                const auto *edicaoData = qobject_cast<const controls::TAkDBDateEdit *>(edit);
                if (!edicaoData || !edicaoData->AssumeDefault())
                    return recusa();
                dia = controls::daterules::parse(
                    controls::daterules::complete(lido, true, controls::daterules::today()));
            }
            field.setValue(vazia ? Value() : Value(dia));
            continue;
        }
        try {
            if (texto.trimmed().isEmpty() && nome != u"NUMDISP")
                field.clear();
            else
                field.setAsString(texto);
        } catch (const std::exception &) {
            return recusa();
        }
    }
    // Only a choice of the user changes a stored list value.
    if (CbModalidade->currentIndex() >= 0
        && CbModalidade->currentIndex()
            != ProcurementWaivers::indiceDoCodigo(
                ProcurementWaivers::modalidades(), disp.fieldByName(QStringLiteral("MODALIDADE")).asString()))
        m_registro.defineModalidade(CbModalidade->currentIndex());
    if (CbTipoFundamento->currentIndex() >= 0
        && CbTipoFundamento->currentIndex()
            != ProcurementWaivers::indiceDoCodigo(
                ProcurementWaivers::tiposFundamento(), disp.fieldByName(QStringLiteral("TIPO_FUNDAM")).asString()))
        m_registro.defineTipoFundamento(CbTipoFundamento->currentIndex());
    if (CbBaseLegal->currentIndex() >= 0
        && CbBaseLegal->currentIndex()
            != ProcurementWaivers::indiceDoCodigo(
                ProcurementWaivers::basesLegais(), disp.fieldByName(QStringLiteral("BALSE_LEGAL")).asString()))
        m_registro.defineBaseLegal(CbBaseLegal->currentIndex());
    if (CbEntidade->currentIndex() >= 0)
        disp.fieldByName(QStringLiteral("EMPRESA")).setValue(Value(CbEntidade->currentData().toInt()));
    disp.fieldByName(QStringLiteral("CANCELADO"))
        .setAsString(ChCancelado->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    return true;
}

void TFrmDispensaInexig::modoEdicao(bool editando)
{
    Paginas->widget(0)->findChild<QWidget *>(QStringLiteral("Cadastro"))->setEnabled(editando);
    campo(QStringLiteral("CODIGO"))->setEnabled(false);
    for (QPushButton *botao : { BtnIncluir, BtnAlterar, BtnExcluir })
        botao->setEnabled(!editando);
    BtnConfirmar->setEnabled(editando);
    BtnFechar->setText(editando ? QStringLiteral("Cancela&r") : QStringLiteral("Fecha&r"));
    const auto gatilhos = editando
        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
        : QAbstractItemView::NoEditTriggers;
    GridItens->setEditTriggers(gatilhos);
    GridCertidoes->setEditTriggers(gatilhos);
    GridLista->setEnabled(!editando);
}

void TFrmDispensaInexig::incluir()
{
    m_registro.Incluir();
    ligaGrades();
    mostra();
    modoEdicao(true);
    Paginas->setCurrentIndex(0);
    campo(QStringLiteral("NUMDISP"))->setFocus();
}

void TFrmDispensaInexig::alterar()
{
    m_registro.Alterar();
    ligaGrades();
    mostra();
    modoEdicao(true);
    Paginas->setCurrentIndex(0);
    campo(QStringLiteral("NUMDISP"))->setFocus();
}

void TFrmDispensaInexig::confirmar()
{
    if (m_registro.CdsDisp.state() == platform::data::DatasetState::Browse && m_registro.CdsDisp.updatesPending())
        m_registro.CdsDisp.edit();
    if (!copia())
        return;
    const ProcurementWaivers::Campo falha = m_registro.Confirmar();
    // Refused by the database: still in edit state, everything pending, on the page the user is on.
    if (falha == ProcurementWaivers::Campo::Gravacao)
        return;
    if (falha != ProcurementWaivers::Campo::Nenhum) {
        Paginas->setCurrentIndex(0);
        return;
    }
    ligaGrades();
    mostra();
    modoEdicao(false);
}

void TFrmDispensaInexig::fechar()
{
    if (BtnIncluir->isEnabled()) {
        reject();
        return;
    }
    m_registro.Cancelar();
    ligaGrades();
    mostra();
    modoEdicao(false);
}

void TFrmDispensaInexig::excluir()
{
    m_registro.Excluir();
    ligaGrades();
    mostra();
}

void TFrmDispensaInexig::escolheConvenio()
{
    TFrmPesquisaDispensa pesquisa(m_dm, WaiverPicker::Tipo::Convenio, this);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    campo(QStringLiteral("NUMCONV"))->setText(pesquisa.valor());
    campo(QStringLiteral("NUMCONV"))->setFocus();
}

// Leaving the agreement field with a number that no agreement has opens the picker.
void TFrmDispensaInexig::confereConvenio()
{
    const QString numero = campo(QStringLiteral("NUMCONV"))->text();
    if (m_conferindoConvenio || numero.trimmed().isEmpty() || m_registro.convenioExiste(numero))
        return;
    const QScopedValueRollback conferindo(m_conferindoConvenio, true);
    escolheConvenio();
}

void TFrmDispensaInexig::keyPressEvent(QKeyEvent *event)
{
    // Esc presses the bottom button: "Cancela&r" while editing, "Fecha&r" otherwise.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BtnFechar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Enter and Down go to the next control, Up to the previous one; in the lists only Enter moves on.
bool TFrmDispensaInexig::navegaPorTecla(QObject *watched, int tecla)
{
    const bool lista = qobject_cast<QComboBox *>(watched) != nullptr;
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (enter || (!lista && tecla == Qt::Key_Down))
        focusNextChild();
    else if (!lista && tecla == Qt::Key_Up)
        focusPreviousChild();
    else
        return false;
    return true;
}

bool TFrmDispensaInexig::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_navegaveis.contains(watched)
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier
        && navegaPorTecla(watched, static_cast<QKeyEvent *>(event)->key()))
        return true;
    if (event->type() != QEvent::KeyPress || BtnIncluir->isEnabled())
        return QDialog::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    Intercept::FireDAC::TFDQuery *lista = watched == GridItens ? &m_registro.CdsPart
        : watched == GridCertidoes                             ? &m_registro.CdsCert
                                                               : nullptr;
    if (!lista)
        return QDialog::eventFilter(watched, event);
    QString campoDestino;
    QString valor;
    if (tecla == Qt::Key_F2 || (tecla == Qt::Key_F3 && lista == &m_registro.CdsPart)) {
        TFrmPesquisaDispensa pesquisa(
            m_dm, tecla == Qt::Key_F2 ? WaiverPicker::Tipo::Fornecedor : WaiverPicker::Tipo::Produto, this);
        if (pesquisa.exec() != QDialog::Accepted)
            return true;
        campoDestino = tecla == Qt::Key_F2 ? QStringLiteral("CODIF") : QStringLiteral("CADPRO");
        valor = pesquisa.valor();
    } else if (tecla == Qt::Key_F4 && lista == &m_registro.CdsCert) {
        TFrmPesCert pesquisa(this);
        if (pesquisa.exec() != QDialog::Accepted)
            return true;
        campoDestino = QStringLiteral("TIPO");
        valor = pesquisa.valor();
    } else {
        return QDialog::eventFilter(watched, event);
    }
    if (lista->isEmpty())
        lista->append();
    else if (lista->state() == platform::data::DatasetState::Browse)
        lista->edit();
    platform::data::Field &destino = lista->fieldByName(campoDestino);
    if (valor.isEmpty())
        destino.clear();
    else
        destino.setAsString(valor);
    lista->post();
    return true;
}

} // namespace relationships
