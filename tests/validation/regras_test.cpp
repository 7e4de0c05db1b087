// Compositions of MA, application codes, the SAGRES rules of PI and the SICOM maps of MG.

#include "fixture.h"

#include "validation/tabelas.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace validation;

// Pins the size of the lists by exercise: none in 2017, 56 in 2018, 57 in 2019 and 73 in 2021.
// Adding or removing a composition means changing the count here as well.
TEST(Composicoes, ListsOfMaranhaoByExercise)
{
    // The exercise XXXX can't be read as a year, so for SP the empty list has to come back without
    // failing on it.
    EXPECT_TRUE(sharedDatabase()
                    .objeto(QStringLiteral("SP"), QStringLiteral("XXXX"))
                    ->Composicoes(QStringLiteral("SP"))
                    .isEmpty());
    auto ma2017 = sharedDatabase().objeto(QStringLiteral("MA"), QStringLiteral("2017"));
    EXPECT_TRUE(ma2017->Composicoes(QStringLiteral("MA")).isEmpty());
    auto ma2018 = sharedDatabase().objeto(QStringLiteral("MA"), QStringLiteral("2018"));
    EXPECT_EQ(ma2018->Composicoes(QStringLiteral("MA")).size(), 56);
    // The filter is a prefix of the composition. Two blanks follow every entry, the last one
    // included, and the carriage return stands before the entry that opens a line. That is why
    // this filtered text begins with one.
    EXPECT_EQ(ma2018->Composicao_valida_string(QStringLiteral("0.2.")),
        QStringLiteral("\r0.2.03.000000  0.2.12.000000  0.2.13.000000  0.2.92.000000  0.2.93.000000  "));
    // An empty filter selects everything. The text then starts directly with 0.1.00.000000, and
    // the first carriage return comes before 0.1.14.000008, after five entries.
    const QString todas = ma2018->Composicao_valida_string(QString());
    EXPECT_TRUE(todas.startsWith(QStringLiteral("0.1.00.000000  0.1.01.000000  0.1.02.000000  0.1.05.000015  "
                                                "0.1.05.000016  \r0.1.14.000008  ")));
    EXPECT_EQ(todas.count(u'\r'), 11);
    auto ma2019 = sharedDatabase().objeto(QStringLiteral("MA"), QStringLiteral("2019"));
    const QStringList lista2019 = ma2019->Composicoes(QStringLiteral("MA"));
    EXPECT_EQ(lista2019.size(), 57);
    // The order is that of QString comparison, by character code, which suits these codes because
    // their parts are padded with zeros.
    EXPECT_TRUE(std::is_sorted(lista2019.begin(), lista2019.end()));
    auto ma2021 = sharedDatabase().objeto(QStringLiteral("MA"), QStringLiteral("2021"));
    const QStringList lista2021 = ma2021->Composicoes(QStringLiteral("MA"));
    EXPECT_EQ(lista2021.size(), 73);
    // The last part has nine digits in these 2021 entries, against six in the 2018 texts above, so
    // the two forms don't match each other as text.
    EXPECT_TRUE(lista2021.contains(QStringLiteral("0.1.05.105000015")));
    EXPECT_TRUE(lista2021.contains(QStringLiteral("0.2.24.224000055")));
}

