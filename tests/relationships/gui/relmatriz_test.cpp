#include "relmatrizteste.h"

#include "relationships/gui/ulistagensmsc.h"
#include "relationships/gui/urelmatriz.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

TEST_F(RelMatrizTest, TheScreenShowsThePlanPageAndAssignsTheLookUpsChoice)
{
    relationships::TFRelMatriz tela(*core::dm());
    QString titulo;
    QString codigoProposto;
    tela.executaPesquisa = [&](relationships::TfListagensMSC &pesquisa) {
        titulo = pesquisa.pNome->text();
        codigoProposto = pesquisa.edCodigo->text();
        return pesquisa.lista().cdsDados.locate(
            QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("11111010001")) });
    };
    tela.show();
    EXPECT_TRUE(tela.PageControl->isTabVisible(0));
    for (int pagina = 1; pagina < MscRelationship::numeroPaginas; ++pagina)
        EXPECT_FALSE(tela.PageControl->isTabVisible(pagina)) << pagina;
    EXPECT_EQ(tela.StatusBar->text(), QStringLiteral("5 Registro encontrados..."));
    // The written column comes first.
    const QTableView &grade = *tela.grades.at(0);
    EXPECT_EQ(grade.model()->headerData(grade.horizontalHeader()->logicalIndex(0), Qt::Horizontal).toString(),
        QStringLiteral("Código MSC [F2]"));

    tela.CkSemRelacionamento->click();
    EXPECT_EQ(tela.StatusBar->text(), QStringLiteral("4 Registro encontrados..."));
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
    EXPECT_EQ(gravado(2, QStringLiteral("111110100")), QStringLiteral("/"));
}

TEST_F(RelMatrizTest, LeavingWithAFailedSaveKeepsTheScreenOpen)
{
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
    tela.executaPesquisa = [](relationships::TfListagensMSC &pesquisa) { return !pesquisa.lista().vazia(); };
    QTest::keyClick(tela.grades.at(0), Qt::Key_F2);
    ASSERT_TRUE(tela.relacao().temAlteracoes());

    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_FALSE(tela.close());
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(tela.relacao().temAlteracoes());
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_TRUE(tela.close());
}
