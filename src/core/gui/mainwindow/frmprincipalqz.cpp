/*
 * Builds the window entirely in code and starts it in two stages. The constructor lays out header,
 * button panel, MDI area and status bar, then runs FormCreate, which settles the user and the
 * rights; the first show event runs FormShow, which reads entity, year and client and then makes
 * the start-up checks. Buttons come from the table botoesPrincipal() and are kept by caption in
 * m_botoes, through which later steps hide or enable them. A click goes through abreBotao, which
 * works out the screen class and opens it as an MDI child, a dialog or an external program.
 */
#include "frmprincipalqz.h"

#include "registrotelas.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/rotinas.h"
#include "core/data/sessao.h"
#include "core/errors/appexception.h"
#include "core/errors/termination.h"
#include "core/gui/overlays/fundo.h"
#include "core/helpers/conversion.h"
#include "core/helpers/submissiontext.h"
#include "core/intercept/firedac.h"
#include "core/startup/sessaousuario.h"
#include "core/startup/verificacoes.h"
#include "platform/os/pathlookup.h"
#include "platform/ui/dialogs.h"

#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace core;
using platform::ui::Dialogs;
using platform::ui::MessageType;

namespace {

const QChar CR = u'\r';
const QString atencao = QStringLiteral("Atenção");
// Buttons carry this tag so that the focus colour leaves them alone.
constexpr int TagIgnorada = 99;
// The money green of the system's panels and focused edits.
const QColor verdeDinheiro(192, 220, 192);

// Runs a handler; what it throws goes to the application's exception handler.
template <typename Handler> void protegido(Handler &&handler)
{
    // Used around click handlers and show-time steps because an exception must not travel through
    // Qt's event dispatch. The handler stops at the throw, and the caller goes on with its next
    // statement.
    try {
        handler();
    } catch (...) {
        handleUncaughtException(std::current_exception());
    }
}

// Shows or hides the tab page of that object name in its tab widget.
void mostraAba(QWidget *tela, const QString &nome, bool visivel)
{
    // Looks at all depths below the screen. A name that is not found is ignored, so a screen
    // without that page still opens.
    QWidget *pagina = tela->findChild<QWidget *>(nome);
    if (!pagina)
        return;
    // A tab page's direct parent is the tab widget's internal stack, not the tab widget itself,
    // hence the climb through the ancestors.
    for (QWidget *ancestral = pagina->parentWidget(); ancestral; ancestral = ancestral->parentWidget()) {
        if (auto *abas = qobject_cast<QTabWidget *>(ancestral)) {
            // The nearest tab widget ends the search. For a widget that only sits inside a page,
            // indexOf gives -1 and nothing is changed.
            const int indice = abas->indexOf(pagina);
            if (indice >= 0)
                abas->setTabVisible(indice, visivel);
            return;
        }
    }
    // Reached only when no ancestor is a tab widget; the widget is then shown or hidden directly.
    pagina->setVisible(visivel);
}

// A white cross in a white ring: style icons are drawn for light backgrounds and vanish on the black header.
QIcon iconeSair()
{
    QPixmap imagem(64, 64);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    // The ring runs from 5 to 59 on each axis. With the pen 5 wide it covers 2.5 to 61.5, so it is
    // not clipped by the 64-pixel image.
    pintor.drawEllipse(QRectF(5, 5, 54, 54));
    pintor.drawLine(QPointF(22, 22), QPointF(42, 42));
    pintor.drawLine(QPointF(42, 22), QPointF(22, 42));
    return QIcon(imagem);
}

void defineRotulo(QWidget *tela, const QString &nome, const QString &texto)
{
    // A screen without such a label keeps its own text, with no error.
    if (auto *rotulo = tela->findChild<QLabel *>(nome))
        rotulo->setText(texto);
}

} // namespace

AmbientePrincipal AmbientePrincipal::doProcesso()
{
    AmbientePrincipal ambiente;
    // Only the folder is set here; the environment and the registry opener keep the defaults of
    // their declarations.
    ambiente.pastaPrograma = hostEnvironment().programFolder;
    return ambiente;
}

TFrmPrincipalQZ::TFrmPrincipalQZ(Tdm &dm, AmbientePrincipal ambiente)
    : m_dm(dm)
    , m_ambiente(std::move(ambiente))
{
    setObjectName(QStringLiteral("FrmPrincipalQZ"));
    montaJanela();
    // A ProgramTerminated is passed on, so construction fails and no window comes into being. Any
    // other error is reported and the window still exists, possibly with the later steps of
    // FormCreate not done.
    try {
        FormCreate();
    } catch (const ProgramTerminated &) {
        throw;
    } catch (...) {
        handleUncaughtException(std::current_exception());
    }
}

