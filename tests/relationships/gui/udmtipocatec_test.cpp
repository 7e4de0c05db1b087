#include "screenfit.h"
#include "tipocatecteste.h"
#include "windowmanager.h"

#include "cliquegrade.h"
#include "relationships/gui/utipocatec.h"
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

TEST_F(TipoCatecTest, TheScreenFiltersByTheMaskedCategoryAndTakesTheCourtListsCode)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QAbstractItemModel &modelo = *tela.DBG->model();
    EXPECT_EQ(modelo.rowCount(), 2);
    // The nature missing from the court list is written in red.
    const int catec = tela.DBG->horizontalHeader()->logicalIndex(1);
    EXPECT_EQ(modelo.headerData(catec, Qt::Horizontal).toString(), QStringLiteral("Despesa MIRU"));
    EXPECT_EQ(modelo.index(1, catec).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(modelo.index(0, catec).data(Qt::ForegroundRole).isValid());

    QTest::keyClicks(tela.EdCategoria, QStringLiteral("339030"));
    EXPECT_EQ(relationships::textoCategoria(*tela.EdCategoria), QStringLiteral("3.3.90.30.  "));
    EXPECT_EQ(modelo.rowCount(), 2);
    QTest::keyClicks(tela.EdCategoria, QStringLiteral("02"));
    EXPECT_EQ(modelo.rowCount(), 1);

    QTest::keyClick(tela.DBG, Qt::Key_F3);
    EXPECT_TRUE(tela.PnTipo->isVisible());
    tela.modulo().CDSXML.last();
    tela.escolheCodigoDaLista();
    EXPECT_EQ(gravado(11), QStringLiteral("33903099"));
    // With a code of the court list the row is red no more.
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_FALSE(modelo.index(0, catec).data(Qt::ForegroundRole).isValid());
    QTest::keyClick(tela.DBG, Qt::Key_F3);
    EXPECT_FALSE(tela.PnTipo->isVisible());
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

// A click anywhere in an empty category box types from its start.
TEST_F(TipoCatecTest, TheCategoryTypedAfterAClickFillsTheMaskFromItsStart)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTest::keyClick(tela.DBG, Qt::Key_F3);
    ASSERT_TRUE(tela.PnTipo->isVisible());
    if (underWindowManager()) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        EXPECT_EQ(cutOff(tela), QStringList());
    }
    for (QLineEdit *caixa : { tela.EdCategoriaXML, tela.EdCategoria }) {
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(caixa->width() - 4, caixa->height() / 2));
        QTest::keyClicks(caixa, QStringLiteral("339030"));
        EXPECT_EQ(relationships::textoCategoria(*caixa), QStringLiteral("3.3.90.30.  "));
        // And a click past the typed digits (not a double click) goes on after them.
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(caixa->width() - 16, caixa->height() / 2));
        QTest::keyClicks(caixa, QStringLiteral("99"));
        EXPECT_EQ(relationships::textoCategoria(*caixa), QStringLiteral("3.3.90.30.99"));
    }
    EXPECT_EQ(tela.gridpesquisa->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBG->model()->rowCount(), 0);
    alsoUnderWindowManager();
}

TEST_F(TipoCatecTest, TheCodeTypedAndTheCodePickedGoToTheRowEdited)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTableView &grade = *tela.DBG;
    ASSERT_EQ(grade.model()->rowCount(), 2);
    const QString natureza = grade.model()->index(1, colunaDoCampo(grade, QStringLiteral("CATEC"))).data().toString();
    ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("COD_KAVO"), QStringLiteral("33903001")));
    EXPECT_EQ(grade.currentIndex().row(), 1);

    // The next action, a code picked from the court list, goes to the same row.
    QTest::keyClick(&grade, Qt::Key_F3);
    ASSERT_TRUE(tela.PnTipo->isVisible());
    clicaCelula(*tela.gridpesquisa, 1);
    tela.escolheCodigoDaLista();
    const platform::db::Rows gravados = installation.ownerConnection()->select(
        QStringLiteral("SELECT CATEC, COD_KAVO FROM TABCATEC WHERE DB = 2 AND COD_KAVO IS NOT NULL"));
    ASSERT_EQ(gravados.size(), 1u);
    EXPECT_EQ(gravados.front().at(0).toString(), natureza);
    EXPECT_EQ(gravados.front().at(1).toString(), QStringLiteral("33903099"));
}
