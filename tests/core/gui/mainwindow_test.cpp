/*
 * Drives the main window from start-up to closing against a throwaway installation, and checks
 * what the user sees: buttons, status panes, child windows, messages and changed table rows. A
 * Session fills the database and prepares the companion files, the registry file and the
 * environment; start() then turns these into an ApplicationContext and a shown window. Whatever a
 * test wants to vary must therefore be set, and its screens registered, before start() is called.
 * Modal fakes write to the shared list of openings, which the Session's destructor empties
 * together with the other process-wide state, so that each test begins afresh.
 */
#include "exercisedatabase.h"
#include "peimage.h"

#include "core/app/applicationcontext.h"
#include "core/app/principalregras.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/inidb.h"
#include "core/data/sessao.h"
#include "core/gui/helpers/iconeprograma.h"
#include "core/gui/mainwindow/frmprincipalqz.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/log/dados_log.h"
#include "core/log/dados_slogfd.h"
#include "core/text/akcriptografa.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace core;
using platform::data::Value;

namespace {

const QString CR = QStringLiteral("\r");

// What the fake screens saw when they were shown modally.
struct Opening
{
    QString screen;
    QVariant tag;
    QString title;
    // Normally the text of the dialog's label. For TFM9 it is replaced by four digits, one per
    // tab, 1 for visible and 0 for hidden.
    QString label;
};
// Filled in the order of showing by FakeDialog::showEvent and emptied by ~Session, so an index
// here is the position of the opening within the running test.
QList<Opening> openings;

// A modal screen that records how it was prepared and closes itself.
class FakeDialog : public QDialog
{
public:
    // The object names matter more than the widgets: they give the preparation code a label and
    // tab pages to find, as it would in the real screen. Every fake carries the same set,
    // whichever screen it stands in for.
    explicit FakeDialog(const QString &screen)
    {
        setObjectName(screen);
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("LblTitulo"));
        auto *tabs = new QTabWidget(this);
        for (const char *page : { "TConta", "TReceita", "TDespesa", "TabOrcamentaria" }) {
            auto *widget = new QWidget;
            widget->setObjectName(QString::fromLatin1(page));
            tabs->addTab(widget, QString::fromLatin1(page));
        }
        // The tabs start as 1110. The expected result for TFM9 is 0001, so all four have to be
        // changed by the preparation; a page left alone would show up as a wrong digit.
        tabs->setTabVisible(3, false);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        // Recording happens on showing, not on construction, because the tag, title and label are
        // set between the two.
        openings.append({ objectName(), property("Tag"), windowTitle(), findChild<QLabel *>()->text() });
        if (objectName() == u"TFM9") {
            const auto *tabs = findChild<QTabWidget *>();
            openings.last().label = QStringLiteral("%1%2%3%4")
                                        .arg(int(tabs->isTabVisible(0)))
                                        .arg(int(tabs->isTabVisible(1)))
                                        .arg(int(tabs->isTabVisible(2)))
                                        .arg(int(tabs->isTabVisible(3)));
        }
        // Accepting is left to the event loop. Inside showEvent the loop of exec() has not been
        // entered yet, so closing here directly would leave nothing to end that loop later and the
        // test would hang.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// Registers a factory for each class name. A modal screen becomes a FakeDialog and leaves an entry
// in openings; any other becomes a bare widget, recognised by its object name inside the MDI area.
// The factories run later, when a button is used, so they capture the name and the flag by value.
void registerScreens(const QStringList &classes, bool modal)
{
    for (const QString &screen : classes) {
        registraTela(screen, [screen, modal]() -> std::unique_ptr<QWidget> {
            if (modal)
                return std::make_unique<FakeDialog>(screen);
            auto widget = std::make_unique<QWidget>();
            widget->setObjectName(screen);
            return widget;
        });
    }
}

// User codes and permission strings are stored enciphered in SENHA, so test rows have to go
// through the same cipher as the program's values.
QString encipher(const QString &text)
{
    TAkCriptografa crip;
    return crip.TextToCriptoBin(text);
}

// An installation with its exercise database (client record of database number 1, two entities, users MASTER
// with no rights, ANA without and BIA with the module CONTAS), companion programs at their lowest versions, a
// registry of its own and the session user handed over as the launching system does.
class Session
{
public:
    // The default script number lies well above the gate at 8007, so only tests that pass a lower
    // one meet the outdated-table message. The text in moreIni is handed on to the installation.
    explicit Session(int ano = 2026, const QByteArray &moreIni = {}, int script = 16000)
        : installation(ano, moreIni)
    {
        // Entity 9 belongs to database number 2 only. It is there so that a lookup which forgot to
        // filter by database number would find it and fail the entity test.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1);").arg(script)
            + clientRecordSql(1, QString::number(ano))
            + QStringLiteral(
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 1, 1, 'PREFEITURA');"
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 1, 2, 'CAMARA');"
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 2, 9, 'OUTRA BASE');"));
        const auto owner = installation.ownerConnection();
        // ANA and BIA differ only in the first letter of the permission string, N against S, and
        // that letter decides the buttons tested for CONTAS. MASTER has an empty string, so
        // whatever it is shown comes from the login and not from a right.
        const QList<QStringList> users = { { QStringLiteral("1"), QStringLiteral("MASTER"), QString() },
            { QStringLiteral("5"), QStringLiteral("ANA"), QStringLiteral("NNN") },
            { QStringLiteral("6"), QStringLiteral("BIA"), QStringLiteral("SNN") } };
        for (const QStringList &user : users)
            owner->execute(QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, PERMISSAO) VALUES (-1, 1, "
                                          ":CODIGO, :LOGIN, :PERMISSAO)"),
                { { QStringLiteral("CODIGO"), Value(encipher(user.at(0))) },
                    { QStringLiteral("LOGIN"), Value(user.at(1)) },
                    { QStringLiteral("PERMISSAO"), Value(encipher(user.at(2))) } });
        writeCompanion(QStringLiteral("TabelasAuxiliares.exe"), { 8, 0, 0, 183 });
        // The lowest journal version that lets the program start: with 444 as the last part,
        // CompanionVersionGate expects it to stop.
        writeCompanion(QStringLiteral("Diario.exe"), { 8, 2, 116, 445 });
        handOver(QStringLiteral("1"), QStringLiteral("MASTER"));
        // Kept apart from handOver() so that a test can change the user or the database number
        // without touching the other.
        environment.insert(QStringLiteral("KAVOQZ_DB"), QStringLiteral("1"));
    }
    ~Session()
    {
        // The context goes first, while the screen registry and the installation it was started on
        // still exist. The steps after it reset process-wide state: without them a design-mode run
        // or a registered screen would carry over into the next Session.
        context.reset();
        limpaRegistroTelas();
        openings.clear();
        Intercept::FireDAC::ModoDesign = false;
    }

    void writeCompanion(const QString &name, const std::array<quint16, 4> &version)
    {
        // The folder and the name are joined without a separator, so programFolder has to end with
        // one. Opening for writing truncates, which lets a test call this again to replace a
        // version written by the constructor.
        QFile file(hostEnvironment().programFolder + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(tools::peImageWithVersion(version));
    }
    // Inserting overwrites the earlier values, so the last call before start() wins. The login
    // doubles as the user's name, and the level is 1 for everybody.
    void handOver(const QString &code, const QString &login)
    {
        environment.insert(QStringLiteral("KAVOQZ_USUARIO_CODIGO"), code);
        environment.insert(QStringLiteral("KAVOQZ_USUARIO_LOGIN"), login);
        environment.insert(QStringLiteral("KAVOQZ_USUARIO_NOME"), login);
        environment.insert(QStringLiteral("KAVOQZ_USUARIO_NIVEL"), QStringLiteral("1"));
    }
    void setRegistry(const QString &mult, const QString &empresa)
    {
        // The settings object is destroyed at the end of this function, which writes the values to
        // the file; the separate object opened during start() then reads them from there.
        QSettings settings(registryFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("MULT"), mult);
        settings.setValue(QStringLiteral("EMPRESA"), empresa);
    }
    QString registryFile() const { return registryFolder.filePath(QStringLiteral("MIRU8.ini")); }

    // Creates the shared objects and the main window, and shows it.
    TFrmPrincipalQZ &start(const QStringList &arguments = { QStringLiteral("kavoqz") })
    {
        AmbientePrincipal ambiente;
        ambiente.variaveis = environment;
        ambiente.pastaPrograma = hostEnvironment().programFolder;
        const QString file = registryFile();
        // The window asks for its registry through this function and gets a new QSettings on the
        // session's own file each time, so the machine's real settings are not involved. The path
        // is captured by value because the function is kept beyond this scope.
        ambiente.registro = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
        context = std::make_unique<ApplicationContext>();
        // This can throw ProgramTerminated, in which case no window is returned. The context is
        // already held by the member at that point, so the destructor still releases it.
        context->create(arguments, janelaPrincipal(ambiente));
        TFrmPrincipalQZ *window = FrmPrincipalQZ(*context);
        window->show();
        QCoreApplication::processEvents();
        return *window;
    }

    platform::db::Rows select(const QString &sql) const { return installation.ownerConnection()->select(sql); }

    // Declared first and therefore destroyed last: the folder, the environment and the context are
    // gone before the installation is taken down. It must also be ready before the constructor's
    // body, which loads rows into it.
    ExerciseInstallation installation;
    QProcessEnvironment environment;
    QTemporaryDir registryFolder;
    std::unique_ptr<ApplicationContext> context;
};

