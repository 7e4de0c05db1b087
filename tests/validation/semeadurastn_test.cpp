/*
 * Checks how FONTE_STN is filled for an exercise, first through the plain code lists and then by
 * running ATUALIZA_FONTE_STN against a fixture database. A database test may load starting rows or
 * alter the schema, then makes an object for a state and an exercise, runs the seeding and reads
 * the table back with SQL. Runs within one test share a database, so a later exercise works on
 * what the earlier one left and the order of the calls is part of the expected result. Failures
 * are looked for in the object's Erros() and in the recorded dialogs.
 */
#include "semeadura.h"

#include "validation/seeding/seeding.h"

#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

using namespace validation;

namespace {

// The helpers query the table rather than the object, so a test sees what was really stored. The
// two text helpers are fixed to database number 1; rows of another number can only be seen through
// linhas with an argument or a query of the test's own.
class SemeaduraStn : public SeedingTest
{
protected:
    // Counts the rows of one database number. The default is the number whose rows the seeding is
    // expected to fill; the test on keeping numbers apart passes 2.
    int linhas(int db = 1) const
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM FONTE_STN WHERE DB = %1").arg(db));
    }
    QString nome(const QString &codigo) const
    {
        return valor(QStringLiteral("SELECT NOME FROM FONTE_STN WHERE DB = 1 AND FONTE_STN = '%1'").arg(codigo));
    }
    QString funcao(const QString &codigo) const
    {
        return valor(QStringLiteral("SELECT FUNCAO FROM FONTE_STN WHERE DB = 1 AND FONTE_STN = '%1'").arg(codigo));
    }
};

} // namespace

// Needs no database: it pins the lists that the seeding tests below rely on for their row counts.
// When a list gains or loses a code, the size here and the totals in those tests have to change
// together.
TEST(SemeaduraStnListas, SizesAndOrderOfEveryExercise)
{
    // Pairs of exercise and list size. 2018 stands for an exercise with no list, which must give
    // an empty list and not an error. 2026 and 2027 both expect 291.
    const QList<std::pair<int, int>> tamanhos { { 2018, 0 }, { 2019, 186 }, { 2020, 130 }, { 2021, 142 }, { 2022, 237 },
        { 2023, 258 }, { 2024, 267 }, { 2025, 288 }, { 2026, 291 }, { 2027, 291 } };
    for (const auto &[ano, tamanho] : tamanhos) {
        const QStringList lista = codigosFonteStnSemeados(ano);
        EXPECT_EQ(lista.size(), tamanho) << ano;
        // A set drops repeats, so an equal size proves that no code is listed twice: 186 entries
        // with one repeat would leave a set of 185.
        EXPECT_EQ(QSet<QString>(lista.begin(), lista.end()).size(), tamanho) << ano;
    }
    // The 2022 list also holds codes such as 1.500, so starting with 9.715 shows that it is not in
    // ascending order. Sorting the list would break this check.
    EXPECT_EQ(codigosFonteStnSemeados(2022).front(), QStringLiteral("9.715"));
    EXPECT_EQ(codigosFonteStnSemeados(2019).front(), QStringLiteral("1.001.0000"));
    // Positions count from zero, so 93 is the 94th entry, exactly where the second half of the 186
    // codes begins. The first half opens with 1.001.0000 and the second with its counterpart
    // 2.001.0000.
    EXPECT_EQ(codigosFonteStnSemeados(2019).at(93), QStringLiteral("2.001.0000"));
    EXPECT_EQ(codigosFonteStnSemeados(2026).back(), QStringLiteral("9.899"));
}

