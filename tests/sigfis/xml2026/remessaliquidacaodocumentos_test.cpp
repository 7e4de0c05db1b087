/*
 * Generates the month's liquidation files from a database filled with near-duplicate rows and
 * compares them with expected XML text, expected error messages and, for the per diems, a schema.
 * The fixture loads the rows, marks five files and generates March before the body of a test runs,
 * so the first five tests just read what is already there. The last two change the data and have
 * to generate again before they read, because a file shows the rows as they were when it was
 * written. The last one also counts how many commitment rows the generation reads.
 */
#include "courtschema.h"
#include "despesateste.h"

// Liquidations of March by document: commitment 100 with invoices (two equal rows, a zero-numbered and a zero
// invoice), a receipt without attestor, an "other" document that is a registered fiscal document, a loose payroll;
// the payroll commitment 101; the per-diem commitment 102 with its travel request; the advance commitment 103.
// Each commitment has a second row, on another budget line or with another credit account, which no record takes:
// a liquidation counts once, through its commitment's first row. Database 2 has the look-alike liquidation 1 of
// commitment 100 with an invoice and a trip of request 7, its receipt 2 with an invoice and a registered fiscal
// document, and its payroll 3, and its advance liquidation 1 of commitment 103 with a creditor 12 of its own; the
// chamber's commitment 104 (a per diem, a receipt, an invoice and a payroll) belongs to unit 1001 in database 2's
// entity register.
class RemessaLiquidacaoDocumentos : public DespesaTeste
{
protected:
    // GoogleTest builds a new fixture object and calls this before each test, so the whole script
    // and one full generation of March are paid for per test. A row added here shows up in the
    // expected texts of all the tests that read its file; data for a single test is better loaded
    // inside that test, as the last two do.
    void SetUp() override
    {
        DespesaTeste::SetUp();
        // The foreign rows carry values that no expected text contains, such as 999, 333, 444, 777
        // and 888, so a query that forgets the DB column shows at once where its row came from.
        // Several of them stand before their twins of database 1, so that taking the first match
        // without DB would tend to pick the wrong one. Keys are unique per table across both
        // databases, so a new row needs a free number. ASCII_CHAR(13) and ASCII_CHAR(10) put real
        // line breaks into PRODU, which the payroll and advance files must write without them.
        carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (9, 2, 100, '15', 1, 9, 10, '10.01.2026', 'OR', 999, '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (1, 1, 100, '15', 1, 1, 10, '10.01.2026', 'OR', 5000, '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, BALCO_CREDITO) VALUES (2, 1, 101, '16', 2, 2, 11, '02.02.2026', 'GL', 3000, '3.1.90.11.00', '211110102');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (3, 1, 102, '17', 4, 4, 11, '01.03.2026', 'GL', 450, '3.3.90.14.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (4, 1, 103, '18', 1, 1, 12, '01.03.2026', 'AD', 900, '3.3.90.30.00');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONTE_STN, COMPFR_STN, DOTAC, EXTRA)
VALUES (5, 1, 5, 1, '02', '02', '01', '020200', '10', '301', '0002', '1001', '3.3.90.14.00', 1, '3', '3', '90', '14', '00', '1.600.0000', NULL, 1000, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (5, 1, 100, '15', 2, 2, 10, '20.02.2026', 'OR', 200, '4.4.90.51.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, BALCO_CREDITO) VALUES (6, 1, 101, '16', 2, 2, 11, '27.02.2026', 'GL', 500, '3.1.90.11.00', NULL);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (7, 1, 102, '17', 5, 5, 11, '02.03.2026', 'GL', 50, '3.3.90.14.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (8, 1, 103, '18', 1, 1, 12, '02.03.2026', 'AD', 100, '3.3.90.30.00');

INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC, IDSOLIC) VALUES (9, 2, 9, 100, 1, '10.03.2026', NULL, 999, 'NOTA FISCAL', 7);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC) VALUES (19, 2, 9, 100, 2, '15.03.2026', NULL, 333, 'RECIBO');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC) VALUES (20, 2, 9, 100, 3, '18.03.2026', NULL, 444, 'FOLHA DE PAGAMENTO');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC, PRODU) VALUES (1, 1, 1, 100, 1, '10.03.2026', '12.03.2026', 1000, 'NOTA FISCAL', 'Material');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC) VALUES (2, 1, 1, 100, 2, '15.03.2026', NULL, 300, 'RECIBO');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC) VALUES (3, 1, 1, 100, 3, '16.03.2026', NULL, 200, 'OUTROS');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC) VALUES (5, 1, 1, 100, 5, '21.03.2026', NULL, 150, 'FOLHA AVULSA');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC, PRODU) VALUES (4, 1, 2, 101, 1, '20.03.2026', NULL, 2000, 'FOLHA DE PAGAMENTO', 'Folha de' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'março');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC, IDSOLIC) VALUES (6, 1, 3, 102, 1, '22.03.2026', NULL, 450, 'DIÁRIA', 7);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, PROC, CODPER, LOGIN_NUMERO, PRODU) VALUES (7, 1, 4, 103, 1, '05.03.2026', 800, 'ADIANTAMENTO', '123/2026', 1, 7, 'Despesas' || ASCII_CHAR(10) || ' miúdas');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, PROC, CODPER, LOGIN_NUMERO) VALUES (8, 1, 4, 103, 2, '06.03.2026', 100, 'ADIANTAMENTO', '124/2026', NULL, 8);
INSERT INTO VIEWLIQ_DOCFISCAL (PK_VIEWLIQ_DOCFISCAL, DB, PKEMP, NUMSUB) VALUES (9, 2, 100, 2);
INSERT INTO VIEWLIQ_DOCFISCAL (PK_VIEWLIQ_DOCFISCAL, DB, PKEMP, NUMSUB) VALUES (1, 1, 100, 3);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, DT_PREST_AD) VALUES (1, 1, 7, 103, 1, 1, '04.04.2026');

INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (9, 2, 100, 1, '999', '9', '09.03.2026', 999);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (19, 2, 100, 2, '998', '9', '15.03.2026', 333);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (1, 1, 100, 1, '000123', '1', '09.03.2026', 600);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (2, 1, 100, 1, '000124', '1', '09.03.2026', 400);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (3, 1, 100, 1, '000124', '1', '09.03.2026', 400);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (4, 1, 100, 1, '000000000000', '1', '09.03.2026', 10);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (5, 1, 100, 1, '000125', '1', '09.03.2026', 0);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (6, 1, 100, 1, NULL, '1', '09.03.2026', 10);

INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (1, 1, 100, 1, 11);
INSERT INTO VIEWLIQ_ATESTADORES (PK_VIEWLIQ_ATESTADORES, DB, PKEMP, NUMLIQ, CODIF) VALUES (2, 1, 100, 1, 12);

/* Database 2's request and per-diem liquidation of the same number, of a commitment, line and creditor of the
   same codes as this database's: none of them meets this database's request, nor is its request sent. */
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (19, 2, 11, 'SERVIDOR DA OUTRA BASE', '999.999.999-99', '02');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONTE_STN, DOTAC, EXTRA)
VALUES (19, 2, 4, 1, '02', '09', '09', '020100', '04', '122', '0001', '2001', '3.3.90.14.00', 9, '3', '3', '90', '14', '00', '1.999.0000', 1, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (19, 2, 102, '17', 4, 19, 11, '01.03.2026', 'GL', 777, '3.3.90.14.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, DTATESTO, VADEM, DOC, IDSOLIC) VALUES (29, 2, 19, 102, 1, '22.03.2026', NULL, 777, 'DIÁRIA', 7);
INSERT INTO ADIANT_SOLICITACAO (PK_ADIANT_SOLICITACAO, DB, IDSOLIC, NUMSUB, TIPOSOLIC) VALUES (9, 2, 7, 1, 'DM');

/* The travel request of the per diems: its first member has no tax number; a domestic trip, then one abroad. */
INSERT INTO ADIANT_SOLICITACAO (PK_ADIANT_SOLICITACAO, DB, IDSOLIC, NUMSUB, TIPOSOLIC, FINALIDADE) VALUES (1, 1, 7, 1, 'DM', NULL);
INSERT INTO ADIANT_SOLIC_INTEG (PK_ADIANT_SOLIC_INTEG, DB, IDSOLIC, CPF, NOME) VALUES (1, 1, 7, NULL, 'PEDRO ALVES');
INSERT INTO ADIANT_SOLIC_INTEG (PK_ADIANT_SOLIC_INTEG, DB, IDSOLIC, CPF, NOME) VALUES (2, 1, 7, '321.321.321-32', 'SEGUNDO MEMBRO');
INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, DB, IDSOLIC, DTSAIDA, DTCHEGADA, UFDESTINO, DESTINO, PAIS_DESTINO, DESTINO_EXTERIOR) VALUES (9, 2, 7, '20.02.2026', '30.03.2026', 'RJ', 'RIO DE JANEIRO', 'BRASIL', 'N');
INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, DB, IDSOLIC, DTSAIDA, DTCHEGADA, UFDESTINO, DESTINO, PAIS_DESTINO, DESTINO_EXTERIOR) VALUES (1, 1, 7, '01.03.2026', '03.03.2026', 'SP', 'SÃO PAULO', 'BRASIL', 'N');
INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, DB, IDSOLIC, DTSAIDA, DTCHEGADA, UFDESTINO, DESTINO, PAIS_DESTINO, DESTINO_EXTERIOR) VALUES (2, 1, 7, '04.03.2026', '06.03.2026', NULL, 'BUENOS AIRES', 'ARGENTINA', 'S');
INSERT INTO ADIANT_SOLIC_DESPESA (PK_ADIANT_SOLIC_DESPESA, DB, IDSOLIC, QUANT) VALUES (1, 1, 7, 2.5);
INSERT INTO ADIANT_SOLIC_DESPESA (PK_ADIANT_SOLIC_DESPESA, DB, IDSOLIC, QUANT) VALUES (2, 1, 7, -1);
INSERT INTO ADIANT_SOLIC_DESPESA (PK_ADIANT_SOLIC_DESPESA, DB, IDSOLIC, QUANT) VALUES (9, 2, 7, 4);

