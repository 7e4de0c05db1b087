/*
 * Exercises the editing of a chart of accounts kept in an XML file: opening, inserting, saving and
 * deleting, then the failures. The list on screen holds one year, while the file holds them all,
 * so each step compares mostradas() with noArquivo().
 */
#include "cadastromanualkavoteste.h"

TEST_F(CadastroManualKavoTest, TheRowsOfTheYearAreEditedAndTheWholeFileIsSaved)
{
    ManualCourtChart plano(dm);
    plano.abre();
    // The file also has a 1.1.1 of 2023, which is not listed, and its 2.1.1 stands before the
    // 1.1.1 of 2024, so the list is both filtered and sorted.
    EXPECT_EQ(mostradas(plano), (QStringList { QStringLiteral("1.1.1"), QStringLiteral("2.1.1") }));
    EXPECT_EQ(plano.linhaAtual(), QStringLiteral(" Nº da Linha Atual: 000001"));

    // A row of another year leaves the list when posted and is still written.
    plano.Inserir();
    plano.Cds.fieldByName(QStringLiteral("ANO")).setAsString(QStringLiteral("2025"));
    plano.Cds.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("3.1.1"));
    plano.Cds.post();
    EXPECT_EQ(mostradas(plano).size(), 2);
    ASSERT_TRUE(plano.Salvar());
    // The 2023 row never shown and the 2025 row no longer shown are both written.
    EXPECT_EQ(noArquivo(),
        (QStringList { QStringLiteral("2023|1.1.1"), QStringLiteral("2024|1.1.1"), QStringLiteral("2024|2.1.1"),
            QStringLiteral("2025|3.1.1") }));
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Arquivo Salvo com Sucesso!"));

    // A deleted row is gone from the file at once; No deletes nothing.
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_FALSE(plano.Excluir());
    installation.dialogs.queueAnswer(Button::Yes);
    ASSERT_TRUE(plano.Excluir());
    // The question is the last message but one, since the success notice follows it.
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
    // Saving needs the file to be there already and does not create it anew.
    EXPECT_FALSE(plano.Salvar());
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(
        installation.dialogs.texts().last(), QStringLiteral("Arquivo ou Pasta não Encontrada ou não foi Selecionada."));
    // A folder in the file's place cannot be written over.
    ASSERT_TRUE(QDir().mkpath(arquivo));
    EXPECT_FALSE(plano.Salvar());
    EXPECT_EQ(installation.dialogs.messages().last().type, platform::ui::MessageType::Error);
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Erro ao salvar o Arquivo. Processo Cancelado!"));
    // The failed saves leave the rows in memory.
    EXPECT_EQ(mostradas(plano).size(), 2);

    // Opened without its file: refused in Portuguese, naming the file.
    ASSERT_TRUE(QDir(arquivo).removeRecursively());
    ManualCourtChart semArquivo(dm);
    try {
        semArquivo.abre();
        ADD_FAILURE() << "opened without its file";
    } catch (const platform::data::DatasetError &erro) {
        EXPECT_EQ(erro.message(),
            QStringLiteral("Não foi possível ler o arquivo %1: arquivo ou pasta inexistente")
                .arg(semArquivo.arquivo()));
    }
}