TFrmPrincipalQZ::~TFrmPrincipalQZ() = default;

MainWindowFactory core::janelaPrincipal(AmbientePrincipal ambiente)
{
    // The environment is moved into the factory and copied into each window it makes, so the
    // factory can be called again.
    return [ambiente = std::move(ambiente)](
               Tdm &dm) -> std::unique_ptr<QObject> { return std::make_unique<TFrmPrincipalQZ>(dm, ambiente); };
}

TFrmPrincipalQZ *core::FrmPrincipalQZ(const ApplicationContext &context)
{
    // The cast gives nullptr both when the context has no main window and when its window is of
    // another type.
    return qobject_cast<TFrmPrincipalQZ *>(context.mainWindow());
}

TFrmPrincipalQZ *core::FrmPrincipalQZ()
{
    const ApplicationContext *context = ApplicationContext::current();
    return context ? FrmPrincipalQZ(*context) : nullptr;
}

QAbstractButton *TFrmPrincipalQZ::botao(const QString &caption) const
{
    return m_botoes.value(caption);
}

void TFrmPrincipalQZ::montaJanela()
{
    // Needed before FormCreate and FormShow, which load and ask for rights through it.
    m_dmPermissao = std::make_unique<TDmPermissao>(m_dm.QrAtualiza, m_dm.CdsAux);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(montaCabecalho());
    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    corpo->addWidget(montaPainelEsquerdo());
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setObjectName(QStringLiteral("MDIArea"));
    corpo->addWidget(m_mdiArea, 1);
    layout->addLayout(corpo, 1);
    setCentralWidget(central);
    montaBarraDeStatus();

    m_focusColor = new controls::TAkFocusColor(this);
    m_focusColor->setChangeFont(false);
    m_focusColor->setColor(verdeDinheiro);
    m_focusColor->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_focusColor->setSkipTag(TagIgnorada);

    // Has to follow montaPainelEsquerdo, which fills m_botoes; ajustaBotoes uses the looked-up
    // buttons without a null check.
    ajustaBotoes();
    setWindowState(windowState() | Qt::WindowMaximized);
}

QWidget *TFrmPrincipalQZ::montaCabecalho()
{
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("PanelTopo"));
    cabecalho->setFixedHeight(71);
    cabecalho->setAutoFillBackground(true);
    QPalette preto = cabecalho->palette();
    preto.setColor(QPalette::Window, Qt::black);
    preto.setColor(QPalette::WindowText, Qt::white);
    cabecalho->setPalette(preto);

    auto *layout = new QHBoxLayout(cabecalho);
    layout->setContentsMargins(12, 4, 12, 4);
    auto *logo = new QLabel(QStringLiteral("KAVO-QZ"), cabecalho);
    QFont fonteLogo = logo->font();
    fonteLogo.setPointSize(20);
    fonteLogo.setBold(true);
    logo->setFont(fonteLogo);
    layout->addWidget(logo);

    m_LBLENTIDADE = new QLabel(cabecalho);
    m_LBLENTIDADE->setObjectName(QStringLiteral("LBLENTIDADE"));
    QFont negrito = m_LBLENTIDADE->font();
    negrito.setBold(true);
    negrito.setPointSize(12);
    m_LBLENTIDADE->setFont(negrito);
    layout->addSpacing(24);
    layout->addWidget(m_LBLENTIDADE, 1);

    // The exercise year: a dark-grey shadow under the white text.
    auto *ano = new QWidget(cabecalho);
    // The two year labels measure 147 by 53 and lie 3 pixels apart in both directions, which fills
    // exactly 150 by 56. The shadow is created first because later siblings are drawn on top. Both
    // labels must get the same text.
    ano->setFixedSize(150, 56);
    QFont fonteAno = logo->font();
    fonteAno.setPointSize(26);
    fonteAno.setItalic(true);
    m_LabANO1 = new QLabel(ano);
    m_LabANO1->setObjectName(QStringLiteral("LabANO1"));
    m_LabANO1->setFont(fonteAno);
    m_LabANO1->setStyleSheet(QStringLiteral("color: rgb(64, 64, 64);"));
    m_LabANO1->setGeometry(3, 3, 147, 53);
    m_LabANO2 = new QLabel(ano);
    m_LabANO2->setObjectName(QStringLiteral("LabANO2"));
    m_LabANO2->setFont(fonteAno);
    m_LabANO2->setStyleSheet(QStringLiteral("color: white;"));
    m_LabANO2->setGeometry(0, 0, 147, 53);
    layout->addWidget(ano);

    auto *sair = new QToolButton(cabecalho);
    sair->setObjectName(QStringLiteral("btnsair"));
    sair->setToolTip(QStringLiteral("Sair"));
    sair->setText(QStringLiteral("Sair"));
    sair->setIcon(iconeSair());
    sair->setIconSize(QSize(32, 32));
    sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    sair->setAutoRaise(true);
    // White on the black header, in every style.
    sair->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; }"
                                       " QToolButton:hover, QToolButton:focus { background: rgb(0, 128, 128); }"));
    // Read by m_focusColor through its skip tag, so the button keeps its own hover and focus
    // colours.
    sair->setProperty("Tag", TagIgnorada);
    connect(sair, &QToolButton::clicked, this, [this] { protegido([this] { btnsairClick(); }); });
    m_btnsair = sair;
    layout->addWidget(sair);
    return cabecalho;
}

