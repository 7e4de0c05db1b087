/*
 * Manages the stored layouts of one report and lets the user pick one for printing. Selecting a
 * row loads its bytes into the shared report object, which is then rendered into the preview;
 * editing, creating and importing work through that same object. Changes to the layout table go
 * through aplica, which records refused and unconfirmed writes until the Ok button reports them.
 * The rows held in memory and the rows of the list share their order, so a list index is also an
 * index into the data. Form name, report and original report must be set before the manager is
 * shown. At the end, both dialogs are plugged into the report data module as callbacks.
 */
#include "urelatorio.h"

#include "core/data/basedados.h"
#include "core/data/gravacaoincerta.h"
#include "core/gui/overlays/fundo.h"
#include "core/helpers/general.h"
#include "platform/db/error.h"
#include "platform/os/atomicfile.h"
#include "platform/os/fileerror.h"
#include "platform/report/gui/layoutdesigner.h"
#include "platform/report/gui/reportviewer.h"
#include "platform/report/layoutformat.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports::infra {

using platform::report::ReportError;
using platform::report::StoredFormat;
using platform::ui::Button;
using platform::ui::Dialogs;
using platform::ui::MessageType;

namespace {

const QString tituloNome = QStringLiteral("Gerador de Relatórios");
const QString linhaCopiar = QStringLiteral("Se Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");
const QString formatoAlheio
    = QStringLiteral("Este layout é de outro formato e não pode ser exibido nem alterado por este programa.");

// Builds the list shared by both dialogs. comPadrao adds the third column and must agree with the
// value later given to preencheLista, or the default mark has no header or the column stays empty.
QTreeWidget *criaLista(QWidget *parent, bool comPadrao)
{
    auto *lista = new QTreeWidget(parent);
    lista->setObjectName(QStringLiteral("lvRelatorios"));
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList colunas { QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora") };
    if (comPadrao)
        colunas << QStringLiteral("Padrão");
    lista->setHeaderLabels(colunas);
    lista->setColumnWidth(0, 420);
    lista->setColumnWidth(1, 140);
    return lista;
}

// The lists' images: a stored layout, and the one the preview shows.
QIcon iconeLayout(const QWidget *lista, bool mostrado)
{
    return lista->style()->standardIcon(mostrado ? QStyle::SP_ArrowRight : QStyle::SP_FileIcon);
}

// Items are added in the order of the rows and sorting is not turned on, which is what lets the
// dialogs turn a list index back into a stored layout. Sorting the widget would break that link.
void preencheLista(QTreeWidget *lista, const QList<LayoutArmazenado> &linhas, bool comPadrao)
{
    lista->clear();
    for (const LayoutArmazenado &linha : linhas) {
        QStringList colunas { linha.NOME, linha.MODIFICADO.toString(QStringLiteral("dd/MM/yyyy HH:mm")) };
        if (comPadrao)
            colunas << linha.PADRAO;
        auto *item = new QTreeWidgetItem(lista, colunas);
        item->setIcon(0, iconeLayout(lista, false));
        if (linha.formato == StoredFormat::Foreign)
            item->setToolTip(0, formatoAlheio);
    }
}

// A delivered layout refuses the action: its message and the way out through a copy.
bool recusaProtegido(const LayoutArmazenado &linha, const QString &primeiraLinha, const QString &fim = QString())
{
    if (!linha.protegido)
        return false;
    Dialogs::current().show(
        MessageType::Information, QString(), primeiraLinha + core::RetornaQuebraLinha() + linhaCopiar + fim);
    return true;
}

} // namespace

// Held in a replaceable function, like the file choosers and the designer below. A replacement
// must return false on cancel and leave valor as it was, since it also carries the suggested text
// in.
std::function<bool(const QString &, const QString &, QString &)> TFRelatorio::perguntaTexto
    = [](const QString &caption, const QString &prompt, QString &valor) {
          bool ok = false;
          const QString resposta
              = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, valor, &ok);
          if (ok)
              valor = resposta;
          return ok;
      };

