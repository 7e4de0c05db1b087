/*
 * Checks the rules on functions, subfunctions, application-code groups and OCA areas against the
 * shared database, mainly through tables of state, exercise, code and expected answer. A table row
 * asks sharedDatabase() for an object of its state and exercise, makes one call on it and compares
 * the boolean. Single calls after the tables cover exceptions and exercises that aren't numbers.
 * The OCA test compares whole lists, so order and wording count there as well as content.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace validation;

TEST(Funcoes, FunctionsAndSubfunctionsByStateAndExercise)
{
    // The pointer ano picks the method under test: nullptr sends the code to VALIDA_FUNCAO, and a
    // text, even an empty one, sends it to VALIDA_SUBFUNCAO.
    struct Case
    {
        const char *uf;
        const char *mexer;
        const char *code;
        const char *ano; // nullptr: a function
        bool valid;
        // Stands last with a default so that most rows can leave it out. It changes the answer for
        // RR 2014 with function 500: refused without it, accepted with it.
        bool planoPadrao = false;
    };
    // Rows come in near pairs that differ in one value, so a failure points at one condition.
    // Function 77 is refused for AC but accepted for MT in 2024. Subfunction 601 of AC passes in
    // 2013 and fails in 2014, yet passes in exercise 2020 when ano is 2013.
    const Case cases[] = {
        { "AC", "2024", "04", nullptr, true },
        { "AC", "2024", "4", nullptr, true },
        { "AC", "2024", "0", nullptr, false },
        { "AC", "2024", "29", nullptr, false },
        { "AC", "2024", "77", nullptr, false },
        { "MT", "2024", "77", nullptr, true },
        { "AC", "2024", "99", nullptr, true },
        { "AC", "2024", "A", nullptr, false },
        { "AC", "2024", "", nullptr, false },
        { "AC", "2024", "2.8", nullptr, true },
        { "RR", "2014", "500", nullptr, true, true },
        { "RR", "2013", "500", nullptr, true },
        { "RR", "2014", "500", nullptr, false },
        { "AC", "2013", "601", "", true },
        { "AC", "2014", "601", "", false },
        { "AC", "2025", "245", "", true },
        { "AC", "2024", "245", "", false },
        { "AC", "2020", "601", "2013", true },
        { "MT", "2016", "779", "", true },
        { "MT", "2026", "779", "", true },
        { "AC", "2016", "779", "", false },
        { "SP", "2023", "604", "", true },
        { "SP", "2023", "603", "", false },
        { "SP", "2021", "312", "", false },
        { "AC", "2024", "12.361", "", false },
        { "AC", "2024", "361", "", true },
        { "MG", "2020", "368", "", false },
        { "GO", "2025", "601", "", true },
        { "RR", "2014", "99999", "", true, true },
        { "RR", "2024", "847", "", false },
        { "PI", "2013", "602", "", false },
        { "PI", "2014", "601", "", false },
    };
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QString::fromLatin1(c.uf), QString::fromLatin1(c.mexer), c.planoPadrao);
        const QString code = QString::fromLatin1(c.code);
        // The test has to be on nullptr, not on emptiness, because an empty ano is itself a
        // subfunction case.
        const bool result = c.ano == nullptr ? objeto->VALIDA_FUNCAO(code)
                                             : objeto->VALIDA_SUBFUNCAO(code, QString::fromLatin1(c.ano));
        EXPECT_EQ(result, c.valid) << c.uf << " " << c.mexer << " " << c.code << " " << (c.ano ? "sub" : "func");
    }
    // The exercise 20X4 is no number. Function 10 and subfunction A still get an answer, while
    // subfunction 361 throws, so converting the exercise at the start of these methods would break
    // the first calls.
    auto objeto = sharedDatabase().objeto(QStringLiteral("AC"), QStringLiteral("20X4"));
    EXPECT_TRUE(objeto->VALIDA_FUNCAOSUBFUNCAO(QString(), QString()));
    EXPECT_TRUE(objeto->VALIDA_FUNCAO(QStringLiteral("10")));
    EXPECT_FALSE(objeto->VALIDA_SUBFUNCAO(QStringLiteral("A"), QString()));
    EXPECT_THROW(objeto->VALIDA_SUBFUNCAO(QStringLiteral("361"), QString()), std::invalid_argument);
    // Eleven digits exceed a 32-bit integer, whose largest value is 2147483647. Such a code has to
    // throw, whereas the letter A in the table above is answered with false.
    EXPECT_THROW(objeto->VALIDA_FUNCAO(QStringLiteral("12345678901")), std::invalid_argument);
}

TEST(Funcoes, ApplicationCodeGroupsByStateAndExercise)
{
    struct Case
    {
        const char *uf;
        const char *mexer;
        const char *code;
        bool valid;
        bool planoPadrao = false;
    };
    // The GO rows for 2018 mark a lower bound with one exception: 499 is refused and 500 accepted,
    // but 0 passes too. An empty code depends on the state: PI and RR accept it in 2022, GO, RN
    // and RS refuse it in the exercises listed.
    const Case cases[] = {
        { "CE", "XXXX", "ABC", true },
        { "GO", "2018", "500", true },
        { "GO", "2018", "999999", true },
        { "GO", "2018", "1000", true },
        { "GO", "2018", "1", false },
        { "GO", "2018", "18", false },
        { "GO", "2018", "499", false },
        { "GO", "2018", "0", true },
        { "GO", "2018", "", false },
        { "MG", "2018", "77", false },
        { "MG", "2023", "ABC", true },
        { "PI", "2022", "", true },
        { "PI", "2022", "120", true },
        { "PI", "2022", "121", false },
        { "PI", "2016", "250", false },
        { "RN", "2019", "", false },
        { "RN", "2019", "117", true },
        { "RN", "2021", "X", true },
        { "RR", "2022", "0", false },
        { "RR", "2022", "115", true },
        { "RR", "2022", "", true },
        { "RR", "2022", "0", true, true },
        { "SP", "2017", "0", true },
        { "SP", "2018", "0", false },
        { "SP", "2023", "610", false },
        { "SP", "2023", "690", true },
        { "SP", "2026", "903", true },
        { "SP", "2025", "903", false },
        { "RS", "2024", "9", true },
        { "RS", "2024", "10", false },
        { "RS", "2024", "", false },
    };
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QString::fromLatin1(c.uf), QString::fromLatin1(c.mexer), c.planoPadrao);
        EXPECT_EQ(objeto->VERIFICA_GRUPO_VINCULO(QString::fromLatin1(c.code)), c.valid)
            << c.uf << " " << c.mexer << " '" << c.code << "'";
    }
    // A code that isn't a number throws for ES, unlike ABC for CE or X for RN in 2021, which the
    // table expects to be accepted.
    auto es = sharedDatabase().objeto(QStringLiteral("ES"), QStringLiteral("2024"));
    EXPECT_THROW(es->VERIFICA_GRUPO_VINCULO(QStringLiteral("1X")), std::invalid_argument);
}

TEST(Funcoes, OcaAreasAndSubareas)
{
    auto objeto = sharedDatabase().objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    const auto areas = [&](const char *funcao, const char *subfuncao, const char *tp) {
        return objeto->CarregaComboarea_OCA(
            QString::fromLatin1(funcao), QString::fromLatin1(subfuncao), QString::fromLatin1(tp), true);
    };
    // Type D gives the code and its description, type V the bare code, for the same areas in the
    // same order.
    EXPECT_EQ(areas("10", "301", "D"),
        QStringList(
            { "1.1 - Combate à Mortalidade na Infância e Materna", "1.2 - Promoção da Saúde", "1.3 - Desnutrição" }));
    EXPECT_EQ(areas("10", "301", "V"), QStringList({ "1.1", "1.2", "1.3" }));
    EXPECT_EQ(areas("10", "302", "V"), QStringList({ "1.1", "1.2", "1.3", "1.7" }));
    EXPECT_EQ(areas("08", "243", "D"),
        QStringList({ "3.2 - Exploração Sexual", "3.3 - Trabalho Infantil", "3.4 - Assistência Social" }));
    EXPECT_EQ(areas("12", "361", "D"),
        QStringList({ "2.2 - Ensino Fundamental", "2.8 - Combate a Evasão Escolar",
            "2.9 - Material Didático e Transporte Escolar" }));
    EXPECT_EQ(areas("04", "999", "V"), QStringList({ "1.10" }));
    EXPECT_TRUE(areas("04", "", "D").isEmpty());
    EXPECT_TRUE(areas("4", "122", "D").isEmpty());
    EXPECT_TRUE(areas("27", "812", "X").isEmpty());
    // The pair 12 and 361 gave three areas above; one leading blank empties the list, so the
    // subfunction is matched without trimming.
    EXPECT_TRUE(areas("12", " 361", "D").isEmpty());
    // Area 3.2 is among those returned for 08 and 243, yet it has no subareas here. The result is
    // an empty list, not an error.
    EXPECT_TRUE(objeto->CarregaComboSubArea_OCA(QStringLiteral("3.2"), QStringLiteral("D"), false).isEmpty());
    EXPECT_TRUE(objeto->CarregaComboSubArea_OCA(QString(), QStringLiteral("D"), false).isEmpty());
    EXPECT_EQ(objeto->CarregaComboSubArea_OCA(QStringLiteral("1.4"), QStringLiteral("V"), false),
        QStringList({ "1.4.1", "1.4.2", "1.4.3", "1.4.4" }));
    EXPECT_EQ(objeto->CarregaComboSubArea_OCA(QStringLiteral("2.2"), QStringLiteral("D"), false),
        QStringList({ "2.2.1 - Ensino Fundamental", "2.2.2 - FUNDEF" }));
}
