#include "ulocalizapcasp.h"

#include "painelescopo.h"

#include "core/data/basedados.h"
#include "core/helpers/general.h"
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
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace reports::analysis {

namespace {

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
    QToolButton *SpeedButton2 = searchButton(localizar, QStringLiteral("SpeedButton2"));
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
