#include "despesateste.h"

// Withholdings of March on the payment of commitment 15 (order 50, liquidations 1 and 2): a withholding of type 2
// on both liquidations, credited to an extra-budget item; one of type 5 (an item without budget flag) on liquidation
// 1; one of type 6 (by the item's MSC account) converted into revenue. Order 60 returns part of the type-2
// withholding of instalment 3. Order 70 pays restos commitment 145 with a type-2 withholding, order 80 returns part
// of it. Database 2's look-alike payment comes first under an entity that carries the managing unit's code.
class RemessaConsignacao : public DespesaTeste
{
protected:
    void SetUp() override
    {
        DespesaTeste::SetUp();
        carrega(QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (100, 2, 5, 'FUNDO DA OUTRA BASE', '1001');
UPDATE DESDIS SET EMPRESA = 5 WHERE DB = 2 AND FICHA = 1;
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, BALCO_KAVO, EXTRA) VALUES (161, 2, 61, 5, '1000', '1.500.0000', '218810115', 'S');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, FK_DESFOR, DATAE, TPEM, VADEM) VALUES (100, 2, 100, '999', 1, 9, 10, 9, '10.01.2026', 'OR', 5000);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (100, 2, 100, 100, 1, '10.02.2026', 999);
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, DTPAG) VALUES (100, 2, 100, 100, 3, 1, '12.03.2026');
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO) VALUES (100, 2, 50, 97, '12.03.2026', 7);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (100, 2, 100, 3, 50, 100, 100);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (100, 2, 100, 161, 100, 3, 61, 999);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (100, 2, 5, 100, '999', 3, 50, 97, '12.03.2026', 999, 'DESCONTO', 61, '1234', '1');

INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA, BALCO) VALUES (10, 1, 10, 1, '02', '01', '01', '020100', 'S', '321100000');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (1, 1, '1234', '1');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD) VALUES (2, 1, '5678', '1');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, AGENCIA, CONTA, CONTAC, TIPOCONTABANCARIA_MA) VALUES (1, 1, 1, '001', '1234-5', '1234', '12345-6', NULL);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, AGENCIA, CONTA, CONTAC, TIPOCONTABANCARIA_MA) VALUES (2, 1, 1, '104', '0001', '5678', '5678-9', '01');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, BALCO_KAVO, EXTRA) VALUES (61, 1, 61, 1, '1000', '1.500.0000', '218810115', 'S');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, BALCO_KAVO, EXTRA) VALUES (62, 1, 62, 1, '1000', '1.500.0000', '999', 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONTE_STN, BALCO_KAVO, EXTRA) VALUES (63, 1, 63, 1, '1000', '1.500.0000', '218810199', NULL);
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, CONTA_MATRIZ) VALUES (1, 1, '999', '218830104');

