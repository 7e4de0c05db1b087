/*
 * Checks the files of liquidations and of liquidation annulments: whole-file comparisons first,
 * then narrower tests of attestors, retentions, database separation, composed numbers and the cost
 * of the queries. SetUp loads commitments with their liquidations and marks both files, but does
 * not generate, so each test first adjusts rows or marks and then runs March. Liquidations are
 * identified by commitment key and number together. Many rows exist twice, in a second row of the
 * same commitment or under the same keys in database 2, so that a join that is too wide changes an
 * amount or adds a record.
 */
#include "despesateste.h"

// Liquidations of March on two commitments (the second a payroll commitment), their annulments (one entry in two
// rows, and a 'DA' commitment annulling the payroll commitment, which has liquidations 1 and 2), attesting
// persons and a retention. Each commitment has a second row (a reinforcement of February; the 'DA' commitment a
// second annulment row): a liquidation and an annulment still count once. Database 2 has the look-alike
// liquidation 1 of commitment 100 with its attestor and its annulment 4, a liquidation 1 of commitment 101, and a
// creditor of the code of this database's attestor 11.
class RemessaLiquidacao : public DespesaTeste
{
protected:
    void SetUp() override
    {
        DespesaTeste::SetUp();
        // A VIEWLIQ row with NUMSUBA annuls that liquidation of its own commitment. The row of
        // commitment 105 has no NUMSUBA: it annuls through PKEMPA 101 of its commitment. Rows 6
        // and 7 are one annulment in two parts, and row 5 is a February liquidation that matters
        // only as a target of 105. The key -1 in DESCSUB is what selects the retention of 110; the
        // row with key 5 and 999 has otherwise the same links and must not be sent.
        carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (9, 2, 100, '15', 1, 9, 10, '10.01.2026', 'OR', 999, '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (1, 1, 100, '15', 1, 1, 10, '10.01.2026', 'OR', 5000, '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FOLHA_CTRL_ID)
VALUES (2, 1, 101, '16', 2, 2, 11, '02.02.2026', 'GL', 3000, '4.4.90.51.00', '4', '4', '90', '51', '00', 5);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (4, 1, 100, '15', 1, 1, 10, '20.02.2026', 'OR', 500, '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FOLHA_CTRL_ID)
VALUES (5, 1, 101, '16', 2, 2, 11, '27.02.2026', 'GL', 1000, '4.4.90.51.00', '4', '4', '90', '51', '00', 5);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (3, 1, 105, 101, '20', 2, 2, 11, '26.03.2026', 'DA', -80, '4.4.90.51.00', '4', '4', '90', '51', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (6, 1, 105, 101, '20', 2, 2, 11, '27.03.2026', 'DA', -20, '4.4.90.51.00', '4', '4', '90', '51', '00');

INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (9, 2, 9, 100, 1, '10.03.2026', 999, 'NOTA FISCAL', 1);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER, LOGIN_NUMERO, PRODU) VALUES (10, 2, 9, 100, 4, 1, '25.03.2026', -99, 1, 7, 'OUTRA BASE');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (11, 2, 9, 101, 1, '20.03.2026', 999, 'OUTRA BASE', 1);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (1, 1, 1, 100, 1, '10.03.2026', 1000, 'NOTA FISCAL E DIÁRIA', 1);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (2, 1, 1, 100, 2, '15.03.2026', 300, 'DIÁRIA DE VIAGEM', NULL);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (3, 1, 1, 100, 3, '31.03.2026', 50, 'RECIBO', 2);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (4, 1, 2, 101, 1, '20.03.2026', 2000, 'FOLHA DE PAGAMENTO', 2);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (5, 1, 2, 101, 2, '10.02.2026', 700, 'FOLHA DE PAGAMENTO', 2);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER, LOGIN_NUMERO, PRODU) VALUES (6, 1, 1, 100, 4, 1, '25.03.2026', -150, 1, 7, 'Erro' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'de valor');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER, LOGIN_NUMERO, PRODU) VALUES (7, 1, 1, 100, 4, 1, '25.03.2026', -50, 1, 7, 'Erro' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'de valor');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, CODPER, LOGIN_NUMERO) VALUES (8, 1, 3, 105, 1, '26.03.2026', -80, NULL, 8);

INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (9, 2, 100, 1, 10);
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (1, 1, 100, 1, 11);
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (2, 1, 100, 1, 12);
/* Liquidation 3 has an attestor in database 2 only. */
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (3, 2, 100, 3, 10);
/* Database 2's creditor of the code of this database's attestor 11. */
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (19, 2, 11, 'ATESTADOR DA OUTRA BASE', '999.999.999-97', '02');

/* A retention of liquidation 1 on an account whose matrix account is a retention of kind 5; only the row of
   key -1 is sent. */
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, BALCO_KAVO) VALUES (50, 1, 50, 1, '1113.03.11', '218810101');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, CONTA_MATRIZ) VALUES (1, 1, '218810101', '218810199');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 1, 100, 1, 1);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-1, 1, 1, 50, 110);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (5, 1, 1, 50, 999);
COMMIT;
)"));
        // Both files come from one run here; tests that concern a single file replace the list
        // before they generate.
        view.marcados = { QStringLiteral("REMESSALIQUIDACAODEEMPENHO.XML"),
            QStringLiteral("REMESSAANULACAODELIQUIDACAODEEMPENHO.XML") };
    }
};

// Four liquidations belong to March, ordered by commitment and number. Liquidation 2 of commitment
// 16 is dated February, and the entries that annul, 4 of commitment 15 and 1 of key 105, belong to
// the other file.
TEST_F(RemessaLiquidacao, LiquidationsOfTheMonth)
{
    gera(QStringLiteral("03"));

    // Liquidation 1 lists its two attestors and not its person 1; the second has no CPF and is
    // sent as eleven blanks. Liquidation 2 has no person and gets 98765432100, the number that the
    // commitments' file sends as CpfOrdenador. Person 2 yields no CPF, so liquidation 3 and the
    // payroll one have a nil Responsavel. A document naming both an invoice and a daily allowance
    // takes type 1, the invoice's. The retention is sent under matrix account 218810199, not the
    // booked 218810101, and its creditor's name is cut short.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoDeEmpenho.xml")),
        linhas({
            "<RemessaLiquidacaoDeEmpenho xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<LiquidacoesDeEmpenho>",
            "\t\t<LiquidacaoDeEmpenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t<DataLiquidacao>2026-03-10</DataLiquidacao>",
            "\t\t\t<ValorBrutoLiquidacao>1000.00</ValorBrutoLiquidacao>",
            "\t\t\t<ResponsaveisLiquidacao>",
            "\t\t\t\t<Responsavel>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPF>12345678901</CPF>",
            "\t\t\t\t</Responsavel>",
            "\t\t\t\t<Responsavel>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPF>           </CPF>",
            "\t\t\t\t</Responsavel>",
            "\t\t\t</ResponsaveisLiquidacao>",
            "\t\t\t<TipoDocumento>1</TipoDocumento>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<SubElemento>",
            "\t\t\t\t<LiquidacaoDeEmpenhoSubElemento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>1000.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoDeEmpenhoSubElemento>",
            "\t\t\t</SubElemento>",
            "\t\t\t<ConsignacoesRetencoes>",
            "\t\t\t\t<ConsignacaoRetencao>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>110.00</Valor>",
            "\t\t\t\t\t<TipoConsignacaoRetencao>5</TipoConsignacaoRetencao>",
            "\t\t\t\t\t<ContaContabil>218810199</ContaContabil>",
            "\t\t\t\t\t<CpfCnpjCredor>12345678000190</CpfCnpjCredor>",
            "\t\t\t\t\t<NaturezaCredor>1</NaturezaCredor>",
            "\t\t\t\t\t<NomeCredor>COMERCIAL ALFA  FIL</NomeCredor>",
            "\t\t\t\t</ConsignacaoRetencao>",
            "\t\t\t</ConsignacoesRetencoes>",
            "\t\t</LiquidacaoDeEmpenho>",
            "\t\t<LiquidacaoDeEmpenho>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<NumeroLiquidacaoEmpenho>2</NumeroLiquidacaoEmpenho>",
            "\t\t\t<DataLiquidacao>2026-03-15</DataLiquidacao>",
            "\t\t\t<ValorBrutoLiquidacao>300.00</ValorBrutoLiquidacao>",
            "\t\t\t<ResponsaveisLiquidacao>",
            "\t\t\t\t<Responsavel>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<CPF>98765432100</CPF>",
            "\t\t\t\t</Responsavel>",
            "\t\t\t</ResponsaveisLiquidacao>",
            "\t\t\t<TipoDocumento>4</TipoDocumento>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<SubElemento>",
            "\t\t\t\t<LiquidacaoDeEmpenhoSubElemento>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<Valor>300.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoDeEmpenhoSubElemento>",
            "\t\t\t</SubElemento>",
            "\t\t\t<ConsignacoesRetencoes xsi:nil=\"true\"></ConsignacoesRetencoes>",
            "\t\t</LiquidacaoDeEmpenho>",
            "\t\t<LiquidacaoDeEmpenho>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<NumeroLiquidacaoEmpenho>3</NumeroLiquidacaoEmpenho>",
            "\t\t\t<DataLiquidacao>2026-03-31</DataLiquidacao>",
            "\t\t\t<ValorBrutoLiquidacao>50.00</ValorBrutoLiquidacao>",
            "\t\t\t<ResponsaveisLiquidacao>",
            "\t\t\t\t<Responsavel xsi:nil=\"true\"></Responsavel>",
            "\t\t\t</ResponsaveisLiquidacao>",
            "\t\t\t<TipoDocumento>3</TipoDocumento>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<SubElemento>",
            "\t\t\t\t<LiquidacaoDeEmpenhoSubElemento>",
            "\t\t\t\t\t<Identificador>3</Identificador>",
            "\t\t\t\t\t<Valor>50.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoDeEmpenhoSubElemento>",
            "\t\t\t</SubElemento>",
            "\t\t\t<ConsignacoesRetencoes xsi:nil=\"true\"></ConsignacoesRetencoes>",
            "\t\t</LiquidacaoDeEmpenho>",
            "\t\t<LiquidacaoDeEmpenho>",
            "\t\t\t<Identificador>4</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>16</NumeroEmpenho>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t<DataLiquidacao>2026-03-20</DataLiquidacao>",
            "\t\t\t<ValorBrutoLiquidacao>2000.00</ValorBrutoLiquidacao>",
            "\t\t\t<ResponsaveisLiquidacao>",
            "\t\t\t\t<Responsavel xsi:nil=\"true\"></Responsavel>",
            "\t\t\t</ResponsaveisLiquidacao>",
            "\t\t\t<TipoDocumento>2</TipoDocumento>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
            "\t\t\t<SubElemento>",
            "\t\t\t\t<LiquidacaoDeEmpenhoSubElemento>",
            "\t\t\t\t\t<Identificador>4</Identificador>",
            "\t\t\t\t\t<Valor>2000.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>44905100</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoDeEmpenhoSubElemento>",
            "\t\t\t</SubElemento>",
            "\t\t\t<ConsignacoesRetencoes xsi:nil=\"true\"></ConsignacoesRetencoes>",
            "\t\t</LiquidacaoDeEmpenho>",
            "\t</LiquidacoesDeEmpenho>",
            "</RemessaLiquidacaoDeEmpenho>",
        }));
    // The payroll liquidation without responsible person is not reported, but the file is marked.
    EXPECT_EQ(erros(),
        QStringList({
            QStringLiteral(
                "REMESSALIQUIDACAODEEMPENHO.XML | VAZIO | CPF do Responsável pelo Atesto não foi informado no"
                " cadastro de fornecedores. \rFornececor nº 12, Nome Fornececor JOSÉ SEM CPF, Liquidação nº 1,"
                " Empenho nº 15, Verifique! "),
            QStringLiteral("REMESSALIQUIDACAODEEMPENHO.XML | VAZIO | Responsável pelo Atesto não foi informado na"
                           " liquidação nº3 do empenho orçamentário nº 15 Tipo de Empenho 'OR' , Verifique! "),
        }));
    // One reported entry is enough for status 2, though the file itself is complete with its four
    // records.
    EXPECT_EQ(statusArquivos().filter(QStringLiteral("REMESSALIQUIDACAODEEMPENHO.XML 2 ")).size(), 1);
    // The SQL view shows each record's look-ups with the record's values: run as shown, liquidation 3's finds no
    // attestor of the session's database, as the file did.
    const QStringList atestadores = view.sql.filter(QStringLiteral(" WHERE VA.PKEMP = '100' AND VA.NUMLIQ = '3'"));
    // Stops the test when the statement is not found exactly once, because first() below needs an
    // element in the list. The filter also requires the literal values 100 and 3 in the text in
    // place of parameters.
    ASSERT_EQ(atestadores.size(), 1);
    // No statement may keep the named parameter, since the text is meant to run just as it is
    // shown.
    EXPECT_EQ(view.sql.filter(QStringLiteral(":PKEMP")).size(), 0);
    // The shown text is run through a connection of its own. Database 2 does have an attestor for
    // liquidation 3 of key 100, so an empty result proves that the statement carries the condition
    // on the database.
    platform::db::Connection conexao(database.params());
    EXPECT_TRUE(conexao.select(atestadores.first()).empty()) << atestadores.first().toStdString();
}

