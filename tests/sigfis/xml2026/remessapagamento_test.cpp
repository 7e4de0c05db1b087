/*
 * Runs the payment export against a test database and checks the XML it writes for payments of
 * commitments, payments of restos a pagar and annulments of the latter, together with the messages
 * and file status reported. A test may first change the data with carrega or the settings with
 * gravaParametros, then marks the files it wants in view.marcados, calls gera for a period and
 * reads the outcome through arquivo, erros and statusArquivos. Those helpers and view come from
 * PagamentoTeste. Several tests compare the whole file, so a change in element order, indentation
 * or number format breaks them, while the others look for fragments.
 */
#include "pagamentoteste.h"

// Adds nothing to PagamentoTeste; it exists because TEST_F takes its suite name from a fixture
// class. GoogleTest builds a new fixture object for each test, so members set in one test, such as
// view.marcados, do not carry over to the next.
class RemessaPagamento : public PagamentoTeste
{
};

// One record per commitment of the order, each listing only its own liquidations; the transfer naming DESCON
// counts in the payment but not in its liquidations and accounts; the discount row nowhere; an account without type
// is nil.
TEST_F(RemessaPagamento, PaymentsOfCommitments)
{
    // The mark is the upper-case file name, while arquivo below is given the mixed-case name. The
    // mark has to be set before gera runs.
    view.marcados = { QStringLiteral("REMESSAPAGAMENTODEEMPENHO.XML") };
    // The 03 given here reappears in the expected Competencia of 202603 and in the payment date
    // 2026-03-12.
    gera(QStringLiteral("03"));

    // Commitment 15 shows the DESCON rule in numbers: its liquidations add up to 600.00 + 200.00 =
    // 800.00, while ValorPago is 1100.00, so the remaining 300.00 is the transfer left out of the
    // lists. Commitment 16 has no such gap, 100.00 on both levels. Identificador inside the
    // liquidations and accounts repeats the number of the enclosing payment instead of counting
    // the rows: both liquidations of the first record carry 1, and the one of the second carries
    // 2.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoDeEmpenho.xml")),
        linhas({
            "<RemessaPagamentoDeEmpenho xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<PagamentosDeEmpenho>",
            "\t\t<PagamentoDeEmpenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<NumeroNotaPagamentoEmpenho>7</NumeroNotaPagamentoEmpenho>",
            "\t\t\t<DataPagamento>2026-03-12</DataPagamento>",
            "\t\t\t<ValorPago>1100.00</ValorPago>",
            "\t\t\t<CpfResponsavel>32165498700</CpfResponsavel>",
            "\t\t\t<LiquidacoesPagamento>",
            "\t\t\t\t<LiquidacaoPagamento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t\t\t<AnoLiquidacaoEmpenho>2026</AnoLiquidacaoEmpenho>",
            "\t\t\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t\t\t<ValorPagamentoLiquidacao>600.00</ValorPagamentoLiquidacao>",
            "\t\t\t\t\t<ContasPagadoras>",
            "\t\t\t\t\t\t<ContaPagadora>",
            "\t\t\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t\t\t<ValorContaPagadora>600.00</ValorContaPagadora>",
            "\t\t\t\t\t\t\t<Banco>001</Banco>",
            "\t\t\t\t\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t\t\t\t\t<ContaBancaria>1234</ContaBancaria>",
            "\t\t\t\t\t\t\t<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>",
            "\t\t\t\t\t\t</ContaPagadora>",
            "\t\t\t\t\t</ContasPagadoras>",
            "\t\t\t\t</LiquidacaoPagamento>",
            "\t\t\t\t<LiquidacaoPagamento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<NumeroLiquidacaoEmpenho>2</NumeroLiquidacaoEmpenho>",
            "\t\t\t\t\t<AnoLiquidacaoEmpenho>2026</AnoLiquidacaoEmpenho>",
            "\t\t\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t\t\t<ValorPagamentoLiquidacao>200.00</ValorPagamentoLiquidacao>",
            "\t\t\t\t\t<ContasPagadoras>",
            "\t\t\t\t\t\t<ContaPagadora>",
            "\t\t\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t\t\t<ValorContaPagadora>200.00</ValorContaPagadora>",
            "\t\t\t\t\t\t\t<Banco>104</Banco>",
            "\t\t\t\t\t\t\t<Agencia>0001</Agencia>",
            "\t\t\t\t\t\t\t<ContaBancaria>5678</ContaBancaria>",
            "\t\t\t\t\t\t\t<TipoContaBancaria>01</TipoContaBancaria>",
            "\t\t\t\t\t\t</ContaPagadora>",
            "\t\t\t\t\t</ContasPagadoras>",
            "\t\t\t\t</LiquidacaoPagamento>",
            "\t\t\t</LiquidacoesPagamento>",
            "\t\t</PagamentoDeEmpenho>",
            "\t\t<PagamentoDeEmpenho>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroEmpenho>16</NumeroEmpenho>",
            "\t\t\t<Ano>2026</Ano>",
            "\t\t\t<NumeroNotaPagamentoEmpenho>7</NumeroNotaPagamentoEmpenho>",
            "\t\t\t<DataPagamento>2026-03-12</DataPagamento>",
            "\t\t\t<ValorPago>100.00</ValorPago>",
            "\t\t\t<CpfResponsavel>32165498700</CpfResponsavel>",
            "\t\t\t<LiquidacoesPagamento>",
            "\t\t\t\t<LiquidacaoPagamento>",
            "\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t<NumeroLiquidacaoEmpenho>1</NumeroLiquidacaoEmpenho>",
            "\t\t\t\t\t<AnoLiquidacaoEmpenho>2026</AnoLiquidacaoEmpenho>",
            "\t\t\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t\t\t<ValorPagamentoLiquidacao>100.00</ValorPagamentoLiquidacao>",
            "\t\t\t\t\t<ContasPagadoras>",
            "\t\t\t\t\t\t<ContaPagadora>",
            "\t\t\t\t\t\t\t<Identificador>2</Identificador>",
            "\t\t\t\t\t\t\t<ValorContaPagadora>100.00</ValorContaPagadora>",
            "\t\t\t\t\t\t\t<Banco>104</Banco>",
            "\t\t\t\t\t\t\t<Agencia>0001</Agencia>",
            "\t\t\t\t\t\t\t<ContaBancaria>5678</ContaBancaria>",
            "\t\t\t\t\t\t\t<TipoContaBancaria>01</TipoContaBancaria>",
            "\t\t\t\t\t\t</ContaPagadora>",
            "\t\t\t\t\t</ContasPagadoras>",
            "\t\t\t\t</LiquidacaoPagamento>",
            "\t\t\t</LiquidacoesPagamento>",
            "\t\t</PagamentoDeEmpenho>",
            "\t</PagamentosDeEmpenho>",
            "</RemessaPagamentoDeEmpenho>",
        }));
    // An account without type is written as nil without any message, so the list must be empty
    // here. The joined text is printed only when the check fails, which shows the unexpected
    // messages at once.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// One record for the order that pays two restos commitments on one date, listing both liquidations; the commitment
