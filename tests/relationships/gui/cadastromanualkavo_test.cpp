#include "cadastromanualkavoteste.h"

#include "cliquegrade.h"
#include "enternascaixas.h"
#include "relationships/gui/ucadastromanualkavo.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TEST_F(CadastroManualKavoTest, TheScreenShowsTheRecordNumber)
{
    relationships::TFrmCadastroManualKAVO tela(dm);
    tela.show();
    EXPECT_EQ(tela.Painel3->text(), QStringLiteral(" Nº da Linha Atual: 000001"));
    tela.plano().Cds.next();
    EXPECT_EQ(tela.Painel3->text(), QStringLiteral(" Nº da Linha Atual: 000002"));
}

TEST_F(CadastroManualKavoTest, InsertShowsANewRowAndTypingGoesIntoIt)
{
    relationships::TFrmCadastroManualKAVO tela(dm);
    tela.show();
    QTableView &grade = *tela.DBGrid;
    ASSERT_EQ(grade.model()->rowCount(), 2);
    clicaCelula(grade, 1, 1); // 2.1.1
    QTest::mouseClick(tela.BtnInserir, Qt::LeftButton);
    ASSERT_EQ(grade.model()->rowCount(), 3);
    EXPECT_EQ(grade.currentIndex().row(), 1);
    // Typed into the new row, the one shown as current.
    ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("ANO"), QStringLiteral("2024")));
    ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("CODIGO"), QStringLiteral("9.9.9")));
    clicaCelula(grade, 0, 1); // leaving the new row posts it
    EXPECT_EQ(grade.model()->rowCount(), 3);
    ASSERT_TRUE(tela.plano().Salvar());
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Arquivo Salvo com Sucesso!") });
    EXPECT_EQ(noArquivo(),
        (QStringList { QStringLiteral("2023|1.1.1"), QStringLiteral("2024|1.1.1"), QStringLiteral("2024|2.1.1"),
            QStringLiteral("2024|9.9.9") }));
}

// "Inserir" then "Salvar" with nothing typed: the empty record is dropped, the file keeps its records.
TEST_F(CadastroManualKavoTest, ARecordInsertedWithNothingTypedIsNotSaved)
{
    relationships::TFrmCadastroManualKAVO tela(dm);
    tela.show();
    QTableView &grade = *tela.DBGrid;
    clicaCelula(grade, 1, 1);
    QTest::mouseClick(tela.BtnInserir, Qt::LeftButton);
    ASSERT_EQ(grade.model()->rowCount(), 3);
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Arquivo Salvo com Sucesso!") });
    EXPECT_EQ(noArquivo(),
        (QStringList { QStringLiteral("2023|1.1.1"), QStringLiteral("2024|1.1.1"), QStringLiteral("2024|2.1.1") }));
    EXPECT_EQ(grade.model()->rowCount(), 2);
}

// The delete question preselects "Não": Enter on it keeps the record clicked.
TEST_F(CadastroManualKavoTest, EnterOnTheDeleteQuestionDeletesNothing)
{
    relationships::TFrmCadastroManualKAVO tela(dm);
    tela.show();
    clicaCelula(*tela.DBGrid, 1, 1);
    {
        EnterNasCaixas usuario;
        QTest::mouseClick(tela.BtnExcluir, Qt::LeftButton);
        ASSERT_EQ(usuario.vistas.size(), 1);
        EXPECT_TRUE(usuario.vistas.front().startsWith(u"Deseja realmente excluir o registro: "_qs));
    }
    EXPECT_EQ(tela.DBGrid->model()->rowCount(), 2);
    EXPECT_EQ(noArquivo(),
        (QStringList { QStringLiteral("2023|1.1.1"), QStringLiteral("2024|1.1.1"), QStringLiteral("2024|2.1.1") }));
}
