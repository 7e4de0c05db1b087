#include "relacionamentofonteteste.h"

#include "aguardesvistos.h"
#include "cliquegrade.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/ufontes.h"
#include <QCheckBox>
#include <QPushButton>

// Database number 1 without a pair of its own: the stored list it shows is cleared from the screen and from the store,
// and a save afterwards brings nothing back.
TEST_F(SequenciaTest, ClearingWithoutPairsEmptiesTheScreenAndASaveStoresNothing)
{
    {
        relationships::TFrmFonteSequencia tela(*core::dm());
        tela.show();
        ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("CODIGO_KAVO"), QStringLiteral("8")));
        QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
        EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    }
    installation.load(QStringLiteral("DELETE FROM RECDIS WHERE DB = 1; COMMIT;"));
    core::dm()->CadCli->refreshConnection(1);
    relationships::TFrmFonteSequencia tela(*core::dm());
    tela.show();
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    // Enter on the question clears nothing: it preselects "Não".
    QTest::mouseClick(tela.spLimpar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.newTexts(),
        QStringList { QStringLiteral("Deseja realmente limpar o relacionamento atual") });
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    installation.dialogs.queueAnswer(platform::ui::Button::Yes);
    QTest::mouseClick(tela.spLimpar, Qt::LeftButton);
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO LIKE 'CONFIG_FONCODIGO%'")),
        QStringList { QStringLiteral("0") });
    // Nothing stored is not told as a success.
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("A lista está vazia: nada foi salvo.") });
}

// With "Mostrar Itens sem Relacionamento" ticked each pair leaves the list once it has a sequence: a search typed
// meanwhile keeps the sequence given, and the save of a list that shows no row stores every pair's.
TEST_F(SequenciaTest, SequencesGivenUnderTheUnrelatedFilterAreKeptAndSaved)
{
    relationships::TFrmFonteSequencia tela(*core::dm());
    tela.show();
    installation.dialogs.queueAnswer(platform::ui::Button::No); // not saved before the view changes
    QTest::keyClick(tela.CheckSemParam, Qt::Key_Space);
    ASSERT_TRUE(tela.CheckSemParam->isChecked());
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("CODIGO_KAVO"), QStringLiteral("8")));
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);

    QTest::keyClicks(tela.CampoPesquisa, QStringLiteral("1"));
    tela.CampoPesquisa->clear();
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 0, QStringLiteral("CODIGO_KAVO"), QStringLiteral("9")));
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);

    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    FundSequenceRelationship leitor(*core::dm());
    leitor.CarregaRelacionamentoFontes();
    EXPECT_EQ(lista(leitor),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|9"), QStringLiteral("222|1500||LIVRES|8") }));
}

TEST_F(SequenciaTest, ASequenceTypedInTheGridGoesToThePairClicked)
{
    relationships::TFrmFonteSequencia tela(*core::dm());
    tela.show();
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("CODIGO_KAVO"), QStringLiteral("8")));
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 1);
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    FundSequenceRelationship leitor(*core::dm());
    leitor.CarregaRelacionamentoFontes();
    EXPECT_EQ(lista(leitor),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|8") }));
}

// Building the list when the screen opens and saving it show the wait window.
TEST_F(SequenciaTest, OpeningAndSavingShowTheWaitWindow)
{
    AguardesVistos aguardes;
    relationships::TFrmFonteSequencia tela(*core::dm());
    EXPECT_EQ(aguardes.mostrados, 1);
    tela.show();
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(aguardes.mostrados, 2);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
}

// The court description follows the code of the row the user is on, also when it changes without leaving the row.
TEST_F(FonteTest, TheCourtDescriptionFollowsTheCodeTypedInTheCurrentRow)
{
    relationships::TFFonte tela(*core::dm());
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    clicaCelula(*tela.DBGrid1, 1);
    EXPECT_EQ(tela.lblTitulo2->text(), QString(17, u' ') + QStringLiteral("FONTE 1501"));
    // The fund code is centred in its cell.
    const auto [esquerda, direita]
        = margensDoTexto(*tela.DBGrid1, 0, colunaDoCampo(*tela.DBGrid1, QStringLiteral("FONCODIGO")));
    EXPECT_LE(std::abs(esquerda - direita), 3) << esquerda << " " << direita;
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("FONCODIGOKAVO"), QStringLiteral("1500")));
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 1);
    EXPECT_EQ(tela.lblTitulo2->text(), QString(17, u' ') + QStringLiteral("FONTE 1500"));
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("FONCODIGOKAVO"), QStringLiteral("9")));
    EXPECT_EQ(tela.lblTitulo2->text(), QString());
}