// An empty result means that the user cancelled; the callers stop on it without a message.
std::function<QString(QWidget *, const QString &)> TFRelatorio::escolheArquivoSalvar
    = [](QWidget *parent, const QString &sugestao) {
          return QFileDialog::getSaveFileName(parent, QString(), sugestao, QStringLiteral("Vantrel Relatorio (*.RTM)"));
      };

std::function<QString(QWidget *)> TFRelatorio::escolheArquivoAbrir = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(
        parent, QString(), QString(), QStringLiteral("Vantrel Relatórios (RTM,EMP) (*.RTM *.EMP);;Todos (*.*) (*)"));
};

std::function<std::optional<platform::report::Layout>(
    QWidget *, const platform::report::Layout &, const platform::report::Pipelines &)>
    TFRelatorio::abreDesigner
    = [](QWidget *parent, const platform::report::Layout &layout, const platform::report::Pipelines &pipelines) {
          // The designer gets the layout and hands back its own result, so the report is unchanged
          // until the caller applies it. Closing without accepting gives an empty optional, which
          // is different from accepting a layout without changes.
          platform::report::LayoutDesigner designer(layout, parent);
          designer.setPipelines(pipelines);
          designer.setWindowState(designer.windowState() | Qt::WindowMaximized);
          if (designer.exec() != QDialog::Accepted)
              return std::optional<platform::report::Layout>();
          return std::optional<platform::report::Layout>(designer.layout());
      };