// The month is decided by the date of the annulment and not by that of the liquidation:
// liquidation 2 of commitment 16 is of February and is still named as annulled in March.
TEST_F(RemessaLiquidacao, AnnulmentsOfTheMonth)
{
    gera(QStringLiteral("03"));

    // Entry 4 of commitment 15 has two rows, -150 and -50, and becomes one record of 200.00; the
    // -99 under the same key in database 2 stays out. The entry of commitment 105 gives one record
    // for each liquidation of the annulled commitment 101, numbered 1 and 2, both with
    // NumeroAnulacao 1 and the full 80.00. That amount comes from the VIEWLIQ row, so it is not
    // the 100 that the two DESPES rows of 105 add up to.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml")),
        linhas({
            "<RemessaAnulacaoDeLiquidacaoDeEmpenho xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<AnulacoesDeLiquidacaoDeEmpenho>",
            "\t\t<AnulacaoDeLiquidacaoDeEmpenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t<NumeroAnulacao>4</NumeroAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Data>2026-03-25</Data>",
            "\t\t\t<CPFResponsavel>32165498700</CPFResponsavel>",
            "\t\t\t<Justificativa>Errode valor</Justificativa>",
            "\t\t\t<Valor>200.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoDeEmpenhoAnulacaoResponsavelAnulacao>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPF>22233344455</CPF>",
            "\t\t\t\t</LiquidacaoDeEmpenhoAnulacaoResponsavelAnulacao>",
            "\t\t\t</LiquidacoesDeEmpenhoAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesSubElementos>",
            "\t\t\t\t<LiquidacaoDeEmpenhoAnulacaoSubElemento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>200.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoDeEmpenhoAnulacaoSubElemento>",
            "\t\t\t</LiquidacoesDeEmpenhoAnulacoesSubElementos>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesConsignacoesRetencoes "
            "xsi:nil=\"true\"></LiquidacoesDeEmpenhoAnulacoesConsignacoesRetencoes>",
            "\t\t</AnulacaoDeLiquidacaoDeEmpenho>",
            "\t\t<AnulacaoDeLiquidacaoDeEmpenho>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t<NumeroAnulacao>1</NumeroAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>16</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Data>2026-03-26</Data>",
            "\t\t\t<CPFResponsavel>           </CPFResponsavel>",
            "\t\t\t<Justificativa></Justificativa>",
            "\t\t\t<Valor>80.00</Valor>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoDeEmpenhoAnulacaoResponsavelAnulacao>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<CPF>98765432100</CPF>",
            "\t\t\t\t</LiquidacaoDeEmpenhoAnulacaoResponsavelAnulacao>",
            "\t\t\t</LiquidacoesDeEmpenhoAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesSubElementos>",
            "\t\t\t\t<LiquidacaoDeEmpenhoAnulacaoSubElemento>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<Valor>80.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>44905100</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoDeEmpenhoAnulacaoSubElemento>",
            "\t\t\t</LiquidacoesDeEmpenhoAnulacoesSubElementos>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesConsignacoesRetencoes "
            "xsi:nil=\"true\"></LiquidacoesDeEmpenhoAnulacoesConsignacoesRetencoes>",
            "\t\t</AnulacaoDeLiquidacaoDeEmpenho>",
            "\t\t<AnulacaoDeLiquidacaoDeEmpenho>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroLiquidacaoEmpenho>2</NumeroLiquidacaoEmpenho>",
            "\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t<NumeroAnulacao>1</NumeroAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>16</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Data>2026-03-26</Data>",
            "\t\t\t<CPFResponsavel>           </CPFResponsavel>",
            "\t\t\t<Justificativa></Justificativa>",
            "\t\t\t<Valor>80.00</Valor>",
            "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoDeEmpenhoAnulacaoResponsavelAnulacao>",
            "\t\t\t\t\t<Identificador>3</Identificador>",
            "\t\t\t\t\t<CPF>98765432100</CPF>",
            "\t\t\t\t</LiquidacaoDeEmpenhoAnulacaoResponsavelAnulacao>",
            "\t\t\t</LiquidacoesDeEmpenhoAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesSubElementos>",
            "\t\t\t\t<LiquidacaoDeEmpenhoAnulacaoSubElemento>",
            "\t\t\t\t\t<Identificador>3</Identificador>",
            "\t\t\t\t\t<Valor>80.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>44905100</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoDeEmpenhoAnulacaoSubElemento>",
            "\t\t\t</LiquidacoesDeEmpenhoAnulacoesSubElementos>",
            "\t\t\t<LiquidacoesDeEmpenhoAnulacoesConsignacoesRetencoes "
            "xsi:nil=\"true\"></LiquidacoesDeEmpenhoAnulacoesConsignacoesRetencoes>",
            "\t\t</AnulacaoDeLiquidacaoDeEmpenho>",
            "\t</AnulacoesDeLiquidacaoDeEmpenho>",
            "</RemessaAnulacaoDeLiquidacaoDeEmpenho>",
        }));
}

