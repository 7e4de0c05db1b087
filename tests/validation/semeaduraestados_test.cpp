/*
 * Runs ATUALIZA_FONTES for the states CE, RR, RN and SE over several exercises and compares row
 * counts and texts with what the lists should leave. semeia makes a new objeto for each run, but
 * the rows stay in the database, so a later run in a test meets those of the earlier ones and the
 * order of the calls is part of what is checked. Many blocks depend on a marker, a row whose
 * presence makes them skip their work. To learn whether a block wrote again, a test changes a text
 * to 'ALTERADA' and looks whether it survives.
 */
#include "semeadura.h"

using namespace validation;

namespace {

class SemeaduraEstado : public SeedingTest
{
protected:
    // Returns the objeto so that the caller can read Erros(); a caller interested in the tables
    // alone drops it. Nothing is asserted here: a test that looks at neither Erros() nor dialogs
    // sees a failed run only through wrong counts or texts.
    std::unique_ptr<TVerificacoesCadastro> semeia(const char *uf, int ano)
    {
        auto objeto = base.objeto(QLatin1String(uf), QString::number(ano));
        objeto->ATUALIZA_FONTES();
        return objeto;
    }
    // DB = 1 keeps a row of another database, such as the 605 that Roraima2023AndLater loads for
    // number 2, from answering. The code goes into the SQL as it is, so it must be plain digits
    // without quotes.
    QString grupo(const QString &codigo) const
    {
        return valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '%1'").arg(codigo));
    }
    // Reads the name of the group itself; the names of its codes are in VINCODIGO and are queried
    // apart. Inside this body the parameter hides the method grupo.
    QString vinculo(const QString &grupo) const
    {
        return valor(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE DB = 1 AND VINGRUPO = '%1'").arg(grupo));
    }
};

} // namespace

// Both sets of blocks write groups 410 and 420. In the first run the later set has the last word,
// so 410 ends with its short name. In the second run markers hold that set back, and 410 keeps the
// longer name of the 2019 lists. VINGRUPO has 49 rows both times: names change, rows are not
// doubled.
TEST_F(SemeaduraEstado, Ceara2019RunsBothGroupsAndKeepsTheLastNames)
{
    auto objeto = semeia("CE", 2019);
    EXPECT_EQ(linhas("FONINDUSO"), 2);
    EXPECT_EQ(linhas("VINGRUPO"), 49);
    EXPECT_EQ(vinculo(QStringLiteral("410")), QStringLiteral("Recursos vinculados ao RPPS - Plano Previdenciário"));
    EXPECT_EQ(vinculo(QStringLiteral("420")), QStringLiteral("Recursos vinculados ao RPPS - Plano Financeiro"));
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT VINCODIGONOME FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '420' AND VINCODIGO = '131'")),
        QStringLiteral("Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Estadual"));
    // Marker blocks see only the rows they add: the second list adds its 66 codes again beside the 62 of the first,
    // and the 17 previous-exercise twins that fit 32 bits.
    EXPECT_EQ(linhas("FONRO"), 62 + 66 + 17);
    // A twin swaps the leading 1 of its code for 2, as 1001000000 gives 2001000000. The same step
    // on 1990000003 gives 2990000003, which is above 2147483647, so that twin is refused and shows
    // up in Erros() instead.
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 2001000000")),
        QStringLiteral("Recursos Ordinários-Exerc.Ant."));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 1990000003")),
        QStringLiteral("FUNDEF"));
    EXPECT_EQ(objeto->Erros(), QStringLiteral("Erro :'2990000003' não é um valor inteiro válido"));
    EXPECT_EQ(linhas("FONGRUPO"), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Again: the 2019 groups run (their marker is not in their list), the later markers now exist.
    objeto->ATUALIZA_FONTES();
    EXPECT_EQ(vinculo(QStringLiteral("410")),
        QStringLiteral("Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo Municipal"));
    EXPECT_EQ(linhas("VINGRUPO"), 49);
    // Still 145: a marker block that ran again would have added its codes once more.
    EXPECT_EQ(linhas("FONRO"), 62 + 66 + 17);
    // The four pension codes are found and updated, not added again.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '410' AND VINCODIGO = '131'")),
        1);
    // Two groups times two codes: four rows mean that the second run doubled no pair.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE DB = 1 AND VINGRUPO IN ('410', '420') AND VINCODIGO "
                             "IN ('131', '231')")),
        4);
}