TFRelatorio::TFRelatorio(TdmRelatorios &dm, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FRelatorio"));
    setWindowTitle(QStringLiteral("MIRU 8.0"));
    resize(1280, 760);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("   GERENCIADOR DE RELATÓRIOS"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 4);
    titulo->setFont(fonte);
    raiz->addWidget(titulo);

    auto *botoes = new QHBoxLayout;
    // Creates a button and adds it to the bar at once, so the order of the calls is the order on
    // screen. A null action leaves the click unconnected, for the buttons that open the menu or
    // close the dialog and are connected separately.
    auto botao = [&](const QString &nome, const QString &texto, void (TFRelatorio::*acao)()) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        if (acao)
            connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
        return b;
    };
    botao(QStringLiteral("BtnNovo"), QStringLiteral("Incluir"), &TFRelatorio::BtnNovoClick);
    botao(QStringLiteral("BtnAlterar"), QStringLiteral("Alterar"), &TFRelatorio::BtnAlterarClick);
    botao(QStringLiteral("BtnExcluir"), QStringLiteral("Excluir"), &TFRelatorio::BtnExcluirClick);
    QPushButton *ferramentas = botao(QStringLiteral("btnFerramentas"), QStringLiteral("Opções"), nullptr);
    m_popFerramentas = new QMenu(this);
    m_popFerramentas->setObjectName(QStringLiteral("popFerramentas"));
    m_popFerramentas->addAction(QStringLiteral("Renomear"), this, &TFRelatorio::Renomear1Click);
    m_popFerramentas->addSeparator();
    m_popFerramentas->addAction(QStringLiteral("Copiar"), this, &TFRelatorio::Copiar1Click);
    m_popFerramentas->addSeparator();
    m_popFerramentas->addAction(QStringLiteral("Salvar em Arquivo"), this, &TFRelatorio::SalvarArquivo1Click);
    m_popFerramentas->addAction(QStringLiteral("Carregar de Arquivo"), this, &TFRelatorio::CarregarArquivo1Click);
    connect(ferramentas, &QPushButton::clicked, this,
        [this, ferramentas] { m_popFerramentas->popup(ferramentas->mapToGlobal(ferramentas->rect().bottomLeft())); });
    botao(QStringLiteral("BtnPadrao"), QStringLiteral("Padrão"), &TFRelatorio::BtnPadraoClick);
    botao(QStringLiteral("btnOriginal"), QStringLiteral("Original"), &TFRelatorio::btnOriginalClick);
    botoes->addStretch(1);
    m_btnOK = botao(QStringLiteral("BtnOK"), QStringLiteral("Ok"), &TFRelatorio::BtnOKClick);
    // Enabled by the actions that may leave a change to apply.
    m_btnOK->setEnabled(false);
    QPushButton *sair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"), nullptr);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    raiz->addLayout(botoes);

    auto *barra = new QLabel(QStringLiteral("Selecione o Relatório Abaixo"), this);
    raiz->addWidget(barra);
    auto *corpo = new QHBoxLayout;
    m_lvRelatorios = criaLista(this, true);
    connect(m_lvRelatorios, &QTreeWidget::itemSelectionChanged, this, &TFRelatorio::lvRelatoriosSelectItem);
    connect(m_lvRelatorios, &QTreeWidget::itemDoubleClicked, this, &TFRelatorio::BtnAlterarClick);
    corpo->addWidget(m_lvRelatorios, 3);

    auto *visualizacao = new QVBoxLayout;
    auto *zoom = new QHBoxLayout;
    m_ppVisualizar = new platform::report::ReportViewer(this);
    m_ppVisualizar->setObjectName(QStringLiteral("ppVisualizar"));
    m_ppVisualizar->setContinuous(false);
    auto *mais = new QPushButton(QStringLiteral("+"), this);
    mais->setObjectName(QStringLiteral("btnZM"));
    auto *menos = new QPushButton(QStringLiteral("-"), this);
    menos->setObjectName(QStringLiteral("btnZN"));
    // The zoom buttons step by 5 from the viewer's current value, so they continue from whatever
    // zoom fitting to the width produced.
    connect(mais, &QPushButton::clicked, this, [this] { m_ppVisualizar->setZoom(m_ppVisualizar->zoom() + 5); });
    connect(menos, &QPushButton::clicked, this, [this] { m_ppVisualizar->setZoom(m_ppVisualizar->zoom() - 5); });
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(m_btnCancelar, &QPushButton::clicked, this, [this] {
        m_ppVisualizar->clear();
        m_ppStatus->setText(QStringLiteral("Visualização Cancelada"));
    });
    zoom->addWidget(mais);
    zoom->addWidget(menos);
    zoom->addStretch(1);
    zoom->addWidget(m_btnCancelar);
    visualizacao->addLayout(zoom);
    visualizacao->addWidget(m_ppVisualizar, 1);
    corpo->addLayout(visualizacao, 2);
    raiz->addLayout(corpo, 1);
    m_ppStatus = new QLabel(this);
    m_ppStatus->setObjectName(QStringLiteral("ppStatus"));
    raiz->addWidget(m_ppStatus);
    connect(m_ppVisualizar, &platform::report::ReportViewer::pageChanged, this, [this](int pagina, int paginas) {
        // A page count of zero is ignored, so an empty viewer does not overwrite an error or
        // cancel message in the status line.
        if (paginas > 0)
            m_ppStatus->setText(QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas));
    });
}

// Remembers a refused change until Ok is pressed. A later success does not clear the mark, so one
// failure among several changes is still reported.
bool TFRelatorio::aplicado(bool ok)
{
    if (!ok)
        m_falhaPendente = true;
    return ok;
}

// Runs one change on a fresh table object and returns true only when it is known to be stored. An
// unconfirmed commit may or may not have reached the database, so it returns false, is marked
// apart from a plain failure, and the list is read again if possible. That re-read replaces
// m_linhas, so callers must copy what they need from a row beforehand and not use its pointer
// afterwards.
bool TFRelatorio::aplica(const std::function<bool(TabelaLayouts &)> &alteracao, bool exclusao)
{
    try {
        TabelaLayouts layouts = tabela();
        return aplicado(alteracao(layouts));
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        m_incertaPendente = true;
        m_incertaRelida = core::releOndeResponde(m_dm.dm.Conexao, [this] {
            PreencheRelatorios();
            m_ppVisualizar->clear();
        });
        const bool relidos = m_incertaRelida;
        if (exclusao)
            core::avisaExclusaoIncerta(perdida, relidos);
        else
            core::avisaGravacaoIncerta(perdida, relidos);
        return false;
    }
}