/* The chamber's per-diem commitment 104 with a per diem of request 8, a receipt, an invoice and a payroll: in
   database 2 the chamber's
   entity number is registered under managing unit 1001, which must not bring them into this unit's files. */
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (9, 2, 2, 'CÂMARA DA OUTRA BASE', '1001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONTE_STN, DOTAC, EXTRA)
VALUES (6, 1, 6, 2, '01', '01', '01', '010100', '01', '031', '0009', '2009', '3.3.90.14.00', 1, '3', '3', '90', '14', '00', '1.500.0000', 1000, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (10, 1, 104, '19', 6, 6, 11, '02.03.2026', 'GL', 500, '3.3.90.14.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, IDSOLIC) VALUES (10, 1, 10, 104, 1, '23.03.2026', 300, 'DIÁRIA', 8);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (11, 1, 10, 104, 2, '24.03.2026', 200, 'RECIBO');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (42, 1, 10, 104, 3, '25.03.2026', 100, 'NOTA FISCAL');
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (7, 1, 104, 3, '000777', '1', '25.03.2026', 100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (43, 1, 10, 104, 4, '26.03.2026', 120, 'FOLHA DE PAGAMENTO');
INSERT INTO ADIANT_SOLICITACAO (PK_ADIANT_SOLICITACAO, DB, IDSOLIC, NUMSUB, TIPOSOLIC) VALUES (2, 1, 8, 1, 'DM');

/* Database 2's advance commitment 103 with its liquidation 1 and its creditor 12. */
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (29, 2, 12, 'FAVORECIDO DA OUTRA BASE', '999.999.999-98', '02');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (39, 2, 103, '18', 1, 9, 12, '01.03.2026', 'AD', 888, '3.3.90.30.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC, PROC) VALUES (39, 2, 39, 103, 1, '05.03.2026', 888, 'ADIANTAMENTO', '999/2026');
COMMIT;
)"));
        // The marks are the upper-case file names, while the tests open the files under their
        // mixed-case names. The same upper-case names stand at the start of the error messages,
        // which is what lets a test pick out its own messages with a filter.
        view.marcados = { QStringLiteral("REMESSALIQUIDACAOEMPENHONOTAFISCAL.XML"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHOFOLHAPAGAMENTO.XML"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHODIARIA.XML"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHODOCUMENTODIVERSO.XML"),
            QStringLiteral("REMESSALIQUIDACAOEMPENHOADIANTAMENTO.XML") };
        // The month goes in as two digits. This call must come after both the data and the marks,
        // since it is what turns them into files and messages; a later change of either has no
        // effect until the next call.
        gera(QStringLiteral("03"));
    }
};

// One record per distinct invoice, each with the liquidation's attesting persons; a missing tax number is
// zero-filled and reported once for the liquidation.
TEST_F(RemessaLiquidacaoDocumentos, Invoices)
{
    // The attestor block is the same for both invoices because attestors hang on the liquidation,
    // not on the invoice: rows 11 and 12 of VIEWLIQ_ATESTADORES name commitment 100 and
    // liquidation 1. Identificador here repeats the number of the enclosing record and does not
    // count the attestors, so both show 1 in the first invoice and 2 in the second. The second
    // person has no tax number, which gives eleven zeros and not an empty element.
    const char *const atestadores[] = {
        "\t\t\t<Atestadores>",
        "\t\t\t\t<Atestador>",
        "\t\t\t\t\t<Identificador>%1</Identificador>",
        "\t\t\t\t\t<NomeAtestador>MARIA DA SILVA</NomeAtestador>",
        "\t\t\t\t\t<CPF>12345678901</CPF>",
        "\t\t\t\t</Atestador>",
        "\t\t\t\t<Atestador>",
        "\t\t\t\t\t<Identificador>%1</Identificador>",
        "\t\t\t\t\t<NomeAtestador>JOSÉ SEM CPF</NomeAtestador>",
        "\t\t\t\t\t<CPF>00000000000</CPF>",
        "\t\t\t\t</Atestador>",
        "\t\t\t</Atestadores>",
    };
    // Builds the expected record of one invoice of liquidation 1. The three parameters are all
    // that differs between the two invoices; the rest comes from the commitment, the liquidation
    // or columns that are equal in both NOTA rows. Number and value are passed as text so that
    // leading zeros and the two decimals are compared exactly as written.
    const auto nota = [&](int identificador, const char *numero, const char *valor) {
        // NumeroEmpenho is 15, the NEMPG of the commitment, not its key 100. Data is the invoice's
        // own DTLAN of 9 March and not the liquidation's date of 10 March, so the two cannot be
        // confused unnoticed.
        QString texto = linhas({ "\t\t<LiquidacaoEmpenhoNotaFiscal>", "\t\t\t<Identificador>%1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>", "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>", "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>", "\t\t\t<DANFE>false</DANFE>",
            "\t\t\t<ChaveDANFE></ChaveDANFE>", "\t\t\t<NumeroNF>%2</NumeroNF>", "\t\t\t<Serie>1</Serie>",
            "\t\t\t<Data>2026-03-09</Data>", "\t\t\t<Valor>%3</Valor>" });
        // The lines are UTF-8 in the source and one name has an accented letter, so they go
        // through fromUtf8. Each line gets a carriage return and a line feed, because the
        // comparison covers line ends too.
        for (const char *linha : atestadores)
            texto += QString::fromUtf8(linha) + u"\r\n"_qs;
        // The attestation date is the liquidation's DTATESTO of 12 March. It differs from the
        // invoice date and from the liquidation date, which makes a mix-up of the three columns
        // visible.
        texto += linhas({ "\t\t\t<DataAtestacao>2026-03-12</DataAtestacao>",
            "\t\t\t<AnoLiquidacaoEmpenho>2026</AnoLiquidacaoEmpenho>", "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoEmpenhoNotaFiscal>" });
        // The first arg replaces %1 in all three places where it stands, the record's own number
        // and the two attestors'. The second takes number and value together, so %2 and %3 are
        // filled in one pass and neither value can be read as a marker. For nota(2, "000124",
        // "400.00") this gives 2, 2, 2, then 000124 and 400.00.
        return texto.arg(identificador).arg(QString::fromUtf8(numero), QString::fromUtf8(valor));
    };
    // Of the six invoice rows of liquidation 1 two records remain. 000123 gives 600.00; the two
    // equal rows of 000124 give 400.00 once; the row numbered with zeros, the one of value 0 and
    // the one whose number is null give nothing. What is left adds up to the liquidation's 1000.
    // The numbers run 1, 2 without a gap, so a dropped row must not use one up. Invoices 999 and
    // 998 of database 2 and 000777 of the chamber must stay out as well.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoNotaFiscal.xml")),
        linhas({ "<RemessaLiquidacaoEmpenhoNotaFiscal xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<LiquidacoesEmpenhoNotasFiscais>" })
            + nota(1, "000123", "600.00") + nota(2, "000124", "400.00")
            + linhas({ "\t</LiquidacoesEmpenhoNotasFiscais>", "</RemessaLiquidacaoEmpenhoNotaFiscal>" }));
    // One message is expected although two invoices carry the same attestor, so the check must not
    // run once per invoice. The text is compared to the letter, with the carriage return after the
    // first sentence and the blank at the end. The filter leaves aside the messages of the other
    // files, such as the missing attestor of the receipt.
    EXPECT_EQ(erros().filter(QStringLiteral("NOTAFISCAL")),
        QStringList({ QStringLiteral("REMESSALIQUIDACAOEMPENHONOTAFISCAL.XML | VAZIO | CPF do Responsável pelo Atesto"
                                     " não foi informado no cadastro de fornecedores. \rFornececor nº 12, Nome"
                                     " Fornececor JOSÉ SEM CPF, Liquidação nº 1, Empenho nº 15, Verifique! ") }));
}

// Personnel expenditure and documents naming a payroll; the credit account gives the payroll type.
TEST_F(RemessaLiquidacaoDocumentos, Payroll)
{
    // The text is kept in a variable because three checks share it: the beginning with the first
    // record, the end with the last one, and the number of records between them.
    const QString texto = arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoFolhaPagamento.xml"));
    // The personnel commitment 101 comes first although its liquidation was inserted after the
    // loose payroll. Credit account 211110102 gives payroll type 2; the commitment's second row
    // has no account, so joining by the commitment number instead of the linked row would bring in
    // a second record. The line break in PRODU is removed without a blank in its place, so "Folha
    // de" and "março" run together. The payroll number is the liquidation number, here 1, not the
    // key 4. The root declares no xsi namespace, unlike that of the per diems.
    EXPECT_TRUE(texto.startsWith(linhas({
        "<RemessaLiquidacaoEmpenhoFolhaPagamento>",
        "\t<LiquidacoesEmpenhoFolhasPagamentos>",
        "\t\t<LiquidacaoEmpenhoFolhaPagamento>",
        "\t\t\t<Identificador>1</Identificador>",
        "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
        "\t\t\t<NumeroEmpenho>16</NumeroEmpenho>",
        "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
        "\t\t\t<Competencia>202603</Competencia>",
        "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
        "\t\t\t<NumeroFolhaPagamento>1</NumeroFolhaPagamento>",
        "\t\t\t<AnoReferencia>2026</AnoReferencia>",
        "\t\t\t<MesReferencia>03</MesReferencia>",
        "\t\t\t<Valor>2000.00</Valor>",
        "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
        "\t\t\t<Objeto>Folha demarço</Objeto>",
        "\t\t\t<CodigoOrgao>0202</CodigoOrgao>",
        "\t\t\t<CodigoUnidadeOrcamentaria>0200</CodigoUnidadeOrcamentaria>",
        "\t\t\t<CodigoUnidadeGestoraResponsavel>1001</CodigoUnidadeGestoraResponsavel>",
        "\t\t\t<CodigoTipoFolhaPagamento>2</CodigoTipoFolhaPagamento>",
        "\t\t</LiquidacaoEmpenhoFolhaPagamento>",
    }))) << texto.toStdString();
    // The comparison begins at the liquidation number, so the first lines of this record are not
    // checked. Its commitment 100 is for goods, so liquidation 5 gets in through its document
    // name, FOLHA AVULSA. The commitment has no credit account, which gives type 1, and a null
    // PRODU gives an empty Objeto and not a missing element.
    EXPECT_TRUE(texto.endsWith(linhas({
        "\t\t\t<NumeroLiquidacaoEmpenho>5</NumeroLiquidacaoEmpenho>",
        "\t\t\t<NumeroFolhaPagamento>5</NumeroFolhaPagamento>",
        "\t\t\t<AnoReferencia>2026</AnoReferencia>",
        "\t\t\t<MesReferencia>03</MesReferencia>",
        "\t\t\t<Valor>150.00</Valor>",
        "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
        "\t\t\t<Objeto></Objeto>",
        "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
        "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
        "\t\t\t<CodigoUnidadeGestoraResponsavel>1001</CodigoUnidadeGestoraResponsavel>",
        "\t\t\t<CodigoTipoFolhaPagamento>1</CodigoTipoFolhaPagamento>",
        "\t\t</LiquidacaoEmpenhoFolhaPagamento>",
        "\t</LiquidacoesEmpenhoFolhasPagamentos>",
        "</RemessaLiquidacaoEmpenhoFolhaPagamento>",
    }))) << texto.toStdString();
    // The two checks above would both pass with extra records in the middle, and this one rules
    // them out. With its angle brackets the searched text matches the opening tag alone, not the
    // closing tag or the plural element around the records. Candidates that must not count are the
    // chamber's payroll of 120, database 2's of 444 and repeats through second commitment rows.
    EXPECT_EQ(texto.count(QStringLiteral("<LiquidacaoEmpenhoFolhaPagamento>")), 2);
}

// The traveller falls back to the creditor's tax number but keeps the first member's name; departure of the
// earliest trip, arrival and destination of the last one, abroad: indicator 0 and the state nil; days summed over
// positive quantities. The file is one the court's schema accepts.
TEST_F(RemessaLiquidacaoDocumentos, PerDiems)
{
    // Name and tax number come from different people here: the first member has no tax number, so
    // that of creditor 11 is written, and the second member's 321.321.321-32 is not used. The days
    // are 2.5, since the quantity -1 is skipped; adding it would give 1.5, and database 2's 4 days
    // would give 6.5. The dates run from the first trip's 1 March to the second trip's 6 March;
    // database 2's trip of the same request would stretch them to 20 February and 30 March. A null
    // FINALIDADE gives the fixed text NAO ESPECIFICADO.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoDiaria.xml")),
        linhas({
            "<RemessaLiquidacaoEmpenhoDiaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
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
            "\t\t\t<Nome>PEDRO ALVES</Nome>",
            "\t\t\t<Valor>450.00</Valor>",
            "\t\t\t<QuantidadeDiarias>2.5</QuantidadeDiarias>",
            "\t\t\t<DataSaida>2026-03-01</DataSaida>",
            "\t\t\t<DataRetorno>2026-03-06</DataRetorno>",
            "\t\t\t<IndicadorDestino>0</IndicadorDestino>",
            "\t\t\t<EstadoDestino xsi:nil=\"true\"></EstadoDestino>",
            "\t\t\t<CidadeDestino>BUENOS AIRES</CidadeDestino>",
            "\t\t\t<PaisDestino>ARGENTINA</PaisDestino>",
            "\t\t\t<ObjetoDiaria>NAO ESPECIFICADO</ObjetoDiaria>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoEmpenhoDiaria>",
            "\t</LiquidacoesEmpenhoDiarias>",
            "</RemessaLiquidacaoEmpenhoDiaria>",
        }));
    // Checks the file on disk, not the text read above. The result is a list of messages compared
    // with an empty list, so a failing test prints what the schema rejected. It covers what a text
    // comparison cannot show, for instance that an empty state marked nil is valid at that place.
    EXPECT_EQ(testsupport::validateAgainstSchema(saida() + QStringLiteral("RemessaLiquidacaoEmpenhoDiaria.xml"),
                  testsupport::courtSchema(QStringLiteral("v2026"), QStringLiteral("LiquidacaoEmpenhoDiaria"))),
        QStringList());
}

// A receipt without attestor; the "other" document registered as a fiscal document is left out.
TEST_F(RemessaLiquidacaoDocumentos, SundryDocuments)
{
    // The receipt is written under its liquidation number 2, not under invoice 998, which database
    // 2 holds for the same commitment and liquidation. Database 2 also registers that liquidation
    // as a fiscal document; without the DB condition the receipt would be left out and the file
    // would have no record. DTATESTO is null, so the attestation date falls back to the
    // liquidation date of 15 March. The missing attestor still needs its enclosing element, with
    // one nil entry inside. The two blanks in the creditor's name are part of the expected text.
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
            "\t\t\t<NumeroLiquidacaoEmpenho>2</NumeroLiquidacaoEmpenho>",
            "\t\t\t<NumeroDocumento>2</NumeroDocumento>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<DataEmissao>2026-03-15</DataEmissao>",
            "\t\t\t<Valor>300.00</Valor>",
            "\t\t\t<CpfCnpjNifEmitente>12345678000190</CpfCnpjNifEmitente>",
            "\t\t\t<NaturezaEmitente>1</NaturezaEmitente>",
            "\t\t\t<Nome>COMERCIAL ALFA  FILHOS LTDA</Nome>",
            "\t\t\t<Atestadores>",
            "\t\t\t\t<Atestador xsi:nil=\"true\"></Atestador>",
            "\t\t\t</Atestadores>",
            "\t\t\t<DataAtestacao>2026-03-15</DataAtestacao>",
            "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<FornecedorEstrangeiro>Nao</FornecedorEstrangeiro>",
            "\t\t</LiquidacaoEmpenhoDocumentoDiverso>",
            "\t</LiquidacoesEmpenhoDocumentosDiversos>",
            "</RemessaLiquidacaoEmpenhoDocumentoDiverso>",
        }));
    // The message names the commitment by its number 15, not by its key 100. Liquidation 3 has no
    // attestor either, yet nothing is reported for it, so the check must apply to the documents
    // that are written and not to those left out. The same holds for the chamber's receipt.
    EXPECT_EQ(erros().filter(QStringLiteral("DOCUMENTODIVERSO")),
        QStringList({ QStringLiteral("REMESSALIQUIDACAOEMPENHODOCUMENTODIVERSO.XML | VAZIO | Responsável pelo Atesto"
                                     " não foi informado na liquidação nº2 do empenho nº 15, Verifique! ") }));
}

