/*
 * Generates XML files of the 2024 layout from rows in a test database and compares them with the
 * expected text. The fixture loads one shared set of rows before each test. A test then changes or
 * adds rows with carrega, names the wanted files in view.marcados and calls gera with the month,
 * here March. After that it reads the result back, either as the whole file, as the values of one
 * element, or as the lists of errors and statuses. The scripts end in COMMIT because other
 * connections cannot see uncommitted rows, so loading has to come before gera.
 */
#include "courtschema.h"
#include "despesateste.h"

#include "gerador2024.h"

#include "platform/db/connection.h"

// The expenditure files of the 2024 layout over the same municipality as the 2026 ones: commitment 100 of
// March on the administration line (with a second row, a reinforcement of May), liquidated on the 10th with an
// attesting person and a retention, and that liquidation annulled in part on the 25th. Database 2 has the
// look-alike commitment, liquidation and attestor.
class RemessaDespesa2024 : public Gerador2024<DespesaTeste>
{
protected:
    // GoogleTest calls this before each test, so a test starts from these rows and may update them
    // freely. Changing a row here shifts the expected text of several tests below, among them the
    // amounts 1500.50, 1600.50, 1000.00, 200.00 and 110.00.
    void SetUp() override
    {
        // The base set-up has to run first: the rows below refer by key to a budget line (FICHA 1,
        // FK_DESDIS 1) and to persons (CODIF 10 and 11) that this script does not insert.
        DespesaTeste::SetUp();
        // The rows of database 2 repeat the keys PKEMP 100, number 15 and liquidation 1 with the
        // value 999 and go in first, so a statement that forgets to filter or join on DB shows up
        // as a wrong amount or person. The annulment is a liquidation row with a negative VADEM
        // whose NUMSUBA 1 names the liquidation it reduces. The retention hangs on liquidation 1
        // through DESSUB; its FICHA 50 leads to RECDIS, whose account 218810101 CONPLA_KAVO_MATRIZ
        // turns into 218810199.
        carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (9, 2, 100, '15', 1, 9, 10, '05.03.2026', 'OR', 999, 'OUTRA BASE', '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (1, 1, 100, '15', 1, 1, 11, '05.03.2026', 'OR', 1500.5, 'Consultoria', '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (2, 1, 100, '15', 1, 1, 11, '14.05.2026', 'OR', 100, 'Reforço', '3.3.90.30.00', '3', '3', '90', '30', '00');

INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (9, 2, 9, 100, 1, '10.03.2026', 999, 'RECIBO', 1);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, CODPER) VALUES (1, 1, 1, 100, 1, '10.03.2026', 1000, 'NOTA FISCAL', 1);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER, LOGIN_NUMERO, PRODU) VALUES (2, 1, 1, 100, 2, 1, '25.03.2026', -200, 1, 7, 'Erro de valor');
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (9, 2, 100, 1, 10);
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (1, 1, 100, 1, 11);

INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, BALCO_KAVO) VALUES (50, 1, 50, 1, '1113.03.11', '218810101');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, CONTA_MATRIZ) VALUES (1, 1, '218810101', '218810199');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 1, 100, 1, 1);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FICHA, VALOR) VALUES (-1, 1, 1, 50, 110);
COMMIT;
)"));
    }
};