// The form name and the report's name together pick the group of layouts, so both Formulario and
// Relatorio must be set before this is called.
TabelaLayouts TFRelatorio::tabela()
{
    return m_dm.tabela(Formulario, Relatorio->name());
}

QString TFRelatorio::statusText() const
{
    return m_ppStatus->text();
}

// Shrinks the dialog to the available screen area and moves it fully inside, counting the window
// frame. On a 1366 by 728 area with frame margins of 8 left, right and bottom and 31 on top, the
// client area may be at most 1350 by 689, so 1280 by 760 becomes 1280 by 689.
void TFRelatorio::cabeNaTela()
{
    // Smaller screens get a smaller manager.
    const QScreen *tela = screen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const QRect moldura = frameGeometry();
    const QMargins margens(geometry().left() - moldura.left(), geometry().top() - moldura.top(),
        moldura.right() - geometry().right(), moldura.bottom() - geometry().bottom());
    const QSize tamanho = size().boundedTo(area.size().shrunkBy(margens));
    if (tamanho != size())
        resize(tamanho);
    // The outer rectangle is computed from the new size instead of read back, since a resize may
    // reach the window system later. QRect::right is left plus width minus 1, hence the + 1: a
    // 1296 wide frame on a 1366 wide area may start at 70 at most.
    QRect fora(frameGeometry().topLeft(), tamanho.grownBy(margens));
    fora.moveLeft(qBound(area.left(), fora.left(), area.right() - fora.width() + 1));
    fora.moveTop(qBound(area.top(), fora.top(), area.bottom() - fora.height() + 1));
    if (fora.topLeft() != frameGeometry().topLeft())
        move(fora.topLeft());
}

void TFRelatorio::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // Until the window system adds its frame, frameGeometry equals geometry and the margins come
    // out as zero. The first move event that shows a real frame repeats the fitting; the flag
    // stops later moves by the user from being corrected.
    if (m_molduraVista || !isVisible() || frameGeometry() == geometry())
        return;
    m_molduraVista = true;
    cabeNaTela();
}

void TFRelatorio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    cabeNaTela();
    // A later show keeps the rows already read; an empty list is queried again. Fitting to the
    // width comes last, after the window has its final size.
    if (m_linhas.isEmpty())
        PreencheRelatorios();
    m_ppVisualizar->setZoomToWidth();
}

// Reads the rows before rebuilding the list. Signals are blocked because clearing the list would
// otherwise run the selection handler while the old items are going away. Nothing is selected
// afterwards, the preview is left as it is, and pointers obtained from selecionado() are no longer
// valid.
void TFRelatorio::PreencheRelatorios()
{
    m_linhas = tabela().todos();
    const QSignalBlocker bloqueio(m_lvRelatorios);
    preencheLista(m_lvRelatorios, m_linhas, true);
}

int TFRelatorio::linhaSelecionada() const
{
    const QList<QTreeWidgetItem *> itens = m_lvRelatorios->selectedItems();
    return itens.isEmpty() ? -1 : m_lvRelatorios->indexOfTopLevelItem(itens.first());
}

// Selecting through here triggers the same signal as a click, so the layout is loaded and
// previewed. An index outside the list returns false and changes nothing.
bool TFRelatorio::selecionaLinha(int indice)
{
    QTreeWidgetItem *item = m_lvRelatorios->topLevelItem(indice);
    if (!item)
        return false;
    m_lvRelatorios->setCurrentItem(item);
    item->setSelected(true);
    return true;
}