// Asks isHidden() and not isVisible(), because a button on a closed group page is not visible
// although nobody hid it. The caption must be that of an existing button, since the result is used
// directly.
bool shown(TFrmPrincipalQZ &window, const char16_t *caption)
{
    return !window.botao(QString::fromUtf16(caption))->isHidden();
}

void deleteClosedWindows()
{
    // Objects passed to deleteLater() are not removed by an ordinary processEvents() call made
    // from the test, as no event loop has been left in between. Sending the deferred deletions
    // explicitly makes closed child windows disappear before they are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(MainWindow, GroupsStatusPanesAndCaption)
{
    Session session;
    // Changed before start() because the client pane takes its text from this record when the
    // window is built.
    session.installation.load(QStringLiteral("UPDATE CADCLI SET CLNT1 = 'PREFEITURA DE TESTE';"));
    TFrmPrincipalQZ &window = session.start();
    EXPECT_TRUE(session.installation.dialogs.messages().isEmpty())
        << session.installation.dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(window.encerradoNaAbertura());

    QStringList groups;
    for (int index = 0; index < window.RzMenu()->count(); ++index)
        groups.append(window.RzMenu()->itemText(index));
    EXPECT_EQ(groups,
        QStringList({ QStringLiteral("SIGFIS"), QStringLiteral("Relacionamento"), QStringLiteral("Relatórios"),
            QStringLiteral("Utilitários") }));
    EXPECT_EQ(window.RzMenu()->itemText(window.RzMenu()->currentIndex()), QStringLiteral("SIGFIS"));
    // The group headers are reached by Tab and opened by Space.
    const auto headers = window.RzMenu()->findChildren<QAbstractButton *>(
        QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindDirectChildrenOnly);
    // An assertion that stops the test, as the next lines index into the list.
    ASSERT_EQ(headers.size(), 4);
    headers.at(1)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(headers.at(1)->hasFocus());
    QTest::keyClick(headers.at(1), Qt::Key_Space);
    EXPECT_EQ(window.RzMenu()->currentIndex(), 1);
    window.RzMenu()->setCurrentIndex(0);

    EXPECT_EQ(window.Exercicio()->text(), QStringLiteral("EXERC:2026"));
    EXPECT_EQ(window.Cliente()->text(), QStringLiteral("PREFEITURA DE TESTE"));
    EXPECT_TRUE(window.Versao()->text().startsWith(QStringLiteral("VRS: ")));
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Tribunal de Contas do Estado - Versão: ")));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" - SIGFIS VERSÃO 2026")));
    EXPECT_EQ(window.LabANO2()->text(), QStringLiteral("- 2026 "));
    EXPECT_EQ(ExercicioEspecificacao, QStringLiteral("2026"));
    // Day and month names are expected in Portuguese. In the time below, the hour has no leading
    // zero while minutes and seconds keep two digits: 9, 5 and 7 give 9:05:07.
    EXPECT_EQ(dataPorExtenso(QDate(2025, 12, 17)), QStringLiteral("quarta-feira, 17 de dezembro de 2025"));
    EXPECT_EQ(horaDaBarra(QTime(9, 5, 7)), QStringLiteral("9:05:07"));

    // The session user handed over: MASTER, database number 1.
    EXPECT_EQ(UsuarioLogin, QStringLiteral("MASTER"));
    EXPECT_EQ(UsuarioCodigoCripto, TAkCriptografa().TextToCriptoBin(QStringLiteral("1")));
    EXPECT_EQ(dm()->CadCli->DB(), 1);

    // The focus colour of every screen: money green, the font left alone, buttons (tag 99) skipped.
    const controls::TAkFocusColor &focusColor = *window.focusColor();
    EXPECT_FALSE(focusColor.ChangeFont());
    EXPECT_TRUE(focusColor.ChangeColor());
    EXPECT_EQ(focusColor.Color(), QColor(192, 220, 192));
    EXPECT_EQ(focusColor.Font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(focusColor.Font().pointSize(), 8);
    EXPECT_EQ(focusColor.SkipTag(), 99);

    // The shared objects of start-up exist, the main window among them.
    EXPECT_TRUE(DmFD() && dmSLogFD() && DmPermissao() && dmLog() && dmINI());
    // Called without a context, the function returns the window made by the earlier call in
    // start() and creates no second one.
    EXPECT_EQ(FrmPrincipalQZ(), &window);
}

TEST(MainWindow, ButtonsByLoginRightAndDesignMode)
{
    struct Case
    {
        const char *name;
        QString code;
        QString login;
        bool design;
        // Expected visibility of the two buttons that depend on CONTAS. Three roads lead to true:
        // the login MASTER, the right itself, or design mode, which shows them even to ANA, who
        // lacks the right.
        bool permissionButtons;
    };
    const QList<Case> cases = {
        { "MASTER without CONTAS", QStringLiteral("1"), QStringLiteral("MASTER"), false, true },
        { "user without CONTAS", QStringLiteral("5"), QStringLiteral("ANA"), false, false },
        { "user with CONTAS", QStringLiteral("6"), QStringLiteral("BIA"), false, true },
        { "design mode", QStringLiteral("5"), QStringLiteral("ANA"), true, true },
        { "started by hand", QString(), QString(), false, false },
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        // The maintenance setting is on in every case, yet the import button is expected in design
        // mode only, so the setting alone must not reveal it.
        Session session(2026, "[KAVOQZ]\r\nMODO_MANUTENCAO=S\r\n");
        // Starting by hand means none of the variables exist, so the database number is dropped
        // along with the user.
        if (item.code.isEmpty())
            session.environment = QProcessEnvironment();
        else
            session.handOver(item.code, item.login);
        // The word design is the third argument, after the program name and one other.
        TFrmPrincipalQZ &window = session.start(item.design
                ? QStringList { QStringLiteral("kavoqz"), QStringLiteral("x"), QStringLiteral("design") }
                : QStringList { QStringLiteral("kavoqz") });
        EXPECT_EQ(shown(window, u"Conciliação e Regularização"), item.permissionButtons);
        EXPECT_EQ(shown(window, u"Restos a Pagar"), item.permissionButtons);
        EXPECT_EQ(shown(window, u"Importar XLS"), item.design);
        EXPECT_EQ(dm()->AbreDesenv, item.design);
        // Hidden by the window's definition in every mode.
        for (const char16_t *hidden : { u"Fontes de Recursos", u"Receitas Orçamentárias", u"Seq. Fonte/Conta Contábil ",
                 u"Códigos do KAVO", u"Licitações (Disp/Inexig.)", u"Disp./Inexig. (DARIDOR)", u"Contratos",
                 u"Caminho do Editor de Texto", u"Receitas", u"Despesas" }) {
            // Hidden and disabled are checked separately because a button can be one without the
            // other.
            EXPECT_FALSE(shown(window, hidden)) << QString::fromUtf16(hidden).toStdString();
            EXPECT_FALSE(window.botao(QString::fromUtf16(hidden))->isEnabled());
        }
        EXPECT_TRUE(shown(window, u"Parâmetros"));
    }
}

TEST(MainWindow, ScreensChosenByTheExercise)
{
    struct Case
    {
        int exercise;
        QString generator;
        QString chart;
    };
    // The two choices change at different years: the chart of accounts from 2024 on, the XML
    // generator only from 2026 on. The exercises 2023, 2024, 2025 and 2026 cover both sides of
    // each boundary.
    for (const Case &item : { Case { 2023, QStringLiteral("TfrmGeraArquivoXML2024"), QStringLiteral("TFPlanoContas") },
             Case { 2024, QStringLiteral("TfrmGeraArquivoXML2024"), QStringLiteral("TFRelMatriz") },
             Case { 2025, QStringLiteral("TfrmGeraArquivoXML2024"), QStringLiteral("TFRelMatriz") },
             Case { 2026, QStringLiteral("TfrmGeraArquivoXML2026"), QStringLiteral("TFRelMatriz") } }) {
        SCOPED_TRACE(item.exercise);
        Session session(item.exercise);
        // Both candidates are registered each time, so a wrong choice opens the wrong screen and
        // is caught by its name.
        registerScreens({ QStringLiteral("TfrmGeraArquivoXML2024"), QStringLiteral("TfrmGeraArquivoXML2026") }, false);
        registerScreens({ QStringLiteral("TFPlanoContas"), QStringLiteral("TFRelMatriz") }, true);
        TFrmPrincipalQZ &window = session.start();
        window.botao(QStringLiteral("Gerador XML"))->click();
        ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
        EXPECT_EQ(window.mdiArea()->subWindowList().front()->widget()->objectName(), item.generator);
        window.botao(QStringLiteral("Plano de Contas"))->click();
        // The modal fake has already closed itself when click() returns, so its record can be read
        // at once.
        ASSERT_EQ(openings.size(), 1);
        EXPECT_EQ(openings.front().screen, item.chart);
    }
}

TEST(MainWindow, ButtonsOpenTheirScreensOrStayDisabled)
{
    Session session;
    // Only five screens are registered. The buttons of the others must come up disabled, which is
    // why registration has to precede start().
    registerScreens({ QStringLiteral("TfrmQZ_ANEXOS"), QStringLiteral("TFrmAnexos285") }, false);
    registerScreens({ QStringLiteral("TFrmParametros"), QStringLiteral("TFLReceita"), QStringLiteral("TFM9") }, true);
    TFrmPrincipalQZ &window = session.start();
    EXPECT_FALSE(window.botao(QStringLiteral("Gerador XML"))->isEnabled());
    EXPECT_FALSE(window.botao(QStringLiteral("Responsáveis"))->isEnabled());
    EXPECT_TRUE(window.botao(QStringLiteral("Parâmetros"))->isEnabled());
    EXPECT_TRUE(window.botao(QStringLiteral("Delib. 285"))->isEnabled());

    // One child window at a time; "Sair" closes the child first, then the program.
    window.botao(QStringLiteral("Delib. 277 e Outros"))->click();
    // Opening the second child closes the first, but its deletion is deferred; the count of one
    // holds only after deleteClosedWindows().
    window.botao(QStringLiteral("Delib. 285"))->click();
    deleteClosedWindows();
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window.mdiArea()->subWindowList().front()->widget()->objectName(), QStringLiteral("TFrmAnexos285"));
    EXPECT_TRUE(window.mdiArea()->subWindowList().front()->isMaximized());
    // The child carries the program's icon, as the main window does (the application's icon).
    const QImage icone = core::iconePrograma().pixmap(16).toImage();
    EXPECT_EQ(window.mdiArea()->subWindowList().front()->windowIcon().pixmap(16).toImage(), icone);
    EXPECT_EQ(window.windowIcon().pixmap(16).toImage(), icone);

    // The hidden buttons' handlers prepare their screens as the definition says.
    window.abreBotao(botoesPrincipal().at(14)); // Consultas / Receitas
    window.abreBotao(botoesPrincipal().at(15)); // Consultas / Despesas
    window.abreBotao(botoesPrincipal().at(9)); // Receitas Orçamentárias
    window.botao(QStringLiteral("Parâmetros"))->click();
    ASSERT_EQ(openings.size(), 4);
    EXPECT_EQ(openings.at(0).tag, QVariant(1));
    EXPECT_EQ(openings.at(0).title, QStringLiteral("SIGFIS - Especificação Receita"));
    EXPECT_EQ(openings.at(0).label, QStringLiteral("ITENS DE RECEITA KAVO - QZ"));
    EXPECT_EQ(openings.at(1).tag, QVariant(2));
    EXPECT_EQ(openings.at(1).title, QStringLiteral("SIGFIS - Especificação Despesa"));
    EXPECT_EQ(openings.at(1).label, QStringLiteral("ITENS DE DESPESA KAVO - QZ"));
    EXPECT_EQ(openings.at(2).title, QStringLiteral("   Relacionamento da Receita Orçamentária"));
    EXPECT_EQ(openings.at(2).label, QStringLiteral("0001")); // tab visibility
    EXPECT_EQ(openings.at(3).screen, QStringLiteral("TFrmParametros"));

    // The duplicate-supplier companion is missing here.
    window.abreBotao(botoesPrincipal().last());
    // The constructor writes only two companions, so this one is absent and opening it must end in
    // exactly one message.
    ASSERT_EQ(session.installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(session.installation.dialogs.texts().front().startsWith(
        QStringLiteral("O arquivo \"AcertaCadastroDuplicado.exe\" não foi encontrado.")));

    // With a child open, the first press closes only the child and the window stays. The second
    // press finds no child and closes the window itself.
    window.btnsair()->click();
    deleteClosedWindows();
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(window.isVisible());
    window.btnsair()->click();
    EXPECT_FALSE(window.isVisible());
}

TEST(MainWindow, ScriptNumberGate)
{
    // The two values lie on either side of the limit: 8006 stops the start with a message, 8007
    // passes silently.
    for (const int script : { 8006, 8007 }) {
        Session session(2026, {}, script);
        TFrmPrincipalQZ &window = session.start();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.encerradoNaAbertura(), script == 8006) << script;
        EXPECT_EQ(window.isVisible(), script == 8007) << script;
        EXPECT_EQ(session.installation.dialogs.texts(),
            script == 8006
                ? QStringList { QStringLiteral("A Tabela de Definições (TABDEF) está desatualizada!!!\rEntre no "
                                               "Módulo Principal > Menu Atualização e efetue a atualização do "
                                               "mesmo!!!") }
                : QStringList())
            << script;
    }
}

TEST(MainWindow, CompanionVersionGate)
{
    for (const quint16 build : { 444, 445 }) {
        Session session;
        // Replaces the file made by the constructor. The message runs the four parts together
        // without dots, so 8, 2, 116 and 444 appear as 82116444.
        session.writeCompanion(QStringLiteral("Diario.exe"), { 8, 2, 116, build });
        TFrmPrincipalQZ &window = session.start();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.encerradoNaAbertura(), build == 444) << build;
        EXPECT_EQ(session.installation.dialogs.texts(),
            build == 444 ? QStringList { QStringLiteral("Necessário atualizar o Módulo \"Diário\" antes de continuar.")
                + CR + CR + QStringLiteral("Versão Atual: \"82116444\"") }
                         : QStringList())
            << build;
    }
}

