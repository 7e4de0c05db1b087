/*
 * Exercises the account relationship module and its screens: the exchange file, the code pickers,
 * typing in the grid, the save and the status panels. Some tests drive an AccountRelationship
 * directly, others open TFPlanoContas over core::dm() and look into its module through modulo().
 * Results are read from the module's cache, from a second module that loads the list afresh, and
 * from the messages gathered by installation.dialogs. The answer to a question has to be queued
 * before the click that raises it, and clear() goes before a check that compares the whole list of
 * texts. The last test uses no fixture and checks the screen registry.
 */
#include "relacionamentoplanoteste.h"
#include "screenfit.h"
#include "windowmanager.h"

#include "aguardesvistos.h"
#include "cliquegrade.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "enternascaixas.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/uparametros.h"
#include "relationships/gui/uplanocontas.h"
#include "relationships/gui/useletores.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The first module is never saved, so the exported file must take the new pair from its cache. The
// second module loads the stored list and can show the code in its first row just because Importa
// put it there.
TEST_F(PlanoContasTest, ExportAndImportRoundTrip)
{
    const QString arquivo = installation.dataFolder() + QStringLiteral("plano.xml");
    {
        AccountRelationship modulo(*core::dm());
        modulo.CarregaRelacionamento();
        relaciona(modulo, QStringLiteral("11111010100"), QStringLiteral("1.1.1.1.1.01.01"));
        modulo.Exporta(arquivo);
        const QString quebra = core::RetornaQuebraLinha();
        EXPECT_EQ(installation.dialogs.texts(),
            QStringList { QStringLiteral("Arquivo:") + quebra + quebra + arquivo + quebra + quebra
                + QStringLiteral("Salvo com Sucesso!") });
    }
    // The file is read back as a plain data set, without the module, to pin the field names BALCO
    // and SIGFIS and the order of the rows. Three are expected: the pair made above and two that
    // the list already held.
    platform::data::ClientDataSet troca;
    troca.loadFromFile(arquivo);
    QStringList linhas;
    for (troca.first(); !troca.eof(); troca.next())
        linhas << troca.fieldByName(QStringLiteral("BALCO")).asString() + u'|'
                + troca.fieldByName(QStringLiteral("SIGFIS")).asString();
    EXPECT_EQ(linhas,
        (QStringList { QStringLiteral("11111010100|1.1.1.1.1.01.01"), QStringLiteral("11111010200|1.1.1.1.1.03.00"),
            QStringLiteral("22222|8.8.8") }));

    // Drops the export's message, since the next check compares the complete list of texts.
    installation.dialogs.clear();
    AccountRelationship modulo(*core::dm());
    modulo.CarregaRelacionamento();
    modulo.Importa(arquivo);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Operação Concluída com Sucesso!") });
    EXPECT_EQ(cache(modulo).front(), QStringLiteral("11111010100|1.1.1.1.1.01.01|1|-"));

    // A file of another kind changes nothing and says so.
    installation.dialogs.clear();
    const QString outro = installation.dataFolder() + QStringLiteral("outro.xml");
    // The record carries the same account number, 11111010100, next to an X. If the import took
    // rows without looking at the kind of file, X could land on an account that exists; the empty
    // code checked at the end shows that it did not.
    platform::data::ClientDataSet lista;
    tabelaskavo::cria(lista, tabelaskavo::camposFonteRecurso());
    lista.appendRecord(
        { Value(QStringLiteral("2026")), Value(QStringLiteral("11111010100")), Value(QStringLiteral("X")) });
    lista.mergeChangeLog();
    lista.saveToFile(outro);
    // A module loaded afresh starts from the stored list again, where this account has no code:
    // the import above changed the earlier module's cache and not the store.
    AccountRelationship terceiro(*core::dm());
    terceiro.CarregaRelacionamento();
    terceiro.Importa(outro);
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("O arquivo escolhido não é um relacionamento do plano de contas.") });
    EXPECT_EQ(cache(terceiro).front(), QStringLiteral("11111010100||1|-"));
}