// The pointer refers into m_linhas and lasts until the next PreencheRelatorios; null means no
// selection.
const LayoutArmazenado *TFRelatorio::selecionado() const
{
    const int indice = linhaSelecionada();
    return indice >= 0 && indice < m_linhas.size() ? &m_linhas.at(indice) : nullptr;
}

// Moves the arrow icon to the selected row, then loads and renders it. When loading fails the
// preview is emptied, so it never keeps showing the previously selected layout under a new
// selection.
void TFRelatorio::lvRelatoriosSelectItem()
{
    const QList<QTreeWidgetItem *> selecionados = m_lvRelatorios->selectedItems();
    for (int i = 0; i < m_lvRelatorios->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_lvRelatorios->topLevelItem(i);
        item->setIcon(0, iconeLayout(m_lvRelatorios, selecionados.contains(item)));
    }
    if (selecionado() && CarregarLayout())
        mostraVisualizacao();
    else
        m_ppVisualizar->clear();
}

void TFRelatorio::mostraVisualizacao()
{
    try {
        // The layout as it looks: the data module's pipelines may well be closed here.
        auto documento = std::make_shared<const platform::report::Document>(Relatorio->renderLayout());
        m_ppVisualizar->setDocument(documento);
        m_ppStatus->setText(QStringLiteral("Página 1 de %1").arg(documento->pageCount()));
    } catch (const ReportError &erro) {
        m_ppVisualizar->clear();
        m_ppStatus->setText(erro.message());
    }
}

// Puts the selected row's layout into the shared report. On failure the reason is left in the
// status line, which BtnAlterarClick reuses for its message. The format is checked before loading
// so that a foreign layout gets its own explanation instead of a parser error.
bool TFRelatorio::CarregarLayout()
{
    const LayoutArmazenado *linha = selecionado();
    if (!linha)
        return false;
    const QByteArray bytes = tabela().layout(linha->CODIGO);
    if (platform::report::storedFormat(bytes) == StoredFormat::Foreign) {
        m_ppStatus->setText(formatoAlheio);
        return false;
    }
    try {
        Relatorio->loadLayout(bytes);
    } catch (const ReportError &erro) {
        m_ppStatus->setText(erro.message());
        return false;
    }
    return true;
}

// Copies the layout of the untouched original over the working report, dropping whatever a
// selection or the designer had put there.
void TFRelatorio::RestaurarLayout()
{
    Relatorio->setLayout(Rel_Original->layout());
}

// Makes a file name suggestion from a report name by dropping the listed symbols and keeping
// spaces: "Anexo 12/A (Receita)" becomes "Anexo 12A Receita".
QString TFRelatorio::RetiraSimbolos(const QString &s)
{
    static const QString simbolos = QStringLiteral(",.:/*-´\"()[]{}|");
    QString limpo;
    for (QChar c : s) {
        if (!simbolos.contains(c))
            limpo.append(c);
    }
    return limpo;
}

// Acts on the preview's cancel button alone and enables it; Abilita disables it. The widget
// argument is ignored.
void TFRelatorio::Desabilita(QWidget *)
{
    m_btnCancelar->setEnabled(true);
}

void TFRelatorio::Abilita(QWidget *)
{
    m_btnCancelar->setEnabled(false);
}

