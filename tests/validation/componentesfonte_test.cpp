/*
 * Checks which use indicators, groups, codes and details are accepted for a state and exercise,
 * and how many codes the tables behind them hold. Rows of Case go through check(), which makes an
 * object for the row, and valida(), which picks the method to call. The last two tests call the
 * objects directly, because they depend on an installation setting, a client number or an
 * exception.
 */
#include "fixture.h"

#include "validation/tabelas.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace validation;

namespace {

// Picks the method valida() calls. Being a plain enum, it shows up in a failure message as a
// number, from 0 for Uso to 3 for Detalhe.
enum Component { Uso, Grupo, Codigo, Detalhe };

bool valida(TVerificacoesCadastro &objeto, Component component, const QString &x)
{
    switch (component) {
    case Uso:
        return objeto.VALIDA_IDUSO_FR(x);
    case Grupo:
        return objeto.VALIDA_GRUPO_FR(x);
    case Codigo:
        return objeto.VALIDA_CODIGO_FR(x);
    case Detalhe:
        return objeto.VALIDA_FONRO_FR(x);
    }
    return false;
}

// The exercise is text because some rows pass one that is not a number. In a row with two booleans
// the first is the expected answer and the second the standard-chart flag, as in the RR rows for
// 2018, where 987654 is accepted with the flag and refused without it.
struct Case
{
    Component component;
    const char *uf;
    const char *mexer;
    const char *code;
    bool valid;
    bool planoPadrao = false;
};

void check(const QList<Case> &cases)
{
    for (const Case &c : cases) {
        auto objeto = sharedDatabase().objeto(QString::fromLatin1(c.uf), QString::fromLatin1(c.mexer), c.planoPadrao);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message
        // names the row that failed.
        EXPECT_EQ(valida(*objeto, c.component, QString::fromLatin1(c.code)), c.valid)
            << c.component << " " << c.uf << " " << c.mexer << " '" << c.code << "'";
    }
}

int codes(const tabelas::StateTable &table, const char *uf, int year)
{
    // The table must have a rule for this state and year, because the result is dereferenced at
    // once.
    return ruleForYear(table.value(QString::fromLatin1(uf)), year)->values.size();
}

} // namespace

TEST(ComponentesFonte, SharedListsHoldTheCourtsCounts)
{
    // A count catches a code lost or added while a list is edited, but not one code swapped for
    // another.
    EXPECT_EQ(tabelas::S22().size(), 83);
    EXPECT_EQ(tabelas::S23().size(), 86);
    EXPECT_EQ(tabelas::S24().size(), 88);
    EXPECT_EQ(tabelas::S25().size(), 94);
    EXPECT_EQ(tabelas::C22().size(), 26);
    EXPECT_EQ(tabelas::C23().size(), 28);
    EXPECT_EQ(tabelas::C25().size(), 49);
}

TEST(ComponentesFonte, CompositeDetailListsHoldTheCourtsCounts)
{
    const tabelas::StateTable &t = tabelas::detalheFonte();
    // Just the totals are compared: 2 * 99 has to give 198 and 78 + 72 has to give 150, however
    // the codes are spread within the list.
    const QList<std::tuple<const char *, int, int>> counts { { "PA", 2019, 2 * 99 }, { "PA", 2020, 78 + 72 },
        { "PA", 2021, 104 + 82 }, { "PA", 2022, 95 + 94 }, { "PA", 2023, 110 + 106 }, { "PA", 2024, 2 * 109 },
        { "PA", 2025, 2 * 137 }, { "PE", 2021, 73 }, { "PE", 2022, 3 * 74 }, { "PE", 2023, 3 * 95 },
        { "PE", 2024, 3 * 97 }, { "PE", 2025, 3 * 100 }, { "SE", 2020, 2 * 97 }, { "SE", 2022, 3 * 99 },
        { "SE", 2023, 3 * 111 }, { "CE", 2019, 62 }, { "CE", 2020, 2 * 60 }, { "CE", 2022, 90 + 89 },
        { "CE", 2023, 2 * 102 }, { "CE", 2024, 2 * 104 }, { "MA", 2020, 74 }, { "MA", 2021, 120 } };
    for (const auto &[uf, year, count] : counts)
        EXPECT_EQ(codes(t, uf, year), count) << uf << " " << year;
}

