#include "geradorteste.h"

// Restos a pagar of the managing unit 1001: two commitments of earlier exercises on the restos lines (one whose
// former budget unit no longer exists), one of the exercise on a budget line, and March's cancellations of the
// first two. Rows of database 2 come first: a commitment and a liquidation row with the same keys.
class RemessaRestosPagar : public GeradorTeste
{
protected:
    void SetUp() override
    {
        GeradorTeste::SetUp();
        carrega(QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (100, 2, 5, 'FUNDO DA OUTRA BASE', '1001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA, BALCO, RPROC) VALUES (100, 2, 1, 5, '02', '01', '020100', 'S', '321100000', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, PRODU, CODLO_ANT) VALUES (100, 2, 10, '999', 1, '15.06.2023', 9999, 'DA OUTRA BASE', '020100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (100, 2, 30, 9, '12.03.2026', -777);
INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, CPF, LOGIN_NUMERO) VALUES (100, 2, 'X', 'OUTRA', '999.999.999-99', 7);

INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME, ORGAO, UNIDADE) VALUES (1, 1, '020100', '02001', 'GABINETE', '02', '01');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME, ORGAO, UNIDADE) VALUES (2, 1, '020300', NULL, 'OBRAS', '02', '03');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA, BALCO, RPROC) VALUES (1, 1, 1, 1, '02', '01', '020100', 'S', '321100000', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA, BALCO, RPROC) VALUES (2, 1, 2, 1, '02', '01', '020100', 'S', '321100000', 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA, BALCO, RPROC) VALUES (3, 1, 3, 1, '02', '03', '020300', 'N', '522110000', NULL);
INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, CPF, LOGIN_NUMERO) VALUES (5, 1, 'A', 'ANTIGO', '111.111.111-11', 7);
INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, CPF, LOGIN_NUMERO) VALUES (6, 1, 'B', 'ATUAL', '123.456.789-09', 7);

/* Restos of 2023 partly liquidated; restos of 2024 of a unit that no longer exists, with a long description. */
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, PRODU, CODLO_ANT) VALUES (1, 1, 10, '145', 1, '15.06.2023', 1500, 'AQUISIÇÃO DE MATERIAL & EXPEDIENTE', '020100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, 10, 1, '20.07.2023', 500);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, PRODU, CODLO_ANT) VALUES (2, 1, 11, '77', 2, '10.03.2024', 800,
    'LINHA UM' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LINHA DOIS ' || LPAD('', 235, 'X') || 'CORTADO', '029900');
/* The exercise's own commitment. */
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, DATAE, VADEM, PRODU) VALUES (3, 1, 20, '5', 3, '05.02.2026', 1234.5, 'SERVIÇOS');

/* March: the cancellation of part of the first (with two liquidation rows), and of the second. */
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, SUBEM, PRODU, CODLO_ANT, LOGIN_NUMERO)
VALUES (4, 1, 30, 10, '145', 1, '12.03.2026', -150.25, 0, 'CANCELAMENTO POR' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'PRESCRIÇÃO', '020100', 7);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, 30, 3, '12.03.2026', -100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, 30, 4, '12.03.2026', -50.25);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, SUBEM, PRODU, CODLO_ANT, LOGIN_NUMERO)
VALUES (5, 1, 31, 11, '77', 2, '20.03.2026', -800, 0, 'BAIXA', '029900', 8);
COMMIT;
)"));
        view.marcados
            = { QStringLiteral("REMESSAINSCRICAORESTOSPAGAR.XML"), QStringLiteral("REMESSARESTOSPAGARCANCELAMENTO.XML"),
                  QStringLiteral("REMESSARESTOSPAGARCANCELAMENTOANULACAO.XML") };
    }
};

TEST_F(RemessaRestosPagar, OpeningEnrolsTheRestosOfEarlierExercises)
{
    gera(QStringLiteral("00"));

    const QString justificativa = QStringLiteral("LINHA UM\r\nLINHA DOIS ") + QString(229, u'X');
    const QString esperado = linhas({
                                 "<RemessaInscricaoRestosPagar>",
                                 "\t<InscricoesRestosPagar>",
                                 "\t\t<InscricaoRestosPagar>",
                                 "\t\t\t<Identificador>1</Identificador>",
                                 "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                                 "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                                 "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                                 "\t\t\t<Exercicio>2026</Exercicio>",
                                 "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
                                 "\t\t\t<AnoEmpenho>2023</AnoEmpenho>",
                                 "\t\t\t<DataInscricao>2023-12-31</DataInscricao>",
                                 "\t\t\t<Competencia>202600</Competencia>",
                                 "\t\t\t<ValorRestosPagarProcessado>500.00</ValorRestosPagarProcessado>",
                                 "\t\t\t<ValorRestosPagarNaoProcessado>1000.00</ValorRestosPagarNaoProcessado>",
                                 "\t\t\t<Justificativa>AQUISIÇÃO DE MATERIAL  EXPEDIENTE</Justificativa>",
                                 "\t\t</InscricaoRestosPagar>",
                                 "\t\t<InscricaoRestosPagar>",
                                 "\t\t\t<Identificador>2</Identificador>",
                                 "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                                 "\t\t\t<CodigoOrgao>0299</CodigoOrgao>",
                                 "\t\t\t<CodigoUnidadeOrcamentaria></CodigoUnidadeOrcamentaria>",
                                 "\t\t\t<Exercicio>2026</Exercicio>",
                                 "\t\t\t<NumeroEmpenho>77</NumeroEmpenho>",
                                 "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
                                 "\t\t\t<DataInscricao>2024-12-31</DataInscricao>",
                                 "\t\t\t<Competencia>202600</Competencia>",
                                 "\t\t\t<ValorRestosPagarProcessado>0.00</ValorRestosPagarProcessado>",
                                 "\t\t\t<ValorRestosPagarNaoProcessado>800.00</ValorRestosPagarNaoProcessado>",
                             })
        + QStringLiteral("\t\t\t<Justificativa>") + justificativa
        + linhas({
            "</Justificativa>",
            "\t\t</InscricaoRestosPagar>",
            "\t</InscricoesRestosPagar>",
            "</RemessaInscricaoRestosPagar>",
        });
    EXPECT_EQ(arquivo(QStringLiteral("RemessaInscricaoRestosPagar.xml")), esperado);
}

