#include "upassivofonte.h"

#include "painelescopo.h"

#include "reports/analysis/comparativos/udmpassivofonte.h"
#include "reports/infra/udmrelatorios.h"

#include "core/data/basedados.h"
#include "core/gui/overlays/aguarde.h"
#include "core/helpers/general.h"
#include "dateedit.h"
#include "dbgridconsulta.h"
#include "platform/ui/datasettablemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace reports::analysis {

namespace {

QToolButton *botaoPesquisa(QWidget *parent, const QString &nome)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Gives a box the least width that shows the whole of the widest of the texts.
void larguraPara(QLineEdit *box, std::initializer_list<QString> textos)
{
    int texto = 0;
    for (const QString &t : textos)
        texto = std::max(texto, box->fontMetrics().horizontalAdvance(t));
    QStyleOptionFrame opcao;
    opcao.initFrom(box);
    opcao.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, box);
    // The line edit keeps 2 pixels on each side of its text, and a cursor's width.
    const QSize conteudo(texto + 2 * 2 + 2, box->sizeHint().height());
    box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, conteudo, box).width());
}

} // namespace

TFrmPassivoFonte::TFrmPassivoFonte(core::Tdm &dm, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmPassivoFonte"));
    setModal(true);
    auto *principal = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("  PASSIVO FINANCEIRO POR FONTE DE RECURSO"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFrameShape(QFrame::Panel);
    titulo->setMinimumHeight(32);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);
    principal->addWidget(titulo);

    auto *linha = new QHBoxLayout;
    auto *periodo = new QGroupBox(QStringLiteral("Período Até"), this);
    auto *hp = new QHBoxLayout(periodo);
    DataFim = new controls::TAkDateEdit(periodo);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    hp->addWidget(DataFim);
    linha->addWidget(periodo);
    auto *fontes = new QGroupBox(QStringLiteral("Fontes de Recurso"), this);
    auto *hf = new QHBoxLayout(fontes);
    EdFRG = new QLineEdit(fontes);
    EdFRG->setObjectName(QStringLiteral("EdFRG"));
    EdFRG->setMaxLength(2);
    EdFRG->setMaximumWidth(50);
    somenteDigitos(EdFRG);
    EdFRC = new QLineEdit(fontes);
    EdFRC->setObjectName(QStringLiteral("EdFRC"));
    EdFRC->setMaxLength(4);
    EdFRC->setMaximumWidth(70);
    QToolButton *btnfongrupo = botaoPesquisa(fontes, QStringLiteral("btnfongrupo"));
    QToolButton *btnfoncodigo = botaoPesquisa(fontes, QStringLiteral("btnfoncodigo"));
    hf->addWidget(new QLabel(QStringLiteral("Grupo"), fontes));
    hf->addWidget(EdFRG);
    hf->addWidget(btnfongrupo);
    hf->addWidget(new QLabel(QStringLiteral("Código"), fontes));
    hf->addWidget(EdFRC);
    hf->addWidget(btnfoncodigo);
    linha->addWidget(fontes);
    auto *conta = new QGroupBox(QStringLiteral("Código Conta Contábil Iniciada Com:"), this);
    auto *hc = new QHBoxLayout(conta);
    EdContaContabil = new QLineEdit(conta);
    EdContaContabil->setObjectName(QStringLiteral("EdContaContabil"));
    SpeedButton1 = botaoPesquisa(conta, QStringLiteral("SpeedButton1"));
    hc->addWidget(EdContaContabil);
    hc->addWidget(SpeedButton1);
    linha->addWidget(conta, 1);
    principal->addLayout(linha);
    for (QLineEdit *edit : { EdFRG, EdFRC, EdContaContabil })
        navegacaoPorTeclas(edit);

    escopo = new PainelEscopo(dm, this);
    principal->addWidget(escopo);
    principal->addStretch();

    auto *botoes = new QHBoxLayout;
    BtnLayout = new QPushButton(QStringLiteral("&Layout "), this);
    BtnLayout->setObjectName(QStringLiteral("BtnLayout"));
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(BtnLayout);
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btnCancelar);
    principal->addLayout(botoes);

    const auto pesquisaGrupo = [this] {
        pesquisaFonte(
            this, m_dm, EdFRG, QStringLiteral("fongrupo"), QStringLiteral("FONGRUPODESC"), QStringLiteral("FONGRUPO"));
    };
    const auto pesquisaCodigo = [this] {
        pesquisaFonte(this, m_dm, EdFRC, QStringLiteral("foncodigo"), QStringLiteral("FONCODIGODESC"),
            QStringLiteral("FONCODIGO"));
    };
    connect(btnfongrupo, &QToolButton::clicked, this, pesquisaGrupo);
    connect(btnfoncodigo, &QToolButton::clicked, this, pesquisaCodigo);
    verificaAoSair(m_dm, EdFRG, QStringLiteral("fongrupo"), QStringLiteral("FONGRUPO"), pesquisaGrupo);
    verificaAoSair(m_dm, EdFRC, QStringLiteral("foncodigo"), QStringLiteral("FONCODIGO"), pesquisaCodigo);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPassivoFonte::SpeedButton1Click);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmPassivoFonte::BtnImprimirClick);
    connect(BtnLayout, &QPushButton::clicked, this, &TFrmPassivoFonte::BtnLayoutClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPassivoFonte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_iniciado)
        return;
    m_iniciado = true;
    setWindowTitle(core::RetornaVersaoExe(QStringLiteral("Contas")));
    escopo->iniciaComEntidadeSelecionada();
}

