/*
 * Checks two screens that relate funds to the court's tables. FundRelationship sets the court code
 * and sequence of the session's funds in FONCODIGO; FundSequenceRelationship sets a sequence for
 * each pair of account and fund in use. Both load first, change the current row through the aplica
 * methods and store nothing until Salva, which reports by dialog. The strings of gravados read
 * database, fund, court code and sequence; those of lista read account, fund, account title, fund
 * description and sequence.
 */
#include "relacionamentofonteteste.h"

TEST_F(FonteTest, CodesAreLookedUpByTheirDigitsInTheExercisesFile)
{
    FundRelationship modulo(*core::dm());
    modulo.abre();
    ASSERT_EQ(modulo.FONCODIGO.recordCount(), 3);
    // A code is marked when it is empty or has no row in the court file. Only digits are compared,
    // so 15.01 is looked up as 1501 and "15 00" as 1500, and both are found; 777 is not.
    const QList<std::pair<QString, bool>> casos { { QString(), true }, { QStringLiteral("15.01"), false },
        { QStringLiteral("15 00"), false }, { QStringLiteral("777"), true } };
    for (const auto &[codigo, marcado] : casos)
        EXPECT_EQ(modulo.codigoMarcado(codigo), marcado) << codigo.toStdString();
    EXPECT_EQ(modulo.descricao(QStringLiteral("15.01")), QString(17, u' ') + QStringLiteral("FONTE 1501"));
    EXPECT_EQ(modulo.descricao(QStringLiteral("777")), QString());

    // Without the court file only empty codes are marked and nothing is described.
    QFile::remove(tabelaskavo::caminho(core::dm()->ArqFontRecXML));
    // Opened after the file is gone, so there is no table to check against: 777, marked above, is
    // now left unmarked.
    FundRelationship semArquivo(*core::dm());
    semArquivo.abre();
    EXPECT_TRUE(semArquivo.codigoMarcado(QString()));
    EXPECT_FALSE(semArquivo.codigoMarcado(QStringLiteral("777")));
    EXPECT_EQ(semArquivo.descricao(QStringLiteral("15.01")), QString());
}

TEST_F(FonteTest, PickedSourceAndSequenceAreSaved)
{
    FundRelationship modulo(*core::dm());
    modulo.abre();
    // Both calls act on the current row, which after abre is fund 1500 of the session's database,
    // still without a code.
    modulo.aplicaFonte(QStringLiteral("1500"));
    modulo.aplicaSequencia(3);
    // The row is still being edited, so Salva has to post it before sending the changes; otherwise
    // this last edit would be lost.
    EXPECT_EQ(modulo.FONCODIGO.state(), platform::data::DatasetState::Edit);
    modulo.Salva();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    // Fund 1500 of database 1 keeps its 999: the fund's number alone does not decide which row is
    // updated.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1500:999:"), QStringLiteral("2:1500:1500:3"), QStringLiteral("2:1501:15.01:"),
            QStringLiteral("2:1600:777:") }));
}

TEST_F(FonteTest, AChangeMadeMeanwhileByAnotherUserRefusesTheSave)
{
    FundRelationship modulo(*core::dm());
    modulo.abre();
    modulo.aplicaFonte(QStringLiteral("1500"));
    modulo.FONCODIGO.next();
    modulo.aplicaFonte(QStringLiteral("1500"));
    // Record 3 is fund 1501, the second row changed above. It now differs from what the module
    // loaded, and that is how the save can tell that someone else altered it.
    installation.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGOKAVO = '1502' WHERE PK_FONCODIGO = 3;"));
    modulo.Salva();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(QStringLiteral("Ocorreu erro ao tentar salvar.")));
    EXPECT_TRUE(
        installation.dialogs.messages().front().detail.contains(QStringLiteral("Registro alterado por outro usuário")))
        << installation.dialogs.messages().front().detail.toStdString();
    // The save is all or nothing. The change to fund 1500 had no conflict but is not stored
    // either, and fund 1501 keeps the 1502 of the other user.
    EXPECT_EQ(gravados(),
        (QStringList { QStringLiteral("1:1500:999:"), QStringLiteral("2:1500::"), QStringLiteral("2:1501:1502:"),
            QStringLiteral("2:1600:777:") }));
    // The refused changes stay pending in the dataset instead of being dropped with the failed
    // save.
    EXPECT_TRUE(modulo.FONCODIGO.updatesPending());
}

