/*
 * Checks the three bank files of a period: account balances, conciliation items and
 * regularizations. The base fixture supplies the accounts and movements; a test adds its own rows
 * or settings, calls gera with the period ("00" is the opening, "01" onwards the months) and reads
 * the files back. The balances form a chain, the closing amount of one month being the opening of
 * the next, so a change to the base rows moves the expected amounts of several tests. Other checks
 * cover the SQL sent for the balances and the court's schema.
 */
#include "bancariateste.h"

#include "courtschema.h"

#include "platform/db/statement.h"

#include <QFile>

using RemessaBancaria = BancariaTeste;

// Covers an account that closes and one that does not; the second is still sent, and it also
// leaves an error message.
TEST_F(RemessaBancaria, MonthBalancesWithTheirCheck)
{
    procedimentoComContabilizados();
    gera(QStringLiteral("03"));

    // Account 1001 closes: 1750.00 + 300.00 - 200.75 = 1849.25. Account 1005 opens with
    // 1234567.80, has no movement and ends at 0.00. Absent values differ by element: an unknown
    // bank name is an empty element, while absent dates, resource source and account type are
    // marked nil. The two spaces in MOVIMENTO GERAL  FOLHA are part of the expected text.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaContaBancaria.xml")),
        linhas({
            "<RemessaContaBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ContasBancarias>",
            "\t\t<ContaBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NomeBanco>BANCO DO BRASIL S.A.</NomeBanco>",
            "\t\t\t<AberturaContaBancaria>2020-02-10</AberturaContaBancaria>",
            "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
            "\t\t\t<SaldoInicialContaBancaria>1750.00</SaldoInicialContaBancaria>",
            "\t\t\t<EntradasFinanceiras>300.00</EntradasFinanceiras>",
            "\t\t\t<SaidasFinanceiras>200.75</SaidasFinanceiras>",
            "\t\t\t<SaldoFinalContaBancaria>1849.25</SaldoFinalContaBancaria>",
            "\t\t\t<ContaContabil>111110200</ContaContabil>",
            "\t\t\t<CodigoBanco>001</CodigoBanco>",
            "\t\t\t<CodigoAgencia>1234-5</CodigoAgencia>",
            "\t\t\t<NumeroContaBancaria>1001</NumeroContaBancaria>",
            "\t\t\t<DescricaoContaBancaria>MOVIMENTO GERAL  FOLHA</DescricaoContaBancaria>",
            "\t\t\t<FonteRecursos xsi:nil=\"true\"></FonteRecursos>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t</ContaBancaria>",
            "\t\t<ContaBancaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NomeBanco></NomeBanco>",
            "\t\t\t<AberturaContaBancaria xsi:nil=\"true\"></AberturaContaBancaria>",
            "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
            "\t\t\t<SaldoInicialContaBancaria>1234567.80</SaldoInicialContaBancaria>",
            "\t\t\t<EntradasFinanceiras>0.00</EntradasFinanceiras>",
            "\t\t\t<SaidasFinanceiras>0.00</SaidasFinanceiras>",
            "\t\t\t<SaldoFinalContaBancaria>0.00</SaldoFinalContaBancaria>",
            "\t\t\t<ContaContabil>111110609</ContaContabil>",
            "\t\t\t<CodigoBanco>104</CodigoBanco>",
            "\t\t\t<CodigoAgencia>0001</CodigoAgencia>",
            "\t\t\t<NumeroContaBancaria>1005</NumeroContaBancaria>",
            "\t\t\t<DescricaoContaBancaria>CONVÊNIO SAÚDE</DescricaoContaBancaria>",
            "\t\t\t<FonteRecursos xsi:nil=\"true\"></FonteRecursos>",
            "\t\t\t<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>",
            "\t\t</ContaBancaria>",
            "\t</ContasBancarias>",
            "</RemessaContaBancaria>",
        }));
    // One single message, for account 1005 alone. Its lines are parted by a carriage return
    // without a line feed, and its amounts use the Brazilian format, unlike the XML. The
    // difference is opening + inflows - outflows - closing, here the whole 1.234.567,80.
    EXPECT_EQ(erros(),
        QStringList { QStringLiteral(
            "REMESSACONTABANCARIA.XML | ERRO | Inconsistência de Saldo (Saldo Inicial + Entradas - Saídas) <> (Saldo "
            "Final). \r"
            "   Entidade  ---------------> 1 \r"
            "   Conta Bancária nº  ------> 1005 \r"
            "   Saldo Inicial  ----------> 1.234.567,80 \r"
            "   Entradas  ---------------> 0,00 \r"
            "   Saídas  -----------------> 0,00 \r"
            "   Saldo Final  ------------> 0,00 \r"
            "   Diferença  --------------> 1.234.567,80 \r"
            "Verifique! ") });
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSACONTABANCARIA.XML 2"));
}