// The screen is held by a unique_ptr so that it can be destroyed in the middle of the test.
// abrePlanoKavo works on the row the cache stands on, hence the locate before each call:
// 11111020000 gives a null pointer, 11111010100 a picker.
TEST_F(PlanoContasTest, ThePickersChoiceReachesItsOpenerOnly)
{
    auto tela = std::make_unique<relationships::TFPlanoContas>(*core::dm());
    AccountRelationship &modulo = tela->modulo();
    // A synthetic account opens no picker.
    ASSERT_TRUE(modulo.cdsXMLCache.locate(QStringLiteral("BALCO"), { Value(QStringLiteral("11111020000")) }));
    EXPECT_EQ(tela->abrePlanoKavo(), nullptr);

    ASSERT_TRUE(modulo.cdsXMLCache.locate(QStringLiteral("BALCO"), { Value(QStringLiteral("11111010100")) }));
    // A QPointer becomes null when its object is destroyed, so the last check can ask about the
    // picker without touching freed memory.
    QPointer<relationships::TFLKAVO> seletor = tela->abrePlanoKavo();
    ASSERT_TRUE(seletor);
    // One row per court code; the dot-less code finds the account.
    EXPECT_EQ(seletor->lista().cdsXML.recordCount(), 4);
    // The typed text narrows four rows to two and no row is clicked, so OK takes the one the list
    // stands on after the filtering, expected to be 1.1.1.1.1.01.01.
    QTest::keyClicks(seletor->edPesquisa, QStringLiteral("1111101"));
    EXPECT_EQ(seletor->lista().cdsXML.recordCount(), 2);
    QTest::mouseClick(seletor->BtnOK, Qt::LeftButton);
    EXPECT_EQ(cache(modulo).front(), QStringLiteral("11111010100|1.1.1.1.1.01.01|1|-"));
    // Stored at once, before any save.
    AccountRelationship leitor(*core::dm());
    // No CarregaRelacionamento comes before this: AplicaFiltroLista alone is expected to fill the
    // cache of a new module.
    leitor.AplicaFiltroLista();
    EXPECT_EQ(cache(leitor).front(), QStringLiteral("11111010100|1.1.1.1.1.01.01|1|-"));
    EXPECT_TRUE(seletor->isVisible());

    // The picker closes with its opener, so nothing is written into a closed screen.
    tela.reset();
    EXPECT_TRUE(seletor.isNull());
}

// Both code pickers' search boxes: the hint on two lines, Down and Up to the next and the previous control.
TEST_F(PlanoContasTest, TheCodePickersSearchBoxesMoveTheFocusWithTheArrows)
{
    relationships::TFPlanoContas tela(*core::dm());
    ASSERT_TRUE(tela.modulo().cdsXMLCache.locate(QStringLiteral("BALCO"), { Value(QStringLiteral("11111010100")) }));
    relationships::TFLKAVO *contas = tela.abrePlanoKavo();
    ASSERT_NE(contas, nullptr);
    // The screen is passed as the parent and deletes this picker with itself, so the raw pointer
    // needs no delete here. Building it already raises the message checked next, before any
    // show().
    auto *sequencias = new relationships::TFrmSequenciaKAVO(*core::dm(), &tela);
    // The chart holds no row with a fund code.
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(QStringLiteral("Plano de Contas não encontrado!!\r")))
        << installation.dialogs.texts().front().toStdString();
    installation.dialogs.clear();
    for (const std::pair<QDialog *, QLineEdit *> &seletor :
        { std::pair<QDialog *, QLineEdit *> { contas, contas->edPesquisa }, { sequencias, sequencias->edPesquisa } }) {
        auto &[janela, caixa] = seletor;
        SCOPED_TRACE(janela->objectName().toStdString());
        EXPECT_EQ(caixa->toolTip(),
            QStringLiteral("Digite o Código com os pontos ou a descrição da conta para filtrar\ncorretamente."));
        janela->show();
        // QApplication::focusWidget() is null while no window of the program is active, so
        // activation is awaited before any key is sent.
        QApplication::setActiveWindow(janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        if (underWindowManager()) {
            EXPECT_EQ(cutOff(*janela), QStringList());
        }
        // The control that Tab (Shift+Tab) would reach.
        const auto vizinho = [caixa](bool seguinte) {
            // Walks the focus chain past controls that are hidden, disabled or take no Tab. The
            // comparison with caixa ends the walk after a full circle; without it a dialog with no
            // other such control would loop for ever. The box itself is returned then, and the
            // EXPECT_NE below fails instead of the equal comparisons passing unnoticed.
            QWidget *controle = caixa;
            do
                controle = seguinte ? controle->nextInFocusChain() : controle->previousInFocusChain();
            while (controle != caixa
                && !((controle->focusPolicy() & Qt::TabFocus) && controle->isVisible() && controle->isEnabled()));
            return controle;
        };
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), vizinho(true));
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), vizinho(false));
        EXPECT_NE(QApplication::focusWidget(), caixa);
        janela->hide();
    }
    alsoUnderWindowManager();
}