// Composicao_valida does two things at once: it answers whether the composition is admitted, and
// it writes the padded parts back into the variables it was given. Both effects are checked for
// every row.
TEST(Composicoes, CheckPadsThePartsInTheCallersVariables)
{
    struct Case
    {
        const char *mexer;
        const char *iduso, *grupo, *codigo, *fonro;
        bool valid;
        const char *padded; // the four parts afterwards, joined with points
    };
    const Case cases[] = {
        { "2019", "0", "1", "5", "15", true, "0.1.05.000015" },
        { "2019", "0", "1", "14", "8", false, "0.1.14.000008" },
        { "2018", "0", "1", "14", "8", true, "0.1.14.000008" },
        { "2020", "0", "1", "05", "105000015", true, "0.1.05.105000015" },
        { "2020", "0", "1", "05", "000015", false, "0.1.05.000000015" },
        { "2019", "0", "1", "123", "15", false, "0.1.123.000015" },
        { "2021", "9", "9", "9", "9", true, "9.9.9.9" },
        { "2017", "9", "9", "9", "9", true, "9.9.9.9" },
    };
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QStringLiteral("MA"), QString::fromLatin1(c.mexer));
        // Fresh variables for every row, since the call changes them; reusing them would feed one
        // row's padding into the next.
        QString iduso = QString::fromLatin1(c.iduso), grupo = QString::fromLatin1(c.grupo),
                codigo = QString::fromLatin1(c.codigo), fonro = QString::fromLatin1(c.fonro);
        EXPECT_EQ(objeto->Composicao_valida(iduso, grupo, codigo, fonro), c.valid) << c.mexer << " " << c.padded;
        // Has to follow the call above, because it reads what the call left in the variables.
        EXPECT_EQ(QStringList({ iduso, grupo, codigo, fonro }).join(u'.'), QString::fromLatin1(c.padded));
    }
    // Four parts of 1 are accepted for SP although the exercise XXXX is no number, so the check
    // for this state must not depend on reading the year.
    auto sp = sharedDatabase().objeto(QStringLiteral("SP"), QStringLiteral("XXXX"));
    QString a = QStringLiteral("1"), b = QStringLiteral("1"), c = QStringLiteral("1"), d = QStringLiteral("1");
    EXPECT_TRUE(sp->Composicao_valida(a, b, c, d));
    // A group made of blanks counts as missing and is refused, even with an exercise that can't be
    // read.
    EXPECT_FALSE(sp->VALIDA_VINGRUPO(QStringLiteral("  ")));
    auto ce = sharedDatabase().objeto(QStringLiteral("CE"), QStringLiteral("XXXX"));
    EXPECT_TRUE(ce->VALIDA_VINGRUPO(QStringLiteral("X"))); // a state without rows; the exercise is not read
    auto rs = sharedDatabase().objeto(QStringLiteral("RS"), QStringLiteral("2024"));
    EXPECT_FALSE(rs->VALIDA_VINGRUPO(QStringLiteral("10")));
}

// The counts guard the two SP tables against a lost or doubled entry, which the single codes of
// the next test could miss.
TEST(Aplicacao, SaoPauloGroupListsHoldTheCourtsCounts)
{
    // Year, number of admitted groups, number of groups that need a code. The admitted groups
    // don't just grow: they go from 124 in 2021 to 123 in 2022 and 115 in 2023, so a later year
    // can't be built by only adding to the one before.
    const QList<std::tuple<int, int, int>> counts { { 2017, 71, 20 }, { 2018, 84, 29 }, { 2019, 116, 56 },
        { 2020, 123, 59 }, { 2021, 124, 61 }, { 2022, 123, 62 }, { 2023, 115, 64 }, { 2024, 115, 64 },
        { 2025, 118, 67 }, { 2026, 121, 70 } };
    for (const auto &[year, admitted, withCode] : counts) {
        // The result of ruleForYear is dereferenced at once, so a year may be listed here only if
        // both tables have a rule for it.
        EXPECT_EQ(ruleForYear(tabelas::gruposAplicacaoSP(), year)->size(), admitted) << year;
        EXPECT_EQ(ruleForYear(tabelas::gruposComCodigoSP(), year)->size(), withCode) << year;
    }
}

