#include "geradorteste.h"

#include "courtschema.h"

#include <QFile>

// Bank accounts of the managing unit 1001 with their movements, conciliation items and regularizations. Rows of
// database 2 come first: the same account code, items and regularizations that would show up if a query lost its
// database-number condition.
class RemessaBancaria : public GeradorTeste
{
protected:
    void SetUp() override
    {
        GeradorTeste::SetUp();
        carrega(QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (100, 2, 5, 'FUNDO DA OUTRA BASE', '1001');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO, TIPOCONTABANCARIA_MA, DTLAN)
VALUES (100, 2, 5, '1111106', '111110601', '001', '1234-5', '1001', '99999-9', 'CONTA DA OUTRA BASE', '1', '10.02.2020');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (100, 2, '1001', '05.03.2026', 5000, '05.03.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (100, 2, 15, 5, '12.03.2026', '1001', '1', 'DA OUTRA BASE', 10, '31.03.2026');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, DATALANC, DATAREG, DESCRICAO, VALOR, DATAREF)
VALUES (100, 2, 4, 5, '20.02.2026', '10.03.2026', 'DA OUTRA BASE', 9, '31.03.2026');

INSERT INTO BANCOS (PK_BANCOS, DB, CODIGO, NOME) VALUES (1, 1, '001', 'BANCO DO BRASIL S.A. AGÊNCIA CENTRO');
INSERT INTO AGENCIA (PK_AGENCIA, DB, FK_BANCOS, AGENCIA) VALUES (1, 1, 1, '1234-5');
INSERT INTO CONPLA_KAVO_MATRIZ (PK_CONPLA_KAVO_MATRIZ, DB, BALCO, CONTA_MATRIZ, TIPO_MATRIZ) VALUES (1, 1, '111110601', '111110200', '01');

/* Movement account: opening balance, January, February and March movements, one never matched. */
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO, TIPOCONTABANCARIA_MA, DTLAN, FK_AGENCIA)
VALUES (1, 1, 1, '1111106', '111110601', '001', '1234-5', '1001', '12345-6', 'MOVIMENTO GERAL & FOLHA', '1', '10.02.2020', 1);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (1, 1, '1001', '01.01.2026', 1000, '01.01.2026');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (2, 1, '1001', '10.01.2026', 250, '10.01.2026');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (3, 1, '1001', '10.02.2026', 500, '10.02.2026');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (4, 1, '1001', '05.03.2026', 300, '05.03.2026');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONCILIA) VALUES (5, 1, '1001', '20.03.2026', 200.75, '20.03.2026');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (6, 1, '1001', '25.03.2026', 77, NULL);
/* Closed in February; closed in December of the year before; a ledger account of 3111; an account of the chamber. */
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO, TIPOCONTABANCARIA_MA, DTLAN, DATA_ENCERRA, FK_AGENCIA)
VALUES (2, 1, 1, '1111107', '111110602', '001', '1234-5', '1002', '22222-2', 'CONTA ENCERRADA', '2', '01.03.2015', '15.02.2026', 1);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO, TIPOCONTABANCARIA_MA, DTLAN, DATA_ENCERRA, FK_AGENCIA)
VALUES (3, 1, 1, '1111108', '111110603', '001', '1234-5', '1003', '33333-3', 'ENCERRADA NO ANO ANTERIOR', '2', '01.03.2015', '31.12.2025', 1);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO, TIPOCONTABANCARIA_MA, FK_AGENCIA)
VALUES (4, 1, 1, '3111001', '311100100', '001', '1234-5', '1004', '44444-4', 'CAIXA', '1', 1);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO, TIPOCONTABANCARIA_MA, FK_AGENCIA)
VALUES (6, 1, 2, '1111106', '111110601', '001', '1234-5', '2001', '66666-6', 'CONTA DA CÂMARA', '1', 1);
/* Without agency, dates and type; a February movement booked in March makes its March balances disagree. */
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO)
VALUES (5, 1, 1, '1111109', '111110609', '104', '0001', '1005', '55555-5', 'CONVÊNIO SAÚDE');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (7, 1, '1005', '10.02.2026', 1234567.8, '10.02.2026', '10.03.2026');

