/*
 * Drives MscRelationship against a Firebird database and compares the page held in memory with the
 * rows stored. A test loads its rows, calls abre, opens a further page with abrePagina if it needs
 * one, changes rows through atribui, the automatic relationship, an import or the dataset itself,
 * and stores them with Salvar. plano reads a field of the open plan page and gravado the stored
 * code and type, so a difference between them is a change still pending. Rows of database 1 that
 * resemble the session's reveal a query without its database condition. Messages gather in
 * installation.dialogs, where answers are queued before the call that asks.
 */
#include "relmatrizteste.h"

using namespace Qt::StringLiterals;

// abre alone reads the plan and leaves the other pages hidden. Their queries are then run one by
// one, which finds a column or table name the schema does not have even though these pages hold no
// checked rows here.
TEST_F(RelMatrizTest, OpensThePlanOfTheSessionsDatabaseWithOnlyThePlanPage)
{
    MscRelationship relacao(*core::dm());
    relacao.abre();
    EXPECT_EQ(relacao.cds(MscRelationship::Plano).recordCount(), 5);
    // Opening proposes nothing: the account stays without a code until the automatic relationship
    // or atribui gives it one.
    EXPECT_EQ(plano(relacao, QStringLiteral("111110100")), QString());
    EXPECT_TRUE(relacao.paginaVisivel(MscRelationship::Plano));
    // Counting starts at 1 to leave out the plan, the one page that is visible after abre.
    for (int pagina = 1; pagina < MscRelationship::numeroPaginas; ++pagina)
        EXPECT_FALSE(relacao.paginaVisivel(pagina)) << pagina;
    // Every page's query runs against the accounting schema.
    for (int pagina = 1; pagina < MscRelationship::numeroPaginas; ++pagina)
        EXPECT_NO_THROW(relacao.abrePagina(pagina)) << pagina;
}

// Opening the matrix clears the blank plan rows and marks the revenue and expense codes in use, of the session's
// database only: the other database's look-alike rows, first in each table, are left as they were, and its
// analytic revenue and valid expense codes do not stand in for the session's.
TEST_F(RelMatrizTest, OpeningTheMatrixChangesOnlyTheSessionsDatabase)
{
    // In database 2 revenue 1112 qualifies by its level 7, while 1113 has a RECDIS row in database
    // 1 only and must stay as it is. Expense 3.3.90.30.00 has its DESDIS row in database 2 and
    // 3.3.90.39.00 only in database 1, so just the first may become valid. Database 1 holds the
    // mirrored cases, which would change if the updates ran over both databases.
    installation.load(QStringLiteral(R"(
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TITCO) VALUES (90, 1, '', 'EM BRANCO');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, TITCO) VALUES (91, 2, '', 'EM BRANCO');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, TIPO, VALIDO, NIVEL) VALUES (1, 1, '1114', 'ANALITICA', 'A', 'S', 5);
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, TIPO, VALIDO, NIVEL) VALUES (2, 1, '1112', 'NIVEL 7', 'S', 'N', 7);
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, TIPO, VALIDO, NIVEL) VALUES (3, 1, '1113', 'COM FICHA', 'S', 'N', 5);
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, TIPO, VALIDO, NIVEL) VALUES (10, 2, '1112', 'NIVEL 7', 'S', 'N', 7);
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, TIPO, VALIDO, NIVEL) VALUES (11, 2, '1113', 'FICHA NA OUTRA BASE', 'S', 'N', 5);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, 1, 1, '1113', 'N');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO) VALUES (1, 1, '3.3.90.31.00', 'VALIDA', 'S');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO) VALUES (2, 1, '3.3.90.39.00', 'COM FICHA', 'N');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO) VALUES (3, 1, '3.3.90.30.00', 'FICHA NA OUTRA BASE', 'N');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO) VALUES (10, 2, '3.3.90.30.00', 'COM FICHA', 'N');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO) VALUES (11, 2, '3.3.90.39.00', 'FICHA NA OUTRA BASE', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CATEC) VALUES (1, 1, 1, 1, '3.3.90.39.00');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CATEC) VALUES (10, 2, 2, 1, '3.3.90.30.00');
COMMIT;
)"));
    MscRelationship relacao(*core::dm());
    relacao.abre();
    // Reads the first column of each row over a connection of its own, so it sees what abre
    // committed and not what the page holds. The query gets only a raw pointer: conexao is
    // declared before consulta so that it is destroyed after it.
    const auto linhas = [&](const QString &sql) {
        auto conexao = installation.ownerConnection();
        platform::db::Query consulta;
        consulta.setConnection(conexao.get());
        consulta.setSql(sql);
        consulta.open();
        QStringList resultado;
        for (consulta.first(); !consulta.eof(); consulta.next())
            resultado << consulta.field(0).asString();
        return resultado;
    };
    // Two blank rows were loaded and one is left: the row of database 2 was removed by abre, the
    // one of database 1 was not.
    EXPECT_EQ(linhas(u"SELECT DB || ' ' || TITCO FROM CONPLA_KAVO_MATRIZ WHERE BALCO = '' ORDER BY DB"_s),
        QStringList { u"1 EM BRANCO"_s });
    // Ordered by key, database 1's three rows come first and are unchanged. In database 2, 1112
    // went from type S and not valid to "AS", so both columns are written; 1113 is still "SN".
    EXPECT_EQ(linhas(u"SELECT DB || ' ' || CODRE || ' ' || TIPO || VALIDO FROM RECTAB ORDER BY PK_RECTAB"_s),
        QStringList({ u"1 1114 AS"_s, u"1 1112 SN"_s, u"1 1113 SN"_s, u"2 1112 AS"_s, u"2 1113 SN"_s }));
    // Here only VALIDO is at stake. 3.3.90.30.00 of database 2 turned from N to S, while the same
    // code in database 1 kept its N.
    EXPECT_EQ(linhas(u"SELECT DB || ' ' || CATEC || ' ' || VALIDO FROM TABCATEC ORDER BY PK_TABCATEC"_s),
        QStringList({ u"1 3.3.90.31.00 S"_s, u"1 3.3.90.39.00 N"_s, u"1 3.3.90.30.00 N"_s, u"2 3.3.90.30.00 S"_s,
            u"2 3.3.90.39.00 N"_s }));
}

// The revenue row carries only the keys, group 500 and detail 1001. The page has to look their
// texts up in FONGRUPO and FONRO, and taking NOME there would show the word NOME instead of a
// description.
TEST_F(RelMatrizTest, FundSourcePagesShowTheGroupsAndTheDetailsDescriptions)
{
    // NOME is a column of its own in both tables: the pages show the descriptions.
    installation.load(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 2, 1, 'A');\n"
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (1, 2, '1112', 'IPTU');\n"
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONGRUPO, FONRO) VALUES (1, 2, 7, 1, '1112', '500', "
        "1001);\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, NOME, FONGRUPODESC) VALUES (1, 2, '500', 'NOME', "
        "'Recursos não Vinculados de Impostos');\n"
        "INSERT INTO FONRO (PK_FONRO, DB, FONRO, NOME, DESCRICAO) VALUES (1, 2, 1001, 'NOME', 'Identificação "
        "MDE');\n"));
    // MASTER may see every entity, so the revenue of entity 1 is not held back from the page by
    // the user's rights.
    const testsupport::ScopedValue usuario(core::UsuarioNome, QStringLiteral("MASTER"));
    MscRelationship relacao(*core::dm());
    relacao.abre();
    relacao.abrePagina(MscRelationship::FRREC);
    platform::data::ClientDataSet &dados = relacao.cds(MscRelationship::FRREC);
    ASSERT_EQ(dados.recordCount(), 1);
    EXPECT_EQ(dados.fieldByName(QStringLiteral("FONGRUPODESC")).asString(),
        QStringLiteral("Recursos não Vinculados de Impostos"));
    EXPECT_EQ(dados.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Identificação MDE"));
}