TEST(Aplicacao, ApplicationCodesByStateAndExercise)
{
    struct Case
    {
        const char *uf;
        const char *mexer;
        const char *grupo, *codigo;
        // Passed as the third argument. For SP in 2026, group 800 with code 0000 is accepted when
        // it is false and refused when it is true. The flag makes no difference to acceptance for
        // group 800 in 2025 or group 100 in 2026, where the row with true still passes.
        bool zeroInvalido;
        bool valid;
    };
    // Codes are compared as text in places: SP accepts 000 for group 110 in 2022 but refuses 0.
    // The same code can depend on group and year: 003 for group 261 is refused in 2022 and
    // accepted in 2023, and 004 in 2025 passes for 261 but not for 271. The last row shows that MG
    // accepts an empty group and code, whatever the exercise text.
    const Case cases[] = {
        { "SP", "2022", "261", "001", false, true },
        { "SP", "2022", "261", "003", false, false },
        { "SP", "2023", "261", "003", false, true },
        { "SP", "2025", "261", "004", false, true },
        { "SP", "2025", "271", "004", false, false },
        { "SP", "2022", "110", "000", false, true },
        { "SP", "2022", "110", "001", false, false },
        { "SP", "2022", "110", "0", false, false },
        { "SP", "2026", "800", "0000", false, true },
        { "SP", "2026", "800", "0000", true, false },
        { "SP", "2025", "800", "0000", true, true },
        { "SP", "2026", "100", "0000", true, true },
        { "SP", "2019", "306", "000", false, false },
        { "SP", "2018", "306", "000", false, true },
        { "SP", "2018", "306 ", "001", false, true },
        { "SP", "2022", "", "000", false, false },
        { "ES", "2024", "151", "30", false, true },
        { "ES", "2024", "151", "40", false, false },
        { "ES", "2024", "151", "000", false, false },
        { "ES", "2024", "111", "000", false, true },
        { "ES", "2024", "214", "210", false, true },
        { "ES", "2024", "125", "7", false, true },
        { "ES", "2024", "125", "0", false, false },
        { "ES", "2024", "116", "0", false, false },
        { "RN", "2021", "999", "5", false, true },
        { "RN", "2021", "999", "", false, false },
        { "RN", "2019", "116", "000", false, true },
        { "RN", "2019", "116", "410", false, true },
        { "RN", "2019", "560", "000", false, false },
        { "RN", "2020", "560", "040", false, true },
        { "RN", "2020", "560", "116", false, false },
        { "RR", "2023", "135", "1", false, false },
        { "RR", "2022", "135", "77", false, true },
        { "RR", "2022", "136", "77", false, false },
        { "MG", "XXXX", "", "", false, true },
    };
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QString::fromLatin1(c.uf), QString::fromLatin1(c.mexer));
        // Group and code are quoted in the failure text so that empty values and trailing blanks
        // can be seen.
        EXPECT_EQ(objeto->VALIDA_APLICACAO(QString::fromLatin1(c.grupo), QString::fromLatin1(c.codigo), c.zeroInvalido),
            c.valid)
            << c.uf << " " << c.mexer << " '" << c.grupo << "' '" << c.codigo << "'";
    }
    // The 2018 row above accepts group 306 with a trailing blank. In 2019 a trailing blank or a
    // letter in the group has to throw instead of giving false, so callers must be ready for both
    // outcomes.
    auto sp = sharedDatabase().objeto(QStringLiteral("SP"), QStringLiteral("2019"));
    EXPECT_THROW(sp->VALIDA_APLICACAO(QStringLiteral("110 "), QStringLiteral("000"), false), std::invalid_argument);
    EXPECT_THROW(sp->VALIDA_APLICACAO(QStringLiteral("1A0"), QStringLiteral("000"), false), std::invalid_argument);
}

