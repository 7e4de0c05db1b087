/*
 * Runs the 2024 generator for March 2026 and compares the payment, withholding and annulment files
 * it writes with expected XML, mostly as whole texts. Gerador2024 wraps two sets of rows,
 * PagamentoTeste and ConsignacaoTeste. The steps of a test keep one order: carrega adds or changes
 * rows where needed, view.marcados picks the files, gera runs the month, and then arquivo, erros
 * and statusArquivos are read. With whole texts compared, element order, tabs and empty elements
 * count as much as the values.
 */
#include "consignacaoteste.h"
#include "gerador2024.h"
#include "pagamentoteste.h"

// The payments of March under the 2024 layout: the same orders, commitments and restos as the 2026 files.
class Pagamento2024 : public Gerador2024<PagamentoTeste>
{
};

// The rows differ from those of the payment fixture, so note numbers do not carry over: restos are
// paid by note 8 there and by note 9 here.
class Consignacao2024 : public Gerador2024<ConsignacaoTeste>
{
};

namespace {

// The elements of a paying account of the 2024 layout, which sends no account type.
const QStringList conta1234 { QStringLiteral("<Banco>001</Banco>"), QStringLiteral("<Agencia>1234-5</Agencia>"),
    QStringLiteral("<ContaBancaria>1234</ContaBancaria>") };
// The strings carry no tabs, because the account elements sit deep in the tree and their
// indentation is left to liquidacao.
const QStringList conta5678 { QStringLiteral("<Banco>104</Banco>"), QStringLiteral("<Agencia>0001</Agencia>"),
    QStringLiteral("<ContaBancaria>5678</ContaBancaria>") };

} // namespace

// Three levels: one record per commitment of the order, each with its own liquidations, each liquidation with its
// accounts, all carrying the record's number; no account type.
TEST_F(Pagamento2024, PaymentsOfCommitments)
{
    // A file is marked by its name in capitals, while arquivo below takes the mixed-case name. The
    // mark has to be set before gera, since the run is what uses the selection.
    view.marcados = { QStringLiteral("REMESSAPAGAMENTODEEMPENHO.XML") };
    gera(QStringLiteral("03"));

    // Order 7 pays commitments 15 and 16, so two records share the note number and date. The inner
    // Identificador does not count on its own: both liquidations of commitment 15 and their
    // accounts repeat 1, those of commitment 16 repeat 2. ValorPago is not the sum of the
    // liquidations listed, as commitment 15 has 1100.00 against 600.00 + 200.00 = 800.00, so the
    // two levels are expected separately.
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
            "\t\t\t\t\t\t</ContaPagadora>",
            "\t\t\t\t\t</ContasPagadoras>",
            "\t\t\t\t</LiquidacaoPagamento>",
            "\t\t\t</LiquidacoesPagamento>",
            "\t\t</PagamentoDeEmpenho>",
            "\t</PagamentosDeEmpenho>",
            "</RemessaPagamentoDeEmpenho>",
        }));
    // Complete rows must raise no message. GoogleTest prints the streamed text only when the check
    // fails, and it then shows which messages came.
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// One record for the order that pays two restos commitments, listing the liquidation of each; the commitment
// whose former location code has no organ is reported and written all the same.
TEST_F(Pagamento2024, PaymentsOfRestosAPagar)
{
    view.marcados = { QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML") };
    gera(QStringLiteral("03"));

    // The grouping differs from the commitment file: note 8 gives a single record, and the
    // commitment's year and number move down into each liquidation. Both liquidations are number 1
    // of 2025, so NumeroEmpenho, 145 or 146, is needed to tell them apart. The total adds up here,
    // 800.00 + 400.00 = 1200.00. Commitment 146 has the short organ 02 and a unit sent as an empty
    // element, not as nil.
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
            "\t\t\t\t\t\t</ContaPagadora>",
            "\t\t\t\t\t</ContasPagadoras>",
            "\t\t\t\t</LiquidacaoPagamento>",
            "\t\t\t</LiquidacoesPagamentos>",
            "\t\t</PagamentoRestosPagar>",
            "\t</PagamentosRestosPagar>",
            "</RemessaPagamentoRestosPagar>",
        }));
    // Comparing the whole list also proves that commitment 145 raises nothing. Organ and unit are
    // blank in the message even though the file sends organ 02, so the text cannot be rebuilt from
    // the XML.
    EXPECT_EQ(erros(),
        QStringList { QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML | VAZIO | O Código Local inválido ou vazio no "
                                     "Empenho de Restos a Pagar Nº 146 Órgão:  Unidade: , Verifique! ") });
    // Keeps the first two words of the status line, the name and the count, and leaves the rest
    // unchecked. The count is 2 while the file has one PagamentoRestosPagar, so it agrees with the
    // liquidations and not with the records.
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML 2"));
}