TEST_F(PlanoContasTest, ACodeTypedInTheGridGoesToTheRowClickedAndTheGridStaysOnIt)
{
    relationships::TFPlanoContas tela(*core::dm());
    tela.show();
    // The screen has settled (its queued events handled) before the user types, as on a real desktop.
    QCoreApplication::processEvents();
    QTableView &grade = *tela.DBGrid1;
    const int balco = colunaDoCampo(grade, QStringLiteral("BALCO"));
    // Stays -1 when the account is not in the grid. The assertion after the loop refuses that and
    // also row 0, where a grid that jumped back to its first row would look right.
    int linha = -1;
    for (int indice = 0; indice < grade.model()->rowCount(); ++indice) {
        if (grade.model()->index(indice, balco).data().toString() == u"11111010200")
            linha = indice;
    }
    ASSERT_GT(linha, 0); // not the first row
    ASSERT_TRUE(digitaNaCelula(grade, linha, QStringLiteral("CODIGO_KAVO"), QStringLiteral("1.1.1.1.1.01.02")));
    EXPECT_EQ(grade.currentIndex().row(), linha);
    // The grid and the data set behind it each have a current row; both must be on the edited
    // account.
    EXPECT_EQ(tela.modulo().cdsXMLCache.fieldByName(QStringLiteral("BALCO")).asString(), u"11111010200"_qs);
    // F2 on the row edited opens the court chart for it.
    QTest::keyClick(&grade, Qt::Key_F2);
    const QList<relationships::TFLKAVO *> seletores = tela.findChildren<relationships::TFLKAVO *>();
    ASSERT_EQ(seletores.size(), 1);
    EXPECT_TRUE(seletores.front()->lblTitulo->text().startsWith(QStringLiteral("11111010200 - ")))
        << seletores.front()->lblTitulo->text().toStdString();
    // Gathers every account holding the typed code, so a copy written to another row is caught
    // too. In a line that begins 11111010200|1.1.1.1.1.01.02, section 1 is the code and section 0
    // the account.
    QStringList comOCodigo;
    for (const QString &linhaDoCache : cache(tela.modulo())) {
        if (linhaDoCache.section(u'|', 1, 1) == u"1.1.1.1.1.01.02")
            comOCodigo << linhaDoCache.section(u'|', 0, 0);
    }
    EXPECT_EQ(comOCodigo, QStringList { QStringLiteral("11111010200") });
}

