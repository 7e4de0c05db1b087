/*
 * Exercises the MSC relation screen from the key press to the stored row: the look-up, the
 * only-unrelated view, the save, the automatic run, the file exchange and closing with changes
 * pending. Dialogs the user would answer are reached through function members such as
 * executaPesquisa, which the tests replace before the key or click that calls them. Outcomes are
 * read from the page in memory, from the database and from the messages. The last tests run on a
 * server of their own and interrupt the save at its commit, when the client cannot know whether
 * the data was stored.
 */
#include "frozencommit.h"
#include "relmatrizteste.h"
#include "servidorproprio.h"

#include "aguardesvistos.h"
#include "firebirdserver.h"
#include "relationships/gui/ulistagensmsc.h"
#include "relationships/gui/urelmatriz.h"
#include "testsupport.h"
#include "testthread.h"

#include "controls/dbgridconsulta.h"
#include "core/data/gravacaoincerta.h"
#include "platform/db/transaction.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <optional>

TEST_F(RelMatrizTest, TheScreenShowsThePlanPageAndAssignsTheLookUpsChoice)
{
    relationships::TFRelMatriz tela(*core::dm());
    QString titulo;
    QString codigoProposto;
    // Takes the place of the dialog's run. The look-up arrives already filled, so its title and
    // proposed code can be noted; locate then puts its list on the wanted row, and the result
    // stands for the user's answer: true confirms that row, false cancels.
    tela.executaPesquisa = [&](relationships::TfListagensMSC &pesquisa) {
        titulo = pesquisa.pNome->text();
        codigoProposto = pesquisa.edCodigo->text();
        return pesquisa.lista().cdsDados.locate(
            QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("11111010001")) });
    };
    tela.show();
    EXPECT_TRUE(tela.PageControl->isTabVisible(0));
    // Bounded by numeroPaginas, so a page added later is checked as well.
    for (int pagina = 1; pagina < MscRelationship::numeroPaginas; ++pagina)
        EXPECT_FALSE(tela.PageControl->isTabVisible(pagina)) << pagina;
    EXPECT_EQ(tela.StatusBar->text(), QStringLiteral("5 Registro encontrados..."));
    // The written column comes first.
    const QTableView &grade = *tela.grades.at(0);
    // logicalIndex turns the first visible position into the model's column, since a header may
    // show columns in another order than the model holds them.
    EXPECT_EQ(grade.model()->headerData(grade.horizontalHeader()->logicalIndex(0), Qt::Horizontal).toString(),
        QStringLiteral("Código MSC [F2]"));

    // Four of the five accounts have no relation; the one assigned below leaves three.
    tela.CkSemRelacionamento->click();
    EXPECT_EQ(tela.StatusBar->text(), QStringLiteral("4 Registro encontrados..."));
    // F2 assigns to the row the data set stands on, here 111110100, the first one left by the
    // filter.
    tela.relacao().cds(MscRelationship::Plano).first();
    QTest::keyClick(tela.grades.at(0), Qt::Key_F2);
    EXPECT_EQ(titulo, QStringLiteral("PLANO DE CONTAS"));
    EXPECT_EQ(codigoProposto, QStringLiteral("111110100"));
    EXPECT_EQ(plano(tela.relacao(), QStringLiteral("111110100")), QStringLiteral("11111010001"));
    // The row left the only-unrelated view at once.
    EXPECT_EQ(tela.StatusBar->text(), QStringLiteral("3 Registro encontrados..."));

    // Leaving with No discards the change.
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_TRUE(tela.close());
    // The stored value comes as two parts around a slash. A lone slash means that both are empty;
    // a save would have left a text beginning with 11111010001/.
    EXPECT_EQ(gravado(2, QStringLiteral("111110100")), QStringLiteral("/"));
}

