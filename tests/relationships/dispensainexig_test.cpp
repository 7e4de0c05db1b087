/*
 * Runs the waiver screen's logic and its pickers against a database and checks three things: the
 * value each call returns, the dialogs shown, and the rows stored, read back through the owner's
 * connection. A test opens the waivers with abre, starts one with Incluir or Alterar, fills it
 * with preenche and saves it with Confirmar. Questions are answered from a queue, so the answer
 * must be queued before the call that asks. Failures of the database are forced with temporary
 * Firebird triggers, which are dropped again to show that the same object can carry on.
 */
#include "dispensainexigteste.h"

// Database 1 already holds waiver 7, so getting code 1 here shows that the next code is counted
// within the session's database; counted over both, it would be 8.
TEST_F(DispensaTest, ANewWaiverTakesTheNextCodeWithItsItemsAndCertificates)
{
    ProcurementWaivers registro(dm);
    registro.abre();
    EXPECT_TRUE(registro.CdsDisp.isEmpty());
    // Editing an empty list starts a new waiver.
    registro.Alterar();
    preenche(registro);
    EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Nenhum);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
    // The list positions chosen in preenche are stored as text: 0 gives modality "05", 5 gives "09
    // - OUTROS" and 1 gives the "02" legal basis. The typed "1500,50" comes back as 1500.5.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, MODALIDADE, TIPO_FUNDAM, BALSE_LEGAL, VALOR FROM DISPINEX"
                                    " WHERE DB = 2")),
        QStringList { QStringLiteral("1|05|09 - OUTROS|02 - DISPENSAVEL, ART. 24, INCISO I|1500.5") });
    // preenche sets neither CODIGO nor DB on the item or the certificate, so the 1 and the 2 found
    // here were supplied by the registration itself.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, CODIF, CADPRO, DB FROM PARTDISP")),
        QStringList { QStringLiteral("1|5|001.002.003|2") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, NCERT, TIPO, DB FROM CERTDISP")),
        QStringList { QStringLiteral("1|123|01 - INSS|2") });

    registro.Incluir();
    preenche(registro);
    registro.Confirmar();
    // The second waiver takes 1 + 1 = 2, again unaffected by database 1's 7.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM DISPINEX WHERE DB = 2 ORDER BY 1")),
        (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
}

TEST_F(DispensaTest, ChecksAndStoredListItems)
{
    ProcurementWaivers registro(dm);
    registro.abre();
    registro.Incluir();
    // The mask's separator alone, with blanks around it, counts as no number.
    registro.CdsDisp.fieldByName(QStringLiteral("NUMDISP")).setAsString(QStringLiteral("    /  "));
    EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Numero);
    // A blank sequence with a year is enough to pass the number check, so the save goes on to the
    // next check and stops at the modality.
    registro.CdsDisp.fieldByName(QStringLiteral("NUMDISP")).setAsString(QStringLiteral("    /26"));
    EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Modalidade);
    // The dialogs were not cleared between the two saves, so the list holds both messages: one per
    // refused save, since checking stops at the first bad field.
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Campo Número da Dispensa/Inexigibilidade Inválido!"),
            QStringLiteral("Campo Modalidade Inválido!") }));

    // Position and code must not be computed from each other: code 04 sits at position 3, but 26
    // at 24 and 32 at 30, because code 25 is not in the list. Changing the order or number of
    // entries breaks callers that select by position, such as defineBaseLegal.
    const QStringList &bases = ProcurementWaivers::basesLegais();
    ASSERT_EQ(bases.size(), 41);
    EXPECT_EQ(bases.at(30), QStringLiteral("32 - DISPENSADO\t2000\t"));
    EXPECT_EQ(bases.at(3), QStringLiteral("04 - DISPENSAVEL, ART. 24, INCISO IV, LEI 8.666/93\t\t"));
    EXPECT_EQ(ProcurementWaivers::indiceDoCodigo(bases, QStringLiteral("26 - DISPENSAVEL, ART. 17, PARAGRAF")), 24);
    EXPECT_EQ(
        ProcurementWaivers::indiceDoCodigo(ProcurementWaivers::tiposFundamento(), QStringLiteral("09 - OUTROS")), 5);
    // A code that is not in the list gives -1, which a caller must handle before using it as a
    // position.
    EXPECT_EQ(ProcurementWaivers::indiceDoCodigo(bases, QStringLiteral("25 - NAO EXISTE")), -1);
}

