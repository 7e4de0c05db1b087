/*
 * Drives TDmConcilia_Novo and TdmTravaConciliacao against a loaded database and checks the rows
 * they leave, the accounts' locks and the messages shown. A test adds its own rows or triggers,
 * usually chooses a month, then generates, edits, saves or deletes, and reads the tables back. The
 * session works as database 2; look-alike rows of database 1 show whether a statement reached
 * beyond it. Failures come from triggers that raise an exception, which lets the tests check the
 * rollback too. Of the fixture's items in database 2, 99 is the opening's, 11 February's and 50
 * March's.
 */
#include "conciliacaoteste.h"

#include "platform/db/statement.h"

#include <QRegularExpression>

namespace {

// The one text expected for a generation that fails, whether in the deletion or in an insert. The
// cause is told apart by the message's detail, so the tests check both.
const QString naoGerado
    = QStringLiteral("Erro ao Gravar os Dados da Conciliação. Contate o Suporte!\rNada foi gravado.");

} // namespace

// A generation clears the month before filling it. The old March item 50 is therefore gone and has
// no say in the numbering: the first launch gets 12, from February's 11, and not 51. The expected
// rows stand by reference date and then by number, which is why 99 comes before 11.
TEST_F(ConciliacaoTest, AMonthReplacesItsItemsNumbersThemAfterEarlierMonthsAndLocksTheAccounts)
{
    // Database 1's detail of the same account has a lower number: the account's first detail is still this
    // database's.
    installation.load(QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONCODIGO)"
                                     " VALUES (1099, 1, '101', '0', '0999');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    // Both ends of the period belong to the month. Its last day, 31 March, is also the reference
    // date of the generated items and the date of the accounts' new lock.
    EXPECT_EQ(modulo.PerIni, QDate(2026, 3, 1));
    EXPECT_EQ(modulo.PerFim, QDate(2026, 3, 31));
    EXPECT_EQ(modulo.VarUNIDADE, QStringLiteral("0101"));
    modulo.GERA_CONCILIACAO_MES();

    // Two messages, because the items and the lock are separate steps with separate outcomes. The
    // second can fail after the first has been reported, as ARefusedLockOfTheMonthIsToldAsAFailure
    // shows.
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Dados da Conciliação Gerados com Sucesso!"),
            QStringLiteral("Conciliação Travada com Sucesso!") }));
    // The statement balance and the item without launch carry the month number (account 102, nothing on its
    // statement, has no balance row); launches take 12 and 13, after the 11 of February (the opening's 99 and
    // database 1's 40 do not count). The February cheque is not a March item.
    EXPECT_EQ(conciliacao(),
        (QStringList {
            QStringLiteral("99|3||||||||||01/01/2026"),
            QStringLiteral("11|4|||P|5||||||28/02/2026"),
            QStringLiteral("3|1|50.00|15/03/2026|R|0||0101|111110100|001_12345_101_1_0200_2|DEPOSITO|31/03/2026"),
            QStringLiteral("3|3|890.00|||||0101|111110100|001_12345_101_1_0200_2|SALDO EXTRATO|31/03/2026"),
            QStringLiteral(
                "12|4|200.00|10/03/2026|P|7|555|0101|111110100|001_12345_101_1_0200_2|CHEQUE 555|31/03/2026"),
            QStringLiteral("13|4|10.00|11/03/2026|P|8||0101|111110100|001_12345_102___|CHEQUE 8|31/03/2026"),
            QStringLiteral("14|5|30.00|20/03/2026|R|9||0101|111110100|001_12345_101_1_0200_2|TARIFA|31/03/2026"),
        }))
        << conciliacao().join(u'\n').toStdString();
    // Moved forward to 31 March; a later lock stays. One audit row per changed account, under the configuration file's
    // user.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, CONTA, TRAVA_CONCILIA FROM DESCON ORDER BY DB, CONTA")),
        (QStringList {
            QStringLiteral("1|101|"), QStringLiteral("2|101|31/03/2026"), QStringLiteral("2|102|30/04/2026") }));
    // Account 101 moved from 28/02 to 31/03 and has the single audit row. Account 102 already
    // stood at 30/04, so it is neither set back nor logged.
    EXPECT_EQ(linhas(QStringLiteral("SELECT USUARIO, TIPO, CODIGO FROM LOG")),
        QStringList { QStringLiteral("OPERADOR|CONTA|101") });
    // Database 1's items of the same month and entity stay.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PK_CONCILIACAO_QZ FROM CONCILIACAO_QZ WHERE DB = 1 ORDER BY 1")),
        (QStringList { QStringLiteral("1001"), QStringLiteral("1002") }));
}

