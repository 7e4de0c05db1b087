#include "geradorteste.h"

// March revenue of the managing unit 1001: collections and a refund of one item, a short code, a deduction in
// both directions, and movements that never appear (another database first, February, extra-budgetary revenue,
// a code missing from the revenue table, the chamber).
class RemessaReceitaArrecadada : public GeradorTeste
{
protected:
    void SetUp() override
    {
        GeradorTeste::SetUp();
        carrega(QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (100, 2, 5, 'FUNDO DA OUTRA BASE', '1001');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, COMPFR_STN, EXTRA) VALUES (100, 2, 1, 5, '1.1.1.2.50.0.1.00', '1.500.0000', NULL, 'N');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (100, 2, '1.1.1.2.50.0.1.00');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (100, 2, 1, '10.03.2026', 999);

INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (1, 1, '1.1.1.2.50.0.1.00');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (2, 1, '1.3.2');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (3, 1, '1.7.1.1.51.0.1.00');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (4, 1, '95.1.1.1.2.50.0.1');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, COMPFR_STN, EXTRA) VALUES (1, 1, 1, 1, '1.1.1.2.50.0.1.00', '1.500.0000', NULL, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, COMPFR_STN, EXTRA) VALUES (2, 1, 2, 1, '1.3.2', '1.759.0000', '3110', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, COMPFR_STN, EXTRA) VALUES (3, 1, 3, 1, '1.1.1.2.50.0.1.00', '1.500.0000', NULL, 'S');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, COMPFR_STN, EXTRA) VALUES (4, 1, 4, 1, '1.9.9.9', '1.500.0000', NULL, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, COMPFR_STN, EXTRA) VALUES (5, 1, 5, 1, '95.1.1.1.2.50.0.1', '1.500.0000', NULL, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, COMPFR_STN, EXTRA) VALUES (6, 1, 6, 2, '1.7.1.1.51.0.1.00', '1.600.0000', NULL, 'N');

INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (1, 1, 1, '02.03.2026', 1000);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (2, 1, 1, '31.03.2026', 234.5);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (3, 1, 1, '15.03.2026', -100);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (4, 1, 1, '28.02.2026', 5000);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (5, 1, 2, '01.03.2026', 12.34);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (6, 1, 3, '05.03.2026', 700);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (7, 1, 4, '05.03.2026', 800);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, FICHADEDUZ, DTREC, VAREC) VALUES (8, 1, 5, 1, '10.03.2026', -200);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, FICHADEDUZ, DTREC, VAREC) VALUES (9, 1, 5, 1, '11.03.2026', 20.5);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (10, 1, 6, '05.03.2026', 900);
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (11, 1, 1, '20.03.2026', 0);
COMMIT;
)"));
        view.marcados = { QStringLiteral("REMESSARECEITAARRECADADA.XML") };
    }
};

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
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSARECEITAARRECADADA.XML 1"));
}

TEST_F(RemessaReceitaArrecadada, AMonthWithoutCollectionsHasNothingToSend)
{
    gera(QStringLiteral("04"));
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSARECEITAARRECADADA.XML 3"));
    EXPECT_FALSE(existe(QStringLiteral("RemessaReceitaArrecadada.xml")));
}