void TFrmPassivoFonte::BtnImprimirClick()
{
    if (!escopo->permitido())
        return;
    // Nothing starts twice, and the screen cannot close, while the report runs.
    for (QPushButton *b : { BtnImprimir, BtnLayout, btnCancelar })
        b->setEnabled(false);
    const auto reativa = qScopeGuard([this] {
        for (QPushButton *b : { BtnImprimir, BtnLayout, btnCancelar })
            b->setEnabled(true);
    });
    TDmPassivoFonte modulo(m_dm);
    modulo.Tela.REntidade = escopo->indice();
    modulo.Tela.Empresa = escopo->entidade();
    modulo.Tela.edGrupo = escopo->grupo();
    modulo.Tela.DataFim = DataFim->DateValue();
    modulo.Tela.FonGrupo = EdFRG->text();
    modulo.Tela.FonCodigo = EdFRC->text();
    modulo.Tela.ContaContabil = EdContaContabil->text();
    Tfrmaguarde aguarde(this);
    if (modulo.Tela.DataFim.isValid()) {
        aguarde.show();
        aguarde.repaint();
    }
    modulo.Imprimir();
}

void TFrmPassivoFonte::BtnLayoutClick()
{
    TDmPassivoFonte modulo(m_dm);
    infra::dmRelatorios().AbrirGerenciadorLayout(modulo.chaveLayout(), QString(), modulo.Relatorio, modulo.Relatorio);
}

void TFrmPassivoFonte::SpeedButton1Click()
{
    TFrmLocalizaPCASP localiza(m_dm, this);
    if (!EdContaContabil->text().trimmed().isEmpty()) {
        localiza.editcodigo->setText(EdContaContabil->text().trimmed());
        localiza.setProperty("Tag", 0);
        localiza.btnprocuraClick();
    }
    if (localiza.exec() == QDialog::Accepted)
        EdContaContabil->setText(localiza.Query1.fieldValue(QStringLiteral("BALCO")).toString());
    localiza.Query1.close();
    EdContaContabil->setFocus();
}