TEST(MainWindow, CourtCodeMove)
{
    Session session;
    // The change log excluded during the update, as a trigger of the database sees it.
    session.installation.load(QStringLiteral(
        "CREATE TABLE VISTO_LOG (TABELA VARCHAR(20), EXCLUIDAS VARCHAR(100));\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER DESDIS_VISTO FOR DESDIS AFTER UPDATE AS BEGIN INSERT INTO VISTO_LOG VALUES ('DESDIS', "
        "RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES')); END^\n"
        "CREATE TRIGGER RECDIS_VISTO FOR RECDIS AFTER UPDATE AS BEGIN INSERT INTO VISTO_LOG VALUES ('RECDIS', "
        "RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES')); END^\n"
        "SET TERM ; ^\n"
        "GRANT ALL ON VISTO_LOG TO PUBLIC;\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, COD_KAVO, BALCO_KAVO) VALUES (-1, 2, '61', '62');\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, COD_KAVO, BALCO_KAVO) VALUES (-1, 1, NULL, '21');\n"
        "INSERT INTO DESDIS (PK_DESDIS, DB, COD_KAVO, BALCO_KAVO) VALUES (-1, 1, '', '22');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, COD_KAVO, BALCO_KAVO) VALUES (-1, 2, '51', '52');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, COD_KAVO, BALCO_KAVO) VALUES (-1, 1, '', '31');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, COD_KAVO, BALCO_KAVO) VALUES (-1, 1, NULL, NULL);\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, COD_KAVO, BALCO_KAVO) VALUES (-1, 2, NULL, '41');\n"));
    session.start();

    // NULL and an empty string both come out as nothing between the slashes, so 1/21/ says that
    // the second code is gone but not which of the two it became.
    const auto rows = [&](const QString &table) {
        QStringList values;
        for (const platform::db::Row &row : session.select(QStringLiteral("SELECT DB, COD_KAVO, BALCO_KAVO FROM ")
                 + table + QStringLiteral(" ORDER BY PK_") + table))
            values.append(row.at(0).toString() + u'/' + row.at(1).toString() + u'/' + row.at(2).toString());
        return values;
    };
    // A trigger fires for each updated row, so one table can log the same pair several times;
    // duplicates are removed to leave one entry per table.
    const auto seen = [&] {
        QStringList values;
        for (const platform::db::Row &row :
            session.select(QStringLiteral("SELECT TABELA, EXCLUIDAS FROM VISTO_LOG ORDER BY 1")))
            values.append(row.at(0).toString() + u'=' + row.at(1).toString());
        values.removeDuplicates();
        return values;
    };
    // Neither table carries a code in database number 1 (the codes of database number 2 do not count): both moved,
    // in database number 1 only.
    EXPECT_EQ(rows(QStringLiteral("DESDIS")),
        QStringList({ QStringLiteral("2/61/62"), QStringLiteral("1/21/"), QStringLiteral("1/22/") }));
    // The row 1/31/ was moved, 1// had nothing to move, and 2//41 stays although its first code is
    // missing, because it belongs to the other database number.
    EXPECT_EQ(rows(QStringLiteral("RECDIS")),
        QStringList(
            { QStringLiteral("2/51/52"), QStringLiteral("1/31/"), QStringLiteral("1//"), QStringLiteral("2//41") }));
    EXPECT_EQ(seen(), QStringList({ QStringLiteral("DESDIS=DESDIS"), QStringLiteral("RECDIS=RECDIS") }));

    // A later start finds the codes of database number 1 in place: a table that carries one is left untouched.
    session.installation.ownerConnection()->execute(
        QStringLiteral("UPDATE DESDIS SET BALCO_KAVO = '23' WHERE DB = 1 AND COD_KAVO = '21'"));
    // Emptied so that anything found afterwards comes from the second move alone.
    session.installation.ownerConnection()->execute(QStringLiteral("DELETE FROM VISTO_LOG"));
    // Called directly on the running session. The codes 21 and 22 are already in place, so 23 must
    // stay in the second column and no update may fire at all. The session variable is then read
    // through dm()->Conexao, since a USER_SESSION variable belongs to one connection and another
    // would not see it.
    MoveCodigosKavo(*dm());
    EXPECT_EQ(rows(QStringLiteral("DESDIS")),
        QStringList({ QStringLiteral("2/61/62"), QStringLiteral("1/21/23"), QStringLiteral("1/22/") }));
    EXPECT_EQ(seen(), QStringList());
    // The exclusion ends with the move.
    EXPECT_EQ(
        dm()->Conexao
            .select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES') FROM RDB$DATABASE"))
            .front()
            .front()
            .toString(),
        QString());
}