// Checks the answer and the text for the user together. A refusal has to name the complement and,
// where there is one, the list of sources that fit it.
TEST(SagresPI, SourceComplements)
{
    // The shared start ends with an open quotation mark; a row adds the complement, the closing
    // mark and the rest. For 1111 the text goes on as 1111" seriam apenas as Fontes.
    const QString inicio = QStringLiteral(
        "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o complemento de fonte \"");
    struct Case
    {
        const char *mexer;
        const char *grupo, *fonro, *tipo;
        bool valid;
        QString message;
    };
    // The type changes the rule for complement 3101 in 2025. With type 8 the excluded sources
    // include 500, so 500 is refused; with type 2 only 800 and 801 are excluded, so 500 passes and
    // 800 fails. Where no list belongs to the complement, as with 0 in 2019, the text stops after
    // Fontes and keeps its final blank.
    const QList<Case> cases {
        { "2021", "001", "1111", "", true, QString() },
        { "2021", "500", "1111", "", false,
            inicio + QStringLiteral("1111\" seriam apenas as Fontes \"001, 090, 410, 930, 940, 990\"") },
        { "2021", "999", "", "", true, QString() },
        { "2019", "1", "0", "", false, inicio + QStringLiteral("0\" seriam apenas as Fontes ") },
        { "2025", "500", "3101", "8", false,
            inicio
                + QStringLiteral("3101\" seriam apenas as Fontes Todas as fontes, exceto: \"500, 501, 749, 755, 756, "
                                 "799, 899\"") },
        { "2025", "500", "3101", "2", true, QString() },
        { "2025", "800", "3101", "2", false,
            inicio + QStringLiteral("3101\" seriam apenas as Fontes Todas as fontes, exceto: \"800, 801\"") },
        { "2022", "604", "3111", "", true, QString() },
        { "2022", "605", "3111", "", false,
            inicio + QStringLiteral("3111\" seriam apenas as Fontes \"600, 601, 602, 603, 631 ou 659\"") },
        { "2022", "800", "9999", "", false, inicio + QStringLiteral("9999\" seriam apenas as Fontes \"800 e 801\"") },
        { "2023", "800", "9999", "", true, QString() },
        { "2023", "500", "3111", "", false, inicio + QStringLiteral("3111\" seriam apenas as Fontes ") },
        { "2026", "701", "3221", "", true, QString() },
        { "2024", "701", "3221", "", false, inicio + QStringLiteral("3221\" seriam apenas as Fontes ") },
        { "2024", "705", "9120", "", true, QString() },
        { "2023", "705", "9120", "", false, inicio + QStringLiteral("9120\" seriam apenas as Fontes \"704\"") },
    };
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QStringLiteral("PI"), QString::fromLatin1(c.mexer));
        // Starting from a text that no row expects shows whether the method really sets the
        // message. An accepted combination has to clear it, not leave antes standing.
        QString mensagem = QStringLiteral("antes");
        EXPECT_EQ(objeto->VALIDA_COMPL_FONTE_SAGRES_PI(QString::fromLatin1(c.grupo), QString::fromLatin1(c.fonro),
                      mensagem, QString::fromLatin1(c.tipo)),
            c.valid)
            << c.mexer << " " << c.fonro << " " << c.grupo;
        EXPECT_EQ(mensagem, c.message) << c.mexer << " " << c.fonro << " " << c.grupo;
    }
}

