/*
 * Lets the user edit the SIGFIS codes of the accounting entities and of the budget units, in two
 * dialogs of the same shape. Each dialog owns a data module that loads the rows, and its grid
 * works directly on the module's dataset. The module must be initialised before captions and grid
 * are set up. OK asks the module to save and shows the outcome without closing the dialog, while
 * Voltar leaves without calling the save.
 */
#include "usigfisentidade.h"

#include "graderelacionamento.h"

#include "platform/report/gui/reportpreview.h"
#include "platform/ui/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace relationships {

namespace {

const QColor impar(0xEF, 0xEF, 0xE6);
const QColor par(0xF7, 0xF7, 0xEF);
const QColor realce(0xFF, 0x80, 0x80);
const QColor selecionada(0xF7, 0xDE, 0x9C);

} // namespace

// Sets up the entity grid in a fixed order: module, captions, grid, then the grid's column rules,
// which refer to fields by name. A field renamed in the query must be renamed in each of these
// lists too.
TFSIGFISEntidade::TFSIGFISEntidade(core::Tdm &central, core::TDmFD &dmFD, QWidget *parent)
    : QDialog(parent)
    , m_modulo(std::make_unique<TDmSIGFISEntidade>(central, dmFD))
{
    setObjectName(QStringLiteral("FSIGFISEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (MIRU - SIGFIS)"));
    m_modulo->IniciaFormEntidade();
    platform::data::Dataset &lista = m_modulo->qryEntidade;
    mostraColunas(lista,
        { { "CODAUDESP", QStringLiteral("Código SIGIFS") }, { "EMPRESA", QStringLiteral("Empresa") },
            { "NOME", QStringLiteral("Descrição da Unidade") },
            { "NOME_AUTORID", QStringLiteral("Nome Autoridade Maior") },
            { "CPF_AUTORID", QStringLiteral("CPF Autoridade") },
            { "CARGO_AUTORID", QStringLiteral("Cargo Autoridade") },
            { "INIMANDATO_AUTORIDADE", QStringLiteral("Início Mandato Autoridade") } });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        painelTitulo(QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SIGFIS"), this));
    DBGrid1 = new GradeRelacionamento(lista, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->ordenaColunas({ QStringLiteral("CODAUDESP"), QStringLiteral("EMPRESA"), QStringLiteral("NOME"),
        QStringLiteral("NOME_AUTORID"), QStringLiteral("CPF_AUTORID"), QStringLiteral("CARGO_AUTORID"),
        QStringLiteral("INIMANDATO_AUTORIDADE") });
    // EMPRESA and NOME are left out on purpose of the editable set: they identify the row, and
    // only the code and the authority's data are typed here.
    DBGrid1->setEditaveis({ QStringLiteral("CODAUDESP"), QStringLiteral("NOME_AUTORID"), QStringLiteral("CPF_AUTORID"),
        QStringLiteral("CARGO_AUTORID"), QStringLiteral("INIMANDATO_AUTORIDADE") });
    DBGrid1->setMascara(QStringLiteral("CPF_AUTORID"), QStringLiteral("999.999.999-99"));
    // In a Qt input mask each 9 requires a digit, and the character after the semicolon is
    // displayed in positions not yet filled.
    DBGrid1->setMascara(QStringLiteral("INIMANDATO_AUTORIDADE"), QStringLiteral("99/99/9999;_"));
    DBGrid1->setTituloDestacado(QStringLiteral("CODAUDESP"));
    // Runs per cell, and the order of the tests decides: selection wins over the missing-code
    // mark, which wins over the alternating shades. For unselected row 3 with a CODAUDESP of two
    // spaces, the NOME cell gets realce and the other cells get par.
    DBGrid1->setRegra([this](int linha, const platform::data::Field &campo, bool escolhida) {
        if (escolhida)
            return CorCelula { selecionada };
        // Trimming makes a code of blanks count as missing. The mark falls on NOME, not on the
        // empty code cell itself.
        if (campo.fieldName() == u"NOME" && DBGrid1->texto(linha, QStringLiteral("CODAUDESP")).trimmed().isEmpty())
            return CorCelula { realce };
        return CorCelula { linha % 2 == 0 ? impar : par };
    });
    DBGrid1->resizeColumnsToContents();
    layout->addWidget(DBGrid1, 1);
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    layout->addLayout(barraBotoes({ BtnOK, BtnVoltar }));
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        QString mensagem;
        QString detalhe;
        // The module fills both texts and they are passed on as they come, so success and failure
        // take the same path; accept is not called.
        m_modulo->GravaDados(mensagem, &detalhe);
        mostraResultado(mensagem, detalhe);
    });
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 460);
}

TFSIGFISEntidade::~TFSIGFISEntidade() = default;

// Same build order as the entity dialog, but here the dataset may be left closed by the module,
// and the constructor has to cope with that.
TFSigfisUnidade::TFSigfisUnidade(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_modulo(std::make_unique<TDmSigfisUnidade>(central))
{
    setObjectName(QStringLiteral("FSigfisUnidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Unidades Orçamentárias (MIRU - SIGIFS)"));
    m_modulo->IniciaFormUnidade();
    platform::data::Dataset &lista = m_modulo->cdsUnidade;
    // Captions are set only on an open dataset; the grid, its rules and the buttons are created
    // either way, so the dialog still comes up.
    if (lista.active())
        mostraColunas(lista,
            { { "CODLO", QStringLiteral("Unidade") }, { "NOME", QStringLiteral("Descrição da Unidade Orçamentária") },
                { "CODAUDESP", QStringLiteral("Unid. Orç. KAVO") } });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        painelTitulo(QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]"), this));
    DBGrid1 = new GradeRelacionamento(lista, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->ordenaColunas({ QStringLiteral("CODLO"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP") });
    // The unit's code and name are for reference; CODAUDESP is the one column the user fills in.
    DBGrid1->setEditaveis({ QStringLiteral("CODAUDESP") });
    DBGrid1->setRegra(
        GradeRelacionamento::alternada(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), QColor(0xFF, 0xB6, 0x6C)));
    DBGrid1->resizeColumnsToContents();
    layout->addWidget(DBGrid1, 1);
    BitVerificacao = new QPushButton(QStringLiteral("Verificar Unidade Orçam. dos Restos a Pagar"), this);
    BitVerificacao->setToolTip(QStringLiteral("Verifica se no empenho de Restos a Pagar foi informado uma \n"
                                              "Unidade Orçamentária Existente no Cadastro de Unidades."));
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    layout->addLayout(barraBotoes({ BitVerificacao, BtnOK, BtnVoltar }));
    connect(BitVerificacao, &QPushButton::clicked, this, &TFSigfisUnidade::verifica);
    // Saves and reports but leaves the dialog open, so further rows can be edited and saved again.
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        QString mensagem;
        QString detalhe;
        m_modulo->GravaDados(mensagem, &detalhe);
        mostraResultado(mensagem, detalhe);
    });
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 460);
}

TFSigfisUnidade::~TFSigfisUnidade() = default;

// Has the module run the check, then shows either a message or the report, never both.
void TFSigfisUnidade::verifica()
{
    QString mensagem;
    m_modulo->BitVerificacaoClick(mensagem);
    // A filled message ends the check here; an empty one means the module's RelErro is to be
    // previewed. The check must run first, because its message decides between the two.
    if (!mensagem.isEmpty()) {
        platform::ui::Dialogs::current().information(QString(), mensagem);
        return;
    }
    platform::report::previewReport(m_modulo->RelErro, windowTitle(), this);
}

} // namespace relationships