TEST_F(DispensaTest, ARefusedSaveKeepsEverythingForTheNextTry)
{
    // The trigger refuses each insert into PARTDISP, so the save fails at the items. SET TERM is
    // needed because the trigger's body contains semicolons, which would otherwise end the
    // statement early.
    installation.load(QStringLiteral("CREATE EXCEPTION E_PART 'item recusado';\n"
                                     "GRANT USAGE ON EXCEPTION E_PART TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER PARTDISP_BI2 FOR PARTDISP BEFORE INSERT POSITION 5 AS"
                                     " BEGIN EXCEPTION E_PART; END^\n"
                                     "SET TERM ; ^\n"));
    ProcurementWaivers registro(dm);
    registro.abre();
    registro.Incluir();
    preenche(registro);
    registro.Confirmar();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Erro ao Gravar os Dados!") });
    // Neither the waiver nor its certificate remains although only the item was refused: the three
    // tables are saved together or not at all.
    EXPECT_TRUE(linhas(QStringLiteral("SELECT CODIGO FROM DISPINEX WHERE DB = 2")).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("SELECT CODIGO FROM CERTDISP")).isEmpty());

    installation.load(QStringLiteral("DROP TRIGGER PARTDISP_BI2;"));
    installation.dialogs.clear();
    // Nothing is filled in again: the same pending waiver, item and certificate are saved by this
    // call. The code is still 1, so the failed attempt used up no number.
    registro.Confirmar();
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM DISPINEX WHERE DB = 2")), QStringList { QStringLiteral("1") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM PARTDISP")), QStringList { QStringLiteral("1") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM CERTDISP")), QStringList { QStringLiteral("1") });
}

TEST_F(DispensaTest, DeletingTakesTheWaiverWithItsRowsOrNothing)
{
    ProcurementWaivers registro(dm);
    registro.abre();
    // With no waiver in the list the deletion ends with a message, and no answer needs to be
    // queued.
    registro.Excluir();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Não existem registros para excluir!") });
    registro.Incluir();
    preenche(registro);
    registro.Confirmar();

    // This time the refusal is on DISPINEX itself, so the test can tell whether rows of the waiver
    // deleted in the same operation come back.
    installation.load(QStringLiteral("CREATE EXCEPTION E_DISP 'dispensa enviada';\n"
                                     "GRANT USAGE ON EXCEPTION E_DISP TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER DISPINEX_BD FOR DISPINEX BEFORE DELETE AS"
                                     " BEGIN EXCEPTION E_DISP; END^\n"
                                     "SET TERM ; ^\n"));
    installation.dialogs.clear();
    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_FALSE(registro.Excluir());
    // The first dialog is the question answered Yes and the second the error, hence the position 1
    // read below.
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    // Said in Portuguese, the database's words in the details.
    EXPECT_EQ(installation.dialogs.texts().at(1), QStringLiteral("Erro ao excluir o registro. Nada foi excluído."));
    EXPECT_TRUE(installation.dialogs.messages().at(1).detail.contains(QStringLiteral("E_DISP")))
        << installation.dialogs.messages().at(1).detail.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PARTDISP")), QStringList { QStringLiteral("1") });

    installation.load(QStringLiteral("DROP TRIGGER DISPINEX_BD;"));
    installation.dialogs.clear();
    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_TRUE(registro.Excluir());
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Registro Excuído com Sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PARTDISP")), QStringList { QStringLiteral("0") });
    // The 7 is database 1's waiver from SetUp, which the deletion must leave alone.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM DISPINEX")), QStringList { QStringLiteral("7") });
}

TEST_F(DispensaTest, ThePickersSearchCodeSecondColumnAndName)
{
    WaiverPicker fornecedores(dm, WaiverPicker::Tipo::Fornecedor);
    // Searches and then walks the whole result, so the names come in the order the picker lists
    // them and the cursor ends past the last row.
    const auto nomes = [&fornecedores](const QString &texto) {
        fornecedores.pesquisa(texto);
        QStringList result;
        for (fornecedores.lista.first(); !fornecedores.lista.eof(); fornecedores.lista.next())
            result << fornecedores.lista.fieldByName(QStringLiteral("NOME")).asString();
        return result;
    };
    // An empty text filters nothing, yet database 1's "ALFA OUTRO" stays out: the picker lists
    // only the session's suppliers.
    EXPECT_EQ(nomes(QString()), (QStringList { QStringLiteral("Alfa Ltda"), QStringLiteral("BETA SA") }));
    EXPECT_EQ(nomes(QStringLiteral("alfa")), QStringList { QStringLiteral("Alfa Ltda") });
    EXPECT_EQ(nomes(QStringLiteral("98.765")), QStringList { QStringLiteral("BETA SA") });
    // "6" is BETA's code, and it also occurs inside Alfa's INSMF "12.345.678/0001-95", so both are
    // listed: the second column matches anywhere in its text.
    EXPECT_EQ(nomes(QStringLiteral("6")), (QStringList { QStringLiteral("Alfa Ltda"), QStringLiteral("BETA SA") }));
    // The quote is searched for as ordinary text, so no supplier matches. The empty list then
    // leaves valor without a row to read, and it returns an empty string.
    EXPECT_EQ(nomes(QStringLiteral("' OR 1=1 --")), QStringList {});
    EXPECT_TRUE(fornecedores.valor().isEmpty());
    fornecedores.pesquisa(QStringLiteral("BETA"));
    // After a search valor can be read at once, without moving the cursor: it gives the current
    // supplier's code as text.
    EXPECT_EQ(fornecedores.valor(), QStringLiteral("6"));
}

