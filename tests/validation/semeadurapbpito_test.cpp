/*
 * Seeds the funding-source tables through ATUALIZA_FONTES for one state and year at a time and
 * checks the rows, texts and messages that remain. A test loads starting rows into the fixture's
 * database, runs the seeding through the helper semeia, then reads the tables back by database
 * number and compares them with fixed counts and descriptions. Runs within a test share that
 * database, so each expected count builds on the runs before it and their order matters. Many
 * checks overwrite a description with ALTERADA and seed again: the text coming back shows that the
 * block ran, the text staying shows that its marker row stopped it. Failure cases drop a table or
 * load a bad row and check which steps had already written.
 */
#include "recordingdialogs.h"
#include "semeadura.h"

using namespace validation;

namespace {

// Suffix that the expected texts of groups 860 and 862 carry after their plain description. It is
// kept apart so that those checks show the name and the suffix separately.
const QString naoExecutavel = QStringLiteral(" (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)");

// Adds the seeding call and short lookups to the shared fixture. The lookups read the fixture's
// own database and recorder, so tests that open a second database have to query that one directly.
class SemeaduraSecao : public SeedingTest
{
protected:
    // Makes a new object for the state and year, runs the seeding once and hands the object over
    // so that the caller can read Erros() afterwards. Nothing but the database rows carries over
    // from one call to the next. A caller that ignores the result destroys the object at once,
    // which is fine when only the tables are checked.
    std::unique_ptr<TVerificacoesCadastro> semeia(const char *uf, int ano)
    {
        auto objeto = base.objeto(QLatin1String(uf), QString::number(ano));
        objeto->ATUALIZA_FONTES();
        return objeto;
    }
    // A column of the row of one code, of database number 1 unless another is named.
    QString campo(const char *tabela, const char *coluna, const QString &codigo, int db = 1) const
    {
        // The test's own rows come before the look-alike rows of number 2.
        return valor(QStringLiteral("SELECT %2 FROM %1 WHERE DB = %4 AND %1 = '%3' ORDER BY PK_%1")
                         .arg(QLatin1String(tabela), QLatin1String(coluna), codigo)
                         .arg(db));
    }
    // Relies on the code column bearing the table's name and the key being PK_ plus that name. For
    // example, grupo("634") reads FONGRUPODESC from FONGRUPO where DB = 1 and FONGRUPO = '634',
    // ordered by PK_FONGRUPO.
    QString grupo(const QString &codigo, int db = 1) const { return campo("FONGRUPO", "FONGRUPODESC", codigo, db); }
    QString codigo(const QString &codigo) const { return campo("FONCODIGO", "FONCODIGODESC", codigo); }
    // Joins all recorded texts with a bar, so a single comparison covers both the wording and the
    // number of messages: a second message would add a bar and break the match.
    QString mensagens() const { return dialogs.texts().join(u'|'); }
};

} // namespace

// ------------------------------------------------------------------------------------------------------ Paraíba