QWidget *TFrmPrincipalQZ::montaPainelEsquerdo()
{
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelEsquerdo"));
    painel->setFixedWidth(230);
    auto *layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *fornecedor = new QLabel(nomeFornecedor(), painel);
    fornecedor->setAlignment(Qt::AlignCenter);
    fornecedor->setMinimumHeight(32);
    layout->addWidget(fornecedor);

    m_RzMenu = new QToolBox(painel);
    m_RzMenu->setObjectName(QStringLiteral("RzMenu"));
    m_RzMenu->setStyleSheet(QStringLiteral(
        "QToolBox::tab { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0, 128, 128), stop:1 black);"
        " color: white; font-weight: bold; }"
        " QToolBox::tab:focus { border: 2px solid white; }"));
    layout->addWidget(m_RzMenu, 1);

    // For each group the whole button table is scanned, so buttons appear in table order within
    // their group. A button whose grupo matches no group caption is not created at all, and a
    // lookup by its caption then gives nullptr.
    for (const GrupoPrincipal &grupo : gruposPrincipal()) {
        // A page outside the toolbox belongs to the window itself. Its buttons exist and can be
        // found by caption, but stay out of sight with the page.
        auto *pagina = new QWidget(grupo.visivel ? static_cast<QWidget *>(m_RzMenu) : this);
        pagina->setObjectName(grupo.caption);
        auto *botoes = new QVBoxLayout(pagina);
        botoes->setContentsMargins(4, 4, 4, 4);
        for (const BotaoPrincipal &item : botoesPrincipal()) {
            if (item.grupo != grupo.caption)
                continue;
            auto *botao = new QToolButton(pagina);
            botao->setObjectName(item.nome);
            botao->setText(item.caption);
            botao->setToolTip(item.hint);
            botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
            botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            botao->setAutoRaise(true);
            botao->setProperty("Tag", TagIgnorada);
            // The table entry is captured by value, so the click does not depend on the loop's
            // reference.
            connect(
                botao, &QToolButton::clicked, this, [this, item] { protegido([this, &item] { abreBotao(item); }); });
            botoes->addWidget(botao);
            // The caption is the key, so captions must be unique over all groups; a repeated one
            // would replace the earlier button in the lookup. Changing a caption in the table also
            // means changing the literals used in FormCreate and FormShow.
            m_botoes.insert(item.caption, botao);
        }
        botoes->addStretch(1);
        m_grupos.insert(grupo.caption, pagina);
        if (grupo.visivel)
            m_RzMenu->addItem(pagina, grupo.caption);
        else
            pagina->hide();
    }
    // The group headers take the focus by Tab, and Space opens the group, as the buttons under them do.
    for (QAbstractButton *cabecalho : m_RzMenu->findChildren<QAbstractButton *>(
             QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindDirectChildrenOnly))
        cabecalho->setFocusPolicy(Qt::StrongFocus);
    return painel;
}