TEST_F(PlanoContasTest, ASecondSaveClickedDuringTheSaveIsIgnored)
{
    relationships::TFPlanoContas tela(*core::dm());
    tela.show();
    relaciona(tela.modulo(), QStringLiteral("11111010100"), QStringLiteral("1.1.1.1.1.01.01"));
    // The click comes while the wait window is up, from the events that the save lets through.
    int cliquesNoMeio = 0;
    // Queued before the outer click, this runs when the save first processes events. The counter
    // is read as soon as the outer click returns, so a 1 proves that the inner click fell within
    // the save.
    QTimer::singleShot(0, &tela, [&] {
        ++cliquesNoMeio;
        QTest::mouseClick(tela.btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(tela.btnOK, Qt::LeftButton);
    EXPECT_EQ(cliquesNoMeio, 1);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });

    // Once the save ended the screen answers again.
    installation.dialogs.clear();
    // Nothing changed since the last save, yet success is told again; a screen still refusing
    // clicks would leave the list of texts empty.
    QTest::mouseClick(tela.btnOK, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
}

// The status bar's two panels: the count of the accounts the list shows (the session's four, its control account
// left out), again after the user narrows it to the two without a relationship, and the F2 key's use.
TEST_F(PlanoContasTest, TheStatusPanelsHoldTheCountAndTheKey)
{
    relationships::TFPlanoContas tela(*core::dm());
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.Status->text(), QStringLiteral("4 Registro Encontrados..."));
    ASSERT_NE(tela.statusHint, nullptr);
    EXPECT_EQ(tela.statusHint->text(), QStringLiteral("  F2 - Localizar Plano de Contas KAVO"));

    // With No the view changes without a save, and the two rows counted below come from the list
    // as it was loaded.
    installation.dialogs.queueAnswer(platform::ui::Button::No);
    QTest::mouseClick(tela.CheckSemParam, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?") });
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(tela.Status->text(), QStringLiteral("2 Registro Encontrados..."));
}

TEST_F(PlanoContasTest, SavingShowsTheWaitWindow)
{
    relationships::TFPlanoContas tela(*core::dm());
    tela.show();
    // Created after the screen is up, so a wait window shown while opening is not counted and the
    // 1 belongs to the save.
    AguardesVistos aguardes;
    QTest::mouseClick(tela.btnOK, Qt::LeftButton);
    EXPECT_EQ(aguardes.mostrados, 1);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
}

TEST_F(PlanoContasTest, TheScreenOpensEmptyWhenTheSessionHasNoAccounts)
{
    // The accounts go before the screen is built, so that it finds none when it loads its list.
    installation.load(QStringLiteral("DELETE FROM CONPLA_KAVO WHERE DB = 2;"));
    relationships::TFPlanoContas tela(*core::dm());
    tela.show();
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
}

// The question before a change of what the list shows preselects "Não": Enter on it saves nothing.
TEST_F(PlanoContasTest, EnterOnTheQuestionBeforeAViewChangeSavesNothing)
{
    relationships::TFPlanoContas tela(*core::dm());
    tela.show();
    // Taken before the pair is made, so the comparison at the end would reveal a write by either
    // the assignment or the question.
    const QStringList antes = gravados();
    relaciona(tela.modulo(), QStringLiteral("11111010100"), QStringLiteral("1.1.1.1.1.01.01"));
    {
        // Lives just around the click and notes the boxes it met in vistas. A queued answer would
        // not do here, for it names its button and so says nothing about the preselected one.
        EnterNasCaixas usuario;
        QTest::mouseClick(tela.CheckSemParam, Qt::LeftButton);
        EXPECT_EQ(usuario.vistas,
            QStringList { QStringLiteral("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?") });
    }
    EXPECT_EQ(gravados(), antes);
}

TEST(TelasRelacionamento, TheScreensOfTheMainWindowsButtonsAreRegistered)
{
    // The registry is shared by the whole process. Names left by another test would let the check
    // pass with nothing registered, and the second clearing keeps these names from the tests that
    // follow.
    core::limpaRegistroTelas();
    relationships::registerScreensRelationships();
    for (const char *classe : { "TFSIGFISEntidade", "TFSigfisUnidade", "TFUnidadeMedidaPPA", "TFUnidadeMedida",
             "TFPlanoContas", "TFFonte", "TFrmFonteSequencia", "TFM9" })
        EXPECT_TRUE(core::telaRegistrada(QString::fromLatin1(classe))) << classe;
    core::limpaRegistroTelas();
}