// Without a responsible person the commitment file sends its schema's name, nil, and each file reports the treasurer
// once per order.
TEST_F(Pagamento2024, MissingTreasurer)
{
    // Moves the orders of database 1 to login 8, for which no responsible person is found; login
    // 7, used by the orders inserted in the next test, does give one.
    carrega(QStringLiteral("UPDATE ORDPAG SET LOGIN_NUMERO = 8 WHERE DB = 1; COMMIT;"));
    view.marcados
        = { QStringLiteral("REMESSAPAGAMENTODEEMPENHO.XML"), QStringLiteral("REMESSAPAGAMENTORESTOSPAGAR.XML") };
    gera(QStringLiteral("03"));

    // Two elements, because order 7 has one record for commitment 15 and one for 16. The attribute
    // needs the xsi prefix, so the root has to declare the namespace even in a run where nothing
    // is nil.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoDeEmpenho.xml"))
                  .count(QStringLiteral("<CpfResponsavel xsi:nil=\"true\"></CpfResponsavel>")),
        2);
    // The same field has CPF in capitals here. XML names are case-sensitive, so a search for the
    // other spelling would find nothing.
    EXPECT_TRUE(arquivo(QStringLiteral("RemessaPagamentoRestosPagar.xml"))
                    .contains(QStringLiteral("<CPFResponsavel xsi:nil=\"true\"></CPFResponsavel>")));
    // The filter is needed because the restos file also reports the location code of commitment
    // 146. The 2 is one message for order 7, whose two nil records count once, plus one for restos
    // order 8.
    EXPECT_EQ(erros().filter(QStringLiteral("Tesoureiro")).size(), 2);
}

// The annulments of payments: flat records without liquidations, with the organ and the budget unit; the
// restos annulment sends the order's whole history. Database 2's annulment of the same commitment and order comes
// first and stays out.
TEST_F(Pagamento2024, AnnulmentsOfPayments)
{
    // Both sets share the commitment key 100, order 80 and suborder 5, which points through
    // NUMSUBA to suborder 3. In database 1 suborder 3 belongs to order 50, shown in the file as
    // note 7. A lookup that left out DB could bring in sequence 99, the history OUTRA BASE or the
    // amount 999.00 where 11, ESTORNO PARCIAL and 100.00 are expected.
    carrega(QStringLiteral(R"(
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO, PRODU) VALUES (102, 2, 80, 99, '25.03.2026', 7, 'OUTRA BASE');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (102, 2, 100, 100, 5, 1, 3);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (102, 2, 100, 3, 50, 100, 100);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (102, 2, 5, 100, 5, 80, 99, '25.03.2026', -999, NULL, '1234', '1');

INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO, PRODU) VALUES (4, 1, 80, 11, '25.03.2026', 7, 'ESTORNO PARCIAL');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (13, 1, 1, 100, 5, 1, 3);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (13, 1, 100, 3, 50, 10, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, CONTA, CONTAD) VALUES (30, 1, 1, 100, 5, 80, 11, '25.03.2026', -100, NULL, '1234', '1');
COMMIT;
)"));
    // The inserts touch only commitment key 100, which is commitment 15 in the file, so the restos
    // annulment comes from rows the fixture already has.
    view.marcados = { QStringLiteral("REMESSAANULACAOPAGAMENTODEEMPENHO.XML"),
        QStringLiteral("REMESSAPAGAMENTORESTOSPAGARANULACAO.XML") };
    gera(QStringLiteral("03"));

    // The values come from the inserted rows of database 1: ORDPGSEQ 11 becomes
    // NumeroAnulacaoPagamento, PRODU becomes Justificativa, 25.03.2026 is sent as 2026-03-25 and
    // the VALOR of -100 as 100.00, without its sign. Two orders appear in the record, the annulled
    // note 7 and the annulling 11, and they must not be swapped.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoPagamentoDeEmpenho.xml")),
        linhas({
            "<RemessaAnulacaoPagamentoDeEmpenho>",
            "\t<AnulacoesDePagamentosDeEmpenhos>",
            "\t\t<AnulacaoPagamentoDeEmpenho>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<NumeroEmpenho>15</NumeroEmpenho>",
            "\t\t\t<AnoEmpenho>2026</AnoEmpenho>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroNotaPagamento>7</NumeroNotaPagamento>",
            "\t\t\t<AnoNotaPagamento>2026</AnoNotaPagamento>",
            "\t\t\t<NumeroAnulacaoPagamento>11</NumeroAnulacaoPagamento>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<DataAnulacao>2026-03-25</DataAnulacao>",
            "\t\t\t<CpfResponsavel>32165498700</CpfResponsavel>",
            "\t\t\t<Justificativa>ESTORNO PARCIAL</Justificativa>",
            "\t\t\t<Valor>100.00</Valor>",
            "\t\t\t<CodigoOrgao>0201</CodigoOrgao>",
            "\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>",
            "\t\t</AnulacaoPagamentoDeEmpenho>",
            "\t</AnulacoesDePagamentosDeEmpenhos>",
            "</RemessaAnulacaoPagamentoDeEmpenho>",
        }));
    // Annulment 9 takes 150.00 back from note 8. AnoEmpenho is 2025 and the note's year 2026,
    // because restos are commitments of an earlier year paid later. The element order is not that
    // of the commitment annulment: the annulment's number and date come before the annulled note
    // here and after it there. Neither root declares the xsi prefix, so these expected texts leave
    // no room for a nil attribute.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoRestosPagarAnulacao.xml")),
        linhas({
            "<RemessaPagamentoRestosPagarAnulacao>",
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
            "\t\t</PagamentoRestosPagarAnulacao>",
            "\t</PagamentosRestosPagarAnulacoes>",
            "</RemessaPagamentoRestosPagarAnulacao>",
        }));
}