TEST(MainWindow, EntityOfMultiEntityMode)
{
    struct Case
    {
        const char *name;
        QString mult;
        QString empresa;
        QString label;
        bool multi;
    };
    const QList<Case> cases = {
        { "existing entity", QStringLiteral("SIM"), QStringLiteral("2"), QStringLiteral("2. CAMARA"), true },
        { "entity only of another database number", QStringLiteral("SIM"), QStringLiteral("9"), QString(), false },
        { "entity that is not a number", QStringLiteral("SIM"), QStringLiteral("X2"), QString(), false },
        { "mode off", QStringLiteral("NAO"), QStringLiteral("2"), QString(), false },
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        Session session;
        session.setRegistry(item.mult, item.empresa);
        // Removing the journal companion makes the start-up checks fail in every case, which shows
        // that they run whether or not the entity was accepted.
        QFile::remove(hostEnvironment().programFolder + QStringLiteral("Diario.exe"));
        TFrmPrincipalQZ &window = session.start();
        EXPECT_EQ(window.LBLENTIDADE()->text(), item.label);
        EXPECT_EQ(MultiEntidade, item.multi);
        // The registry text is kept as it was read even when the entity is refused: with 9 or X2
        // the mode is off and the label empty, but the selection still holds that text.
        EXPECT_EQ(EmpresaSelecionada, item.empresa);
        // The start-up checks still run (the journal companion is missing here).
        EXPECT_TRUE(window.encerradoNaAbertura());
        // The missing file gives two messages in this order: first that it was not found, then
        // that its version, taken as 0, is too low.
        EXPECT_EQ(session.installation.dialogs.texts(),
            (QStringList { QStringLiteral("O programa \"Diario.exe\" não foi encontrado na pasta do sistema.\rÉ "
                                          "necessário atualizar o sistema."),
                QStringLiteral(
                    "Necessário atualizar o Módulo \"Diário\" antes de continuar.\r\rVersão Atual: \"0\"") }));
    }
}