// Asks until the name has something other than spaces or the user cancels. The field is emptied
// before each try, and the accepted name is returned as typed, with outer spaces kept.
bool TFRelatorio::perguntaNome(QString &nome)
{
    for (;;) {
        nome.clear();
        if (!perguntaTexto(tituloNome, QStringLiteral("Nome do Relatório"), nome)) {
            Dialogs::current().show(MessageType::Information, QStringLiteral("Atenção"),
                QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"));
            return false;
        }
        if (!nome.trimmed().isEmpty())
            return true;
        Dialogs::current().show(
            MessageType::Warning, QStringLiteral("Validação"), QStringLiteral("Nome de Relatório Inválido"));
    }
}

void TFRelatorio::BtnNovoClick()
{
    Abilita(this);
    m_btnOK->setEnabled(true);
    NovoRelatorio(0);
}

// tipo selects the starting point: 0 takes the original layout, 2 the selected row, and other
// values whatever the report holds now. The bytes are taken before the name is asked, so they are
// fixed before the dialog opens.
void TFRelatorio::NovoRelatorio(int tipo)
{
    if (tipo == 0)
        RestaurarLayout();
    else if (tipo == 2 && !CarregarLayout())
        return;
    const QByteArray layout = Relatorio->saveLayout();
    QString nome;
    if (!perguntaNome(nome))
        return;
    if (aplica([&](TabelaLayouts &layouts) { return layouts.incluir(nome, layout); }))
        PreencheRelatorios();
}

void TFRelatorio::BtnAlterarClick()
{
    const LayoutArmazenado *linha = selecionado();
    if (!linha)
        return;
    if (recusaProtegido(*linha, QStringLiteral("Esse Relatório não Pode Sofrer Alteração"),
            QStringLiteral(" e Salve com outro nome!")))
        return;
    if (linha->formato == StoredFormat::Foreign) {
        Dialogs::current().show(MessageType::Information, QString(), formatoAlheio);
        return;
    }
    // The code is copied because a re-read inside aplica would invalidate the row pointer.
    const int codigo = linha->CODIGO;
    if (!CarregarLayout()) {
        Dialogs::current().show(MessageType::Warning, QString(), m_ppStatus->text());
        return;
    }
    Relatorio->setTemplateFileName(QString());
    // The comparison uses the layout as written again after loading, not the stored bytes, so a
    // difference in how the row was once written does not count as an edit.
    const QByteArray antes = Relatorio->saveLayout();
    const auto editado = abreDesigner(this, Relatorio->layout(), Relatorio->pipelines());
    // Only a layout the designer changed is worth the question; Yes stores what the designer holds.
    if (editado && platform::report::writeLayout(*editado) != antes) {
        // The report takes the edited layout before the question is answered, so the preview below
        // shows the edit even when the user chooses not to store it.
        Relatorio->setLayout(*editado);
        if (Dialogs::current().question(QStringLiteral("Salvar alterações"),
                QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?"))
            == Button::Yes) {
            aplica([&](TabelaLayouts &layouts) { return layouts.gravarLayout(codigo, Relatorio->saveLayout()); });
        }
    }
    mostraVisualizacao();
}

void TFRelatorio::BtnExcluirClick()
{
    const LayoutArmazenado *linha = selecionado();
    if (!linha)
        return;
    if (recusaProtegido(*linha, QStringLiteral("Esse Relatório não Pode ser Excluído")))
        return;
    const int codigo = linha->CODIGO;
    // No is the default button, so pressing Enter by reflex does not delete.
    if (Dialogs::current().question(QStringLiteral("Excluir Relatório"),
            QStringLiteral("Confirma Exclusão do Relatório Selecionado?"), Button::Yes | Button::No, Button::No)
        != Button::Yes)
        return;
    if (aplica([&](TabelaLayouts &layouts) { return layouts.excluir(codigo); }, true)) {
        PreencheRelatorios();
        m_ppVisualizar->clear();
    }
}

void TFRelatorio::Renomear1Click()
{
    const LayoutArmazenado *linha = selecionado();
    if (!linha)
        return;
    if (recusaProtegido(*linha, QStringLiteral("Esse Relatório não Pode Sofre Alteração")))
        return;
    const int codigo = linha->CODIGO;
    QString nome = linha->NOME;
    if (!perguntaTexto(tituloNome, QStringLiteral("Novo nome do Relatório"), nome))
        return;
    if (nome.trimmed().isEmpty()) {
        Dialogs::current().show(
            MessageType::Warning, QStringLiteral("Validação"), QStringLiteral("Nome de Relatório Inválido"));
        return;
    }
    // The index is taken before the change. After a confirmed rename the row is updated in place,
    // in both the data and the list, which keeps the selection and preview that a full re-read
    // would drop.
    const int indice = linhaSelecionada();
    if (aplica([&](TabelaLayouts &layouts) { return layouts.renomear(codigo, nome); })) {
        m_linhas[indice].NOME = nome;
        m_lvRelatorios->topLevelItem(indice)->setText(0, nome);
    }
}

void TFRelatorio::Copiar1Click()
{
    const LayoutArmazenado *linha = selecionado();
    if (linha) {
        // The stored bytes are copied without being parsed, so a layout of another format can be
        // copied as well. The list is read again at the end even when nothing was selected or the
        // name was cancelled.
        const QByteArray bytes = tabela().layout(linha->CODIGO);
        QString nome;
        if (perguntaNome(nome))
            aplica([&](TabelaLayouts &layouts) { return layouts.incluir(nome, bytes); });
    }
    PreencheRelatorios();
}

void TFRelatorio::SalvarArquivo1Click()
{
    const LayoutArmazenado *linha = selecionado();
    if (!linha) {
        Dialogs::current().show(
            MessageType::Warning, QStringLiteral("Validação"), QStringLiteral("Selecione um Relatório"));
        return;
    }
    const QString arquivo = escolheArquivoSalvar(this, RetiraSimbolos(linha->NOME) + QStringLiteral(".RTM"));
    if (arquivo.isEmpty())
        return;
    // The row's bytes as stored: a layout of another format goes to the file unchanged.
    const QByteArray bytes = tabela().layout(linha->CODIGO);
    // Loads the same row into the report so that the template file name set at the end belongs to
    // the layout it holds. The result does not stop the export, which writes the raw bytes in any
    // case.
    CarregarLayout();
    try {
        platform::os::writeAtomically(arquivo, bytes, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2"));
    } catch (const platform::os::FileWriteError &error) {
        Dialogs::current().error(QString(), error.message());
        return;
    }
    Relatorio->setTemplateFileName(arquivo);
}

void TFRelatorio::CarregarArquivo1Click()
{
    const QString arquivo = escolheArquivoAbrir(this);
    if (arquivo.isEmpty())
        return;
    QString nome;
    if (!perguntaNome(nome))
        return;
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        Dialogs::current().error(QString(),
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                .arg(arquivo, platform::os::fileErrorText(entrada)));
        return;
    }
    const QByteArray bytes = entrada.readAll();
    // Loading the file into the report doubles as its check: content the report cannot read ends
    // here with a message and is not inserted. The table then receives the file's bytes as read,
    // not a rewritten form.
    try {
        Relatorio->loadLayout(bytes);
    } catch (const ReportError &erro) {
        Dialogs::current().error(QString(), erro.message());
        return;
    }
    Relatorio->setTemplateFileName(arquivo);
    if (aplica([&](TabelaLayouts &layouts) { return layouts.incluir(nome, bytes); }))
        PreencheRelatorios();
}

void TFRelatorio::BtnPadraoClick()
{
    if (m_linhas.isEmpty())
        return;
    // Without a selection no mark is changed, yet the list is still read again. The row pointer is
    // used inside the change itself, before a re-read could replace the rows.
    if (const LayoutArmazenado *linha = selecionado())
        aplica([&](TabelaLayouts &layouts) { return layouts.marcarPadrao(linha->CODIGO); });
    Desabilita(this);
    PreencheRelatorios();
}

void TFRelatorio::btnOriginalClick()
{
    if (m_linhas.isEmpty())
        return;
    if (Dialogs::current().question(QStringLiteral("Atenção"),
            QStringLiteral("Tem certeza que deseja voltar o Layout Original ?"), Button::Yes | Button::No, Button::No)
        != Button::Yes)
        return;
    Abilita(this);
    m_btnOK->setEnabled(true);
    // Removes the default marks and leaves the stored layouts in place. The result is kept because
    // the success message must wait until the list has been refreshed, and must not appear after a
    // refused or unconfirmed change.
    const bool ok = aplica([](TabelaLayouts &layouts) { return layouts.limparPadroes(); });
    Desabilita(this);
    PreencheRelatorios();
    if (ok) {
        Dialogs::current().show(MessageType::Information, QString(),
            QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."));
    }
}

void TFRelatorio::BtnOKClick()
{
    // Each change was applied when it was made; one the database refused was reported then and is not stored.
    if (m_falhaPendente) {
        Dialogs::current().show(
            MessageType::Error, QString(), QStringLiteral("Ocorreu algum erro! O layout não foi salvo!"));
    } else if (m_incertaPendente) {
        Dialogs::current().show(MessageType::Warning, QString(), core::mensagemGravacaoIncerta(m_incertaRelida));
    } else {
        Dialogs::current().show(MessageType::Information, QString(), QStringLiteral("Informações salvas com sucesso!"));
    }
    m_falhaPendente = false;
    m_incertaPendente = false;
    Desabilita(this);
}

TFRelatorioImp::TFRelatorioImp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRelatorioImp"));
    setWindowTitle(QStringLiteral("Gerênciador de Relatórios"));
    resize(620, 360);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral(" Qual alteração de layout deseja usar para imprimir:"), this));
    m_lvRelatorios = criaLista(this, false);
    raiz->addWidget(m_lvRelatorios, 1);
    auto *confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    raiz->addWidget(confirmar, 0, Qt::AlignRight);
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    // One click on a row both selects and confirms it, while a row reached with the keyboard waits
    // for the button. The selection is already up to date when itemClicked arrives.
    connect(m_lvRelatorios, &QTreeWidget::itemClicked, this, [this] {
        if (escolhido() >= 0)
            accept();
    });
}