TEST_F(SemeaduraSecao, ParaibaOldModelUpTo2021)
{
    semeia("PB", 2017);
    // Row counts cannot be negative, so a sum of zero means that both tables are empty. The counts
    // for 2019 below therefore start from nothing.
    EXPECT_EQ(linhas("FONGRUPO") + linhas("FONCODIGO"), 0);

    // Every query keeps to the session's number: the other number's row is neither found nor changed.
    base.load(QStringLiteral("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) "
                             "VALUES (1, 2, '001', 'OUTRA');\n"));
    semeia("PB", 2019);
    // The inner query fixes the order before LIST joins the rows. The blank before the bar belongs
    // to the first description and has to stay in the expected text.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(FONGRUPO || ':' || FONTIPO || ':' || FONGRUPODESC, '|') FROM "
                                   "(SELECT * FROM FONGRUPO WHERE DB = 1 ORDER BY FONGRUPO)")),
        QStringLiteral("1:1:Recursos do Exercício Corrente |2:91:Recursos de Exercícios Anteriores"));
    // The row OUTRA is not in this count, because linhas counts number 1 unless given another.
    EXPECT_EQ(linhas("FONCODIGO"), 37);
    // Two one-letter columns are checked in one value: SS means S in TIPO and S in VINCULADO.
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '130'")),
        QStringLiteral("SS"));
    // Code 001 now exists under both numbers. Reading each of them shows that the seeding inserted
    // its own row instead of taking over the one that was already there.
    EXPECT_EQ(codigo(QStringLiteral("001")), QStringLiteral("Recursos Ordinários"));
    EXPECT_EQ(campo("FONCODIGO", "FONCODIGODESC", QStringLiteral("001"), 2), QStringLiteral("OUTRA"));

    // Again: the same rows, a changed description restored.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE DB = 1 AND FONCODIGO = '120';\n"));
    semeia("PB", 2019);
    // The count stays at 37 while the text returns, so existing rows are matched by code and
    // updated, not inserted a second time.
    EXPECT_EQ(linhas("FONCODIGO"), 37);
    EXPECT_EQ(codigo(QStringLiteral("120")), QStringLiteral("Transferência do Salário-Educação"));

    // 2021 adds its 22 codes; 970, not in its list, stays as it was.
    semeia("PB", 2021);
    EXPECT_EQ(linhas("FONCODIGO"), 37 + 22);
    EXPECT_EQ(codigo(QStringLiteral("970")), QStringLiteral("Recursos extraorçamentários"));
    EXPECT_EQ(codigo(QStringLiteral("993")), QStringLiteral("Recursos Emergenciais da Cultura – Lei Aldir Blanc"));
    // Up to 2021 this state leaves the use indicators and the application groups empty; the test
    // for 2022 expects rows in both.
    EXPECT_EQ(linhas("FONINDUSO") + linhas("VINGRUPO"), 0);
}

