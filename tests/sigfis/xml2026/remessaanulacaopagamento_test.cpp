/*
 * Checks the XML that reports annulled commitment payments by comparing the generated text with
 * literal lines. The shared set-up loads a commitment with its liquidation, payment and annulment;
 * a test may then add rows or settings, calls gera with the month, and reads the result by file
 * name, whole through arquivo or element by element through elementos. Rows and settings have to
 * be in place before gera, because the checks read what that run wrote. The rows of database 2
 * carry telling values such as 999, so one that slips in changes an expected text.
 */
#include "despesateste.h"

// A payment of February (order 50, sub-entry 2 of liquidation 1 of commitment 100) annulled in March by order 60
// (sub-entry 3) in two rows, one of them a bank transfer naming DESCON further on; a third annulment row whose
// cheque field begins with DESCON is left out. The commitment holds a reinforcement on another budget line. Database 2
// has the look-alike payment, annulment and account first.
class RemessaAnulacaoPagamento : public DespesaTeste
{
protected:
    void SetUp() override
    {
        // The script below fills tables it does not create and points at budget lines it does not
        // insert (FK_DESDIS 1, 2 and 9), so the base set-up has to run first.
        DespesaTeste::SetUp();
        // Rows go in parents first: DESPES, then VIEWLIQ through FK_DESPES, DESSUB through
        // FK_VIEWLIQ, and SUBORD, which ties a sub-entry to its ORDPAG. RATEIO_PAGAMENTO has no
        // such key; it matches on PKEMP, NUMSUB, ORDPG and ORDPGSEQ, so those four must agree with
        // the other rows when one is edited. NUMSUBA = 2 on sub-entry 3 names the sub-entry it
        // annuls. 'TED DESCON' holds the word further on and 'DESCONTO' begins with it, which is
        // the difference the expected amounts rest on. The closing COMMIT makes the rows visible
        // to other transactions.
        carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (9, 2, 100, '15', 1, 9, 10, '10.01.2026', 'OR', 9999, '3.3.90.30.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (9, 2, 9, 100, 1, '10.02.2026', 999, 'OUTRA BASE');
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, PRODU, LOGIN_NUMERO) VALUES (9, 2, 50, 7, '15.02.2026', 'Outra base', 7);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, PRODU, LOGIN_NUMERO) VALUES (19, 2, 60, 8, '10.03.2026', 'Outra base', 7);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (19, 2, 9, 100, 2, 1, NULL);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (20, 2, 9, 100, 3, 1, 2);
INSERT INTO SUBORD (PK_SUBORD, DB, FK_DESSUB, FK_ORDPAG) VALUES (9, 2, 19, 9);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (9, 2, 1, 100, 3, 60, 8, '10.03.2026', -999, NULL, '1234', '1');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (9, 2, '1234', '1');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, AGENCIA, CONTA, CONTAC, TIPOCONTABANCARIA_MA) VALUES (9, 2, 1, '999', '9999-9', '1234', '99999-9', '1');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (1, 1, 100, '15', 1, 1, 10, '10.01.2026', 'OR', 5000, '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (3, 1, 100, '15', 2, 2, 10, '20.02.2026', 'OR', 700, '4.4.90.51.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (1, 1, 1, 100, 1, '10.02.2026', 1000, 'NOTA FISCAL');
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, PRODU, LOGIN_NUMERO) VALUES (1, 1, 50, 7, '15.02.2026', 'Pagamento', 7);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, PRODU, LOGIN_NUMERO) VALUES (2, 1, 60, 8, '10.03.2026', 'Devolução' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'ao banco', 7);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (10, 1, 1, 100, 2, 1, NULL);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (11, 1, 1, 100, 3, 1, 2);
INSERT INTO SUBORD (PK_SUBORD, DB, FK_DESSUB, FK_ORDPAG) VALUES (1, 1, 10, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (1, 1, 1, 100, 3, 60, 8, '10.03.2026', -120, NULL, '1234', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (2, 1, 1, 100, 3, 60, 8, '10.03.2026', -30, 'TED DESCON', '1234', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (3, 1, 1, 100, 3, 61, 9, '11.03.2026', -40, 'DESCONTO', '1234', '1');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (1, 1, '1234', '1');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, AGENCIA, CONTA, CONTAC, TIPOCONTABANCARIA_MA) VALUES (1, 1, 1, '001', '1234-5', '1234', '12345-6', NULL);
COMMIT;
)"));
        // Selects this one file for every test of the class; the name is in capitals here, while
        // the checks read the file under its mixed-case name.
        view.marcados = { QStringLiteral("REMESSAANULACAOPAGAMENTODEEMPENHO.XML") };
    }
};