TEST(MainWindow, ProgramSettingsLiveUnderTheOrganizationBesideTheRegistryValues)
{
    // Both names are process-wide, so they are saved here and put back before the checks. The
    // settings objects take their path when they are constructed, which is why they are made
    // between the two changes and can be examined afterwards.
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    setApplicationIdentity();
    const QSettings program;
    const QString registry = abreRegistroMIRU8()->fileName();
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);

    EXPECT_TRUE(program.fileName().endsWith(QStringLiteral("/MIRU8/KAVO-QZ [versão 2022].conf")))
        << qPrintable(program.fileName());
    // The accounting system's values (MULT, EMPRESA) stay where they were.
    EXPECT_TRUE(registry.endsWith(QStringLiteral("/MIRU8.conf"))) << qPrintable(registry);
}

TEST(MainWindow, HandedOverUserMustExist)
{
    Session session;
    // No row in SENHA has this code or login, so the start must end with a message and an
    // exception before a window is returned.
    session.handOver(QStringLiteral("9"), QStringLiteral("JOSE"));
    EXPECT_THROW(session.start(), ProgramTerminated);
    EXPECT_EQ(session.installation.terminations.size(), 1);
    EXPECT_EQ(session.installation.dialogs.texts(),
        QStringList {
            QStringLiteral("O usuário \"JOSE\" informado pelo sistema de origem não está cadastrado no banco de "
                           "dados.")
            + CR + QStringLiteral("O Sistema será finalizado.") });
}