// The balances are the statement's: a cheque counts in the month the bank cleared it, a charge from the day the bank
// debited it, booked in the next month or not; each month closes.
TEST_F(RemessaBancaria, StatementBalancesWithAClearedChequeAndABookedCharge)
{
    // Without these rows March opens with 1750.00 and has outflows of 200.75. The charge of 9.90
    // already lowers February's closing to 1740.10, and March's outflows grow by 60.00 to 260.75.
    carregaChequeETarifa();
    view.marcados = { QStringLiteral("REMESSACONTABANCARIA.XML") };
    // Both rows close, and the second opens where the first ends: 1250.00 + 500.00 - 9.90 =
    // 1740.10, then 1740.10 + 300.00 - 260.75 = 1779.35.
    const struct
    {
        const char *mes;
        QStringList saldos; // opening, inflows, outflows, closing of account 1001
    } casos[] = {
        { "02", { u"1250.00"_qs, u"500.00"_qs, u"9.90"_qs, u"1740.10"_qs } },
        { "03", { u"1740.10"_qs, u"300.00"_qs, u"260.75"_qs, u"1779.35"_qs } },
    };
    for (const auto &caso : casos) {
        // Both months are read from the same file name, so the values have to be collected before
        // the next run.
        gera(QString::fromLatin1(caso.mes));
        const QString nome = QStringLiteral("RemessaContaBancaria.xml");
        QStringList saldos;
        // Position 0 is the first account of the file, 1001. value(0) gives an empty string when
        // the element is absent, so the comparison fails instead of the test crashing.
        for (const char *elemento :
            { "SaldoInicialContaBancaria", "EntradasFinanceiras", "SaidasFinanceiras", "SaldoFinalContaBancaria" })
            saldos << elementos(nome, QString::fromLatin1(elemento)).value(0);
        EXPECT_EQ(saldos, caso.saldos) << caso.mes;
        EXPECT_EQ(erros(), QStringList()) << caso.mes;
    }
}

// The exercise's first day, that the conciliation and accounting years are compared with, goes into the balances
// as a value: no statement the run sends holds the year's text.
TEST_F(RemessaBancaria, TheExerciseIsBoundInTheBalances)
{
    QStringList saldos;
    // The callback sees the statements of the run and keeps the text of those that call the
    // balance procedure. It writes to a local list by reference, so it must not stay installed
    // after this test ends.
    const auto anterior = platform::db::Statement::setTrace([&saldos](const platform::db::Statement &comando) {
        if (comando.sql().contains(u"PROCEDURE_ORDCAIBANCO"))
            saldos << comando.sql();
    });
    gera(QStringLiteral("03"));
    // Put back before the assertions: a failing ASSERT leaves the function at once and would skip
    // this line.
    platform::db::Statement::setTrace(anterior);
    // With no statement caught, the loop below would pass without having checked anything.
    ASSERT_FALSE(saldos.isEmpty());
    // Looks for the year as a quoted SQL literal; a year written into the text without quotes
    // would not be found.
    for (const QString &sql : std::as_const(saldos))
        EXPECT_FALSE(sql.contains(u"'2026'")) << sql.toStdString();
}

