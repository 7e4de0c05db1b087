#include "relacionamentoreceitateste.h"

#include "cliquegrade.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/uparametros.h"
#include "relationships/gui/useletores.h"
#include <QLineEdit>

TEST_F(ReceitaTest, ThePickerFiltersByCodeAndDescriptionAndPrintsItsList)
{
    relationships::TFLReceita seletor(*core::dm(), 1, QStringLiteral("1112"), true);
    EXPECT_EQ(seletor.lista().cdsXML.recordCount(), 3);
    seletor.EdDescr->setText(QStringLiteral("' or 'a' = 'a"));
    EXPECT_EQ(seletor.lista().cdsXML.recordCount(), 0);
    seletor.EdDescr->clear();
    seletor.edPesquisa->setText(QStringLiteral("0200"));
    EXPECT_EQ(seletor.lista().codigoAtual(), QStringLiteral("1112500200.00"));
    seletor.preparaImpressao();
    const platform::report::Document documento = seletor.relatorio().render();
    ASSERT_EQ(documento.pageCount(), 1);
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
    relationships::instalaTelasRelacionamento();
    std::unique_ptr<QWidget> tela = core::criaTela(QStringLiteral("TFLReceita"));
    auto *seletor = dynamic_cast<relationships::TFLReceita *>(tela.get());
    ASSERT_NE(seletor, nullptr);
    seletor->setProperty("Tag", 1);
    seletor->show();
    ASSERT_GE(seletor->DBGrid1->model()->rowCount(), 2);
    const int codigo = colunaDoCampo(*seletor->DBGrid1, QStringLiteral("CODIGO"));
    clicaCelula(*seletor->DBGrid1, 1, codigo);
    EXPECT_EQ(seletor->lista().codigoAtual(), seletor->DBGrid1->model()->index(1, codigo).data().toString());
}