// whose location code has no organ is reported and written all the same.
TEST_F(RemessaPagamento, PaymentsOfRestosAPagar)
{
    view.marcados = { QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML") };
    gera(QStringLiteral("03"));

    // Unlike the commitments file, which splits order 7 into one record per commitment, this one
    // keeps order 8 in a single record: 800.00 for commitment 145 plus 400.00 for 146 gives the
    // 1200.00 of ValorPagamento. The commitment number and year therefore stand in each
    // liquidation and not in the payment. For 146 the organ comes out as the short 02 and the
    // budget unit as an empty element, not as nil. The tag is CPFResponsavel here and
    // CpfResponsavel in the other file, and XML names are case-sensitive.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoRestosPagar.xml")),
        linhas({
            "<RemessaPagamentoRestosPagar xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<PagamentosRestosPagar>",
            "\t\t<PagamentoRestosPagar>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroNotaPagamento>8</NumeroNotaPagamento>",
            "\t\t\t<DataPagamento>2026-03-13</DataPagamento>",
            "\t\t\t<AnoPagamento>2026</AnoPagamento>",
            "\t\t\t<ValorPagamento>1200.00</ValorPagamento>",
            "\t\t\t<CPFResponsavel>32165498700</CPFResponsavel>",
            "\t\t\t<LiquidacoesPagamentos>",
            "\t\t\t\t<LiquidacaoPagamento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t\t\t<AnoLiquidacaoRestosPagar>2025</AnoLiquidacaoRestosPagar>",
            "\t\t\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t\t\t<ValorPagamentoLiquidacao>800.00</ValorPagamentoLiquidacao>",
            "\t\t\t\t\t<ContasPagadoras>",
            "\t\t\t\t\t\t<ContaPagadora>",
            "\t\t\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t\t\t<ValorContaPagadora>800.00</ValorContaPagadora>",
            "\t\t\t\t\t\t\t<Banco>001</Banco>",
            "\t\t\t\t\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t\t\t\t\t<ContaBancaria>1234</ContaBancaria>",
            "\t\t\t\t\t\t\t<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>",
            "\t\t\t\t\t\t</ContaPagadora>",
            "\t\t\t\t\t</ContasPagadoras>",
            "\t\t\t\t</LiquidacaoPagamento>",
            "\t\t\t\t<LiquidacaoPagamento>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t\t\t<NumeroEmpenho>146</NumeroEmpenho>",
            "\t\t\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t\t\t<AnoLiquidacaoRestosPagar>2025</AnoLiquidacaoRestosPagar>",
            "\t\t\t\t\t<CodigoOrgao>02</CodigoOrgao>",
            "\t\t\t\t\t<CodigoUnidadeOrcamentaria></CodigoUnidadeOrcamentaria>",
            "\t\t\t\t\t<ValorPagamentoLiquidacao>400.00</ValorPagamentoLiquidacao>",
            "\t\t\t\t\t<ContasPagadoras>",
            "\t\t\t\t\t\t<ContaPagadora>",
            "\t\t\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t\t\t<ValorContaPagadora>400.00</ValorContaPagadora>",
            "\t\t\t\t\t\t\t<Banco>104</Banco>",
            "\t\t\t\t\t\t\t<Agencia>0001</Agencia>",
            "\t\t\t\t\t\t\t<ContaBancaria>5678</ContaBancaria>",
            "\t\t\t\t\t\t\t<TipoContaBancaria>01</TipoContaBancaria>",
            "\t\t\t\t\t\t</ContaPagadora>",
            "\t\t\t\t\t</ContasPagadoras>",
            "\t\t\t\t</LiquidacaoPagamento>",
            "\t\t\t</LiquidacoesPagamentos>",
            "\t\t</PagamentoRestosPagar>",
            "\t</PagamentosRestosPagar>",
            "</RemessaPagamentoRestosPagar>",
        }));
    // The whole list is compared, so the message must appear exactly once and nothing else may be
    // reported. The two blanks after Órgão and the blank before the comma are where empty values
    // were put in, and the trailing blank also counts; tidying the message text breaks this check.
    EXPECT_EQ(erros(),
        QStringList { QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML | VAZIO | O Código Local inválido ou vazio no "
                                     "Empenho de Restos a Pagar Nº 146 Órgão:  Unidade: , Verifique! ") });
    // section keeps the first two blank-separated fields, the file name and the number after it,
    // and ignores the rest of the status line. The number is 2 in this run, which reported a
    // message; PaymentWithoutPayingAccount expects 1 for its file. Calling first relies on at
    // least one status having been recorded.
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML 2"));
}