// With no user name the entity page is empty, not complete: rights that are not known show
// nothing. MASTER sees both entities of database 2.
TEST_F(RelMatrizTest, PagesWithEntitiesKeepToTheEntitiesTheUserMaySee)
{
    installation.load(
        QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 2, 1, 'A');\n"
                       "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 2, 'B');\n"));
    // The first element is written out as std::pair because the list's element type is deduced
    // from it; the second can then be plain braces.
    for (const auto &[usuario, entidades] : { std::pair { QString(), 0 }, { QStringLiteral("MASTER"), 2 } }) {
        const testsupport::ScopedValue sessao(core::UsuarioNome, usuario);
        // Created anew in each pass, after the user name is set, so that nothing read under the
        // former user is carried over.
        MscRelationship relacao(*core::dm());
        relacao.abre();
        relacao.abrePagina(MscRelationship::PO);
        EXPECT_EQ(relacao.cds(MscRelationship::PO).recordCount(), entidades) << usuario.toStdString();
    }
}

// Follows a proposal from the page to the table: the run fills codes in memory, Salvar stores
// them, and a second run finds nothing more to change. The accounts checked in between each stand
// for one reason to take or refuse a candidate.
TEST_F(RelMatrizTest, AutomaticRelationshipOfThePlan)
{
    MscRelationship relacao(*core::dm());
    relacao.abre();
    // Starts at -1, a value no total can have, so a run that never reports its progress fails the
    // check instead of passing by chance.
    int maximo = -1;
    // The callback receives a position and a total. Only the total is kept; it is 5, the number of
    // plan rows, so rows that already have a code are counted too.
    relacao.relacionamentoAutomatico(MscRelationship::Plano, [&](int, int total) { maximo = total; });
    EXPECT_EQ(maximo, 5);
    // First analytic candidate, same side and surplus attribute: its code and the digits of its type.
    EXPECT_EQ(plano(relacao, QStringLiteral("111110100")), QStringLiteral("11111010001"));
    // The information type goes to a column of its own, as digits without a leading letter.
    EXPECT_EQ(plano(relacao, QStringLiteral("111110100"), QStringLiteral("TIPO_MATRIZ")), QStringLiteral("123"));
    // The examined candidate has the other balance side: empty, though a later candidate would fit.
    EXPECT_EQ(plano(relacao, QStringLiteral("111110200")), QString());
    // Fewer than nine digits reach 113810000 (either side), whose surplus attribute differs.
    EXPECT_EQ(plano(relacao, QStringLiteral("113")), QString());
    // Class 3 takes no surplus test.
    EXPECT_EQ(plano(relacao, QStringLiteral("311100000")), QStringLiteral("311100000"));
    // A row with a code is left as it is.
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000")), QStringLiteral("211000000"));
    // The success message comes last even though some accounts were left without a code: finding
    // no candidate is not an error.
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Relacionamento automático executado com sucesso."));
    // The warning comes first. Its text has a carriage return after the comma, which the
    // comparison must contain, and only its beginning is compared.
    EXPECT_TRUE(installation.dialogs.messages().first().text.startsWith(
        QStringLiteral("Mesmo usando o correlacionamento automático, \ras contas")));

    // Nothing is stored until the save.
    EXPECT_EQ(gravado(2, QStringLiteral("111110100")), QStringLiteral("/"));
    // Up to here the stored row read "/", an empty code and an empty type around the separator of
    // gravado. Salvar turns it into code, slash and type.
    ASSERT_TRUE(relacao.Salvar());
    EXPECT_EQ(gravado(2, QStringLiteral("111110100")), QStringLiteral("11111010001/123"));
    // Database 1 has the same account with a code of its own. It keeps 999999999 and type 99, so
    // the save does not find its row by the account number alone.
    EXPECT_EQ(gravado(1, QStringLiteral("111110100")), QStringLiteral("999999999/99"));
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Relacionamentos salvos com sucesso."));

    // Running again changes nothing.
    installation.dialogs.clear();
    // The accounts refused the first time are still empty and are examined again, with the same
    // outcome. No change may be recorded for them, or the user would be asked to save on closing
    // although nothing differs. This call also shows that the progress callback can be left out.
    relacao.relacionamentoAutomatico(MscRelationship::Plano);
    EXPECT_FALSE(relacao.temAlteracoes());
    // The warning and the success message appear even when a run changes nothing, and no third
    // message joins them.
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(
        QStringLiteral("Mesmo usando o correlacionamento automático, \ras contas")));
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Relacionamento automático executado com sucesso."));
}

// Counterpart of account 113 in the test of the automatic relationship: there 113810000 is reached
// but refused for its surplus attribute, here the same candidate is accepted.
TEST_F(RelMatrizTest, AnAccountMarkedEitherSurplusTakesAnyNationalAttribute)
{
    // Must come before abre, because the page works on the rows read at that moment. The update
    // names no database and so changes account 113 wherever it occurs.
    installation.load(QStringLiteral("UPDATE CONPLA_KAVO_MATRIZ SET ISF = 'X' WHERE BALCO = '113';\n"));
    MscRelationship relacao(*core::dm());
    relacao.abre();
    relacao.relacionamentoAutomatico(MscRelationship::Plano);
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(
        QStringLiteral("Mesmo usando o correlacionamento automático, \ras contas")));
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Relacionamento automático executado com sucesso."));
    // With the account's own surplus attribute "X" the national one does not matter.
    EXPECT_EQ(plano(relacao, QStringLiteral("113")), QStringLiteral("113810000"));
    // The type is taken from the accepted candidate together with its code.
    EXPECT_EQ(plano(relacao, QStringLiteral("113"), QStringLiteral("TIPO_MATRIZ")), QStringLiteral("01"));
}

// Tests the rule twice: by verificaCodigoPlano, which only returns the message, and by atribui,
// which shows it and leaves the row alone.
TEST_F(RelMatrizTest, ThePlanCodeMustKeepTheFirstLevel)
{
    MscRelationship relacao(*core::dm());
    relacao.abre();
    // An empty text means the code is accepted. Only the first digit is compared: 111110100 and
    // 1999 both begin with 1 and pass, although all the digits after it may differ.
    EXPECT_EQ(relacao.verificaCodigoPlano(QStringLiteral("111110100"), QStringLiteral("1999")), QString());
    // 795510000 begins with 7 and 899 with 8, so the message comes back.
    EXPECT_EQ(relacao.verificaCodigoPlano(QStringLiteral("795510000"), QStringLiteral("899")),
        QStringLiteral("Nivel 1 da conta contábil devem ser iguais, favor verificar!"));

    // atribui works on the row the cursor stands on. The first plan row belongs to class 1, which
    // is why a code beginning with 2 is refused below and one beginning with 1 is taken.
    relacao.cds(MscRelationship::Plano).first();
    EXPECT_FALSE(relacao.atribui(MscRelationship::Plano, QStringLiteral("211000000"), QStringLiteral("P12")));
    // The refusal comes before anything is written to the row, so there is no change to save or to
    // undo.
    EXPECT_FALSE(relacao.temAlteracoes());
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Nivel 1 da conta contábil devem ser iguais, favor verificar!") });
    EXPECT_TRUE(relacao.atribui(MscRelationship::Plano, QStringLiteral("11111010001"), QStringLiteral("P12")));
    // The type was given as P12 and is kept as 12: the letter is dropped, just as in the automatic
    // relationship.
    EXPECT_EQ(relacao.cds(MscRelationship::Plano).fieldByName(QStringLiteral("TIPO_MATRIZ")).asString(),
        QStringLiteral("12"));
}

