/*
 * Checks the trial balance file for an ordinary month and for closing period 13. The rows come
 * from the base fixture; gera writes the file, and the expected text is built with balancete, one
 * call for each record, inside remessaBalancete. The records are numbered in sequence and their
 * order is part of the comparison.
 */
#include "balanceteteste.h"

// Adds nothing to the base; it gives the tests a suite name of their own.
class RemessaBalancete : public BalanceteTeste
{
};

TEST_F(RemessaBalancete, MonthWithTheAttributesOfEachMatrixType)
{
    gera(QStringLiteral("03"));

    const QString c = QStringLiteral("202603");
    // In the sixteen values, the amount is the twelfth, followed by movement type and nature. One
    // account gives a record for each combination of attributes: 631100000 appears twice because
    // 80.00 carries the year 2024 and 20.00 carries none. Short revenue codes keep their padding
    // to eight characters, and an account with a zero amount is still sent.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaBalancete.xml")),
        remessaBalancete({
            balancete(1, c,
                { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "100.00", "2",
                    "C", "nil", "nil" }),
            balancete(2, c,
                { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "1234.56", "1",
                    "D", "nil", "nil" }),
            balancete(3, c,
                { "218810101", "0201", "2", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "45.00", "2", "D",
                    "nil", "nil" }),
            balancete(4, c,
                { "621200000", "0201", "nil", "nil", "1500", "11125001", "nil", "nil", "nil", "nil", "0000", "500.00",
                    "1", "C", "1", "nil" }),
            balancete(5, c,
                { "621200000", "0201", "nil", "nil", "1500", "132     ", "nil", "nil", "nil", "nil", "0000", "12.00",
                    "1", "C", "1", "nil" }),
            balancete(6, c,
                { "621200000", "0201", "nil", "nil", "1500", "911125001", "nil", "nil", "nil", "nil", "0000", "50.00",
                    "1", "D", "3", "nil" }),
            balancete(7, c,
                { "621200000", "0201", "nil", "nil", "1500", "9211    ", "nil", "nil", "nil", "nil", "0000", "7.00",
                    "1", "C", "2", "nil" }),
            balancete(8, c,
                { "622130100", "0201", "nil", "nil", "1500", "nil", "33903001", "04", "122", "nil", "0000", "300.00",
                    "2", "C", "nil", "nil" }),
            balancete(9, c,
                { "631100000", "0201", "nil", "nil", "1500", "nil", "31901100", "04", "122", "nil", "0000", "20.00",
                    "2", "C", "nil", "nil" }),
            balancete(10, c,
                { "631100000", "0201", "nil", "nil", "1500", "nil", "31901100", "04", "122", "2024", "0000", "80.00",
                    "2", "C", "nil", "nil" }),
            balancete(11, c,
                { "899999999", "0201", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "0.00", "1", "D",
                    "nil", "nil" }),
        }));
    // Keeps the file name and the number after it; that number is 1 here although eleven records
    // are expected above.
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSABALANCETE.XML 1"));
}

// Period 13: every group up to 31 December with its movement type, then again as the final balance (type 3).
TEST_F(RemessaBalancete, ClosingPeriodSendsMovementsAndFinalBalances)
{
    // Leaves one account, so six records tell the whole story.
    carrega(QStringLiteral("DELETE FROM CONDIA_KAVO WHERE DB = 1 AND BALCO <> '111110601'; COMMIT;"));
    gera(QStringLiteral("13"));

    const QString c = QStringLiteral("202613");
    const auto banco = [&c](int identificador, const char *valor, const char *tipo, const char *natureza) {
        return balancete(identificador, c,
            { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", valor, tipo, natureza,
                "nil", "nil" });
    };
    // The final balances add up the movements by nature: 100.00 + 40.00 = 140.00 on the credit
    // side, 60.00 + 8234.56 = 8294.56 on the debit side. The type of the 60.00 record is empty,
    // not nil.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaBalancete.xml")),
        remessaBalancete({
            banco(1, "100.00", "1", "C"),
            banco(2, "40.00", "2", "C"),
            banco(3, "60.00", "", "D"),
            banco(4, "8234.56", "1", "D"),
            banco(5, "140.00", "3", "C"),
            banco(6, "8294.56", "3", "D"),
        }));
}