// This exercise fills FONRO and FONGRUPO and leaves VINGRUPO empty, the reverse of 2019 as far as
// the two group tables go.
TEST_F(SemeaduraEstado, CearaFrom2022WritesCodesAndGroups)
{
    auto objeto = semeia("CE", 2022);
    EXPECT_EQ(linhas("FONRO"), 90);
    EXPECT_EQ(linhas("FONGRUPO"), 71);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1 AND FONTIPO IS NOT NULL")), 0);
    EXPECT_EQ(
        grupo(QStringLiteral("862")), QStringLiteral("Depósitos de terceiros (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"));
    // The national names of 2022 are the first table's.
    EXPECT_EQ(grupo(QStringLiteral("571")),
        QStringLiteral(
            "Transferências do Estado referentes a Convênios e Instrumentos Congêneres vinculados à Educação"));
    EXPECT_EQ(grupo(QStringLiteral("701")),
        QStringLiteral("Outras Transferências de Convênios ou Instrumentos Congêneres dos Estados"));
    // 2899000002 is above the 32-bit limit, so it is not among the 90 codes counted above.
    EXPECT_EQ(objeto->Erros(), QStringLiteral("Erro :'2899000002' não é um valor inteiro válido"));
    EXPECT_EQ(linhas("VINGRUPO"), 0);

    // 2023 over a table where 500 exists but 803 does not: the whole table is loaded, 500 is restored.
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE FONGRUPO = '500' AND DB = 1;\n"));
    semeia("CE", 2023);
    // From 71 to 85: 14 groups are new, and those already there were found by their code and
    // updated, 500 among them.
    EXPECT_EQ(linhas("FONGRUPO"), 85);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("Recursos não vinculados de Impostos"));
    EXPECT_EQ(grupo(QStringLiteral("803")),
        QStringLiteral("Recursos vinculados ao Sistema de Proteção Social dos Militares (SPSM)"));
    // FONRO grows by 101 while the 90 codes of 2022 stay, 191 in all.
    EXPECT_EQ(linhas("FONRO"), 90 + 101);
}

// Without the 2019 lists their 62 origin codes are missing, which leaves 66 + 17 = 83. Application
// codes and groups are equal in number, 49.
TEST_F(SemeaduraEstado, CearaBefore2019RunsTheSecondGroupOnly)
{
    semeia("CE", 2017);
    EXPECT_EQ(linhas("VINGRUPO"), 49);
    EXPECT_EQ(linhas("FONRO"), 66 + 17);
    EXPECT_EQ(linhas("VINCODIGO"), 49);
}

// Seeds 2023, 2024 and 2025 one over the other. Groups and codes have markers of their own, so one
// run can skip the first and still rewrite the second.
TEST_F(SemeaduraEstado, Roraima2023AndLater)
{
    // The other database's marker comes first: it does not stop this number's work.
    base.load(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 2, '605');\n"));
    semeia("RR", 2023);
    EXPECT_EQ(linhas("FONINDUSO"), 3);
    EXPECT_EQ(linhas("FONGRUPO"), 86);
    EXPECT_EQ(linhas("FONCODIGO"), 28);
    EXPECT_EQ(linhas("FONRO"), 1);
    EXPECT_EQ(linhas("VINGRUPO"), 42);
    EXPECT_EQ(vinculo(QStringLiteral("100")), QStringLiteral("GERAL"));
    // 'PS' is TIPO 'P' followed by VINCULADO 'S'. In SQL a NULL in any of the joined columns makes
    // the whole result NULL, so the check also fails when one of them is left unset.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '0000'")),
        QStringLiteral("PSNão se aplica"));

    // The groups stop at their marker 605; the codes run again (their marker 3140 is written from 2025 only).
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE FONGRUPO = '500' AND DB = 1;\nUPDATE "
                             "FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '1001' AND DB = 1;\n"));
    semeia("RR", 2024);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("ALTERADA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FONCODIGODESC FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '1001'")),
        QStringLiteral("Identificação das despesas com manutenção e desenvolvimento do ensino"));

    // 2025: its marker 762 is missing, so the whole list is written again, with the rows of 2024 and 2025.
    semeia("RR", 2025);
    // Ten groups more than the 86 of 2023. The rows already there are updated, so 500 gets its
    // name back, here with a capital in "Vinculados", which the 2022 table writes in lower case.
    EXPECT_EQ(linhas("FONGRUPO"), 96);
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("Recursos não Vinculados de Impostos"));
    EXPECT_EQ(linhas("FONCODIGO"), 40);
}

