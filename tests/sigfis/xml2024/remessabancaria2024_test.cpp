/*
 * Checks the bank and revenue files that the 2024 generator writes for March 2026, and the bank
 * files of the opening period, against expected XML. Gerador2024 wraps the rows of BancariaTeste
 * and ReceitaTeste in two fixtures; a test prepares rows or selection where it needs to, calls
 * gera with the period and then reads files, messages or status. Preparation has to come before
 * gera. Most comparisons take the whole file, so element order, tabs and empty elements matter;
 * the opening test looks for a run of lines instead.
 */
#include "bancariateste.h"

#include "gerador2024.h"

// The bank and revenue files of the 2024 layout over the rows of the later layout's tests.
class Bancaria2024 : public Gerador2024<BancariaTeste>
{
};
// Stands on another base than the bank fixture, so the revenue test works from the rows of
// ReceitaTeste.
class Receita2024 : public Gerador2024<ReceitaTeste>
{
};

// No account type; the account whose February movement was booked in March does not close and is reported with
// its amounts in the Brazilian form.
TEST_F(Bancaria2024, MonthBalancesWithTheirCheck)
{
    // No other test here calls this, and it has to come before gera, since the balances below are
    // expected with it in place.
    procedimentoComContabilizados();
    gera(QStringLiteral("03"));

    // The first account closes: 1750.00 + 300.00 - 200.75 = 1849.25. The second does not, since
    // 1234567.80 + 0.00 - 0.00 differs from its final 0.00, yet its record is written with the
    // amounts unadjusted. Missing values take two forms: a date or FonteRecursos is nil, which is
    // why the root must declare the xsi prefix, while a missing NomeBanco is an empty element
    // without the attribute.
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
            "\t\t</ContaBancaria>",
            "\t</ContasBancarias>",
            "</RemessaContaBancaria>",
        }));
    // The whole list is compared, so account 1001 must raise nothing. The difference is 1234567.80
    // + 0.00 - 0.00 - 0.00 = 1234567.80, shown as 1.234.567,80 where the XML has a point and no
    // thousands mark. Lines inside the message end in a space and a lone carriage return, without
    // a line feed, and these characters are part of the match.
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
    // The count is 2, one for each account written, so the account reported above is counted too.
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSACONTABANCARIA.XML 2"));
}

// The opening period sends the two bank files, year followed by 00, and the opening balance as the closing one.
TEST_F(Bancaria2024, OpeningSendsTheBankFilesOnly)
{
    // With no file marked the two bank files must still come, so the opening period does not
    // depend on the selection.
    view.marcados.clear();
    // Period 00 is no month; it follows the year as it stands and gives the Competencia 202600.
    gera(QStringLiteral("00"));

    // Sorting by name fixes the order of the listing, Conciliacao before Conta. The exact list
    // also proves that no third file was written.
    EXPECT_EQ(QDir(saida()).entryList(QDir::Files, QDir::Name),
        QStringList({ QStringLiteral("RemessaConciliacaoBancaria.xml"), QStringLiteral("RemessaContaBancaria.xml") }));
    // The lines must be found unbroken and in this order; the rest of the file is not checked. The
    // account opens and closes at 1000.00 with no movement in or out, where the March test above
    // starts it from 1750.00.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaContaBancaria.xml"))
                    .contains(linhas({
                        "\t\t\t<Competencia>202600</Competencia>",
                        "\t\t\t<NomeBanco>BANCO DO BRASIL S.A.</NomeBanco>",
                        "\t\t\t<AberturaContaBancaria>2020-02-10</AberturaContaBancaria>",
                        "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
                        "\t\t\t<SaldoInicialContaBancaria>1000.00</SaldoInicialContaBancaria>",
                        "\t\t\t<EntradasFinanceiras>0.00</EntradasFinanceiras>",
                        "\t\t\t<SaidasFinanceiras>0.00</SaidasFinanceiras>",
                        "\t\t\t<SaldoFinalContaBancaria>1000.00</SaldoFinalContaBancaria>",
                    })));
    // No message may come, not even the balance check that reports account 1005 in the March test.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// The items of the month without the account type, and the regularizations of earlier items.