TEST_F(SemeaduraSecao, ParaibaNewModelFrom2022)
{
    semeia("PB", 2022);
    EXPECT_EQ(linhas("FONINDUSO"), 3);
    EXPECT_EQ(linhas("FONGRUPO"), 83);
    EXPECT_EQ(linhas("FONCODIGO"), 26);
    // The query has no LIST and no code filter since the expected content is the single row with
    // code 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT FONRO || ':' || DESCRICAO FROM FONRO WHERE DB = 1")),
        QStringLiteral("0:Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos"));
    EXPECT_EQ(linhas("VINGRUPO"), 42);
    EXPECT_EQ(linhas("VINCODIGO"), 42);
    // This row is picked by group and code together. The helper campo filters on one code column
    // only, so the query is written out.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT VINCODIGONOME FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '270' AND VINCODIGO = '000'")),
        QStringLiteral("FUNDEB 70% - Ano anterior (§3º, art. 25 da Lei 14.133/2020)"));
    // This is the wording of 2022. The run for 2023 below must replace it with a shorter one,
    // which shows that existing groups are rewritten and not just added to.
    EXPECT_TRUE(grupo(QStringLiteral("634")).endsWith(QStringLiteral("vinculada a programas da saúde.")));
    EXPECT_EQ(codigo(QStringLiteral("1111")),
        QStringLiteral("Benefícios Previdenciários - Poder Executivo - Fundo em Capitalização (Plano Previdenciário)"));

    // 2023 runs while its marker 605 is missing for this number; the other number's 605 comes first.
    base.load(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 2, '605');\n"));
    semeia("PB", 2023);
    // Three groups join the 83 of 2022, and below two codes join the 26. The 605 of number 2 is
    // not counted and must not be taken for the marker.
    EXPECT_EQ(linhas("FONGRUPO"), 86);
    EXPECT_EQ(linhas("FONCODIGO"), 28);
    EXPECT_EQ(grupo(QStringLiteral("634")), QStringLiteral("Operações de Crédito vinculadas à Saúde"));
    EXPECT_EQ(codigo(QStringLiteral("0000")), QStringLiteral("Não se Aplica"));
    // Differs from the text of 2022 only in the small p of previdenciários and in the longer dash
    // before Fundo. Evening out either of them would hide whether the 2023 text was written.
    EXPECT_EQ(codigo(QStringLiteral("1111")),
        QStringLiteral("Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"));
    // Spoils one group and one code of number 1. It is loaded once after 2023 and again after
    // 2026, to tell a skipped block from one that ran.
    const QString altera
        = QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE DB = 1 AND FONGRUPO = '500';\n"
                         "UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE DB = 1 AND FONCODIGO = '1001';\n");
    base.load(altera);
    semeia("PB", 2023);
    // The first run for 2023 wrote 605, so the marker now exists and the groups are left alone.
    // The spoiled rows stay in place for the 2024 check.
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("ALTERADA"));

    // 2024: 863 and 1072 are not in its lists, so both parts run on every call, without the later rows.
    semeia("PB", 2024);
    // The second call would show up in the counts below if rewriting inserted rows again. Groups
    // go from 86 to 88 and codes stay at 28.
    semeia("PB", 2024);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("Recursos não Vinculados de Impostos"));
    EXPECT_EQ(codigo(QStringLiteral("1001")),
        QStringLiteral("Identificação das despesas com manutenção e desenvolvimento do ensino"));
    EXPECT_EQ(linhas("FONGRUPO"), 88);
    EXPECT_EQ(linhas("FONCODIGO"), 28);

    // 2026 writes everything once; then both markers exist.
    semeia("PB", 2026);
    // Nine groups are added to the 88 of 2024, and 22 codes to the 28. Code 863, missing until
    // now, is among the new groups.
    EXPECT_EQ(linhas("FONGRUPO"), 97);
    EXPECT_EQ(linhas("FONCODIGO"), 50);
    EXPECT_EQ(grupo(QStringLiteral("863")), QStringLiteral("Recursos a Distribuir - Comitê Gestor IBS"));
    base.load(altera);
    semeia("PB", 2026);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("ALTERADA"));
    EXPECT_EQ(codigo(QStringLiteral("1001")), QStringLiteral("ALTERADA"));
    // Still the 42 application groups of 2022: none of the later years run here adds to them.
    EXPECT_EQ(linhas("VINGRUPO"), 42);
    // Covers every run of this test, since the recorder is shared by them. For this state a
    // successful seeding is silent, unlike the 2014 and 2018 runs for Piauí.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraSecao, ParaibaFailureEndsTheRun)
{
    // Without this table the step for the codes must fail, while the groups can still be written.
    base.load(QStringLiteral("DROP TABLE FONCODIGO;\n"));
    auto objeto = semeia("PB", 2019);
    // Both groups remain, so they are written before the codes and the later failure does not undo
    // them.
    EXPECT_EQ(linhas("FONGRUPO"), 2);
    // Comparing with a list of one element requires exactly one message, and its text must be the
    // one the object keeps in Erros().
    ASSERT_EQ(dialogs.texts(), QStringList { objeto->Erros() });
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral("Atualizando Fontes \rErro: ")))
        << objeto->Erros().toStdString();
}

// -------------------------------------------------------------------------------------------------------- Piauí

