/*
 * Checks the XML files that a monthly run produces for withholdings on payments and for their
 * annulments. A test picks files through view.marcados where it needs a choice, calls gera with
 * the month, and then reads back what was written, so both the selection and any extra rows must
 * be in place before gera. Expected documents are built as lists of lines: the record's fields
 * first, then the liquidation blocks from liquidacao, then the closing tags. Three tests compare
 * whole files, where element order, tabs and spacing all count; the others look at selected lines
 * or at the status of the run.
 */
#include "consignacaoteste.h"

// TEST_F takes the suite name from the fixture class, so this empty subclass gives the tests a
// suite of their own while their set-up and helpers still come from the base class and its header.
class RemessaConsignacao : public ConsignacaoTeste
{
};

namespace {

// Account fragments handed to liquidacao, written without the leading tabs that the other expected
// lines carry. This account has no type, so the element is expected to be present but marked
// xsi:nil, not left out; that attribute relies on the xmlns:xsi declaration expected on every root
// element here.
const QStringList conta1234 { QStringLiteral("<Banco>001</Banco>"), QStringLiteral("<Agencia>1234-5</Agencia>"),
    QStringLiteral("<ContaBancaria>1234</ContaBancaria>"),
    QStringLiteral("<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>") };
// The counterpart with a filled account type, so the two lists cover both forms of
// TipoContaBancaria.
const QStringList conta5678 { QStringLiteral("<Banco>104</Banco>"), QStringLiteral("<Agencia>0001</Agencia>"),
    QStringLiteral("<ContaBancaria>5678</ContaBancaria>"),
    QStringLiteral("<TipoContaBancaria>01</TipoContaBancaria>") };

} // namespace