// In São Paulo a revenue code whose eighth digit is 9 is looked up with a 3 in its place; elsewhere as it is.
TEST_F(RelMatrizTest, SaoPauloLooksARevenueOfEighthDigitNineUpWithAThree)
{
    // The RECDIS rows point to the detail codes D19 and D11, whose CODRE_ORIGEM leads to the two
    // codes under test; this is how those get onto the revenue page. Without their dots they are
    // 11125019 and 11125011, so only the first has a 9 as its eighth digit.
    installation.load(QStringLiteral(R"(
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (20, 2, '1112.50.19', 'NONO DIGITO 9');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (21, 2, '1112.50.11', 'NONO DIGITO 1');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (22, 2, 'D19', 'DETALHE', '1112.50.19');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (23, 2, 'D11', 'DETALHE', '1112.50.11');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (20, 2, 20, 1, 'D19', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (21, 2, 21, 1, 'D11', 'N');
COMMIT;
)"));
    // All three possible answers exist in the reference table, so a wrong lookup gives a wrong
    // code and not just an empty one. In SP 11125019 becomes 11125013 and finds 1112501301; in RJ
    // it stays and finds 1112501901.
    referencia->load(QStringLiteral(R"(
INSERT INTO TABRECEITA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('ZZ', 2024, '1112501301', 'TRES', 'A');
INSERT INTO TABRECEITA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('ZZ', 2024, '1112501901', 'NOVE', 'A');
INSERT INTO TABRECEITA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('ZZ', 2024, '1112501101', 'UM', 'A');
COMMIT;
)"));
    // Each case gives the state, then the code expected for 1112.50.19 and for 1112.50.11. The
    // last is the same in both, since an eighth digit of 1 is not replaced.
    const struct
    {
        QString estado, nove, um;
    } casos[] = {
        { u"SP"_s, u"1112501301"_s, u"1112501101"_s },
        { u"RJ"_s, u"1112501901"_s, u"1112501101"_s },
    };
    // The passes do not disturb each other because none of them saves: the second state again
    // starts from stored rows without a code.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.estado.toStdString());
        // The other database's client record, first, has the other state.
        installation.load(u"UPDATE CADCLI SET EST = IIF(DB = 2, '%1', '%2');\nCOMMIT;\n"_s.arg(
            caso.estado, caso.estado == u"SP" ? u"RJ"_s : u"SP"_s));
        // Created after the state was changed and opened afresh in each pass, so the rule follows
        // the state now stored.
        MscRelationship relacao(*core::dm());
        relacao.abre();
        relacao.abrePagina(MscRelationship::NR);
        relacao.relacionamentoAutomatico(MscRelationship::NR);
        // newTexts gives just the messages not fetched before, so each pass counts its own two,
        // the warning and the success.
        const QStringList avisos = installation.dialogs.newTexts();
        ASSERT_EQ(avisos.size(), 2) << avisos.join(u'\n').toStdString();
        EXPECT_TRUE(avisos.at(0).startsWith(u"Mesmo usando o correlacionamento automático"_s));
        EXPECT_EQ(avisos.at(1), u"Relacionamento automático executado com sucesso."_s);
        platform::data::ClientDataSet &receitas = relacao.cds(MscRelationship::NR);
        // Looks a revenue up on the page and gives its code. The special text for a revenue that
        // is not there tells a row absent from the page apart from a row that got no code, which
        // would be an empty text.
        const auto codigo = [&](const QString &codre) {
            return receitas.locate(u"CODRE"_s, { platform::data::Value(codre) })
                ? receitas.fieldByName(u"CONTA_MATRIZ"_s).asString()
                : u"<sem linha>"_s;
        };
        EXPECT_EQ(codigo(u"1112.50.19"_s), caso.nove);
        EXPECT_EQ(codigo(u"1112.50.11"_s), caso.um);
    }
}

// In MT and SP certain account groups have a rule of their own, which is asked before the
// comparison of the first digit. It can be stricter than that test and brings its own message. No
// page has to be open for this check.
TEST(RelMatrizEstados, StateRulesReplaceTheFirstLevelTest)
{
    // An empty mensagem means that the code is accepted for that account in that state.
    struct Caso
    {
        QString estado, balco, codigo, mensagem;
    };
    // MT accepts 799100000 for 795510000 but refuses 791100000, although both begin with 7. For
    // 895510000 the code 799100000 also differs in the first digit, and still the message is the
    // one of the state's rule. In SP the groups with a rule are 796 and 896 instead.
    const QList<Caso> casos {
        { QStringLiteral("MT"), QStringLiteral("795510000"), QStringLiteral("799100000"), QString() },
        { QStringLiteral("MT"), QStringLiteral("795510000"), QStringLiteral("791100000"),
            QStringLiteral("Classificar as contas 7955x do APLIC com a conta 799x da MSC!") },
        { QStringLiteral("MT"), QStringLiteral("895510000"), QStringLiteral("799100000"),
            QStringLiteral("Classificar as contas 8955x do APLIC com a conta 899x da MSC!") },
        { QStringLiteral("SP"), QStringLiteral("631800000"), QStringLiteral("631300000"), QString() },
        { QStringLiteral("SP"), QStringLiteral("796100000"), QStringLiteral("899100000"),
            QStringLiteral("Classificar as contas 796x do AUDESP com as contas 799x da MSC!") },
        { QStringLiteral("SP"), QStringLiteral("896100000"), QStringLiteral("799100000"),
            QStringLiteral("Classificar as contas 896x do AUDESP com as contas 899x da MSC!") },
        // The MT rule does not hold in SP: the first-level test alone.
        { QStringLiteral("SP"), QStringLiteral("795510000"), QStringLiteral("791100000"), QString() },
    };
    ExerciseInstallation installation { 2024 };
    // Only database 2 gets a client record here, so the state updates in the loop need no database
    // condition.
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(2, QStringLiteral("2024"), QStringLiteral("MT")));
    // This test makes its own data module instead of the shared one. DataModuleCreate has to run
    // before CadCli is used to choose database 2.
    core::Tdm dm;
    dm.DataModuleCreate();
    dm.CadCli->refreshConnection(2);
    MscRelationship relacao(dm);
    for (const Caso &caso : casos) {
        installation.load(QStringLiteral("UPDATE CADCLI SET EST = '%1';\n").arg(caso.estado));
        // The client query would go on giving the state it read earlier. Closing it after each
        // update makes the next check read the new state; without this the SP cases would be
        // judged by the rules of MT.
        dm.QrCliente.close();
        EXPECT_EQ(relacao.verificaCodigoPlano(caso.balco, caso.codigo), caso.mensagem)
            << caso.estado.toStdString() << ' ' << caso.balco.toStdString();
    }
}

// Before 2023 the accounts 795x, 796x, 895x and 896x are listed only when the session's database asks for them.
TEST(RelMatrizExercicioAnterior, ThePlanListsTheControlAccountsByTheSessionsDatabaseParameter)
{
    // The year 2022 is what makes the parameter count. Database 2 has two accounts, and of these
    // 795510000 is the one its parameter 'N' keeps off the page. Reading database 1's 'S' by
    // mistake would show both at once.
    ExerciseInstallation installation { 2022 };
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(1, QStringLiteral("2022"))
        + clientRecordSql(2, QStringLiteral("2022"))
        // The other database's parameter, first, asks for them.
        + QStringLiteral("INSERT INTO PARAMSTN (PK_PARAMSTN, DB, MSC89) VALUES (1, 1, 'S');\n"
                         "INSERT INTO PARAMSTN (PK_PARAMSTN, DB, MSC89) VALUES (2, 2, 'N');\n")
        + linhaPlano(1, 2, QStringLiteral("111110100"), QStringLiteral("D"), QStringLiteral("F"))
        + linhaPlano(2, 2, QStringLiteral("795510000"), QStringLiteral("D"), QStringLiteral("P")));
    // The plan is imported on the program's central data module.
    core::ApplicationContext context;
    // create brings core::dm() into being, so it has to come before every use of it below.
    context.create({ QStringLiteral("kavoqz") });
    // Makes database 2 the one the session works on, which decides both the plan rows and the
    // parameter row that are read.
    core::dm()->CadCli->refreshConnection(2);
    MscRelationship relacao(*core::dm());
    relacao.abre();
    // Only 111110100 is listed.
    EXPECT_EQ(relacao.cds(MscRelationship::Plano).recordCount(), 1);
    // The parameter is changed while the object exists. The second abre must look at it again, and
    // then 795510000 joins the list.
    installation.load(QStringLiteral("UPDATE PARAMSTN SET MSC89 = 'S' WHERE DB = 2;\nCOMMIT;\n"));
    relacao.abre();
    EXPECT_EQ(relacao.cds(MscRelationship::Plano).recordCount(), 2);
}