TEST_F(RemessaRestosPagar, ClosingEnrolsTheExercisesUnpaidCommitments)
{
    gera(QStringLiteral("13"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaInscricaoRestosPagar.xml")),
        linhas({
            "<RemessaInscricaoRestosPagar>",
            "\t<InscricoesRestosPagar>",
            "\t\t<InscricaoRestosPagar>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<CodigoOrgao>0203</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0300</CodigoUnidadeOrcamentaria>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<NumeroEmpenho>5</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<DataInscricao>2026-12-31</DataInscricao>",
            "\t\t\t<Competencia>202613</Competencia>",
            "\t\t\t<ValorRestosPagarProcessado>0.00</ValorRestosPagarProcessado>",
            "\t\t\t<ValorRestosPagarNaoProcessado>1234.50</ValorRestosPagarNaoProcessado>",
            "\t\t\t<Justificativa>SERVIÇOS</Justificativa>",
            "\t\t</InscricaoRestosPagar>",
            "\t</InscricoesRestosPagar>",
            "</RemessaInscricaoRestosPagar>",
        }));
}

TEST_F(RemessaRestosPagar, CancellationsOfTheMonthWithTheirLiquidationRows)
{
    gera(QStringLiteral("03"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaRestosPagarCancelamento.xml")),
        linhas({
            "<RemessaRestosPagarCancelamento xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<RestosPagarCancelamentos>",
            "\t\t<RestosPagarCancelamento>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2023</AnoEmpenho>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<NumeroCancelamento>30</NumeroCancelamento>",
            "\t\t\t<DataCancelamento>2026-03-12</DataCancelamento>",
            "\t\t\t<AnoCancelamento>2026</AnoCancelamento>",
            "\t\t\t<Cpf>12345678909</Cpf>",
            "\t\t\t<Justificativa>CANCELAMENTO PORPRESCRIÇÃO</Justificativa>",
            "\t\t\t<Valor>150.25</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<Liquidacoes>",
            "\t\t\t\t<LiquidacaoRestosPagar>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NumeroNotaLiquidacao>3</NumeroNotaLiquidacao>",
            "\t\t\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t\t\t<Valor>100.00</Valor>",
            "\t\t\t\t</LiquidacaoRestosPagar>",
            "\t\t\t\t<LiquidacaoRestosPagar>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NumeroNotaLiquidacao>4</NumeroNotaLiquidacao>",
            "\t\t\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t\t\t<Valor>50.25</Valor>",
            "\t\t\t\t</LiquidacaoRestosPagar>",
            "\t\t\t</Liquidacoes>",
            "\t\t</RestosPagarCancelamento>",
            "\t\t<RestosPagarCancelamento>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>77</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
            "\t\t\t<Tipo>3</Tipo>",
            "\t\t\t<NumeroCancelamento>31</NumeroCancelamento>",
            "\t\t\t<DataCancelamento>2026-03-20</DataCancelamento>",
            "\t\t\t<AnoCancelamento>2026</AnoCancelamento>",
            "\t\t\t<Cpf>00000000000</Cpf>",
            "\t\t\t<Justificativa>BAIXA</Justificativa>",
            "\t\t\t<Valor>800.00</Valor>",
            "\t\t\t<CodigoOrgao>0299</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria></CodigoUnidadeOrcamentaria>",
            "\t\t\t<Liquidacoes xsi:nil=\"true\"></Liquidacoes>",
            "\t\t</RestosPagarCancelamento>",
            "\t</RestosPagarCancelamentos>",
            "</RemessaRestosPagarCancelamento>",
        }));
    // The annulment of cancellations is offered but never written, not even as a status row.
    EXPECT_EQ(statusArquivos().size(), 1);
    EXPECT_FALSE(existe(QStringLiteral("RemessaRestosPagarCancelamentoAnulacao.xml")));
}