// No foreign-supplier element, and a payroll creditor is a company like any other.
TEST_F(RemessaDespesa2024, CommitmentsWithoutTheElementsOfTheLaterLayout)
{
    // Both rows of the commitment, the original and the reinforcement, move to creditor 13 so that
    // they stay consistent. The filter on DB leaves the look-alike with its own creditor.
    carrega(QStringLiteral("UPDATE DESPES SET CODIF = 13 WHERE DB = 1 AND PKEMP = 100; COMMIT;"));
    // Files are selected by their upper-case names, while the file written has the mixed-case name
    // that is read back below.
    view.marcados = { QStringLiteral("REMESSAEMPENHO.XML") };
    gera(QStringLiteral("03"));

    // The two amounts differ on purpose. ValorEmpenho is the March row alone, 1500.50, while the
    // sub-element adds the reinforcement to it, 1500.50 + 100 = 1600.50, although that row is
    // dated May and the run is for March. NumeroEmpenho is NEMPG, 15, and not the key PKEMP, 100.
    // The creditor's document keeps the trailing spaces it is padded with, so trimming it would
    // break the comparison.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaEmpenho.xml")),
        linhas({
            "<RemessaEmpenho xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<Empenhos>",
            "\t\t<Empenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Data>2026-03-05</Data>",
            "\t\t\t<Tipo>3</Tipo>",
            "\t\t\t<CodigoFuncao>04</CodigoFuncao>",
            "\t\t\t<CodigoSubFuncao>122</CodigoSubFuncao>",
            "\t\t\t<CodigoAcao>2001</CodigoAcao>",
            "\t\t\t<TipoAcao>2</TipoAcao>",
            "\t\t\t<CodigoPrograma>0001</CodigoPrograma>",
            "\t\t\t<NaturezaDespesa>339030</NaturezaDespesa>",
            "\t\t\t<FonteRecurso>1500</FonteRecurso>",
            "\t\t\t<CodigoAcompanhamentoExecucaoOrcamentaria>1001</CodigoAcompanhamentoExecucaoOrcamentaria>",
            "\t\t\t<ValorEmpenho>1500.50</ValorEmpenho>",
            "\t\t\t<Historico>Consultoria</Historico>",
            "\t\t\t<NomeCredor>FOLHA DOS SERVIDORES</NomeCredor>",
            "\t\t\t<CnpjCpfNifCredor>1234          </CnpjCpfNifCredor>",
            "\t\t\t<TipoPessoa>1</TipoPessoa>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<CodigoJustificativaAusenciaAtoJuridico xsi:nil=\"true\"></CodigoJustificativaAusenciaAtoJuridico>",
            "\t\t\t<CodigoJustificativaAusenciaInstrumentoPrevio "
            "xsi:nil=\"true\"></CodigoJustificativaAusenciaInstrumentoPrevio>",
            "\t\t\t<CpfOrdenador>98765432100</CpfOrdenador>",
            "\t\t\t<SubElementos>",
            "\t\t\t\t<EmpenhoSubElemento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Valor>1600.50</Valor>",
            "\t\t\t\t\t<NaturezaDespesa>33903001</NaturezaDespesa>",
            "\t\t\t\t</EmpenhoSubElemento>",
            "\t\t\t</SubElementos>",
            "\t\t</Empenho>",
            "\t</Empenhos>",
            "</RemessaEmpenho>",
        }));
}

// The retention's creditor document goes as CNPJCredor and the creditor kind is not sent; the annulment carries
// no nested lists and its root no namespace.
TEST_F(RemessaDespesa2024, LiquidationsAndTheirAnnulments)
{
    // One run writes both files, which shows that the same liquidation rows are split correctly:
    // the row of 1000 goes to the first file and the row of -200 to the second.
    view.marcados = { QStringLiteral("REMESSALIQUIDACAODEEMPENHO.XML"),
        QStringLiteral("REMESSAANULACAODELIQUIDACAODEEMPENHO.XML") };
    gera(QStringLiteral("03"));

    // The gross value stays 1000.00: the annulment of 200 in the same month is not deducted here,
    // nor is the retention of 110. The retention carries the mapped account 218810199 and not the
    // 218810101 stored in RECDIS; with that account its type is 5.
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
            "\t\t\t\t\t<CNPJCredor>12345678901</CNPJCredor>",
            "\t\t\t\t\t<NomeCredor>MARIA DA SILVA</NomeCredor>",
            "\t\t\t\t</ConsignacaoRetencao>",
            "\t\t\t</ConsignacoesRetencoes>",
            "\t\t</LiquidacaoDeEmpenho>",
            "\t</LiquidacoesDeEmpenho>",
            "</RemessaLiquidacaoDeEmpenho>",
        }));
    // The stored -200 is sent without its sign, as 200.00. NumeroAnulacao is the NUMSUB of the
    // annulling row, 2, and NumeroLiquidacaoEmpenho is its NUMSUBA, 1, the liquidation being
    // annulled; swapping the two would still give a well-formed file. Justificativa is the row's
    // PRODU.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml")),
        linhas({
            "<RemessaAnulacaoDeLiquidacaoDeEmpenho>",
            "\t<AnulacoesDeLiquidacaoDeEmpenho>",
            "\t\t<AnulacaoDeLiquidacaoDeEmpenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t<AnoLiquidacao>2026</AnoLiquidacao>",
            "\t\t\t<NumeroAnulacao>2</NumeroAnulacao>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Data>2026-03-25</Data>",
            "\t\t\t<CPFResponsavel>32165498700</CPFResponsavel>",
            "\t\t\t<Justificativa>Erro de valor</Justificativa>",
            "\t\t\t<Valor>200.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</AnulacaoDeLiquidacaoDeEmpenho>",
            "\t</AnulacoesDeLiquidacaoDeEmpenho>",
            "</RemessaAnulacaoDeLiquidacaoDeEmpenho>",
        }));
    // Complete data must leave the error list empty; matching files alone would not show a message
    // raised along the way.
    EXPECT_TRUE(erros().isEmpty());
}

