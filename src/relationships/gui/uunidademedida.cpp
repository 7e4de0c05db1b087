/*
 * Builds the screen that gives each measure unit a court abbreviation, with one layout for both
 * variants. The base constructor prepares the module it receives, binds the grid to that module's
 * dataset and lists the allowed options beside it. The subclasses supply the module, the titles
 * and the options, and the save button reaches the salva that each overrides.
 */
#include "uunidademedida.h"

#include "graderelacionamento.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace relationships {

TelaUnidadeMedida::TelaUnidadeMedida(std::unique_ptr<RelacionamentoUnidadeMedida> modulo, const QString &titulo,
    const QString &tituloSigla, const QStringList &opcoes, QWidget *parent)
    : QDialog(parent)
    , m_modulo(std::move(modulo))
{
    // Runs before the columns and the grid are set up on cdsUnidade. The module pointer must not
    // be null.
    m_modulo->IniciaFormUnidade();
    platform::data::Dataset &lista = m_modulo->cdsUnidade;
    mostraColunas(lista,
        { { "SIGLA", QStringLiteral("Sigla") }, { "DESCRICAO", QStringLiteral("Descrição da Unidade") },
            { "SIGLA_KAVO", tituloSigla } });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(painelTitulo(titulo, this));
    auto *corpo = new QHBoxLayout;
    DBGrid1 = new GradeRelacionamento(lista, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->ordenaColunas({ QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO"), QStringLiteral("SIGLA_KAVO") });
    // Only the court abbreviation can be edited; the other two columns identify the unit.
    DBGrid1->setEditaveis({ QStringLiteral("SIGLA_KAVO") });
    DBGrid1->setOpcoes(QStringLiteral("SIGLA_KAVO"), opcoes);
    DBGrid1->setRegra(
        GradeRelacionamento::alternada(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), QColor(0xFF, 0xB6, 0x6C)));
    DBGrid1->resizeColumnsToContents();
    // Must follow resizeColumnsToContents, which would otherwise replace this fixed width.
    DBGrid1->setColumnWidth(DBGrid1->coluna(QStringLiteral("SIGLA_KAVO")), 220);
    corpo->addWidget(DBGrid1, 1);

    auto *painel = new QGroupBox(QStringLiteral("Opções KAVO"), this);
    auto *painelLayout = new QVBoxLayout(painel);
    ListaKavo = new QListWidget(painel);
    ListaKavo->setObjectName(QStringLiteral("ListaKavo"));
    ListaKavo->addItems(opcoes);
    // The list is for reference only: it takes neither selection nor focus, so keyboard use stays
    // with the grid and buttons.
    ListaKavo->setSelectionMode(QAbstractItemView::NoSelection);
    ListaKavo->setFocusPolicy(Qt::NoFocus);
    // The money green (#C0DCC0) of the system's panels.
    ListaKavo->setStyleSheet(QStringLiteral("QListWidget { background: #C0DCC0; }"));
    painelLayout->addWidget(ListaKavo);
    painel->setFixedWidth(230);
    corpo->addWidget(painel);
    layout->addLayout(corpo, 1);

    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    layout->addLayout(barraBotoes({ BtnSalvar, BtnVoltar }));
    // salva is pure virtual at this level, so it may be called only on a click, once the subclass
    // is fully built, and not from this constructor.
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { salva(); });
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 480);
}

TelaUnidadeMedida::~TelaUnidadeMedida() = default;

TFUnidadeMedidaPPA::TFUnidadeMedidaPPA(core::Tdm &central, QWidget *parent)
    : TelaUnidadeMedida(std::make_unique<TDmUnidadeMedidaPPA>(central),
        QStringLiteral(" Relacionamento de Unidade de Medida de Projeto/Atividade do PPA - SIGFIS"),
        QStringLiteral("Sigla SIGFIS Arquivos XML"), TDmUnidadeMedidaPPA::opcoesKavo(), parent)
{
    setObjectName(QStringLiteral("FUnidadeMedidaPPA"));
}

void TFUnidadeMedidaPPA::salva()
{
    QString mensagem;
    QString detalhe;
    // The message and detail filled in by the module are shown whatever the outcome, and the
    // dialog stays open.
    modulo().GravaDados(mensagem, &detalhe);
    mostraResultado(mensagem, detalhe);
}

TFUnidadeMedida::TFUnidadeMedida(core::Tdm &central, QWidget *parent)
    : TelaUnidadeMedida(std::make_unique<TDmUnidadeMedida>(central),
        QStringLiteral(" Relacionamento das Unidades de Medidas - SIGFIS"), QStringLiteral("Sigla SIGFIS Arquivos XLS"),
        TDmUnidadeMedida::opcoesKavo(), parent)
{
    setObjectName(QStringLiteral("FUnidadeMedida"));
}

void TFUnidadeMedida::salva()
{
    // This module's save returns no text to the screen, so nothing is displayed from here.
    modulo().GravaDados();
}

} // namespace relationships
