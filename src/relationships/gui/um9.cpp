#include "um9.h"

#include "graderelacionamento.h"
#include "useletores.h"

#include "platform/ui/dialogs.h"
#include "relationships/gui/aguardenatela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace relationships {

TFM9::TFM9(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_modulo(central)
    , m_dm(central)
{
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(QStringLiteral("   Relacionamento da Receita Orçamentária"));
    m_modulo.abre();
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QGroupBox(QStringLiteral(" Selecione a Entidade"), this);
    auto *topoLayout = new QHBoxLayout(topo);
    cboEnt = new QComboBox(topo);
    cboEnt->addItems(m_modulo.entidades());
    cboEnt->setCurrentIndex(-1);
    topoLayout->addWidget(cboEnt, 1);
    BtnAplicar = new QPushButton(QStringLiteral("Aplicar"), topo);
    topoLayout->addWidget(BtnAplicar);
    layout->addWidget(topo);
    auto *dica = new QLabel(QStringLiteral("Preencha a Coluna Plano KAVO"), this);
    dica->setAlignment(Qt::AlignHCenter);
    layout->addWidget(dica);

    auto *abas = new QTabWidget(this);
    auto *aba = new QWidget(abas);
    aba->setObjectName(QStringLiteral("TabOrcamentaria"));
    auto *abaLayout = new QVBoxLayout(aba);
    auto *barraAutomatico = new QHBoxLayout;
    BtnAutomatico = new QPushButton(QStringLiteral("Relacionamento Automático"), aba);
    CkSobrescrever = new QCheckBox(QStringLiteral("Sobrescrever Receitas Preenchidas."), aba);
    barraAutomatico->addWidget(BtnAutomatico);
    barraAutomatico->addWidget(CkSobrescrever);
    barraAutomatico->addStretch();
    abaLayout->addLayout(barraAutomatico);
    DBGrid4 = new GradeRelacionamento(m_modulo.QRRECDIS, aba);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->ordenaColunas({ QStringLiteral("COD_KAVO"), QStringLiteral("FICHA"), QStringLiteral("CODRE"),
        QStringLiteral("NOMRE"), QStringLiteral("BALCO"), QStringLiteral("EXP_KAVO") });
    DBGrid4->setEditaveis({ QStringLiteral("COD_KAVO"), QStringLiteral("EXP_KAVO") });
    DBGrid4->setRegra([this](int linha, const platform::data::Field &campo, bool escolhida) {
        const bool marcado = campo.fieldName() == u"COD_KAVO"
            && m_modulo.codigoMarcado(DBGrid4->texto(linha, QStringLiteral("COD_KAVO")));
        if (escolhida)
            return CorCelula { marcado ? QColor(Qt::red) : QColor(0xF7, 0xDE, 0x9C) };
        if (marcado)
            return CorCelula { QColor(0xFF, 0x80, 0x80) };
        return CorCelula { linha % 2 == 0 ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF) };
    });
    DBGrid4->setColumnWidth(DBGrid4->coluna(QStringLiteral("COD_KAVO")), 160);
    DBGrid4->setColumnWidth(DBGrid4->coluna(QStringLiteral("CODRE")), 150);
    DBGrid4->setColumnWidth(DBGrid4->coluna(QStringLiteral("NOMRE")), 320);
    DBGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    abaLayout->addWidget(DBGrid4, 1);
    auto *barraTitulo = new QHBoxLayout;
    barraTitulo->addWidget(new QLabel(QStringLiteral("KAVO-QZ: "), aba));
    lblTitulo2 = new QLabel(aba);
    lblTitulo2->setFrameShape(QFrame::StyledPanel);
    barraTitulo->addWidget(lblTitulo2, 1);
    abaLayout->addLayout(barraTitulo);
    abas->addTab(aba, QStringLiteral("RECEITA ORÇAMENTÁRIA"));
    layout->addWidget(abas, 1);

    auto *dicas
        = new QLabel(QStringLiteral("Setas de Direção = Navegação    F2 - para Relacionar Receitas do KAVO"), this);
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *barra = barraBotoes({ BtnSalvar, BtnVoltar });
    barra->insertWidget(0, dicas);
    layout->addLayout(barra);
    Status = new QLabel(this);
    layout->addWidget(Status);

    connect(BtnAplicar, &QPushButton::clicked, this, [this] {
        m_modulo.Aplicar(cboEnt->currentText());
        mostraLista();
    });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { m_modulo.Salva(); });
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAutomatico, &QPushButton::clicked, this, &TFM9::automatico);
    connect(DBGrid4, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        QMenu menu(this);
        QAction *marcar = menu.addAction(QStringLiteral("Marcar Todos os Itens"));
        menu.addSeparator();
        QAction *desmarcar = menu.addAction(QStringLiteral("Desmarcar Todos os Itens"));
        QAction *escolha = menu.exec(DBGrid4->viewport()->mapToGlobal(ponto));
        if (escolha == marcar || escolha == desmarcar)
            m_modulo.marcaTodos(escolha == marcar);
    });
    connect(DBGrid4->modelo(), &platform::ui::DatasetTableModel::currentRowChanged, this, &TFM9::mostraTitulo);
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, &TFM9::localizaReceita);
    mostraLista();
    resize(960, 600);
}

TFM9::~TFM9() = default;

void TFM9::mostraLista()
{
    Status->setText(QString::number(m_modulo.QRRECDIS.active() ? m_modulo.QRRECDIS.recordCount() : 0)
        + QStringLiteral(" Registro Encontrados..."));
    mostraTitulo();
}

void TFM9::mostraTitulo()
{
    platform::data::Dataset &lista = m_modulo.QRRECDIS;
    lblTitulo2->setText(lista.active() && !lista.isEmpty()
            ? m_modulo.descricao(lista.fieldByName(QStringLiteral("COD_KAVO")).asString())
            : QString());
}

void TFM9::localizaReceita()
{
    platform::data::Dataset &lista = m_modulo.QRRECDIS;
    const bool comLinha = lista.active() && !lista.isEmpty();
    const QString codre = comLinha ? lista.fieldByName(QStringLiteral("CODRE")).asString() : QString();
    TFLReceita seletor(m_dm, 1, codre.left(4), true, this);
    if (comLinha)
        seletor.lblTitulo->setText(
            codre + QStringLiteral("  -  ") + lista.fieldByName(QStringLiteral("NOMRE")).asString());
    if (seletor.exec() == QDialog::Accepted && !seletor.lista().cdsXML.isEmpty())
        m_modulo.aplicaCodigo(seletor.lista().codigoAtual());
    mostraTitulo();
}

void TFM9::automatico()
{
    if (platform::ui::Dialogs::current().question(
            QStringLiteral("Aviso"), QStringLiteral("Deseja realmente fazer o relacionamento automático?"))
        != platform::ui::Button::Yes)
        return;
    m_modulo.CkSobrescrever = CkSobrescrever->isChecked();
    {
        const AguardeNaTela aguarde(m_modulo.aguarde, this);
        m_modulo.Automatico();
    }
    reject();
}

} // namespace relationships