// The responsible person, the user who entered the liquidation and the rendering date; without them the
// entity's authoriser, blanks and the liquidation's own date.
TEST_F(RemessaLiquidacaoDocumentos, Advances)
{
    // Liquidation 1 has all three sources: person 1, user 7 and a DESSUB row that points to its
    // key 7 and gives the limit of 4 April. Liquidation 2 has no person, its user 8 yields no
    // name, and it has no DESSUB row, so its limit is its own date, 6 March. A missing tax number
    // of the user is written as blanks, while the missing name gives an empty element. In
    // Finalidade the line feed goes and the blank after it stays, hence "Despesas miúdas" with a
    // single blank. Database 2's liquidation with 888 and process 999/2026 must not appear.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoAdiantamento.xml")),
        linhas({
            "<RemessaLiquidacaoEmpenhoAdiantamento>",
            "\t<LiquidacoesEmpenhoAdiantamentos>",
            "\t\t<LiquidacaoEmpenhoAdiantamento>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>18</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CpfResponsavel>22233344455</CpfResponsavel>",
            "\t\t\t<CpfServidor>32165498700</CpfServidor>",
            "\t\t\t<NomeServidor>ANA PAULA</NomeServidor>",
            "\t\t\t<NumeroProcessoAdministrativo>123/2026</NumeroProcessoAdministrativo>",
            "\t\t\t<ValorConcedido>800.00</ValorConcedido>",
            "\t\t\t<DataConcessao>2026-03-05</DataConcessao>",
            "\t\t\t<DataLimite>2026-04-04</DataLimite>",
            "\t\t\t<Finalidade>Despesas miúdas</Finalidade>",
            "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoEmpenhoAdiantamento>",
            "\t\t<LiquidacaoEmpenhoAdiantamento>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>18</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<NumeroLiquidacaoEmpenho>2</NumeroLiquidacaoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<CpfResponsavel>98765432100</CpfResponsavel>",
            "\t\t\t<CpfServidor>           </CpfServidor>",
            "\t\t\t<NomeServidor></NomeServidor>",
            "\t\t\t<NumeroProcessoAdministrativo>124/2026</NumeroProcessoAdministrativo>",
            "\t\t\t<ValorConcedido>100.00</ValorConcedido>",
            "\t\t\t<DataConcessao>2026-03-06</DataConcessao>",
            "\t\t\t<DataLimite>2026-03-06</DataLimite>",
            "\t\t\t<Finalidade></Finalidade>",
            "\t\t\t<AnoLiquidacaoDeEmpenho>2026</AnoLiquidacaoDeEmpenho>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</LiquidacaoEmpenhoAdiantamento>",
            "\t</LiquidacoesEmpenhoAdiantamentos>",
            "</RemessaLiquidacaoEmpenhoAdiantamento>",
        }));
}