// The filter also limits what clearing reaches: limpaTodos works on the rows in view, not on the
// whole page. Each clearing asks first, and the four calls cover Yes under the filter, No, no
// answer given, and Yes on the whole page.
TEST_F(RelMatrizTest, OnlyUnrelatedFilterAndClearing)
{
    MscRelationship relacao(*core::dm());
    relacao.abre();
    platform::data::ClientDataSet &dados = relacao.cds(MscRelationship::Plano);
    relacao.filtraSemRelacionamento(MscRelationship::Plano, true);
    // Four of the five plan rows have no code; the fifth, 211000000, came with one.
    EXPECT_EQ(dados.recordCount(), 4);
    // Relating a row makes it leave the view at once.
    dados.first();
    // The row gets its code and no longer meets the filter, so the count falls from 4 to 3 without
    // the filter being set again. The cursor then stands on another row.
    ASSERT_TRUE(relacao.atribui(MscRelationship::Plano, QStringLiteral("11111010001"), QStringLiteral("P")));
    EXPECT_EQ(dados.recordCount(), 3);

    // The answer must be queued before the call, since the question is asked and answered inside
    // limpaTodos.
    installation.dialogs.queueAnswer(Button::Yes);
    relacao.limpaTodos(MscRelationship::Plano);
    // The filter is taken off so that the related rows, hidden until now, can be checked.
    relacao.filtraSemRelacionamento(MscRelationship::Plano, false);
    // The filtered view held only empty rows: the related ones keep their codes.
    EXPECT_EQ(plano(relacao, QStringLiteral("111110100")), QStringLiteral("11111010001"));
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000")), QStringLiteral("211000000"));

    installation.dialogs.queueAnswer(Button::No);
    relacao.limpaTodos(MscRelationship::Plano);
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000")), QStringLiteral("211000000"));
    // Enter takes the preselected "Não".
    installation.dialogs.clear();
    // No answer is queued this time, so the question is closed with its default button. The
    // default is the harmless one: the codes stay.
    relacao.limpaTodos(MscRelationship::Plano);
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Deseja realmente limpar todos os código já relacionados ?") });
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000")), QStringLiteral("211000000"));
    installation.dialogs.queueAnswer(Button::Yes);
    // Without the filter and with Yes, the code that came with the account is cleared as well.
    relacao.limpaTodos(MscRelationship::Plano);
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000")), QString());
    // Clearing leaves the information type.
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000"), QStringLiteral("TIPO_MATRIZ")), QStringLiteral("12"));
}

TEST_F(RelMatrizTest, ARestosCodeDuplicatedUnderTheUnrelatedFilterFollowsTheRowChosen)
{
    // Commitments 101 and 103 share a classification; 102, listed between them, has another.
    installation.load(
        QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, BALCO, EMPRESA) VALUES (20, 2, 7, '32110000', 1);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FRI) VALUES (21, 2, 101, 7, 1);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FRI) VALUES (22, 2, 102, 7, 2);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FRI) VALUES (23, 2, 103, 7, 1);\n"
                       "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 2, 1, 'A');\n"));
    const testsupport::ScopedValue usuario(core::UsuarioNome, QStringLiteral("MASTER")); // sees every entity
    MscRelationship relacao(*core::dm());
    relacao.abre();
    relacao.abrePagina(MscRelationship::Restos);
    platform::data::ClientDataSet &restos = relacao.cds(MscRelationship::Restos);
    // Sorting by commitment puts 102 between the two that belong together. When 101 gets its code
    // and leaves the filtered view, the cursor falls on 102, whose FRI is 2. Copying by the row
    // under the cursor would then pick the wrong classification.
    restos.setIndexFieldNames(QStringLiteral("PKEMP"));
    relacao.filtraSemRelacionamento(MscRelationship::Restos, true);
    ASSERT_EQ(restos.recordCount(), 3);
    ASSERT_TRUE(restos.locate(QStringLiteral("PKEMP"), { platform::data::Value(101) }));
    // Yes agrees to give the same code to the other rows of the same classification.
    installation.dialogs.queueAnswer(Button::Yes);
    ASSERT_TRUE(relacao.atribui(MscRelationship::Restos, QStringLiteral("1500000"), QString()));
    // The count includes the row chosen: 101 itself and 103.
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Foram atualizados 2 registros."));
    // All three rows now have to be visible, for under the filter the two related ones are hidden.
    relacao.filtraSemRelacionamento(MscRelationship::Restos, false);
    QStringList codigos;
    for (restos.first(); !restos.eof(); restos.next())
        codigos << restos.fieldByName(QStringLiteral("PKEMP")).asString() + u'|'
                + restos.fieldByName(QStringLiteral("FONTE_STN")).asString();
    // 102 has the same FICHA but another FRI, and stays empty.
    EXPECT_EQ(codigos, (QStringList { u"101|1500000"_qs, u"102|"_qs, u"103|1500000"_qs }));
}