TEST(MainWindow, DatabaseNumberThatIsNotANumber)
{
    Session session;
    // The trailing letter makes the whole value invalid; it must not be read as 1.
    session.environment.insert(QStringLiteral("KAVOQZ_DB"), QStringLiteral("1x"));
    TFrmPrincipalQZ &window = session.start();
    ASSERT_GE(session.installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(session.installation.dialogs.texts().front().startsWith(QStringLiteral("Data ou Número Inválido.")));
    EXPECT_EQ(dm()->CadCli->DB(), -1); // the session stays on the number it had
    EXPECT_TRUE(window.isVisible());
}

TEST(MainWindow, UnreadableClientRecordEndsTheProgram)
{
    // The trial connection succeeds, the client record cannot be read: no session context.
    Session session;
    // Only the right to read the client table is taken away, so the connection itself still works
    // and the failure comes at the later step.
    session.installation.load(QStringLiteral("REVOKE ALL ON CADCLI FROM PUBLIC;"));
    EXPECT_THROW(session.start(), ProgramTerminated);
    EXPECT_EQ(session.installation.terminations, QStringList { QStringLiteral("no session context") });
    ASSERT_EQ(session.installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(session.installation.dialogs.texts().front().contains(QStringLiteral("CADCLI")));
    // The data module still exists after the aborted start, but without a client record, and no
    // main window was created.
    EXPECT_EQ(dm()->CadCli, nullptr);
    EXPECT_EQ(FrmPrincipalQZ(), nullptr);
}

TEST(MainWindow, ClientRecordOfTheSessionsDatabaseNumber)
{
    // Database 1's client record comes first; the session is on database 2.
    Session session;
    // The installation was built for 2026 with database number 1. This record has a different
    // exercise and state, so each value checked below shows which of the two was read.
    session.installation.load(clientRecordSql(2, QStringLiteral("2025"), QStringLiteral("SP")));
    session.environment.insert(QStringLiteral("KAVOQZ_DB"), QStringLiteral("2"));
    TFrmPrincipalQZ &window = session.start();

    EXPECT_EQ(window.Cliente()->text(), QStringLiteral("CLIENTE 2"));
    EXPECT_EQ(window.Exercicio()->text(), QStringLiteral("EXERC:2025"));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" - SIGFIS VERSÃO 2025")));
    EXPECT_EQ(ExercicioAtual, 2025);
    // Report headers and state tests read the same record.
    EXPECT_EQ(dm()->Retorna_Entidade(QStringLiteral("NOME"), 9), QStringLiteral("CLIENTE 2"));
    EXPECT_TRUE(dm()->VerificaEstadoSP());
}

