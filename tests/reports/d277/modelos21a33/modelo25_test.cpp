#include "modelos277_fixture.h"

#include "reports/d277/modelos21a33/udmmodelo25_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"
#include "platform/os/abort.h"

using reports::d277::TdmModelo25_D277;

namespace {

// Accounts 0001 and 0003 of the prefecture and 0002 of the chamber; database 2 holds an account 0001 with items
// that would change every figure.
class Modelo25 : public Modelos277
{
protected:
    Modelo25()
    {
        installation.load(QStringLiteral(R"(
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) VALUES (-1, 2, '001', 'BANCO DA OUTRA BASE');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BANCO, CONTA, CONTAC) VALUES (-1, 2, 1, '111110601', '001', '0001', '99999-9');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (-1, 2, '0001', '2024-01-01', 5000, 0, '2024-01-01');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, DATALANC, CONTA, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM, DATAREF) VALUES (-1, 2, '2023-12-20', '0001', '1', 'OUTRA BASE', 9999, 'O', 1, '2024-01-31');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BANCO, CONTA, CONTAC) VALUES (-6, 2, 1, '111110601', '001', '0009', '9999-0');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, BALCO_MIRU) VALUES (-3, 2, '0001', '999999999', '3114');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-2, 2, '01', '100', 'OUTRA BASE');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, DATALANC, TIPO, CONTA, DATAREG, DESCRICAO, CHEQN, NOTA_EXPLICATIVA, DATAREF) VALUES (-2, 2, 'O', 4, '2023-11-01', '1', '0003', '2024-02-01', 'OUTRA BASE', 'CH-20', 'OUTRA BASE', '2024-02-29');
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) VALUES (-2, 1, '001', 'BANCO DO BRASIL');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-1, 1, '01', '100', 'RECURSOS ORDINARIOS');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BANCO, CONTA, CONTAC, VINGRUPO, VINCODIGO) VALUES (-2, 1, 1, '111110601', '001', '0001', '12345-6', '01', '100');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BANCO, CONTA, CONTAC) VALUES (-3, 1, 2, '111110601', '001', '0002', '7777-0');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BANCO, CONTA, CONTAC) VALUES (-4, 1, 1, '111110601', '001', '0003', '8888-1');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BALCO, BANCO, CONTA, CONTAC) VALUES (-5, 1, 1, '311100000', '001', '0004', 'CAIXA');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, BALCO_MIRU) VALUES (-1, 1, '0001', '111110601', '1111');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, BALCO_KAVO, BALCO_MIRU) VALUES (-2, 1, '0001', '114110100', '3114');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (-2, 1, '0001', '2024-01-01', 1000, 0, '2024-01-01');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (-3, 1, '0001', '2024-06-10', 0, 200, NULL);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (-4, 1, '0002', '2024-01-01', 0, 40, '2024-01-01');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, DATALANC, CONTA, CHEQN, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM, DATAREF) VALUES (-2, 1, '2023-12-20', '0001', 'CH-10', '1', 'TARIFA DE DEZEMBRO', 50, 'O', 1, '2024-01-31');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, DATALANC, CONTA, CHEQN, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM, DATAREF) VALUES (-3, 1, '2024-06-10', '0001', 'CH-11', '2', 'CHEQUE NAO COMPENSADO', 200, 'O', 2, '2024-06-30');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, DATALANC, CONTA, CHEQN, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM, DATAREF) VALUES (-4, 1, '2024-03-01', '0001', 'CH-12', '5', 'DEBITO REGULARIZADO', 30, 'O', 3, '2024-03-31');
INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, ORIGEM, REG_ORIGEM, DATALANC, TIPO, CONTA, DATAREG, DESCRICAO, CHEQN, NOTA_EXPLICATIVA, DATAREF) VALUES (-1, 1, 'O', 3, '2024-03-01', '5', '0001', '2024-05-01', 'DEBITO REGULARIZADO', 'CH-12', 'ESTORNO PELO BANCO', '2024-05-31');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, DATALANC, CONTA, CHEQN, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM, DATAREF) VALUES (-5, 1, '2023-11-01', '0003', 'CH-20', '1', 'DEBITO ANTIGO', 75, 'O', 4, '2023-11-30');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, DATALANC, CONTA, CHEQN, TIPO, DESCRICAO, VALOR, ORIGEM, REG_ORIGEM, DATAREF) VALUES (-6, 1, '2023-11-01', '0003', 'CH-20', '1', 'DEBITO ANTIGO', 75, 'O', 5, '2023-11-30');
COMMIT;
)"));
    }

    std::unique_ptr<TdmModelo25_D277> modelo(const QString &quadro, int codEmp, bool comSaldo = false)
    {
        auto m = std::make_unique<TdmModelo25_D277>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
        m->parametros = parametros(codEmp);
        m->DELIB = QStringLiteral("277_2018");
        m->TIPO_QUADRO = quadro;
        m->CheckTodas = true;
        m->DATAFim = QStringLiteral("31/12/2024");
        m->FiltrarContasComSaldo = comSaldo;
        return m;
    }

    // "account group date value note regularization", in print order; blank rows show as "-".
    static QStringList linhas(platform::data::Dataset &cds)
    {
        QStringList result;
        for (cds.first(); !cds.eof(); cds.next()) {
            const auto v = [&cds](const char *campo) {
                const QString s = cds.fieldValue(QString::fromLatin1(campo)).toString();
                return s.isEmpty() ? QStringLiteral("-") : s;
            };
            result.append(QStringList {
                v("CONTA"), v("GRUPO"), v("DATACONCILIA"), v("VALOR"), v("NOTA_EXPLICATIVA"), v("DATAREGULARIZA") }
                              .join(u' '));
        }
        return result;
    }
};

} // namespace