// The opening and January fall in the same calendar month and are told apart by the items'
// reference date: 01/01 for the opening's item 99, 31/01 for the item added here. Generating one
// must leave the other alone.
TEST_F(ConciliacaoTest, TheOpeningIsItsOwnSetAndLocksNothing)
{
    // An item of January's last day beside the opening's: the opening lists its first day only, January the rest
    // of its month.
    installation.load(QStringLiteral("INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA,"
                                     " TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1013, 2, 1, 1, '101', '3', NULL,"
                                     " NULL, '2026-01-31');\n"));
    // Collects the item numbers in list order. The walk moves the cursor to the end, so a test
    // that edits afterwards has to position it again.
    const auto listados = [](TDmConcilia_Novo &modulo) {
        QStringList numeros;
        for (modulo.CdsConc.first(); !modulo.CdsConc.eof(); modulo.CdsConc.next())
            numeros << modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).asString();
        return numeros;
    };
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("01 - Janeiro"));
    // Item 99 of 1 January also lies within January, so a list taken from the whole calendar month
    // would show 99 beside 1.
    EXPECT_EQ(listados(modulo), QStringList { QStringLiteral("1") });
    escolhe(modulo, QStringLiteral("00 - Abertura"));
    EXPECT_EQ(listados(modulo), QStringList { QStringLiteral("99") });
    modulo.GERA_CONCILIACAO_MES();
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("Dados da Conciliação Gerados com Sucesso!") });
    // Only the balance at 1 January: number 0 and the first day as launch date; February and March stay.
    EXPECT_EQ(conciliacao(),
        (QStringList {
            QStringLiteral("0|3|1000.00|01/01/2026||||0101|111110100|001_12345_101_1_0200_2|SALDO EXTRATO|01/01/2026"),
            QStringLiteral("1|3||||||||||31/01/2026"), QStringLiteral("11|4|||P|5||||||28/02/2026"),
            QStringLiteral("50|1|||P|1||||||31/03/2026") }))
        << conciliacao().join(u'\n').toStdString();
    // The list is read again to see the stored result: number 0 has replaced 99, the one listed
    // before the generation.
    modulo.FazSQL();
    EXPECT_EQ(listados(modulo), QStringList { QStringLiteral("0") });
    // Both locks keep their earlier dates. A lock by the opening would have had to touch account
    // 101 at 28/02, and it would have added a second message above.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRAVA_CONCILIA FROM DESCON WHERE DB = 2 ORDER BY CONTA")),
        (QStringList { QStringLiteral("28/02/2026"), QStringLiteral("30/04/2026") }));
}

// The deletion of the month's old items is the first change a generation makes. If it fails, going
// on would leave old and new items side by side, so the inserts and the lock must not follow.
TEST_F(ConciliacaoTest, AFailedDeletionInsertsNothingAndLocksNothing)
{
    // SET TERM changes the script's terminator to ^ while the trigger is created, because the
    // semicolons inside its body would otherwise end the statement early. The grant lets users
    // other than the exception's owner raise it.
    installation.load(QStringLiteral("CREATE EXCEPTION E_PERIODO_FECHADO 'periodo fechado';\n"
                                     "GRANT USAGE ON EXCEPTION E_PERIODO_FECHADO TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER CONCILIACAO_QZ_BD FOR CONCILIACAO_QZ BEFORE DELETE AS"
                                     " BEGIN EXCEPTION E_PERIODO_FECHADO; END^\n"
                                     "SET TERM ; ^\n"));
    // Taken after the trigger is in place and before the generation, so the comparison below sees
    // the generation's effect and nothing else.
    const QStringList antes = conciliacao();
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.GERA_CONCILIACAO_MES();
    // The engine's words are the details.
    ASSERT_EQ(installation.dialogs.texts(), QStringList { naoGerado });
    // The exception's own text has to reach the detail. Without this check, a failure from some
    // other cause would pass, since the visible text is the same.
    EXPECT_TRUE(installation.dialogs.messages().front().detail.contains(QStringLiteral("periodo fechado")));
    EXPECT_EQ(conciliacao(), antes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRAVA_CONCILIA FROM DESCON WHERE DB = 2 ORDER BY CONTA")),
        (QStringList { QStringLiteral("28/02/2026"), QStringLiteral("30/04/2026") }));
}

// Here the deletion succeeds and a later insert is refused. Finding the old rows again proves that
// the deletion and the inserts share one transaction: with a commit between them, item 50 would be
// lost.
TEST_F(ConciliacaoTest, ARefusedItemRollsTheMonthBackAndLocksNothing)
{
    // The trigger refuses just the item of launch 9, the one that gets number 14 in a complete
    // March. Other items pass, so the failure comes in the middle of the work. Triggers of the
    // same event run in ascending position, so this one comes after those with a position below 5.
    installation.load(QStringLiteral("CREATE EXCEPTION E_ITEM 'item recusado';\n"
                                     "GRANT USAGE ON EXCEPTION E_ITEM TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER CONCILIACAO_QZ_BI2 FOR CONCILIACAO_QZ BEFORE INSERT POSITION 5 AS"
                                     " BEGIN IF (NEW.REG_ORIGEM = 9) THEN EXCEPTION E_ITEM; END^\n"
                                     "SET TERM ; ^\n"));
    const QStringList antes = conciliacao();
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.GERA_CONCILIACAO_MES();
    ASSERT_EQ(installation.dialogs.texts(), QStringList { naoGerado });
    // Shows that the insert was refused by this trigger and that the generation didn't stop
    // earlier for another reason.
    EXPECT_TRUE(installation.dialogs.messages().front().detail.contains(QStringLiteral("item recusado")));
    EXPECT_EQ(conciliacao(), antes);
    // The lock step comes after the items, so a month that was rolled back must leave the accounts
    // at their earlier dates.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRAVA_CONCILIA FROM DESCON WHERE DB = 2 ORDER BY CONTA")),
        (QStringList { QStringLiteral("28/02/2026"), QStringLiteral("30/04/2026") }));
}

