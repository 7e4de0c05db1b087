#include "uplanocontas.h"

#include "graderelacionamento.h"

#include "core/data/basedados.h"
#include "core/helpers/general.h"
#include "platform/ui/dialogs.h"
#include "relationships/gui/aguardenatela.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace relationships {

namespace {

const QColor impar(0xEF, 0xEF, 0xE6);
const QColor par(0xF7, 0xF7, 0xEF);
const QColor selecionada(0xF7, 0xDE, 0x9C);
const QColor teal(0x00, 0x80, 0x80);
const QString atencao = QStringLiteral("Atenção");

QLineEdit *caixaPesquisa(const QString &dica, QWidget *parent)
{
    auto *caixa = new QLineEdit(parent);
    caixa->setPlaceholderText(dica);
    // Typed in upper case.
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString &texto) {
        const int posicao = caixa->cursorPosition();
        caixa->setText(texto.toUpper());
        caixa->setCursorPosition(posicao);
    });
    return caixa;
}

} // namespace

TFLKAVO::TFLKAVO(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_lista(central)
{
    setObjectName(QStringLiteral("FLKAVO"));
    setWindowTitle(QStringLiteral("SIGFIS - Elenco de Contas KAVO - QZ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_lista.carrega();

    auto *layout = new QVBoxLayout(this);
    lblTitulo = painelTitulo(QString(), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(lblTitulo);
    edPesquisa = caixaPesquisa(QString(), this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    setUpCodeSearchBox(*edPesquisa);
    edPesquisa->installEventFilter(this);
    layout->addWidget(edPesquisa);
    CheckAnalitica = new QCheckBox(QStringLiteral("Mostrar Somente as Analiticas"), this);
    layout->addWidget(CheckAnalitica);

    mostraColunas(
        m_lista.cdsXML, { { "CODIGO", QStringLiteral("CONTAS") }, { "DESCRICAO", QStringLiteral("DESCRIÇÃO") } });
    DBGrid1 = new GradeRelacionamento(m_lista.cdsXML, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->ordenaColunas({ QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO") });
    DBGrid1->setRegra([this](int linha, const platform::data::Field &, bool escolhida) {
        const bool sintetica = DBGrid1->texto(linha, QStringLiteral("TIPO")) == u"0";
        if (sintetica)
            return escolhida ? CorCelula { teal, selecionada } : CorCelula { teal, Qt::white };
        if (escolhida)
            return CorCelula { selecionada };
        return CorCelula { linha % 2 == 0 ? impar : par };
    });
    DBGrid1->setColumnWidth(0, 140);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    Status = new QLabel(m_lista.contagem(), this);
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *barra = barraBotoes({ BtnOK, BtnVoltar });
    barra->insertWidget(0, Status);
    layout->addLayout(barra);

    connect(edPesquisa, &QLineEdit::textChanged, this, &TFLKAVO::AplicaFiltroPlano);
    connect(CheckAnalitica, &QCheckBox::clicked, this, &TFLKAVO::AplicaFiltroPlano);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        const QString codigo = m_lista.codigoAtual();
        if (!codigo.isEmpty())
            Q_EMIT escolhido(codigo);
    });
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::close);
    resize(620, 520);
}

TFLKAVO::~TFLKAVO() = default;

void TFLKAVO::AplicaFiltroPlano()
{
    m_lista.edPesquisa = edPesquisa->text();
    m_lista.CheckAnalitica = CheckAnalitica->isChecked();
    m_lista.AplicaFiltroPlano();
    Status->setText(m_lista.contagem());
}

bool TFLKAVO::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edPesquisa && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter does nothing here.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

TFPlanoContas::TFPlanoContas(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_modulo(central)
    , m_dm(central)
{
    setObjectName(QStringLiteral("FPlanoContas"));
    setWindowTitle(QStringLiteral("(MIRU - SIGFIS)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        painelTitulo(QStringLiteral("  Relacionamento dos Códigos do \n  Plano de Contas MIRU com o SIGFIS"), this));
    CampoPesquisa = caixaPesquisa(QStringLiteral("< Digite aqui para Pesquisar > "), this);
    CampoPesquisa->setObjectName(QStringLiteral("CampoPesquisa"));
    layout->addWidget(CampoPesquisa);

    if (!m_modulo.planoExiste()) {
        m_planoAusente = true;
        platform::ui::Dialogs::current().show(platform::ui::MessageType::Custom, QString(),
            QStringLiteral("Plano de Contas do KAVO não encontrado.\nNecessário Importa-lo novamente ou digita-lo "
                           "manualmente!"));
    } else {
        const AguardeNaTela aguarde(m_modulo.aguarde, this);
        m_modulo.CarregaRelacionamento();
    }
    DBGrid1 = new GradeRelacionamento(m_modulo.cdsXMLCache, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRegra([this](int linha, const platform::data::Field &campo, bool escolhida) {
        if (DBGrid1->texto(linha, QStringLiteral("TIPO")) == u"0")
            return CorCelula { teal, selecionada };
        if (campo.fieldName() == u"CODIGO_KAVO") {
            switch (m_modulo.situacao(DBGrid1->texto(linha, QStringLiteral("CODIGO_KAVO")))) {
            case AccountRelationship::Situacao::Vazio:
                return CorCelula { QColor(0xFF, 0x80, 0x00) };
            case AccountRelationship::Situacao::Ausente:
                return CorCelula { Qt::red };
            case AccountRelationship::Situacao::Sintetica:
                return CorCelula { QColor(0xFF, 0x80, 0x80) };
            case AccountRelationship::Situacao::Analitica:
                break;
            }
        }
        if (escolhida)
            return CorCelula { selecionada };
        return CorCelula { linha % 2 == 0 ? impar : par };
    });
    layout->addWidget(DBGrid1, 1);

    auto *barraTitulo = new QHBoxLayout;
    barraTitulo->addWidget(new QLabel(QStringLiteral("KAVO-QZ: "), this));
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFrameShape(QFrame::StyledPanel);
    barraTitulo->addWidget(lblTitulo, 1);
    layout->addLayout(barraTitulo);

    auto *legenda = new QHBoxLayout;
    for (const auto &[texto, cor] :
        { std::pair { "Contas Inválidas", QColor(Qt::red) }, { "Contas Sintéticas", QColor(0xFF, 0x80, 0x80) },
            { "Contas sem parametrização", QColor(0xFF, 0x80, 0x00) } }) {
        auto *rotulo = new QLabel(QString::fromUtf8(texto), this);
        rotulo->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 2px 6px; }").arg(cor.name()));
        legenda->addWidget(rotulo);
    }
    legenda->addStretch();
    layout->addLayout(legenda);

    auto *checks = new QHBoxLayout;
    CheckInvalida = new QCheckBox(QStringLiteral("Mostrar Somente Contas Inválidas"), this);
    CheckAnalitica = new QCheckBox(QStringLiteral("Somente Contas Analiticas"), this);
    CheckSemParam = new QCheckBox(QStringLiteral("Mostrar Itens sem Relacionamento"), this);
    for (QCheckBox *check : { CheckInvalida, CheckAnalitica, CheckSemParam }) {
        checks->addWidget(check);
        connect(check, &QCheckBox::clicked, this, [this, check] { CheckSemParamClick(check); });
    }
    checks->addStretch();
    layout->addLayout(checks);

    spExporta = new QPushButton(QStringLiteral("Exportar\nRelacionamento"), this);
    spImportar = new QPushButton(QStringLiteral("Importar\nRelacionamento"), this);
    Automatico = new QPushButton(QStringLiteral("Correlacionar Automatico"), this);
    Automatico->setToolTip(QStringLiteral("Somente irá correlacionar os códigos que estiverem correspondencia única.\n"
                                          "Os registros que tiverem várias correspondencias, terão que ser feitos "
                                          "manualmente."));
    for (QPushButton *plano : { spExporta, spImportar, Automatico })
        plano->setFlat(true);
    btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
    btncancelar = new QPushButton(QStringLiteral("&Fechar"), this);
    Status = new QLabel(this);
    statusHint = new QLabel(QStringLiteral("  F2 - Localizar Plano de Contas KAVO"), this);
    for (QLabel *painel : { Status, statusHint })
        painel->setFrameShape(QFrame::StyledPanel);
    auto *botoes = barraBotoes({ spExporta, spImportar, Automatico, btnOK, btncancelar });
    botoes->insertWidget(0, Status);
    botoes->insertWidget(1, statusHint);
    layout->addLayout(botoes);

    connect(CampoPesquisa, &QLineEdit::textChanged, this, [this] {
        m_modulo.CampoPesquisa = CampoPesquisa->text();
        m_modulo.AplicaFiltroLista();
        mostraLista();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        {
            const AguardeNaTela aguarde(m_modulo.aguarde, this);
            m_modulo.Salva();
        }
        mostraLista();
    });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(spExporta, &QPushButton::clicked, this, [this] {
        if (m_planoAusente)
            return;
        m_modulo.Exporta(arquivoExportacao(this));
    });
    connect(spImportar, &QPushButton::clicked, this, [this] {
        if (m_planoAusente)
            return;
        const QString arquivo = arquivoImportacao(this);
        if (!arquivo.isEmpty())
            m_modulo.Importa(arquivo);
        mostraLista();
    });
    connect(Automatico, &QPushButton::clicked, this, [this] {
        if (m_planoAusente)
            return;
        {
            const AguardeNaTela aguarde(m_modulo.aguarde, this);
            m_modulo.Automatico();
        }
        reject();
    });
    connect(DBGrid1->modelo(), &platform::ui::DatasetTableModel::currentRowChanged, this, [this] {
        ajustaEdicao();
        mostraTitulo();
    });
    connect(DBGrid1->modelo(), &QAbstractItemModel::dataChanged, this, &TFPlanoContas::mostraTitulo);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_modulo.cdsXMLCache.active() && !m_modulo.cdsXMLCache.isEmpty()
            && m_modulo.cdsXMLCache.fieldByName(QStringLiteral("TIPO")).asString() == u"0")
            platform::ui::Dialogs::current().information(
                atencao, QStringLiteral("CONTAS do Tipo \"0\" não podem Receber Lançamento.!"));
    });
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, [this] { abrePlanoKavo(); });
    mostraLista();
    resize(800, 600);
}

TFPlanoContas::~TFPlanoContas() = default;

void TFPlanoContas::mostraLista()
{
    platform::data::Dataset &cache = m_modulo.cdsXMLCache;
    if (cache.active()) {
        mostraColunas(cache,
            { { "BALCO", QStringLiteral("Conta Contábil MIRU") },
                { "CODIGO_KAVO", QStringLiteral("Conta Contábil KAVO") }, { "TITCO", QStringLiteral("DESCRIÇÃO") },
                { "TIPO", QStringLiteral("TIPO") } });
        DBGrid1->ordenaColunas({ QStringLiteral("BALCO"), QStringLiteral("CODIGO_KAVO"), QStringLiteral("TITCO"),
            QStringLiteral("TIPO") });
        DBGrid1->setColumnWidth(DBGrid1->coluna(QStringLiteral("BALCO")), 160);
        DBGrid1->setColumnWidth(DBGrid1->coluna(QStringLiteral("CODIGO_KAVO")), 140);
        DBGrid1->setColumnWidth(DBGrid1->coluna(QStringLiteral("TITCO")), 380);
    }
    ajustaEdicao();
    Status->setText(
        QString::number(cache.active() ? cache.recordCount() : 0) + QStringLiteral(" Registro Encontrados..."));
    mostraTitulo();
}

void TFPlanoContas::ajustaEdicao()
{
    platform::data::Dataset &cache = m_modulo.cdsXMLCache;
    if (!cache.active() || cache.isEmpty())
        return;
    // A synthetic account takes no code.
    const bool sintetica = cache.fieldByName(QStringLiteral("TIPO")).asString() == u"0";
    DBGrid1->setEditaveis(sintetica ? QStringList() : QStringList { QStringLiteral("CODIGO_KAVO") });
}

void TFPlanoContas::mostraTitulo()
{
    platform::data::Dataset &cache = m_modulo.cdsXMLCache;
    lblTitulo->setText(cache.active() && !cache.isEmpty()
            ? m_modulo.tituloKavo(cache.fieldByName(QStringLiteral("CODIGO_KAVO")).asString())
            : QString());
}

void TFPlanoContas::CheckSemParamClick(QCheckBox *origem)
{
    Q_UNUSED(origem);
    if (m_planoAusente)
        return;
    const platform::ui::Button resposta = platform::ui::Dialogs::current().question(atencao,
        QStringLiteral("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?"),
        platform::ui::Button::Yes | platform::ui::Button::No, platform::ui::Button::No);
    if (resposta == platform::ui::Button::Yes)
        m_modulo.Salva();
    m_modulo.CheckInvalida = CheckInvalida->isChecked();
    m_modulo.CheckAnalitica = CheckAnalitica->isChecked();
    m_modulo.CheckSemParam = CheckSemParam->isChecked();
    m_modulo.CampoPesquisa = CampoPesquisa->text();
    m_modulo.AplicaFiltroLista();
    mostraLista();
}

TFLKAVO *TFPlanoContas::abrePlanoKavo()
{
    platform::data::Dataset &cache = m_modulo.cdsXMLCache;
    if (m_planoAusente || !cache.active() || cache.isEmpty()
        || cache.fieldByName(QStringLiteral("TIPO")).asString() != u"1")
        return nullptr;
    // A child of this screen: it closes with it, and its choice is never written into a closed screen.
    auto *seletor = new TFLKAVO(m_dm, this);
    seletor->lblTitulo->setText(cache.fieldByName(QStringLiteral("BALCO")).asString() + QStringLiteral(" - ")
        + cache.fieldByName(QStringLiteral("TITCO")).asString());
    connect(seletor, &TFLKAVO::escolhido, this, [this](const QString &codigo) {
        m_modulo.aplicaCodigo(codigo);
        mostraTitulo();
    });
    seletor->show();
    return seletor;
}

} // namespace relationships