// In the look-up, Enter on the grid confirms the row the user clicked, as a double click does.
TEST_F(RelMatrizTest, EnterOnTheLookUpsGridConfirmsTheClickedRow)
{
    relationships::TFRelMatriz tela(*core::dm());
    QString escolhido;
    tela.executaPesquisa = [&](relationships::TfListagensMSC &pesquisa) {
        // exec() below runs an event loop of its own and returns when the dialog closes. The
        // user's input is therefore queued first and carried out inside that loop, with the dialog
        // open.
        QTimer::singleShot(0, [&] {
            QTableView *grade = pesquisa.DBGrid1;
            ASSERT_GE(grade->model()->rowCount(), 2);
            QTest::mouseClick(
                grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 0)).center());
            // Noted between the click and Enter, so the code assigned in the end can be compared
            // with the row that was clicked.
            escolhido = pesquisa.lista().cdsDados.fieldValue(QStringLiteral("CODIGO")).toString();
            QTest::keyClick(grade, Qt::Key_Return);
            // If Enter did not close the dialog, this does, so that exec() returns and the checks
            // fail instead of the test hanging.
            if (pesquisa.isVisible())
                pesquisa.reject();
        });
        return pesquisa.exec() == QDialog::Accepted;
    };
    tela.show();
    tela.relacao().cds(MscRelationship::Plano).first();
    QTest::keyClick(tela.grades.at(0), Qt::Key_F2);
    ASSERT_FALSE(escolhido.isEmpty());
    EXPECT_TRUE(tela.relacao().temAlteracoes());
    EXPECT_EQ(plano(tela.relacao(), QStringLiteral("111110100")), escolhido);
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_TRUE(tela.close());
}

TEST_F(RelMatrizTest, LeavingWithAFailedSaveKeepsTheScreenOpen)
{
    // The trigger raises an exception on each update of the relation table, so the assignment
    // succeeds in the screen and the save fails in the database. SET TERM makes ^ the end of a
    // statement while the trigger is read, because its body contains semicolons.
    installation.load(QStringLiteral("CREATE EXCEPTION E_RECUSADO 'conta recusada';\n"
                                     "GRANT USAGE ON EXCEPTION E_RECUSADO TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER MATRIZ_BU FOR CONPLA_KAVO_MATRIZ BEFORE UPDATE AS BEGIN\n"
                                     "  EXCEPTION E_RECUSADO; END^\n"
                                     "SET TERM ; ^\n"));
    relationships::TFRelMatriz tela(*core::dm());
    // Cancelled: nothing is assigned.
    tela.executaPesquisa = [](relationships::TfListagensMSC &) { return false; };
    tela.show();
    QTest::keyClick(tela.grades.at(0), Qt::Key_F2);
    EXPECT_FALSE(tela.relacao().temAlteracoes());
    // Confirms whichever row the list stands on, provided there is one.
    tela.executaPesquisa = [](relationships::TfListagensMSC &pesquisa) { return !pesquisa.lista().vazia(); };
    QTest::keyClick(tela.grades.at(0), Qt::Key_F2);
    ASSERT_TRUE(tela.relacao().temAlteracoes());

    // Yes asks for the save, which the trigger refuses. close() must then return false and keep
    // the change pending, or the user's work would be lost with the window.
    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_FALSE(tela.close());
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(tela.relacao().temAlteracoes());
    EXPECT_EQ(installation.dialogs.newTexts(),
        QStringList {
            QStringLiteral("Erro ao salvar, tente novamente, se o problema persistir contate seu suporte técnico.") });
    // The change is still pending, so closing asks again; No gives it up and lets the window go.
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_TRUE(tela.close());
    EXPECT_EQ(installation.dialogs.texts().last(),
        QStringLiteral("Existem dados sem gravar. Deseja gravar antes de fechar ?"));
}

// The save and the automatic run let events through while their wait window is up: a second click on the button
// then starts nothing inside the first.
TEST_F(RelMatrizTest, ASecondClickDuringTheSaveOrTheAutomaticRunIsIgnored)
{
    using relationships::TFRelMatriz;
    // One case for each button. The button is a pointer to member because every turn of the loop
    // builds a new screen, and textos is the exact list of messages of one run, so a second run
    // inside the first would show as repeated texts.
    struct Caso
    {
        const char *nome;
        QPushButton *TFRelMatriz::*botao;
        QStringList textos;
    };
    const Caso casos[] = {
        { "Salvar", &TFRelMatriz::BtnSalvar, { QStringLiteral("Relacionamentos salvos com sucesso.") } },
        { "Relacionar", &TFRelMatriz::BitRelacionar,
            { QStringLiteral("Mesmo usando o correlacionamento automático, \ras contas deverão ser verificadas se "
                             "estão \rcorrelacionadas corretamente."),
                QStringLiteral("Relacionamento automático executado com sucesso.") } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFRelMatriz tela(*core::dm());
        tela.executaPesquisa = [](relationships::TfListagensMSC &pesquisa) {
            return pesquisa.lista().cdsDados.locate(
                QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("11111010001")) });
        };
        tela.show();
        QTest::keyClick(tela.grades.at(0), Qt::Key_F2);
        ASSERT_TRUE(tela.relacao().temAlteracoes());
        installation.dialogs.clear();
        // Created after the look-up has been used, so the count checked below covers the button's
        // run alone.
        AguardesVistos aguardes;
        QPushButton *botao = tela.*caso.botao;
        int cliquesNoMeio = 0;
        // Waits in the event queue until the first click's handler lets events through. The count
        // of 1 checked right after the outer click shows that this one really arrived in the
        // middle; without it the test could pass with no second click at all.
        QTimer::singleShot(0, &tela, [&] {
            ++cliquesNoMeio;
            QTest::mouseClick(botao, Qt::LeftButton);
        });
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(cliquesNoMeio, 1);
        EXPECT_EQ(aguardes.mostrados, 1);
        EXPECT_EQ(installation.dialogs.texts(), caso.textos);
        // The stored row is compared for the save; the automatic run is judged by its messages and
        // its one wait window.
        if (caso.botao == &TFRelMatriz::BtnSalvar) {
            EXPECT_TRUE(gravado(2, QStringLiteral("111110100")).startsWith(QStringLiteral("11111010001/")));
        }
    }
}