void TFrmPrincipalQZ::montaBarraDeStatus()
{
    QStatusBar *barra = statusBar();
    // The trailing blanks separate the end of the text from its start as it goes round.
    m_textoRolagem = nomeTribunal() + QStringLiteral("     ");
    m_rolagem = new QLabel(m_textoRolagem, barra);
    m_rolagem->setFixedWidth(240);
    m_data = new QLabel(barra);
    m_hora = new QLabel(barra);
    m_Exercicio = new QLabel(barra);
    m_Exercicio->setObjectName(QStringLiteral("Exercicio"));
    m_Cliente = new QLabel(barra);
    m_Cliente->setObjectName(QStringLiteral("Cliente"));
    // The client's name takes the free width and gives way first.
    m_Cliente->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_Versao = new QLabel(barra);
    m_Versao->setObjectName(QStringLiteral("Versao"));
    m_fornecedor = new QLabel(nomeFornecedor(), barra);
    barra->addWidget(m_rolagem);
    barra->addWidget(m_data);
    barra->addWidget(m_hora);
    barra->addWidget(m_Exercicio);
    barra->addWidget(m_Cliente, 1);
    barra->addWidget(m_Versao);
    barra->addPermanentWidget(m_fornecedor);

    m_relogio.setInterval(100);
    connect(&m_relogio, &QTimer::timeout, this, &TFrmPrincipalQZ::atualizaRelogio);
    m_relogio.start();
    // Fills date and time at once instead of leaving them blank until the first timeout.
    atualizaRelogio();
}

void TFrmPrincipalQZ::atualizaRelogio()
{
    const QDateTime agora = QDateTime::currentDateTime();
    m_data->setText(dataPorExtenso(agora.date()));
    m_hora->setText(horaDaBarra(agora.time()));
    if (!m_textoRolagem.isEmpty()) {
        // Rotates the text by one character per tick, about ten a second. With "ABCD", step 1
        // shows "BCDA" and step 3 shows "DABC"; after the last position the remainder brings the
        // step back to 0. The emptiness test also keeps the remainder from dividing by zero.
        m_passoRolagem = (m_passoRolagem + 1) % m_textoRolagem.size();
        m_rolagem->setText(m_textoRolagem.mid(m_passoRolagem) + m_textoRolagem.left(m_passoRolagem));
    }
}

void TFrmPrincipalQZ::ajustaBotoes()
{
    // Runs once while the window is built and again in FormShow. It hides the buttons marked
    // oculto but shows none, so buttons hidden for lack of rights stay hidden after the second
    // run.
    for (const BotaoPrincipal &item : botoesPrincipal()) {
        QAbstractButton *botao = m_botoes.value(item.caption);
        if (item.oculto) {
            botao->setVisible(false);
            botao->setEnabled(false);
            continue;
        }
        // A screen that is not part of this build leaves its button disabled.
        botao->setEnabled(item.abertura == Abertura::Programa || telaRegistrada(telaDoBotao(item, ExercicioAtual)));
    }
}

void TFrmPrincipalQZ::FormCreate()
{
    const UsuarioRecebido usuario = recebeUsuario(m_ambiente.variaveis);
    // The login is looked up only if a user was handed over. The check comes before the
    // assignments below, so an unknown login does not reach the session variables.
    if (usuario.recebido() && !loginCadastrado(m_dm.QrAtualiza, usuario.login)) {
        const QString texto = mensagemUsuarioDesconhecido(usuario.login);
        Dialogs::current().show(MessageType::Error, atencao, texto);
        EncerraPrograma(texto);
    }
    UsuarioCodigo = usuario.codigo;
    UsuarioLogin = usuario.login;
    UsuarioNome = usuario.nome;
    UsuarioNivel = usuario.nivel;
    // Crip works on the text stored in it, so setText must come right before CriptoBin.
    m_dm.Crip.setText(UsuarioCodigo);
    UsuarioCodigoCripto = m_dm.Crip.CriptoBin();

    m_dmPermissao->InserePermissao();

    m_dm.AbreDesenv = Intercept::FireDAC::ModoDesign;
    m_botoes.value(QStringLiteral("Importar XLS"))->setVisible(m_dm.AbreDesenv);

    // A blank database value leaves the connection as it is; otherwise the number is parsed
    // without its surrounding spaces.
    if (!usuario.db.trimmed().isEmpty())
        m_dm.CadCli->refreshConnection(parseInteger(usuario.db.trimmed()));
}

void TFrmPrincipalQZ::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_mostrada)
        return;
    // Set before FormShow runs, so a show event arriving meanwhile does not start it again. Hiding
    // and showing the window later, or an error inside FormShow, does not repeat it either.
    m_mostrada = true;
    protegido([this] { FormShow(); });
}