// The opening balance of March holds the movements up to the last day of February; March's movements start after.
TEST_F(RemessaBancaria, TheOpeningBalanceHoldsThePreviousMonthsLastDay)
{
    // One movement on each side of the month's border, both conciliated on their own day so that
    // either date puts them in the same month. The credit of 40 belongs to the opening balance and
    // the debit of 9.25 to March's outflows.
    carrega(QStringLiteral(R"(
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (10, 1, '1001', '28.02.2026', 40, '28.02.2026');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONCILIA) VALUES (11, 1, '1001', '01.03.2026', 9.25, '01.03.2026');
COMMIT;
)"));
    view.marcados = { QStringLiteral("REMESSACONTABANCARIA.XML") };
    gera(QStringLiteral("03"));

    const QString contas = arquivo(QStringLiteral("RemessaContaBancaria.xml"));
    // Opening 1750.00 + 40.00 = 1790.00, outflows 200.75 + 9.25 = 210.00, closing 1790.00 + 300.00
    // - 210.00 = 1880.00. A border wrong by one day would move an amount between the opening and
    // the movements while the closing stayed the same, which is why all four are compared.
    EXPECT_TRUE(contas.contains((linhas({
        "\t\t\t<Competencia>202603</Competencia>",
        "\t\t\t<NomeBanco>BANCO DO BRASIL S.A.</NomeBanco>",
        "\t\t\t<AberturaContaBancaria>2020-02-10</AberturaContaBancaria>",
        "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
        "\t\t\t<SaldoInicialContaBancaria>1790.00</SaldoInicialContaBancaria>",
        "\t\t\t<EntradasFinanceiras>300.00</EntradasFinanceiras>",
        "\t\t\t<SaidasFinanceiras>210.00</SaidasFinanceiras>",
        "\t\t\t<SaldoFinalContaBancaria>1880.00</SaldoFinalContaBancaria>",
    }))))
        << contas.toStdString();
}

// Movements of 1 January make up the opening balance, so they must not be counted again as
// inflows: 1000.00 opens, 250.00 comes in from the second day on, and 1250.00 closes.
TEST_F(RemessaBancaria, JanuaryOpensWithTheFirstDayAndMovesFromTheSecond)
{
    gera(QStringLiteral("01"));

    const QString contas = arquivo(QStringLiteral("RemessaContaBancaria.xml"));
    // Takes the text before the first closing tag, that is the file header and account 1001. The
    // expected lines end in a carriage return and line feed, the last one too, so the cut falls
    // exactly after TipoContaBancaria.
    EXPECT_EQ(contas.section(u"\t\t</ContaBancaria>\r\n"_qs, 0, 0),
        (linhas({
            "<RemessaContaBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ContasBancarias>",
            "\t\t<ContaBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202601</Competencia>",
            "\t\t\t<NomeBanco>BANCO DO BRASIL S.A.</NomeBanco>",
            "\t\t\t<AberturaContaBancaria>2020-02-10</AberturaContaBancaria>",
            "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
            "\t\t\t<SaldoInicialContaBancaria>1000.00</SaldoInicialContaBancaria>",
            "\t\t\t<EntradasFinanceiras>250.00</EntradasFinanceiras>",
            "\t\t\t<SaidasFinanceiras>0.00</SaidasFinanceiras>",
            "\t\t\t<SaldoFinalContaBancaria>1250.00</SaldoFinalContaBancaria>",
            "\t\t\t<ContaContabil>111110200</ContaContabil>",
            "\t\t\t<CodigoBanco>001</CodigoBanco>",
            "\t\t\t<CodigoAgencia>1234-5</CodigoAgencia>",
            "\t\t\t<NumeroContaBancaria>1001</NumeroContaBancaria>",
            "\t\t\t<DescricaoContaBancaria>MOVIMENTO GERAL  FOLHA</DescricaoContaBancaria>",
            "\t\t\t<FonteRecursos xsi:nil=\"true\"></FonteRecursos>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
        })));
    // The account closed in February is still sent in January; the one closed the year before is not.
    EXPECT_TRUE(contas.contains(u"<NumeroContaBancaria>1002</NumeroContaBancaria>"_qs));
    EXPECT_TRUE(contas.contains(u"<EncerramentoContaBancaria>2026-02-15</EncerramentoContaBancaria>"_qs));
    // Searches for the bare digits, so no other value of this file may contain 1003.
    EXPECT_FALSE(contas.contains(u"1003"_qs));
    EXPECT_TRUE(erros().isEmpty());

    // The whole file is one item: the opening item that period 00 sends is not repeated in
    // January. A conciliation without a date gives an empty element, not a nil one.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaConciliacaoBancaria.xml")),
        linhas({
            "<RemessaConciliacaoBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ConciliacoesBancarias>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202601</Competencia>",
            "\t\t\t<NumeroConciliacao>1</NumeroConciliacao>",
            "\t\t\t<DataConciliacao></DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<Descricao>JANEIRO</Descricao>",
            "\t\t\t<Valor>3.00</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t</ConciliacoesBancarias>",
            "</RemessaConciliacaoBancaria>",
        }));
}