// A regularization belongs to the month in which an older item is settled. Item 11 of February, a
// cheque launched on 20/02, is matched on 10/03, so it appears in March with SEQ_CONCILIA 11,
// 20/02 as launch date, 10/03 as regularization date and 31/03 as reference date.
TEST_F(ConciliacaoTest, RegularizationsFollowTheirItemAndKeepTheirNote)
{
    // Database 1's detail of the same account has a lower number: the account's first detail is still this
    // database's. Database 1's regularization of the month, of the same entity and item number, stays as it was.
    installation.load(QStringLiteral(
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONCODIGO) VALUES (1099, 1, '101', '0', "
        "'0999');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, "
        "DATAREF) VALUES (1003, 1, 11, 1, '999', '1', 'P', 5, '2026-02-28');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, "
        "CONTA, DATAREF) VALUES (1001, 1, 11, '4', 'P', 5, 1, '999', '2026-03-31');\nCOMMIT;\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    // Creates the regularizations only; the month's items and locks are the business of
    // GERA_CONCILIACAO_MES. Database 1's row carries the same item number, origin and launch, and
    // its empty description and value show afterwards that it wasn't rewritten.
    modulo.GERA_REGULARIZACAO_MES();
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("Dados da Regularização Gerados com Sucesso!") });
    // The February cheque matched on 10 March regularizes item 11 of database 2 only.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, CONTA, COMPETREG, DATAREG,"
                                    " DATALANC, DESCRICAO, VALOR, DATAREF, CONTA_CONTABIL, CONTA_CORRENTE,"
                                    " NOTA_EXPLICATIVA, DB FROM REGULARIZACAO_QZ ORDER BY DB")),
        QStringList({ QStringLiteral("11|4|P|5|1|999||||||31/03/2026||||1"),
            QStringLiteral("11|4|P|5|1|101|20/02/2026|10/03/2026|20/02/2026|CHEQUE 480|80.00|31/03/2026|"
                           "111110100|001_12345_101_1_0200_2|CHEQUE COMPENSADO|2") }));

    // The lists of the screen: the month's item, the regularization and its linked item; database 1's item of the
    // month, its regularization and its look-alike of the linked item are not listed.
    const auto listadas = [&modulo] {
        // One check for the three moments at which the lists are read. It first walks the month's
        // items, where key 1012 is the March item of database 2.
        QStringList itens;
        for (modulo.CdsConc.first(); !modulo.CdsConc.eof(); modulo.CdsConc.next())
            itens << modulo.CdsConc.fieldByName(QStringLiteral("PK_CONCILIACAO_QZ")).asString();
        EXPECT_EQ(itens, QStringList { QStringLiteral("1012") });
        // An ASSERT leaves just the function it stands in, here the lambda, which must therefore
        // return nothing. The test itself goes on with its next step.
        ASSERT_EQ(modulo.CdsReg.recordCount(), 1);
        modulo.CdsReg.first();
        // The linked item is looked up for the regularization under the cursor, hence the first()
        // before it. The result is false here even though CdsConc1 is filled, so it doesn't tell
        // whether an item was found.
        EXPECT_FALSE(modulo.VinculaConciliacao());
        ASSERT_EQ(modulo.CdsConc1.recordCount(), 1);
        EXPECT_EQ(modulo.CdsConc1.fieldByName(QStringLiteral("SEQUENCIAL")).asInteger(), 11);
        EXPECT_EQ(modulo.CdsConc1.fieldByName(QStringLiteral("CONTA")).asString(), QStringLiteral("101"));
    };
    modulo.FazSQL();
    {
        // Names the moment in the output of a failure; without it the three calls of the lambda
        // would look alike. The braces end the trace before the next step.
        SCOPED_TRACE("chosen");
        listadas();
    }
    // Saving and closing read the lists again, as the screen had them.
    modulo.CdsReg.edit();
    // The cursor still stands on the one regularization, where the check above left it. The edit
    // gives GravaDados something to save; with no change it would answer "Nenhum registro a ser
    // salvo!".
    modulo.CdsReg.fieldByName(QStringLiteral("NOTA_EXPLICATIVA")).setAsString(QStringLiteral("VISTO"));
    modulo.CdsReg.post();
    modulo.GravaDados();
    // Just the save's message is expected, as the generation's was already read above.
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Salvo com sucesso!") });
    {
        SCOPED_TRACE("saved");
        listadas();
    }
    modulo.FechaDados();
    {
        SCOPED_TRACE("closed");
        listadas();
    }
}