TEST_F(Modelo25, SummaryOfEachAccountOfTheSessionsDatabase)
{
    auto m = modelo(QStringLiteral("Q0"), 1);
    m->parametros.RegiaoESQ = true;
    m->Prepara();
    QStringList contas;
    auto &cds = m->CdsConcilia;
    for (cds.first(); !cds.eof(); cds.next())
        contas.append(QStringList { cds.fieldValue(QStringLiteral("CONTA")).toString(),
            cds.fieldValue(QStringLiteral("SALDOANT")).toDecimal(2).toString(),
            cds.fieldValue(QStringLiteral("DEBITO")).toDecimal(2).toString(),
            cds.fieldValue(QStringLiteral("CREDITO")).toDecimal(2).toString(),
            cds.fieldValue(QStringLiteral("SALDO")).toDecimal(2).toString(),
            cds.fieldValue(QStringLiteral("EH_MOVIMENTO")).toString()
                + cds.fieldValue(QStringLiteral("EH_APLICACAO")).toString(),
            cds.fieldValue(QStringLiteral("BALCO_KAVO")).toString() }
                          .join(u' '));
    EXPECT_EQ(contas,
        QStringList({ QStringLiteral("0001 1000.00 50.00 200.00 800.00 SS 111110601, 114110100"),
            QStringLiteral("0003 0.00 150.00 0.00 0.00 NN "), QStringLiteral("0004 0.00 0.00 0.00 0.00 NN ") }));
    const platform::report::Document documento = m->Relatorio.render();
    const QString t = texto(documento);
    for (const char *s :
        { "MODELO 21 - CONCILIAÇÃO BANCÁRIA", "Modelo 21 da Deliberação KAVO-QZ nº 277/17", "BANCO DO BRASIL",
            "12345-6", "RECURSOS ORDINARIOS", "1.000,00", "( 31/12/2024 )", "Dezembro de 2024", "Exercício: 2024" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("OUTRA BASE")));
    // The left signature never prints in this model.
    EXPECT_TRUE(t.contains(QStringLiteral("Elaborado por")));
    EXPECT_FALSE(t.contains(QStringLiteral("Visto por")));
    EXPECT_EQ(documento.pages.size(), 3u); // one page per account
    m->fechaDados();
}

TEST_F(Modelo25, BalanceOptionKeepsOnlyPositiveAdjustedBalancesAndAnEmptySummaryPrintsNothing)
{
    auto m = modelo(QStringLiteral("Q0"), 0, true);
    m->Prepara();
    ASSERT_EQ(m->CdsConcilia.recordCount(), 1); // 0002's adjusted balance is negative
    EXPECT_EQ(m->CdsConcilia.fieldValue(QStringLiteral("CONTA")).toString(), QStringLiteral("0001"));
    m->fechaDados();

    auto vazio = modelo(QStringLiteral("Q0"), 7);
    EXPECT_THROW(vazio->Imprimir(), platform::Abort);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Nenhuma Informação Encontrada!") });
}