/* Commitment 15: payment order 50, its withholdings, and their return by order 60. */
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, FK_DESFOR, DATAE, TPEM, VADEM) VALUES (1, 1, 100, '15', 1, 1, 11, 2, '10.01.2026', 'OR', 5000);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, 1, 100, 1, '10.02.2026', 1000);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, 1, 100, 2, '05.03.2026', 500);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO) VALUES (1, 1, 50, 7, '12.03.2026', 7);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO, PRODU) VALUES (2, 1, 60, 8, '20.03.2026', 7, RPAD('DEVOLUÇÃO', 300, 'X'));
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DTPAG) VALUES (10, 1, 1, 100, 3, 1, NULL, '12.03.2026');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DTPAG) VALUES (11, 1, 2, 100, 4, 2, NULL, '12.03.2026');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DTPAG) VALUES (12, 1, 1, 100, 5, 1, 3, '20.03.2026');
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (1, 1, 100, 3, 50, 10, 1);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (2, 1, 100, 4, 50, 11, 1);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 1, 10, 61, 100, 3, 61, 30);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (2, 1, 11, 61, 100, 4, 61, 20);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (3, 1, 10, 62, 100, 3, 62, 15);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (4, 1, 10, 63, 100, 3, 63, 5);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (5, 1, 12, 61, 100, 5, 61, -10);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (1, 1, 1, 100, '15', 3, 50, 7, '12.03.2026', 1000, NULL, NULL, '1234', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (2, 1, 1, 100, '15', 3, 50, 7, '12.03.2026', 30, 'DESCONTO', 61, '1234', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (3, 1, 1, 100, '15', 4, 50, 7, '12.03.2026', 20, 'DESCONTO', 61, '5678', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (4, 1, 1, 100, '15', 3, 50, 7, '12.03.2026', 15, 'DESCONTO', 62, '1234', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (5, 1, 1, 100, '15', 3, 50, 7, '12.03.2026', 5, 'DESCONTO', 63, '1234', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (6, 1, 1, 100, '15', 5, 60, 8, '20.03.2026', -10, 'DESCONTO', 61, '1234', '1');

/* Restos commitment 145: payment order 70 with a withholding, and its return by order 80. */
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, FK_DESDIS, CODIF, FK_DESFOR, DATAE, TPEM, VADEM, CODLO_ANT) VALUES (2, 1, 200, '145', 10, 10, 10, 1, '15.06.2025', 'OR', 800, '020100');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, FK_DESPES, PKEMP, NUMSUB, DATAE, VADEM) VALUES (10, 1, 2, 200, 1, '20.11.2025', 800);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO) VALUES (3, 1, 70, 9, '13.03.2026', 7);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG, LOGIN_NUMERO, PRODU) VALUES (4, 1, 80, 10, '25.03.2026', 7, 'ESTORNO');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DTPAG) VALUES (20, 1, 10, 200, 2, 1, NULL, '13.03.2026');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ, PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DTPAG) VALUES (21, 1, 10, 200, 3, 1, 2, '25.03.2026');
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG, FK_DESSUB, FK_ORDPAG) VALUES (20, 1, 200, 2, 70, 20, 3);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (6, 1, 20, 61, 200, 2, 61, 40);
INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB, FK_RECDIS, PKEMP, NUMSUB, FICHA, VALOR) VALUES (7, 1, 21, 61, 200, 3, 61, -15);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (7, 1, 1, 200, '145', 2, 70, 9, '13.03.2026', 40, 'DESCONTO', 61, '5678', '1');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NEMPG, NUMSUB, ORDPG, ORDPGSEQ, DTLAN, VALOR, CHEQN, FICHAREC, CONTA, CONTAD) VALUES (8, 1, 1, 200, '145', 3, 80, 10, '25.03.2026', -15, 'DESCONTO', 61, '5678', '1');
COMMIT;
)"));
    }

    // The liquidation element of a withholding file with one paying account (or a nil account list).
    struct Liquidacao
    {
        QString item;
        QString numero; // elements of the number and the year
        QString ano;
        QString lista; // account list and item
        QString itemConta;
    };
    static QStringList liquidacao(const Liquidacao &nomes, const char *numero, const char *ano, int registro,
        const char *valor, const QStringList &conta)
    {
        const QString id = QStringLiteral("<Identificador>%1</Identificador>").arg(registro);
        QStringList linhas { QStringLiteral("\t\t\t\t<%1>").arg(nomes.item), QStringLiteral("\t\t\t\t\t") + id,
            QStringLiteral("\t\t\t\t\t<%1>%2</%1>").arg(nomes.numero, QLatin1String(numero)),
            QStringLiteral("\t\t\t\t\t<%1>%2</%1>").arg(nomes.ano, QLatin1String(ano)),
            QStringLiteral("\t\t\t\t\t<ValorConsignadoRetidoLiquidacao>%1</ValorConsignadoRetidoLiquidacao>")
                .arg(QLatin1String(valor)) };
        if (conta.isEmpty()) {
            linhas << QStringLiteral("\t\t\t\t\t<%1 xsi:nil=\"true\"></%1>").arg(nomes.lista);
        } else {
            linhas << QStringLiteral("\t\t\t\t\t<%1>").arg(nomes.lista)
                   << QStringLiteral("\t\t\t\t\t\t<%1>").arg(nomes.itemConta) << QStringLiteral("\t\t\t\t\t\t\t") + id
                   << QStringLiteral("\t\t\t\t\t\t\t<ValorContaPagadora>%1</ValorContaPagadora>")
                          .arg(QLatin1String(valor));
            for (const QString &linha : conta)
                linhas << QStringLiteral("\t\t\t\t\t\t\t") + linha;
            linhas << QStringLiteral("\t\t\t\t\t\t</%1>").arg(nomes.itemConta)
                   << QStringLiteral("\t\t\t\t\t</%1>").arg(nomes.lista);
        }
        linhas << QStringLiteral("\t\t\t\t</%1>").arg(nomes.item);
        return linhas;
    }
    static QString texto(const QStringList &linhas)
    {
        return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
};