TFrmLocalizaPCASP::TFrmLocalizaPCASP(core::Tdm &dm, QWidget *parent)
    : core::TFrmLocalizaBase(
        QStringLiteral("Pesquisar Conta do Plano"), QStringLiteral("   LOCALIZA PLANO DE CONTAS"), parent)
    , dados(dm)
{
    setObjectName(QStringLiteral("FrmLocalizaPCASP"));
    auto *localizar = new QGroupBox(QStringLiteral("LOCALIZAR POR"), this);
    auto *h = new QHBoxLayout(localizar);
    editcodigo = new QLineEdit(localizar);
    editcodigo->setObjectName(QStringLiteral("editcodigo"));
    editcodigo->setInputMask(QStringLiteral("0.0.0.0.0.00.00.00.00.00.00;_"));
    Editnome = new QLineEdit(localizar);
    Editnome->setObjectName(QStringLiteral("Editnome"));
    cbsistema = new QComboBox(localizar);
    cbsistema->setObjectName(QStringLiteral("cbsistema"));
    cbsistema->setEditable(true);
    editempresa = new QLineEdit(localizar);
    editempresa->setObjectName(QStringLiteral("editempresa"));
    // The code box shows its whole mask, the entity box a four-digit code, the description box some words.
    larguraPara(editcodigo, { QStringLiteral("0.0.0.0.0.00.00.00.00.00.00"), editcodigo->displayText() });
    larguraPara(Editnome, { QString(30, u'x') });
    larguraPara(editempresa, { QStringLiteral("00000") });
    editempresa->setMaximumWidth(editempresa->minimumWidth());
    somenteDigitos(editempresa);
    QToolButton *SpeedButton2 = botaoPesquisa(localizar, QStringLiteral("SpeedButton2"));
    chusuario = new QCheckBox(QStringLiteral("Filtrar contas inseridas pelo usuário"), localizar);
    chusuario->setObjectName(QStringLiteral("chusuario"));
    btnprocura = new QPushButton(QStringLiteral("&Procurar"), localizar);
    btnprocura->setObjectName(QStringLiteral("btnprocura"));
    h->addWidget(new QLabel(QStringLiteral("Código"), localizar));
    h->addWidget(editcodigo);
    h->addWidget(new QLabel(QStringLiteral("OU"), localizar));
    h->addWidget(new QLabel(QStringLiteral("Descrição"), localizar));
    h->addWidget(Editnome, 1);
    h->addWidget(new QLabel(QStringLiteral("Sistema"), localizar));
    h->addWidget(cbsistema);
    h->addWidget(new QLabel(QStringLiteral("Entidade"), localizar));
    h->addWidget(editempresa);
    h->addWidget(SpeedButton2);
    h->addWidget(chusuario);
    h->addWidget(btnprocura);
    corpo()->addWidget(localizar);

    colunas(dados.Query1,
        { { QStringLiteral("BALCO"), QStringLiteral("Conta Contábil") },
            { QStringLiteral("TIPO"), QStringLiteral("Tipo") },
            { QStringLiteral("TITCO"), QStringLiteral("Descrição") }, { QStringLiteral("D_C"), QStringLiteral("D/C") },
            { QStringLiteral("IDENTIFICADOR_SUP_FINAN"), QStringLiteral("Identificador") },
            { QStringLiteral("GRUPO"), QStringLiteral("Grupo") },
            { QStringLiteral("ESPECIFIC"), QStringLiteral("Especific.") },
            { QStringLiteral("SALDO"), QStringLiteral("Saldo") } });
    gridpesquisa = criaGrade(dados.Query1, true);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memoFuncao = new QPlainTextEdit(this);
    memoFuncao->setObjectName(QStringLiteral("memoFuncao"));
    memoFuncao->setReadOnly(true);
    memoFuncao->setMaximumHeight(70);
    corpo()->addWidget(memoFuncao);
    botoes(QStringLiteral("&Confirmar"), QStringLiteral("Cancela&r"), false);

    for (QLineEdit *edit : { editcodigo, Editnome, editempresa })
        edit->installEventFilter(this);
    connect(btnprocura, &QPushButton::clicked, this, &TFrmLocalizaPCASP::btnprocuraClick);
    connect(cbsistema, &QComboBox::currentTextChanged, this, [this] {
        if (isVisible())
            btnprocuraClick();
    });
    connect(chusuario, &QCheckBox::clicked, this, [this](bool marcado) { dados.filtraUsuario(marcado); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        core::TFrmPesquisaEmpresa pesquisa(this);
        if (pesquisa.exec() != QDialog::Accepted)
            return;
        editempresa->setText(pesquisa.cdsLocEmpresa.fieldValue(QStringLiteral("EMPRESA")).toString());
        editempresa->setFocus();
    });
    connect(gridpesquisa->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TFrmLocalizaPCASP::mostraFuncao);
    // Synthetic accounts red on a pale blue; the selected row white on dark blue.
    gridpesquisa->setOnCellColours([grade = gridpesquisa](int linha, bool selecionada, QColor &fundo, QColor &texto) {
        if (selecionada) {
            fundo = QColor(0x00, 0x40, 0x80);
            texto = Qt::white;
        } else if (grade->datasetModel()->valueAt(linha, QStringLiteral("TIPO")).toString().trimmed() == u"S") {
            fundo = QColor(0xD9, 0xEC, 0xEC);
            texto = Qt::red;
        }
    });
}

