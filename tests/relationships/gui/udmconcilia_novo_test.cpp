/*
 * Exercises the bank conciliation screen: choosing a month, generating its rows, editing
 * regularizations, painting the grids and holding back clicks while a generation runs. Most tests
 * follow one path: build the screen on dm, choose the month, queue the answer to the question,
 * click, then compare the recorded messages and the database rows. The answer has to be queued
 * before the click, because the question is put and answered inside it. The rows from linhas() are
 * texts with the columns joined by "|", an empty column leaving nothing between the bars. The last
 * tests use a zero timer to click in the middle of a generation.
 */
#include "conciliacaoteste.h"
#include "recordingdialogs.h"

#include "cliquegrade.h"
#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/gui/mainwindow/frmprincipalqz.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/gui/overlays/aguarde.h"
#include "peimage.h"
#include "relationships/gui/uconcilia_novo.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

TEST_F(ConciliacaoTest, TheScreenGeneratesAndSwitchesModes)
{
    relationships::TFrmConcilia_Novo tela(dm);
    ASSERT_EQ(tela.ComboENT->count(), 1);
    EXPECT_EQ(tela.ComboENT->itemText(0), QStringLiteral("1 - PREFEITURA"));
    EXPECT_EQ(tela.PageControl->currentIndex(), 1);
    tela.ComboMES->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to have the month loaded. Entry 3 is the month whose
    // regularizations are dated 2026-03-31 in a test below.
    Q_EMIT tela.ComboMES->activated(3);
    EXPECT_EQ(tela.GridConcilia->model()->rowCount(), 1);
    // logicalIndex(0) turns the first column on the screen into its model column, as a header can
    // show columns in another order than the model's.
    EXPECT_EQ(
        tela.GridConcilia->model()->headerData(tela.GridConcilia->horizontalHeader()->logicalIndex(0), Qt::Horizontal),
        QStringLiteral("Sequencial"));

    installation.dialogs.queueAnswer(Button::Yes);
    QTest::mouseClick(tela.BtnGerarConc, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Deseja realmente gerar os registros."),
            QStringLiteral("Dados da Conciliação Gerados com Sucesso!"),
            QStringLiteral("Conciliação Travada com Sucesso!") }));
    EXPECT_EQ(installation.dialogs.messages().first().caption, QStringLiteral("AVISO!"));
    // The generation takes the grid from the one row seen before to five.
    EXPECT_EQ(tela.GridConcilia->model()->rowCount(), 5);

    QTest::mouseClick(tela.BtnAlterarConc, Qt::LeftButton);
    EXPECT_TRUE(tela.BtnConfirma->isEnabled());
    EXPECT_EQ(tela.BtnFechar->text(), QStringLiteral("Cancelar"));
    // While the conciliation is being changed the other tab is locked and BtnFechar cancels
    // instead of closing. The click on it below must undo all three changes of state and leave the
    // screen open.
    EXPECT_FALSE(tela.PageControl->widget(1)->isEnabled());
    QTest::mouseClick(tela.BtnFechar, Qt::LeftButton);
    EXPECT_FALSE(tela.BtnConfirma->isEnabled());
    EXPECT_EQ(tela.BtnFechar->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(tela.PageControl->widget(1)->isEnabled());
}

// Enter on either question answers "Não": the month is not generated again, no account is unlocked.
TEST_F(ConciliacaoTest, EnterOnTheGenerateAndUnlockQuestionsChangesNothing)
{
    relationships::TFrmConcilia_Novo tela(dm);
    tela.ComboMES->setCurrentIndex(3);
    Q_EMIT tela.ComboMES->activated(3);
    // Items and regularizations are copied before the clicks, to be compared with what the
    // database holds after the three questions.
    const QStringList itens = conciliacao();
    const QString regularizacoes = QStringLiteral("SELECT PK_REGULARIZACAO_QZ, SEQ_CONCILIA FROM REGULARIZACAO_QZ");
    const QStringList regularizadas = linhas(regularizacoes);
    const std::pair<QPushButton *, QString> perguntas[] {
        { tela.BtnGerarConc, QStringLiteral("Deseja realmente gerar os registros.") },
        { tela.BtnGerarReg, QStringLiteral("Deseja realmente gerar os registros.") },
        { tela.BtnDestravar, QStringLiteral("Deseja realmente destravar as contas bancárias?") },
    };
    for (const auto &[botao, pergunta] : perguntas) {
        SCOPED_TRACE(botao->objectName().toStdString());
        // Cleared on each pass, so a single message means the question was put and no result
        // followed it. No answer is queued; the default button is checked to be No.
        installation.dialogs.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        ASSERT_EQ(installation.dialogs.messages().size(), 1);
        EXPECT_EQ(installation.dialogs.messages().front().text, pergunta);
        EXPECT_EQ(installation.dialogs.messages().front().defaultButton, Button::No);
    }
    EXPECT_EQ(linhas(regularizacoes), regularizadas);
    EXPECT_EQ(conciliacao(), itens);
    // The third column is the lock date of the account. Both dates of DB 2 must still be there,
    // since unlocking was refused; the account of DB 1 has none.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, CONTA, TRAVA_CONCILIA FROM DESCON ORDER BY DB, CONTA")),
        (QStringList {
            QStringLiteral("1|101|"), QStringLiteral("2|101|28/02/2026"), QStringLiteral("2|102|30/04/2026") }));
}

