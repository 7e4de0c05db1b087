#include "geradorteste.h"

// March annulments of liquidations of unprocessed restos a pagar of the managing unit 1001: one with two attesters
// (one without tax number) and a withholding, one without attesters entered by a user with a CPF, one of a payroll
// commitment with neither; one on a processed restos line, never sent. Rows of database 2 come first.
class RemessaLiquidacaoRestosPagarAnulacao : public GeradorTeste
{
protected:
    void SetUp() override
    {
        GeradorTeste::SetUp();
        carrega(QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (100, 2, 5, 'FUNDO DA OUTRA BASE', '1001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC) VALUES (100, 2, 1, 5, '020100', 'S', '321100000', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CODLO_ANT) VALUES (100, 2, 10, '999', 1, 100, 1, '15.06.2024', 'OR', 5000, '020100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (100, 2, 100, 10, 1, '20.11.2024', 5000);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (101, 2, 100, 10, 2, 1, '10.03.2026', -999);
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (100, 2, 10, 2, 9);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (100, 2, 9, 'ATESTADOR DA OUTRA BASE', '999.999.999-99', '02');

INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME, ORGAO, UNIDADE) VALUES (1, 1, '020100', '02001', 'GABINETE', '02', '01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (1, 1, 1, 1, '020100', 'S', '321100000', 'N', '3', '3', '90', '39', '00');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC) VALUES (2, 1, 2, 1, '020100', 'S', '321100000', 'S');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, COD_KAVO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (1, 1, '3.3.90.30.00', '33903001', '3', '3', '90', '30', '00');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, COD_KAVO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (2, 1, '3.3.90.39.00', '33903999', '3', '3', '90', '39', '00');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (1, 1, 1, 'PAPELARIA CENTRAL DO VALE LTDA', '11.222.333/0001-81', '01');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (2, 1, 2, 'JOSÉ ATESTADOR', '123.456.789-09', '02');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (3, 1, 3, 'SEM CPF', NULL, '02');
INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, CPF, LOGIN_NUMERO) VALUES (1, 1, 'A', 'ANA', '390.533.447-05', 7);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, BALCO_KAVO, EXTRA) VALUES (60, 1, 60, 1, '1215.01.1.1', '1.500.0000', '218810101', 'S');

/* Restos of 2024: their liquidations of 2024 and March's annulments. */
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC_ANT, CODLO_ANT) VALUES (1, 1, 10, '145', 1, 1, 1, '15.06.2024', 'OR', 1500, '3.3.90.30.00', '020100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC_ANT, CODLO_ANT) VALUES (2, 1, 11, '146', 1, 1, 1, '20.06.2024', 'OR', 900, NULL, '020100');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC_ANT, CODLO_ANT, FOLHA_CTRL_ID) VALUES (3, 1, 12, '147', 1, 1, 1, '25.06.2024', 'GL', 500, '9.9.99.99.99', '020100', 5);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC_ANT, CODLO_ANT) VALUES (4, 1, 13, '148', 2, 2, 1, '25.06.2024', 'OR', 10, '3.3.90.30.00', '020100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, 1, 10, 1, '20.11.2024', 1000);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, LOGIN_NUMERO)
VALUES (2, 1, 1, 10, 2, 1, '10.03.2026', -300.5, 'DEVOLUÇÃO' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'PARCIAL & DEFINITIVA', 7);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, 2, 11, 1, '20.11.2024', 900);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, LOGIN_NUMERO) VALUES (4, 1, 2, 11, 2, 1, '15.03.2026', -100, 'ESTORNO', 7);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (5, 1, 3, 12, 1, '20.11.2024', 500);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, LOGIN_NUMERO) VALUES (6, 1, 3, 12, 2, 1, '16.03.2026', -50, 'FOLHA', 8);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (7, 1, 4, 13, 1, '20.11.2024', 10);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, LOGIN_NUMERO) VALUES (8, 1, 4, 13, 2, 1, '17.03.2026', -5, 'PROCESSADO', 7);
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (1, 1, 10, 2, 2);
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (2, 1, 10, 2, 3);
/* The withholding of the first annulment (discount rows of key -1 only). */
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMLIQ) VALUES (1, 1, 2, 10, 2);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-1, 1, 1, 60, -30.05);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (2, 1, 1, 60, -70);
COMMIT;
)"));
        view.marcados = { QStringLiteral("REMESSALIQUIDACAORESTOSPAGARANULACAO.XML") };
    }
};