// Period 00 has no movements, so opening and closing are both 1000.00, the amount January starts
// from.
TEST_F(RemessaBancaria, OpeningSendsTheFirstDayOnly)
{
    gera(QStringLiteral("00"));

    const QString contas = arquivo(QStringLiteral("RemessaContaBancaria.xml"));
    EXPECT_TRUE(contas.contains((linhas({
        "\t\t\t<Competencia>202600</Competencia>",
        "\t\t\t<NomeBanco>BANCO DO BRASIL S.A.</NomeBanco>",
        "\t\t\t<AberturaContaBancaria>2020-02-10</AberturaContaBancaria>",
        "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
        "\t\t\t<SaldoInicialContaBancaria>1000.00</SaldoInicialContaBancaria>",
        "\t\t\t<EntradasFinanceiras>0.00</EntradasFinanceiras>",
        "\t\t\t<SaidasFinanceiras>0.00</SaidasFinanceiras>",
        "\t\t\t<SaldoFinalContaBancaria>1000.00</SaldoFinalContaBancaria>",
    }))))
        << contas.toStdString();

    // The opening item has number 0 and the first day of the year as its date, and it carries
    // competence 202600.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaConciliacaoBancaria.xml")),
        linhas({
            "<RemessaConciliacaoBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ConciliacoesBancarias>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202600</Competencia>",
            "\t\t\t<NumeroConciliacao>0</NumeroConciliacao>",
            "\t\t\t<DataConciliacao>2026-01-01</DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>3</Tipo>",
            "\t\t\t<Descricao>SALDO DE ABERTURA</Descricao>",
            "\t\t\t<Valor>150.50</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t</ConciliacoesBancarias>",
            "</RemessaConciliacaoBancaria>",
        }));
}