// The annulment sums both rows; its liquidation and account leave out the transfer that names DESCON; the
// justification keeps its line break; the account without type is nil.
TEST_F(RemessaAnulacaoPagamento, AnnulmentWithLiquidationsAndAccounts)
{
    // March is the month of the annulment, not of the payment it undoes; that one is dated 15
    // February.
    gera(QStringLiteral("03"));

    // Valor is 120 + 30 = 150.00, the stored negative amounts with the sign turned, while the
    // liquidation and its account show 120.00. Numbers 7 and 8 are the ORDPGSEQ of orders 50 and
    // 60, not the order numbers themselves. Order 50 is reached from sub-entry 3 through NUMSUBA
    // to sub-entry 2 and its SUBORD row. Since the whole text is compared, the 'DESCONTO' row of
    // -40 would fail the test by appearing anywhere. The justification takes two entries of the
    // list because its stored carriage return and line feed equal a line end of the file.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoPagamentoDeEmpenho.xml")),
        linhas({
            "<RemessaAnulacaoPagamentoDeEmpenho xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<AnulacoesDePagamentosDeEmpenhos>",
            "\t\t<AnulacaoPagamentoDeEmpenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroNotaPagamento>7</NumeroNotaPagamento>",
            "\t\t\t<AnoNotaPagamento>2026</AnoNotaPagamento>",
            "\t\t\t<NumeroAnulacaoPagamento>8</NumeroAnulacaoPagamento>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<DataAnulacao>2026-03-10</DataAnulacao>",
            "\t\t\t<CpfResponsavel>32165498700</CpfResponsavel>",
            "\t\t\t<Justificativa>Devolução",
            "ao banco</Justificativa>",
            "\t\t\t<Valor>150.00</Valor>",
            "\t\t\t<LiquidacaoPagamentoDeEmpenhoAnulacao>",
            "\t\t\t\t<LiquidacaoPagamentoDeEmpenhoAnulacao>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t\t\t<AnoLiquidacaoEmpenho>2026</AnoLiquidacaoEmpenho>",
            "\t\t\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t\t\t<ValorPagamentoLiquidacao>120.00</ValorPagamentoLiquidacao>",
            "\t\t\t\t\t<ContasPagadorasAnulacao>",
            "\t\t\t\t\t\t<ContaPagadoraAnulacao>",
            "\t\t\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t\t\t<ValorContaPagadora>120.00</ValorContaPagadora>",
            "\t\t\t\t\t\t\t<Banco>001</Banco>",
            "\t\t\t\t\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t\t\t\t\t<ContaBancaria>1234</ContaBancaria>",
            "\t\t\t\t\t\t\t<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>",
            "\t\t\t\t\t\t</ContaPagadoraAnulacao>",
            "\t\t\t\t\t</ContasPagadorasAnulacao>",
            "\t\t\t\t</LiquidacaoPagamentoDeEmpenhoAnulacao>",
            "\t\t\t</LiquidacaoPagamentoDeEmpenhoAnulacao>",
            "\t\t</AnulacaoPagamentoDeEmpenho>",
            "\t</AnulacoesDePagamentosDeEmpenhos>",
            "</RemessaAnulacaoPagamentoDeEmpenho>",
        }));
}