TEST_F(DispensaTest, AWaiverAnotherUserChangedMeanwhileIsRefusedAndSaysWhy)
{
    ProcurementWaivers registro(dm);
    registro.abre();
    registro.Incluir();
    preenche(registro);
    ASSERT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Nenhum);
    registro.Alterar();
    registro.CdsDisp.fieldByName(QStringLiteral("OBJETO")).setAsString(QStringLiteral("SERVIÇO"));
    // The waiver was read with OBJETO "MATERIAL" and has "SERVIÇO" pending when this changes the
    // stored row, so the row no longer holds what the screen read.
    installation.load(QStringLiteral("UPDATE DISPINEX SET OBJETO = 'OUTRO USUARIO' WHERE DB = 2;"));
    installation.dialogs.clear();
    // Gravacao marks a failure of the database, as opposed to a field the user has to correct.
    EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Gravacao);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Erro ao Gravar os Dados!") });
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(
        installation.dialogs.messages().front().detail.contains(QStringLiteral("Registro alterado por outro usuário")))
        << installation.dialogs.messages().front().detail.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT OBJETO FROM DISPINEX WHERE DB = 2")),
        QStringList { QStringLiteral("OUTRO USUARIO") });
}

// Database 1's waiver of the same code, with its items and certificates, comes first: the waiver of the session
// shows only its own rows, and deleting it leaves database 1's rows as they were.
TEST_F(DispensaTest, AWaiverShowsAndDeletesOnlyTheSessionsRows)
{
    // Both databases get entity 1, and database 1 gets a waiver with code 1, the code the
    // session's waiver is about to take. ITEM 9 against 1 and NCERT 999 against 123 show which
    // database a row came from.
    installation.load(
        QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 1, 1, 'OUTRA BASE');\n"
                       "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 1, 'PREFEITURA');\n"
                       "INSERT INTO DISPINEX (PK_DISPINEX, DB, CODIGO, NUMDISP) VALUES (-1, 1, 1, '0001/26');\n"
                       "INSERT INTO PARTDISP (PK_PARTDISP, DB, CODIGO, CODIF, ITEM) VALUES (-1, 1, 1, 5, 9);\n"
                       "INSERT INTO CERTDISP (PK_CERTDISP, DB, CODIGO, CODIF, NCERT) VALUES (-1, 1, 1, 5, '999');\n"
                       "COMMIT;\n"));
    ProcurementWaivers registro(dm);
    EXPECT_EQ(registro.entidades(), (QList<std::pair<int, QString>> { { 1, QStringLiteral("PREFEITURA") } }));
    registro.abre();
    registro.Incluir();
    preenche(registro);
    ASSERT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Nenhum);
    // Opening again replaces the rows just typed with those read from the database, so the counts
    // below test the queries.
    registro.abre();
    ASSERT_EQ(registro.CdsDisp.recordCount(), 1);
    EXPECT_EQ(registro.CdsDisp.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(registro.CdsPart.recordCount(), 1);
    EXPECT_EQ(registro.CdsPart.fieldByName(QStringLiteral("ITEM")).asInteger(), 1);
    EXPECT_EQ(registro.CdsCert.recordCount(), 1);
    EXPECT_EQ(registro.CdsCert.fieldByName(QStringLiteral("NCERT")).asString(), QStringLiteral("123"));
    // Cancelling reads the waivers again: still only the session's.
    registro.Cancelar();
    ASSERT_EQ(registro.CdsDisp.recordCount(), 1);
    EXPECT_EQ(registro.CdsPart.fieldByName(QStringLiteral("ITEM")).asInteger(), 1);

    installation.dialogs.queueAnswer(Button::Yes);
    ASSERT_TRUE(registro.Excluir());
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Registro Excuído com Sucesso!") });
    // Code 1 existed in both databases; only database 2's is gone, while database 1 keeps its 1
    // and the 7 from SetUp.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, CODIGO, NUMDISP FROM DISPINEX ORDER BY CODIGO")),
        QStringList({ QStringLiteral("1|1|0001/26"), QStringLiteral("1|7|0007/26") }));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, CODIGO, ITEM FROM PARTDISP")), QStringList { QStringLiteral("1|1|9") });
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT DB, CODIGO, NCERT FROM CERTDISP")), QStringList { QStringLiteral("1|1|999") });
}
