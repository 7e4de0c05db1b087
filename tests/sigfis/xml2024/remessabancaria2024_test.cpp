#include "bancariateste.h"

#include "gerador2024.h"

// The bank and revenue files of the 2024 layout over the rows of the later layout's tests.
class Bancaria2024 : public Gerador2024<BancariaTeste>
{
};
class Receita2024 : public Gerador2024<ReceitaTeste>
{
};

// No account type; the account whose February movement was booked in March does not close and is reported with
// its amounts in the Brazilian form.
TEST_F(Bancaria2024, MonthBalancesWithTheirCheck)
{
    gera(QStringLiteral("03"));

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

// The opening period sends the two bank files, year followed by 00, and the opening balance as the closing one.
TEST_F(Bancaria2024, OpeningSendsTheBankFilesOnly)
{
    view.marcados.clear();
    gera(QStringLiteral("00"));

    EXPECT_EQ(QDir(saida()).entryList(QDir::Files, QDir::Name),
        QStringList({ QStringLiteral("RemessaConciliacaoBancaria.xml"), QStringLiteral("RemessaContaBancaria.xml") }));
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
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// The items of the month without the account type; the regularizations are the later layout's file.
TEST_F(Bancaria2024, ConciliationItemsAndRegularizationsOfTheMonth)
{
    gera(QStringLiteral("03"));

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
            "\t\t\t<Tipo>4</Tipo>",
            "\t\t\t<Descricao>SEM CONTA</Descricao>",
            "\t\t\t<Valor>1.00</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t</ConciliacoesBancarias>",
            "</RemessaConciliacaoBancaria>",
        }));

    gerador = criaGerador();
    QDir(saida()).removeRecursively();
    const QString regularizacoes = QStringLiteral("RemessaRegularizacaoConciliacaoBancaria.xml");
    const auto textos = textosDosDoisLeiautes(QStringLiteral("03"), { regularizacoes });
    EXPECT_FALSE(textos[regularizacoes].first.isEmpty());
    EXPECT_EQ(textos[regularizacoes].first, textos[regularizacoes].second);
}

TEST_F(Receita2024, CollectionsAsInTheLaterLayout)
{
    const QString receitas = QStringLiteral("RemessaReceitaArrecadada.xml");
    const auto textos = textosDosDoisLeiautes(QStringLiteral("03"), { receitas });
    EXPECT_FALSE(textos[receitas].first.isEmpty());
    EXPECT_EQ(textos[receitas].first, textos[receitas].second);
}