// At least one row is expected, because the dialog does not close itself without a selected row.
void TFRelatorioImp::preenche(const QList<LayoutArmazenado> &linhas)
{
    preencheLista(m_lvRelatorios, linhas, false);
}

int TFRelatorioImp::escolhido() const
{
    const QList<QTreeWidgetItem *> itens = m_lvRelatorios->selectedItems();
    return itens.isEmpty() ? -1 : m_lvRelatorios->indexOfTopLevelItem(itens.first());
}

// Accept and reject both end here, so Enter, Escape and the button follow one rule: without a
// selected row the dialog stays open, and with one it finishes as accepted, even on Escape.
void TFRelatorioImp::done(int result)
{
    if (escolhido() < 0)
        return; // a layout must be chosen
    QDialog::done(QDialog::Accepted);
    Q_UNUSED(result);
}

// Closing the window by its frame follows the same rule as done(): the event is refused until a
// row is selected.
void TFRelatorioImp::closeEvent(QCloseEvent *event)
{
    if (escolhido() < 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Gives the report data module its two dialogs as callbacks, so it can open them without depending
// on the widgets. This must run before the module needs either one.
void registerScreensLayout()
{
    TdmRelatorios::escolheLayout = [](const QList<LayoutArmazenado> &linhas) {
        TFRelatorioImp escolha(QApplication::activeWindow());
        escolha.preenche(linhas);
        // The result code is not needed, since the selected index alone tells the choice. It
        // refers to the order of the rows passed in.
        escolha.exec();
        return escolha.escolhido();
    };
    TdmRelatorios::gerenciador = [](TdmRelatorios &dm, const QString &formulario, Report &relatorio, Report &original) {
        TFRelatorio gerenciador(dm, QApplication::activeWindow());
        // These fields come before the dialog is shown because its first show event already
        // queries the table by form and report name. The report is held by pointer, so layouts
        // loaded in the manager act on the caller's own object.
        gerenciador.Formulario = formulario;
        gerenciador.Relatorio = &relatorio;
        gerenciador.Rel_Original = &original;
        ExibeModalComFundo(&gerenciador);
    };
}

} // namespace reports::infra