TEST_F(SemeaduraSecao, Piaui2014RebuildsOnce)
{
    // The other number's rows come first: an unused group and a used one, a group without codes.
    base.load(QStringLiteral(
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (1, 2, '7', 'SEM USO');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (2, 2, '8', 'EM USO');\n"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (1, 2, '900', 'SEM CODIGOS');\n"
        "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (1, 2, '8');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (3, 1, '5', 'EM USO');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (4, 1, '7', 'SEM USO');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (5, 1, '12', 'EM USO');\n"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (2, 1, '900', 'SEM CODIGOS');\n"
        "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (2, 1, '5');\n"
        "INSERT INTO DESCON (PK_DESCON, DB, FONGRUPO) VALUES (1, 1, '12');\n"));
    auto objeto = semeia("PI", 2014);
    // Lists the groups that do not start with 0 or 9, which is how the loaded codes 5, 7, 8 and 12
    // look before they are padded to three digits. The number is left open so that the same query
    // serves both databases: empty for 1 after the run, still 7,8 for 2.
    const QString grupos = QStringLiteral(
        "SELECT LIST(FONGRUPO, ',') FROM (SELECT FONGRUPO FROM FONGRUPO WHERE DB = %1 AND PK_FONGRUPO < 900000 "
        "AND FONGRUPO NOT LIKE '0%' AND FONGRUPO NOT LIKE '9%' ORDER BY FONGRUPO)");
    // 5 became 005 and took its text from the list; 12 became 012; 7 was deleted.
    EXPECT_EQ(valor(grupos.arg(1)), QString());
    // The 22 groups of the list already include 005. The extra one is 012, which is not in the
    // list but is kept because a DESCON row uses it.
    EXPECT_EQ(linhas("FONGRUPO"), 22 + 1);
    EXPECT_EQ(grupo(QStringLiteral("005")), QStringLiteral("TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS-VINCULADOS"));
    EXPECT_EQ(grupo(QStringLiteral("012")), QStringLiteral("EM USO"));
    EXPECT_EQ(grupo(QStringLiteral("902")),
        QStringLiteral("TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS-VINCULADOS–exercícios anteriores"));
    // Fits group 012, which was loaded without FONTIPO and, unlike 005, took nothing from the
    // list.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1 AND FONTIPO IS NULL")), 1);
    EXPECT_EQ(linhas("VINGRUPO"), 26);
    // These standard codes are also what the second run below looks for before doing anything.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE DB = 1 AND PADRAO = 'S'")), 26);
    // The other number's rows are neither deleted nor renumbered.
    EXPECT_EQ(valor(grupos.arg(2)), QStringLiteral("7,8"));
    EXPECT_EQ(linhas("VINGRUPO", 2), 1);
    EXPECT_EQ(mensagens(),
        QStringLiteral("TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES "
                       "2014!"));
    // Has to stop the test when nothing was recorded, because front() must not be called on an
    // empty list.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().front().type, platform::ui::MessageType::Information);

    // Standard application codes now exist: nothing happens.
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE DB = 1 AND FONGRUPO = '001';\n"));
    semeia("PI", 2014);
    EXPECT_EQ(grupo(QStringLiteral("001")), QStringLiteral("ALTERADA"));
    // Still the one message of the first run, so a skipped run does not announce an update.
    EXPECT_EQ(dialogs.messages().size(), 1);
    // Here objeto is the object of the first run; the one from the second call was not kept.
    EXPECT_TRUE(objeto->Erros().isEmpty());
}