// One record per withholding type and conversion; each lists only the liquidations, and each liquidation only the
// accounts, of its own type; a withholding converted into revenue has no paying accounts.
TEST_F(RemessaConsignacao, WithholdingsOnPaymentsOfCommitments)
{
    // The selection uses the upper-case form of the file name, while the file read back below has
    // mixed case. It has to be set before gera runs.
    view.marcados = { QStringLiteral("REMESSAPAGAMENTODEEMPENHOCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    // Builds the part of a record that the three expected records share, and stops just after
    // opening LiquidacoesDePagamento. The caller must append the liquidation blocks and then close
    // both that element and the record, or the expected text is incomplete. The text arguments
    // pass through QLatin1String, so keep them plain ASCII.
    const auto registro = [](int numero, const char *tipo, const char *valor, const char *conversao) {
        return QStringList {
            QStringLiteral("\t\t<PagamentoDeEmpenhoConsignacaoRetencao>"),
            QStringLiteral("\t\t\t<Identificador>%1</Identificador>").arg(numero),
            QStringLiteral("\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>"),
            QStringLiteral("\t\t\t<Competencia>202603</Competencia>"),
            QStringLiteral("\t\t\t<NumeroEmpenho>15</NumeroEmpenho>"),
            QStringLiteral("\t\t\t<AnoEmpenho>2026</AnoEmpenho>"),
            QStringLiteral("\t\t\t<CodigoOrgao>0201</CodigoOrgao>"),
            QStringLiteral("\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>"),
            QStringLiteral("\t\t\t<NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao>7"
                           "</NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao>"),
            QStringLiteral("\t\t\t<DataPagamento>2026-03-12</DataPagamento>"),
            QStringLiteral("\t\t\t<TipoConsignacaoRetencaoPaga>%1</TipoConsignacaoRetencaoPaga>")
                .arg(QLatin1String(tipo)),
            QStringLiteral("\t\t\t<ValorPago>%1</ValorPago>").arg(QLatin1String(valor)),
            QStringLiteral("\t\t\t<NomeCredor>MARIA DA SILVA</NomeCredor>"),
            QStringLiteral("\t\t\t<CpfCnpjCredor>12345678901</CpfCnpjCredor>"),
            QStringLiteral("\t\t\t<NaturezaCredor>2</NaturezaCredor>"),
            QStringLiteral("\t\t\t<CPF>32165498700</CPF>"),
            QStringLiteral("\t\t\t<ConversaoReceita>%1</ConversaoReceita>").arg(QLatin1String(conversao)),
            QStringLiteral("\t\t\t<LiquidacoesDePagamento>"),
        };
    };
    const QString item = QStringLiteral("PagamentoDeEmpenhoConsignacaoRetencaoLiquidacaoPagamento");
    // Element names for liquidacao, in order: the item, its number, its year, the container of the
    // accounts, and one account. The item and account names change from file to file, which is why
    // they are passed in.
    const Liquidacao nomes { item, QStringLiteral("NumeroLiquidacaoEmpenho"), QStringLiteral("AnoLiquidacaoEmpenho"),
        QStringLiteral("ContasPagadoras"), item + QStringLiteral("ContaPagadora") };
    QStringList esperado { QStringLiteral("<RemessaPagamentoDeEmpenhoConsignacaoRetencao "
                                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"),
        QStringLiteral("\t<PagamentosDeEmpenhoConsignacoesRetencoes>") };
    // The record's value is the sum of its liquidations: 30.00 from the first and 20.00 from the
    // second give the 50.00 of type 2. Each liquidation shows a different account. The integer
    // passed to liquidacao matches the Identificador of the enclosing record, here 1.
    esperado << registro(1, "2", "50.00", "Nao") << liquidacao(nomes, "1", "2026", 1, "30.00", conta1234)
             << liquidacao(nomes, "2", "2026", 1, "20.00", conta5678)
             << QStringLiteral("\t\t\t</LiquidacoesDePagamento>")
             << QStringLiteral("\t\t</PagamentoDeEmpenhoConsignacaoRetencao>");
    // Liquidation 1 appears again under type 5, this time with only that type's 5.00 and not the
    // 30.00 listed in the first record.
    esperado << registro(2, "5", "5.00", "Nao") << liquidacao(nomes, "1", "2026", 2, "5.00", conta1234)
             << QStringLiteral("\t\t\t</LiquidacoesDePagamento>")
             << QStringLiteral("\t\t</PagamentoDeEmpenhoConsignacaoRetencao>");
    // The empty list stands for no paying accounts, which goes with ConversaoReceita being Sim.
    // The closing tags of the list and of the root follow, since this is the last record.
    esperado << registro(3, "6", "15.00", "Sim") << liquidacao(nomes, "1", "2026", 3, "15.00", {})
             << QStringLiteral("\t\t\t</LiquidacoesDePagamento>")
             << QStringLiteral("\t\t</PagamentoDeEmpenhoConsignacaoRetencao>")
             << QStringLiteral("\t</PagamentosDeEmpenhoConsignacoesRetencoes>")
             << QStringLiteral("</RemessaPagamentoDeEmpenhoConsignacaoRetencao>");
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoDeEmpenhoConsignacaoRetencao.xml")), texto(esperado));
    // QString has to be converted before it can be streamed into the test message; joining the
    // list shows every recorded error at once when the check fails.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// The return of part of a withholding: the order of the annulled payment, the history cut to 255 characters,
// values written positive, the accounts listed whatever the item.
TEST_F(RemessaConsignacao, AnnulmentsOfWithholdingsOnPaymentsOfCommitments)
{
    view.marcados = { QStringLiteral("REMESSAANULACAOPAGAMENTODEEMPENHOCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    const QString item = QStringLiteral("AnulacaoPagamentoDeEmpenhoConsignacaoRetencaoLiquidacaoPagamento");
    // The annulment carries both order numbers: 7 is the payment being annulled and 8 is the
    // annulment itself. DEVOLUÇÃO has 9 characters, so the 246 X's bring Justificativa to exactly
    // 255; the limit counts characters, not UTF-8 bytes, as Ç and Ã take two bytes each.
    QStringList esperado {
        QStringLiteral("<RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"),
        QStringLiteral("\t<AnulacoesPagamentosDeEmpenhoConsignacoesRetencoes>"),
        QStringLiteral("\t\t<AnulacaoPagamentoDeEmpenhoConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<Identificador>1</Identificador>"),
        QStringLiteral("\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>"),
        QStringLiteral("\t\t\t<Competencia>202603</Competencia>"),
        QStringLiteral("\t\t\t<NumeroEmpenho>15</NumeroEmpenho>"),
        QStringLiteral("\t\t\t<AnoEmpenho>2026</AnoEmpenho>"),
        QStringLiteral("\t\t\t<CodigoOrgao>0201</CodigoOrgao>"),
        QStringLiteral("\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>"),
        QStringLiteral("\t\t\t<NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao>7"
                       "</NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<AnoNotaPagamentoDeEmpenhoConsignacaoRetencao>2026"
                       "</AnoNotaPagamentoDeEmpenhoConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<NumeroNotaAnulacao>8</NumeroNotaAnulacao>"),
        QStringLiteral("\t\t\t<DataAnulacao>2026-03-20</DataAnulacao>"),
        QStringLiteral("\t\t\t<CpfResponsavel>32165498700</CpfResponsavel>"),
        QStringLiteral("\t\t\t<Justificativa>DEVOLUÇÃO%1</Justificativa>").arg(QString(246, u'X')),
        QStringLiteral("\t\t\t<TipoConsignacaoRetencaoPaga>2</TipoConsignacaoRetencaoPaga>"),
        QStringLiteral("\t\t\t<TipoAnulacaoMovimento>1</TipoAnulacaoMovimento>"),
        QStringLiteral("\t\t\t<Valor>10.00</Valor>"),
        QStringLiteral("\t\t\t<AnulacaoLiquidacoesDePagamentoDeEmpenho>"),
    };
    // Of the 50.00 paid under type 2, only 10.00 comes back, all of it from liquidation 1, so
    // liquidation 2 and its account must not appear. The accounts container has its own name in
    // this file, AnulacaoContasPagadoras.
    esperado << liquidacao({ item, QStringLiteral("NumeroLiquidacaoEmpenho"), QStringLiteral("AnoLiquidacaoEmpenho"),
                               QStringLiteral("AnulacaoContasPagadoras"), item + QStringLiteral("ContaPagadora") },
        "1", "2026", 1, "10.00", conta1234)
             << QStringLiteral("\t\t\t</AnulacaoLiquidacoesDePagamentoDeEmpenho>")
             << QStringLiteral("\t\t</AnulacaoPagamentoDeEmpenhoConsignacaoRetencao>")
             << QStringLiteral("\t</AnulacoesPagamentosDeEmpenhoConsignacoesRetencoes>")
             << QStringLiteral("</RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao>");
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao.xml")), texto(esperado));
}

// The restos files: the payment's liquidations and accounts tied by the commitment number and the liquidation's
// year; the element order of each file's table.
TEST_F(RemessaConsignacao, WithholdingsOnPaymentsOfRestosAPagarAndTheirAnnulments)
{
    // Both files come out of the same run, so the payment and its annulment are checked against
    // the same data.
    view.marcados = { QStringLiteral("REMESSAPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML"),
        QStringLiteral("REMESSAANULACAOPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    const QString item = QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamento");
    // Here the year of the payment order comes before its number, and CodigoOrgao comes after
    // DataPagamento, unlike the commitment file above. The commitment is from 2025 while the order
    // is from 2026, so the two years must not be mixed up. The two consecutive spaces inside
    // NomeCredor are part of the expected text; collapsing them makes the comparison fail.
    QStringList pagamento {
        QStringLiteral("<RemessaPagamentoRestosPagarConsignacaoRetencao "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"),
        QStringLiteral("\t<PagamentosRestosPagarConsignacoesRetencoes>"),
        QStringLiteral("\t\t<PagamentoRestosPagarConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<Identificador>1</Identificador>"),
        QStringLiteral("\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>"),
        QStringLiteral("\t\t\t<Competencia>202603</Competencia>"),
        QStringLiteral("\t\t\t<NumeroRestosPagarEmpenho>145</NumeroRestosPagarEmpenho>"),
        QStringLiteral("\t\t\t<AnoRestosPagarEmpenho>2025</AnoRestosPagarEmpenho>"),
        QStringLiteral("\t\t\t<AnoNotaPagamentoRestosPagarConsignacaoRetencao>2026"
                       "</AnoNotaPagamentoRestosPagarConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<NumeroNotaPagamentoRestosPagarConsignacaoRetencao>9"
                       "</NumeroNotaPagamentoRestosPagarConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<TipoConsignacaoRetencaoPaga>2</TipoConsignacaoRetencaoPaga>"),
        QStringLiteral("\t\t\t<DataPagamento>2026-03-13</DataPagamento>"),
        QStringLiteral("\t\t\t<CodigoOrgao>0201</CodigoOrgao>"),
        QStringLiteral("\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>"),
        QStringLiteral("\t\t\t<ValorPago>40.00</ValorPago>"),
        QStringLiteral("\t\t\t<NomeCredor>COMERCIAL ALFA  FILHOS LTDA</NomeCredor>"),
        QStringLiteral("\t\t\t<CpfCnpjCredor>12345678000190</CpfCnpjCredor>"),
        QStringLiteral("\t\t\t<NaturezaCredor>1</NaturezaCredor>"),
        QStringLiteral("\t\t\t<CPF>32165498700</CPF>"),
        QStringLiteral("\t\t\t<ConversaoReceita>Nao</ConversaoReceita>"),
        QStringLiteral("\t\t\t<LiquidacoesDePagamento>"),
    };
    // The liquidation's year is the commitment's 2025, not the 2026 of the payment order, and the
    // single liquidation carries the whole 40.00.
    pagamento << liquidacao(
        { item, QStringLiteral("NumeroLiquidacaoRestosPagar"), QStringLiteral("AnoLiquidacaoRestosPagar"),
            QStringLiteral("ContasPagadoras"), item + QStringLiteral("ContaPagadora") },
        "1", "2025", 1, "40.00", conta5678)
              << QStringLiteral("\t\t\t</LiquidacoesDePagamento>")
              << QStringLiteral("\t\t</PagamentoRestosPagarConsignacaoRetencao>")
              << QStringLiteral("\t</PagamentosRestosPagarConsignacoesRetencoes>")
              << QStringLiteral("</RemessaPagamentoRestosPagarConsignacaoRetencao>");
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoRestosPagarConsignacaoRetencao.xml")), texto(pagamento));

    const QString itemAnulacao = QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamentoAnulacao");
    // The order of elements differs from the other annulment file: Justificativa precedes
    // CpfResponsavel, and the two Codigo fields come after Valor. The tags for the annulled order
    // keep DeEmpenho in their names although the record concerns restos, so they can't be derived
    // from the payment file's tags. Order 10 returns 15.00 of the 40.00 paid by order 9.
    QStringList anulacao {
        QStringLiteral("<RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"),
        QStringLiteral("\t<AnulacoesPagamentosRestosPagarConsignacoesRetencoes>"),
        QStringLiteral("\t\t<AnulacaoPagamentoRestosPagarConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<Identificador>1</Identificador>"),
        QStringLiteral("\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>"),
        QStringLiteral("\t\t\t<Competencia>202603</Competencia>"),
        QStringLiteral("\t\t\t<NumeroRestosPagarEmpenho>145</NumeroRestosPagarEmpenho>"),
        QStringLiteral("\t\t\t<AnoRestosPagarEmpenho>2025</AnoRestosPagarEmpenho>"),
        QStringLiteral("\t\t\t<NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao>9"
                       "</NumeroNotaPagamentoDeEmpenhoConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<AnoNotaPagamentoDeEmpenhoConsignacaoRetencao>2026"
                       "</AnoNotaPagamentoDeEmpenhoConsignacaoRetencao>"),
        QStringLiteral("\t\t\t<NumeroNotaAnulacao>10</NumeroNotaAnulacao>"),
        QStringLiteral("\t\t\t<DataAnulacao>2026-03-25</DataAnulacao>"),
        QStringLiteral("\t\t\t<Justificativa>ESTORNO</Justificativa>"),
        QStringLiteral("\t\t\t<CpfResponsavel>32165498700</CpfResponsavel>"),
        QStringLiteral("\t\t\t<TipoConsignacaoRetencaoPaga>2</TipoConsignacaoRetencaoPaga>"),
        QStringLiteral("\t\t\t<TipoAnulacaoMovimento>1</TipoAnulacaoMovimento>"),
        QStringLiteral("\t\t\t<Valor>15.00</Valor>"),
        QStringLiteral("\t\t\t<CodigoOrgao>0201</CodigoOrgao>"),
        QStringLiteral("\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>"),
        QStringLiteral("\t\t\t<LiquidacoesDePagamentosRPConsignacoesRetencoesAnulacoes>"),
    };
    // The account element is spelled out because Anulacao goes at its very end; appending
    // ContaPagadora to itemAnulacao, as the other blocks do with their item, would give a
    // different name.
    anulacao << liquidacao(
        { itemAnulacao, QStringLiteral("NumeroLiquidacaoRestosPagar"), QStringLiteral("AnoLiquidacaoRestosPagar"),
            QStringLiteral("ContasPagadorasRPConsignacoesRetencoesAnulacoes"),
            QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamentoContaPagadoraAnulacao") },
        "1", "2025", 1, "15.00", conta5678)
             << QStringLiteral("\t\t\t</LiquidacoesDePagamentosRPConsignacoesRetencoesAnulacoes>")
             << QStringLiteral("\t\t</AnulacaoPagamentoRestosPagarConsignacaoRetencao>")
             << QStringLiteral("\t</AnulacoesPagamentosRestosPagarConsignacoesRetencoes>")
             << QStringLiteral("</RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao>");
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao.xml")), texto(anulacao));
}

// Restos commitment 145 of 2024, withheld and returned by the same orders as 145 of 2025: each record lists only its
// own commitment's liquidation.
TEST_F(RemessaConsignacao, RestosCommitmentsOfOneNumberKeepTheirOwnLiquidations)
{
    // Adds the second commitment numbered 145 through linked rows: DESPES 3, its VIEWLIQ 11, and
    // DESSUB 22 and 23 under that. DESSUB 22 withholds 25 on 13 March; DESSUB 23 names sub-number
    // 2 in NUMSUBA and takes back 5 on 25 March. The rows belong to this test alone, as the
    // preceding test expects exactly one record in each file. They must be loaded before gera.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, FK_DESFOR, DATAE, TPEM, VADEM, CODLO_ANT) VALUES (3, 1, 201, '145', 10, 10, 10, 1, '15.06.2024', 'OR', 300, '020100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (11, 1, 3, 201, 1, '20.11.2024', 300);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DTPAG) VALUES (22, 1, 11, 201, 2, 1, NULL, '13.03.2026');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DTPAG) VALUES (23, 1, 11, 201, 3, 1, 2, '25.03.2026');
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (21, 1, 201, 2, 70, 22, 3);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (8, 1, 22, 61, 201, 2, 61, 25);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (9, 1, 23, 61, 201, 3, 61, -5);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (9, 1, 1, 201, '145', 2, 70, 9, '13.03.2026', 25, 'DESCONTO', 61, '1234', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (10, 1, 1, 201, '145', 3, 80, 10, '25.03.2026', -5, 'DESCONTO', 61, '1234', '1');
COMMIT;
)"));
    view.marcados = { QStringLiteral("REMESSAPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML"),
        QStringLiteral("REMESSAANULACAOPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    // Per record: its commitment's year, then the year and value of each liquidation it lists.
    const auto registros = [this](const QString &nome, const QString &anoLiquidacao, const QString &valor) {
        QStringList linhas;
        // The split depends on CRLF line ends: with bare line feeds the whole file would be one
        // string and nothing would match. Trimming removes the tabs, so indentation plays no part
        // in this comparison.
        for (const QString &linha : arquivo(nome).split(QStringLiteral("\r\n"))) {
            const QString texto = linha.trimmed();
            // The prefixes include the closing angle bracket, so a longer tag that starts the same
            // way does not match. Matches stay in file order, which puts each commitment year
            // ahead of the liquidation lines of its record.
            if (texto.startsWith(QStringLiteral("<AnoRestosPagarEmpenho>")) || texto.startsWith(anoLiquidacao)
                || texto.startsWith(valor))
                linhas << texto;
        }
        return linhas;
    };
    // Order matters here: the 2025 record with 40.00 comes first, then the 2024 one with 25.00. If
    // liquidations were matched by commitment number alone, each record could list both and extra
    // lines would break the equality. The parentheses around the braced list keep its commas from
    // splitting the macro's arguments.
    EXPECT_EQ(registros(QStringLiteral("RemessaPagamentoRestosPagarConsignacaoRetencao.xml"),
                  QStringLiteral("<AnoLiquidacaoRestosPagar>"), QStringLiteral("<ValorConsignadoRetidoLiquidacao>")),
        QStringList({
            "<AnoRestosPagarEmpenho>2025</AnoRestosPagarEmpenho>",
            "<AnoLiquidacaoRestosPagar>2025</AnoLiquidacaoRestosPagar>",
            "<ValorConsignadoRetidoLiquidacao>40.00</ValorConsignadoRetidoLiquidacao>",
            "<AnoRestosPagarEmpenho>2024</AnoRestosPagarEmpenho>",
            "<AnoLiquidacaoRestosPagar>2024</AnoLiquidacaoRestosPagar>",
            "<ValorConsignadoRetidoLiquidacao>25.00</ValorConsignadoRetidoLiquidacao>",
        }));
    QStringList anulacoes = registros(QStringLiteral("RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao.xml"),
        QStringLiteral("<AnoLiquidacaoRestosPagar>"), QStringLiteral("<ValorConsignadoRetidoLiquidacao>"));
    // Two records with three lines each (commitment year, liquidation year, value) make 6; listing
    // both liquidations under both records would make 10. The counts below then require one
    // liquidation from each year, without fixing which record comes first.
    EXPECT_EQ(anulacoes.size(), 6) << anulacoes.join(u'\n').toStdString();
    EXPECT_EQ(anulacoes.count(QStringLiteral("<AnoLiquidacaoRestosPagar>2025</AnoLiquidacaoRestosPagar>")), 1);
    EXPECT_EQ(anulacoes.count(QStringLiteral("<AnoLiquidacaoRestosPagar>2024</AnoLiquidacaoRestosPagar>")), 1);
}

// Nothing withheld in the month: status 3 and no file after the run.
TEST_F(RemessaConsignacao, MonthWithoutWithholdings)
{
    // No selection is made here, so the run uses whatever the fixture has set up.
    gera(QStringLiteral("04"));

    // Keeps only the status lines naming a withholding file; the second space-separated field
    // holds the status, and the full line is printed on a mismatch.
    for (const QString &linha : statusArquivos().filter(QStringLiteral("CONSIGNACAORETENCAO")))
        EXPECT_EQ(linha.section(u' ', 1, 1), QStringLiteral("3")) << linha.toStdString();
    EXPECT_FALSE(existe(QStringLiteral("RemessaPagamentoDeEmpenhoConsignacaoRetencao.xml")));
}