// Two entries of one annulment by different authorising persons are one annulment: one record with their sum.
TEST_F(RemessaDespesa2024, AnAnnulmentIsOneRecordWhoeverAuthorisedItsEntries)
{
    // The new row matches the annulment of the set-up in commitment, NUMSUB, NUMSUBA, date, login
    // and reason, and differs in CODPER, 2 instead of 1, besides its key and value. Grouping by
    // CODPER as well would therefore split the annulment into 200.00 and 50.00.
    carrega(QStringLiteral(R"(
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER, LOGIN_NUMERO, PRODU) VALUES (3, 1, 1, 100, 2, 1, '25.03.2026', -50, 2, 7, 'Erro de valor');
COMMIT;
)"));
    view.marcados = { QStringLiteral("REMESSAANULACAODELIQUIDACAODEEMPENHO.XML") };
    gera(QStringLiteral("03"));

    // Comparing the whole list checks two things at once: there is a single record, and its value
    // is 200 + 50 = 250.00.
    EXPECT_EQ(elementos(QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml"), QStringLiteral("Valor")),
        QStringList({ "250.00" }));
}

// The retention's type comes from its account alone: a tax on income (revenue 1113.03) on another account is
// type 8, not 6.
TEST_F(RemessaDespesa2024, RetentionTypeByTheAccountAlone)
{
    // The matrix account is the one thing changed from the set-up. With 218810199 the same
    // retention is type 5 in the test above, so the 8 expected here can come from nothing but the
    // account; the revenue code 1113.03.11 is the same in both.
    carrega(QStringLiteral("UPDATE CONPLA_KAVO_MATRIZ SET CONTA_MATRIZ = '218810101' WHERE DB = 1; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAODEEMPENHO.XML") };
    gera(QStringLiteral("03"));

    // A list of one value also proves that the retention is sent once.
    EXPECT_EQ(elementos(QStringLiteral("RemessaLiquidacaoDeEmpenho.xml"), QStringLiteral("TipoConsignacaoRetencao")),
        QStringList { QStringLiteral("8") });
}

// A receipt of the payroll creditor: the issuer's document under the 2024 name, a company kind, no foreign-supplier
// element.
TEST_F(RemessaDespesa2024, SundryDocuments)
{
    // The liquidation of the set-up is a 'NOTA FISCAL', so it has to become a 'RECIBO' to appear
    // in this file. The look-alike of database 2 is already a 'RECIBO', of 999, and would come out
    // as a second record if the filter on DB were lost.
    carrega(QStringLiteral("UPDATE DESPES SET CODIF = 13 WHERE DB = 1 AND PKEMP = 100;"
                           "UPDATE VIEWLIQ SET DOC = 'RECIBO' WHERE DB = 1 AND PK_VIEWLIQ = 1; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAOEMPENHODOCUMENTODIVERSO.XML") };
    gera(QStringLiteral("03"));

    // The receipt has no number or date of its own in these rows. DataEmissao and DataAtestacao
    // both show the liquidation's date, the 10th, and Valor is the full 1000.00, without the
    // annulment of 200. The attestor is CODIF 11 of database 1; the look-alike row names CODIF 10.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoDocumentoDiverso.xml")),
        linhas({
            "<RemessaLiquidacaoEmpenhoDocumentoDiverso xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<LiquidacoesEmpenhoDocumentosDiversos>",
            "\t\t<LiquidacaoEmpenhoDocumentoDiverso>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t<NumeroDocumento>1</NumeroDocumento>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<DataEmissao>2026-03-10</DataEmissao>",
            "\t\t\t<Valor>1000.00</Valor>",
            "\t\t\t<CpfCnpjEmitente>1234          </CpfCnpjEmitente>",
            "\t\t\t<NaturezaEmitente>1</NaturezaEmitente>",
            "\t\t\t<Nome>FOLHA DOS SERVIDORES</Nome>",
            "\t\t\t<Atestadores>",
            "\t\t\t\t<Atestador>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<Nome>MARIA DA SILVA</Nome>",
            "\t\t\t\t\t<CPF>12345678901</CPF>",
            "\t\t\t\t</Atestador>",
            "\t\t\t</Atestadores>",
            "\t\t\t<DataAtestacao>2026-03-10</DataAtestacao>",
            "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoEmpenhoDocumentoDiverso>",
            "\t</LiquidacoesEmpenhoDocumentosDiversos>",
            "</RemessaLiquidacaoEmpenhoDocumentoDiverso>",
        }));
}