TEST_F(RelMatrizTest, AFailedSaveRollsBackKeepsEveryChangeAndKeepsTheScreenOpen)
{
    // The trigger refuses account 311100000 alone, so the save can write 111110100 before it
    // fails. That is what makes the rollback visible. The added plan row gives database 1 the same
    // account as the refused one.
    installation.load(QStringLiteral("CREATE EXCEPTION E_RECUSADO 'conta recusada';\n"
                                     "GRANT USAGE ON EXCEPTION E_RECUSADO TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER MATRIZ_BU FOR CONPLA_KAVO_MATRIZ BEFORE UPDATE AS BEGIN\n"
                                     "  IF (NEW.BALCO = '311100000') THEN EXCEPTION E_RECUSADO; END^\n"
                                     "SET TERM ; ^\n")
        + linhaPlano(7, 1, QStringLiteral("311100000"), QStringLiteral("D"), QStringLiteral("P")));
    MscRelationship relacao(*core::dm());
    relacao.abre();
    platform::data::ClientDataSet &dados = relacao.cds(MscRelationship::Plano);
    // Each account gets its own first digit followed by eight zeros, 100000000 and 300000000,
    // because atribui would refuse a code of another class.
    for (const QString &balco : { QStringLiteral("111110100"), QStringLiteral("311100000") }) {
        dados.locate(QStringLiteral("BALCO"), { platform::data::Value(balco) });
        ASSERT_TRUE(
            relacao.atribui(MscRelationship::Plano, balco.left(1) + QStringLiteral("00000000"), QStringLiteral("P")));
    }
    installation.dialogs.clear();
    // Yes to saving before closing makes podeFechar call the save, and its failure has to reach
    // the caller as false. Otherwise the screen would close and the pending codes would be lost.
    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_FALSE(relacao.podeFechar());
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Existem dados sem gravar. Deseja gravar antes de fechar ?"),
            QStringLiteral("Erro ao salvar, tente novamente, se o problema persistir contate seu suporte técnico.") }));
    // The message itself stays general. The database's own text, here the one of the exception, is
    // carried in the detail.
    EXPECT_TRUE(installation.dialogs.messages().last().detail.contains(QStringLiteral("conta recusada")));
    // The row written before the refusal was rolled back, and both changes are still pending.
    EXPECT_EQ(gravado(2, QStringLiteral("111110100")), QStringLiteral("/"));
    EXPECT_TRUE(relacao.temAlteracoes());
    EXPECT_EQ(plano(relacao, QStringLiteral("111110100")), QStringLiteral("100000000"));
    EXPECT_EQ(plano(relacao, QStringLiteral("311100000")), QStringLiteral("300000000"));

    // With the obstacle gone the same changes are saved without being entered again, which works
    // only because the failed attempt left them marked as pending.
    installation.load(QStringLiteral("DROP TRIGGER MATRIZ_BU;\n"));
    EXPECT_TRUE(relacao.Salvar());
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Relacionamentos salvos com sucesso."));
    // Nothing follows the slash: the type was given as P, which has no digits to keep.
    EXPECT_EQ(gravado(2, QStringLiteral("111110100")), QStringLiteral("100000000/"));
    EXPECT_EQ(gravado(2, QStringLiteral("311100000")), QStringLiteral("300000000/"));
    // The other database's look-alike row of the same account, unrelated as this one was, is not written.
    EXPECT_EQ(gravado(1, QStringLiteral("311100000")), QStringLiteral("/"));
    // With nothing pending podeFechar agrees at once, and no question needs an answer.
    EXPECT_TRUE(relacao.podeFechar());
}

TEST_F(RelMatrizTest, ARowAnotherUserChangedMeanwhileIsRefusedNothingIsSavedAndTheOtherChangesStayPending)
{
    MscRelationship relacao(*core::dm());
    relacao.abre();
    // Runs after abre on another connection, so the page still holds the empty code while the
    // table already has 322222222. Done before abre, it would simply be read and no conflict would
    // arise.
    installation.ownerConnection()->execute(QStringLiteral(
        "UPDATE CONPLA_KAVO_MATRIZ SET CONTA_MATRIZ = '322222222' WHERE DB = 2 AND BALCO = '311100000'"));
    platform::data::ClientDataSet &dados = relacao.cds(MscRelationship::Plano);
    // The account without a conflict is changed first, so the save has a good row to hold back as
    // well as a bad one to refuse.
    for (const QString &balco : { QStringLiteral("111110100"), QStringLiteral("311100000") }) {
        dados.locate(QStringLiteral("BALCO"), { platform::data::Value(balco) });
        ASSERT_TRUE(
            relacao.atribui(MscRelationship::Plano, balco.left(1) + QStringLiteral("00000000"), QStringLiteral("P")));
    }
    installation.dialogs.clear();
    // One refused row refuses the whole save. The two stored rows checked below show it: one is
    // still empty, the other has the other user's code and not 300000000.
    EXPECT_FALSE(relacao.Salvar());
    ASSERT_FALSE(installation.dialogs.messages().isEmpty());
    EXPECT_TRUE(
        installation.dialogs.messages().last().detail.contains(QStringLiteral("Registro alterado por outro usuário")))
        << installation.dialogs.messages().last().detail.toStdString();
    EXPECT_EQ(gravado(2, QStringLiteral("111110100")), QStringLiteral("/"));
    EXPECT_EQ(gravado(2, QStringLiteral("311100000")), QStringLiteral("322222222/"));
    // The page was read again: the refused row shows what is stored, the other change is still pending and the
    // next save stores it.
    EXPECT_EQ(plano(relacao, QStringLiteral("311100000")), QStringLiteral("322222222"));
    // Reading the page again must not cost the user the change that was not in conflict; it is put
    // back on the fresh row and counts as pending.
    EXPECT_EQ(plano(relacao, QStringLiteral("111110100")), QStringLiteral("100000000"));
    EXPECT_TRUE(relacao.temAlteracoes());
    installation.dialogs.clear();
    // The second save has only 111110100 to write. It succeeds without a new conflict and leaves
    // the other user's code where it is.
    EXPECT_TRUE(relacao.Salvar());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Relacionamentos salvos com sucesso.") });
    EXPECT_EQ(gravado(2, QStringLiteral("111110100")), QStringLiteral("100000000/"));
    EXPECT_EQ(gravado(2, QStringLiteral("311100000")), QStringLiteral("322222222/"));
}

// Takes the codes of a page out to a file and back again, then tries the cases in which nothing
// may happen: a file of another page, a damaged file and a page with no codes.
TEST_F(RelMatrizTest, ExchangeFileRoundTrip)
{
    QTemporaryDir pasta;
    MscRelationship relacao(*core::dm());
    relacao.abre();
    // The name holds the page's tab, the date with a two-digit year and the time down to the
    // milliseconds. These are padded to three digits, so 12 becomes 012.
    EXPECT_EQ(MscRelationship::nomeExportacao(MscRelationship::FRREC, QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 12))),
        QStringLiteral("ExportacaoRelacionamentoMSC_FR-REC_05-03-24_07-08-09-012"));
    // The ending is added to a name that has none. The next name already has one and is kept, even
    // though .bak and not .xml comes last.
    EXPECT_EQ(MscRelationship::nomeComExtensao(QStringLiteral("/a/b")), QStringLiteral("/a/b.xml"));
    EXPECT_EQ(MscRelationship::nomeComExtensao(QStringLiteral("/a/b.xMl.bak")), QStringLiteral("/a/b.xMl.bak"));

    const QString arquivo = pasta.filePath(QStringLiteral("plano.xml"));
    // Exported while 211000000 still has its code, since the file is the only source for the
    // import after the clearing.
    ASSERT_TRUE(relacao.exporta(MscRelationship::Plano, arquivo));
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Exportado Com Sucesso!") });
    installation.dialogs.queueAnswer(Button::Yes);
    relacao.limpaTodos(MscRelationship::Plano);
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000")), QString());
    // limpaTodos leaves the information type, so it is emptied by hand. Otherwise the check after
    // the import could not tell a type restored from the file from one that had never gone.
    relacao.cds(MscRelationship::Plano).edit();
    relacao.cds(MscRelationship::Plano).fieldByName(QStringLiteral("TIPO_MATRIZ")).clear();
    relacao.cds(MscRelationship::Plano).post();

    // The result is the number of rows related. It is 1 because 211000000 was the only account
    // with a code when the file was written.
    EXPECT_EQ(relacao.importa(MscRelationship::Plano, arquivo), 1);
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000")), QStringLiteral("211000000"));
    EXPECT_EQ(plano(relacao, QStringLiteral("211000000"), QStringLiteral("TIPO_MATRIZ")), QStringLiteral("12"));
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Arquivo Importado Com Sucesso!") });

    // The plan's file on the revenue page matches nothing.
    relacao.abrePagina(MscRelationship::NR);
    // A file that reads well but fits no row gives 0 and a message of its own, not an exception.
    EXPECT_EQ(relacao.importa(MscRelationship::NR, arquivo), 0);
    EXPECT_EQ(installation.dialogs.newTexts(),
        QStringList { QStringLiteral("Nenhum registro encontrado para o relacionento!") });

    // A truncated file is refused whole: nothing on the page changes.
    QFile inteiro(arquivo);
    ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
    const QByteArray conteudo = inteiro.readAll();
    inteiro.close();
    const QString truncado = pasta.filePath(QStringLiteral("truncado.xml"));
    QFile parte(truncado);
    ASSERT_TRUE(parte.open(QIODevice::WriteOnly));
    // Half of the bytes leaves the XML without its end, so it cannot be read as a whole document.
    parte.write(conteudo.left(conteudo.size() / 2));
    // QFile buffers what is written, so the file has to be closed before importa opens it by name.
    parte.close();
    relacao.abrePagina(MscRelationship::Plano);
    // Unlike a file without matches, one that cannot be read is reported by an exception, and the
    // caller has to handle it.
    EXPECT_THROW(relacao.importa(MscRelationship::Plano, truncado), platform::data::DatasetError);
    EXPECT_FALSE(relacao.temAlteracoes());

    // A page without codes writes nothing.
    const QString vazio = pasta.filePath(QStringLiteral("vazio.xml"));
    // No revenue has a code, so exporta returns false before the file is created and no empty file
    // is left behind.
    EXPECT_FALSE(relacao.exporta(MscRelationship::NR, vazio));
    EXPECT_FALSE(QFile::exists(vazio));
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Sem registros para exportar!") });
}