// An order whose user has no tax number and whose entity has no treasurer: the responsible element is nil and the
// missing treasurer reported once per message; with the full account number configured, the accounts carry it.
TEST_F(RemessaPagamento, MissingTreasurerAndFullAccountNumber)
{
    // The update touches all orders of database 1, so both order 7 and order 8 lose their
    // responsible person. It must be committed before gera starts.
    carrega(QStringLiteral("UPDATE ORDPAG SET LOGIN_NUMERO = 8 WHERE DB = 1; COMMIT;"));
    // Settings are stored ahead of gera, since they alter what the export writes for the bank
    // account.
    gravaParametros({ { 2, 0, QStringLiteral("R") }, { 1, 0, QStringLiteral("C") } });
    view.marcados
        = { QStringLiteral("REMESSAPAGAMENTODEEMPENHO.XML"), QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML") };
    gera(QStringLiteral("03"));

    const QString empenho = arquivo(QStringLiteral("RemessaPagamentoDeEmpenho.xml"));
    // Two matches, because commitments 15 and 16 each have their own record for order 7. The
    // message about the treasurer is nevertheless expected only once for that order, as the list
    // further down shows.
    EXPECT_EQ(empenho.count(QStringLiteral("<CpfResponsavel xsi:nil=\"true\"></CpfResponsavel>")), 2);
    // In PaymentsOfCommitments the same file carries the short numbers 1234 and 5678. A single
    // match is enough here, so this does not prove that every account was switched.
    EXPECT_TRUE(empenho.contains(QStringLiteral("<ContaBancaria>12345-6</ContaBancaria>")));
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaPagamentoRestosPagar.xml"))
                    .contains(QStringLiteral("<CPFResponsavel xsi:nil=\"true\"></CPFResponsavel>")));
    // The filter is needed because the restos file also reports the location code of commitment
    // 146, which is not the subject here. What remains is compared in order, commitments before
    // restos. The parentheses around the list keep its commas from being taken as separators of
    // macro arguments.
    EXPECT_EQ(erros().filter(QStringLiteral("Tesoureiro")),
        (QStringList {
            QStringLiteral("REMESSAPAGAMENTODEEMPENHO.XML | VAZIO | O Tesoureiro não foi informado para a Entidade "
                           "KAVO Nº 1001 da ordem de pagamento nº 7, Verifique! "),
            QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML | VAZIO | O Tesoureiro não foi informado para a Entidade "
                           "KAVO Nº 1001 da ordem de pagamento nº 8, Verifique! "),
        }));
}