// A per diem of a domestic trip sends the trip's state, city and country as stored; one abroad no state.
TEST_F(RemessaDespesa2024, PerDiemsOfATripInTheCountryAndAbroad)
{
    // IDSOLIC 7 ties the liquidation to its request, and the trip and the quantity hang on the
    // same number, which is also sent as NumeroDiaria. These rows use a commitment of their own,
    // 102 with number 17, so the liquidation of commitment 15 stays as it was and must not appear
    // in the file.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (3, 1, 102, '17', 4, 4, 11, '01.03.2026', 'OR', 450, '3.3.90.14.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, IDSOLIC) VALUES (6, 1, 3, 102, 1, '22.03.2026', 450, 'DIÁRIA', 7);
INSERT INTO ADIANT_SOLICITACAO (PK_ADIANT_SOLICITACAO, DB, IDSOLIC, NUMSUB, TIPOSOLIC, FINALIDADE) VALUES (1, 1, 7, 1, 'DM', 'Curso');
INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, DB, IDSOLIC, DTSAIDA, DTCHEGADA, UFDESTINO, DESTINO, PAIS_DESTINO, DESTINO_EXTERIOR) VALUES (1, 1, 7, '01.03.2026', '03.03.2026', 'SP', 'SÃO PAULO', 'Brasil', 'N');
INSERT INTO ADIANT_SOLIC_DESPESA (PK_ADIANT_SOLIC_DESPESA, DB, IDSOLIC, QUANT) VALUES (1, 1, 7, 2.5);
COMMIT;
)"));
    view.marcados = { QStringLiteral("REMESSALIQUIDACAOEMPENHODIARIA.XML") };
    gera(QStringLiteral("03"));

    // The whole file is compared, so the absence of the March liquidation of commitment 15, which
    // is no per diem, is checked as well. DESTINO_EXTERIOR 'N' becomes indicator 1. The country
    // keeps its stored spelling, 'Brasil', and the quantity its fraction, 2.5.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoDiaria.xml")),
        linhas({
            "<RemessaLiquidacaoEmpenhoDiaria>",
            "\t<LiquidacoesEmpenhoDiarias>",
            "\t\t<LiquidacaoEmpenhoDiaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>17</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CPFServidor>12345678901</CPFServidor>",
            "\t\t\t<NumeroDiaria>7</NumeroDiaria>",
            "\t\t\t<Nome>MARIA DA SILVA</Nome>",
            "\t\t\t<Valor>450.00</Valor>",
            "\t\t\t<QuantidadeDiarias>2.5</QuantidadeDiarias>",
            "\t\t\t<DataSaida>2026-03-01</DataSaida>",
            "\t\t\t<DataRetorno>2026-03-03</DataRetorno>",
            "\t\t\t<IndicadorDestino>1</IndicadorDestino>",
            "\t\t\t<EstadoDestino>SP</EstadoDestino>",
            "\t\t\t<CidadeDestino>SÃO PAULO</CidadeDestino>",
            "\t\t\t<PaisDestino>Brasil</PaisDestino>",
            "\t\t\t<ObjetoDiaria>Curso</ObjetoDiaria>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoEmpenhoDiaria>",
            "\t</LiquidacoesEmpenhoDiarias>",
            "</RemessaLiquidacaoEmpenhoDiaria>",
        }));

    // The same trip abroad: indicator 0 and the state nil, which the court's schema accepts.
    carrega(QStringLiteral("UPDATE ADIANT_SOLIC_VIAGEM SET DESTINO_EXTERIOR = 'S', UFDESTINO = NULL,"
                           " DESTINO = 'LISBOA', PAIS_DESTINO = 'PORTUGAL' WHERE DB = 1; COMMIT;"));
    // view.marcados still holds the per diem file, so this second run produces it again under the
    // same name, and the reading below has to follow it.
    gera(QStringLiteral("03"));
    const QString texto = arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoDiaria.xml"));
    // The root declares the xsi namespace this time because the record uses xsi:nil; without the
    // declaration the prefix would be unbound and a namespace-aware parser would reject the file.
    // For the domestic trip above the root has no declaration.
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "<RemessaLiquidacaoEmpenhoDiaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n")));
    // The four lines are searched for as one block, so their order and adjacency are checked along
    // with their values. The whole file is printed when the search fails, since a bare false would
    // not show what differed.
    EXPECT_TRUE(texto.contains(linhas({
        "\t\t\t<IndicadorDestino>0</IndicadorDestino>",
        "\t\t\t<EstadoDestino xsi:nil=\"true\"></EstadoDestino>",
        "\t\t\t<CidadeDestino>LISBOA</CidadeDestino>",
        "\t\t\t<PaisDestino>PORTUGAL</PaisDestino>",
    }))) << texto.toStdString();
    // The validation yields a list of messages, and an empty list means the schema accepts the
    // file. This covers the elements that the partial comparison above does not look at.
    EXPECT_EQ(testsupport::validateAgainstSchema(saida() + QStringLiteral("RemessaLiquidacaoEmpenhoDiaria.xml"),
                  testsupport::courtSchema(QStringLiteral("v2024"), QStringLiteral("LiquidacaoEmpenhoDiaria"))),
        QStringList());
}

