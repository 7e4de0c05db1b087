#include "campos.h"
#include "txtteste.h"

namespace {

// The chart of entity 1 in database 1: revenue to realise, budget forecast, a bank account with one detail (fund
// 0100) and an account without court code; database 2 has look-alikes of the account, the detail, the fund source
// and a diary line, placed first, which would change the files if a query read them.
const char *const plano = R"(
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO, TITCO, D_C, TIPO) VALUES (1, 2, '621100000', '99999', 'OUTRA BASE', 'C', 'A');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO, TITCO, D_C, TIPO) VALUES (2, 1, '621100000', '62110', 'Receita a realizar', 'C', 'A');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO, TITCO, D_C, TIPO) VALUES (3, 1, '521100000', '52110', 'PREVISÃO' || ASCII_CHAR(10) || 'INICIAL', 'D', 'A');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO, TITCO, D_C, TIPO) VALUES (4, 1, '111110600', '11111', 'BANCOS CONTA MOVIMENTO', 'D', 'A');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO, TITCO, D_C, TIPO) VALUES (5, 1, '999000000', NULL, 'SEM RELAÇÃO', 'X', 'S');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO, TITCO, D_C, TIPO) VALUES (6, 2, '111110600', '11111', 'BANCOS', 'D', 'A');

INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, SEQUENCIAKAVO) VALUES (1, 2, '0100', '777');
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, SEQUENCIAKAVO) VALUES (2, 1, '0100', NULL);

INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, AGENCIA, RECUR, EMPRESA) VALUES (1, 2, '1234', '999', '9999', 'OUTRA', 1);
INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, AGENCIA, RECUR, EMPRESA) VALUES (2, 1, '1234', '001', '1234-5', 'MOVIMENTO', 1);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONCODIGO, PADRAO, SALDOINICIAL) VALUES (1, 2, '1234', '1', '111110600', '0200', 'S', 9999);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONCODIGO, PADRAO, SALDOINICIAL) VALUES (2, 1, '1234', '1', '111110600', '0100', 'S', 500);

INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, IE, DATAE, DEBIT, CREDI) VALUES (1, 2, '621100000', 1, 10, '10.02.2026', 999, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, IE, DATAE, DEBIT, CREDI) VALUES (2, 1, '621100000', 1, 10, '10.02.2026', 0, 300);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, CONTA, CONTAD, UG, IE, DATAE, DEBIT, CREDI) VALUES (3, 1, '111110600', '1234', NULL, 1, 10, '11.02.2026', 100, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, CONTA, CONTAD, UG, IE, DATAE, DEBIT, CREDI) VALUES (4, 1, '111110600', '1234', '1', 1, 10, '12.02.2026', 0, -10);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, IE, DATAE, DEBIT, CREDI) VALUES (5, 1, '521100000', 1, 35, '13.02.2026', 30, 100);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, IE, DATAE, DEBIT, CREDI) VALUES (6, 1, '999000000', 1, 10, '14.02.2026', 5, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, CONTA, CONTAD, UG, IE, DATAE, DEBIT, CREDI) VALUES (7, 1, '111110600', '1234', '1', 1, 1, '02.01.2026', 500, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, IE, DATAE, DEBIT, CREDI) VALUES (8, 1, '621100000', 1, 10, '20.01.2026', 0, 40);

-- Database 2 alone moves the forecast and the bank account's detail in March; its bank account has a default
-- detail of its own, ahead of database 1's.
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, IE, DATAE, DEBIT, CREDI) VALUES (9, 2, '521100000', 1, 10, '10.03.2026', 7, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, CONTA, CONTAD, UG, IE, DATAE, DEBIT, CREDI) VALUES (10, 2, '111110600', '1234', '1', 1, 10, '11.03.2026', 7, 0);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONCODIGO, PADRAO, SALDOINICIAL) VALUES (0, 2, '1234', '7', '111110600', '0300', 'S', 7777);
-- Details on the revenue and forecast accounts, which are no bank accounts of entity 1 in database 1: one of
-- database 2, and one of database 1 on an account of entity 2 whose number database 2 gives entity 1.
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, PADRAO) VALUES (11, 2, '1234', '2', '621100000', 'N');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (11, 2, '5678', 1);
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (12, 1, '5678', 2);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, PADRAO) VALUES (12, 1, '5678', '1', '521100000', 'S');
COMMIT;
)";

