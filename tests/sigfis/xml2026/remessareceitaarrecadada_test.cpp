/*
 * Runs the generator for one month and checks the XML of collected revenue it leaves behind, using
 * rows that the ReceitaTeste fixture or the test itself puts in the database. A test calls gera()
 * with the period, after carrega() when it needs more rows, and then looks at the written file,
 * the status rows or both. The alias makes the tests appear under the name of the file they check
 * while they share that fixture. The exercise is 2026, so a period such as 03 becomes the
 * Competencia 202603.
 */
#include "bancariateste.h"

using RemessaReceitaArrecadada = ReceitaTeste;

// The five entries cover the pairs of Deducao and Estorno: a collection has 1 and Nao, its refund
// 2 and Sim, a deduction 3 and Nao, a refunded deduction 3 and Sim. Refunds keep a positive
// amount, such as 100.00, so the direction is told by these two elements alone. A deduction's item
// code has a 9 in front, 11125001 becoming 911125001, and a short code such as 132 is padded with
// spaces to eight characters.
TEST_F(RemessaReceitaArrecadada, CollectionsRefundsAndDeductionsOfTheMonth)
{
    gera(QStringLiteral("03"));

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
    // Keeps the first two space-separated fields of the status row, the file name and the result
    // code, and drops what follows them. Code 1 goes with a file that was written.
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSARECEITAARRECADADA.XML 1"));
}

TEST_F(RemessaReceitaArrecadada, AMonthWithoutCollectionsHasNothingToSend)
{
    gera(QStringLiteral("04"));
    // Code 3 stands for a period in which nothing was found. The status row is still there, so an
    // empty month can be told from a file that was not asked for.
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSARECEITAARRECADADA.XML 3"));
    EXPECT_FALSE(existe(QStringLiteral("RemessaReceitaArrecadada.xml")));
}

// The last day of the exercise belongs to December.
TEST_F(RemessaReceitaArrecadada, ACollectionOnTheLastDayOfTheYearIsSentInDecember)
{
    // The two rows sit on either side of the month's range: 31 December must be taken in and 30
    // November left out. An upper bound that stopped short of the last day would lose the 77.
    carrega(
        QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (20, 1, 1, '31.12.2026', 77);"
                       "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (21, 1, 1, '30.11.2026', 5);"
                       "COMMIT;"));
    gera(QStringLiteral("12"));
    // Comparing the whole list also proves that the 5 of November did not add a second entry.
    EXPECT_EQ(elementos(QStringLiteral("RemessaReceitaArrecadada.xml"), QStringLiteral("Valor")),
        QStringList { QStringLiteral("77.00") });
    EXPECT_EQ(elementos(QStringLiteral("RemessaReceitaArrecadada.xml"), QStringLiteral("Competencia")),
        QStringList { QStringLiteral("202612") });
}