// Reads two files of one run: the items still open in March and the regularizations made in it.
TEST_F(RemessaBancaria, ConciliationItemsAndRegularizationsOfTheMonth)
{
    gera(QStringLiteral("03"));

    // The last item belongs to account 9999, which is not among the bank accounts: it is sent all
    // the same, with its own number, empty bank and agency and a nil type. Item 16 has no date and
    // gives an empty element. The double space in the second description is expected as it stands.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaConciliacaoBancaria.xml")),
        linhas({
            "<RemessaConciliacaoBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ConciliacoesBancarias>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroConciliacao>3</NumeroConciliacao>",
            "\t\t\t<DataConciliacao>2026-03-31</DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>3</Tipo>",
            "\t\t\t<Descricao>TARIFA</Descricao>",
            "\t\t\t<Valor>12.50</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroConciliacao>15</NumeroConciliacao>",
            "\t\t\t<DataConciliacao>2026-03-12</DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<Descricao>CHEQUE NÃO COMPENSADO  DEVOLVIDO</Descricao>",
            "\t\t\t<Valor>150.25</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroConciliacao>16</NumeroConciliacao>",
            "\t\t\t<DataConciliacao></DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>2</Tipo>",
            "\t\t\t<Descricao>DEPÓSITO</Descricao>",
            "\t\t\t<Valor>5.00</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>4</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroConciliacao>18</NumeroConciliacao>",
            "\t\t\t<DataConciliacao>2026-03-15</DataConciliacao>",
            "\t\t\t<Banco></Banco>",
            "\t\t\t<Agencia></Agencia>",
            "\t\t\t<ContaBancaria>9999</ContaBancaria>",
            "\t\t\t<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>",
            "\t\t\t<Tipo>4</Tipo>",
            "\t\t\t<Descricao>SEM CONTA</Descricao>",
            "\t\t\t<Valor>1.00</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t</ConciliacoesBancarias>",
            "</RemessaConciliacaoBancaria>",
        }));

    // Exercicio follows the year of the conciliation being regularized, not the year of the run:
    // the second record says 2025 under competence 202603. The records are not in date order, 10
    // March coming before 5 March. This root element has no xsi namespace, unlike those of the
    // other two files.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaRegularizacaoConciliacaoBancaria.xml")),
        linhas({
            "<RemessaRegularizacaoConciliacaoBancaria>",
            "\t<RegularizacoesConciliacaoBancaria>",
            "\t\t<RegularizacaoConciliacaoBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<AnoConciliacaoBancaria>2026</AnoConciliacaoBancaria>",
            "\t\t\t<NumeroConciliacaoBancaria>4</NumeroConciliacaoBancaria>",
            "\t\t\t<DataRegularizacao>2026-03-10</DataRegularizacao>",
            "\t\t\t<ValorRegularização>20.00</ValorRegularização>",
            "\t\t\t<Descricao>ESTORNO</Descricao>",
            "\t\t</RegularizacaoConciliacaoBancaria>",
            "\t\t<RegularizacaoConciliacaoBancaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2025</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<AnoConciliacaoBancaria>2025</AnoConciliacaoBancaria>",
            "\t\t\t<NumeroConciliacaoBancaria>12</NumeroConciliacaoBancaria>",
            "\t\t\t<DataRegularizacao>2026-03-05</DataRegularizacao>",
            "\t\t\t<ValorRegularização>80.10</ValorRegularização>",
            "\t\t\t<Descricao>REGULARIZAÇÃO DE CHEQUE  TARIFA</Descricao>",
            "\t\t</RegularizacaoConciliacaoBancaria>",
            "\t</RegularizacoesConciliacaoBancaria>",
            "</RemessaRegularizacaoConciliacaoBancaria>",
        }));
}