/* Conciliation items: the opening, January, February, and March (two rows of one item, an item of type 3
   without launch date, one without launch date, one launched before the exercise, one of an unknown account). */
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (1, 1, 0, 1, NULL, '1001', '3', 'SALDO DE ABERTURA', 150.5, '01.01.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (9, 1, 1, 1, NULL, '1001', '1', 'JANEIRO', 3, '31.01.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (8, 1, 2, 1, '10.02.2026', '1001', '1', 'FEVEREIRO', 4, '28.02.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, CHEQN, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (2, 1, 15, 1, '12.03.2026', '1001', '000123', '1', 'CHEQUE NÃO COMPENSADO & DEVOLVIDO', 100.25, '31.03.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, CHEQN, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (3, 1, 15, 1, '12.03.2026', '1001', '000123', '1', 'CHEQUE NÃO COMPENSADO & DEVOLVIDO', 50, '31.03.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (4, 1, 3, 1, NULL, '1001', '3', 'TARIFA', 12.5, '31.03.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (5, 1, 16, 1, NULL, '1001', '2', 'DEPÓSITO', 5, '31.03.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (6, 1, 17, 1, '20.12.2025', '1001', '1', 'DO ANO ANTERIOR', 6, '31.03.2026');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, DATAREF)
VALUES (7, 1, 18, 1, '15.03.2026', '9999', '4', 'SEM CONTA', 1, '31.03.2026');

/* Regularizations of March: two identical ones, one of an item of February; one of February. */
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, SEQ_CONCILIA, EMPRESA, DATALANC, DATAREG, DESCRICAO, VALOR, DATAREF)
VALUES (1, 1, 'P', 10, 12, 1, '15.12.2025', '05.03.2026', 'REGULARIZAÇÃO DE CHEQUE & TARIFA', 80.1, '31.03.2026');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, SEQ_CONCILIA, EMPRESA, DATALANC, DATAREG, DESCRICAO, VALOR, DATAREF)
VALUES (2, 1, 'P', 11, 12, 1, '15.12.2025', '05.03.2026', 'REGULARIZAÇÃO DE CHEQUE & TARIFA', 80.1, '31.03.2026');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, SEQ_CONCILIA, EMPRESA, DATALANC, DATAREG, DESCRICAO, VALOR, DATAREF)
VALUES (3, 1, 'B', 12, 4, 1, '20.02.2026', '10.03.2026', 'ESTORNO', 20, '31.03.2026');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, SEQ_CONCILIA, EMPRESA, DATALANC, DATAREG, DESCRICAO, VALOR, DATAREF)
VALUES (4, 1, 'B', 13, 2, 1, '10.01.2026', '10.02.2026', 'DE FEVEREIRO', 30, '28.02.2026');
COMMIT;
)"));
        view.marcados = { QStringLiteral("REMESSACONTABANCARIA.XML"), QStringLiteral("REMESSACONCILIACAOBANCARIA.XML"),
            QStringLiteral("REMESSAREGULARIZACAOCONCILIACAOBANCARIA.XML") };
    }
};