// A payment of a 'DA' commitment of two rows, without its own order sequence, names the annulled commitment and the
// order of its first sub-entry, once; without a registering user the treasurer answers. Database 2 has a look-alike
// annulling commitment, its liquidation, its payment's annulment row and a first sub-entry of the annulled one paid
// by another order; with its budget line, unit and account of the session's codes it stays out of every list.
TEST_F(RemessaAnulacaoPagamento, PaymentOfAnAnnullingCommitment)
{
    // These rows build on the ones from SetUp: sub-entry 1 (DESSUB 12) hangs on liquidation 1 and
    // is paid by ORDPAG 1, which is order 50. Commitment 105 points at the annulled commitment 100
    // through PKEMPA. Its payment has ORDPGSEQ 0 and there is no ORDPAG row for order 70, so the
    // numbers sent have to come from elsewhere. The look-alikes differ where it shows: sequence 6
    // instead of 7, a liquidation of 2025 instead of 2026, and -999 instead of -50.
    carrega(QStringLiteral(R"(
UPDATE TABEMPRESA SET CPF_TESOU = '111.111.111-11' WHERE DB = 1 AND EMPRESA = 1;
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (8, 2, 105, 100, '20', 1, 9, 10, '26.03.2026', 'DA', -999, '3.3.90.30.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (8, 2, 8, 105, 1, '26.03.2025', -999);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, PRODU, LOGIN_NUMERO) VALUES (18, 2, 40, 6, '15.01.2026', 'Outra base', 7);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ) VALUES (18, 2, 9, 100, 1, 1);
INSERT INTO SUBORD (PK_SUBORD, DB, FK_DESSUB, FK_ORDPAG) VALUES (8, 2, 18, 18);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (8, 2, 1, 105, 1, 70, 0, '26.03.2026', -999, NULL, '1234', '1');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, PRODU, LOGIN_NUMERO) VALUES (2, 1, 105, 100, '20', 1, 1, 10, '26.03.2026', 'DA', -50, '3.3.90.30.00', 'Anulação do empenho', 8);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, NEMPG, FICHA, FK_DESDIS, CODIF, DATAE, TPEM, VADEM, CATEC, PRODU, LOGIN_NUMERO) VALUES (4, 1, 105, 100, '20', 2, 2, 10, '27.03.2026', 'DA', -10, '4.4.90.51.00', 'Segunda linha', 8);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, 2, 105, 1, '26.03.2026', -50);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ) VALUES (12, 1, 1, 100, 1, 1);
INSERT INTO SUBORD (PK_SUBORD, DB, FK_DESSUB, FK_ORDPAG) VALUES (2, 1, 12, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (4, 1, 1, 105, 1, 70, 0, '26.03.2026', -50, NULL, '1234', '1');
COMMIT;
)"));
    gera(QStringLiteral("03"));

    // The record comes second, after the annulment of 10 March, and its liquidation and account
    // are numbered 2 as well: those counters run on through the file and do not restart inside a
    // parent. NumeroEmpenho is 15, from commitment 100, not the 20 of commitment 105. Both the
    // payment and the annulment number are 7, the sequence of order 50. The justification is the
    // text of the first budget row, not 'Segunda linha', and the treasurer's CPF loses its
    // punctuation.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaAnulacaoPagamentoDeEmpenho.xml"))
                    .contains(linhas({
                        "\t\t<AnulacaoPagamentoDeEmpenho>",
                        "\t\t\t<Identificador>2</Identificador>",
                        "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
                        "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
                        "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
                        "\t\t\t<Competencia>202603</Competencia>",
                        "\t\t\t<NumeroNotaPagamento>7</NumeroNotaPagamento>",
                        "\t\t\t<AnoNotaPagamento>2026</AnoNotaPagamento>",
                        "\t\t\t<NumeroAnulacaoPagamento>7</NumeroAnulacaoPagamento>",
                        "\t\t\t<Tipo>1</Tipo>",
                        "\t\t\t<DataAnulacao>2026-03-26</DataAnulacao>",
                        "\t\t\t<CpfResponsavel>11111111111</CpfResponsavel>",
                        "\t\t\t<Justificativa>Anulação do empenho</Justificativa>",
                        "\t\t\t<Valor>50.00</Valor>",
                        "\t\t\t<LiquidacaoPagamentoDeEmpenhoAnulacao>",
                        "\t\t\t\t<LiquidacaoPagamentoDeEmpenhoAnulacao>",
                        "\t\t\t\t\t<Identificador>2</Identificador>",
                        "\t\t\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
                        "\t\t\t\t\t<AnoLiquidacaoEmpenho>2026</AnoLiquidacaoEmpenho>",
                        "\t\t\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
                        "\t\t\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
                        "\t\t\t\t\t<ValorPagamentoLiquidacao>50.00</ValorPagamentoLiquidacao>",
                        "\t\t\t\t\t<ContasPagadorasAnulacao>",
                        "\t\t\t\t\t\t<ContaPagadoraAnulacao>",
                        "\t\t\t\t\t\t\t<Identificador>2</Identificador>",
                        "\t\t\t\t\t\t\t<ValorContaPagadora>50.00</ValorContaPagadora>",
                    })));
    // The fragment above proves that the record is present, not that it is there once; the lists
    // below cover the whole file and would grow with any repeated or foreign record.
    const QString nome = QStringLiteral("RemessaAnulacaoPagamentoDeEmpenho.xml");
    // 150.00 is the annulment from SetUp and 50.00 the new one. Joining both rows of commitment
    // 105 to its payment would give a third value or a doubled 100.00, and a row of database 2
    // would bring in 999.00.
    EXPECT_EQ(
        elementos(nome, QStringLiteral("Valor")), QStringList({ QStringLiteral("150.00"), QStringLiteral("50.00") }));
    // One organ for each of the two liquidations; the second budget row of commitment 105 must not
    // add another.
    EXPECT_EQ(elementos(nome, QStringLiteral("CodigoOrgao")),
        QStringList({ QStringLiteral("0201"), QStringLiteral("0201") }));
    EXPECT_EQ(elementos(nome, QStringLiteral("CodigoUnidadeOrcamentaria")),
        QStringList({ QStringLiteral("02001"), QStringLiteral("02001") }));
    // The account of database 2 has the same CONTA and CONTAD but bank 999, so a lookup by account
    // alone would show here.
    EXPECT_EQ(elementos(nome, QStringLiteral("Banco")), QStringList({ QStringLiteral("001"), QStringLiteral("001") }));
}