TEST_F(SequenciaTest, PairsOfTheSessionKeepTheirSequences)
{
    // A revenue item's pair and an open bank-account detail's pair whose account title and fund description only
    // database 1 has.
    installation.load(QStringLiteral(
        "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO) VALUES (4, 1, '555', 'OUTRA BASE', 'A');\n"
        "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TITCO, TIPO) VALUES (5, 1, '666', 'OUTRA BASE', 'A');\n"
        "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (3, 1, '1700', 'OUTRA BASE');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, BALCO_KAVO, FONCODIGO) VALUES (3, 2, '555', '1700');\n"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, FONCODIGO) VALUES"
        " (4, 2, '55', '666', '1500');\n"));
    FundSequenceRelationship modulo(*core::dm());
    modulo.CarregaRelacionamentoFontes();
    // Titles and descriptions are looked up within the session's database, so 555 and 1700 stay
    // blank; a look-up by code alone would bring in OUTRA BASE.
    EXPECT_EQ(lista(modulo),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|"),
            QStringLiteral("555|1700|||"), QStringLiteral("666|1500||LIVRES|") }));
    // The sequence goes to the row under the cursor, so it is first placed on 111 with fund 1500.
    modulo.cdsXMLCache.first();
    modulo.aplicaSequencia(5);
    modulo.Salva();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });

    // A pair no longer used stays with its sequence.
    installation.load(QStringLiteral("DELETE FROM RECDIS WHERE PK_RECDIS = 2; DELETE FROM DESCON_DETALHE;"));
    // A new object, so that the 5 has to come from what was stored and not from the memory of
    // modulo.
    FundSequenceRelationship outro(*core::dm());
    outro.CarregaRelacionamentoFontes();
    EXPECT_EQ(lista(outro),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|5"), QStringLiteral("222|1500||LIVRES|"),
            QStringLiteral("555|1700|||"), QStringLiteral("666|1500||LIVRES|") }));

    // Without a sequence and matching the search: only the account prefix can match an empty sequence.
    outro.CheckSemParam = true;
    // Both conditions must hold. 111 starts with 1 but has sequence 5, and the rows without a
    // sequence belong to accounts starting with 2, 5 and 6. That their funds start with 1 doesn't
    // count.
    outro.CampoPesquisa = QStringLiteral("1");
    outro.AplicaFiltroFontes();
    EXPECT_TRUE(lista(outro).isEmpty());
    outro.CampoPesquisa = QStringLiteral("2");
    outro.AplicaFiltroFontes();
    EXPECT_EQ(lista(outro), QStringList { QStringLiteral("222|1500||LIVRES|") });

    // Saving an empty view stores nothing and still says it saved.
    installation.dialogs.clear();
    outro.CheckSemParam = false;
    // No account starts with 9, which empties the view.
    outro.CampoPesquisa = QStringLiteral("9");
    outro.AplicaFiltroFontes();
    outro.Salva();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
}

TEST_F(SequenciaTest, ExportClearAndImportBringTheSequencesBack)
{
    const QString arquivo = installation.dataFolder() + QStringLiteral("sequencias.xml");
    FundSequenceRelationship modulo(*core::dm());
    modulo.CarregaRelacionamentoFontes();
    modulo.aplicaSequencia(7);
    modulo.Limpa(); // never stored: what was typed goes all the same
    EXPECT_EQ(lista(modulo),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|") }));
    // Limpa cleared the sequence typed before, so it is set again on the first row, this time to
    // be saved and exported.
    modulo.cdsXMLCache.first();
    modulo.aplicaSequencia(7);
    modulo.Salva();
    modulo.Exporta(arquivo);
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Alteração Salva Com Sucesso!"),
            QStringLiteral("Arquivo:\r") + arquivo + QStringLiteral("\rSalvo com Sucesso!") }));
    // Clears the saved 7 as well, so that after this the exported file is where the import can get
    // it from.
    modulo.Limpa();
    EXPECT_EQ(lista(modulo),
        (QStringList { QStringLiteral("111|1500|RECEITA|LIVRES|"), QStringLiteral("222|1500||LIVRES|") }));
    installation.dialogs.clear();
    modulo.Importa(arquivo);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Operação Concluída com Sucesso!") });
    // The sequence is back on the pair it was exported from, with title and description still in
    // place.
    EXPECT_EQ(lista(modulo).front(), QStringLiteral("111|1500|RECEITA|LIVRES|7"));
}