const QString chave = QStringLiteral("001_12345_1234_1_0100_1");

} // namespace

class Contabil2019 : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        if (HasFatalFailure())
            return;
        carrega(QString::fromUtf8(plano));
        // The court chart: only analytic rows (TIPO 1) count; the bank account has a sequence by fund source.
        gravaTabela(QStringLiteral("PLANO_CONTAS_QZ.XML"),
            {
                { "2026", "62110", "2", 555 },
                { "2026", "62110", "1", 101 },
                { "2026", "52110", "1", 301 },
                { "2026", "11111", "1", 201 },
                { "2026", "11111", "1", 202, "0100" },
            });
    }
};

TEST_F(Contabil2019, ChartOfAccounts)
{
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("CONTACONT.TXT") });

    const QString fixo = QStringLiteral("2026") + QStringLiteral("1001");
    const auto plana = [&](const char *conta, const char *tipo, const char *seq, const char *titulo,
                           const char *natureza, const char *recebe) {
        return fixo + e(QString::fromLatin1(conta), 34) + QString::fromLatin1(tipo) + QStringLiteral("202602")
            + e(QString(), 34) + e(QString::fromLatin1(seq), 4) + e(QString(), 4) + e(QString::fromUtf8(titulo), 50)
            + e(QString(), 4) + QString::fromLatin1(natureza) + QString::fromLatin1(recebe) + e(QStringLiteral("0"), 4)
            + e(QStringLiteral("0"), 12) + e(QStringLiteral("0"), 10) + QStringLiteral("N") + e(QString(), 4)
            + QStringLiteral("0") + e(QString(), 30) + e(QString(), 100) + d(QString::fromLatin1(seq), 5)
            + d(QStringLiteral("0"), 8);
    };
    const QString banco = fixo + e(QStringLiteral("111110600"), 34) + QStringLiteral("1") + QStringLiteral("202602")
        + e(QString(), 34) + e(QStringLiteral("202"), 4) + e(QString(), 4)
        + e(QStringLiteral("BANCOS CONTA MOVIMENTO"), 50) + e(QString(), 4) + QStringLiteral("D1")
        + e(QStringLiteral("001"), 4) + e(QStringLiteral("12345"), 12) + e(QStringLiteral("1234"), 10)
        + QStringLiteral("N") + e(QString(), 4) + QStringLiteral("1") + e(chave, 30)
        + e(QStringLiteral("MOVIMENTO"), 100) + d(QStringLiteral("202"), 5) + d(QStringLiteral("0100"), 8);
    EXPECT_EQ(txt(QStringLiteral("02 - Fevereiro"), QStringLiteral("ContaCont.txt")),
        registros({
            banco,
            plana("521100000", "3", "301", "PREVISAO INICIAL", "D", "1"),
            plana("621100000", "3", "101", "RECEITA A REALIZAR", "C", "1"),
            plana("", "9", "", "SEM RELACAO", "M", "2"),
        }));
    ASSERT_EQ(errosTxt().size(), 2);
    EXPECT_TRUE(errosTxt().at(0).startsWith(
        QStringLiteral("3 | ContaCont.txt | VAZIO | Código do Plano não foi Parametrizado")));
    EXPECT_EQ(
        errosTxt().at(1), QStringLiteral("15 | ContaCont.txt |  | Informação de Relacionamento de Código inválido."));
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("ContaCont.txt 2 4 2 REGISTROS COM ERROS!") });
}

