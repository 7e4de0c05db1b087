/*
 * Exercises the picker of revenue and expense items and the screen that matches revenue codes
 * automatically. The picker is built directly with a kind number, or by name through the screen
 * registry, where the Tag property chooses the kind. Its lista() holds the data set that the
 * search boxes narrow, so the tests compare the row it stands on with the cell clicked in the
 * grid.
 */
#include "relacionamentoreceitateste.h"

#include "aguardesvistos.h"
#include "cliquegrade.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/um9.h"
#include "relationships/gui/uparametros.h"
#include "relationships/gui/useletores.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

TEST_F(ReceitaTest, ThePickerFiltersByCodeAndDescriptionAndPrintsItsList)
{
    relationships::TFLReceita seletor(*core::dm(), 1, QStringLiteral("1112"), true);
    EXPECT_EQ(seletor.lista().cdsXML.recordCount(), 3);
    // The quotes must be taken as text to look for, which leaves no record. If they closed the
    // filter's literal, 'a' = 'a' would hold for each row and the three would stay.
    seletor.EdDescr->setText(QStringLiteral("' or 'a' = 'a"));
    EXPECT_EQ(seletor.lista().cdsXML.recordCount(), 0);
    seletor.EdDescr->clear();
    // The code filter also matches inside a code: 0200 finds 1112500200.00, which does not begin
    // with it.
    seletor.edPesquisa->setText(QStringLiteral("0200"));
    EXPECT_EQ(seletor.lista().codigoAtual(), QStringLiteral("1112500200.00"));
    seletor.preparaImpressao();
    const platform::report::Document documento = seletor.relatorio().render();
    ASSERT_EQ(documento.pageCount(), 1);
    // The first five texts are the title, the page number and the three column headings, in that
    // order.
    EXPECT_EQ(documento.pages[0].texts().mid(0, 5),
        (QStringList { QStringLiteral("TABELA DA ESPECIFICAÇÃO DA RECEITA  -  KAVO - QZ"),
            QStringLiteral("Página 1 de 1"), QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
            QStringLiteral("LANÇ.") }));
    EXPECT_EQ(documento.pages[0].texts().count(QStringLiteral("1112500200.00")), 2);

    // An expense picker without its file ends in the file error.
    EXPECT_ANY_THROW({ relationships::TFLReceita despesa(*core::dm(), 2); });
}

TEST_F(ReceitaTest, TheMainWindowsPickerOpensByItsNameAndReadsTheRowClicked)
{
    relationships::registerScreensRelationships();
    std::unique_ptr<QWidget> tela = core::criaTela(QStringLiteral("TFLReceita"));
    auto *seletor = dynamic_cast<relationships::TFLReceita *>(tela.get());
    ASSERT_NE(seletor, nullptr);
    // Set by name as a Qt property, and before show(), so that the list of that kind is there when
    // the rows are counted.
    seletor->setProperty("Tag", 1);
    seletor->show();
    ASSERT_GE(seletor->DBGrid1->model()->rowCount(), 2);
    const int codigo = colunaDoCampo(*seletor->DBGrid1, QStringLiteral("CODIGO"));
    // The second row is clicked because a list that ignored the click could still stand on the
    // first one and pass.
    clicaCelula(*seletor->DBGrid1, 1, codigo);
    EXPECT_EQ(seletor->lista().codigoAtual(), seletor->DBGrid1->model()->index(1, codigo).data().toString());
}

// The picker the main window opens for expenses (Tag 2) lists the expense file's items, not the revenue ones.
TEST_F(ReceitaTest, TheMainWindowsPickerSwitchesToExpensesByItsTag)
{
    platform::data::ClientDataSet despesas;
    tabelaskavo::cria(despesas, tabelaskavo::camposEspecificacao());
    for (const char *codigo : { "33903000", "33903900", "44905200" })
        despesas.appendRecord({ Value(QStringLiteral("2026")), Value(QString::fromLatin1(codigo)),
            Value(QStringLiteral("DESPESA ") + QString::fromLatin1(codigo)), Value(QStringLiteral("1")) });
    // The file has to exist before the picker is opened: the first test expects an expense picker
    // to throw without it.
    tabelaskavo::grava(despesas, core::dm()->ArqEspDesXML);
    relationships::registerScreensRelationships();
    std::unique_ptr<QWidget> tela = core::criaTela(QStringLiteral("TFLReceita"));
    auto *seletor = dynamic_cast<relationships::TFLReceita *>(tela.get());
    ASSERT_NE(seletor, nullptr);
    seletor->setProperty("Tag", 2);
    seletor->show();
    ASSERT_EQ(seletor->DBGrid1->model()->rowCount(), 3);
    const int codigo = colunaDoCampo(*seletor->DBGrid1, QStringLiteral("CODIGO"));
    clicaCelula(*seletor->DBGrid1, 1, codigo);
    EXPECT_EQ(seletor->lista().codigoAtual(), seletor->DBGrid1->model()->index(1, codigo).data().toString());
    // The second of the three codes is 33903900; the prefix 339039 tells it from 33903000 and
    // 44905200.
    EXPECT_TRUE(seletor->lista().codigoAtual().startsWith(QStringLiteral("339039")))
        << seletor->lista().codigoAtual().toStdString();
}

// The automatic matching of the screen runs under the wait window, closed before its message.
TEST_F(ReceitaTest, TheScreensAutomaticMatchingShowsTheWaitWindow)
{
    relationships::TFM9 tela(*core::dm());
    tela.show();
    AguardesVistos aguardes;
    installation.dialogs.queueAnswer(platform::ui::Button::Yes);
    QTest::mouseClick(tela.BtnAutomatico, Qt::LeftButton);
    EXPECT_EQ(aguardes.mostrados, 1);
    EXPECT_EQ(installation.dialogs.texts().last(),
        QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!"));
    // Read from the store with no click on a save button in between, so the matching itself must
    // have written the row.
    EXPECT_EQ(gravados().at(1), QStringLiteral("2:1:111250010001:"));
}

// The launch type ("LANÇ.") is centred in its cells: as much room on its left as on its right.
TEST_F(ReceitaTest, TheLaunchTypeIsCentred)
{
    relationships::TFLReceita seletor(*core::dm(), 1);
    seletor.show();
    // The margins are measured on drawn cells, so the window must be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&seletor));
    QTableView &grade = *seletor.DBGrid1;
    const int tipo = colunaDoCampo(grade, QStringLiteral("TIPO"));
    ASSERT_GE(grade.model()->rowCount(), 2);
    const auto [esquerda, direita] = margensDoTexto(grade, 1, tipo);
    // Margins of 10 and 13 pass, 10 and 14 do not.
    EXPECT_LE(std::abs(esquerda - direita), 3) << esquerda << " " << direita;
}