// Pins the edges of the range that a new generation clears. Both ends count: 72 on 01/03 and 73 on
// 31/03 go, while 71 on 28/02 and 74 on 01/04 stay.
TEST_F(ConciliacaoTest, ARegeneratedMonthReplacesItsOwnRegularizationsOnly)
{
    // Earlier regularizations of the session's database: on the month's first and last day (replaced), on the days
    // just outside it (kept).
    installation.load(QStringLiteral(
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, "
        "CONTA, DATAREF) VALUES (1011, 2, 71, '1', 'R', 71, 1, '101', '2026-02-28');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, "
        "CONTA, DATAREF) VALUES (1012, 2, 72, '1', 'R', 72, 1, '101', '2026-03-01');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, "
        "CONTA, DATAREF) VALUES (1013, 2, 73, '1', 'R', 73, 1, '101', '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, "
        "CONTA, DATAREF) VALUES (1014, 2, 74, '1', 'R', 74, 1, '101', '2026-04-01');\nCOMMIT;\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.GERA_REGULARIZACAO_MES();
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("Dados da Regularização Gerados com Sucesso!") });
    // Item 11 is the freshly generated regularization, standing where 72 and 73 were. DATAREF is
    // sorted as a date, so 28/02 comes first although its day number is higher than 01/04's.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ_CONCILIA, DATAREF FROM REGULARIZACAO_QZ WHERE DB = 2 "
                                    "ORDER BY DATAREF, SEQ_CONCILIA")),
        QStringList(
            { QStringLiteral("71|28/02/2026"), QStringLiteral("11|31/03/2026"), QStringLiteral("74|01/04/2026") }));
}

// Two items trade numbers in one save, and each regularization has to end with its own item.
// Applying the changes one after the other by number alone would fail: 12 to 13 puts both on 13,
// then 13 to 12 takes both to 12.
TEST_F(ConciliacaoTest, RenumberingSwapsKeepEachRegularizationOnItsItem)
{
    // REG_ORIGEM ties each regularization to its item, 21 to key 2001 and 22 to key 2002. Their
    // date is 30/04, outside the chosen month, so the renumbering has to reach later months as
    // well. Row 3001 has the same number and origin as 3002 but belongs to database 1.
    installation.load(QStringLiteral(
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, REG_ORIGEM, DATAREF)"
        " VALUES (2001, 2, 12, 1, '101', '4', 21, '2026-03-31');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, REG_ORIGEM, DATAREF)"
        " VALUES (2002, 2, 13, 1, '101', '4', 22, '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, REG_ORIGEM, DATAREF)"
        " VALUES (3001, 1, 12, 1, 21, '2026-04-30');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, REG_ORIGEM, DATAREF)"
        " VALUES (3002, 2, 12, 1, 21, '2026-04-30');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, REG_ORIGEM, DATAREF)"
        " VALUES (3003, 2, 13, 1, 22, '2026-04-30');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    // With nothing edited a save just says so. The message is cleared afterwards so that the next
    // check sees the second save alone.
    modulo.GravaDados();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Nenhum registro a ser salvo!") });
    installation.dialogs.clear();

    for (modulo.CdsConc.first(); !modulo.CdsConc.eof(); modulo.CdsConc.next()) {
        const int numero = modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).asInteger();
        if (numero == 12 || numero == 13) {
            modulo.CdsConc.edit();
            // 25 minus the number swaps the pair: 12 becomes 13 and 13 becomes 12. The month's
            // remaining item, 50, is skipped.
            modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).setAsInteger(25 - numero);
            modulo.CdsConc.post();
        }
    }
    modulo.GravaDados();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Salvo com sucesso!") });
    // 3002 followed its item from 12 to 13 and 3003 from 13 to 12, while database 1's 3001 kept
    // its 12.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PK_REGULARIZACAO_QZ, SEQ_CONCILIA FROM REGULARIZACAO_QZ ORDER BY 1")),
        (QStringList { QStringLiteral("3001|12"), QStringLiteral("3002|13"), QStringLiteral("3003|12") }));
    // The items themselves are checked too: right numbers on the regularizations would mean
    // nothing if the swap had not been stored here.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL FROM CONCILIACAO_QZ WHERE PK_CONCILIACAO_QZ IN (2001, 2002)"
                                    " ORDER BY PK_CONCILIACAO_QZ")),
        (QStringList { QStringLiteral("13"), QStringLiteral("12") }));
}