// Odd record numbers on light green, even ones white, the sequence column on money green; the current cell on
// light orange, in the conciliation grid its whole row.
TEST_F(ConciliacaoTest, TheGridsPaintRowsSequenceAndCurrentCell)
{
    relationships::TFrmConcilia_Novo tela(dm);
    // Cells are sampled from a picture of the viewport, so a column scrolled out of view would
    // have no pixel to read.
    tela.resize(2600, 700); // every column in view
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    tela.ComboMES->setCurrentIndex(3);
    Q_EMIT tela.ComboMES->activated(3);
    installation.dialogs.queueAnswer(Button::Yes);
    QTest::mouseClick(tela.BtnGerarConc, Qt::LeftButton);
    // Two texts here against three from texts() for the same click in the first test: the question
    // is not among those newTexts() gives.
    EXPECT_EQ(installation.dialogs.newTexts(),
        (QStringList { QStringLiteral("Dados da Conciliação Gerados com Sucesso!"),
            QStringLiteral("Conciliação Travada com Sucesso!") }));
    // The conciliation grid is on tab 0 while the screen opens on tab 1; it has to be the shown
    // tab before it is clicked and grabbed.
    tela.PageControl->setCurrentIndex(0);
    QTableView &grade = *tela.GridConcilia;
    ASSERT_GE(grade.model()->rowCount(), 3);
    const int sequencial = colunaDoCampo(grade, QStringLiteral("SEQUENCIAL"));
    const int descricao = colunaDoCampo(grade, QStringLiteral("DESCRICAO"));
    const int valor = colunaDoCampo(grade, QStringLiteral("VALOR"));
    ASSERT_GE(sequencial, 0);
    // Makes row 1 current. It is the second record, which would be white, so orange there can only
    // come from the current cell.
    clicaCelula(grade, 1, descricao);
    QCoreApplication::processEvents();
    const QImage imagem = grade.viewport()->grab().toImage();
    const auto cor = [&](int linha, int coluna) {
        const QRect area = grade.visualRect(grade.model()->index(linha, coluna));
        // visualRect is in viewport coordinates, the same as the picture's. Two pixels in from the
        // top left corner lie inside the cell but away from its text, so the background is read.
        return imagem.pixelColor(area.left() + 2, area.top() + 2);
    };
    const QColor verdeClaro(0xEA, 0xF4, 0xEA);
    const QColor laranja(0xF7, 0xDE, 0x9C);
    // Row 0 is record 1 and row 2 is record 3, both odd and so light green; rows count from 0,
    // records from 1.
    EXPECT_EQ(cor(0, descricao), verdeClaro);
    EXPECT_EQ(cor(2, valor), verdeClaro);
    EXPECT_EQ(cor(0, sequencial), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(cor(1, descricao), laranja);
    EXPECT_EQ(cor(1, valor), laranja);
    // The orange of the current row also wins over the sequence column's own green.
    EXPECT_EQ(cor(1, sequencial), laranja);
    EXPECT_EQ(cor(2, descricao), cor(0, descricao));
    EXPECT_NE(cor(1, descricao), verdeClaro);
}

TEST_F(ConciliacaoTest, TheScreenSavesTheRegularizationChosenWithItsNote)
{
    // The rows come up in the grid as 3001, 3002 and 3003, pointing at items 12, 13 and 11. The
    // note belongs to DB 1 but has the origin 'P' and key '22' of regularization 3002, so a save
    // that looked it up without the DB would overwrite it.
    installation.load(QStringLiteral(
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, ORIGEM, REG_ORIGEM, DATAREF)"
        " VALUES (3001, 2, 12, 1, 'P', 21, '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, ORIGEM, REG_ORIGEM, DATAREF)"
        " VALUES (3002, 2, 13, 1, 'P', 22, '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, ORIGEM, REG_ORIGEM, DATAREF)"
        " VALUES (3003, 2, 11, 1, 'P', 5, '2026-03-31');\n"
        "INSERT INTO NOTA_EXPLICATIVA (PK_NOTA_EXPLICATIVA, DB, ORIGEM, CHAVE, DESCR_NOTA)"
        " VALUES (1002, 1, 'P', '22', 'NOTA DE OUTRO BANCO');\n"));
    relationships::TFrmConcilia_Novo tela(dm);
    tela.show();
    tela.ComboMES->setCurrentIndex(3);
    Q_EMIT tela.ComboMES->activated(3);
    ASSERT_EQ(tela.GridReg->model()->rowCount(), 3);
    QTest::mouseClick(tela.BtnAlterarReg, Qt::LeftButton);

    // The regularization of item 11 shows its item below and keeps its number.
    clicaCelula(*tela.GridReg, 2);
    EXPECT_EQ(tela.DBGrid2->model()->rowCount(), 1);
    const int numero = colunaDoCampo(*tela.GridReg, QStringLiteral("SEQ_CONCILIA"));
    EXPECT_FALSE(tela.GridReg->model()->flags(tela.GridReg->model()->index(2, numero)) & Qt::ItemIsEditable);

    // The second one has no item: its number and its note are typed in.
    ASSERT_TRUE(digitaNaCelula(*tela.GridReg, 1, QStringLiteral("SEQ_CONCILIA"), QStringLiteral("77")));
    // Neither 13 nor the typed 77 matches an item, so the grid below stays empty.
    EXPECT_EQ(tela.DBGrid2->model()->rowCount(), 0);
    ASSERT_TRUE(
        digitaNaCelula(*tela.GridReg, 1, QStringLiteral("NOTA_EXPLICATIVA"), QStringLiteral("CHEQUE DEVOLVIDO")));
    EXPECT_EQ(tela.GridReg->currentIndex().row(), 1);
    // Leaves the edited row before saving: what was typed in row 1 must be stored although row 0
    // is now the current one.
    clicaCelula(*tela.GridReg, 0);
    QTest::mouseClick(tela.BtnConfirma, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Salvo com sucesso!") });
    // Only 3002 has changed. The rows that were merely clicked keep their numbers and get no note.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PK_REGULARIZACAO_QZ, SEQ_CONCILIA, NOTA_EXPLICATIVA FROM REGULARIZACAO_QZ"
                                    " ORDER BY 1")),
        (QStringList {
            QStringLiteral("3001|12|"), QStringLiteral("3002|77|CHEQUE DEVOLVIDO"), QStringLiteral("3003|11|") }));
    // The other database's note of the same launch is left as it was.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, ORIGEM, CHAVE, DESCR_NOTA FROM NOTA_EXPLICATIVA WHERE CHAVE = '22'"
                                    " ORDER BY DB")),
        (QStringList { QStringLiteral("1|P|22|NOTA DE OUTRO BANCO"), QStringLiteral("2|P|22|CHEQUE DEVOLVIDO") }));
}