TEST_F(Bancaria2024, ConciliationItemsAndRegularizationsOfTheMonth)
{
    // The selection is left as the fixture has it, and both files compared below come from this
    // one run.
    gera(QStringLiteral("03"));

    // Identificador counts the records from 1, while NumeroConciliacao is the item's own number
    // and may leave gaps, as 3, 15, 16 and 18 do. Incomplete items are sent, not dropped: item 16
    // has no date, and item 18 names account 9999 with bank and branch blank. These are empty
    // elements, not nil ones, although the root declares the xsi prefix. The two spaces in a row
    // in the description of item 15 belong to the expected text.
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
            "\t\t\t<Tipo>2</Tipo>",
            "\t\t\t<Descricao>DEPÓSITO</Descricao>",
            "\t\t\t<Valor>5.01</Valor>",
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
            "\t\t\t<Tipo>4</Tipo>",
            "\t\t\t<Descricao>SEM CONTA</Descricao>",
            "\t\t\t<Valor>1.00</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t</ConciliacoesBancarias>",
            "</RemessaConciliacaoBancaria>",
        }));

    // Exercicio follows the year of the conciliation item and not that of the regularization: item
    // 12 of 2025 has 2025 there and in AnoConciliacaoBancaria, while its Competencia stays 202603
    // and its date is in March 2026. The records are not in order of date, as 10 March comes
    // before 5 March. The name ValorRegularização has accents, so the encoding of the source file
    // matters for the tag as well as for the text.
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

// Revenue collected in March, deductions and reversals included.
TEST_F(Receita2024, Collections)
{
    // One mark is enough, because deductions and reversals go in the same file as the collections.
    view.marcados = { QStringLiteral("REMESSARECEITAARRECADADA.XML") };
    gera(QStringLiteral("03"));
    // Item 11125001 has Deducao 1 when collected and 2 when reversed; 911125001, the same code
    // after a 9, has 3 in both cases, so Estorno is needed to separate its 200.00 from its 20.50.
    // Reversed amounts are sent positive and in records of their own: 1234.50 and 100.00 are not
    // netted to 1134.50. The short code 132 keeps five spaces after it, 3 + 5 = 8 characters, and
    // must not be trimmed in the expected text.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaReceitaArrecadada.xml")),
        linhas({
            "<RemessaReceitaArrecadada>",
            "\t<ReceitasArrecadadas>",
            "\t\t<ReceitaArrecadada>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CodigoItemReceita>11125001</CodigoItemReceita>",
            "\t\t\t<FonteRecursos>1500</FonteRecursos>",
            "\t\t\t<CodigoAcompanhamentoExecucaoOrcamentaria>0000</CodigoAcompanhamentoExecucaoOrcamentaria>",
            "\t\t\t<Valor>1234.50</Valor>",
            "\t\t\t<Deducao>1</Deducao>",
            "\t\t\t<Estorno>Nao</Estorno>",
            "\t\t</ReceitaArrecadada>",
            "\t\t<ReceitaArrecadada>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CodigoItemReceita>11125001</CodigoItemReceita>",
            "\t\t\t<FonteRecursos>1500</FonteRecursos>",
            "\t\t\t<CodigoAcompanhamentoExecucaoOrcamentaria>0000</CodigoAcompanhamentoExecucaoOrcamentaria>",
            "\t\t\t<Valor>100.00</Valor>",
            "\t\t\t<Deducao>2</Deducao>",
            "\t\t\t<Estorno>Sim</Estorno>",
            "\t\t</ReceitaArrecadada>",
            "\t\t<ReceitaArrecadada>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CodigoItemReceita>132     </CodigoItemReceita>",
            "\t\t\t<FonteRecursos>1759</FonteRecursos>",
            "\t\t\t<CodigoAcompanhamentoExecucaoOrcamentaria>3110</CodigoAcompanhamentoExecucaoOrcamentaria>",
            "\t\t\t<Valor>12.34</Valor>",
            "\t\t\t<Deducao>1</Deducao>",
            "\t\t\t<Estorno>Nao</Estorno>",
            "\t\t</ReceitaArrecadada>",
            "\t\t<ReceitaArrecadada>",
            "\t\t\t<Identificador>4</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CodigoItemReceita>911125001</CodigoItemReceita>",
            "\t\t\t<FonteRecursos>1500</FonteRecursos>",
            "\t\t\t<CodigoAcompanhamentoExecucaoOrcamentaria>0000</CodigoAcompanhamentoExecucaoOrcamentaria>",
            "\t\t\t<Valor>200.00</Valor>",
            "\t\t\t<Deducao>3</Deducao>",
            "\t\t\t<Estorno>Nao</Estorno>",
            "\t\t</ReceitaArrecadada>",
            "\t\t<ReceitaArrecadada>",
            "\t\t\t<Identificador>5</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CodigoItemReceita>911125001</CodigoItemReceita>",
            "\t\t\t<FonteRecursos>1500</FonteRecursos>",
            "\t\t\t<CodigoAcompanhamentoExecucaoOrcamentaria>0000</CodigoAcompanhamentoExecucaoOrcamentaria>",
            "\t\t\t<Valor>20.50</Valor>",
            "\t\t\t<Deducao>3</Deducao>",
            "\t\t\t<Estorno>Sim</Estorno>",
            "\t\t</ReceitaArrecadada>",
            "\t</ReceitasArrecadadas>",
            "</RemessaReceitaArrecadada>",
        }));
}