void TFrmPrincipalQZ::FormShow()
{
    // Design mode and the login MASTER skip these limits. For other users the first two buttons
    // depend on the CONTAS right, while the last two are hidden whatever their rights.
    if (!m_dm.AbreDesenv && UsuarioLogin != u"MASTER") {
        const bool contas = m_dmPermissao->Verifica_permissao(QStringLiteral("CONTAS"));
        for (const char16_t *caption : { u"Conciliação e Regularização", u"Restos a Pagar" })
            m_botoes.value(QString::fromUtf16(caption))->setVisible(contas);
        for (const char16_t *caption : { u"Licitações (Disp/Inexig.)", u"Disp./Inexig. (DARIDOR)" })
            m_botoes.value(QString::fromUtf16(caption))->setVisible(false);
    }

    m_RzMenu->setCurrentWidget(m_grupos.value(QStringLiteral("SIGFIS")));

    {
        // The block ends the life of the settings object before the queries below. The selected
        // entity is applied first, so that the client data is read after the selection.
        const std::unique_ptr<QSettings> registro = m_ambiente.registro();
        m_LBLENTIDADE->setText(aplicaEntidadeSelecionada(m_dm, leRegistroMIRU8(*registro)));
        // Draws the entity name immediately, without waiting for the queries and checks that
        // follow in this same handler.
        repaint();
    }

    if (!m_dm.QrCliente.active())
        m_dm.QrCliente.open();
    const QString exercicio = m_dm.QrCliente.fieldByName(QStringLiteral("MEXER")).asString();
    m_Cliente->setText(m_dm.QrCliente.fieldByName(QStringLiteral("CLNT1")).asString());
    m_Exercicio->setText(QStringLiteral("EXERC:") + exercicio);
    const QString versao = RetornaVersaoSistema();
    m_Versao->setText(QStringLiteral("VRS: ") + versao);
    setWindowTitle(
        nomeTribunal() + QStringLiteral(" - Versão: ") + versao + QStringLiteral(" - SIGFIS VERSÃO ") + exercicio);
    // Must be set before iniciaVerificacoes, which passes this year to the check of the companion
    // programs.
    ExercicioEspecificacao = exercicio;
    m_LabANO1->setText(QStringLiteral("- ") + exercicio + u' ');
    m_LabANO2->setText(QStringLiteral("- ") + exercicio + u' ');
    ajustaBotoes();
    // Comes after ajustaBotoes, which may hide buttons, so that design mode has the last word on
    // the visibility of this one.
    m_botoes.value(QStringLiteral("Importar XLS"))->setVisible(m_dm.AbreDesenv);

    m_botoes.value(QStringLiteral("Contratos"))->setVisible(false);

    // A failed move is shown; the start-up checks still decide whether the program may run.
    protegido([this] { MoveCodigosKavo(m_dm); });

    iniciaVerificacoes();
}

void TFrmPrincipalQZ::iniciaVerificacoes()
{
    // The database is checked first; if that fails, the companion programs are not looked at and
    // the window is closed just once.
    if (!verificaScript(m_dm.QrAtualiza)) {
        fechaNaAbertura();
        return;
    }
    if (!verificaProgramasCompanheiros(m_ambiente.pastaPrograma, ExercicioEspecificacao))
        fechaNaAbertura();
}