// A save refused because another user changed the row reads the page again: the grid shows it with its columns.
TEST_F(RelMatrizTest, APageReadAgainAfterARefusedSaveKeepsItsColumns)
{
    relationships::TFRelMatriz tela(*core::dm());
    tela.executaPesquisa = [](relationships::TfListagensMSC &pesquisa) {
        return pesquisa.lista().cdsDados.locate(
            QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("11111010001")) });
    };
    tela.show();
    tela.relacao().cds(MscRelationship::Plano).first();
    QTest::keyClick(tela.grades.at(0), Qt::Key_F2);
    ASSERT_TRUE(tela.relacao().temAlteracoes());
    // Plays the other user: the row changes on another connection after the screen has read it and
    // before it saves. The value 199999999 differs from what the screen read and from the
    // 11111010001 it is about to write, so the later check can tell a page read again from either.
    installation.ownerConnection()->execute(QStringLiteral(
        "UPDATE CONPLA_KAVO_MATRIZ SET CONTA_MATRIZ = '199999999' WHERE DB = 2 AND BALCO = '111110100'"));
    // Found by its caption among the screen's buttons; null remains if none carries it, and the
    // assertion stops the test before the click.
    QPushButton *salvar = nullptr;
    for (QPushButton *botao : tela.findChildren<QPushButton *>()) {
        if (botao->text() == u"Salvar")
            salvar = botao;
    }
    ASSERT_NE(salvar, nullptr);
    installation.dialogs.clear();
    QTest::mouseClick(salvar, Qt::LeftButton);

    const QList<platform::ui::Message> &mensagens = installation.dialogs.messages();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.at(0).text,
        QStringLiteral("Erro ao salvar, tente novamente, se o problema persistir contate seu suporte técnico."));
    // The main text is the same as for any failed save; the detail is what tells the user that the
    // page was read again.
    EXPECT_TRUE(mensagens.at(0).detail.contains(QStringLiteral("A página \"Plano\" foi lida novamente")))
        << mensagens.at(0).detail.toStdString();
    // Reading the page again dropped the local assignment, so nothing is pending and the row shows
    // the other user's 199999999.
    EXPECT_FALSE(tela.relacao().temAlteracoes());
    EXPECT_EQ(plano(tela.relacao(), QStringLiteral("111110100")), QStringLiteral("199999999"));
    const QTableView &grade = *tela.grades.at(0);
    EXPECT_EQ(grade.model()->headerData(grade.horizontalHeader()->logicalIndex(0), Qt::Horizontal).toString(),
        QStringLiteral("Código MSC [F2]"));
    EXPECT_EQ(tela.StatusBar->text(), QStringLiteral("5 Registro encontrados..."));
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_TRUE(tela.close());
}