// Expenditure changes of March: every increase is sent, a movement that refers to an earlier decree included, and
// no reversal; the record has no reversal element; the 1st and the 31st are in, the 28th of February and the 1st of
// April are not. Database 2's look-alike decree and movement come first.
TEST_F(RemessaDespesa2024, ExpenditureChangesWithoutReversals)
{
    // Movements 1 and 2 share budget line, decree and day, so they are expected as one record of
    // 300 + 200 = 500. Movement 3 refers to the earlier decree 10 and is still sent, under its own
    // decree 11, while movement 4 of -80 is the reversal that must be missing. Movements 5 to 8
    // stand on both sides of the month's limits: 11 and 13 fall outside, 40 and 45 inside. Their
    // odd amounts make a wrongly included row easy to recognise.
    carrega(QStringLiteral(R"(
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DATAPUB, LEI, DTLEI, TIPOMOV) VALUES (9, 2, 10, '999/2026', NULL, NULL, NULL, 'T');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DATAPUB, LEI, DTLEI, TIPOMOV) VALUES (1, 1, 10, '010/2026', '06.03.2026', '1.234/2025', '20.12.2025', 'T');
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DATAPUB, LEI, DTLEI, TIPOMOV) VALUES (2, 1, 11, '011/2026', NULL, NULL, NULL, 'R');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (9, 2, 1, 10, NULL, '05.03.2026', 1, 999);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (1, 1, 1, 10, NULL, '05.03.2026', 1, 300);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (2, 1, 1, 10, NULL, '05.03.2026', 1, 200);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (3, 1, 1, 11, 10, '20.03.2026', 2, 60);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (4, 1, 1, 11, 10, '21.03.2026', 2, -80);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (5, 1, 1, 10, NULL, '28.02.2026', 1, 11);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (6, 1, 1, 10, NULL, '01.03.2026', 1, 40);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (7, 1, 1, 10, NULL, '31.03.2026', 1, 45);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (8, 1, 1, 10, NULL, '01.04.2026', 1, 13);
COMMIT;
)"));
    view.marcados = { QStringLiteral("REMESSAALTERACAOORCAMENTARIADESPESA.XML") };
    gera(QStringLiteral("03"));

    // Builds the expected text of one record from the values that vary between the four, and keeps
    // the rest fixed. An empty argument gives an element with no content, which is how a null date
    // or law is expected.
    const auto registro = [](const char *id, const char *decreto, const char *data, const char *publicacao,
                              const char *lei, const char *dataLei, const char *fonteAbertura, const char *valor) {
        // Each arg applies to the literal directly before it, because the call binds tighter than
        // the plus; that is why the numbering starts again at %1 in each piece. The literals end
        // their lines with \r\n themselves to match what linhas produces. The six values go in
        // through one arg call, which replaces them in a single pass, so a percent sign inside a
        // value would not be taken for a placeholder.
        return linhas({ "\t\t<AlteracaoOrcamentariaDespesa>" })
            + QStringLiteral("\t\t\t<Identificador>%1</Identificador>\r\n").arg(QString::fromUtf8(id))
            + linhas({ "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                "\t\t\t<Competencia>202603</Competencia>", "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>" })
            + QStringLiteral("\t\t\t<NumeroInstrumentoAlteracao>%1</NumeroInstrumentoAlteracao>\r\n"
                             "\t\t\t<AnoAlteracao>2026</AnoAlteracao>\r\n"
                             "\t\t\t<TipoInstrumentoAlteracao>1</TipoInstrumentoAlteracao>\r\n"
                             "\t\t\t<DataInstrumentoAlteracao>%2</DataInstrumentoAlteracao>\r\n"
                             "\t\t\t<DataPublicacao>%3</DataPublicacao>\r\n"
                             "\t\t\t<NumeroLeiAutorizativa>%4</NumeroLeiAutorizativa>\r\n"
                             "\t\t\t<DataLeiAutorizativa>%5</DataLeiAutorizativa>\r\n"
                             "\t\t\t<TipoAlteracao>2</TipoAlteracao>\r\n"
                             "\t\t\t<FonteAbertura>%6</FonteAbertura>\r\n")
                  .arg(QString::fromUtf8(decreto), QString::fromUtf8(data), QString::fromUtf8(publicacao),
                      QString::fromUtf8(lei), QString::fromUtf8(dataLei), QString::fromUtf8(fonteAbertura))
            + linhas({ "\t\t\t<CodigoFuncao>04</CodigoFuncao>", "\t\t\t<CodigoSubFuncao>122</CodigoSubFuncao>",
                "\t\t\t<CodigoPrograma>0001</CodigoPrograma>", "\t\t\t<TipoAcao>2</TipoAcao>",
                "\t\t\t<CodigoAcao>2001</CodigoAcao>", "\t\t\t<NaturezaDespesa>339030</NaturezaDespesa>",
                "\t\t\t<FonteRecurso>1500</FonteRecurso>" })
            + QStringLiteral("\t\t\t<ValorAlteracao>%1</ValorAlteracao>\r\n").arg(QString::fromUtf8(valor))
            + linhas(
                { "\t\t\t<CodigoCreditoAdicional>2</CodigoCreditoAdicional>", "\t\t</AlteracaoOrcamentariaDespesa>" });
    };
    // The records are numbered by date and not by key: movement 6 of the 1st is record 1, the
    // joined 500.00 of the 5th is record 2, and movement 7 of the 31st comes last. Decree 11 has
    // no publication date or law, so record 3 sends those three elements empty, without a nil
    // mark.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAlteracaoOrcamentariaDespesa.xml")),
        linhas({ "<RemessaAlteracaoOrcamentariaDespesa>", "\t<AlteracoesOrcamentariasDespesas>" })
            + registro("1", "010/2026", "2026-03-01", "2026-03-06", "1.234/2025", "2025-12-20", "1", "40.00")
            + registro("2", "010/2026", "2026-03-05", "2026-03-06", "1.234/2025", "2025-12-20", "1", "500.00")
            + registro("3", "011/2026", "2026-03-20", "", "", "", "2", "60.00")
            + registro("4", "010/2026", "2026-03-31", "2026-03-06", "1.234/2025", "2025-12-20", "1", "45.00")
            + linhas({ "\t</AlteracoesOrcamentariasDespesas>", "</RemessaAlteracaoOrcamentariaDespesa>" }));
}

