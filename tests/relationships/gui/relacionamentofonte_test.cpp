#include "relacionamentofonteteste.h"

#include "cliquegrade.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/ufontes.h"
#include <QPushButton>

TEST_F(SequenciaTest, ASequenceTypedInTheGridGoesToThePairClicked)
{
    relationships::TFrmFonteSequencia tela(*core::dm());
    tela.show();
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("CODIGO_KAVO"), QStringLiteral("8")));
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 1);
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    FundSequenceRelationship leitor(*core::dm());
    leitor.CarregaRelacionamentoFontes();
    EXPECT_EQ(lista(leitor),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|8") }));
}