TEST_F(SemeaduraSecao, Piaui2018ChoosesItsDelete)
{
    // Codes of group 540 exist: every code that no row uses goes, standard or not.
    base.load(QStringLiteral(
        "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (1, 1, '540', '001', 'N');\n"
        "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (2, 1, '100', '001', 'N');\n"
        "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (3, 1, '100', '002', 'N');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, VINGRUPO, VINCODIGO) VALUES (1, 1, '100', '001');\n"));
    semeia("PI", 2018);
    // Joins group and code, so group 100 with code 001 reads 100001. Codes 000 are left out to
    // keep the list to the rows loaded by the test.
    const QString codigos = QStringLiteral("SELECT LIST(VINGRUPO || VINCODIGO, ',') FROM (SELECT * FROM VINCODIGO "
                                           "WHERE DB = 1 AND VINCODIGO <> '000' ORDER BY VINGRUPO, VINCODIGO)");
    // Of the three loaded codes, 100001 survives because an EXTRA row uses it. 540001 and 100002
    // are unused and go, although PADRAO is N on both.
    EXPECT_EQ(valor(codigos), QStringLiteral("100001"));
    EXPECT_EQ(linhas("FONGRUPO"), 34);
    EXPECT_EQ(grupo(QStringLiteral("960")), QStringLiteral("Receitas de Multas de Trânsito"));
    EXPECT_EQ(linhas("VINGRUPO"), 22);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().text.startsWith(
        QStringLiteral("TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO ")));

    // With 960 present nothing happens.
    base.load(QStringLiteral("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) "
                             "VALUES (4, 1, '100', '003', 'N');\n"));
    semeia("PI", 2018);
    // 100003 is unused and would have been deleted by the first run. It stays, so the marker 960
    // guards the delete as well as the inserts.
    EXPECT_EQ(valor(codigos), QStringLiteral("100001,100003"));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(SemeaduraSecao, PiauiFailures)
{
    // A failing delete of application codes stops 2014 but not 2018; a group that is not a number stops the
    // renumbering. Each failure ends the section with its own message.
    const QString prefixo = QStringLiteral(
        "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES %1! \r\rERRO:");
    // One starting state with its expected outcome.
    struct Caso
    {
        // Selects the branch and also fills in the year of the expected error text.
        int ano;
        const char *sql;
        // True when the run must end in an error message, false when it must finish with the usual
        // notice.
        bool falha;
        // Groups of number 1 left after the run, whether written by it or loaded by the test.
        int grupos;
    };
    // In the first case the failure comes before any group is written, hence 0. In the second the
    // failed delete is passed over and all 34 groups are written. In the third the group AB is in
    // use, so it is not deleted as unused, but it cannot be renumbered either and remains the only
    // row.
    const Caso casos[] = {
        { 2014, "DROP TABLE EXTRA;\n", true, 0 },
        { 2018, "DROP TABLE EXTRA;\n", false, 34 },
        { 2014,
            "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 1, 'AB');\n"
            "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (1, 1, 'AB');\n",
            true, 1 },
    };
    for (const Caso &caso : casos) {
        // Each case gets its own database and recorder, as a dropped table or an earlier message
        // would spoil the next case. The recorder is declared before the scope that refers to it,
        // so it is destroyed after it.
        ValidationDatabase outra;
        testsupport::RecordingDialogs registro;
        platform::ui::ScopedDialogs escopo { registro };
        outra.load(QString::fromLatin1(caso.sql));
        auto objeto = outra.objeto(QStringLiteral("PI"), QString::number(caso.ano));
        objeto->ATUALIZA_FONTES();
        SCOPED_TRACE(caso.ano);
        // Asks the case's own database; linhas would count in the fixture's, which this test
        // leaves unused.
        EXPECT_EQ(outra.consulta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1")).toInt(), caso.grupos);
        ASSERT_EQ(registro.messages().size(), 1);
        if (caso.falha) {
            EXPECT_EQ(registro.messages().front().type, platform::ui::MessageType::Error);
            EXPECT_TRUE(objeto->Erros().startsWith(prefixo.arg(caso.ano))) << objeto->Erros().toStdString();
        } else {
            EXPECT_EQ(registro.messages().front().type, platform::ui::MessageType::Information);
            // The delete that failed in 2018 must leave no trace here either, not just show a
            // different kind of message.
            EXPECT_TRUE(objeto->Erros().isEmpty());
        }
    }
}

TEST_F(SemeaduraSecao, Piaui2019To2021)
{
    semeia("PI", 2016);
    semeia("PI", 2019);
    semeia("PI", 2019);
    EXPECT_EQ(linhas("FONINDUSO"), 2);
    EXPECT_EQ(linhas("FONGRUPO"), 44);
    // No group keeps a FONTIPO after 2019, whereas after the 2014 run all but one of them have it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1 AND FONTIPO IS NOT NULL")), 0);
    EXPECT_EQ(linhas("VINGRUPO"), 28);
    // Two messages for three runs, so at least one run was silent. The last message is a warning,
    // not the plain notice seen for 2014 and 2018.
    ASSERT_EQ(dialogs.messages().size(), 2);
    for (const platform::ui::Message &mensagem : dialogs.messages())
        EXPECT_TRUE(mensagem.text.startsWith(
            QStringLiteral("TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO ")))
            << mensagem.text.toStdString();
    EXPECT_EQ(dialogs.messages().back().type, platform::ui::MessageType::Warning);
}

TEST_F(SemeaduraSecao, Piaui2020And2021MarkerBlocks)
{
    // 1 exists but not the marker 2: both rows are offered again as new rows.
    base.load(QStringLiteral("INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO) VALUES (1, 1, '1');\n"));
    semeia("PI", 2020);
    // The loaded row 1 plus new rows for 1 and 2: the existing 1 is not matched, so that code now
    // appears twice.
    EXPECT_EQ(linhas("FONINDUSO"), 3);
    EXPECT_EQ(linhas("FONGRUPO"), 51);
    EXPECT_EQ(grupo(QStringLiteral("114")), QStringLiteral("Transferências do FUNDEB 60% – Complementação da União"));
    EXPECT_EQ(linhas("VINGRUPO"), 28);
    EXPECT_EQ(linhas("FONRO"), 12);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 9130")),
        QStringLiteral("Recurso oriundos das transferênciasdescorrentes da alínea \"b\" do inciso I do art. 5º da Lei "
                       "Complementar nº173/2020"));
    semeia("PI", 2020);
    // The four counts from above, 94 rows in all. A second run for 2020 adds nothing now that the
    // markers are present.
    EXPECT_EQ(linhas("FONINDUSO") + linhas("FONGRUPO") + linhas("VINGRUPO") + linhas("FONRO"), 3 + 51 + 28 + 12);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // 2021: a 118 without VAAT does not stop the groups, even with a 129 of the VAAT; they go in beside the others
    // as new rows. The resource-origin codes are looked up in the whole table, so only 2100 is added.
    base.load(QStringLiteral(
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (9000, 1, '118', 'OUTRO');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (9001, 1, '129', 'VAAT');\n"));
    semeia("PI", 2021);
    // 51 groups from 2020, the two loaded just above and 54 new rows make 107. Codes that already
    // existed are not reused, or the total would be lower.
    EXPECT_EQ(linhas("FONGRUPO"), 51 + 2 + 54);
    EXPECT_EQ(linhas("FONRO"), 13);
    EXPECT_EQ(linhas("VINGRUPO"), 31);
    // The rows written by the first run now serve as markers, so the counts must not move. Without
    // them another 54 groups would be added.
    semeia("PI", 2021);
    EXPECT_EQ(linhas("FONGRUPO"), 51 + 2 + 54);
    EXPECT_EQ(linhas("FONRO"), 13);
}

TEST_F(SemeaduraSecao, PiauiFrom2022EachBlockHasItsMarker)
{
    // 604 exists, 1111 does not: the groups are not written, the resource-origin codes are. The other number's
    // 501 comes first: the loads keep to the session's number, so it is not rewritten.
    base.load(QStringLiteral(
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (1, 2, '501', 'OUTRA');\n"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (2, 1, '604', 'EXISTENTE');\n"));
    semeia("PI", 2022);
    // Just the loaded 604 counts here, as the 501 belongs to number 2. The block for the groups
    // wrote nothing, while the three other tables below were filled, which shows that the blocks
    // do not depend on each other.
    EXPECT_EQ(linhas("FONGRUPO"), 1);
    EXPECT_EQ(linhas("FONINDUSO"), 3);
    EXPECT_EQ(linhas("FONRO"), 9);
    EXPECT_EQ(linhas("VINGRUPO"), 9);

    // 2023 over it: the groups run once, adding the rest with the 2023 texts; the second run writes nothing.
    semeia("PI", 2023);
    // The existing 604 is among these 86: its text EXISTENTE is replaced in the same row, as the
    // next check shows.
    EXPECT_EQ(linhas("FONGRUPO"), 86);
    EXPECT_EQ(grupo(QStringLiteral("604")),
        QStringLiteral("Transferências provenientes do Governo Federal destinadas "
                       "ao vencimento dos agentes comunitários de saúde e dos "
                       "agentes de combate às endemias"));
    EXPECT_EQ(grupo(QStringLiteral("862")), QStringLiteral("Recursos de Depósitos de Terceiros") + naoExecutavel);
    // The national names of 2023 are those of the Treasury's table in force from that year.
    EXPECT_EQ(grupo(QStringLiteral("860")),
        QStringLiteral("Recursos Extraorçamentários Vinculados a Precatórios") + naoExecutavel);
    EXPECT_EQ(grupo(QStringLiteral("709")),
        QStringLiteral("Transferência da União referente à Compensação Financeira de Recursos Hídricos"));
    EXPECT_EQ(grupo(QStringLiteral("570")),
        QStringLiteral("Transferências do Governo Federal referentes a Convênios e Instrumentos Congêneres vinculados "
                       "à Educação"));
    EXPECT_EQ(grupo(QStringLiteral("501"), 2), QStringLiteral("OUTRA"));
    // 3220 and 7000 to 7004 join the nine codes of 2022.
    EXPECT_EQ(linhas("FONRO"), 9 + 6);
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE DB = 1 AND FONGRUPO = '500';\n"));
    // The groups were completed by the previous run, so the changed text of 500 must survive this
    // one.
    semeia("PI", 2023);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("ALTERADA"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraSecao, PiauiAfter2023ByExercise)
{
    struct Caso
    {
        int ano;
        // Expected rows of FONGRUPO, VINGRUPO and FONRO, in that order.
        int grupos, vinculos, origens;
    };
    // Each run is over a fresh database; the second run of an exercise writes nothing.
    for (const Caso &caso : { Caso { 2024, 88, 9, 13 }, Caso { 2025, 95, 9, 24 }, Caso { 2026, 97, 11, 25 } }) {
        SCOPED_TRACE(caso.ano);
        ValidationDatabase outra;
        auto objeto = outra.objeto(QStringLiteral("PI"), QString::number(caso.ano));
        // Counts whole tables without a filter on DB, which is enough because nothing but the
        // seeding puts rows into this database. The three counts are joined into one text, such as
        // 88,9,13 for 2024, so a mismatch shows all of them at once.
        const auto quantos = [&] {
            QStringList contagens;
            for (const char *tabela : { "FONGRUPO", "VINGRUPO", "FONRO" })
                contagens << outra.consulta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
            return contagens.join(u',');
        };
        // Both runs use the same object, unlike semeia, which makes a new one for each call. The
        // second run must therefore find the markers in the tables it has just filled.
        objeto->ATUALIZA_FONTES();
        objeto->ATUALIZA_FONTES();
        EXPECT_EQ(quantos(), QStringLiteral("%1,%2,%3").arg(caso.grupos).arg(caso.vinculos).arg(caso.origens));
    }
}

// ---------------------------------------------------------------------------------------------------- Tocantins

TEST_F(SemeaduraSecao, Tocantins2022)
{
    semeia("TO", 2021);
    // For this state the seeding of these tables begins with 2022; the year before leaves them
    // empty.
    EXPECT_EQ(linhas("FONINDUSO") + linhas("FONRO"), 0);

    base.load(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) "
                             "VALUES (1, 2, '501', 'OUTRA');\n"));
    semeia("TO", 2022);
    EXPECT_EQ(linhas("FONINDUSO"), 3);
    EXPECT_EQ(linhas("FONGRUPO"), 73);
    EXPECT_EQ(linhas("FONCODIGO"), 37);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONRO FROM FONRO WHERE DB = 1")), QStringLiteral("0"));
    EXPECT_EQ(grupo(QStringLiteral("862")), QStringLiteral("Depósitos de terceiros") + naoExecutavel);
    EXPECT_EQ(grupo(QStringLiteral("880")), QStringLiteral("Recursos próprios dos Consórcios"));
    EXPECT_EQ(grupo(QStringLiteral("501"), 2), QStringLiteral("OUTRA"));
    // The blank at the end is part of the expected text. The comparison is exact, so trimming it
    // here would make the check fail.
    EXPECT_EQ(codigo(QStringLiteral("9015")),
        QStringLiteral("Auxílio Financeiro ao Setor Cultural em função da COVID 19 - Lei Aldir Blanc "));
    // P in TIPO and N in VINCULADO, read as one value.
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '0000'")),
        QStringLiteral("PN"));

    // Again: the markers 500, 9020 and 0 exist; the use indicators run again only when 9 has another text.
    base.load(
        QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE DB = 1 AND FONGRUPO = '500';\n"
                       "UPDATE FONRO SET DESCRICAO = 'ALTERADA' WHERE DB = 1;\n"
                       "UPDATE FONINDUSO SET DESCRICAO = 'ALTERADA' WHERE DB = 1 AND FONINDUSO IN ('1', '9');\n"));
    semeia("TO", 2022);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("ALTERADA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1")), QStringLiteral("ALTERADA"));
    // Both 1 and 9 were changed, and both come back. The text of 9 is what makes the block run,
    // and once it runs it rewrites the other indicators too.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(DESCRICAO, '|') FROM (SELECT DESCRICAO FROM FONINDUSO WHERE DB = 1 "
                                   "ORDER BY FONINDUSO)")),
        QStringLiteral("Recursos do Exercício Corrente|Recursos de Exercícios Anteriores|Recursos Condicionados"));
    EXPECT_EQ(linhas("FONRO"), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraSecao, TocantinsFrom2023)
{
    semeia("TO", 2022);
    // Without 604 the groups run once; 704, not in the later list, stays as it was.
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE DB = 1 AND FONGRUPO = '704';\n"));
    semeia("TO", 2023);
    // Fifteen groups are added to the 73 of 2022. The marker 604 is one of them, so the run for
    // 2024 below leaves the count at 88.
    EXPECT_EQ(linhas("FONGRUPO"), 88);
    EXPECT_EQ(grupo(QStringLiteral("704")), QStringLiteral("ALTERADA"));
    // Ends with a blank, unlike the text that Piauí expects for the same code. The states have
    // their own lists, so these texts should not be merged.
    EXPECT_EQ(grupo(QStringLiteral("604")),
        QStringLiteral("Transferências provenientes do Governo Federal destinadas "
                       "ao vencimento dos agentes comunitários de saúde e dos "
                       "agentes de combate às endemias "));
    EXPECT_EQ(linhas("FONCODIGO"), 37);
    semeia("TO", 2024);
    EXPECT_EQ(linhas("FONGRUPO"), 88);

    // 2025: 546 and 804 are missing, and so are the codes 3130, 2301 and 5001.
    semeia("TO", 2025);
    // Eight groups more than in 2024, and 22 codes more than the 37 that had stood since 2022.
    EXPECT_EQ(linhas("FONGRUPO"), 96);
    EXPECT_EQ(linhas("FONCODIGO"), 59);
    EXPECT_EQ(codigo(QStringLiteral("3110")),
        QStringLiteral("Identificação das Transferências da União decorrentes de emendas parlamentares individuais"));
    EXPECT_EQ(codigo(QStringLiteral("5001")),
        QStringLiteral("Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - "
                       "CF, de 1988."));
    // With only 804 missing the groups run again.
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE DB = 1 AND FONGRUPO = '500';\n"));
    semeia("TO", 2025);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("ALTERADA"));
    // Removes one of the two group markers while 546 stays, to show that a single missing marker
    // is enough to run the whole block.
    base.load(QStringLiteral("DELETE FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '804';\n"));
    semeia("TO", 2025);
    // The text of 500 is back although only 804 was missing. Here vinculados has a small v, while
    // the list for Paraíba writes it with a capital.
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("Recursos não vinculados de Impostos"));
}

TEST_F(SemeaduraSecao, TocantinsFailureIsItsOwn)
{
    base.load(QStringLiteral("DROP TABLE FONCODIGO;\n"));
    auto objeto = semeia("TO", 2022);
    // The 73 groups stay and the resource origins are not reached, so the order is groups, codes,
    // origins, and a failure ends the run without undoing what was written.
    EXPECT_EQ(linhas("FONGRUPO"), 73);
    EXPECT_EQ(linhas("FONRO"), 0);
    // One message only, the same text that the object keeps. Its opening names SICAP and the year,
    // where the failure for Paraíba begins with Atualizando Fontes.
    ASSERT_EQ(dialogs.texts(), QStringList { objeto->Erros() });
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral(
        "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SICAP 2022! \r\rERRO:")))
        << objeto->Erros().toStdString();
}