TEST(ComponentesFonte, UseIndicatorGroupAndCodeByStateAndExercise)
{
    // Many rows sit on either side of a limit. MT accepts indicator 6 from 2016 but not in 2015,
    // and SP accepts group 19 in 2021 but not in 2020. Width can matter as much as value: RN takes
    // 500 but not 0500 in 2022, and 5000 but not 500 in 2021. Elsewhere leading zeros do no harm,
    // as with code 01500 in RS. The QZ row also shows that neither ABCD nor ABC is converted
    // there, since a failed conversion would throw.
    check({
        { Uso, "QZ", "ABCD", "ABC", true },
        { Uso, "MT", "2015", "6", false },
        { Uso, "MT", "2016", "6", true },
        { Uso, "MT", "2022", "0", false },
        { Uso, "MT", "20X2", "9", true }, // the MT rows are chosen by the exercise's text
        { Uso, "PI", "2018", "1", false },
        { Uso, "RO", "2024", "ABCD", true },
        { Uso, "RO", "2024", "98765", false },
        { Uso, "RO", "2024", "", true },
        { Uso, "PB", "2022", "", false },
        { Uso, "MG", "2022", "", true },
        { Uso, "MA", "2019", "", false },
        { Grupo, "PB", "2020", "1", true },
        { Grupo, "PB", "2020", "2", true },
        { Grupo, "PB", "2020", "01", false },
        { Grupo, "PB", "2020", "002", false },
        { Grupo, "RN", "2022", "500", true },
        { Grupo, "RN", "2022", "0500", false },
        { Grupo, "RN", "2022", "50", false },
        { Grupo, "RN", "2022", "", true },
        { Grupo, "RN", "2022", "712", false },
        { Grupo, "RN", "2021", "5000", true },
        { Grupo, "RN", "2021", "500", false },
        { Grupo, "RR", "2018", "987654", true, true },
        { Grupo, "RR", "2018", "", false, true },
        { Grupo, "RR", "2018", "987654", false },
        { Grupo, "TO", "2026", "XYZ", true },
        { Grupo, "CE", "2025", "500", false },
        { Grupo, "RS", "2023", "9", true },
        { Grupo, "RS", "2023", "09", false },
        { Grupo, "RS", "2023", " ", true },
        { Grupo, "MS", "2025", "863", true },
        { Grupo, "BA", "2025", "546", false },
        { Grupo, "SP", "2021", "19", true },
        { Grupo, "SP", "2020", "19", false },
        { Codigo, "AM", "2025", "1001", true },
        { Codigo, "AM", "2025", "01001", false },
        { Codigo, "AM", "2025", "1003", false },
        { Codigo, "AM", "2024", "", true },
        { Codigo, "RN", "2021", "0040", true },
        { Codigo, "RN", "2021", "40", false },
        { Codigo, "RS", "2025", "1722", true },
        { Codigo, "RS", "2025", "9880", true },
        { Codigo, "RS", "2025", "01500", true },
        { Codigo, "RS", "2025", "3500", false },
        { Codigo, "RS", "2025", "500", false },
        { Codigo, "MA", "2022", "0", true },
        { Codigo, "MA", "2022", "0000", true },
        { Codigo, "MA", "2022", "1", false },
        { Codigo, "MA", "2023", "", true },
        { Codigo, "MG", "2024", "065", true },
        { Codigo, "MG", "2024", "65", false },
        { Codigo, "MS", "2025", "7012", true },
        { Codigo, "MS", "2025", "1122", false },
        { Codigo, "TO", "2025", "9015", true },
        { Codigo, "TO", "2025", "1010", false },
    });
}