// 2021 is seeded before 2020, which shows what an earlier exercise does over a later one: it adds
// the origin it lacks and gives group 112 its own name, but removes nothing.
TEST_F(SemeaduraEstado, RoraimaUpTo2022)
{
    // The lists begin between these two exercises: none in 2017, 43 groups in 2018.
    semeia("RR", 2017);
    EXPECT_EQ(linhas("FONGRUPO"), 0);
    semeia("RR", 2018);
    EXPECT_EQ(linhas("FONGRUPO"), 43);
    EXPECT_EQ(linhas("FONRO"), 0);

    semeia("RR", 2021);
    EXPECT_EQ(grupo(QStringLiteral("112")), QStringLiteral("Transferências do FUNDEB 70%"));
    // The inner query sorts the origins before LIST joins them, so that the result can be compared
    // with a fixed text.
    const QString origens
        = QStringLiteral("SELECT LIST(FONRO, ',') FROM (SELECT FONRO FROM FONRO WHERE DB = 1 ORDER BY FONRO)");
    // Origin 0 and the five exercises before the current one: 2021 gives 2016 to 2020.
    EXPECT_EQ(valor(origens), QStringLiteral("0,2016,2017,2018,2019,2020"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 2016")),
        QStringLiteral("Recursos de 2016 Não Comprometidos (Livres)"));

    semeia("RR", 2020);
    // 2020 asks for 2015 to 2019. Only 2015 is new, and the 2020 left by the run of 2021 stays.
    EXPECT_EQ(valor(origens), QStringLiteral("0,2015,2016,2017,2018,2019,2020"));
    EXPECT_EQ(grupo(QStringLiteral("112")), QStringLiteral("Transferências do FUNDEB 60%"));

    // 2022 writes the first table's national names.
    base.load(QStringLiteral("DELETE FROM FONGRUPO WHERE DB = 1;\n"));
    semeia("RR", 2022);
    // The groups were deleted just before, so these names can only come from the 2022 run.
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("Recursos não vinculados de Impostos"));
    EXPECT_EQ(grupo(QStringLiteral("631")),
        QStringLiteral("Transferências do Governo Federal referentes a Convênios e Instrumentos Congêneres "
                       "vinculados à Saúde"));

    // 2022 writes nothing while its marker 715, written above, exists.
    base.load(QStringLiteral("DELETE FROM FONCODIGO WHERE DB = 1;\n"));
    semeia("RR", 2022);
    // The marker is a group, yet it holds back the codes as well: emptying FONCODIGO does not
    // bring them back.
    EXPECT_EQ(linhas("FONCODIGO"), 0);
}