TFrmLocalizaPCASP::~TFrmLocalizaPCASP()
{
    soltaGrades();
}

void TFrmLocalizaPCASP::showEvent(QShowEvent *event)
{
    core::TFrmLocalizaBase::showEvent(event);
    // A caller's search opens the look-up narrowed; otherwise every account.
    if (property("Tag").toInt() != 0 || !dados.Query1.active())
        montaLista();
    else
        preencheSistemas();
    m_primeiraAtivacao = true;
}

void TFrmLocalizaPCASP::changeEvent(QEvent *event)
{
    core::TFrmLocalizaBase::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !isVisible())
        return;
    if (!std::exchange(m_primeiraAtivacao, false))
        montaLista();
}

void TFrmLocalizaPCASP::montaLista()
{
    if (property("Tag").toInt() != 0) {
        dados.CALCULA_SALDOS(editempresa->text());
    } else {
        dados.FiltroGeral_where.clear();
        dados.FiltroGeral_and.clear();
    }
    dados.abreLista();
    dados.filtraUsuario(chusuario->isChecked());
    preencheSistemas();
}

void TFrmLocalizaPCASP::preencheSistemas()
{
    const QSignalBlocker bloqueio(cbsistema);
    const QString atual = cbsistema->currentText();
    cbsistema->clear();
    cbsistema->addItem(QString());
    cbsistema->addItems(dados.sistemas());
    cbsistema->setCurrentText(atual);
    mostraFuncao();
}

void TFrmLocalizaPCASP::btnprocuraClick()
{
    dados.Procura({ cbsistema->currentText(), Editnome->text(), core::ExtraiDigitos(editcodigo->displayText()) });
    editcodigo->clear();
    dados.filtraUsuario(chusuario->isChecked());
    mostraFuncao();
}

void TFrmLocalizaPCASP::editempresaExit()
{
    // An entity whose name is empty is there all the same.
    if (!editempresa->text().trimmed().isEmpty()
        && !existeCodigo(dados.dm, QStringLiteral("TABEMPRESA"), QStringLiteral("EMPRESA"), editempresa->text())) {
        core::TFrmPesquisaEmpresa pesquisa(this);
        if (pesquisa.exec() == QDialog::Accepted)
            editempresa->setText(pesquisa.cdsLocEmpresa.fieldValue(QStringLiteral("EMPRESA")).toString());
    }
    dados.CALCULA_SALDOS(editempresa->text());
}

void TFrmLocalizaPCASP::mostraFuncao()
{
    const bool linha = dados.Query1.active() && !dados.Query1.isEmpty();
    memoFuncao->setPlainText(linha ? dados.Query1.fieldValue(QStringLiteral("FUNCAO")).toString() : QString());
}

bool TFrmLocalizaPCASP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == editempresa && isVisible())
        editempresaExit();
    if (event->type() == QEvent::KeyPress && (watched == editcodigo || watched == Editnome || watched == editempresa)) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnprocuraClick();
            gridpesquisa->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up) {
            auto *widget = static_cast<QWidget *>(watched);
            (tecla == Qt::Key_Down ? widget->nextInFocusChain() : widget->previousInFocusChain())->setFocus();
            return true;
        }
    }
    return core::TFrmLocalizaBase::eventFilter(watched, event);
}

} // namespace reports::analysis