TEST_F(Contabil2019, ChartOptions)
{
    // Without relationship: the account with no court code is left out, with no error.
    txt2019->_FiltrosTela._ChRelaciona = true;
    // Only accounts moved in the month: January moved the bank account and the revenue account only.
    txt2019->_FiltrosTela._CheckFazFiltroDataDiario = true;
    geraTxt(QStringLiteral("01 - Janeiro"), { QStringLiteral("CONTACONT.TXT") });
    const QStringList linhas
        = txt(QStringLiteral("01 - Janeiro"), QStringLiteral("ContaCont.txt")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas.at(0).startsWith(QStringLiteral("20261001111110600 ")));
    EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("20261001621100000 ")));
    EXPECT_TRUE(errosTxt().isEmpty());

    // March moved nothing of database 1.
    geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("CONTACONT.TXT") });
    EXPECT_FALSE(existeTxt(QStringLiteral("03 - Março"), QStringLiteral("ContaCont.txt")));

    // April's only line names entity 3, which database 1 does not hold and database 2 does: like a line without
    // entity, it counts as moved for the chosen entity.
    carrega(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (90, 2, 3, 'FUNDO', '1003');"
        "INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, IE, DATAE, DEBIT, CREDI)"
        " VALUES (90, 1, '521100000', 3, 10, '10.04.2026', 5, 0);"
        "COMMIT;"));
    geraTxt(QStringLiteral("04 - Abril"), { QStringLiteral("CONTACONT.TXT") });
    const QStringList abril
        = txt(QStringLiteral("04 - Abril"), QStringLiteral("ContaCont.txt")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(abril.size(), 2);
    EXPECT_TRUE(abril.at(0).startsWith(QStringLiteral("20261001521100000 ")));
}

TEST_F(Contabil2019, AccountingMovement)
{
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("MOVCONTA.TXT") });

    const auto linha = [](const char *conta, const char *tipo, const char *debito, const char *credito,
                           const QString &corrente) {
        return QStringLiteral("20261001") + e(QString::fromLatin1(conta), 34) + QString::fromLatin1(tipo)
            + QStringLiteral("202602") + QString::fromLatin1(debito) + QString::fromLatin1(credito) + e(corrente, 30);
    };
    // The bank account: a debit of 100.00 and a credit of -10.00, which counts as a debit of 10.00 (once).
    // The forecast: event 35 with debit 30.00 and credit 100.00 nets to a credit of 70.00.
    EXPECT_EQ(txt(QStringLiteral("02 - Fevereiro"), QStringLiteral("MovConta.txt")),
        registros({
            linha("111110600", "3", "0000000000011000", "0000000000000000", chave),
            linha("521100000", "2", "0000000000000000", "0000000000007000", QString()),
            linha("621100000", "3", "0000000000000000", "0000000000030000", QString()),
            linha("", "3", "0000000000000500", "0000000000000000", QString()),
        }));
    EXPECT_EQ(errosTxt().size(), 1);
}

TEST_F(Contabil2019, AccountingMovementOfJanuaryCarriesOpeningBalances)
{
    // The other database's client record is of another exercise: the balances carry this one's.
    carrega(QStringLiteral("UPDATE CADCLI SET MEXER = '2025' WHERE DB = 2; COMMIT;"));
    // A second bank account, whose closed detail of fund 0100 both the default and the fund source give to a line
    // without detail; database 2 has the account, a default detail of that fund and one of the same detail number,
    // ahead, and a January line of its own.
    carrega(QString::fromUtf8(R"(
INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, AGENCIA, EMPRESA) VALUES (20, 2, '4321', '999', '9999', 1);
INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, AGENCIA, EMPRESA) VALUES (21, 1, '4321', '001', '1234-5', 1);
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONGRUPO, FONCODIGO, PADRAO)
VALUES (20, 2, '4321', '1', '111110600', '09', '0900', 'N');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONGRUPO, FONCODIGO, PADRAO)
VALUES (21, 2, '4321', '7', '111110600', '01', '0100', 'S');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_KAVO, FONGRUPO, FONCODIGO, PADRAO,
    DATA_ENCERRA) VALUES (22, 1, '4321', '1', '111110600', '01', '0100', 'S', '31.12.2025');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, IE, DATAE, DEBIT, CREDI) VALUES (20, 2, '621100000', 1, 10, '20.01.2026', 7, 0);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, CONTA, CONTAD, FONGRUPO, FONCODIGO, UG, IE, DATAE, DEBIT, CREDI)