TEST_F(RemessaBancaria, MonthBalancesWithTheirCheck)
{
    gera(QStringLiteral("03"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaContaBancaria.xml")),
        linhas({
            "<RemessaContaBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ContasBancarias>",
            "\t\t<ContaBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NomeBanco>BANCO DO BRASIL S.A.</NomeBanco>",
            "\t\t\t<AberturaContaBancaria>2020-02-10</AberturaContaBancaria>",
            "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
            "\t\t\t<SaldoInicialContaBancaria>1750.00</SaldoInicialContaBancaria>",
            "\t\t\t<EntradasFinanceiras>300.00</EntradasFinanceiras>",
            "\t\t\t<SaidasFinanceiras>200.75</SaidasFinanceiras>",
            "\t\t\t<SaldoFinalContaBancaria>1849.25</SaldoFinalContaBancaria>",
            "\t\t\t<ContaContabil>111110200</ContaContabil>",
            "\t\t\t<CodigoBanco>001</CodigoBanco>",
            "\t\t\t<CodigoAgencia>1234-5</CodigoAgencia>",
            "\t\t\t<NumeroContaBancaria>1001</NumeroContaBancaria>",
            "\t\t\t<DescricaoContaBancaria>MOVIMENTO GERAL  FOLHA</DescricaoContaBancaria>",
            "\t\t\t<FonteRecursos xsi:nil=\"true\"></FonteRecursos>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t</ContaBancaria>",
            "\t\t<ContaBancaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NomeBanco></NomeBanco>",
            "\t\t\t<AberturaContaBancaria xsi:nil=\"true\"></AberturaContaBancaria>",
            "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
            "\t\t\t<SaldoInicialContaBancaria>1234567.80</SaldoInicialContaBancaria>",
            "\t\t\t<EntradasFinanceiras>0.00</EntradasFinanceiras>",
            "\t\t\t<SaidasFinanceiras>0.00</SaidasFinanceiras>",
            "\t\t\t<SaldoFinalContaBancaria>0.00</SaldoFinalContaBancaria>",
            "\t\t\t<ContaContabil>111110609</ContaContabil>",
            "\t\t\t<CodigoBanco>104</CodigoBanco>",
            "\t\t\t<CodigoAgencia>0001</CodigoAgencia>",
            "\t\t\t<NumeroContaBancaria>1005</NumeroContaBancaria>",
            "\t\t\t<DescricaoContaBancaria>CONVÊNIO SAÚDE</DescricaoContaBancaria>",
            "\t\t\t<FonteRecursos xsi:nil=\"true\"></FonteRecursos>",
            "\t\t\t<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>",
            "\t\t</ContaBancaria>",
            "\t</ContasBancarias>",
            "</RemessaContaBancaria>",
        }));
    EXPECT_EQ(erros(),
        QStringList { QStringLiteral(
            "REMESSACONTABANCARIA.XML | ERRO | Inconsistência de Saldo (Saldo Inicial + Entradas - Saídas) <> (Saldo "
            "Final). \r"
            "   Entidade  ---------------> 1 \r"
            "   Conta Bancária nº  ------> 1005 \r"
            "   Saldo Inicial  ----------> 1.234.567,80 \r"
            "   Entradas  ---------------> 0,00 \r"
            "   Saídas  -----------------> 0,00 \r"
            "   Saldo Final  ------------> 0,00 \r"
            "   Diferença  --------------> 1.234.567,80 \r"
            "Verifique! ") });
    EXPECT_EQ(statusArquivos().first().section(u' ', 0, 1), QStringLiteral("REMESSACONTABANCARIA.XML 2"));
}

TEST_F(RemessaBancaria, JanuaryOpensWithTheFirstDayAndMovesFromTheSecond)
{
    gera(QStringLiteral("01"));

    const QString contas = arquivo(QStringLiteral("RemessaContaBancaria.xml"));
    EXPECT_EQ(contas.section(u"\t\t</ContaBancaria>\r\n"_qs, 0, 0),
        (linhas({
            "<RemessaContaBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ContasBancarias>",
            "\t\t<ContaBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Competencia>202601</Competencia>",
            "\t\t\t<NomeBanco>BANCO DO BRASIL S.A.</NomeBanco>",
            "\t\t\t<AberturaContaBancaria>2020-02-10</AberturaContaBancaria>",
            "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
            "\t\t\t<SaldoInicialContaBancaria>1000.00</SaldoInicialContaBancaria>",
            "\t\t\t<EntradasFinanceiras>250.00</EntradasFinanceiras>",
            "\t\t\t<SaidasFinanceiras>0.00</SaidasFinanceiras>",
            "\t\t\t<SaldoFinalContaBancaria>1250.00</SaldoFinalContaBancaria>",
            "\t\t\t<ContaContabil>111110200</ContaContabil>",
            "\t\t\t<CodigoBanco>001</CodigoBanco>",
            "\t\t\t<CodigoAgencia>1234-5</CodigoAgencia>",
            "\t\t\t<NumeroContaBancaria>1001</NumeroContaBancaria>",
            "\t\t\t<DescricaoContaBancaria>MOVIMENTO GERAL  FOLHA</DescricaoContaBancaria>",
            "\t\t\t<FonteRecursos xsi:nil=\"true\"></FonteRecursos>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
        })));
    // The account closed in February is still sent in January; the one closed the year before is not.
    EXPECT_TRUE(contas.contains(u"<NumeroContaBancaria>1002</NumeroContaBancaria>"_qs));
    EXPECT_TRUE(contas.contains(u"<EncerramentoContaBancaria>2026-02-15</EncerramentoContaBancaria>"_qs));
    EXPECT_FALSE(contas.contains(u"1003"_qs));
    EXPECT_TRUE(erros().isEmpty());

    EXPECT_EQ(arquivo(QStringLiteral("RemessaConciliacaoBancaria.xml")),
        linhas({
            "<RemessaConciliacaoBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ConciliacoesBancarias>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202601</Competencia>",
            "\t\t\t<NumeroConciliacao>1</NumeroConciliacao>",
            "\t\t\t<DataConciliacao></DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<Descricao>JANEIRO</Descricao>",
            "\t\t\t<Valor>3.00</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t</ConciliacoesBancarias>",
            "</RemessaConciliacaoBancaria>",
        }));
}

TEST_F(RemessaBancaria, OpeningSendsTheFirstDayOnly)
{
    gera(QStringLiteral("00"));

    const QString contas = arquivo(QStringLiteral("RemessaContaBancaria.xml"));
    EXPECT_TRUE(contas.contains((linhas({
        "\t\t\t<Competencia>202600</Competencia>",
        "\t\t\t<NomeBanco>BANCO DO BRASIL S.A.</NomeBanco>",
        "\t\t\t<AberturaContaBancaria>2020-02-10</AberturaContaBancaria>",
        "\t\t\t<EncerramentoContaBancaria xsi:nil=\"true\"></EncerramentoContaBancaria>",
        "\t\t\t<SaldoInicialContaBancaria>1000.00</SaldoInicialContaBancaria>",
        "\t\t\t<EntradasFinanceiras>0.00</EntradasFinanceiras>",
        "\t\t\t<SaidasFinanceiras>0.00</SaidasFinanceiras>",
        "\t\t\t<SaldoFinalContaBancaria>1000.00</SaldoFinalContaBancaria>",
    }))))
        << contas.toStdString();

    EXPECT_EQ(arquivo(QStringLiteral("RemessaConciliacaoBancaria.xml")),
        linhas({
            "<RemessaConciliacaoBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ConciliacoesBancarias>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202600</Competencia>",
            "\t\t\t<NumeroConciliacao>0</NumeroConciliacao>",
            "\t\t\t<DataConciliacao>2026-01-01</DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>3</Tipo>",
            "\t\t\t<Descricao>SALDO DE ABERTURA</Descricao>",
            "\t\t\t<Valor>150.50</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t</ConciliacoesBancarias>",
            "</RemessaConciliacaoBancaria>",
        }));
}

TEST_F(RemessaBancaria, ConciliationItemsAndRegularizationsOfTheMonth)
{
    gera(QStringLiteral("03"));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaConciliacaoBancaria.xml")),
        linhas({
            "<RemessaConciliacaoBancaria xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
            "\t<ConciliacoesBancarias>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroConciliacao>3</NumeroConciliacao>",
            "\t\t\t<DataConciliacao>2026-03-31</DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>3</Tipo>",
            "\t\t\t<Descricao>TARIFA</Descricao>",
            "\t\t\t<Valor>12.50</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroConciliacao>15</NumeroConciliacao>",
            "\t\t\t<DataConciliacao>2026-03-12</DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>1</Tipo>",
            "\t\t\t<Descricao>CHEQUE NÃO COMPENSADO  DEVOLVIDO</Descricao>",
            "\t\t\t<Valor>150.25</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>3</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroConciliacao>16</NumeroConciliacao>",
            "\t\t\t<DataConciliacao></DataConciliacao>",
            "\t\t\t<Banco>001</Banco>",
            "\t\t\t<Agencia>1234-5</Agencia>",
            "\t\t\t<ContaBancaria>1001</ContaBancaria>",
            "\t\t\t<TipoContaBancaria>1</TipoContaBancaria>",
            "\t\t\t<Tipo>2</Tipo>",
            "\t\t\t<Descricao>DEPÓSITO</Descricao>",
            "\t\t\t<Valor>5.00</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t\t<ConciliacaoBancaria>",
            "\t\t\t<Identificador>4</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<NumeroConciliacao>18</NumeroConciliacao>",
            "\t\t\t<DataConciliacao>2026-03-15</DataConciliacao>",
            "\t\t\t<Banco></Banco>",
            "\t\t\t<Agencia></Agencia>",
            "\t\t\t<ContaBancaria>9999</ContaBancaria>",
            "\t\t\t<TipoContaBancaria xsi:nil=\"true\"></TipoContaBancaria>",
            "\t\t\t<Tipo>4</Tipo>",
            "\t\t\t<Descricao>SEM CONTA</Descricao>",
            "\t\t\t<Valor>1.00</Valor>",
            "\t\t</ConciliacaoBancaria>",
            "\t</ConciliacoesBancarias>",
            "</RemessaConciliacaoBancaria>",
        }));

    EXPECT_EQ(arquivo(QStringLiteral("RemessaRegularizacaoConciliacaoBancaria.xml")),
        linhas({
            "<RemessaRegularizacaoConciliacaoBancaria>",
            "\t<RegularizacoesConciliacaoBancaria>",
            "\t\t<RegularizacaoConciliacaoBancaria>",
            "\t\t\t<Identificador>1</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2026</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<AnoConciliacaoBancaria>2026</AnoConciliacaoBancaria>",
            "\t\t\t<NumeroConciliacaoBancaria>4</NumeroConciliacaoBancaria>",
            "\t\t\t<DataRegularizacao>2026-03-10</DataRegularizacao>",
            "\t\t\t<ValorRegularização>20.00</ValorRegularização>",
            "\t\t\t<Descricao>ESTORNO</Descricao>",
            "\t\t</RegularizacaoConciliacaoBancaria>",
            "\t\t<RegularizacaoConciliacaoBancaria>",
            "\t\t\t<Identificador>2</Identificador>",
            "\t\t\t<CodigoUnidadeGestora>1001</CodigoUnidadeGestora>",
            "\t\t\t<Exercicio>2025</Exercicio>",
            "\t\t\t<Competencia>202603</Competencia>",
            "\t\t\t<AnoConciliacaoBancaria>2025</AnoConciliacaoBancaria>",
            "\t\t\t<NumeroConciliacaoBancaria>12</NumeroConciliacaoBancaria>",
            "\t\t\t<DataRegularizacao>2026-03-05</DataRegularizacao>",
            "\t\t\t<ValorRegularização>80.10</ValorRegularização>",
            "\t\t\t<Descricao>REGULARIZAÇÃO DE CHEQUE  TARIFA</Descricao>",
            "\t\t</RegularizacaoConciliacaoBancaria>",
            "\t</RegularizacoesConciliacaoBancaria>",
            "</RemessaRegularizacaoConciliacaoBancaria>",
        }));
}