TEST_F(ConciliacaoTest, ClosingTheChildWindowTakesItsFrame)
{
    QMdiArea area;
    // addSubWindow wraps the screen in a frame owned by the area. With WA_DeleteOnClose on the
    // frame, closing must remove both, not leave an empty frame behind.
    area.addSubWindow(new relationships::TFrmConcilia_Novo(dm))->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    ASSERT_EQ(area.subWindowList().size(), 1);
    auto *tela = area.findChild<relationships::TFrmConcilia_Novo *>();
    QTest::mouseClick(tela->BtnFechar, Qt::LeftButton);
    // Deletion on close is only posted as an event, so it is carried out here before the list is
    // looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

namespace {

// Records, for each message, whether a wait window was on the screen, and counts the wait windows shown.
class DialogosComAguarde : public testsupport::RecordingDialogs, public QObject
{
public:
    // A filter on the application object sees the events of all widgets in this thread, so the
    // wait window is noticed without the test holding a pointer to it. The destructor takes it off
    // again.
    DialogosComAguarde() { qApp->installEventFilter(this); }
    ~DialogosComAguarde() override { qApp->removeEventFilter(this); }

    // One entry for each message, in the order in which they were presented.
    QList<bool> aguardeNaMensagem;
    int aguardesMostrados = 0;

protected:
    Button present(const platform::ui::Message &mensagem) override
    {
        // The look at the windows comes before the base class records and answers the message, so
        // it tells what was on the screen when the box came up. topLevelWidgets() also lists
        // hidden windows, hence isVisible().
        bool visivel = false;
        for (QWidget *janela : QApplication::topLevelWidgets())
            visivel = visivel || (qobject_cast<Tfrmaguarde *>(janela) && janela->isVisible());
        aguardeNaMensagem << visivel;
        return RecordingDialogs::present(mensagem);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && qobject_cast<Tfrmaguarde *>(objeto))
            ++aguardesMostrados;
        // False passes the event on to its receiver; the filter only counts.
        return false;
    }
};

} // namespace