// The liquidations' file alone (its attestors' statement then built for it): each attestor is this database's
// creditor of its code, not database 2's of the same code.
TEST_F(RemessaLiquidacao, TheAttestorsAreThisDatabasesCreditors)
{
    // With the annulments unmarked, nothing that the other file prepares can serve the look-up of
    // the attestors.
    view.marcados = { QStringLiteral("REMESSALIQUIDACAODEEMPENHO.XML") };
    gera(QStringLiteral("03"));

    // Three numbers for four liquidations: two attestors of the first and the substitute for the
    // second. Liquidations 3 and 4 have a nil Responsavel and so no CPF element. Creditor 11 of
    // database 2 would show as a number beginning with 999, and a look-up by code alone could also
    // list an attestor twice.
    EXPECT_EQ(elementos(QStringLiteral("RemessaLiquidacaoDeEmpenho.xml"), QStringLiteral("CPF")),
        QStringList({ QStringLiteral("12345678901"), QStringLiteral("           "), QStringLiteral("98765432100") }));
}

// An annulment's own attestor is listed in place of its responsible person, by this database's creditor of its code
// alone.
TEST_F(RemessaLiquidacao, AnAnnulmentListsItsOwnAttestor)
{
    // The attestor is tied to number 4, which is the annulment itself and not the liquidation 1
    // that it annuls; the two attestors of liquidation 1 are already in the fixture and are not
    // inherited.
    carrega(QStringLiteral("INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF)"
                           " VALUES (4, 1, 100, 4, 11); COMMIT;"));
    gera(QStringLiteral("03"));

    // Before this row the first record listed 22233344455, the CPF of person 1; now it lists
    // creditor 11 instead. The other two records belong to commitment 105, have no attestor and
    // keep their substitute. CPFResponsavel is another element and is not collected here.
    EXPECT_EQ(elementos(QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml"), QStringLiteral("CPF")),
        QStringList({ QStringLiteral("12345678901"), QStringLiteral("98765432100"), QStringLiteral("98765432100") }));
}

// The 'DA' commitment's annulment with a responsible person: database 2 has the look-alike annulling commitment 105
// of commitment 101 with its annulment, the payroll line and its budget unit, and its responsible person 1, all of
// the same codes; the session's records are the three of the month, whose lists name the session's person.
TEST_F(RemessaLiquidacao, AnnulmentsOfAnAnnullingCommitmentKeepToTheSessionsRows)
{
    // The update gives the annulment of 105 a person, so its list no longer falls back to the
    // substitute. The rows of database 2 form a complete chain of their own, from budget line and
    // unit through commitments 101 and 105 to the annulment, so a condition on the database left
    // out at any one step finds a partner instead of nothing.
    carrega(QStringLiteral(R"(
UPDATE VIEWLIQ SET CODPER = 1 WHERE DB = 1 AND PKEMP = 105;
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) VALUES (19, 2, 2, 1, '02', '09', '09', '020200', 'N');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME, PODER, ORGAO, UNIDADE) VALUES (19, 2, '020200', '09002', 'SAÚDE DA OUTRA BASE', '02', '09', '02');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM) VALUES (19, 2, 101, '16', 2, 19, 11, '02.02.2026', 'GL', 999);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM) VALUES (29, 2, 105, 101, '20', 2, 19, 11, '26.03.2026', 'DA', -99);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, CODPER, LOGIN_NUMERO) VALUES (29, 2, 29, 105, 1, '26.03.2026', -99, 1, 8);
COMMIT;
)"));
    gera(QStringLiteral("03"));

    const QString nome = QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml");
    // Database 2 places the same budget line under organ 09 and unit code 09002, so a unit taken
    // from there would change these two lists; a join matching both databases would make them
    // longer than three.
    EXPECT_EQ(elementos(nome, QStringLiteral("CodigoOrgao")),
        QStringList({ QStringLiteral("0201"), QStringLiteral("0202"), QStringLiteral("0202") }));
    EXPECT_EQ(elementos(nome, QStringLiteral("CodigoUnidadeOrcamentaria")),
        QStringList({ QStringLiteral("02001"), QStringLiteral("0200"), QStringLiteral("0200") }));
    // Each record contributes two values, its own and that of its sub-element, so three records
    // give six. The -99 of database 2 must neither stand alone nor be added, which would turn
    // 80.00 into 179.00.
    EXPECT_EQ(elementos(nome, QStringLiteral("Valor")),
        QStringList({ QStringLiteral("200.00"), QStringLiteral("200.00"), QStringLiteral("80.00"),
            QStringLiteral("80.00"), QStringLiteral("80.00"), QStringLiteral("80.00") }));
    // Before the update the last two entries were 98765432100. Person 1 exists in both databases,
    // and one CPF for each record shows that only the session's was joined.
    EXPECT_EQ(elementos(nome, QStringLiteral("CPF")),
        QStringList({ QStringLiteral("22233344455"), QStringLiteral("22233344455"), QStringLiteral("22233344455") }));
}