// With the full account number, two accounts of one number are one record with their balances summed.
TEST_F(RemessaBancaria, FullAccountNumberMergesAccountsOfOneNumber)
{
    carrega(QStringLiteral(R"(
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BALCO_KAVO, BANCO, AGENCIA, CONTA, CONTAC, NOME_COMPLETO, TIPOCONTABANCARIA_MA, DTLAN, FK_AGENCIA)
VALUES (7, 1, 1, '1111106', '111110601', '001', '1234-5', '1007', '12345-6', 'MOVIMENTO GERAL & FOLHA', '1', '10.02.2020', 1);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (8, 1, '1007', '01.01.2026', 10, '01.01.2026');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONCILIA) VALUES (9, 1, '1007', '06.03.2026', 0.25, '06.03.2026');
COMMIT;
)"));
    gravaParametros({ { 1, 0, QStringLiteral("C") } });
    view.marcados = { QStringLiteral("REMESSACONTABANCARIA.XML"), QStringLiteral("REMESSACONCILIACAOBANCARIA.XML") };
    gera(QStringLiteral("03"));

    const QString contas = arquivo(QStringLiteral("RemessaContaBancaria.xml"));
    EXPECT_TRUE(contas.contains((linhas({
        "\t\t\t<SaldoInicialContaBancaria>1760.00</SaldoInicialContaBancaria>",
        "\t\t\t<EntradasFinanceiras>300.00</EntradasFinanceiras>",
        "\t\t\t<SaidasFinanceiras>201.00</SaidasFinanceiras>",
        "\t\t\t<SaldoFinalContaBancaria>1859.00</SaldoFinalContaBancaria>",
        "\t\t\t<ContaContabil>111110200</ContaContabil>",
        "\t\t\t<CodigoBanco>001</CodigoBanco>",
        "\t\t\t<CodigoAgencia>1234-5</CodigoAgencia>",
        "\t\t\t<NumeroContaBancaria>12345-6</NumeroContaBancaria>",
    }))))
        << contas.toStdString();
    EXPECT_EQ(contas.count(u"<ContaBancaria>"_qs), 2);

    // An item of an account missing from the bank accounts has no full number.
    const QString conciliacao = arquivo(QStringLiteral("RemessaConciliacaoBancaria.xml"));
    EXPECT_TRUE(conciliacao.contains(u"<ContaBancaria>12345-6</ContaBancaria>"_qs));
    EXPECT_TRUE(conciliacao.contains(u"<NumeroConciliacao>18</NumeroConciliacao>\r\n"
                                     "\t\t\t<DataConciliacao>2026-03-15</DataConciliacao>\r\n"
                                     "\t\t\t<Banco></Banco>\r\n"
                                     "\t\t\t<Agencia></Agencia>\r\n"
                                     "\t\t\t<ContaBancaria></ContaBancaria>\r\n"_qs));
}

// The court's schema names the regularized amount with its accents: the plain spelling is refused.
TEST_F(RemessaBancaria, RegularizationFilePassesTheCourtSchemaOnlyWithTheAccentedName)
{
    gera(QStringLiteral("03"));
    const QString arquivoEntregue = saida() + QStringLiteral("RemessaRegularizacaoConciliacaoBancaria.xml");
    const QString esquema = testsupport::courtSchema(u"v2026"_qs, u"RegularizacaoConciliacaoBancaria"_qs);
    EXPECT_EQ(testsupport::validateAgainstSchema(arquivoEntregue, esquema), QStringList());

    QFile arquivo(arquivoEntregue);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    const QByteArray semAcento = arquivo.readAll().replace("ValorRegularização", "ValorRegularizacao");
    arquivo.resize(0);
    arquivo.write(semAcento);
    arquivo.close();
    EXPECT_FALSE(testsupport::validateAgainstSchema(arquivoEntregue, esquema).isEmpty());
}
