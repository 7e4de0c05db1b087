#include "cliquegrade.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/cadastromanualkavo.h"
#include "relationships/gui/ucadastromanualkavo.h"
#include "relationships/tabelaskavo.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using platform::data::Value;
using platform::ui::Button;
using relationships::ManualCourtChart;
namespace tabelaskavo = relationships::tabelaskavo;

namespace {

class CadastroManualKavoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2024")));
        QDir().mkpath(installation.tabdefFolder());
        platform::data::ClientDataSet plano;
        tabelaskavo::cria(plano, tabelaskavo::camposPlanoContas());
        for (const auto &[ano, codigo] : { std::pair { "2023", "1.1.1" }, { "2024", "2.1.1" }, { "2024", "1.1.1" } })
            plano.appendRecord(
                { Value(QString::fromLatin1(ano)), Value(QString::fromLatin1(codigo)), Value(QStringLiteral("CONTA")),
                    Value(1), Value(0), Value(), Value(), Value(), Value(QStringLiteral("1")), Value(false) });
        plano.mergeChangeLog();
        plano.saveToFile(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML"));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(1);
    }

    QStringList noArquivo()
    {
        platform::data::ClientDataSet plano;
        plano.loadFromFile(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML"));
        QStringList result;
        for (plano.first(); !plano.eof(); plano.next())
            result << plano.fieldByName(QStringLiteral("ANO")).asString() + u'|'
                    + plano.fieldByName(QStringLiteral("CODIGO")).asString();
        result.sort();
        return result;
    }

    static QStringList mostradas(ManualCourtChart &plano)
    {
        QStringList result;
        for (plano.Cds.first(); !plano.Cds.eof(); plano.Cds.next())
            result << plano.Cds.fieldByName(QStringLiteral("CODIGO")).asString();
        plano.Cds.first();
        return result;
    }

    ExerciseInstallation installation { 2024 };
    core::Tdm dm;
};

} // namespace

TEST_F(CadastroManualKavoTest, TheRowsOfTheYearAreEditedAndTheWholeFileIsSaved)
{
    ManualCourtChart plano(dm);
    plano.abre();
    EXPECT_EQ(mostradas(plano), (QStringList { QStringLiteral("1.1.1"), QStringLiteral("2.1.1") }));
    EXPECT_EQ(plano.linhaAtual(), QStringLiteral(" Nº da Linha Atual: 000001"));

    // A row of another year leaves the list when posted and is still written.
    plano.Inserir();
    plano.Cds.fieldByName(QStringLiteral("ANO")).setAsString(QStringLiteral("2025"));
    plano.Cds.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("3.1.1"));
    plano.Cds.post();
    EXPECT_EQ(mostradas(plano).size(), 2);
    ASSERT_TRUE(plano.Salvar());
    EXPECT_EQ(noArquivo(),
        (QStringList { QStringLiteral("2023|1.1.1"), QStringLiteral("2024|1.1.1"), QStringLiteral("2024|2.1.1"),
            QStringLiteral("2025|3.1.1") }));
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Arquivo Salvo com Sucesso!"));

    // A deleted row is gone from the file at once; No deletes nothing.
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_FALSE(plano.Excluir());
    installation.dialogs.queueAnswer(Button::Yes);
    ASSERT_TRUE(plano.Excluir());
    EXPECT_EQ(installation.dialogs.messages().at(installation.dialogs.messages().size() - 2).text,
        QStringLiteral("Deseja realmente excluir o registro: \"1.1.1\" \nConfirma?"));
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("REgistro Excluido com Sucesso!"));
    EXPECT_EQ(noArquivo(),
        (QStringList { QStringLiteral("2023|1.1.1"), QStringLiteral("2024|2.1.1"), QStringLiteral("2025|3.1.1") }));
}

TEST_F(CadastroManualKavoTest, SavingWithoutTheFileOrAFailedWrite)
{
    ManualCourtChart plano(dm);
    plano.abre();
    const QString arquivo = installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML");
    ASSERT_TRUE(QFile::remove(arquivo));
    EXPECT_FALSE(plano.Salvar());
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(
        installation.dialogs.texts().last(), QStringLiteral("Arquivo ou Pasta não Encontrada ou não foi Selecionada."));
    // A folder in the file's place cannot be written over.
    ASSERT_TRUE(QDir().mkpath(arquivo));
    EXPECT_FALSE(plano.Salvar());
    EXPECT_EQ(installation.dialogs.messages().last().type, platform::ui::MessageType::Error);
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Erro ao salvar o Arquivo. Processo Cancelado!"));
    EXPECT_EQ(mostradas(plano).size(), 2);
}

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
    EXPECT_EQ(noArquivo(),
        (QStringList { QStringLiteral("2023|1.1.1"), QStringLiteral("2024|1.1.1"), QStringLiteral("2024|2.1.1"),
            QStringLiteral("2024|9.9.9") }));
}