// A retention booked on the annulment entry is written positive under the annulment's list names.
// The commitments of the rest of the year (with their statistics kept) must not be read whole for a month's
// annulments: the statement starts from the period's annulments and reaches each commitment by its index.
TEST_F(RemessaLiquidacao, AnnulmentsAreReadFromTheMonthNotFromEveryCommitment)
{
    // Each generated commitment gets one ordinary liquidation three days after its own date, found
    // by its key above 1000. None is an annulment, so the expected records stay those of the
    // fixture while DESPES and VIEWLIQ grow large enough for a full read to stand out.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 1, 1, 10, DATE '2026-01-05' + MOD(T.N, 300), 'OR', 10
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, CODPER)
SELECT PK_DESPES, 1, PK_DESPES, PKEMP, 1, DATAE + 3, 10, 1 FROM DESPES WHERE PK_DESPES > 1000;
COMMIT;
)"));
    {
        // The inner block ends the life of this connection before anything is measured.
        platform::db::Connection owner(database.params());
        // Runs SET STATISTICS for each index that is not a system one, since Firebird does not
        // refresh the selectivity by itself as rows are added. The name is trimmed because the
        // system table pads it with blanks, and quoted so that it is taken literally. The command
        // needs EXECUTE STATEMENT, as it cannot stand directly in a block.
        owner.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE NAME VARCHAR(63); BEGIN"
                                     " FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"
                                     " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NAME"
                                     " DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || NAME || '\"'; END"));
    }
    // The file of the liquidations is left out so that its reading of DESPES does not enter the
    // count.
    view.marcados = { QStringLiteral("REMESSAANULACAODELIQUIDACAODEEMPENHO.XML") };
    // Opens a new connection for each reading, because Firebird fixes the contents of the
    // monitoring tables for the length of a transaction; a reused one could return the old figure.
    const auto leiturasDeEmpenhos = [this] {
        platform::db::Connection monitor(database.params());
        // Group 0 holds the figures of the whole database, which include the reads made by the
        // connection that generates the file. Only sequential reads are summed: rows reached
        // through an index do not count, however many they are. COALESCE gives 0 when the table
        // has no figures yet.
        const auto linhas
            = monitor.select(QStringLiteral("SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0) FROM MON$TABLE_STATS T"
                                            " INNER JOIN MON$RECORD_STATS R ON (R.MON$STAT_ID = T.MON$RECORD_STAT_ID)"
                                            " WHERE T.MON$STAT_GROUP = 0 AND T.MON$TABLE_NAME = 'DESPES'"));
        return linhas.at(0).at(0).toInt64();
    };
    // The counter keeps growing with all work on the database, so only the difference around gera
    // says anything about the run.
    const qint64 antes = leiturasDeEmpenhos();
    gera(QStringLiteral("03"));

    // The few rows of a small scan would be tolerated, but one sequential pass over the generated
    // commitments goes well beyond 100.
    EXPECT_LT(leiturasDeEmpenhos() - antes, 100);
    // Confirms that the cheaper path still finds the same three records: entry 4, and the entry of
    // 105 once for each of its two liquidations.
    EXPECT_EQ(elementos(QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml"), QStringLiteral("NumeroAnulacao")),
        QStringList({ QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1") }));
}

// Moves the retention of liquidation 1 to the annulment: with NUMLIQ 4 it belongs to entry 4 of
// commitment 15, and its amount becomes negative as the amounts of annulments are stored.
TEST_F(RemessaLiquidacao, AnnulmentRetentionIsPositive)
{
    carrega(QStringLiteral("UPDATE DESSUB SET NUMLIQ = 4 WHERE PK_DESSUB = 1;"
                           "UPDATE DESCSUB SET VALOR = -110 WHERE PK_DESCSUB = -1; COMMIT;"));
    gera(QStringLiteral("03"));

    // The stored -110 is written as 110.00, inside list and item elements whose names differ from
    // those of the liquidations' file, while kind 5 is found through the same matrix account. Only
    // the beginning of the list is compared, down to the kind.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml"))
                    .contains(linhas({
                        "\t\t\t<LiquidacoesDeEmpenhoAnulacoesConsignacoesRetencoes>",
                        "\t\t\t\t<LiquidacaoDeEmpenhoAnulacaoConsignacaoRetencao>",
                        "\t\t\t\t\t<Identificador>1</Identificador>",
                        "\t\t\t\t\t<Valor>110.00</Valor>",
                        "\t\t\t\t\t<TipoConsignacaoRetencao>5</TipoConsignacaoRetencao>",
                    })));
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaLiquidacaoDeEmpenho.xml"))
                    .contains(QStringLiteral("<ConsignacoesRetencoes xsi:nil=\"true\"></ConsignacoesRetencoes>")));
}

// The retention sent is the row of key -1; when that row is another database's, on its look-alike liquidation 1 of
// commitment 100, the session's liquidation sends none.
TEST_F(RemessaLiquidacao, AnotherDatabasesRetentionIsNotSent)
{
    // The session's row of key -1 is deleted first, because the look-alike takes that same key.
    // The new rows tie it to VIEWLIQ row 9, which is liquidation 1 of commitment 100 in database
    // 2, with a budget entry of the same ficha 50. A search by key, number and ficha without the
    // database would therefore succeed.
    carrega(QStringLiteral(R"(
DELETE FROM DESCSUB WHERE PK_DESCSUB = -1;
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, BALCO_KAVO) VALUES (59, 2, 50, 5, '1113.03.11', '218810101');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ) VALUES (9, 2, 9, 100, 1, 1);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-1, 2, 9, 50, 999);
COMMIT;
)"));
    gera(QStringLiteral("03"));

    const QString arquivoLiquidacao = arquivo(QStringLiteral("RemessaLiquidacaoDeEmpenho.xml"));
    EXPECT_FALSE(arquivoLiquidacao.contains(QStringLiteral("<ConsignacaoRetencao>")));
    // The amount 999 stands both in the retention of database 2 and in the session's row of key 5,
    // so this check covers taking either of them in place of the deleted row.
    EXPECT_FALSE(arquivoLiquidacao.contains(QStringLiteral("999.00")));
    // The month's four liquidations are sent, each without a retention.
    EXPECT_EQ(elementos(QStringLiteral("RemessaLiquidacaoDeEmpenho.xml"), QStringLiteral("NumeroEmpenho")),
        QStringList({ QStringLiteral("15"), QStringLiteral("15"), QStringLiteral("15"), QStringLiteral("16") }));
    // Counts one nil list for each of the four liquidations, so the first one is now written like
    // those that never had a retention.
    EXPECT_EQ(
        arquivoLiquidacao.count(QStringLiteral("<ConsignacoesRetencoes xsi:nil=\"true\"></ConsignacoesRetencoes>")), 4);
}