void TFrmPrincipalQZ::fechaNaAbertura()
{
    m_encerradoNaAbertura = true;
    // The window closes, ending the program, once the show handler has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFrmPrincipalQZ::abreBotao(const BotaoPrincipal &botao)
{
    const QString classe = telaDoBotao(botao, ExercicioAtual);
    switch (botao.abertura) {
    case Abertura::FilhaMDI:
        // These two screens get an open client query before they are created; a query already open
        // keeps its current position.
        if (botao.nome == u"btnGeradorXML" || botao.nome == u"btnGeradorTXT") {
            if (!m_dm.QrCliente.active())
                m_dm.QrCliente.open();
        }
        abreFilhaMDI(classe);
        break;
    case Abertura::Modal:
        abreModal(botao, classe);
        break;
    case Abertura::ModalComFundo: {
        // The screen is owned here and destroyed at the end of the case, after the modal display.
        // If the class is not registered or is not a dialog, nothing is shown.
        std::unique_ptr<QWidget> tela = criaTela(classe);
        if (auto *dialogo = qobject_cast<QDialog *>(tela.get()))
            ExibeModalComFundo(dialogo);
        break;
    }
    case Abertura::Programa:
        executaCadastroDuplicado();
        break;
    }
}

void TFrmPrincipalQZ::abreFilhaMDI(const QString &classe)
{
    // Normally keeps one child at a time. The old one is closed before the new one is created, so
    // an unregistered class leaves the area without it. A child that refuses to close stays open
    // beside the new one.
    if (QMdiSubWindow *ativa = m_mdiArea->currentSubWindow(); ativa && ativa->isVisible())
        ativa->close();
    std::unique_ptr<QWidget> tela = criaTela(classe);
    if (!tela)
        return;
    // Painting stops while the child is added and maximized, to avoid flicker. The screen is
    // created before this point, so an exception from its factory cannot leave the window frozen.
    setUpdatesEnabled(false);
    // Ownership passes to the subwindow, which is deleted together with the screen when closed.
    QMdiSubWindow *janela = m_mdiArea->addSubWindow(tela.release());
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->showMaximized();
    setUpdatesEnabled(true);
}

void TFrmPrincipalQZ::abreModal(const BotaoPrincipal &botao, const QString &classe)
{
    std::unique_ptr<QWidget> tela = criaTela(classe);
    auto *dialogo = qobject_cast<QDialog *>(tela.get());
    if (!dialogo)
        return;
    // The window flags are passed along because reparenting without them would turn the dialog
    // into an embedded child. The unique_ptr still deletes it on return, and Qt then takes it off
    // this window's list of children.
    dialogo->setParent(this, dialogo->windowFlags() | Qt::Dialog);
    // Tag, title, label and tabs are set before exec, so the screen already has them when it is
    // shown. The first test looks at the class, the others at the button.
    if (classe == u"TFM9") {
        dialogo->setWindowTitle(QStringLiteral("   Relacionamento da Receita Orçamentária"));
        for (const char *aba : { "TConta", "TReceita", "TDespesa" })
            mostraAba(dialogo, QString::fromLatin1(aba), false);
        mostraAba(dialogo, QStringLiteral("TabOrcamentaria"), true);
    } else if (botao.nome == u"btnConsultaReceitas") {
        dialogo->setProperty("Tag", 1);
        dialogo->setWindowTitle(QStringLiteral("SIGFIS - Especificação Receita"));
        defineRotulo(dialogo, QStringLiteral("LblTitulo"), QStringLiteral("ITENS DE RECEITA KAVO - QZ"));
    } else if (botao.nome == u"btnConsultaDespesas") {
        dialogo->setProperty("Tag", 2);
        dialogo->setWindowTitle(QStringLiteral("SIGFIS - Especificação Despesa"));
        defineRotulo(dialogo, QStringLiteral("LblTitulo"), QStringLiteral("ITENS DE DESPESA KAVO - QZ"));
    }
    dialogo->exec();
}

void TFrmPrincipalQZ::executaCadastroDuplicado()
{
    const QString programa = programaCadastroDuplicado();
    try {
        // Folder and program name are joined with no separator added, so pastaPrograma is expected
        // to end with one.
        const QString arquivo = platform::os::resolveExistingPath(m_ambiente.pastaPrograma + programa);
        if (!QFileInfo(arquivo).isFile()) {
            Dialogs::current().show(MessageType::Information, atencao,
                QStringLiteral("O arquivo \"") + programa + QStringLiteral("\" não foi encontrado.") + CR + CR
                    + QStringLiteral("Ele está disponível na área de downloads do site do fornecedor do sistema; "
                                     "salve-o na pasta do sistema:")
                    + CR + m_ambiente.pastaPrograma);
            return;
        }
        // The quotes keep a path with spaces together as one program name. A failed start is
        // thrown into the catch below, so it gives the same message as any other error here.
        if (!ExecutaPrograma(u'"' + arquivo + u'"'))
            throw std::runtime_error("not started");
    } catch (...) {
        Dialogs::current().show(MessageType::Information, atencao,
            QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !") + CR + CR
                + QStringLiteral("Favor Verificar !!!"));
    }
}

void TFrmPrincipalQZ::btnsairClick()
{
    // With a child open, the button closes only that child, and a further click is needed to leave
    // the program.
    if (QMdiSubWindow *ativa = m_mdiArea->currentSubWindow(); ativa && ativa->isVisible()) {
        ativa->close();
        return;
    }
    close();
}