TEST_F(ConciliacaoTest, TheWaitWindowIsUpWhileTheMonthIsGeneratedAndGoneForTheResult)
{
    DialogosComAguarde dialogos;
    // Puts dialogos in the place of the fixture's recorder for this test, so answers are queued
    // and texts read there. It is declared after dialogos and thus ends before it.
    platform::ui::ScopedDialogs instalados(dialogos);
    relationships::TFrmConcilia_Novo tela(dm);
    tela.show();
    tela.ComboMES->setCurrentIndex(3);
    Q_EMIT tela.ComboMES->activated(3);
    dialogos.queueAnswer(Button::Yes);
    QTest::mouseClick(tela.BtnGerarConc, Qt::LeftButton);
    ASSERT_EQ(dialogos.texts(),
        (QStringList { QStringLiteral("Deseja realmente gerar os registros."),
            QStringLiteral("Dados da Conciliação Gerados com Sucesso!"),
            QStringLiteral("Conciliação Travada com Sucesso!") }));
    // Covers all three messages: the question comes before the wait window and the results after
    // it. The count below is needed too, as a window that never appeared would also pass this
    // line.
    EXPECT_FALSE(dialogos.aguardeNaMensagem.contains(true));
    EXPECT_EQ(dialogos.aguardesMostrados, 1);
}

// The generation lets events through while its wait window is up: a second "Gerar" then starts no generation inside
// the first, and the month holds its rows once.
TEST_F(ConciliacaoTest, ASecondGenerateClickedDuringTheGenerationIsIgnored)
{
    relationships::TFrmConcilia_Novo tela(dm);
    tela.show();
    tela.ComboMES->setCurrentIndex(3);
    Q_EMIT tela.ComboMES->activated(3);
    installation.dialogs.queueAnswer(Button::Yes);
    QTest::mouseClick(tela.BtnGerarConc, Qt::LeftButton);
    // One undisturbed generation gives the rows and messages that the disturbed one must match.
    // Generating the same month again therefore replaces its rows instead of adding to them.
    const QStringList umaVez = conciliacao();
    ASSERT_FALSE(umaVez.isEmpty());
    const QStringList mensagens = installation.dialogs.texts();

    installation.dialogs.clear();
    // Answered yes, should the second click ask.
    installation.dialogs.queueAnswer(Button::Yes);
    installation.dialogs.queueAnswer(Button::Yes);
    int cliquesNoMeio = 0;
    // A zero timer fires when events are next processed, which here happens inside the generation
    // started by the click below. The counter proves that the inner click took place; without it
    // the test could pass with nothing tried.
    QTimer::singleShot(0, &tela, [&] {
        ++cliquesNoMeio;
        QTest::mouseClick(tela.BtnGerarConc, Qt::LeftButton);
    });
    QTest::mouseClick(tela.BtnGerarConc, Qt::LeftButton);
    EXPECT_EQ(cliquesNoMeio, 1);
    // The same messages as before mean one question and one pair of results, so the inner click
    // asked nothing.
    EXPECT_EQ(installation.dialogs.texts(), mensagens);
    EXPECT_EQ(conciliacao(), umaVez);
    EXPECT_EQ(tela.GridConcilia->model()->rowCount(), 5);
}