// With the full account number, two accounts of one number are one record with their balances summed.
TEST_F(RemessaBancaria, FullAccountNumberMergesAccountsOfOneNumber)
{
    // Account 1007 shares with 1001 the bank, agency, ledger account, type, opening date and full
    // number 12345-6. Its two movements are chosen to show in the sums: 10 on 1 January for the
    // opening and 0.25 in March for the outflows.
    carrega(QStringLiteral(R"(
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO, TIPOCONTABANCARIA_MA, DTLAN, FK_AGENCIA)
VALUES (7, 1, 1, '1111106', '111110601', '001', '1234-5', '1007', '12345-6', 'MOVIMENTO GERAL & FOLHA', '1', '10.02.2020', 1);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (8, 1, '1007', '01.01.2026', 10, '01.01.2026');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONCILIA) VALUES (9, 1, '1007', '06.03.2026', 0.25, '06.03.2026');
COMMIT;
)"));
    gravaParametros({ { 1, 0, QStringLiteral("C") } });
    // Leaves out the regularization file, which the fixture's own selection includes.
    view.marcados = { QStringLiteral("REMESSACONTABANCARIA.XML"), QStringLiteral("REMESSACONCILIACAOBANCARIA.XML") };
    gera(QStringLiteral("03"));

    const QString contas = arquivo(QStringLiteral("RemessaContaBancaria.xml"));
    // 1750.00 + 10.00 = 1760.00 and 200.75 + 0.25 = 201.00, so the merged record closes too:
    // 1760.00 + 300.00 - 201.00 = 1859.00.
    EXPECT_TRUE(contas.contains((linhas({
        "\t\t\t<SaldoInicialContaBancaria>1760.00</SaldoInicialContaBancaria>",
        "\t\t\t<EntradasFinanceiras>300.00</EntradasFinanceiras>",
        "\t\t\t<SaidasFinanceiras>201.00</SaidasFinanceiras>",
        "\t\t\t<SaldoFinalContaBancaria>1859.00</SaldoFinalContaBancaria>",
        "\t\t\t<ContaContabil>111110200</ContaContabil>",
        "\t\t\t<CodigoBanco>001</CodigoBanco>",
        "\t\t\t<CodigoAgencia>1234-5</CodigoAgencia>",
        "\t\t\t<NumeroContaBancaria>12345-6</NumeroContaBancaria>",
    }))))
        << contas.toStdString();
    // In this file the tag opens a whole record, so two means the merged account and 1005; without
    // the merge there would be three. In the conciliation file the same tag holds the account
    // number.
    EXPECT_EQ(contas.count(u"<ContaBancaria>"_qs), 2);

    // An item of an account missing from the bank accounts has no full number.
    const QString conciliacao = arquivo(QStringLiteral("RemessaConciliacaoBancaria.xml"));
    EXPECT_TRUE(conciliacao.contains(u"<ContaBancaria>12345-6</ContaBancaria>"_qs));
    // With the reduced number this same item shows 9999; here the element stays but is empty.
    EXPECT_TRUE(conciliacao.contains(u"<NumeroConciliacao>18</NumeroConciliacao>\r\n"
                                     "\t\t\t<DataConciliacao>2026-03-15</DataConciliacao>\r\n"
                                     "\t\t\t<Banco></Banco>\r\n"
                                     "\t\t\t<Agencia></Agencia>\r\n"
                                     "\t\t\t<ContaBancaria></ContaBancaria>\r\n"_qs));
}

// The court's schema names the regularized amount with its accents: the plain spelling is refused.
TEST_F(RemessaBancaria, RegularizationFilePassesTheCourtSchemaOnlyWithTheAccentedName)
{
    gera(QStringLiteral("03"));
    const QString arquivoEntregue = saida() + QStringLiteral("RemessaRegularizacaoConciliacaoBancaria.xml");
    const QString esquema = testsupport::courtSchema(u"v2026"_qs, u"RegularizacaoConciliacaoBancaria"_qs);
    // The validator returns its complaints, so an empty list means the file as delivered is
    // accepted. Checking this first shows that the refusal further down comes from the name alone.
    EXPECT_EQ(testsupport::validateAgainstSchema(arquivoEntregue, esquema), QStringList());

    // From here on the local variable hides the fixture's arquivo function.
    QFile arquivo(arquivoEntregue);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    // Works on bytes and changes the opening and closing tags alike, so the document stays well
    // formed and what the schema refuses is the element name.
    const QByteArray semAcento = arquivo.readAll().replace("ValorRegularização", "ValorRegularizacao");
    // The plain name is shorter than the accented one in UTF-8, where ç and ã take two bytes each.
    // Without emptying the file first, the end of the old text would remain after the new one.
    arquivo.resize(0);
    arquivo.write(semAcento);
    // Closing writes out what is still buffered, so the second validation reads the changed file.
    arquivo.close();
    EXPECT_FALSE(testsupport::validateAgainstSchema(arquivoEntregue, esquema).isEmpty());
}