TEST(ComponentesFonte, ResourceOriginCodeByStateAndExercise)
{
    // For AL in 2022 the length is not fixed: 15000, 15000000 and 150000001234 pass, while 1500 is
    // too little. RO in 2016 has a gap, with 85 and 99 accepted but not 86. The CE row with
    // 7154967296 guards the 64-bit comparison: cut to 32 bits it would equal 2860000000, which is
    // accepted. Empty text depends on state and year too, passing for SP in 2024 and failing for
    // SE in 2019.
    check({
        { Detalhe, "SP", "2024", "ABC", true },
        { Detalhe, "SP", "2024", "", true },
        { Detalhe, "AL", "2022", "15000000", true },
        { Detalhe, "AL", "2022", "35000000", false },
        { Detalhe, "AL", "2022", "15040000", false },
        { Detalhe, "AL", "2022", "1500", false },
        { Detalhe, "AL", "2022", "1", false },
        { Detalhe, "AL", "2022", "150000001234", true },
        { Detalhe, "AL", "2022", "1500ABCD", false },
        { Detalhe, "AL", "2022", "15000", true },
        { Detalhe, "AL", "2021", "", true },
        { Detalhe, "PA", "2018", "11110000", true },
        { Detalhe, "PA", "2018", "20012017", true },
        { Detalhe, "PA", "2018", "20012018", false },
        { Detalhe, "PA", "2018", "2001", false },
        { Detalhe, "PA", "2018", "30010000", false },
        { Detalhe, "PA", "2022", "15000000", true },
        { Detalhe, "PA", "2022", "25000000", false },
        { Detalhe, "PA", "2023", "15000000", true },
        { Detalhe, "PA", "2023", "25000000", true },
        { Detalhe, "PA", "2017", "", true },
        { Detalhe, "PE", "2020", "15000000", false },
        { Detalhe, "SE", "2019", "ABC", true },
        { Detalhe, "SE", "2019", "", false },
        { Detalhe, "CE", "2019", "1001000000", true },
        { Detalhe, "CE", "2019", "2001000000", false },
        { Detalhe, "CE", "2022", "2800111101", true },
        { Detalhe, "CE", "2022", "7154967296", false }, // 2860000000 + 2^32
        { Detalhe, "CE", "2022", "2860000000", true },
        { Detalhe, "RS", "2023", "0", true },
        { Detalhe, "RS", "2023", "000", true },
        { Detalhe, "RS", "2023", "1001", true },
        { Detalhe, "RS", "2023", "2122", false },
        { Detalhe, "RS", "2023", "", true },
        { Detalhe, "MA", "2017", "XYZ", true },
        { Detalhe, "MA", "2017", "", false },
        { Detalhe, "MA", "2023", "", true },
        { Detalhe, "MA", "2021", "1991", true },
        { Detalhe, "MA", "2021", "2991", false },
        { Detalhe, "RO", "2015", "0", false },
        { Detalhe, "RO", "2016", "85", true },
        { Detalhe, "RO", "2016", "86", false },
        { Detalhe, "RO", "2016", "99", true },
        { Detalhe, "MT", "2024", "1001750", true },
        { Detalhe, "MT", "2023", "1001750", false },
        { Detalhe, "MT", "2016", "21000", true },
        { Detalhe, "MT", "2016", "22000", false },
        { Detalhe, "MT", "2016", "", false },
    });
}