TEST_F(SemeaduraStn, Exercise2019ExtendsShortCodesAndDropsTheRetiredOne)
{
    // One row has the short form of a code that the 2019 list holds in full, and the other has a
    // code that must disappear. The keys 5 and 6 are set by hand so that the test can recognise a
    // row after the run.
    base.load(
        QStringLiteral("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (5, 1, '1.001', 'CURTA');\n"
                       "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (6, 1, '1.941.0000', "
                       "'RETIRADA');\n"));
    auto objeto = base.objeto(QStringLiteral("SP"), QStringLiteral("2019"));
    objeto->ATUALIZA_FONTE_STN();
    EXPECT_EQ(linhas(), 186);
    // Key 5 now carries the long code, so the short row was changed in place. Deleting it and
    // inserting a new one could also give 186 rows, but this check would catch the lost key.
    EXPECT_EQ(valor(QStringLiteral("SELECT PK_FONTE_STN FROM FONTE_STN WHERE DB = 1 AND FONTE_STN = '1.001.0000'")),
        QStringLiteral("5"));
    // The loaded name CURTA is replaced too. The same source has two names in 2019, one ending in
    // the current exercise for prefix 1 and one ending in earlier exercises for prefix 2; the 2021
    // run further down drops that ending.
    EXPECT_EQ(
        nome(QStringLiteral("1.001.0000")), QStringLiteral("Recursos Ordinários - Recursos do Exercício Corrente"));
    EXPECT_EQ(
        nome(QStringLiteral("2.001.0000")), QStringLiteral("Recursos Ordinários - Recursos de Exercícios Anteriores"));
    EXPECT_EQ(nome(QStringLiteral("1.420.0223")),
        QStringLiteral("Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo - Tribunal de Contas dos "
                       "Distrito Federal - Recursos do Exercício Corrente"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONTE_STN WHERE DB = 1 AND FONTE_STN = '1.941.0000'")), 0);
    EXPECT_TRUE(objeto->Erros().isEmpty());

    // The table now holds the list: a second call writes nothing.
    base.load(QStringLiteral("UPDATE FONTE_STN SET NOME = 'ALTERADA' WHERE DB = 1 AND FONTE_STN = '1.090.0000';\n"));
    objeto->ATUALIZA_FONTE_STN();
    EXPECT_EQ(nome(QStringLiteral("1.090.0000")), QStringLiteral("ALTERADA"));
}

// The 2019 work starts from short codes already in the table, so an empty table stays empty
// although the list has 186 codes. 2018 also leaves it empty, its list having no entries.
TEST_F(SemeaduraStn, Exercise2019WithoutShortCodesWritesNothing)
{
    auto objeto = base.objeto(QStringLiteral("SP"), QStringLiteral("2019"));
    objeto->ATUALIZA_FONTE_STN();
    EXPECT_EQ(linhas(), 0);
    auto anterior = base.objeto(QStringLiteral("SP"), QStringLiteral("2018"));
    anterior->ATUALIZA_FONTE_STN();
    EXPECT_EQ(linhas(), 0);
}

// Takes one database through three exercises in order. Unlike 2019, 2020 fills an empty table by
// itself.
TEST_F(SemeaduraStn, Exercises2020And2021RenameAndAdd)
{
    auto de2020 = base.objeto(QStringLiteral("SP"), QStringLiteral("2020"));
    de2020->ATUALIZA_FONTE_STN();
    EXPECT_EQ(linhas(), 130);
    // This name is compared again for 2021 in the test of the texts, where the same code has
    // another wording and no ending about the exercise.
    EXPECT_EQ(nome(QStringLiteral("1.214.2100")),
        QStringLiteral(
            "Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Custeio "
            "das Ações e Serviços Públicos de Saúde – Recursos destinados ao enfrentamento da COVID-19 no "
            "bojo da ação 21C0 - Recursos do Exercício Corrente"));
    auto de2021 = base.objeto(QStringLiteral("SP"), QStringLiteral("2021"));
    de2021->ATUALIZA_FONTE_STN();
    // The 2021 run works on the 130 rows of 2020 and must end at its own list size, so codes in
    // both lists are renamed and not added again. The net gain is 12 rows.
    EXPECT_EQ(linhas(), 142);
    EXPECT_EQ(nome(QStringLiteral("1.001.0000")), QStringLiteral("Recursos Ordinários"));
    EXPECT_EQ(nome(QStringLiteral("2.001.0000")), QStringLiteral("Recursos Ordinários"));
    EXPECT_EQ(nome(QStringLiteral("1.129.0040")),
        QStringLiteral("Transferências do FUNDEB – Complementação da União - VAAT - Destinação 30%"));
    // 2022 adds its own codes and keeps the older ones.
    auto de2022 = base.objeto(QStringLiteral("SP"), QStringLiteral("2022"));
    de2022->ATUALIZA_FONTE_STN();
    // The 2022 codes have the short form, such as 1.500, and do not meet the long ones already
    // stored, so the two sets add up: 142 + 237 = 379.
    EXPECT_EQ(linhas(), 142 + 237);
    EXPECT_EQ(nome(QStringLiteral("9.715")),
        QStringLiteral("Transferências Destinadas ao Setor Cultural - LC nº 195/2022 – Art. 5º - Audiovisual (Recursos "
                       "Condicionados)"));
    EXPECT_EQ(nome(QStringLiteral("1.500")), QStringLiteral("Recursos não vinculados de Impostos (Exerc.Corrente)"));
}

TEST_F(SemeaduraStn, From2023UnusedCodesGoAndEachNumberKeepsToItsRows)
{
    // Another database number's rows come first: its marker does not stop this number's work and its unused code
    // is not deleted.
    base.load(QStringLiteral(
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (1, 2, '9.605', 'OUTRA BASE');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (2, 2, '1.777', 'OUTRA BASE');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (3, 1, '1.500', 'EM USO', 'F');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (4, 1, '1.001.0000', 'SEM USO');\n"
        "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (5, 1, '1.002.0000', 'EM USO');\n"
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FONTE_STN) VALUES (1, 1, 1, '1.002.0000');\n"
        "INSERT INTO EXTRA (PK_EXTRA, DB, FONTE_STN) VALUES (1, 1, '1.500');\n"));
    auto objeto = base.objeto(QStringLiteral("SP"), QStringLiteral("2023"));
    objeto->ATUALIZA_FONTE_STN();
    // The list gives 258 rows, and 1.002.0000 stays as one more because a DESPES row uses it: 258
    // + 1 = 259. The unused 1.001.0000 is gone, and the loaded 1.500 is one of the 258, so it adds
    // nothing. The object's errors are printed if the count differs.
    EXPECT_EQ(linhas(), 259) << objeto->Erros().toStdString();
    // Written as a sum: the two rows loaded above and ten beyond them. Number 2 is therefore not
    // expected to stay at two rows.
    EXPECT_EQ(linhas(2), 2 + 10);
    EXPECT_EQ(nome(QStringLiteral("1.002.0000")), QStringLiteral("EM USO"));
    EXPECT_EQ(nome(QStringLiteral("1.500")), QStringLiteral("Recursos não Vinculados de Impostos (Exerc.Corrente)"));
    // The used row keeps its key and takes the list's function text.
    EXPECT_EQ(valor(QStringLiteral("SELECT PK_FONTE_STN FROM FONTE_STN WHERE DB = 1 AND FONTE_STN = '1.500'")),
        QStringLiteral("3"));
    // The function texts are looked up by the code without its prefix, so 1.500 is found under
    // 500. The loaded text F must have been replaced.
    EXPECT_EQ(funcao(QStringLiteral("1.500")), seeding::funcoesFontesStn2023().value(QStringLiteral("500")));
}

TEST_F(SemeaduraStn, From2024AMissingPlanningTableDeletesNothing)
{
    // Dropping the table removes one of the places where a code's use is looked up. The old code
    // is loaded so that there is something a deletion would remove.
    base.load(QStringLiteral("DROP TABLE PLA_PPARECEITA;\n"
                             "INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (4, 1, '1.001.0000', "
                             "'SEM USO');\n"));
    auto objeto = base.objeto(QStringLiteral("SP"), QStringLiteral("2026"));
    objeto->ATUALIZA_FONTE_STN();
    // The 291 codes of the 2026 list plus the unused 1.001.0000, which survives here although the
    // 2023 test expects the same row to go. Without the table its lack of use cannot be
    // established, and that counts as a reason to keep it, not as an error: Erros() must stay
    // empty.
    EXPECT_EQ(linhas(), 292);
    EXPECT_EQ(nome(QStringLiteral("9.863")),
        QStringLiteral("Recursos a distribuir - Comitê Gestor IBS (Recursos Condicionados)"));
    EXPECT_EQ(
        nome(QStringLiteral("2.546")), QStringLiteral("Transferências do FUNDEB - Complementação da União - ETI"));
    EXPECT_TRUE(funcao(QStringLiteral("1.863")).startsWith(QStringLiteral("Controle dos recursos financeiros do IBS")));
    EXPECT_TRUE(objeto->Erros().isEmpty());
}

TEST_F(SemeaduraStn, EachTableCarriesItsOwnTexts)
{
    // Differs from the 2020 name of 1.214.2100 in two ways: Manutenção replaces Custeio, and the
    // ending about the current exercise is missing.
    const QString manutencao = QStringLiteral(
        "Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Manutenção das "
        "Ações e Serviços Públicos de Saúde – Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0");
    const QString cessao = QStringLiteral("Recursos de Alienação de Ativos - Cessão de Direitos Creditórios");
    // Keep the entries grouped by exercise and in ascending order. The loop seeds only when the
    // exercise changes, and the runs share one database, so an entry out of place would start
    // another run over later data.
    const struct
    {
        int ano;
        const char *codigo;
        QString nome;
        // Entries that give three values leave this member as an empty string, and the loop then
        // skips the comparison.
        QString funcao; // empty: not checked
    } casos[] = {
        { 2021, "1.116.0060",
            QStringLiteral("Transferências do FUNDEB - Impostos e Transferências de Impostos - "
                           "Destinação 70%") },
        { 2021, "2.117.0040",
            QStringLiteral("Transferências do FUNDEB – Complementação da União - VAAF - "
                           "Destinação 30%") },
        { 2021, "1.214.2100", manutencao },
        { 2022, "1.570",
            QStringLiteral("Transferências do Governo Federal referentes a Convênios e Instrumentos Congêneres "
                           "vinculados à Educação (Exerc.Corrente)"),
            QStringLiteral("Controle dos recursos recebidos do Governo Federal por meio de convênios e instrumentos "
                           "congêneres vinculados a programas de educação.") },
        { 2022, "1.500", QStringLiteral("Recursos não vinculados de Impostos (Exerc.Corrente)"),
            QStringLiteral("Controle dos recursos arrecadados de impostos e de transferências de impostos que não "
                           "estão vinculados a nenhum órgão, fundo ou despesa e que podem ser aplicados livremente em "
                           "qualquer finalidade.") },
        // From 2023, the Treasury's table in force from that year.
        { 2023, "2.570",
            QStringLiteral("Transferências do Governo Federal referentes a Convênios e Instrumentos Congêneres "
                           "vinculados à Educação (Exerc.Anterior)"),
            QStringLiteral("Controle dos recursos originários de transferências em decorrência da celebração de "
                           "convênios e instrumentos congêneres com a União, cuja destinação encontra-se vinculada a "
                           "programas da educação.") },
        { 2023, "1.500", QStringLiteral("Recursos não Vinculados de Impostos (Exerc.Corrente)"),
            QStringLiteral("Recursos de impostos e transferências de impostos de livre aplicação. Em atendimento ao "
                           "disposto no inciso X do art. 4º da Lei Complementar nº 141, de 13 de janeiro de 2012, para "
                           "identificação do percentual mínimo aplicado em ASPS, essa fonte de recursos deverá ser "
                           "associada ao marcador que identifica as despesas que podem ser consideradas para esse "
                           "limite. A mesma lógica será utilizada para a identificação do percentual mínimo de "
                           "aplicação em MDE.") },
        { 2023, "1.502", QStringLiteral("Recursos não vinculados da compensação de impostos. (Exerc.Corrente)") },
        { 2023, "9.709",
            QStringLiteral("Transferência da União referente à Compensação Financeira de Recursos Hídricos "
                           "(Recursos Condicionados)"),
            QStringLiteral("Controle dos recursos transferidos pela União, referentes à compensação financeira de "
                           "recursos hídricos em atendimento às destinações e vedações previstas na legislação.") },
        { 2023, "1.712",
            QStringLiteral("Transferências Fundo a Fundo de Recursos do Fundo Penitenciário - FUNPEN (Exerc.Corrente)"),
            QStringLiteral("Controla as transferências obrigatórias de recursos do Fundo Penitenciário Nacional - "
                           "FUNPEN.") },
        { 2023, "2.756",
            QStringLiteral("Recursos de Alienação de Bens/Ativos - Administração Indireta (Exerc.Anterior)") },
        { 2023, "1.862", QStringLiteral("Recursos de Depósitos de Terceiros (Exerc.Corrente)"),
            QStringLiteral("Controle dos recursos financeiros decorrentes de depósitos de terceiros.") },
        { 2024, "1.719",
            QStringLiteral("Transferências da Política Nacional Aldir Blanc de Fomento à Cultura - Lei nº "
                           "14.399/2022 (Exerc.Corrente)") },
        { 2024, "9.720",
            QStringLiteral("Transferências da União Referentes às participações na exploração de Petróleo e Gás "
                           "Natural destinadas ao FEP - Lei 9.478/1997 (Recursos Condicionados)") },
        { 2025, "1.762", cessao,
            QStringLiteral("Controle dos recursos provenientes da alienação de ativos decorrentes da cessão de "
                           "direitos creditórios.") },
        { 2025, "9.762", cessao },
    };
    int semeado = 0;
    for (const auto &caso : casos) {
        // Starts at 0, which no entry uses, so the first entry always seeds. Names are compared
        // before the next exercise runs, because a later run may rename the same code, as 2023
        // does with 1.500.
        if (caso.ano != semeado) {
            semeado = caso.ano;
            base.objeto(QStringLiteral("SP"), QString::number(semeado))->ATUALIZA_FONTE_STN();
        }
        const QString codigo = QLatin1String(caso.codigo);
        EXPECT_EQ(nome(codigo), caso.nome) << caso.ano << ' ' << caso.codigo;
        if (!caso.funcao.isEmpty()) {
            EXPECT_EQ(funcao(codigo), caso.funcao) << caso.ano << ' ' << caso.codigo;
        }
    }
    // Every source of the lists from 2022 carries its function text.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONTE_STN WHERE DB = 1 AND CHAR_LENGTH(FONTE_STN) = 5 AND "
                                   "COALESCE(FUNCAO, '') = ''")),
        0);
}