// In the main window's workspace the generation lets the main window's events through as well: its button that
// opens another screen would close and delete this one under its generation. The button waits for the work.
TEST_F(ConciliacaoTest, TheMainWindowsButtonsWaitForTheGenerationOfTheScreenInItsWorkspace)
{
    // The login and the DB are those handed to the main window in the variables below.
    installation.load(QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN) VALUES (-1, 2, 'X', 'MASTER');"));
    // These files go into the program folder before the main window is built, since the window can
    // end itself while opening, which is checked after show().
    for (const auto &[programa, versao] :
        { std::pair { "TabelasAuxiliares.exe", std::array<quint16, 4> { 8, 0, 0, 183 } },
            std::pair { "Diario.exe", std::array<quint16, 4> { 8, 2, 116, 445 } } }) {
        QFile arquivo(core::hostEnvironment().programFolder + QString::fromLatin1(programa));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(tools::peImageWithVersion(versao));
    }
    QTemporaryDir registro;
    AmbientePrincipal ambiente;
    ambiente.variaveis.insert(QStringLiteral("KAVOQZ_USUARIO_LOGIN"), QStringLiteral("MASTER"));
    ambiente.variaveis.insert(QStringLiteral("KAVOQZ_DB"), QStringLiteral("2"));
    ambiente.pastaPrograma = core::hostEnvironment().programFolder;
    // The window's settings go to an INI file in a temporary folder. The lambda keeps its own copy
    // of the path, but the folder exists only as long as registro does.
    ambiente.registro = [arquivo = registro.filePath(QStringLiteral("MIRU8.ini"))] {
        return std::make_unique<QSettings>(arquivo, QSettings::IniFormat);
    };
    // The list of screens outlives a test, so it is emptied before registering and again at the
    // end.
    core::limpaRegistroTelas();
    relationships::registerScreensRegisters();
    core::ApplicationContext contexto;
    contexto.create({ QStringLiteral("kavoqz") }, core::janelaPrincipal(ambiente));
    TFrmPrincipalQZ &janela = *core::FrmPrincipalQZ(contexto);
    janela.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(janela.encerradoNaAbertura()) << installation.dialogs.texts().join(u'\n').toStdString();
    QAbstractButton *botao = janela.botao(QStringLiteral("Conciliação e Regularização"));
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_EQ(janela.mdiArea()->subWindowList().size(), 1);
    // A QPointer turns null when the screen is deleted, so the checks below can tell whether it is
    // still there without touching a dangling pointer.
    const QPointer tela
        = qobject_cast<relationships::TFrmConcilia_Novo *>(janela.mdiArea()->subWindowList().first()->widget());
    ASSERT_TRUE(tela);
    tela->ComboMES->setCurrentIndex(3);
    Q_EMIT tela->ComboMES->activated(3);

    // The month generated once, as it stands when nothing comes in between.
    installation.dialogs.queueAnswer(Button::Yes);
    QTest::mouseClick(tela->BtnGerarConc, Qt::LeftButton);
    const QStringList umaVez = conciliacao();
    ASSERT_FALSE(umaVez.isEmpty());
    const QStringList mensagens = installation.dialogs.texts();

    installation.dialogs.clear();
    installation.dialogs.queueAnswer(Button::Yes);
    bool aguardeNoClique = false;
    // Runs inside the generation. It first notes whether the wait window is up, which proves the
    // moment is right, and then clicks the button that would replace this screen.
    QTimer::singleShot(0, tela, [&] {
        for (QWidget *outra : QApplication::topLevelWidgets())
            aguardeNoClique = aguardeNoClique || (qobject_cast<Tfrmaguarde *>(outra) && outra->isVisible());
        QTest::mouseClick(botao, Qt::LeftButton);
        // A closed child window goes as soon as the event loop gets to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    QTest::mouseClick(tela->BtnGerarConc, Qt::LeftButton);
    EXPECT_TRUE(aguardeNoClique);
    // Has to stop the test on failure, as the following lines use the screen through this pointer.
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(janela.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(installation.dialogs.texts(), mensagens);
    EXPECT_EQ(conciliacao(), umaVez);
    EXPECT_EQ(tela->GridConcilia->model()->rowCount(), 5);

    // Once the work has ended the button opens its screen in place of this one.
    QTest::mouseClick(botao, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same button now takes effect: the old screen is gone and the one window left holds a new
    // one of the same class.
    EXPECT_TRUE(tela.isNull());
    ASSERT_EQ(janela.mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(qobject_cast<relationships::TFrmConcilia_Novo *>(janela.mdiArea()->subWindowList().first()->widget()));
    core::limpaRegistroTelas();
}