// A last trip inside the country names its state and city and Brazil; trips without dates give the empty date of
// the file.
TEST_F(RemessaLiquidacaoDocumentos, DomesticTripAndTripsWithoutDates)
{
    // The second trip becomes the domestic one while the first still goes to SP, so MG in the file
    // shows that the last trip decides. The country is set to null on purpose: BRASIL then has to
    // come from the trip being domestic, not from the column.
    carrega(
        QStringLiteral("UPDATE ADIANT_SOLIC_VIAGEM SET DESTINO_EXTERIOR = 'N', UFDESTINO = 'MG',"
                       " DESTINO = 'BELO HORIZONTE', PAIS_DESTINO = NULL WHERE PK_ADIANT_SOLIC_VIAGEM = 2; COMMIT;"));
    // The fixture's generation ran before the update, and its file still has Buenos Aires. Without
    // this second run the check below would read the old text.
    gera(QStringLiteral("03"));
    // The six lines must follow one another in this order. The dates are included to show that the
    // change of destination leaves the first departure and the last return alone.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoDiaria.xml"))
                    .contains(linhas({
                        "\t\t\t<DataSaida>2026-03-01</DataSaida>",
                        "\t\t\t<DataRetorno>2026-03-06</DataRetorno>",
                        "\t\t\t<IndicadorDestino>1</IndicadorDestino>",
                        "\t\t\t<EstadoDestino>MG</EstadoDestino>",
                        "\t\t\t<CidadeDestino>BELO HORIZONTE</CidadeDestino>",
                        "\t\t\t<PaisDestino>BRASIL</PaisDestino>",
                    })));

    // The update is confined to database 1 so that database 2's trip of request 7 keeps its dates;
    // if that trip were used, 20 February and 30 March would appear instead of the empty date. The
    // change of the destination made above still holds at this point.
    carrega(QStringLiteral("UPDATE ADIANT_SOLIC_VIAGEM SET DTSAIDA = NULL, DTCHEGADA = NULL WHERE DB = 1; COMMIT;"));
    gera(QStringLiteral("03"));
    // Without dates the record is still written, and both elements carry 1899-12-31 instead of
    // being empty or nil.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaLiquidacaoEmpenhoDiaria.xml"))
                    .contains(linhas({
                        "\t\t\t<DataSaida>1899-12-31</DataSaida>",
                        "\t\t\t<DataRetorno>1899-12-31</DataRetorno>",
                    })));
}