// The page groups the rows of a commitment, so one code entered must reach several stored rows.
// The table is read afterwards to see which of them got it.
TEST_F(RelMatrizTest, ARestosCommitmentOfSeveralRowsIsOneRowWrittenToAllOfThem)
{
    // Commitment 101 has its first row and a reinforcement; 102 one row. Database 1's look-alike of 101 comes first.
    installation.load(
        QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, BALCO, EMPRESA) VALUES (19, 1, 7, '32110000', 1);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM) VALUES (20, 1, 101, 7, 9);\n"
                       "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, BALCO, EMPRESA) VALUES (30, 2, 7, '32110000', 1);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM) VALUES (31, 2, 101, 7, 100);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM) VALUES (32, 2, 102, 7, 50);\n"
                       "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, VADEM) VALUES (33, 2, 101, 7, 25);\n"
                       "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 2, 1, 'A');\n"));
    const testsupport::ScopedValue usuario(core::UsuarioNome, QStringLiteral("MASTER"));
    MscRelationship relacao(*core::dm());
    relacao.abre();
    relacao.abrePagina(MscRelationship::Restos);
    platform::data::ClientDataSet &restos = relacao.cds(MscRelationship::Restos);
    // Database 2 has three DESPES rows but only two commitments. A third row would mean that the
    // grouping failed or that database 1 was read.
    ASSERT_EQ(restos.recordCount(), 2);
    ASSERT_TRUE(restos.locate(QStringLiteral("PKEMP"), { platform::data::Value(101) }));
    // The group shows the value of its first row: 100, neither the sum 125 nor the 9 of database
    // 1.
    EXPECT_EQ(restos.fieldByName(QStringLiteral("VADEM")).asString(), QStringLiteral("100"));
    // Answering No keeps the code from being copied to other commitments, so whatever is written
    // to a second row comes from the grouping alone.
    installation.dialogs.queueAnswer(Button::No);
    ASSERT_TRUE(relacao.atribui(MscRelationship::Restos, QStringLiteral("1500000"), QString()));
    installation.dialogs.clear();
    EXPECT_TRUE(relacao.Salvar());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Relacionamentos salvos com sucesso.") });
    auto conexao = installation.ownerConnection();
    // Gathers the table into one text, ordered by key in the inner query. COALESCE keeps the rows
    // without a code, because a NULL would make the joined text NULL and LIST passes over NULLs.
    // Rows 31 and 33 of commitment 101 have the code; 32 belongs to 102 and 20 to database 1.
    EXPECT_EQ(conexao
                  ->select(QStringLiteral("SELECT LIST(PK_DESPES || '=' || COALESCE(FONTE_STN, ''), ',') FROM (SELECT "
                                          "PK_DESPES, FONTE_STN FROM DESPES ORDER BY PK_DESPES)"))
                  .at(0)
                  .at(0)
                  .toString(),
        QStringLiteral("20=,31=1500000,32=,33=1500000"));
    EXPECT_FALSE(relacao.temAlteracoes());
}

