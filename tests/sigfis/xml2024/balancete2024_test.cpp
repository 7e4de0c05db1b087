/*
 * Generates the monthly ledger balance file for a month and for the closing period, and compares
 * the whole text with one built record by record. Rows come from the balance fixture and the
 * layout from the 2024 wrapper around it; each test calls gera first and reads the delivered file
 * afterwards. Comparing complete files pins record order, numbering and padding as well as values.
 */
#include "balanceteteste.h"
#include "gerador2024.h"

// The daily balances of March under the 2024 layout.
class Balancete2024 : public Gerador2024<BalanceteTeste>
{
};

namespace {

// Handed to each expected record in both tests, since the element's name is a parameter of the
// record builder; the accented spelling is part of the compared text.
const char *const detalhamento = "CodigoDetalhamentoSubfunção";

} // namespace

// The month's entries of kinds 0 to 29 by MSC type; a restos account of year 0 sends the year as read; the last
// element under the schema's name.
TEST_F(Balancete2024, MonthWithTheAttributesOfEachMatrixType)
{
    gera(QStringLiteral("03"));

    const QString c = QStringLiteral("202603");
    // Short revenue codes keep their padding to eight characters ("132" plus five blanks), while a
    // deduction keeps its nine. The fifteenth value follows the code: 1 for 11125001 and 132, 3
    // for 911125001, 2 for 9211. Record 11 has no fund source, so the eleventh value is nil too
    // instead of 0000.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaBalancete.xml")),
        remessaBalancete({
            balancete(1, c,
                { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "100.00", "2",
                    "C", "nil", "nil" },
                detalhamento),
            balancete(2, c,
                { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "1234.56", "1",
                    "D", "nil", "nil" },
                detalhamento),
            balancete(3, c,
                { "218810101", "0201", "2", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", "45.00", "2", "D",
                    "nil", "nil" },
                detalhamento),
            balancete(4, c,
                { "621200000", "0201", "nil", "nil", "1500", "11125001", "nil", "nil", "nil", "nil", "0000", "500.00",
                    "1", "C", "1", "nil" },
                detalhamento),
            balancete(5, c,
                { "621200000", "0201", "nil", "nil", "1500", "132     ", "nil", "nil", "nil", "nil", "0000", "12.00",
                    "1", "C", "1", "nil" },
                detalhamento),
            balancete(6, c,
                { "621200000", "0201", "nil", "nil", "1500", "911125001", "nil", "nil", "nil", "nil", "0000", "50.00",
                    "1", "D", "3", "nil" },
                detalhamento),
            balancete(7, c,
                { "621200000", "0201", "nil", "nil", "1500", "9211    ", "nil", "nil", "nil", "nil", "0000", "7.00",
                    "1", "C", "2", "nil" },
                detalhamento),
            balancete(8, c,
                { "622130100", "0201", "nil", "nil", "1500", "nil", "33903001", "04", "122", "nil", "0000", "300.00",
                    "2", "C", "nil", "nil" },
                detalhamento),
            balancete(9, c,
                { "631100000", "0201", "nil", "nil", "1500", "nil", "31901100", "04", "122", "0", "0000", "20.00", "2",
                    "C", "nil", "nil" },
                detalhamento),
            balancete(10, c,
                { "631100000", "0201", "nil", "nil", "1500", "nil", "31901100", "04", "122", "2024", "0000", "80.00",
                    "2", "C", "nil", "nil" },
                detalhamento),
            balancete(11, c,
                { "899999999", "0201", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "nil", "0.00", "1", "D",
                    "nil", "nil" },
                detalhamento),
        }));
    // Keeps the first two blank-separated fields of the status line, so whatever follows them is
    // not compared.
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSABALANCETE.XML 1"));
}

// Period 13: every entry up to 31 December as movement (1 up to kind 29, none for 30, 2 above, the closing entry
// included), then again as the final balance (type 3).
TEST_F(Balancete2024, ClosingPeriodSendsMovementsAndFinalBalances)
{
    // Has to run before gera. It leaves one account of database 1, stored as 111110601 and sent as
    // 111110200, so the expected list stays short.
    carrega(QStringLiteral("DELETE FROM CONDIA_KAVO WHERE DB = 1 AND BALCO <> '111110601'; COMMIT;"));
    gera(QStringLiteral("13"));

    const QString c = QStringLiteral("202613");
    const auto banco = [&c](int identificador, const char *valor, const char *tipo, const char *natureza) {
        return balancete(identificador, c,
            { "111110200", "0201", "1", "nil", "1500", "nil", "nil", "nil", "nil", "nil", "0000", valor, tipo, natureza,
                "nil", "nil" },
            detalhamento);
    };
    // Debits and credits are totalled apart, not netted: credits 100.00 + 40.00 give 140.00,
    // debits 60.00 + 8234.56 give 8294.56. The numbering runs on from the movements.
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