TEST_F(RemessaLiquidacaoRestosPagarAnulacao, AnnulmentsWithTheirResponsiblePersonsNaturesAndWithholdings)
{
    gera(QStringLiteral("03"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoRestosPagarAnulacao.xml")),
        linhas({
            "<RemessaLiquidacaoRestosPagarAnulacao xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<LiquidacoesRestosPagarAnulacoes>",
            "\t\t<LiquidacaoRestosPagarAnulacao>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<AnoLiquidacao>2024</AnoLiquidacao>",
            "\t\t\t<NumeroDocumentoAnulacao>2</NumeroDocumentoAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<DataAnulacao>2026-03-10</DataAnulacao>",
            "\t\t\t<CPFResponsavel>39053344705</CPFResponsavel>",
            "\t\t\t<Justificativa>DEVOLUÇÃOPARCIAL  DEFINITIVA</Justificativa>",
            "\t\t\t<Valor>300.50</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>12345678909</CPFResponsavel>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>           </CPFResponsavel>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesSubElementos>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoSubElemento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>300.50</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoSubElemento>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesSubElementos>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoConsignacaoRetencao>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<ContaContabil>218810101</ContaContabil>",
            "\t\t\t\t\t<TipoConsignacaoRetencao>3</TipoConsignacaoRetencao>",
            "\t\t\t\t\t<CodigoFonteRecurso>1500</CodigoFonteRecurso>",
            "\t\t\t\t\t<CpfCnpjCredor>11222333000181</CpfCnpjCredor>",
            "\t\t\t\t\t<NaturezaCredor>1</NaturezaCredor>",
            "\t\t\t\t\t<NomeCredor>PAPELARIA CENTRAL DO</NomeCredor>",
            "\t\t\t\t\t<Valor>30.05</Valor>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoConsignacaoRetencao>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes>",
            "\t\t</LiquidacaoRestosPagarAnulacao>",
            "\t\t<LiquidacaoRestosPagarAnulacao>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>146</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<AnoLiquidacao>2024</AnoLiquidacao>",
            "\t\t\t<NumeroDocumentoAnulacao>2</NumeroDocumentoAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<DataAnulacao>2026-03-15</DataAnulacao>",
            "\t\t\t<CPFResponsavel>39053344705</CPFResponsavel>",
            "\t\t\t<Justificativa>ESTORNO</Justificativa>",
            "\t\t\t<Valor>100.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<CPFResponsavel>39053344705</CPFResponsavel>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesSubElementos>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoSubElemento>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<Valor>100.00</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903999</NaturezaDespesa>",
            "\t\t\t\t</LiquidacaoRestosPagarAnulacaoSubElemento>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesSubElementos>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes "
            "xsi:nil=\"true\"></LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes>",
            "\t\t</LiquidacaoRestosPagarAnulacao>",
            "\t\t<LiquidacaoRestosPagarAnulacao>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>147</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2024</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t<AnoLiquidacao>2024</AnoLiquidacao>",
            "\t\t\t<NumeroDocumentoAnulacao>2</NumeroDocumentoAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<DataAnulacao>2026-03-16</DataAnulacao>",
            "\t\t\t<CPFResponsavel>           </CPFResponsavel>",
            "\t\t\t<Justificativa>FOLHA</Justificativa>",
            "\t\t\t<Valor>50.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t\t<LiquidacaoRestosPagarAnulacaoResponsavel "
            "xsi:nil=\"true\"></LiquidacaoRestosPagarAnulacaoResponsavel>",
            "\t\t\t</LiquidacoesRestosPagarAnulacoesResponsaveis>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesSubElementos/>",
            "\t\t\t<LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes "
            "xsi:nil=\"true\"></LiquidacoesRestosPagarAnulacoesConsignacoesRetencoes>",
            "\t\t</LiquidacaoRestosPagarAnulacao>",
            "\t</LiquidacoesRestosPagarAnulacoes>",
            "</RemessaLiquidacaoRestosPagarAnulacao>",
        }));
    // One entry for the attester without tax number; the payroll annulment without responsible adds none but
    // marks the file.
    EXPECT_EQ(erros(),
        QStringList { QStringLiteral(
            "REMESSALIQUIDACAORESTOSPAGARANULACAO.XML | VAZIO | CPF do Responsável pelo Atesto não foi informado no "
            "cadastro de fornecedores. \rFornececor nº 3, Nome Fornececor SEM CPF, Liquidação nº 2, Empenho nº 145, "
            "Verifique! ") });
    EXPECT_EQ(
        statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSALIQUIDACAORESTOSPAGARANULACAO.XML 2"));
}

// Without attesters and without the user's tax number, an annulment that is not of payroll is reported.
TEST_F(RemessaLiquidacaoRestosPagarAnulacao, MissingResponsibleIsReportedWithTheCommitmentType)
{
    carrega(QStringLiteral("UPDATE VIEWLIQ SET LOGIN_NUMERO = 8 WHERE DB = 1 AND PKEMP = 11; COMMIT;"));
    gera(QStringLiteral("03"));

    EXPECT_TRUE(erros().contains(QStringLiteral(
        "REMESSALIQUIDACAORESTOSPAGARANULACAO.XML | VAZIO | Responsável pelo Atesto não foi informado na liquidação "
        "nº2 do empenho de restos a pagar nº 146 Tipo de Empenho 'OR' , Verifique! ")))
        << erros().join(u'\n').toStdString();
    EXPECT_EQ(erros().size(), 2);
}