// The same scheme as for the complements, now from the source group to the application groups that
// go with it.
TEST(SagresPI, ApplicationGroupsBySourceGroup)
{
    const QString inicio
        = QStringLiteral("Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para a Fonte \"");
    struct Case
    {
        const char *mexer;
        const char *grupo, *vingrupo;
        bool valid;
        QString message;
    };
    // The first row has neither a readable exercise nor a known source, and the message about the
    // source has to win. Source 540 with group 231 is refused in 2025 and accepted in 2026. The
    // lists are compared letter by letter, including uneven spacing such as 200,210,220 without
    // blanks or the two blanks before 310, so tidying a message breaks its row.
    const QList<Case> cases {
        { "XXXX", "ABC", " ", false, QStringLiteral("Fonte de recurso \"ABC\" inválido para o SAGRES!") },
        { "2026", "540", "231", true, QString() },
        { "2025", "540", "231", false,
            inicio + QStringLiteral("540\" seriam apenas os grupos de código de aplicação \"215, 220, 230, 999\"") },
        { "2021", "971", "000", true, QString() },
        { "2021", "971", "001", false,
            inicio + QStringLiteral("971\" seriam apenas os grupos de código de aplicação \"000\"") },
        { "2026", "863", "123", true, QString() },
        { "2025", "863", "123", false,
            inicio + QStringLiteral("863\" seriam apenas os grupos de código de aplicação ") },
        { "2016", "908", "230", false,
            inicio + QStringLiteral("908\" seriam apenas os grupos de código de aplicação \"200,210,220\"") },
        { "2016", "8", "230", true, QString() },
        { "2020", "118", "230", false,
            inicio + QStringLiteral("118\" seriam apenas os grupos de código de aplicação ") },
        { "2019", "90", "999", false,
            inicio
                + QStringLiteral("90\" seriam apenas os grupos de código de aplicação \"100, 110, 115, 120, 135, 140, "
                                 "150, 160, 170, 210,  310, 400\"") },
        { "2019", "110", "270", true, QString() },
        { "2019", "115", "215", false,
            inicio + QStringLiteral("115\" seriam apenas os grupos de código de aplicação ") },
        { "2022", "500", "1501", true, QString() },
        { "2022", "542", "100", false,
            inicio + QStringLiteral("542\" seriam apenas os grupos de código de aplicação \"215, 220, 230 ou 999\"") },
        { "2023", "804", "999", true, QString() },
        { "2022", "804", "999", false,
            inicio + QStringLiteral("804\" seriam apenas os grupos de código de aplicação ") },
        { "2018", "110", "1", false,
            inicio + QStringLiteral("110\" seriam apenas os grupos de código de aplicação \"230, 240, 270 , 280\"") },
    };
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QStringLiteral("PI"), QString::fromLatin1(c.mexer));
        QString mensagem = QStringLiteral("antes");
        EXPECT_EQ(
            objeto->VALIDA_VINGRUPO_SAGRES_PI(QString::fromLatin1(c.grupo), QString::fromLatin1(c.vingrupo), mensagem),
            c.valid)
            << c.mexer << " " << c.grupo << " " << c.vingrupo;
        // Compared after accepted rows too, where the expected text is empty.
        EXPECT_EQ(mensagem, c.message) << c.mexer << " " << c.grupo << " " << c.vingrupo;
    }
}

// Two methods read the same application group, one giving the use indicator and the other the
// source group. In the rows here they are either both filled or both empty.
TEST(SicomMG, UseIndicatorAndGroupFromTheApplicationGroup)
{
    auto mg = sharedDatabase().objeto(QStringLiteral("MG"), QStringLiteral("2022"));
    // Group 07 gives indicator 2 and source group 25, and 93 gives 4 and 40. Numbers without an
    // entry, among them 10, 94, 100 and -1, give empty texts, and so does a blank group.
    const QList<std::tuple<const char *, const char *, const char *>> cases { { "07", "2", "25" }, { "10", "", "" },
        { "100", "", "" }, { "0", "0", "00" }, { "93", "4", "40" }, { "94", "", "" }, { "-1", "", "" },
        { "48", "1", "11" }, { "  ", "", "" } };
    for (const auto &[vingrupo, uso, grupo] : cases) {
        EXPECT_EQ(mg->RetornaFoniduso_SICOMMG(QString::fromLatin1(vingrupo)), QString::fromLatin1(uso)) << vingrupo;
        EXPECT_EQ(mg->RetornaFongrupo_SICOMMG(QString::fromLatin1(vingrupo)), QString::fromLatin1(grupo)) << vingrupo;
    }
    // Blank input gives an empty text, but a group with a letter throws, so the two kinds of bad
    // input must stay apart.
    EXPECT_THROW(mg->RetornaFoniduso_SICOMMG(QStringLiteral("7A")), std::invalid_argument);
    auto mg2023 = sharedDatabase().objeto(QStringLiteral("MG"), QStringLiteral("2023"));
    // Group 07 has values in 2022 and none in 2023, so the map depends on the exercise. QString
    // compares null and empty as equal, so either satisfies this check.
    EXPECT_EQ(mg2023->RetornaFoniduso_SICOMMG(QStringLiteral("07")), QString());
    EXPECT_EQ(mg2023->RetornaFongrupo_SICOMMG(QStringLiteral("07")), QString());
}