namespace {

// Every page of database 2 with database 1's look-alikes first: rows that would join the page's row, or decide
// that a code is shown, were a same-database condition missing.
const QString todasAsPaginas = QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 1, 1, 'OUTRA BASE');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 1, 'PREFEITURA');
INSERT INTO TABFUNCAOSUBFUNCAO (PK_TABFUNCAOSUBFUNCAO, DB, FUNCAO, SUBFUNCAO, NOMEFUNCAO) VALUES (1, 1, '99', '999', 'OUTRA BASE');
INSERT INTO TABFUNCAOSUBFUNCAO (PK_TABFUNCAOSUBFUNCAO, DB, FUNCAO, SUBFUNCAO, NOMEFUNCAO) VALUES (2, 2, '04', '122', 'ADMINISTRACAO');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (1, 1, 'T1', 'OUTRA BASE', 'R1');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (2, 1, 'T2', 'OUTRA BASE', 'R2');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (3, 1, 'T3', 'OUTRA BASE', 'R3');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (4, 1, 'T4', 'OUTRA BASE', 'R4');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (5, 1, '1112', 'OUTRA BASE');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (6, 1, 'R1', 'OUTRA BASE COM FICHA');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (10, 2, 'T0', 'DETALHE', 'R0');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (11, 2, 'R0', 'COM FICHA');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (12, 2, 'R1', 'FICHA DA OUTRA BASE');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (13, 2, 'R2', 'DETALHE DA OUTRA BASE');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (14, 2, 'R3', 'PREVISAO DA OUTRA BASE');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (15, 2, 'R4', 'DETALHE DA PREVISAO DA OUTRA BASE');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (16, 2, '1112', 'IPTU');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, 1, 1, 'T1', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (10, 2, 2, 1, 'T0', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (11, 2, 3, 1, 'T2', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES (12, 2, 7, 1, '1112', 'S');
INSERT INTO PREREC (PK_PREREC, DB, CODRE) VALUES (1, 1, 'T3');
INSERT INTO PREREC (PK_PREREC, DB, CODRE) VALUES (10, 2, 'T4');

INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (1, 1, '3.3.90.30.00', 'OUTRA BASE', 'S', '3', '3', '90', '30', '00');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (2, 1, '3.3.90.31.00', 'OUTRA BASE COM FICHA', 'S', '3', '3', '90', '31', '00');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (10, 2, '3.3.90.30.00', 'MATERIAL', 'S', '3', '3', '90', '30', '00');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (11, 2, '3.3.90.31.00', 'FICHA DA OUTRA BASE', 'S', '3', '3', '90', '31', '00');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (12, 2, '3.3.90.32.00', 'EMPENHO NA FICHA DA OUTRA BASE', 'S', '3', '3', '90', '32', '00');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (13, 2, '3.3.90.33.00', 'EMPENHO DA OUTRA BASE', 'S', '3', '3', '90', '33', '00');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (14, 2, '3.3.90.34.00', 'RESTO NA FICHA DA OUTRA BASE', 'S', '3', '3', '90', '34', '00');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, VALIDO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (15, 2, '3.3.90.35.00', 'RESTO DA OUTRA BASE', 'S', '3', '3', '90', '35', '00');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, NOME) VALUES (1, 1, '0201', 'OUTRA BASE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, NOME) VALUES (10, 2, '0201', 'GABINETE');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME) VALUES (1, 1, '2001', 'OUTRA BASE');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME) VALUES (10, 2, '2001', 'MANUTENCAO');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (1, 1, '500', 'OUTRA BASE');
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (10, 2, '500', 'IMPOSTOS');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 1, '0001', 'OUTRA BASE');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (10, 2, '0001', 'PROPRIOS');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (1, 1, '01', 'OUTRA BASE');
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (10, 2, '01', 'GERAL');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (1, 1, '01', '001', 'OUTRA BASE');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (10, 2, '01', '001', 'LIVRE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (1, 1, 1001, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (10, 2, 1001, 'MDE');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO, PROJATIV, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, BALCO) VALUES (1, 1, 30, 1, 'N', '0201', '2001', '3.3.90.31.00', '3', '3', '90', '31', '00', '321110000');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO, PROJATIV, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONRO, BALCO) VALUES (10, 2, 40, 1, 'N', '0201', '2001', '3.3.90.30.00', '3', '3', '90', '30', '00', '500', '0001', '01', '001', 1001, '321110000');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, NEMPG, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (1, 1, 5, 30, 8, '5', 1, '3', '3', '90', '33', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, NEMPG, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (10, 2, 6, 30, 8, '6', 1, '3', '3', '90', '32', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, NEMPG, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (11, 2, 7, 40, 8, '7', 100, '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, NEMPG, VADEM, CATEC_ANT) VALUES (2, 1, 9, 30, 8, '9', 1, '3.3.90.35.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, NEMPG, VADEM, CATEC_ANT) VALUES (12, 2, 8, 30, 8, '8', 1, '3.3.90.34.00');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (1, 1, 8, 'OUTRA BASE');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (10, 2, 8, 'CREDOR');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BANCO) VALUES (1, 1, 1, '101', '999');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BANCO) VALUES (10, 2, 1, '101', '001');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, DESCRICAO) VALUES (1, 1, '101', '1', 'OUTRA BASE');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, DESCRICAO) VALUES (10, 2, '101', '1', 'MOVIMENTO');
UPDATE RECDIS SET FONGRUPO = '500', FONCODIGO = '0001', VINGRUPO = '01', VINCODIGO = '001', FONRO = 1001 WHERE DB = 2;
UPDATE DESCON_DETALHE SET FONGRUPO = '500', FONCODIGO = '0001', VINGRUPO = '01', VINCODIGO = '001', FONRO = 1001 WHERE DB = 2;
)");

// In Goiás a revenue also shows through its deductions: of this database, joined within one database.
const QString deducoesDeGoias = QStringLiteral(R"(
UPDATE CADCLI SET EST = 'GO';
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (7, 1, '22225000000.00', 'OUTRA BASE', 'R6');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (8, 1, '33335000000.00', 'OUTRA BASE', 'R7');
INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, COD_KAVO) VALUES (1, 1, '933335000000');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, CODRE_ORIGEM) VALUES (20, 2, '11125000000.00', 'DETALHE', 'R5');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (21, 2, 'R5', 'DEDUCAO');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (22, 2, 'R6', 'DEDUCAO DE DETALHE DA OUTRA BASE');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (23, 2, 'R7', 'DEDUCAO DA OUTRA BASE');
INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, COD_KAVO) VALUES (10, 2, '911125000000');
INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, COD_KAVO) VALUES (11, 2, '922225000000');
COMMIT;
)");

// What one page must show. The texts in linhas hold the values of campos in the same order, joined
// by a space, as linhasDaPagina builds them.
struct PaginaEsperada
{
    MscRelationship::Pagina pagina;
    QStringList campos;
    QStringList linhas;
};

// Each result leaves out rows that could appear only through database 1. On NR, R0 is reached from
// ficha 2 by way of T0, all in database 2, whereas the way to R1, R2, R3 and R4 passes through a
// RECTAB row of database 1. On Restos, commitments 6 and 8 are in database 2, but their ficha 30
// exists only in database 1, so 7 alone is left. A name such as OUTRA BASE in a result would point
// to a join across databases.
const PaginaEsperada paginasEsperadas[] = {
    { MscRelationship::NR, { u"CODRE"_s, u"NOMRE"_s }, { u"R0 COM FICHA"_s } },
    { MscRelationship::ND, { u"CATEC"_s, u"NOME"_s }, { u"3.3.90.30.00 MATERIAL"_s } },
    { MscRelationship::PO, { u"EMPRESA"_s, u"NOME"_s }, { u"1 PREFEITURA"_s } },
    { MscRelationship::FS, { u"FUNCAO"_s, u"NOMEFUNCAO"_s }, { u"04 ADMINISTRACAO"_s } },
    { MscRelationship::FRREC,
        { u"FICHA"_s, u"NOMRE"_s, u"FONGRUPODESC"_s, u"FONCODIGODESC"_s, u"VINGRUPONOME"_s, u"VINCODIGONOME"_s,
            u"DESCRICAO"_s },
        { u"2 DETALHE IMPOSTOS PROPRIOS GERAL LIVRE MDE"_s, u"7 IPTU IMPOSTOS PROPRIOS GERAL LIVRE MDE"_s } },
    { MscRelationship::FRDES,
        { u"FICHA"_s, u"UNIDADE"_s, u"PROJATIV"_s, u"CATEGORIA"_s, u"FONGRUPODESC"_s, u"FONCODIGODESC"_s,
            u"VINGRUPONOME"_s, u"VINCODIGONOME"_s, u"DESCRICAO"_s },
        { u"40 GABINETE MANUTENCAO MATERIAL IMPOSTOS PROPRIOS GERAL LIVRE MDE"_s } },
    { MscRelationship::FRCC,
        { u"CONTA"_s, u"BANCO"_s, u"DESCRCONTA"_s, u"FONGRUPODESC"_s, u"FONCODIGODESC"_s, u"VINGRUPONOME"_s,
            u"VINCODIGONOME"_s, u"DESCRICAO"_s },
        { u"101 001 MOVIMENTO IMPOSTOS PROPRIOS GERAL LIVRE MDE"_s } },
    { MscRelationship::Restos, { u"PKEMP"_s, u"NOME"_s }, { u"7 CREDOR"_s } },
};

// The page's rows, each as the fields given joined by a space, sorted.
QStringList linhasDaPagina(MscRelationship &relacao, const PaginaEsperada &esperada)
{
    // The page's own dataset is walked, so its cursor ends after the last row. A caller that wants
    // to edit must locate its row again.
    platform::data::ClientDataSet &dados = relacao.cds(esperada.pagina);
    QStringList linhas;
    for (dados.first(); !dados.eof(); dados.next()) {
        QStringList valores;
        for (const QString &campo : esperada.campos)
            valores << dados.fieldByName(campo).asString();
        linhas << valores.join(u' ');
    }
    // Sorting makes the comparison independent of the page's order. It is an order of texts, so
    // the expected rows must be listed that way too: a row starting with 40 would come before one
    // starting with 7.
    linhas.sort();
    return linhas;
}

} // namespace