namespace {

const QStringList conta1234 { QStringLiteral("<Banco>001</Banco>"), QStringLiteral("<Agencia>1234-5</Agencia>"),
    QStringLiteral("<ContaBancaria>1234</ContaBancaria>"),
    QStringLiteral("<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>") };
const QStringList conta5678 { QStringLiteral("<Banco>104</Banco>"), QStringLiteral("<Agencia>0001</Agencia>"),
    QStringLiteral("<ContaBancaria>5678</ContaBancaria>"),
    QStringLiteral("<TipoContaBancaria>01</TipoContaBancaria>") };

} // namespace

// One record per withholding type and conversion; each lists only the liquidations, and each liquidation only the
// accounts, of its own type; a withholding converted into revenue has no paying accounts.
TEST_F(RemessaConsignacao, WithholdingsOnPaymentsOfCommitments)
{
    view.marcados = { QStringLiteral("REMESSAPAGAMENTODEEMPENHOCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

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
    const Liquidacao nomes { item, QStringLiteral("NumeroLiquidacaoEmpenho"), QStringLiteral("AnoLiquidacaoEmpenho"),
        QStringLiteral("ContasPagadoras"), item + QStringLiteral("ContaPagadora") };
    QStringList esperado { QStringLiteral("<RemessaPagamentoDeEmpenhoConsignacaoRetencao "
                                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"),
        QStringLiteral("\t<PagamentosDeEmpenhoConsignacoesRetencoes>") };
    esperado << registro(1, "2", "50.00", "Nao") << liquidacao(nomes, "1", "2026", 1, "30.00", conta1234)
             << liquidacao(nomes, "2", "2026", 1, "20.00", conta5678)
             << QStringLiteral("\t\t\t</LiquidacoesDePagamento>")
             << QStringLiteral("\t\t</PagamentoDeEmpenhoConsignacaoRetencao>");
    esperado << registro(2, "5", "5.00", "Nao") << liquidacao(nomes, "1", "2026", 2, "5.00", conta1234)
             << QStringLiteral("\t\t\t</LiquidacoesDePagamento>")
             << QStringLiteral("\t\t</PagamentoDeEmpenhoConsignacaoRetencao>");
    esperado << registro(3, "6", "15.00", "Sim") << liquidacao(nomes, "1", "2026", 3, "15.00", {})
             << QStringLiteral("\t\t\t</LiquidacoesDePagamento>")
             << QStringLiteral("\t\t</PagamentoDeEmpenhoConsignacaoRetencao>")
             << QStringLiteral("\t</PagamentosDeEmpenhoConsignacoesRetencoes>")
             << QStringLiteral("</RemessaPagamentoDeEmpenhoConsignacaoRetencao>");
    EXPECT_EQ(arquivo(QStringLiteral("RemessaPagamentoDeEmpenhoConsignacaoRetencao.xml")), texto(esperado));
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// The return of part of a withholding: the order of the annulled payment, the history cut to 255 characters,
// values written positive, the accounts listed whatever the item.
TEST_F(RemessaConsignacao, AnnulmentsOfWithholdingsOnPaymentsOfCommitments)
{
    view.marcados = { QStringLiteral("REMESSAANULACAOPAGAMENTODEEMPENHOCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    const QString item = QStringLiteral("AnulacaoPagamentoDeEmpenhoConsignacaoRetencaoLiquidacaoPagamento");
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
    view.marcados = { QStringLiteral("REMESSAPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML"),
        QStringLiteral("REMESSAANULACAOPAGAMENTORESTOSPAGARCONSIGNACAORETENCAO.XML") };
    gera(QStringLiteral("03"));

    const QString item = QStringLiteral("PagamentoRestosPagarConsignacaoRetencaoLiquidacaoPagamento");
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

// Nothing withheld in the month: status 3 and no file after the run.
TEST_F(RemessaConsignacao, MonthWithoutWithholdings)
{
    gera(QStringLiteral("04"));

    for (const QString &linha : statusArquivos().filter(QStringLiteral("CONSIGNACAORETENCAO")))
        EXPECT_EQ(linha.section(u' ', 1, 1), QStringLiteral("3")) << linha.toStdString();
    EXPECT_FALSE(existe(QStringLiteral("RemessaPagamentoDeEmpenhoConsignacaoRetencao.xml")));
}