// For the customer with composed numbers the commitment is sent as organ, unit and number of its budget line.
TEST_F(RemessaAnulacaoPagamento, CommitmentNumberComposedForTheConfiguredCustomer)
{
    // Has to come before gera, which reads the customer's setting; the rows are those of SetUp,
    // where the same commitment is sent as plain 15.
    usaEmpenhoComposto();
    gera(QStringLiteral("03"));

    // The stored number 15 closes the composed one. A single value is expected although commitment
    // 100 also has a row on a second budget line, so the reinforcement must neither add a record
    // nor change the prefix.
    EXPECT_EQ(elementos(QStringLiteral("RemessaAnulacaoPagamentoDeEmpenho.xml"), QStringLiteral("NumeroEmpenho")),
        QStringList({ QStringLiteral("10115") }));
}

// An installation that sends full account numbers names the paying account by its full number; the other
// database's parameters row, which sends the reduced one, comes first.
TEST_F(RemessaAnulacaoPagamento, FullAccountNumberWhenTheInstallationSendsIt)
{
    // The first number of each entry is the database. Taking the first row without regard to it
    // would read 'R' and send the reduced number.
    gravaParametros({ { 2, 0, QStringLiteral("R") }, { 1, 0, QStringLiteral("C") } });
    gera(QStringLiteral("03"));

    // 12345-6 is the CONTAC of the account in database 1; its CONTA, 1234, is what the first test
    // expects without this setting. The look-alike account would give 99999-9.
    EXPECT_EQ(elementos(QStringLiteral("RemessaAnulacaoPagamentoDeEmpenho.xml"), QStringLiteral("ContaBancaria")),
        QStringList({ QStringLiteral("12345-6") }));
}