TEST(ComponentesFonte, TheSpecialBodyOfMinasGeraisUpTo2017)
{
    const QString cnpj = QStringLiteral("12.345.678/0001-95");
    {
        // Without the installation naming the body, no client is it.
        auto comum = sharedDatabase().objeto(QStringLiteral("MG"), QStringLiteral("2017"), false, cnpj);
        EXPECT_FALSE(comum->Verifica_CamaraEspecialMG());
        // Group 77 serves as the probe in this test: an ordinary client is refused it, the special
        // body is not.
        EXPECT_FALSE(comum->VALIDA_GRUPO_FR(QStringLiteral("77")));
    }
    // This object lives to the end of the test, so depois and outro are judged with the setting in
    // place too. What rules them out is the year 2018 for one and the client number 1 for the
    // other.
    InstallationWithSetting installation(QStringLiteral("CNPJ_CAMARA_ESPECIAL_MG"), cnpj);
    auto camara = sharedDatabase().objeto(QStringLiteral("MG"), QStringLiteral("2017"), false, cnpj);
    EXPECT_TRUE(camara->Verifica_CamaraEspecialMG());
    // Being the special body switches this off; the same client in 2018 gets true below.
    EXPECT_FALSE(camara->UtilizaVinculoReceitaFonte());
    EXPECT_TRUE(camara->VALIDA_IDUSO_FR(QStringLiteral("X")));
    EXPECT_TRUE(camara->VALIDA_GRUPO_FR(QStringLiteral("77")));
    EXPECT_TRUE(camara->VALIDA_CODIGO_FR(QStringLiteral("77")));
    // The wide acceptance has a limit: 77 passes as a code, but a missing code does not.
    EXPECT_FALSE(camara->VALIDA_CODIGO_FR(QString()));
    EXPECT_TRUE(camara->VERIFICA_GRUPO_VINCULO(QString()));
    // Same client number, one exercise later: 2017 is the last year in which the special treatment
    // holds.
    auto depois = sharedDatabase().objeto(QStringLiteral("MG"), QStringLiteral("2018"), false, cnpj);
    EXPECT_FALSE(depois->Verifica_CamaraEspecialMG());
    EXPECT_FALSE(depois->VALIDA_GRUPO_FR(QStringLiteral("77")));
    EXPECT_TRUE(depois->UtilizaVinculoReceitaFonte());
    auto outro = sharedDatabase().objeto(QStringLiteral("MG"), QStringLiteral("2017"), false, QStringLiteral("1"));
    EXPECT_FALSE(outro->Verifica_CamaraEspecialMG());
}

TEST(ComponentesFonte, ConversionFailuresRaise)
{
    auto es = sharedDatabase().objeto(QStringLiteral("ES"), QStringLiteral("2024"));
    EXPECT_THROW(es->VALIDA_CODIGO_FR(QStringLiteral("A1")), std::invalid_argument);
    // Digits alone are not enough. 99999999999 would fit in 64 bits, so the exception shows that a
    // group is converted as a 32-bit number.
    EXPECT_THROW(es->VALIDA_GRUPO_FR(QStringLiteral("99999999999")), std::invalid_argument);
    auto pa = sharedDatabase().objeto(QStringLiteral("PA"), QStringLiteral("2018"));
    // As long as 11110000, which PA accepts for 2018, so the letter is what fails; a short text
    // such as 2001 is refused there without an exception.
    EXPECT_THROW(pa->VALIDA_FONRO_FR(QStringLiteral("1A110000")), std::invalid_argument);
    auto al = sharedDatabase().objeto(QStringLiteral("AL"), QStringLiteral("2022"));
    // A letter in first place raises, whereas 1500ABCD for the same state and year is merely
    // refused.
    EXPECT_THROW(al->VALIDA_FONRO_FR(QStringLiteral("X5000000")), std::invalid_argument);
    auto semAno = sharedDatabase().objeto(QStringLiteral("GO"), QStringLiteral("XXXX"));
    // Here the exercise is what can't be converted; the indicator 1 is a valid number.
    EXPECT_THROW(semAno->VALIDA_IDUSO_FR(QStringLiteral("1")), std::invalid_argument);
    auto semRegra = sharedDatabase().objeto(QStringLiteral("SC"), QStringLiteral("XXXX"));
    // The same bad exercise does no harm for SC, where the code is accepted without converting
    // either text.
    EXPECT_TRUE(semRegra->VALIDA_CODIGO_FR(QStringLiteral("?")));
}