// For the customer with composed numbers the annulled liquidations name their commitments by organ, unit and number
// of the commitment's own budget line (health 02/01 for the payroll commitment); the annulment numbers stay plain.
TEST_F(RemessaLiquidacao, AnnulmentCommitmentNumbersComposedForTheConfiguredCustomer)
{
    // Has to precede gera, which composes the numbers as it writes the records.
    usaEmpenhoComposto();
    gera(QStringLiteral("03"));

    const QString nome = QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml");
    // Commitment 15 lies on organ 01, unit 01 and gives 1, 01 and 15, that is 10115. Commitment 16
    // lies on organ 02, unit 01 and gives 20116, once for each of its two annulled liquidations.
    // The prefix must come from the line of the annulled commitment, and the number is its 16 and
    // not the 20 of commitment 105.
    EXPECT_EQ(elementos(nome, QStringLiteral("NumeroEmpenho")),
        QStringList({ QStringLiteral("10115"), QStringLiteral("20116"), QStringLiteral("20116") }));
    // Unlike the annulments of commitments, whose numbers get the prefix too, these keep the plain
    // entry number.
    EXPECT_EQ(elementos(nome, QStringLiteral("NumeroAnulacao")),
        QStringList({ QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1") }));
}

// The attesting persons, sub-elements and retentions of the liquidations and of their annulments are read for the
// period's liquidations by their own dates: no statement of the run runs a file's statement again inside itself.
TEST_F(RemessaLiquidacao, TheListsReadThePeriodWithoutRunningTheFilesStatementAgain)
{
    const QStringList consultas = consultasDaGeracao(QStringLiteral("03"));

    // Both files are marked, so the run needs a statement for each file and further ones for the
    // lists. The minimum keeps the comparison below from passing on a run that recorded little or
    // nothing.
    EXPECT_GE(consultas.size(), 5);
    // The helper returns the statements that contain another one of the same run, and an empty
    // list means that no look-up embeds the whole query of a file.
    EXPECT_EQ(consultasQueRepetemOutra(consultas), QStringList());
}