// A changed item number is written in two places, the item and the regularizations that point to
// it. If the second write is refused, the first must be undone, or the regularization would point
// to a number that no longer exists.
TEST_F(ConciliacaoTest, AFailedSaveWritesNothing)
{
    // The added regularization is what makes the trigger fire: it carries item 50's number, entity
    // and launch. With no row to renumber there would be no update to refuse, and the save would
    // succeed.
    installation.load(QStringLiteral("CREATE EXCEPTION E_DIARIO 'diario travado';\n"
                                     "GRANT USAGE ON EXCEPTION E_DIARIO TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER REGULARIZACAO_QZ_BU FOR REGULARIZACAO_QZ BEFORE UPDATE AS"
                                     " BEGIN EXCEPTION E_DIARIO; END^\n"
                                     "SET TERM ; ^\n"
                                     "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA,"
                                     " REG_ORIGEM, DATAREF) VALUES (3002, 2, 50, 1, 1, '2026-04-30');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.CdsConc.first();
    // The rest of the test rests on the first listed item being number 50, the one the
    // regularization points to, so a different item stops the test here.
    ASSERT_EQ(modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).asInteger(), 50);
    modulo.CdsConc.edit();
    modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).setAsInteger(51);
    modulo.CdsConc.post();
    // Up to here the change to 51 lives in the dataset alone; this call sends it to the database.
    modulo.GravaDados();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Erro ao Gravar o Registro!\r\rObs.: Verifique a trava do Diário. Pode ser ela o "
                                     "bloqueio da gravação!") });
    // The item's new number was rolled back with the failed renumbering.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL FROM CONCILIACAO_QZ WHERE PK_CONCILIACAO_QZ = 1012")),
        QStringList { QStringLiteral("50") });
}