// An installation whose decree keeps its publication date as text: a date that cannot be read is sent empty and
// listed, and the run goes on to the later files.
TEST_F(RemessaDespesa2024, AnUnreadableValueDoesNotEndTheRun)
{
    // The column has to become text because a date column would refuse the 31st of February. The
    // first COMMIT is needed before the inserts: Firebird makes a change of table structure usable
    // once its transaction is committed, and the insert into CADDECRETO names the new column.
    carrega(QStringLiteral(R"(
ALTER TABLE CADDECRETO DROP DATAPUB;
ALTER TABLE CADDECRETO ADD DATAPUB VARCHAR(20);
COMMIT;
INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, DATAPUB, LEI, DTLEI, TIPOMOV) VALUES (1, 1, 10, '010/2026', '31/02/2026', NULL, NULL, 'T');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DECRETO_ORIG, DTLAN, IE, VALOR) VALUES (1, 1, 1, 10, NULL, '05.03.2026', 1, 300);
COMMIT;
)"));
    // The file with the unreadable date is paired with one whose data is complete, so that the
    // second shows whether the run went on.
    view.marcados = { QStringLiteral("REMESSAALTERACAOORCAMENTARIADESPESA.XML"), QStringLiteral("REMESSAEMPENHO.XML") };
    gera(QStringLiteral("03"));

    // The element is still written, with no content; leaving it out would be a different result
    // and would fail here.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaAlteracaoOrcamentariaDespesa.xml"))
                    .contains(QStringLiteral("\t\t\t<DataPublicacao></DataPublicacao>\r\n")));
    // The message quotes the stored text and gives the record's number, 1, so that the user can
    // find it. The comparison is exact, including the space at the end.
    EXPECT_EQ(erros(),
        QStringList({ "REMESSAALTERACAOORCAMENTARIADESPESA.XML | VAZIO | Data inválida \"31/02/2026\" no registro nº "
                      "1, enviada vazia. Verifique! " }));
    // The file must have exactly one status entry with 2. The space after the digit keeps a longer
    // number that begins with 2 from matching.
    EXPECT_EQ(statusArquivos().filter(QStringLiteral("REMESSAALTERACAOORCAMENTARIADESPESA.XML 2 ")).size(), 1);
    EXPECT_TRUE(existe(QStringLiteral("RemessaEmpenho.xml")));
}