// The annulment of part of the payment of 200 (the discount row left out), with the order of the annulled payment,
// the whole history and its liquidation and account, written positive. Database 2's annulment of the same
// commitment, liquidation and order (with an order text of its own, annulling its own payment 98, and its order's
// link to the annulling sub-entry) stays out, and so does its annulled liquidation row from the paying accounts.
TEST_F(RemessaPagamento, AnnulmentsOfPaymentsOfRestosAPagar)
{
    // The rows copy the commitment 200, liquidation 1 and order 70 named above and fall on
    // 20.03.2026, the date of the expected annulment, so neither those keys nor the period can
    // keep them out; the database number has to. Their contents make a leak visible: the order
    // text would show up in Justificativa, and the -999 as an additional account or, if summed
    // with the 150.00, as 1149.00.
    carrega(QStringLiteral(R"(
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO, PRODU) VALUES (103, 2, 70, 99, '20.03.2026', 7, 'ANULAÇÃO DA OUTRA BASE');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (103, 2, 101, 200, 3, 1, 2);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (103, 2, 200, 3, 70, 103, 103);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (103, 2, 5, 200, 3, 70, 99, '20.03.2026', -999, NULL, '1234', '1');
COMMIT;
)"));
    view.marcados = { QStringLiteral("REMESSAPAGAMENTORESTOSPAGARANULACAO.XML") };
    gera(QStringLiteral("03"));

    // Order 8 paid 800.00 for commitment 145, and 150.00 of it is taken back. The same 150.00 must
    // appear on three levels, in the annulment, its liquidation and the paying account.
    // NumeroAnulacao is 9, while NumeroNotaPagamento points back to the annulled order 8.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoRestosPagarAnulacao.xml")),
        linhas({
            "<RemessaPagamentoRestosPagarAnulacao xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<PagamentosRestosPagarAnulacoes>",
            "\t\t<PagamentoRestosPagarAnulacao>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroAnulacao>9</NumeroAnulacao>",
            "\t\t\t<DataAnulacao>2026-03-20</DataAnulacao>",
            "\t\t\t<NumeroNotaPagamento>8</NumeroNotaPagamento>",
            "\t\t\t<AnoPagamentoRestosPagar>2026</AnoPagamentoRestosPagar>",
            "\t\t\t<CPFResponsavel>32165498700</CPFResponsavel>",
            "\t\t\t<Justificativa>DEVOLUÇÃO DO PAGAMENTO POR ERRO NA CONTA</Justificativa>",
            "\t\t\t<Valor>150.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t<LiquidacoesPagamentosRestosPagarAnulacoes>",
            "\t\t\t\t<LiquidacaoPagamentoRestosPagarAnulacao>",
            "\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t<AnoEmpenho>2025</AnoEmpenho>",
            "\t\t\t\t\t<NumeroEmpenho>145</NumeroEmpenho>",
            "\t\t\t\t\t<NumeroLiquidacaoRestosPagar>1</NumeroLiquidacaoRestosPagar>",
            "\t\t\t\t\t<AnoLiquidacaoRestosPagar>2025</AnoLiquidacaoRestosPagar>",
            "\t\t\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t\t\t\t<ValorPagamentoLiquidacao>150.00</ValorPagamentoLiquidacao>",
            "\t\t\t\t\t<LiquidacoesPagamentosRestosPagarContasPagadorasAnulacoes>",
            "\t\t\t\t\t\t<LiquidacaoPagamentoRestosPagarContaPagadoraAnulacao>",
            "\t\t\t\t\t\t\t<Identificador>1</Identificador>",
            "\t\t\t\t\t\t\t<ValorContaPagadora>150.00</ValorContaPagadora>",
            "\t\t\t\t\t\t\t<Banco>001</Banco>",
            "\t\t\t\t\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t\t\t\t\t<ContaBancaria>1234</ContaBancaria>",
            "\t\t\t\t\t\t\t<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>",
            "\t\t\t\t\t\t</LiquidacaoPagamentoRestosPagarContaPagadoraAnulacao>",
            "\t\t\t\t\t</LiquidacoesPagamentosRestosPagarContasPagadorasAnulacoes>",
            "\t\t\t\t</LiquidacaoPagamentoRestosPagarAnulacao>",
            "\t\t\t</LiquidacoesPagamentosRestosPagarAnulacoes>",
            "\t\t</PagamentoRestosPagarAnulacao>",
            "\t</PagamentosRestosPagarAnulacoes>",
            "</RemessaPagamentoRestosPagarAnulacao>",
        }));
    // Commitment 146, whose location code causes a message in PaymentsOfRestosAPagar, has no
    // annulment in the expected file, so no message is expected.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// A liquidation paid from an account without its detail row lists no paying account: the list is written empty and
// the file stays whole.
TEST_F(RemessaPagamento, PaymentWithoutPayingAccount)
{
    // Account 5678 pays the liquidation of 200.00 of commitment 15 and the one of 100.00 of
    // commitment 16, which gives the two empty lists counted below. Account 1234 keeps its detail
    // row.
    carrega(QStringLiteral("DELETE FROM DESCON_DETALHE WHERE DB = 1 AND CONTA = '5678'; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSAPAGAMENTODEEMPENHO.XML") };
    gera(QStringLiteral("03"));

    // The local variable hides the method of the same name, even within its own initializer, hence
    // the explicit this. Any later call to the method in this test needs it too.
    const QString arquivo = this->arquivo(QStringLiteral("RemessaPagamentoDeEmpenho.xml"));
    EXPECT_EQ(arquivo.count(QStringLiteral("<ContasPagadoras/>")), 2);
    // Ending with the closing root tag and its CRLF shows that writing went on past the records
    // with empty lists.
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("</RemessaPagamentoDeEmpenho>\r\n")));
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSAPAGAMENTODEEMPENHO.XML 1"));
}