TEST_F(Modelo25, QuadroIListsPendingAndRegularizedDebitsWithThreeBlankLinesForAnEmptyGroup)
{
    auto m = modelo(QStringLiteral("Q1"), 1);
    m->Prepara();
    EXPECT_EQ(linhas(m->CdsQuadroI),
        QStringList({ QStringLiteral("0001 ANT 2023-12-20 50 - -"),
            QStringLiteral("0001 ATU 2024-03-01 - ESTORNO PELO BANCO 2024-05-01"),
            QStringLiteral("0003 ANT 2023-11-01 75 - -"), QStringLiteral("0003 ANT 2023-11-01 75 - -"),
            QStringLiteral("0003 ATU - - - -"), QStringLiteral("0003 ATU - - - -"),
            QStringLiteral("0003 ATU - - - -") })); // 0004 is a cash account; two identical items both print
    const platform::report::Document documento = m->relatorioAtual().relatorio->render();
    EXPECT_EQ(textos(documento, QStringLiteral("vSubtotal")),
        QStringList({ u"50,00"_qs, u"0,00"_qs, u"150,00"_qs, u"0,00"_qs }));
    EXPECT_EQ(textos(documento, QStringLiteral("vTotal")), QStringList({ u"50,00"_qs, u"150,00"_qs }));
    EXPECT_EQ(
        textos(documento, QStringLiteral("lblGrupo")).first(), QStringLiteral("Anteriores ao Exercício de Referência"));
    EXPECT_EQ(
        textos(documento, QStringLiteral("lblGrupo")).at(1), QStringLiteral("Relativos ao Exercício de Referência"));
    const QString t = texto(documento);
    EXPECT_TRUE(t.contains(QStringLiteral("MODELO 21 - QUADRO I - DÉBITOS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Natureza/Histórico do Débito")));
    EXPECT_FALSE(t.contains(QStringLiteral("9.999")));
    m->fechaDados();
}

TEST_F(Modelo25, BalanceOptionLeavesAccountsWithoutItemsOutOfTheQuadros)
{
    auto m = modelo(QStringLiteral("Q1"), 0, true);
    m->Prepara();
    EXPECT_EQ(linhas(m->CdsQuadroI),
        QStringList({ QStringLiteral("0001 ANT 2023-12-20 50 - -"),
            QStringLiteral("0001 ATU 2024-03-01 - ESTORNO PELO BANCO 2024-05-01"),
            QStringLiteral("0003 ANT 2023-11-01 75 - -"), QStringLiteral("0003 ANT 2023-11-01 75 - -"),
            QStringLiteral("0003 ATU - - - -"), QStringLiteral("0003 ATU - - - -"),
            QStringLiteral("0003 ATU - - - -") }));
    m->fechaDados();
}

TEST_F(Modelo25, QuadroIIAndTheEarlierNumbering)
{
    auto m = modelo(QStringLiteral("Q2"), 1);
    m->DELIB = QStringLiteral("OUTRA");
    m->CheckTodas = false;
    m->EdConta = QStringLiteral("' OR 1=1 --");
    m->Prepara();
    EXPECT_TRUE(m->CdsQuadroII.isEmpty()); // the account is a value: no account has that number
    m->fechaDados();
    m->EdConta = QStringLiteral("0001");
    m->Prepara();
    EXPECT_EQ(linhas(m->CdsQuadroII),
        QStringList({ QStringLiteral("0001 ANT - - - -"), QStringLiteral("0001 ANT - - - -"),
            QStringLiteral("0001 ANT - - - -"), QStringLiteral("0001 ATU 2024-06-10 200 - -") }));
    const QString t = texto(m->relatorioAtual().relatorio->render());
    EXPECT_TRUE(t.contains(QStringLiteral("MODELO 25 - QUADRO II - CRÉDITOS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Modelo 25 Quadro II da Deliberação KAVO-QZ nº 277/17")));
    EXPECT_TRUE(t.contains(QStringLiteral("Natureza/Histórico do Crédito")));
    m->fechaDados();
}

// The account typed is looked up among the session's accounts; database 2's account of the same number is not one.
TEST_F(Modelo25, TheAccountTypedIsOneOfTheSessionsDatabase)
{
    const QList<TdmModelo25_D277::ContaBancaria> contas
        = TdmModelo25_D277::procuraConta(*core::dm(), QStringLiteral("0001"), false);
    ASSERT_EQ(contas.size(), 1);
    EXPECT_EQ(contas.first().contac, QStringLiteral("12345-6"));
    EXPECT_TRUE(TdmModelo25_D277::procuraConta(*core::dm(), QStringLiteral("9999-0"), true).isEmpty());
}

TEST_F(Modelo25, TheUserNeedsTheAccountingModule)
{
    usuarioComModulos(QStringLiteral("NSS"));
    auto m = modelo(QStringLiteral("Q0"), 1);
    EXPECT_THROW(m->Imprimir(), platform::Abort);
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("Usuário não tem permissão no módulo Contas") });
}
