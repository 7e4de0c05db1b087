/*
 * Checks how dates are given to DESDIS records through TDmDateDesdis. Each test opens the module
 * with abre(), works on its list and compares that list, or what the table holds, with the
 * expected rows. New dates from AtualizaPorSuplementacao or AlterarClick stay in the module until
 * GravaDados writes them together with audit rows in LOG. Listed rows read record|day/month and
 * stored ones database|record|day/month, so 2|1|15/03 is record 1 of database 2.
 */
#include "datedesdisteste.h"

TEST_F(DateDesdisTest, FiltersTakeTheTypedTextsAsText)
{
    TDmDateDesdis modulo(dm);
    modulo.abre();
    EXPECT_EQ(listadas(modulo), (QStringList { u"1|01/01"_qs, u"2|01/01"_qs, u"3|01/01"_qs }));
    struct Caso
    {
        QString catec, funcao;
        QStringList esperado;
    };
    // Blanks left in the mask match anything, so 3.3.9 finds records 1 and 2. Pasted into the
    // statement, the quoted text of the last case would make its condition true; taken as text it
    // equals no function, and the list is empty.
    for (const Caso &caso : QList<Caso> { { u"3.3.9 .  .  "_qs, {}, { u"1|01/01"_qs, u"2|01/01"_qs } },
             { TDmDateDesdis::mascaraCatecVazia(), u"10"_qs, { u"3|01/01"_qs } },
             { u"3.3.90.30.00"_qs, u"' OR '1'='1"_qs, {} } }) {
        modulo.Catec = caso.catec;
        modulo.Funcao = caso.funcao;
        modulo.FiltraDados();
        EXPECT_EQ(listadas(modulo), caso.esperado) << caso.catec.toStdString();
    }
}

TEST_F(DateDesdisTest, TheFirstSupplementationDatesTheRecordsWithoutInitialAllocation)
{
    TDmDateDesdis modulo(dm);
    modulo.abre();
    modulo.AtualizaPorSuplementacao();
    // The second call must change nothing: the dates below stay as after one call, and the save
    // still leaves a single audit row.
    modulo.AtualizaPorSuplementacao();
    EXPECT_EQ(listadas(modulo), (QStringList { u"1|15/03"_qs, u"3|01/01"_qs }));
    EXPECT_TRUE(modulo.GravaDados());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Informações Salvas Com Sucesso!"_qs });
    EXPECT_EQ(gravadas(),
        (QStringList { u"1|1|01/01"_qs, u"2|1|15/03"_qs, u"2|2|01/01"_qs, u"2|3|01/01"_qs, u"2|4|01/01"_qs }));
    // Record 3 was listed too but kept 01/01, so only record 1 has an entry: the audit follows
    // changed rows, not listed ones.
    const platform::db::Rows log = installation.ownerConnection()->select(u"SELECT USUARIO, TIPO, CODIGO FROM LOG"_qs);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front().at(0).toString() + u'|' + log.front().at(1).toString() + u'|' + log.front().at(2).toString(),
        u"ADMIN|FICHA|1"_qs);
}

TEST_F(DateDesdisTest, AllAtOnceAndAFailedSaveThatStaysPending)
{
    // The trigger refuses record 3 alone. Records 1 and 2 could be written, so finding them
    // unchanged afterwards proves that the save is all or nothing. SET TERM is needed because the
    // trigger's body contains semicolons.
    installation.load(u"CREATE EXCEPTION E_FICHA 'ficha travada';\n"
                      "GRANT USAGE ON EXCEPTION E_FICHA TO PUBLIC;\n"
                      "SET TERM ^ ;\n"
                      "CREATE TRIGGER DESDIS_BU FOR DESDIS BEFORE UPDATE AS"
                      " BEGIN IF (NEW.FICHA = 3) THEN EXCEPTION E_FICHA; END^\n"
                      "SET TERM ; ^\n"_qs);
    TDmDateDesdis modulo(dm);
    modulo.abre();
    EXPECT_FALSE(modulo.AlterarClick(QDate()));
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Data Inválida!"_qs });
    installation.dialogs.clear();
    EXPECT_TRUE(modulo.AlterarClick(QDate(2026, 6, 1)));
    EXPECT_FALSE(modulo.GravaDados());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Erro ao tentar salvar!"_qs });
    EXPECT_EQ(gravadas().at(1), u"2|1|01/01"_qs);
    EXPECT_TRUE(installation.ownerConnection()->select(u"SELECT 1 FROM LOG"_qs).empty());

    // AlterarClick is not called again, so 01/06 can reach the table only if the failed save kept
    // the changes. Record 4 is outside the list and keeps 01/01.
    installation.load(u"DROP TRIGGER DESDIS_BU;"_qs);
    installation.dialogs.clear();
    EXPECT_TRUE(modulo.GravaDados());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Informações Salvas Com Sucesso!"_qs });
    EXPECT_EQ(gravadas(),
        (QStringList { u"1|1|01/01"_qs, u"2|1|01/06"_qs, u"2|2|01/06"_qs, u"2|3|01/06"_qs, u"2|4|01/01"_qs }));
    EXPECT_EQ(installation.ownerConnection()->select(u"SELECT 1 FROM LOG"_qs).size(), 3u);
}

TEST_F(DateDesdisTest, ARowAnotherUserChangedMeanwhileIsRefusedAndSaysWhy)
{
    TDmDateDesdis modulo(dm);
    modulo.abre();
    EXPECT_TRUE(modulo.AlterarClick(QDate(2026, 6, 1)));
    // Changes record 2 after the module has read it, so the stored date no longer matches the one
    // the save starts from.
    installation.load(u"UPDATE DESDIS SET DT_INSERIR = '2026-02-02' WHERE PK_DESDIS = 11;"_qs);
    EXPECT_FALSE(modulo.GravaDados());
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Erro ao tentar salvar!"_qs });
    EXPECT_TRUE(installation.dialogs.messages().front().detail.contains(u"Registro alterado por outro usuário"_qs))
        << installation.dialogs.messages().front().detail.toStdString();
    // 02/02 is the other user's date: the refused save has not overwritten it with 01/06.
    EXPECT_EQ(gravadas().at(2), u"2|2|02/02"_qs);
}