// The export's wait window is up before its file dialog; the import shows one once its file is chosen.
TEST_F(RelMatrizTest, ExportAndImportRunUnderTheWaitWindow)
{
    relationships::TFRelMatriz tela(*core::dm());
    tela.executaPesquisa = [](relationships::TfListagensMSC &pesquisa) {
        return pesquisa.lista().cdsDados.locate(
            QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("11111010001")) });
    };
    tela.show();
    QTest::keyClick(tela.grades.at(0), Qt::Key_F2);
    // The folder is deleted together with its files when pasta goes out of scope, so it has to
    // last until the import has read the file.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("plano.xml"));
    AguardesVistos aguardes;
    // Starts at -1 so that a callback never called differs from one called with no wait window
    // shown. The value is taken at the moment the file dialog would open.
    int aguardesNoDialogo = -1;
    tela.escolheArquivoExportacao = [&](const QString &) {
        aguardesNoDialogo = aguardes.mostrados;
        return arquivo;
    };
    installation.dialogs.clear();
    QTest::mouseClick(tela.BntExportar, Qt::LeftButton);
    EXPECT_EQ(aguardesNoDialogo, 1);
    EXPECT_EQ(aguardes.mostrados, 1);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Exportado Com Sucesso!") });

    // Cancelled: nothing written, and the wait window gone with the dialog.
    tela.escolheArquivoExportacao = [](const QString &) { return QString(); };
    QTest::mouseClick(tela.BntExportar, Qt::LeftButton);
    EXPECT_EQ(aguardes.mostrados, 2);

    // The counts run on through the test: 1 after the export, 2 after the cancelled one, still 2
    // when the import asks for its file, and 3 once it has run.
    int aguardesAntes = -1;
    tela.escolheArquivoImportacao = [&] {
        aguardesAntes = aguardes.mostrados;
        return arquivo;
    };
    QTest::mouseClick(tela.BntImportar, Qt::LeftButton);
    EXPECT_EQ(aguardesAntes, 2);
    EXPECT_EQ(aguardes.mostrados, 3);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Arquivo Importado Com Sucesso!") });
    EXPECT_EQ(plano(tela.relacao(), QStringLiteral("111110100")), QStringLiteral("11111010001"));
}

namespace {

// The screen over that server, the central module connected with the program's bounds on an answer a fifth as
// long: it gives up on a commit to a server that stopped answering after 7 s.
class RelMatrizCongelada : protected ServidorProprio, public RelMatrizTest
{
protected:
    // Bases are built in the order of the class head, so ServidorProprio exists before ini() is
    // passed to RelMatrizTest. With the two swapped, the path would be asked of a base not yet
    // constructed.
    RelMatrizCongelada()
        : RelMatrizTest(ini())
    {
    }

    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so without a server the fixture is not prepared and the
        // test body does not run. TearDown is still called and has to cope with that.
        if (!servidor)
            GTEST_SKIP() << servidor.whyNot();
        RelMatrizTest::SetUp();
    }

    // The bounds a fifth as long on the connection the screen works on.
    static void limita() { testsupport::reopenWithShortAnswerBounds(core::dm()->Conexao); }

    // Runs `acao` with the server frozen at its first commit (see testsupport::freezeAtCommit).
    void congelaNoCommit(const std::function<void()> &acao)
    {
        // Dereferences servidor, which SetUp has checked: no test body runs without it. The action
        // must contain the commit, here the click on the save button.
        testsupport::freezeAtCommit(*servidor, core::dm()->Conexao, acao);
    }

    // The relation of database 2's account as the server holds it, read on a connection of its own.
    QString armazenado(const QString &balco) const
    {
        // Copies the installation's parameters and puts the server's address before the path, as
        // address:path. A separate connection shows what was committed and does not depend on the
        // state in which the interrupted save left the screen's own.
        platform::db::ConnectionParams outra = installation.database().params();
        outra.database = servidor->address() + u':' + installation.database().path();
        platform::db::Connection leitura(outra);
        // COALESCE turns a null relation into an empty text, so an account without a relation
        // reads as empty, while an account that is not there gives <sem linha> and cannot be
        // mistaken for it.
        const platform::db::Rows linhas = leitura.select(
            QStringLiteral("SELECT COALESCE(CONTA_MATRIZ, '') FROM CONPLA_KAVO_MATRIZ WHERE DB = 2 AND BALCO = '%1'")
                .arg(balco));
        return linhas.empty() ? QStringLiteral("<sem linha>") : linhas.front().front().toString();
    }
};

} // namespace