// Per withholding type, the liquidations and accounts of that type only; the type by the account alone (a revenue
// code that the later layout reads as type 3 leaves the item's type 5); every liquidation lists its accounts; the
// creditor under the schema's name, without nature; a root without attributes.
TEST_F(Consignacao2024, WithholdingsOnPaymentsOfCommitments)
{
    // Entry 63 is the withholding of 5.00 in the second record. If the revenue code were
    // consulted, that record would have type 3 instead of 5, so the update makes the difference
    // visible.
    carrega(QStringLiteral("UPDATE RECDIS SET CODRE = '1215.01.1' WHERE DB = 1 AND FICHA = 63; COMMIT;"));
    view.marcados = { QStringLiteral("REMESSAPAGAMENTODEEMPENHOCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    // The name of the liquidation element is also the prefix of its account element, so it is kept
    // once and reused.
    const QString item = QStringLiteral("PagamentoDeEmpenhoConsignacaoRetencaoLiquidacaoPagamento");
    // The names go in a fixed order: the item, its number, its year, the list of accounts and one
    // account. Swapping two of them would still compile, since they are all strings, and would
    // show only as a difference in the XML.
    const Liquidacao nomes { item, QStringLiteral("NumeroLiquidacaoEmpenho"), QStringLiteral("AnoLiquidacaoEmpenho"),
        QStringLiteral("ContasPagadoras"), item + QStringLiteral("ContaPagadora") };
    // Gives the opening part of a record, up to the LiquidacoesDePagamento tag that it leaves
    // open; the liquidations must follow, and then fim. Only number, type and amount vary, as the
    // three records are withholdings on one payment, note 7 to commitment 15.
    const auto registro = [](int numero, const char *tipo, const char *valor) {
        // CPF holds the number that the payment files call CpfResponsavel, so it belongs to the
        // responsible person and not to the creditor. The creditor's number goes in CNPJCredor,
        // with eleven digits here and fourteen in the restos test.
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
            QStringLiteral("\t\t\t<CNPJCredor>12345678901</CNPJCredor>"),
            QStringLiteral("\t\t\t<CPF>32165498700</CPF>"),
            QStringLiteral("\t\t\t<LiquidacoesDePagamento>"),
        };
    };
    // Closes what registro leaves open, the inner tag first.
    const QStringList fim { QStringLiteral("\t\t\t</LiquidacoesDePagamento>"),
        QStringLiteral("\t\t</PagamentoDeEmpenhoConsignacaoRetencao>") };
    QStringList esperado { QStringLiteral("<RemessaPagamentoDeEmpenhoConsignacaoRetencao>"),
        QStringLiteral("\t<PagamentosDeEmpenhoConsignacoesRetencoes>") };
    // Type 2 was withheld from both liquidations, 30.00 + 20.00 = 50.00, each through its own
    // account, so it is one record with two items. The int passed to liquidacao repeats the
    // record's number, because the inner elements carry it too; the string before the year is the
    // liquidation's own number.
    esperado << registro(1, "2", "50.00") << liquidacao(nomes, "1", "2026", 1, "30.00", conta1234)
             << liquidacao(nomes, "2", "2026", 1, "20.00", conta5678) << fim;
    // Liquidation 1 appears in all three records, each time with the amount of that type alone:
    // 30.00, 5.00 and 15.00. Without the filter by type its amounts would run together.
    esperado << registro(2, "5", "5.00") << liquidacao(nomes, "1", "2026", 2, "5.00", conta1234) << fim;
    esperado << registro(3, "6", "15.00") << liquidacao(nomes, "1", "2026", 3, "15.00", conta1234) << fim
             << QStringLiteral("\t</PagamentosDeEmpenhoConsignacoesRetencoes>")
             << QStringLiteral("</RemessaPagamentoDeEmpenhoConsignacaoRetencao>");
    // texto takes the QStringList built above, where linhas is given plain literals.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoDeEmpenhoConsignacaoRetencao.xml")), texto(esperado));
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// Restos commitment 145 of 2024, withheld by the same order as 145 of 2025, has a record of its own, and each record
// lists only its own commitment's liquidation.
TEST_F(Consignacao2024, WithholdingsOnPaymentsOfRestosAPagar)
{
    // The new commitment shares the number 145, the order, the date and the withholding type with
    // the one of 2025, so the year has to tell them apart. Its key 201 runs through the rows: the
    // commitment in DESPES, the liquidation in VIEWLIQ, the suborder in DESSUB, its link to the
    // order in SUBORD, the withholding in DESCSUB and the 25 taken from account 1234 in
    // RATEIO_PAGAMENTO.
    carrega(QStringLiteral(R"(
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, FK_DESFOR, DATAE, TPEM, VADEM, CODLO_ANT) VALUES (3, 1, 201, '145', 10, 10, 10, 1, '15.06.2024', 'OR', 300, '020100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (11, 1, 3, 201, 1, '20.11.2024', 300);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DTPAG) VALUES (22, 1, 11, 201, 2, 1, NULL, '13.03.2026');
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (21, 1, 201, 2, 70, 22, 3);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (8, 1, 22, 61, 201, 2, 61, 25);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (9, 1, 1, 201, '145', 2, 70, 9, '13.03.2026', 25, 'DESCONTO', 61, '1234', '1');
COMMIT;
)"));
    view.marcados = { QStringLiteral("REMESSAPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    const QString item = QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamento");
    // Number and year of the liquidation have restos names of their own, while the list of
    // accounts keeps the name used in the commitment file.
    const Liquidacao nomes { item, QStringLiteral("NumeroLiquidacaoRestosPagar"),
        QStringLiteral("AnoLiquidacaoRestosPagar"), QStringLiteral("ContasPagadoras"),
        item + QStringLiteral("ContaPagadora") };
    // Type 2 and note 9 are fixed in the text because both records come from the same type of
    // withholding on the same order; a record with another type would need a parameter, as in the
    // commitment test.
    const auto registro = [](int numero, const char *ano, const char *valor) {
        // The element order is not that of the commitment file: the type comes before the date,
        // and organ and unit after it. The note's year is 2026, the year of payment, while
        // AnoRestosPagarEmpenho is the commitment's. The two spaces in a row in the creditor's
        // name are part of the expected text.
        return QStringList {
            QStringLiteral("\t\t<PagamentoRestosPagarConsignacaoRetencao>"),
            QStringLiteral("\t\t\t<Identificador>%1</Identificador>").arg(numero),
            QStringLiteral("\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>"),
            QStringLiteral("\t\t\t<Competencia>202603</Competencia>"),
            QStringLiteral("\t\t\t<NumeroRestosPagarEmpenho>145</NumeroRestosPagarEmpenho>"),
            QStringLiteral("\t\t\t<AnoRestosPagarEmpenho>%1</AnoRestosPagarEmpenho>").arg(QLatin1String(ano)),
            QStringLiteral("\t\t\t<AnoNotaPagamentoRestosPagarConsignacaoRetencao>2026"
                           "</AnoNotaPagamentoRestosPagarConsignacaoRetencao>"),
            QStringLiteral("\t\t\t<NumeroNotaPagamentoRestosPagarConsignacaoRetencao>9"
                           "</NumeroNotaPagamentoRestosPagarConsignacaoRetencao>"),
            QStringLiteral("\t\t\t<TipoConsignacaoRetencaoPaga>2</TipoConsignacaoRetencaoPaga>"),
            QStringLiteral("\t\t\t<DataPagamento>2026-03-13</DataPagamento>"),
            QStringLiteral("\t\t\t<CodigoOrgao>0201</CodigoOrgao>"),
            QStringLiteral("\t\t\t<CodigoUnidadeOrcamentaria>02001</CodigoUnidadeOrcamentaria>"),
            QStringLiteral("\t\t\t<ValorPago>%1</ValorPago>").arg(QLatin1String(valor)),
            QStringLiteral("\t\t\t<NomeCredor>COMERCIAL ALFA  FILHOS LTDA</NomeCredor>"),
            QStringLiteral("\t\t\t<CNPJCredor>12345678000190</CNPJCredor>"),
            QStringLiteral("\t\t\t<CPF>32165498700</CPF>"),
            QStringLiteral("\t\t\t<LiquidacoesDePagamento>"),
        };
    };
    const QStringList fim { QStringLiteral("\t\t\t</LiquidacoesDePagamento>"),
        QStringLiteral("\t\t</PagamentoRestosPagarConsignacaoRetencao>") };
    QStringList esperado { QStringLiteral("<RemessaPagamentoRestosPagarConsignacaoRetencao>"),
        QStringLiteral("\t<PagamentosRestosPagarConsignacoesRetencoes>") };
    // The 2025 commitment comes first although the other is older, so the records are not in order
    // of year.
    esperado << registro(1, "2025", "40.00") << liquidacao(nomes, "1", "2025", 1, "40.00", conta5678) << fim;
    // The year is 2024 in the record and in its liquidation, matching the dates 15.06.2024 and
    // 20.11.2024 inserted above. Grouping by number and order without the year would merge the two
    // records into one of 40.00 + 25.00 = 65.00.
    esperado << registro(2, "2024", "25.00") << liquidacao(nomes, "1", "2024", 2, "25.00", conta1234) << fim
             << QStringLiteral("\t</PagamentosRestosPagarConsignacoesRetencoes>")
             << QStringLiteral("</RemessaPagamentoRestosPagarConsignacaoRetencao>");
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoRestosPagarConsignacaoRetencao.xml")), texto(esperado));
}

// The returns of withholdings, of a commitment and of restos: flat records, the history cut to 255 characters, the
// amounts positive; a commitment's return carries its period after the commitment's year.
TEST_F(Consignacao2024, AnnulmentsOfWithholdings)
{
    // No rows are added here: both returns come from what the fixture loads.
    view.marcados = { QStringLiteral("REMESSAANULACAOPAGAMENTODEEMPENHOCONSIGNACAORETENCAO.XML"),
        QStringLiteral("REMESSAANULACAOPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    // Order 8 returns 10.00 of the type 2 withheld by note 7. DEVOLUÇÃO has 9 characters and the
    // 246 X fill the history up to the limit, 9 + 246 = 255. The count is of QString characters,
    // where Ç and Ã take one each; in UTF-8 each takes two bytes, so a cut by bytes would give a
    // shorter text.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao.xml")),
        texto({
            QStringLiteral("<RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao>"),
            QStringLiteral("\t<AnulacoesPagamentosDeEmpenhoConsignacoesRetencoes>"),
            QStringLiteral("\t\t<AnulacaoPagamentoDeEmpenhoConsignacaoRetencao>"),
            QStringLiteral("\t\t\t<Identificador>1</Identificador>"),
            QStringLiteral("\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>"),
            QStringLiteral("\t\t\t<NumeroEmpenho>15</NumeroEmpenho>"),
            QStringLiteral("\t\t\t<AnoEmpenho>2026</AnoEmpenho>"),
            QStringLiteral("\t\t\t<Competencia>202603</Competencia>"),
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
            QStringLiteral("\t\t</AnulacaoPagamentoDeEmpenhoConsignacaoRetencao>"),
            QStringLiteral("\t</AnulacoesPagamentosDeEmpenhoConsignacoesRetencoes>"),
            QStringLiteral("</RemessaAnulacaoPagamentoDeEmpenhoConsignacaoRetencao>"),
        }));
    // Order 10 returns 15.00 of note 9. The note's number and year keep the element names of the
    // commitment file, although the commitment itself goes under restos names. Justificativa
    // stands before CpfResponsavel here and after it in the other file, so one list cannot be made
    // from the other by changing names alone.
    EXPECT_EQ(arquivo(QStringLiteral("RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao.xml")),
        texto({
            QStringLiteral("<RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao>"),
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
            QStringLiteral("\t\t</AnulacaoPagamentoRestosPagarConsignacaoRetencao>"),
            QStringLiteral("\t</AnulacoesPagamentosRestosPagarConsignacoesRetencoes>"),
            QStringLiteral("</RemessaAnulacaoPagamentoRestosPagarConsignacaoRetencao>"),
        }));
}