// The managing unit typed on the screen is a value of the statements, never part of their text.
TEST_F(RemessaDespesa2024, TheManagingUnitIsABoundValue)
{
    view.marcados = { QStringLiteral("REMESSAEMPENHO.XML") };
    // Placed in the statement's text, the quote would end the literal and the added conditions
    // would let any row with an EMPRESA through. As a bound value the whole string is compared
    // with the unit's code and equals none. This run comes before the one with the real unit,
    // because a file left by that one could otherwise be mistaken for its output.
    gera(QStringLiteral("03"), QStringLiteral("1001' OR ENT.EMPRESA IS NOT NULL OR ENT.CODAUDESP = '"));
    EXPECT_FALSE(existe(QStringLiteral("RemessaEmpenho.xml")));
    // A unit that matches nothing gives an empty result and is not reported as an error.
    EXPECT_TRUE(erros().isEmpty());

    // The same selection with the real unit does write the file, which shows that its absence
    // above was due to the unit and not to missing data.
    gera(QStringLiteral("03"), QStringLiteral("1001"));
    EXPECT_TRUE(existe(QStringLiteral("RemessaEmpenho.xml")));
}

// The annulments of both kinds are read in one pass over the liquidations, each liquidation read once however
// many liquidations the year holds: the annulment of the month's liquidation first, then the annulment of the
// 'DA' commitment 10, which annuls commitment 15, once for each liquidation of 15, though its number sorts first.
TEST_F(RemessaDespesa2024, AnnulmentsOfBothKindsReadTheLiquidationsOnce)
{
    // Commitment 200 is the 'DA' one; its PKEMPA 100 points to the commitment numbered 15, and its
    // own liquidation of -30 is the annulment. The generated rows are eight for each row of
    // RDB$TYPES, with keys and numbers above 1000 so that they meet no other row. Their dates run
    // from 5 January plus 0 to 299 days, and the liquidations follow three days later, so they
    // stay within 2026. Their values are positive, so they add reading work but no annulments.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, PRODU, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (20, 1, 200, 100, '10', 1, 1, 11, '20.03.2026', 'DA', 300, 'Anulação', '3.3.90.30.00', '3', '3', '90', '30', '00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, CODPER, LOGIN_NUMERO, PRODU) VALUES (20, 1, 20, 200, 1, '26.03.2026', -30, 1, 7, 'Anulação do DA');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 1, 1, 11, DATE '2026-01-05' + MOD(T.N, 300), 'OR', 10, '3.3.90.30.00'
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, CODPER)
SELECT PK_DESPES, 1, PK_DESPES, PKEMP, 1, DATAE + 3, 10, 1 FROM DESPES WHERE PK_DESPES > 1000;
COMMIT;
)"));
    // Firebird does not refresh index statistics as rows are inserted, and its optimizer chooses
    // the plan by them. Without this step the reads would be measured on a plan chosen for the
    // nearly empty table.
    recalculaEstatisticas();
    // Counts the whole table, the row of database 2 included, as the limit for one full pass. The
    // count itself reads the table, so it has to come before the starting figure is taken below.
    const qint64 liquidacoes = platform::db::Connection(database.params())
                                   .select(QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ"))
                                   .at(0)
                                   .at(0)
                                   .toInt64();
    view.marcados = { QStringLiteral("REMESSAANULACAODELIQUIDACAODEEMPENHO.XML") };
    // The counter is cumulative, so its value just before the run is subtracted afterwards. Any
    // other reading of VIEWLIQ between this line and the check would be charged to the run.
    const qint64 antes = leituras(QStringLiteral("VIEWLIQ"));
    gera(QStringLiteral("03"));

    // One full pass reads as many rows as the table holds. A second pass, or a new scan for each
    // commitment or annulment, would exceed that at once with this many rows, while a plan that
    // reads fewer is accepted.
    EXPECT_LE(leituras(QStringLiteral("VIEWLIQ")) - antes, liquidacoes);
    const QString nome = QStringLiteral("RemessaAnulacaoDeLiquidacaoDeEmpenho.xml");
    // The records of the 'DA' annulment carry the number of the commitment it annuls, 15, and not
    // its own number 10.
    EXPECT_EQ(elementos(nome, QStringLiteral("NumeroEmpenho")),
        QStringList({ QStringLiteral("15"), QStringLiteral("15"), QStringLiteral("15") }));
    // The first 1 is the liquidation annulled by the row of -200. The following 1 and 2 are the
    // two liquidation rows of commitment 15, since the row of -200 counts as one of them, with
    // NUMSUB 2.
    EXPECT_EQ(elementos(nome, QStringLiteral("NumeroLiquidacaoEmpenho")),
        QStringList({ QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2") }));
    // The 30.00 of the 'DA' annulment is repeated in full for both liquidations and not divided
    // between them. As with the 200.00, the stored minus sign is dropped.
    EXPECT_EQ(elementos(nome, QStringLiteral("Valor")),
        QStringList({ QStringLiteral("200.00"), QStringLiteral("30.00"), QStringLiteral("30.00") }));
}