// The advances of the month start from the month's liquidations, not from every commitment of the year, and keep
// the stored order of their commitments: commitment 106's liquidation, stored before 105's, comes after it.
TEST_F(RemessaLiquidacaoDocumentos, AdvancesAreReadFromTheMonthInTheOrderOfTheirCommitments)
{
    // Commitments 105 and 106, numbered 21 and 22, get their liquidations in reverse order, and
    // 106's is also dated a day earlier, so sorting by the liquidations' storage or by date would
    // put 22 before 21. The bulk rows multiply RDB$TYPES by 8 to make many advance commitments
    // with the same budget line and creditor. Their dates run from 1 April to 17 October 2026 and
    // their liquidations follow three days later, so they belong to the year but none falls in
    // March. Keys above 1000 let the second insert pick out exactly these rows.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (11, 1, 105, '21', 1, 1, 12, '03.03.2026', 'AD', 70, '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (12, 1, 106, '22', 1, 1, 12, '03.03.2026', 'AD', 60, '3.3.90.30.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (12, 1, 12, 106, 1, '07.03.2026', 60, 'ADIANTAMENTO');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (13, 1, 11, 105, 1, '08.03.2026', 70, 'ADIANTAMENTO');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC)
SELECT 1000 + T.N, 1, 1000 + T.N, 1000 + T.N, 1, 1, 12, DATE '2026-04-01' + MOD(T.N, 200), 'AD', 10, '3.3.90.30.00'
FROM (SELECT ROW_NUMBER() OVER () AS N FROM RDB$TYPES A CROSS JOIN (SELECT FIRST 8 1 AS X FROM RDB$TYPES) B) T;
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC)
SELECT PK_DESPES, 1, PK_DESPES, PKEMP, 1, DATAE + 3, 10, 'ADIANTAMENTO' FROM DESPES WHERE PK_DESPES > 1000;
COMMIT;
)"));
    // Firebird does not refresh the stored index statistics when rows are inserted, and its
    // optimizer chooses plans by them. This belongs after the bulk insert and before the counted
    // generation, or the plan would rest on the small table of before.
    recalculaEstatisticas();
    // With one file marked, the commitment rows read for the other four do not enter the count.
    view.marcados = { QStringLiteral("REMESSALIQUIDACAOEMPENHOADIANTAMENTO.XML") };
    // The counter already contains the fixture's generation and the inserts, so the difference is
    // what matters. It is taken right before the generation so that nothing else is counted; a
    // query on DESPES placed in between would spoil the result.
    const qint64 antes = leituras(QStringLiteral("DESPES"));
    gera(QStringLiteral("03"));

    // The bound leaves room for the few commitments of March and for some repeated lookups, but
    // lies far below the number of bulk rows. A plan that walks through the year's commitments, or
    // through the whole table, exceeds it even though the file would come out the same.
    EXPECT_LT(leituras(QStringLiteral("DESPES")) - antes, 100);
    // 18 stands twice for the two liquidations of commitment 103, then 21 and 22 follow in the
    // order of their commitments. The list is complete, so it also shows that no bulk commitment,
    // numbered from 1001 on, has slipped into March.
    EXPECT_EQ(elementos(QStringLiteral("RemessaLiquidacaoEmpenhoAdiantamento.xml"), QStringLiteral("NumeroEmpenho")),
        QStringList({ QStringLiteral("18"), QStringLiteral("18"), QStringLiteral("21"), QStringLiteral("22") }));
}