VALUES (21, 1, '111110600', '4321', NULL, '01', '0100', 1, 10, '21.01.2026', 20, 0);
COMMIT;
)"));
    geraTxt(QStringLiteral("01 - Janeiro"), { QStringLiteral("MOVCONTA.TXT") });
    // The detail's opening balance as movement type 1; the diary's opening entry (event 1) is left out; the second
    // account's line takes its closed detail.
    EXPECT_EQ(txt(QStringLiteral("01 - Janeiro"), QStringLiteral("MovConta.txt")),
        registros({
            QStringLiteral("20261001") + e(QStringLiteral("111110600"), 34) + QStringLiteral("1202601")
                + QStringLiteral("0000000000050000") + QStringLiteral("0000000000000000") + e(chave, 30),
            QStringLiteral("20261001") + e(QStringLiteral("111110600"), 34) + QStringLiteral("3202601")
                + QStringLiteral("0000000000002000") + QStringLiteral("0000000000000000")
                + e(QStringLiteral("001_12345_4321_1_0100_1"), 30),
            QStringLiteral("20261001") + e(QStringLiteral("621100000"), 34) + QStringLiteral("3202601")
                + QStringLiteral("0000000000000000") + QStringLiteral("0000000000004000") + e(QString(), 30),
        }));

    // In a run of every month January uses the regular query: the diary's opening entry of 500.00 instead.
    geraTxt(QStringLiteral("13 - Até o mês finalizado"), { QStringLiteral("MOVCONTA.TXT") });
    EXPECT_TRUE(txt(QStringLiteral("01 - Janeiro"), QStringLiteral("MovConta.txt"))
                    .startsWith(QStringLiteral("20261001") + e(QStringLiteral("111110600"), 34)
                        + QStringLiteral("1202601") + QStringLiteral("0000000000050000")));
}

TEST_F(Contabil2019, BankReconciliation)
{
    carrega(QStringLiteral(R"(
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF, DATALANC, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR)
VALUES (1, 2, 999, 1, '15.02.2026', '10.02.2026', '1009', '9', '1', 'OUTRA', 'OUTRA BASE', 1);
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF, DATALANC, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR)
VALUES (2, 1, 123, 1, '15.02.2026', '10.02.2026', '1001', '1.1.1.1.1.06', '3', 'CC1', 'Cheque não compensado', 250.5);
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF, DATALANC, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR)
VALUES (3, 1, 7, 1, '20.02.2026', NULL, '1001', '1.1.1.1.1.06', '1', 'CC1', 'Tarifa', -12);
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, DATAREF, DATALANC, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR)
VALUES (4, 1, 8, 1, '20.02.2026', '31.12.2025', '1001', '1.1.1.1.1.06', '1', 'CC1', 'Do ano anterior', 5);
COMMIT;
)"));
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("CONCILIA.TXT") });
    const QString inicio = QStringLiteral("20261001") + e(QStringLiteral("1111106"), 34) + QStringLiteral("2026020");
    EXPECT_EQ(txt(QStringLiteral("02 - Fevereiro"), QStringLiteral("Concilia.txt")),
        registros({
            inicio + QStringLiteral("3") + e(QStringLiteral("CHEQUE NAO COMPENSADO"), 100) + QStringLiteral("28022026")
                + QStringLiteral("0000000000025050") + QStringLiteral("   26123") + e(QStringLiteral("CC1"), 30),
            inicio + QStringLiteral("1") + e(QStringLiteral("TARIFA"), 100) + e(QString(), 8)
                + QStringLiteral("-000000000001200") + QStringLiteral("     267") + e(QStringLiteral("CC1"), 30),
        }));

    // A month without conciliation: the warning, and no file.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("CONCILIA.TXT") });
    EXPECT_EQ(dialogs.texts(),
        QStringList { QStringLiteral("É necessário gerar as sequências de Conciliação.\rMenu Lateral Módulo Contas >> "
                                     "Conciliação e Regularização") });
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("Concilia.txt 3") });
}