TEST(MainWindow, StartUpChecksRunAfterAFailedCourtCodeMove)
{
    // The script number is below the limit on purpose: its message is the evidence that the checks
    // were still reached after the move had failed.
    Session session(2026, {}, 8006);
    // The trigger refuses every update of DESDIS, and the row with only a second code gives the
    // move a reason to attempt one. The grant is needed for the program's user to raise the
    // exception.
    session.installation.load(
        QStringLiteral("CREATE EXCEPTION E_MOVE 'movimento recusado';\n"
                       "GRANT USAGE ON EXCEPTION E_MOVE TO PUBLIC;\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER DESDIS_RECUSA FOR DESDIS BEFORE UPDATE AS BEGIN EXCEPTION E_MOVE; END^\n"
                       "SET TERM ; ^\n"
                       "INSERT INTO DESDIS (PK_DESDIS, DB, COD_KAVO, BALCO_KAVO) VALUES (-1, 1, NULL, '21');\n"));
    TFrmPrincipalQZ &window = session.start();
    QCoreApplication::processEvents();

    const QStringList texts = session.installation.dialogs.texts();
    // The order matters as well as the number: the refused move is reported first, the outdated
    // table second.
    ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.front().contains(QStringLiteral("movimento recusado"))) << texts.front().toStdString();
    EXPECT_TRUE(texts.back().startsWith(QStringLiteral("A Tabela de Definições (TABDEF) está desatualizada!!!")));
    EXPECT_TRUE(window.encerradoNaAbertura());
    // The code is still in its old column, so the refused update left the row as it was.
    EXPECT_EQ(session.select(QStringLiteral("SELECT BALCO_KAVO FROM DESDIS")).front().front().toString(),
        QStringLiteral("21"));
}