TEST_F(RelMatrizTest, EveryPageReadsAndJoinsOnlyTheSessionsDatabase)
{
    installation.load(todasAsPaginas);
    MscRelationship relacao(*core::dm());
    {
        // The user name is set only around abre. The pages opened after the block still show
        // entity 1, so the entities the user may see are settled when abre runs.
        const testsupport::ScopedValue usuario(core::UsuarioNome, QStringLiteral("MASTER"));
        relacao.abre();
    }
    for (const PaginaEsperada &esperada : paginasEsperadas) {
        // The tab's name is added to a failure message, since the same check runs for every page.
        SCOPED_TRACE(MscRelationship::aba(esperada.pagina).toStdString());
        relacao.abrePagina(esperada.pagina);
        EXPECT_EQ(linhasDaPagina(relacao, esperada), esperada.linhas);
    }

    // Adds the deductions and sets the state to GO. The state is changed after the first abre, so
    // the page is opened again below to apply it.
    installation.load(deducoesDeGoias);
    relacao.abre();
    relacao.abrePagina(MscRelationship::NR);
    QStringList receitas;
    platform::data::ClientDataSet &nr = relacao.cds(MscRelationship::NR);
    for (nr.first(); !nr.eof(); nr.next())
        receitas << nr.fieldByName(u"CODRE"_s).asString();
    // R5 comes from deduction 911125000000: without its leading 9 it is 11125000000, the detail
    // code whose origin is R5. For R6 the deduction is in database 2 but the detail code in
    // database 1, and for R7 both are in database 1, so neither shows.
    EXPECT_EQ(receitas, QStringList({ u"R0"_s, u"R5"_s }));
}

// A page that a refused save reads again (another user changed the row meanwhile) keeps to the session's database
// as it did when opened, in Goiás with the deductions' revenues too; its rows keep their number, so the next save
// writes the session's row only. Database 1 has a look-alike row of the Restos commitment.
TEST_F(RelMatrizTest, APageReadAgainAfterARefusedSaveKeepsToTheSessionsDatabase)
{
    installation.load(todasAsPaginas + deducoesDeGoias
        + QStringLiteral("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, NEMPG, VADEM) VALUES (3, 1, 7, 40, 8,"
                         " '7', 5);\nCOMMIT;\n"));
    MscRelationship relacao(*core::dm());
    {
        const testsupport::ScopedValue usuario(core::UsuarioNome, QStringLiteral("MASTER"));
        relacao.abre();
    }
    // One change for each page besides the plan: chave and valor find the row, coluna is the field
    // edited, and outroUsuario is the statement that changes the same stored row behind the page's
    // back.
    const struct
    {
        MscRelationship::Pagina pagina;
        QString chave;
        platform::data::Value valor;
        QString coluna;
        QString outroUsuario;
    } alteracoes[] = {
        { MscRelationship::NR, u"CODRE"_s, u"R0"_s, u"CONTA_MATRIZ"_s,
            u"UPDATE RECTAB SET CONTA_MATRIZ = '499999999' WHERE DB = 2 AND CODRE = 'R0'"_s },
        { MscRelationship::ND, u"CATEC"_s, u"3.3.90.30.00"_s, u"CONTA_MATRIZ"_s,
            u"UPDATE TABCATEC SET CONTA_MATRIZ = '399999999' WHERE DB = 2 AND CATEC = '3.3.90.30.00'"_s },
        { MscRelationship::PO, u"EMPRESA"_s, 1, u"CONTA_MATRIZ"_s,
            u"UPDATE TABEMPRESA SET CONTA_MATRIZ = '10131' WHERE DB = 2 AND EMPRESA = 1"_s },
        { MscRelationship::FS, u"FUNCAO"_s, u"04"_s, u"CONTA_MATRIZ"_s,
            u"UPDATE TABFUNCAOSUBFUNCAO SET CONTA_MATRIZ = '04123' WHERE DB = 2 AND FUNCAO = '04'"_s },
        { MscRelationship::FRREC, u"FICHA"_s, 2, u"FONTE_STN"_s,
            u"UPDATE RECDIS SET FONTE_STN = '1600000' WHERE DB = 2 AND FICHA = 2"_s },
        { MscRelationship::FRDES, u"FICHA"_s, 40, u"FONTE_STN"_s,
            u"UPDATE DESDIS SET FONTE_STN = '1600000' WHERE DB = 2 AND FICHA = 40"_s },
        { MscRelationship::FRCC, u"CONTA"_s, u"101"_s, u"FONTE_STN"_s,
            u"UPDATE DESCON_DETALHE SET FONTE_STN = '1600000' WHERE DB = 2 AND CONTA = '101'"_s },
        { MscRelationship::Restos, u"PKEMP"_s, 7, u"FONTE_STN"_s,
            u"UPDATE DESPES SET FONTE_STN = '1600000' WHERE DB = 2 AND PKEMP = 7"_s },
    };
    for (const auto &alteracao : alteracoes) {
        SCOPED_TRACE(MscRelationship::aba(alteracao.pagina).toStdString());
        // Finds the rows expected of this page in the table shared with the test above, by page
        // and not by position, so the two lists may be ordered differently.
        const PaginaEsperada *esperada = nullptr;
        for (const PaginaEsperada &pagina : paginasEsperadas) {
            if (pagina.pagina == alteracao.pagina)
                esperada = &pagina;
        }
        // Stops here if a page has no entry, because the pointer is dereferenced below.
        ASSERT_NE(esperada, nullptr);
        relacao.abrePagina(alteracao.pagina);
        platform::data::ClientDataSet &dados = relacao.cds(alteracao.pagina);
        // Edits the dataset directly instead of calling atribui, so no rule on codes and no
        // question about copying comes between. ASSERT_TRUE needs a function returning void, which
        // the lambda is.
        const auto altera = [&](const QString &codigo) {
            ASSERT_TRUE(dados.locate(alteracao.chave, { alteracao.valor }));
            dados.edit();
            dados.fieldByName(alteracao.coluna).setAsString(codigo);
            dados.post();
        };
        // Comes after the page was opened and before the save, so that the save meets a row
        // different from the one it read.
        installation.ownerConnection()->execute(alteracao.outroUsuario);
        altera(u"1500000"_s);
        installation.dialogs.clear();
        EXPECT_FALSE(relacao.Salvar());
        ASSERT_FALSE(installation.dialogs.messages().isEmpty());
        // The detail tells the user that the page was read again, which explains why the entered
        // code is gone from the row.
        EXPECT_TRUE(installation.dialogs.messages().last().detail.contains(u"foi lida novamente"_s))
            << installation.dialogs.messages().last().detail.toStdString();
        // On NR the fresh reading must include R5, which Goiás adds through a deduction. The other
        // pages show exactly what they show when first opened.
        EXPECT_EQ(linhasDaPagina(relacao, *esperada),
            alteracao.pagina == MscRelationship::NR ? QStringList({ u"R0 COM FICHA"_s, u"R5 DEDUCAO"_s })
                                                    : esperada->linhas);
        // The refused change was the only one, and it is dropped in favour of the stored value, so
        // nothing is left to save.
        EXPECT_FALSE(relacao.temAlteracoes());

        // The same code is entered once more, this time on the row as it was read again. It now
        // agrees with the table, so the save finds no conflict.
        altera(u"1500000"_s);
        installation.dialogs.clear();
        EXPECT_TRUE(relacao.Salvar());
        // The success message alone: no second refusal, and no warning about rows that could not
        // be found.
        EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Relacionamentos salvos com sucesso."_s });
    }
}
