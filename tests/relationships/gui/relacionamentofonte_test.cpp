#include "relacionamentofonteteste.h"

#include "aguardesvistos.h"
#include "cliquegrade.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/ufontes.h"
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
    installation.dialogs.queueAnswer(platform::ui::Button::Yes);
    QTest::mouseClick(tela.spLimpar, Qt::LeftButton);
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO LIKE 'CONFIG_FONCODIGO%'")),
        QStringList { QStringLiteral("0") });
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
