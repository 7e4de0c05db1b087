/*
 * Checks the Portuguese wording of money amounts, both as direct calls with an amount and as a
 * text that follows the value and the unit words held by the object. A helper parses the amounts
 * from strings.
 */
#include "core/text/akextenso.h"

#include <gtest/gtest.h>

using platform::data::Currency;

namespace {

Currency amount(const char *text)
{
    // A literal that cannot be parsed is reported but does not stop the test, because GoogleTest's
    // fatal assertions cannot be used in a function that returns a value.
    bool ok = false;
    const Currency value = Currency::parse(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return value;
}

} // namespace

TEST(TAkExtenso, WorkedAmounts)
{
    const struct
    {
        const char *amount;
        const char *words;
    } cases[] = {
        { "0.01", "um centavo" },
        { "0.50", "cinquenta centavos" },
        { "1.00", "um real" },
        { "1.50", "um real e cinquenta centavos" },
        { "2.00", "dois reais" },
        { "16.00", "dezesseis reais" },
        { "21.00", "vinte e um reais" },
        { "100.00", "cem reais" },
        { "101.00", "cento e um reais" },
        { "115.00", "cento e quinze reais" },
        { "1000.00", "um mil reais" },
        { "1100.00", "um mil e cem reais" },
        { "1101.00", "um mil, cento e um reais" },
        { "1234.56", "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos" },
        { "2000.00", "dois mil reais" },
        { "100001.00", "cem mil e um reais" },
        { "250000.00", "duzentos e cinquenta mil reais" },
        { "1000000.00", "um milhão de reais" },
        { "1000001.00", "um milhão e um reais" },
        { "1000005.00", "um milhão e cinco reais" },
        { "1001000.00", "um milhão e um mil reais" },
        { "1200000.00", "um milhão e duzentos mil reais" },
        { "1250000.00", "um milhão, duzentos e cinquenta mil reais" },
        { "2000000.50", "dois milhões de reais e cinquenta centavos" },
        { "1000000000.00", "um bilhão de reais" },
        { "2500000000.00", "dois bilhões e quinhentos milhões de reais" },
        { "999999999999.99",
            "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
            "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos" },
        // Outside the range of words, and amounts that round to no cent.
        { "0", "" },
        { "0.001", "" },
        { "1000000000000", "" },
        { "-5.00", "" },
    };
    // In these rows a group of three digits follows the one before it with "e" when its own words
    // hold no "e" (1100), and with a comma otherwise (1101). The unit takes "de" when the whole
    // part ends in millions or billions, as in 2500000000 but not in 1001000.
    TAkExtenso extenso;
    for (const auto &testCase : cases)
        EXPECT_EQ(extenso.GetExtenso(amount(testCase.amount)), QString::fromUtf8(testCase.words)) << testCase.amount;
}

TEST(TAkExtenso, UnitWordFollowsTheAmountNotItsRoundedFigure)
{
    // 1.999 is worded as 2.00, yet its unit follows the unrounded amount, which is below 2, hence
    // the singular. 0.995 is worded as 1.00, but an amount below 1 gets no unit word.
    EXPECT_EQ(TAkExtenso().GetExtenso(amount("1.999")), QStringLiteral("dois real"));
    EXPECT_EQ(TAkExtenso().GetExtenso(amount("0.995")), QStringLiteral("um"));
}

TEST(TAkExtenso, TextFollowsValueAndCurrency)
{
    TAkExtenso extenso;
    EXPECT_TRUE(extenso.Text().isEmpty());
    EXPECT_EQ(extenso.Currency(), QStringList({ "real", "reais", "centavo", "centavos" }));

    extenso.setValue(amount("2.01"));
    EXPECT_EQ(extenso.Text(), QStringLiteral("dois reais e um centavo"));

    // Two lines replace the unit words only.
    extenso.setCurrency({ QStringLiteral("dólar"), QStringLiteral("dólares") });
    EXPECT_EQ(extenso.Text(), QString::fromUtf8("dois dólares e um centavo"));
    // Entries past the fourth are dropped, and the text is renewed without setting the value
    // again.
    extenso.setCurrency({ "euro", "euros", "cêntimo", "cêntimos", "ignorada" });
    EXPECT_EQ(extenso.Currency(), QStringList({ "euro", "euros", "cêntimo", "cêntimos" }));
    EXPECT_EQ(extenso.Text(), QString::fromUtf8("dois euros e um cêntimo"));

    EXPECT_EQ(TAkExtenso::GetExtensoFmt(amount("3.02"), "peso", "pesos", "centavo", "centavos"),
        QStringLiteral("três pesos e dois centavos"));
}