// Follows the application groups through two runs of 2019 and two of 2020, where each exercise has
// markers of its own.
TEST_F(SemeaduraEstado, RioGrandeDoNorte2019And2020)
{
    semeia("RN", 2019);
    EXPECT_EQ(linhas("FONINDUSO"), 2);
    EXPECT_EQ(linhas("VINGRUPO"), 54);
    EXPECT_EQ(vinculo(QStringLiteral("116")), QStringLiteral("Transferências do FUNDEB - Destinação 40%"));
    // The lists give 410 several names and the last one written stays. Its code 000 follows the
    // group, as the next check shows, while a code such as 611 in group 420 keeps a separate row.
    EXPECT_EQ(vinculo(QStringLiteral("410")),
        QStringLiteral("Recursos vinculados ao RPPS - Plano Previdenciário - Defensoria Pública do Estado"));
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT VINCODIGONOME FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '410' AND VINCODIGO = '000'")),
        QStringLiteral("Recursos vinculados ao RPPS - Plano Previdenciário - Defensoria Pública do Estado"));
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT VINCODIGONOME FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '420' AND VINCODIGO = '611'")),
        QStringLiteral("Recursos vinculados ao RPPS - Plano Financeiro - Defensoria Pública do Estado"));
    // 77 codes: as many as there are groups, 54, and 23 more.
    EXPECT_EQ(linhas("VINCODIGO"), 54 + 23);
    // Again: the markers 116 and 116/040 exist, only the use indicators are written.
    base.load(QStringLiteral("UPDATE VINGRUPO SET VINGRUPONOME = 'ALTERADA' WHERE VINGRUPO = '001' AND DB = 1;\n"));
    semeia("RN", 2019);
    EXPECT_EQ(vinculo(QStringLiteral("001")), QStringLiteral("ALTERADA"));
    EXPECT_EQ(linhas("VINCODIGO"), 54 + 23);

    // The markers of 2019 do not stop 2020. It renames 116, gives 001 its name back, and adds
    // three groups (54 to 57) and five codes (77 to 82).
    semeia("RN", 2020);
    EXPECT_EQ(vinculo(QStringLiteral("116")), QStringLiteral("Transferências do FUNDEB - Entrada de Recursos"));
    EXPECT_EQ(vinculo(QStringLiteral("001")), QStringLiteral("Recursos Ordinários"));
    EXPECT_EQ(linhas("VINGRUPO"), 57);
    EXPECT_EQ(linhas("VINCODIGO"), 54 + 23 + 5);
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT VINCODIGONOME FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '117' AND VINCODIGO = '000'")),
        QStringLiteral("Transferências do FUNDEB - Complementação da União -Entrada de Recursos"));
    // Once 560 and 214/210 exist a 2020 run writes the application codes no more.
    base.load(QStringLiteral("UPDATE VINGRUPO SET VINGRUPONOME = 'ALTERADA' WHERE VINGRUPO = '001' AND DB = 1;\n"));
    semeia("RN", 2020);
    EXPECT_EQ(vinculo(QStringLiteral("001")), QStringLiteral("ALTERADA"));
}

// Seeds 2024 over 2021. A row present in both lists is updated and counts once, hence the "- 1" in
// the sums: 57 + 88 - 1 = 144 groups and 4 + 21 - 1 = 24 codes.
TEST_F(SemeaduraEstado, RioGrandeDoNorteFrom2021)
{
    semeia("RN", 2021);
    EXPECT_EQ(linhas("FONGRUPO"), 57);
    EXPECT_EQ(linhas("FONCODIGO"), 4);
    EXPECT_EQ(
        grupo(QStringLiteral("540")), QStringLiteral("Transferência dos Estados Referente a Royalties do Petróleo"));

    semeia("RN", 2024);
    // 540 is in both lists: the full-table block updates it.
    EXPECT_EQ(linhas("FONGRUPO"), 57 + 88 - 1);
    EXPECT_EQ(grupo(QStringLiteral("573")),
        QStringLiteral("Royalties e Participação Especial de Petróleo e Gás Natural Vinculados à Educação - Lei nº "
                       "12.858/2013"));
    // 3130 is not in the 2024 list: the codes are written again on every run, the groups stop at 721.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADA' WHERE FONCODIGO = '1001' AND DB = 1;\n"
                             "UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADA' WHERE FONGRUPO = '500' AND DB = 1;\n"));
    semeia("RN", 2024);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '1001' AND DB = 1")),
        QStringLiteral("Identificação das despesas com manutenção e desenvolvimento do ensino"));
    // The same run restored code 1001 and left group 500 alone, so the two tables are guarded
    // separately.
    EXPECT_EQ(grupo(QStringLiteral("500")), QStringLiteral("ALTERADA"));
    // 0000 is in both lists.
    EXPECT_EQ(linhas("FONCODIGO"), 4 + 21 - 1);
}