TEST_F(SemeaduraStn, FailedRowsAndFailedSavesAreReported)
{
    // Removes the column that the function text is written to, so the failure comes from the rows
    // themselves and not from the connection.
    base.load(QStringLiteral("ALTER TABLE FONTE_STN DROP FUNCAO;\n"));
    auto semFuncao = base.objeto(QStringLiteral("SP"), QStringLiteral("2026"));
    semFuncao->ATUALIZA_FONTE_STN();
    // Every row carries a function text: each fails and none is saved.
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(semFuncao->Erros().startsWith(QStringLiteral("Erro :"))) << semFuncao->Erros().toStdString();

    ValidationDatabase outra;
    // Uses a database of its own, because the first one has lost a column. The constraint refuses
    // a single code, 2.500, while the other rows of the list are acceptable.
    outra.load(QStringLiteral("ALTER TABLE FONTE_STN ADD CONSTRAINT SEM_2500 CHECK (FONTE_STN <> '2.500');\n"));
    auto objeto = outra.objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    objeto->ATUALIZA_FONTE_STN();
    // One refused row leaves the table empty: the other 266 codes of 2024 are not kept either. The
    // count has no filter on DB, so rows under another number would show as well.
    EXPECT_EQ(outra.consulta(QStringLiteral("SELECT COUNT(*) FROM FONTE_STN")), QStringLiteral("0"));
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral("Erro :"))) << objeto->Erros().toStdString();
    // A direct call to ATUALIZA_FONTE_STN only records the failure in Erros() and shows no dialog,
    // in contrast to ATUALIZA_FONTES in the next test.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraStn, NonNumericExerciseRaises)
{
    auto objeto = base.objeto(QStringLiteral("SP"), QStringLiteral("20X4"));
    // The exercise is text and must be a whole number. Here the exception reaches the caller,
    // unlike the database failures above, which end up in Erros().
    EXPECT_THROW(objeto->ATUALIZA_FONTE_STN(), std::invalid_argument);
    // Through the fund-source seeding it is reported and shown.
    objeto->ATUALIZA_FONTES();
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral("Atualizando Fontes \rErro: ")));
    // Exactly one dialog, with the same text as Erros(), so the failure is neither shown twice nor
    // shortened on the way.
    EXPECT_EQ(dialogs.texts(), QStringList { objeto->Erros() });
}
