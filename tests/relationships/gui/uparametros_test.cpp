/*
 * Works the parameters screen through simulated clicks and keys and checks the widgets, the
 * dialogs shown and the value stored. SetUp loads one client record and connects the data module
 * to database 1 before a screen is built on it. One test saves a new choice. The other blocks the
 * documents first, to see that a refused save keeps the screen in edit mode until Cancelar.
 */
#include "bloqueiadocumentos.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/parametroskavo.h"
#include "core/data/xmlforfiles.h"
#include "relationships/gui/uparametros.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using relationships::TFrmParametros;

namespace {

class FrmParametrosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(1);
    }

    // Reads through a fresh store and dataset instead of the screen's, so the answer is what was
    // stored and not what the combo box shows.
    QString lido()
    {
        core::TdmdXmlForFiles store(&dm);
        platform::data::ClientDataSet parametros;
        return core::parametroskavo::LeUsaContaC(store, parametros, 1);
    }

    // Declared before dm, so it is built first and destroyed last.
    ExerciseInstallation installation;
    core::Tdm dm;
};

} // namespace

TEST_F(FrmParametrosTest, ChangeAndSaveTheAccountCode)
{
    TFrmParametros tela(dm);
    EXPECT_EQ(tela.CbContaC->currentText(), QStringLiteral("Conta Reduzida"));
    EXPECT_FALSE(tela.CbContaC->isEnabled());
    EXPECT_FALSE(tela.BtnSalvar->isEnabled());

    QTest::mouseClick(tela.BtnAlterar, Qt::LeftButton);
    EXPECT_TRUE(tela.CbContaC->isEnabled());
    EXPECT_FALSE(tela.BtnAlterar->isEnabled());
    // One step down goes from the reduced code, stored as R, to the full code with digit, stored
    // as C.
    QTest::keyClick(tela.CbContaC, Qt::Key_Down);
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);

    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Salvo com Sucesso!") });
    EXPECT_EQ(lido(), QStringLiteral("C"));
    EXPECT_EQ(tela.CbContaC->currentText(), QStringLiteral("Conta Completa c/ Digito"));
    EXPECT_FALSE(tela.CbContaC->isEnabled());
}

TEST_F(FrmParametrosTest, AFailedSaveShowsTheErrorAndNoSuccess)
{
    TFrmParametros tela(dm);
    // Blocked only once the screen is open, so that the refusal meets the save and not the
    // opening.
    bloqueiaDocumentos(installation);
    QTest::mouseClick(tela.BtnAlterar, Qt::LeftButton);
    QTest::keyClick(tela.CbContaC, Qt::Key_Down);
    QTest::mouseClick(tela.BtnSalvar, Qt::LeftButton);

    // The refusal is told with the database's words, and no success follows.
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().last().contains(QStringLiteral("documento bloqueado")));
    EXPECT_EQ(lido(), QStringLiteral("R"));
    EXPECT_TRUE(tela.BtnSalvar->isEnabled());

    QTest::mouseClick(tela.BtnCancelar, Qt::LeftButton);
    EXPECT_EQ(tela.CbContaC->currentText(), QStringLiteral("Conta Reduzida"));
    EXPECT_FALSE(tela.BtnSalvar->isEnabled());
}