// A save that the database ends with an error inside its transaction: the screen's texts, the database's own words
// in the details.
TEST_F(ConciliacaoTest, ASaveEndedByADatabaseErrorGivesItsWordsInTheDetails)
{
    // Same setup as in AFailedSaveWritesNothing, with a text of its own so that the detail can be
    // recognized. Here the message is under test, not the rows.
    installation.load(QStringLiteral("CREATE EXCEPTION E_MES_FECHADO 'mes de marco encerrado';\n"
                                     "GRANT USAGE ON EXCEPTION E_MES_FECHADO TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER REGULARIZACAO_QZ_BU FOR REGULARIZACAO_QZ BEFORE UPDATE AS"
                                     " BEGIN EXCEPTION E_MES_FECHADO; END^\n"
                                     "SET TERM ; ^\n"
                                     "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA,"
                                     " REG_ORIGEM, DATAREF) VALUES (3002, 2, 50, 1, 1, '2026-04-30');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.CdsConc.first();
    modulo.CdsConc.edit();
    modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).setAsInteger(51);
    modulo.CdsConc.post();
    modulo.GravaDados();
    // The test stops unless there is exactly one message, since front() needs one and a second
    // would mean that the failure was told twice.
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    const platform::ui::Message &mensagem = installation.dialogs.messages().front();
    EXPECT_EQ(mensagem.type, platform::ui::MessageType::Error);
    EXPECT_EQ(mensagem.text,
        QStringLiteral("Erro ao Gravar o Registro!\r\rObs.: Verifique a trava do Diário. Pode ser ela o bloqueio da "
                       "gravação!"));
    // The visible text speaks of the diary lock as a possible cause; the real reason given by the
    // database is found in the detail alone.
    EXPECT_TRUE(mensagem.detail.contains(QStringLiteral("mes de marco encerrado"))) << mensagem.detail.toStdString();
}

// TRAVADIARIO holds the last closed month, and a month up to and including it can't be deleted.
// With '03' the opening, February and March are all refused, before any question is asked.
TEST_F(ConciliacaoTest, DeletingAMonthClosedByTheDiaryLockIsRefused)
{
    // The two databases get different locks on purpose. Database 1's '02' would let March through,
    // so the refusal of March proves that the session's own row was read.
    installation.load(QStringLiteral(
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, EMPRESA, DATAREF) VALUES (3001, 2, 1, '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, EMPRESA, DATAREF) VALUES (3002, 1, 1, '2026-03-31');\n"
        "UPDATE TABEMPRESA SET TRAVADIARIO = '02' WHERE DB = 1;\n"
        "UPDATE TABEMPRESA SET TRAVADIARIO = '03' WHERE DB = 2;\n"));
    TDmConcilia_Novo modulo(dm);
    // The three values cover the opening, a month before the lock and the locked month itself, the
    // edge of the comparison. March comes last and stays chosen for the deletions below.
    for (const char *mes : { "00 - Abertura", "02 - Fevereiro", "03 - Março" }) {
        installation.dialogs.clear();
        escolhe(modulo, QString::fromUtf8(mes));
        modulo.LimparClick();
        EXPECT_EQ(installation.dialogs.texts(),
            QStringList { QStringLiteral("Mês já fechado ou enviado ao KAVO!!!\rProcedimento Bloqueado") })
            << mes;
    }
    // The items of the opening, February and March are all still there.
    EXPECT_EQ(conciliacao().size(), 3);

    // March after the lock moved back: the month's items and regularizations of database 2 go.
    installation.load(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '02' WHERE DB = 2;"));
    // Enter on the question deletes nothing: it preselects "Não".
    modulo.LimparClick();
    // The question shows that March is no longer closed once the lock is '02'. No answer was
    // queued for it, so the default button decides.
    EXPECT_EQ(installation.dialogs.newTexts(),
        QStringList { QStringLiteral(
            "Deseja realmente excluir a sequência do mês e entidade selecionados?\rExcluir Sequência?") });
    EXPECT_EQ(conciliacao().size(), 3);
    installation.dialogs.clear();
    // The answer has to be queued before the click, because the question is asked and answered
    // inside LimparClick().
    installation.dialogs.queueAnswer(Button::Yes);
    // Emptied so that the check below can't pass on the value left by the earlier choice of the
    // month: LimparClick() itself has to fill it again.
    modulo.VarUNIDADE.clear();
    modulo.LimparClick();
    EXPECT_EQ(installation.dialogs.texts().last(),
        QStringLiteral("Sequencial dos Registros Eliminados com Sucesso!\rGere novamente a Conciliação e "
                       "Regularização para criar um novo sequencial."));
    // The month read again takes the entity's unit from the session's entity row, not database 1's.
    EXPECT_EQ(modulo.VarUNIDADE, QStringLiteral("0101"));
    // March's item 50 is gone; the opening's and February's remain.
    EXPECT_EQ(conciliacao().size(), 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT PK_REGULARIZACAO_QZ FROM REGULARIZACAO_QZ")),
        QStringList { QStringLiteral("3002") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT PK_CONCILIACAO_QZ FROM CONCILIACAO_QZ WHERE DB = 1 ORDER BY 1")),
        (QStringList { QStringLiteral("1001"), QStringLiteral("1002") }));
}

// The month's items and its regularizations are deleted together or not at all. The trigger
// refuses the regularizations, and the three items must still be there, whichever table is cleared
// first.
TEST_F(ConciliacaoTest, AFailedDeletionOfTheMonthDeletesNothing)
{
    // The regularization row is needed for the trigger to fire, since it runs once for each
    // deleted row and not for a deletion that finds none.
    installation.load(QStringLiteral("CREATE EXCEPTION E_REG 'regularizacao enviada';\n"
                                     "GRANT USAGE ON EXCEPTION E_REG TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER REGULARIZACAO_QZ_BD FOR REGULARIZACAO_QZ BEFORE DELETE AS"
                                     " BEGIN EXCEPTION E_REG; END^\n"
                                     "SET TERM ; ^\n"
                                     "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, EMPRESA, DATAREF)"
                                     " VALUES (3001, 2, 1, '2026-03-31');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    installation.dialogs.queueAnswer(Button::Yes);
    modulo.LimparClick();
    // The first message is the question, answered with Yes, and the second the error. The count is
    // asserted because at(1) is read next.
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    // Said in Portuguese, the database's words in the details.
    EXPECT_EQ(installation.dialogs.texts().at(1), QStringLiteral("Erro ao excluir os registros. Nada foi excluído."));
    EXPECT_TRUE(installation.dialogs.messages().at(1).detail.contains(QStringLiteral("regularizacao enviada")))
        << installation.dialogs.messages().at(1).detail.toStdString();
    EXPECT_EQ(conciliacao().size(), 3);
}

// Unlocking clears the date of the session's accounts that have both items and a lock. That is
// account 101 alone: 102 has a lock but no items, and the 101 of database 1 gets a lock here just
// to show that it is left alone.
TEST_F(ConciliacaoTest, UnlockingClearsTheLocksOfAccountsWithItems)
{
    installation.load(QStringLiteral("UPDATE DESCON SET TRAVA_CONCILIA = '2026-03-31' WHERE DB = 1;"));
    // Starts at -1 so that a total of 0 can be told from a callback that was never called.
    int total = -1;
    int passos = 0;
    TdmTravaConciliacao trava(dm);
    // The callback has two uses here: with incrementa set it marks one step done, and with both
    // flags false it hands over the number of accounts to come. It must be in place before
    // DestravaConciliacao() runs.
    trava.FProgressoBar1 = [&](bool adiciona, bool incrementa, int valor) {
        if (incrementa)
            ++passos;
        else if (!adiciona)
            total = valor;
    };
    trava.DestravaConciliacao();
    // One account is announced and one step follows, so the bar ends full.
    EXPECT_EQ(total, 1);
    EXPECT_EQ(passos, 1);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Conciliação Destravada com Sucesso!") });
    // Account 102 has no items; database 1's look-alike is not the session's.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, CONTA, TRAVA_CONCILIA FROM DESCON ORDER BY DB, CONTA")),
        (QStringList {
            QStringLiteral("1|101|31/03/2026"), QStringLiteral("2|101|"), QStringLiteral("2|102|30/04/2026") }));

    // In the second run account 101 has no lock left to clear. The total is still reported, as 0,
    // and no success message appears because nothing was unlocked.
    installation.dialogs.clear();
    trava.DestravaConciliacao();
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

// Here the user's edit of the regularization itself is refused, not a renumbering that follows an
// item. The save then gives two messages: one with the database's text, then the general error.
TEST_F(ConciliacaoTest, ARefusedRegularizationIsExplainedWithTheDatabasesText)
{
    // The row is dated 31/03 so that it shows in March's list and can be edited there. The trigger
    // refuses its update, whichever column changes.
    installation.load(
        QStringLiteral("CREATE EXCEPTION E_DIARIO 'diario travado em marco';\n"
                       "GRANT USAGE ON EXCEPTION E_DIARIO TO PUBLIC;\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER REGULARIZACAO_QZ_BU FOR REGULARIZACAO_QZ BEFORE UPDATE AS"
                       " BEGIN EXCEPTION E_DIARIO; END^\n"
                       "SET TERM ; ^\n"
                       "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA,"
                       " ORIGEM, REG_ORIGEM, DATAREF) VALUES (3001, 2, 12, 1, 'P', 21, '2026-03-31');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.BtnConfirmaEnabled = true;
    modulo.VinculaConciliacao();
    modulo.CdsReg.edit();
    modulo.CdsReg.fieldByName(QStringLiteral("SEQ_CONCILIA")).setAsInteger(30);
    modulo.CdsReg.post();
    modulo.GravaDados();
    // Asserted before at(0) and at(1) are read. The order matters as well: the cause is shown
    // first, the general text after it.
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().at(0).contains(QStringLiteral("diario travado em marco")));
    EXPECT_TRUE(installation.dialogs.texts().at(1).startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
    // The number 30 was refused, so the table still holds 12.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT SEQ_CONCILIA FROM REGULARIZACAO_QZ")), QStringList { QStringLiteral("12") });
}

// The accounts' lock that the database refuses is told as a failure, never as locked, and no lock is stored.
TEST_F(ConciliacaoTest, ARefusedLockOfTheMonthIsToldAsAFailure)
{
    // IS DISTINCT FROM treats an empty lock as a value of its own. With <> a comparison against
    // NULL would be neither true nor false, and the first lock of an account would slip past the
    // trigger. Updates that leave the lock as it is still pass.
    installation.load(QStringLiteral("CREATE EXCEPTION E_TRAVA 'trava recusada';\n"
                                     "GRANT USAGE ON EXCEPTION E_TRAVA TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER DESCON_TRAVA_BU FOR DESCON BEFORE UPDATE AS"
                                     " BEGIN IF (NEW.TRAVA_CONCILIA IS DISTINCT FROM OLD.TRAVA_CONCILIA) THEN"
                                     " EXCEPTION E_TRAVA; END^\n"
                                     "SET TERM ; ^\n"));
    // Covers the accounts of both databases, so the final comparison shows that no lock changed
    // anywhere.
    const QStringList travas
        = linhas(QStringLiteral("SELECT DB, CONTA, TRAVA_CONCILIA FROM DESCON ORDER BY DB, CONTA"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.GERA_CONCILIACAO_MES();

    const QStringList textos = installation.dialogs.texts();
    // Guards front() and back(), which need at least one message.
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.front(), QStringLiteral("Dados da Conciliação Gerados com Sucesso!"));
    // The failure has to be the last word. The success of the items may stand before it, as they
    // were generated, but the text about a locked month must not appear at all.
    EXPECT_EQ(textos.back(), QStringLiteral("Erro ao Gravar Trava da Conciliação."));
    EXPECT_FALSE(textos.contains(QStringLiteral("Conciliação Travada com Sucesso!")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, CONTA, TRAVA_CONCILIA FROM DESCON ORDER BY DB, CONTA")), travas);
}

// The wait window must stay up while rows are being written. This is checked by counting March's
// items at the moment it is hidden: they have to be there already.
TEST_F(ConciliacaoTest, TheWaitWindowCoversTheInsertsOfAGeneration)
{
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    QList<bool> chamadas;
    // Stays -1 if the window is never hidden, which the check for more than 1 would catch.
    qint64 inseridasAoFechar = -1;
    // Set before the generation starts, since the callback is called from inside it. The count
    // goes through the module's own connection; another one would not see rows that aren't
    // committed yet.
    modulo.MostraAguarde = [&](bool mostra) {
        chamadas << mostra;
        // The generation's own transaction sees its rows before the commit.
        if (!mostra)
            inseridasAoFechar = dm.Conexao
                                    .select(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_QZ WHERE DB = 2"
                                                           " AND DATAREF = '2026-03-31'"))
                                    .front()
                                    .front()
                                    .toInt64();
    };
    modulo.GERA_CONCILIACAO_MES();
    EXPECT_EQ(chamadas, (QList<bool> { true, false }));
    // More than 1 is needed because March already had one item before the generation. A count of 1
    // could be that old row.
    EXPECT_GT(inseridasAoFechar, 1);
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Dados da Conciliação Gerados com Sucesso!"),
            QStringLiteral("Conciliação Travada com Sucesso!") }));
}

// The opening is kept on 1 January and January on its 31st: each deletion takes its own day's items of the
// entity and database only, with the day bound as a value.
TEST_F(ConciliacaoTest, DeletingTheOpeningOrJanuaryTakesItsOwnDay)
{
    // The empty diary lock leaves each month open to deletion. The added rows sit just beside the
    // targets: 2 January, the same 1 January a year earlier, and the two deleted days in database
    // 1.
    installation.load(QStringLiteral(
        "UPDATE TABEMPRESA SET TRAVADIARIO = NULL;\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF) VALUES (1020, 2, 1, 1, "
        "'2026-01-02');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF) VALUES (1021, 2, 2, 1, "
        "'2026-01-31');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF) VALUES (1022, 2, 3, 1, "
        "'2025-01-01');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF) VALUES (1003, 1, 4, 1, "
        "'2026-01-01');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF) VALUES (1004, 1, 5, 1, "
        "'2026-01-31');\n"));
    // The cases run one after the other on the same rows, so January's list is the opening's
    // without 1021. Key 1020, of 2 January, stays in both: each deletion goes by one reference day
    // and not by a span of days.
    const struct
    {
        const char *mes;
        QStringList ficam;
    } casos[] = {
        { "00 - Abertura",
            { QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004"),
                QStringLiteral("1011"), QStringLiteral("1012"), QStringLiteral("1020"), QStringLiteral("1021"),
                QStringLiteral("1022") } },
        { "01 - Janeiro",
            { QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004"),
                QStringLiteral("1011"), QStringLiteral("1012"), QStringLiteral("1020"), QStringLiteral("1022") } },
    };
    TDmConcilia_Novo modulo(dm);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mes);
        escolhe(modulo, QString::fromUtf8(caso.mes));
        installation.dialogs.clear();
        // Each pass asks its question once, so each needs an answer of its own.
        installation.dialogs.queueAnswer(Button::Yes);
        QStringList textos;
        // The trace sees the statements as they run and keeps the text of the deletions.
        // setTrace() returns the former trace, which is put back right after the click, because
        // this one refers to textos, a variable that ends with the pass.
        const auto anterior = platform::db::Statement::setTrace([&](const platform::db::Statement &comando) {
            if (comando.sql().startsWith(QStringLiteral("DELETE")))
                textos << comando.sql();
        });
        modulo.LimparClick();
        platform::db::Statement::setTrace(anterior);
        EXPECT_TRUE(installation.dialogs.texts().last().startsWith(
            QStringLiteral("Sequencial dos Registros Eliminados com Sucesso!")))
            << installation.dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT PK_CONCILIACAO_QZ FROM CONCILIACAO_QZ ORDER BY 1")), caso.ficam);
        EXPECT_EQ(textos.size(), 2);
        // A date written into the SQL would look like '01.01.2026', two digits, two digits and
        // four between quotes. None may be found: the day has to come as a bound value.
        EXPECT_TRUE(textos.filter(QRegularExpression(QStringLiteral("'\\d\\d\\.\\d\\d\\.\\d{4}'"))).isEmpty())
            << textos.join(u'\n').toStdString();
    }
}

// With all entities chosen no entity condition helps to separate the databases. Database 1's
// cheque 470, worth 70 and matched on 12/03, would turn up as a second regularization if the
// search did not keep to database 2.
TEST_F(ConciliacaoTest, AllEntitiesRegularizeTheSessionsChequesOnly)
{
    // Database 1's look-alike of the February cheque, of the same account, origin and launch and matched in March:
    // with all entities and no entity restriction, nothing but the regularizations' own number keeps it out.
    installation.load(QStringLiteral("INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONCILIA, ORIGEM, REG,"
                                     " CHEQN, NOME) VALUES (2, 1, '101', '2026-02-18', 70, '2026-03-12', 'P', 5,"
                                     " '470', 'CHEQUE 470');\nCOMMIT;\n"));
    TDmConcilia_Novo modulo(dm);
    // The entity and month are set by hand here, "0" standing for all entities, and FazSQL() must
    // follow to read the lists for them.
    modulo.ComboEnt = QStringLiteral("0");
    modulo.ComboMes = QStringLiteral("03 - Março");
    modulo.FazSQL();
    modulo.GERA_REGULARIZACAO_MES();
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("Dados da Regularização Gerados com Sucesso!") });
    // The query has no condition on DB, so a row created for database 1 would show. The one row
    // carries entity 1, the cheque's own, and not the 0 of the choice.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, SEQ_CONCILIA, EMPRESA, DESCRICAO, VALOR FROM REGULARIZACAO_QZ")),
        QStringList { QStringLiteral("2|11|1|CHEQUE 480|80.00") });
}
