#include "sigfisentidadeteste.h"

#include "cliquegrade.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/usigfisentidade.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST_F(EntidadeTest, TheScreensEditsGoToTheEntityClickedOneAfterTheOther)
{
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    tela.show();
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("CODAUDESP"), QStringLiteral("202")));
    // The next edit goes to the row edited, not to the first one.
    ASSERT_TRUE(digitaNaCelula(
        *tela.DBGrid1, tela.DBGrid1->currentIndex().row(), QStringLiteral("NOME_AUTORID"), QStringLiteral("ANA")));
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(valores(QStringLiteral("SELECT DB || ':' || EMPRESA || ':' || COALESCE(CODAUDESP, '') || ':' ||"
                                     " COALESCE(NOME_AUTORID, '') FROM TABEMPRESA ORDER BY PK_TABEMPRESA")),
        (QStringList { QStringLiteral("1:1:7:"), QStringLiteral("2:1::"), QStringLiteral("2:2:202:ANA") }));
}

TEST_F(EntidadeTest, TheMandateStartIsTypedThroughTheDateMask)
{
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    tela.show();
    relationships::GradeRelacionamento &grade = *tela.DBGrid1;
    const int coluna = grade.coluna(QStringLiteral("INIMANDATO_AUTORIDADE"));
    ASSERT_GE(coluna, 0);
    // The second entity, not the first.
    const QRect celula = grade.visualRect(grade.model()->index(1, coluna));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    auto *editor = grade.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inputMask(), QStringLiteral("99/99/9999;_"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("01022025"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text on its next turn of the event loop.
    QCoreApplication::processEvents();
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(valores(QStringLiteral("SELECT PK_TABEMPRESA || ':' || COALESCE(CAST(INIMANDATO_AUTORIDADE AS "
                                     "VARCHAR(10)), '') FROM TABEMPRESA ORDER BY PK_TABEMPRESA")),
        (QStringList { QStringLiteral("1:"), QStringLiteral("2:"), QStringLiteral("3:2025-02-01") }));
}