// The tables of the exercises differ in small details, and those are what is checked. Group 602
// has "Provenientes" in 2022 and "provenientes" in 2023; code 1111 has a hyphen before "Fundo" in
// 2022 and a longer dash in 2023. Any change to these texts has to keep capitals and dashes
// exactly.
TEST_F(SemeaduraEstado, RioGrandeDoNorteTextsOfEachTable)
{
    const auto codigo = [this](const char *foncodigo) {
        return valor(
            QStringLiteral("SELECT FONCODIGODESC FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '%1'").arg(foncodigo));
    };
    const QString royalties
        = QStringLiteral("Transferências da União Referentes a Royalties do Petróleo e Gás Natural");
    // Keep the cases of one exercise together and the exercises in ascending order. The database
    // is not emptied between them, so a 2022 case placed after 2023 would seed 2022 again over the
    // later rows.
    const struct
    {
        int ano;
        const char *grupo;
        QString textoGrupo;
        const char *codigo;
        QString textoCodigo;
    } casos[] = {
        { 2022, "602",
            QStringLiteral("Transferências Fundo a Fundo de Recursos do SUS Provenientes do Governo Federal"), "1111",
            QStringLiteral(
                "Benefícios Previdenciários - Poder Executivo - Fundo em Capitalização (Plano Previdenciário)") },
        { 2022, "704", royalties, "2151",
            QStringLiteral(
                "Benefícios Previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)") },
        { 2022, "761", QStringLiteral("Recursos vinculados ao Fundo de Combate e Erradicação da Pobreza"), "0000",
            QStringLiteral("Recursos Ordinários") },
        { 2023, "602",
            QStringLiteral("Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal"), "1111",
            QStringLiteral(
                "Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)") },
        { 2023, "704", royalties, "0000", QStringLiteral("Não se aplica") },
        { 2023, "761", QStringLiteral("Recursos Vinculados ao Fundo de Combate e Erradicação da Pobreza"), "1132",
            QStringLiteral("Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano "
                           "Previdenciário)") },
        { 2024, "704",
            QStringLiteral(
                "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"),
            "2151",
            QStringLiteral(
                "Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)") },
    };
    // Zero is no exercise, so the first case always seeds.
    int semeado = 0;
    for (const auto &caso : casos) {
        // Seeds only when the exercise changes: the seven cases need three runs. The assignment
        // inside the call records the exercise and passes it on in one step.
        if (caso.ano != semeado)
            semeia("RN", semeado = caso.ano);
        EXPECT_EQ(grupo(QLatin1String(caso.grupo)), caso.textoGrupo) << caso.ano << ' ' << caso.grupo;
        EXPECT_EQ(codigo(caso.codigo), caso.textoCodigo) << caso.ano << ' ' << caso.codigo;
    }
}

// Origin codes are absent in 2019, 194 in 2021 and 194 + 333 - 2 = 525 after 2023.
TEST_F(SemeaduraEstado, SergipeCodesByExercise)
{
    semeia("SE", 2019);
    EXPECT_EQ(linhas("FONRO"), 0);
    semeia("SE", 2021);
    EXPECT_EQ(linhas("FONRO"), 194);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 10015173")),
        QStringLiteral("Exercício Corrente - Auxílio Financeiro LC 173/2020"));

    // The ending 5400000 is in both models: the whole table is loaded, its two codes are updated.
    semeia("SE", 2023);
    EXPECT_EQ(linhas("FONRO"), 194 + 333 - 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 15500000")),
        QStringLiteral("Transferência do Salário-Educação"));
    // In this model the first digit goes with the opening words: 9 with "Recursos Condicionados"
    // here, 2 with "Exercícios Anteriores" below, while 15500000 above has none in 2023.
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 98981401")),
        QStringLiteral("Recursos Condicionados - Transferências da União para ações emergenciais destinadas ao setor "
                       "cultural"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 26650000")),
        QStringLiteral("Exercícios Anteriores - Transferências de Convênios e Instrumentos Congêneres vinculados à "
                       "Assistência Social"));

    // Going back to 2022 adds no row, since its codes are already there. The names become those of
    // the exercise run last, so 15500000 gains "Exercício Corrente - ".
    semeia("SE", 2022);
    EXPECT_EQ(linhas("FONRO"), 194 + 333 - 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = 15500000")),
        QStringLiteral("Exercício Corrente - Transferência do Salário-Educação"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Dropping the table makes the section fail as in the CE test of the other suite, but SE answers
// with its own wording and not with "Atualizando Fontes".
TEST_F(SemeaduraEstado, SergipeFailureIsItsOwn)
{
    base.load(QStringLiteral("DROP TABLE FONRO;\n"));
    auto objeto = semeia("SE", 2023);
    // Comparing the whole list checks two things at once: there is exactly one message, and it
    // repeats Erros().
    ASSERT_EQ(dialogs.texts(), QStringList { objeto->Erros() });
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral(
        "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES 2023! \r\rERRO:")))
        << objeto->Erros().toStdString();
}