// The save of a relation made on the second unrelated row: told as possibly stored, its page read again as the
// server holds it with the only-unrelated view kept, and nothing left pending.
TEST_F(RelMatrizCongelada, ASaveWhoseCommitWasNotConfirmedMayHaveBeenStoredAndThePageIsReadAgain)
{
    relationships::TFRelMatriz tela(*core::dm());
    tela.executaPesquisa = [](relationships::TfListagensMSC &pesquisa) {
        return pesquisa.lista().cdsDados.locate(
            QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("11111020001")) });
    };
    tela.show();
    tela.CkSemRelacionamento->click();
    ASSERT_EQ(tela.StatusBar->text(), QStringLiteral("4 Registro encontrados..."));
    QTableView *grade = tela.grades.at(0);
    // Clicks the centre of the cell in row 1, column 1, in viewport coordinates. The click has to
    // move the data set as well, for F2 works on its current row; the next check confirms that it
    // stands on 111110200.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 1)).center());
    const QString balco = tela.relacao().cds(MscRelationship::Plano).fieldValue(QStringLiteral("BALCO")).toString();
    ASSERT_EQ(balco, QStringLiteral("111110200"));
    QTest::keyClick(grade, Qt::Key_F2);
    ASSERT_TRUE(tela.relacao().temAlteracoes());
    installation.dialogs.clear();
    // Done last before the save, so the page has been read and the relation made over the
    // connection as it was first opened.
    limita();

    congelaNoCommit([&] { QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton); });
    ASSERT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("A gravação pode ter sido armazenada: o servidor deixou de responder antes de "
                                     "confirmá-la. Os dados foram lidos novamente; confira-os antes de alterar de "
                                     "novo.") });
    EXPECT_FALSE(installation.dialogs.messages().last().detail.isEmpty());
    EXPECT_FALSE(tela.relacao().temAlteracoes());
    // Both outcomes are possible here, so the test asks the server and derives the rest from its
    // answer. If nothing was stored, the account is still among the four unrelated rows; if
    // 11111020001 was stored, it has left them and three remain. Another value would be an error.
    const QString guardado = armazenado(balco);
    EXPECT_TRUE(guardado.isEmpty() || guardado == u"11111020001") << guardado.toStdString();
    EXPECT_EQ(plano(tela.relacao(), balco), guardado);
    EXPECT_TRUE(tela.CkSemRelacionamento->isChecked());
    EXPECT_EQ(tela.StatusBar->text(),
        guardado.isEmpty() ? QStringLiteral("4 Registro encontrados...") : QStringLiteral("3 Registro encontrados..."));
    // No answer is queued: with nothing pending, closing must not ask.
    EXPECT_TRUE(tela.close());
}

// The same save with each outcome forced in its own case: the page read again shows what the server holds, the
// only-unrelated view kept.
TEST_F(RelMatrizCongelada, ASaveWhoseAnswerIsLostShowsWhatTheServerHolds)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    // armazenado is what the server must hold after the save, and status the count that follows
    // from it. The order matters: both cases begin with account 111110200 unrelated and four rows
    // in the view, and the case that stores the relation leaves three, so it has to come last.
    const struct
    {
        const char *nome;
        Answer resposta;
        QString armazenado;
        QString status;
    } casos[] {
        { "not stored", Answer::LostUnstored, QString(), QStringLiteral("4 Registro encontrados...") },
        { "stored", Answer::StoredThenLost, QStringLiteral("11111020001"),
            QStringLiteral("3 Registro encontrados...") },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        relationships::TFRelMatriz tela(*core::dm());
        tela.executaPesquisa = [](relationships::TfListagensMSC &pesquisa) {
            return pesquisa.lista().cdsDados.locate(
                QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("11111020001")) });
        };
        tela.show();
        tela.CkSemRelacionamento->click();
        ASSERT_EQ(tela.StatusBar->text(), QStringLiteral("4 Registro encontrados..."));
        QTableView *grade = tela.grades.at(0);
        QTest::mouseClick(
            grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 1)).center());
        const QString balco = tela.relacao().cds(MscRelationship::Plano).fieldValue(QStringLiteral("BALCO")).toString();
        ASSERT_EQ(balco, QStringLiteral("111110200"));
        QTest::keyClick(grade, Qt::Key_F2);
        ASSERT_TRUE(tela.relacao().temAlteracoes());
        installation.dialogs.clear();
        {
            // Exists just for the save, so the reads after this block get their answers.
            testsupport::LostCommitAnswer perdida(caso.resposta);
            QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
            // A single commit shows that the save was not repeated by itself after its answer was
            // lost.
            EXPECT_EQ(perdida.commits(), 1);
        }
        ASSERT_EQ(installation.dialogs.texts(), QStringList { core::mensagemGravacaoIncerta(true) });
        EXPECT_FALSE(installation.dialogs.messages().last().detail.isEmpty());
        EXPECT_FALSE(tela.relacao().temAlteracoes());
        // The server and the page are compared with the same expected value, so a page still
        // showing the unsaved choice fails in the first case.
        EXPECT_EQ(armazenado(balco), caso.armazenado);
        EXPECT_EQ(plano(tela.relacao(), balco), caso.armazenado);
        EXPECT_TRUE(tela.CkSemRelacionamento->isChecked());
        EXPECT_EQ(tela.StatusBar->text(), caso.status);
        EXPECT_TRUE(tela.close());
    }
}
