#include "cliquegrade.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/overlays/aguarde.h"
#include "platform/ui/datasettablemodel.h"
#include "relationships/gui/uconcilia_novo.h"
#include "relationships/udmconcilia_novo.h"
#include "relationships/udmtravaconciliacao.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using platform::data::Value;
using platform::ui::Button;
using relationships::TDmConcilia_Novo;
using relationships::TdmTravaConciliacao;

namespace {

// Bank account 101 of entity 1 (session database 2): opening deposit conciliated, a cheque of March (launch 7),
// a March deposit without launch, a March deposit booked in April (launch 9) and a February cheque (launch 5)
// matched with the statement on 10 March. Database 1 has a look-alike account, movements and items first.
const char *const contaBancaria = R"SQL(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP, TRAVADIARIO) VALUES (1, 1, 1, 'OUTRA', '9999', '12');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BALCO, BALCO_KAVO, BANCO, AGENCIA) VALUES (1, 1, 1, '101', '1111101', '111110100', '999', '9');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 1, '111110100', '1111101');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, REG, ORIGEM) VALUES (1, 1, '101', '2026-03-05', 999, 1, 'P');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1001, 1, 40, 1, '4', 'P', 5, '2026-02-28');
INSERT INTO NOTA_EXPLICATIVA (PK_NOTA_EXPLICATIVA, DB, ORIGEM, CHAVE, DESCR_NOTA) VALUES (1001, 1, 'P', '5', 'NOTA DE OUTRO BANCO');

INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP, TRAVADIARIO) VALUES (10, 2, 1, 'PREFEITURA', '0101', '02');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BALCO, BALCO_KAVO, BANCO, AGENCIA, TRAVA_CONCILIA) VALUES (10, 2, 1, '101', '1111101', '111110100', '001', '1234-5', '2026-02-28');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BALCO, BALCO_KAVO, BANCO, AGENCIA, TRAVA_CONCILIA) VALUES (11, 2, 1, '102', '1111102', '111110100', '001', '1234-5', '2026-04-30');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONCODIGO) VALUES (10, 2, '101', '2', '0100');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONCODIGO) VALUES (11, 2, '101', '1', '0200');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (10, 2, '111110100', '1111101');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONCILIA, NOME) VALUES (10, 2, '101', '2026-01-01', 1000, '2026-01-01', 'SALDO');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, ORIGEM, REG, CHEQN, NOME) VALUES (11, 2, '101', '2026-03-10', 200, 'P', 7, '555', 'CHEQUE 555');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, ORIGEM, REG, NOME) VALUES (12, 2, '101', '2026-03-15', 50, 'R', 0, 'DEPOSITO');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONTABILIZADO, ORIGEM, REG, NOME) VALUES (13, 2, '101', '2026-03-20', 30, '2026-04-05', 'R', 9, 'TARIFA');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA, ORIGEM, REG, NOME) VALUES (14, 2, '101', '2026-02-20', 80, '2026-03-10', 'P', 5, 'CHEQUE 480');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, ORIGEM, REG, NOME) VALUES (15, 2, '102', '2026-03-11', 10, 'P', 8, 'CHEQUE 8');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1010, 2, 99, 1, '101', '3', NULL, NULL, '2026-01-01');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1011, 2, 11, 1, '101', '4', 'P', 5, '2026-02-28');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1012, 2, 50, 1, '101', '1', 'P', 1, '2026-03-31');
INSERT INTO NOTA_EXPLICATIVA (PK_NOTA_EXPLICATIVA, DB, ORIGEM, CHAVE, DESCR_NOTA) VALUES (1010, 2, 'P', '5', 'CHEQUE COMPENSADO');
)SQL";

class ConciliacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QString::fromUtf8(contaBancaria));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
        core::UsuarioLogin = QStringLiteral("JOAO");
        core::UsuarioNome = QStringLiteral("JOAO DA SILVA");
    }
    void TearDown() override
    {
        core::UsuarioLogin.clear();
        core::UsuarioNome.clear();
    }

    QStringList linhas(const QString &sql) const
    {
        QStringList result;
        for (const platform::db::Row &linha : installation.ownerConnection()->select(sql)) {
            QStringList colunas;
            for (const Value &valor : linha)
                colunas << (valor.kind() == Value::Kind::Date ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                        : valor.kind() == Value::Kind::Float  ? QString::number(valor.toDouble(), 'f', 2)
                                                              : valor.toString());
            result << colunas.join(u'|');
        }
        return result;
    }

    QStringList conciliacao() const
    {
        return linhas(QStringLiteral("SELECT SEQUENCIAL, TIPO, VALOR, DATALANC, ORIGEM, REG_ORIGEM, CHEQN, UNIDADE,"
                                     " CONTA_CONTABIL, CONTA_CORRENTE, DESCRICAO, DATAREF FROM CONCILIACAO_QZ"
                                     " WHERE DB = 2 ORDER BY DATAREF, SEQUENCIAL, TIPO, VALOR"));
    }

    void escolhe(TDmConcilia_Novo &modulo, const QString &mes)
    {
        modulo.ComboEnt = QStringLiteral("1");
        modulo.ComboMes = mes;
        modulo.FazSQL();
    }

    ExerciseInstallation installation;
    core::Tdm dm;
};

} // namespace

TEST_F(ConciliacaoTest, AMonthReplacesItsItemsNumbersThemAfterEarlierMonthsAndLocksTheAccounts)
{
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    EXPECT_EQ(modulo.PerIni, QStringLiteral("'01.03.2026'"));
    EXPECT_EQ(modulo.PerFim, QStringLiteral("'31.03.2026'"));
    EXPECT_EQ(modulo.VarUNIDADE, QStringLiteral("0101"));
    modulo.GERA_CONCILIACAO_MES();

    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Dados da Conciliação Gerados com Sucesso!"),
            QStringLiteral("Conciliação Travada com Sucesso!") }));
    // The balance and the item without launch carry the month number; launches take 12 and 13, after the 11 of
    // February (the opening's 99 and database 1's 40 do not count). The February cheque is not a March item.
    EXPECT_EQ(conciliacao(),
        (QStringList {
            QStringLiteral("99|3||||||||||01/01/2026"),
            QStringLiteral("11|4|||P|5||||||28/02/2026"),
            QStringLiteral("3|1|50.00|15/03/2026|R|0||0101|111110100|001_12345_101_1_0200_2|DEPOSITO|31/03/2026"),
            QStringLiteral("3|3|-10.00|||||0101|111110100|001_12345_102___|SALDO CONTABIL|31/03/2026"),
            QStringLiteral("3|3|770.00|||||0101|111110100|001_12345_101_1_0200_2|SALDO CONTABIL|31/03/2026"),
            QStringLiteral(
                "12|4|200.00|10/03/2026|P|7|555|0101|111110100|001_12345_101_1_0200_2|CHEQUE 555|31/03/2026"),
            QStringLiteral("13|4|10.00|11/03/2026|P|8||0101|111110100|001_12345_102___|CHEQUE 8|31/03/2026"),
            QStringLiteral("14|5|30.00|20/03/2026|R|9||0101|111110100|001_12345_101_1_0200_2|TARIFA|31/03/2026"),
        }))
        << conciliacao().join(u'\n').toStdString();
    // Moved forward to 31 March; a later lock stays. One audit row per changed account, under the session user.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, CONTA, TRAVA_CONCILIA FROM DESCON ORDER BY DB, CONTA")),
        (QStringList {
            QStringLiteral("1|101|"), QStringLiteral("2|101|31/03/2026"), QStringLiteral("2|102|30/04/2026") }));
    EXPECT_EQ(linhas(QStringLiteral("SELECT USUARIO, TIPO, CODIGO FROM LOG")),
        QStringList { QStringLiteral("JOAO|CONTA|101") });
}

TEST_F(ConciliacaoTest, TheOpeningIsItsOwnSetAndLocksNothing)
{
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("00 - Abertura"));
    EXPECT_EQ(modulo.FFiltroRemessa, QStringLiteral("DATAREF = '01.01.2026'"));
    modulo.GERA_CONCILIACAO_MES();
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("Dados da Conciliação Gerados com Sucesso!") });
    // Only the balance at 1 January: number 0 and the first day as launch date; February and March stay.
    EXPECT_EQ(conciliacao(),
        (QStringList {
            QStringLiteral("0|3|1000.00|01/01/2026||||0101|111110100|001_12345_101_1_0200_2|SALDO CONTABIL|01/01/2026"),
            QStringLiteral("11|4|||P|5||||||28/02/2026"), QStringLiteral("50|1|||P|1||||||31/03/2026") }))
        << conciliacao().join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRAVA_CONCILIA FROM DESCON WHERE DB = 2 ORDER BY CONTA")),
        (QStringList { QStringLiteral("28/02/2026"), QStringLiteral("30/04/2026") }));
}

TEST_F(ConciliacaoTest, AFailedDeletionInsertsNothingAndLocksNothing)
{
    installation.load(QStringLiteral("CREATE EXCEPTION E_PERIODO_FECHADO 'periodo fechado';\n"
                                     "GRANT USAGE ON EXCEPTION E_PERIODO_FECHADO TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER CONCILIACAO_QZ_BD FOR CONCILIACAO_QZ BEFORE DELETE AS"
                                     " BEGIN EXCEPTION E_PERIODO_FECHADO; END^\n"
                                     "SET TERM ; ^\n"));
    const QStringList antes = conciliacao();
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.GERA_CONCILIACAO_MES();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(
        QStringLiteral("Erro ao Gravar os Dados da Conciliação. Contate o Suporte!")));
    EXPECT_TRUE(installation.dialogs.texts().front().contains(QStringLiteral("periodo fechado")));
    EXPECT_EQ(conciliacao(), antes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRAVA_CONCILIA FROM DESCON WHERE DB = 2 ORDER BY CONTA")),
        (QStringList { QStringLiteral("28/02/2026"), QStringLiteral("30/04/2026") }));
}

TEST_F(ConciliacaoTest, ARefusedItemRollsTheMonthBackAndLocksNothing)
{
    installation.load(QStringLiteral("CREATE EXCEPTION E_ITEM 'item recusado';\n"
                                     "GRANT USAGE ON EXCEPTION E_ITEM TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER CONCILIACAO_QZ_BI2 FOR CONCILIACAO_QZ BEFORE INSERT POSITION 5 AS"
                                     " BEGIN IF (NEW.REG_ORIGEM = 9) THEN EXCEPTION E_ITEM; END^\n"
                                     "SET TERM ; ^\n"));
    const QStringList antes = conciliacao();
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.GERA_CONCILIACAO_MES();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().contains(QStringLiteral("item recusado")));
    EXPECT_EQ(conciliacao(), antes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRAVA_CONCILIA FROM DESCON WHERE DB = 2 ORDER BY CONTA")),
        (QStringList { QStringLiteral("28/02/2026"), QStringLiteral("30/04/2026") }));
}

TEST_F(ConciliacaoTest, RegularizationsFollowTheirItemAndKeepTheirNote)
{
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.GERA_REGULARIZACAO_MES();
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("Dados da Regularização Gerados com Sucesso!") });
    // The February cheque matched on 10 March regularizes item 11 of database 2 only.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ_CONCILIA, TIPO, ORIGEM, REG_ORIGEM, EMPRESA, CONTA, COMPETREG, DATAREG,"
                                    " DATALANC, DESCRICAO, VALOR, DATAREF, CONTA_CONTABIL, CONTA_CORRENTE,"
                                    " NOTA_EXPLICATIVA, DB FROM REGULARIZACAO_QZ")),
        QStringList { QStringLiteral("11|4|P|5|1|101|20/02/2026|10/03/2026|20/02/2026|CHEQUE 480|80.00|31/03/2026|"
                                     "111110100|001_12345_101_1_0200_2|CHEQUE COMPENSADO|2") });

    // The lists of the screen: the regularization with its linked item.
    modulo.FazSQL();
    ASSERT_EQ(modulo.CdsReg.recordCount(), 1);
    EXPECT_FALSE(modulo.VinculaConciliacao());
    EXPECT_EQ(modulo.CdsConc1.recordCount(), 1);
    EXPECT_EQ(modulo.CdsConc1.fieldByName(QStringLiteral("SEQUENCIAL")).asInteger(), 11);
}

TEST_F(ConciliacaoTest, RenumberingSwapsKeepEachRegularizationOnItsItem)
{
    installation.load(QStringLiteral(
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, REG_ORIGEM, DATAREF)"
        " VALUES (2001, 2, 12, 1, '101', '4', 21, '2026-03-31');\n"
        "INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, REG_ORIGEM, DATAREF)"
        " VALUES (2002, 2, 13, 1, '101', '4', 22, '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, REG_ORIGEM, DATAREF)"
        " VALUES (3001, 1, 12, 1, 21, '2026-04-30');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, REG_ORIGEM, DATAREF)"
        " VALUES (3002, 2, 12, 1, 21, '2026-04-30');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, REG_ORIGEM, DATAREF)"
        " VALUES (3003, 2, 13, 1, 22, '2026-04-30');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.GravaDados();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Nenhum registro a ser salvo!") });
    installation.dialogs.clear();

    for (modulo.CdsConc.first(); !modulo.CdsConc.eof(); modulo.CdsConc.next()) {
        const int numero = modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).asInteger();
        if (numero == 12 || numero == 13) {
            modulo.CdsConc.edit();
            modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).setAsInteger(25 - numero);
            modulo.CdsConc.post();
        }
    }
    modulo.GravaDados();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Salvo com sucesso!") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT PK_REGULARIZACAO_QZ, SEQ_CONCILIA FROM REGULARIZACAO_QZ ORDER BY 1")),
        (QStringList { QStringLiteral("3001|12"), QStringLiteral("3002|13"), QStringLiteral("3003|12") }));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL FROM CONCILIACAO_QZ WHERE PK_CONCILIACAO_QZ IN (2001, 2002)"
                                    " ORDER BY PK_CONCILIACAO_QZ")),
        (QStringList { QStringLiteral("13"), QStringLiteral("12") }));
}

TEST_F(ConciliacaoTest, AFailedSaveWritesNothing)
{
    installation.load(QStringLiteral("CREATE EXCEPTION E_DIARIO 'diario travado';\n"
                                     "GRANT USAGE ON EXCEPTION E_DIARIO TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER REGULARIZACAO_QZ_BU FOR REGULARIZACAO_QZ BEFORE UPDATE AS"
                                     " BEGIN EXCEPTION E_DIARIO; END^\n"
                                     "SET TERM ; ^\n"
                                     "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA,"
                                     " REG_ORIGEM, DATAREF) VALUES (3002, 2, 50, 1, 1, '2026-04-30');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.CdsConc.first();
    ASSERT_EQ(modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).asInteger(), 50);
    modulo.CdsConc.edit();
    modulo.CdsConc.fieldByName(QStringLiteral("SEQUENCIAL")).setAsInteger(51);
    modulo.CdsConc.post();
    modulo.GravaDados();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Erro ao Gravar o Registro!\r\rObs.: Verifique a trava do Diário. Pode ser ela o "
                                     "bloqueio da gravação!") });
    // The item's new number was rolled back with the failed renumbering.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL FROM CONCILIACAO_QZ WHERE PK_CONCILIACAO_QZ = 1012")),
        QStringList { QStringLiteral("50") });
}

TEST_F(ConciliacaoTest, DeletingAMonthClosedByTheDiaryLockIsRefused)
{
    installation.load(QStringLiteral(
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, EMPRESA, DATAREF) VALUES (3001, 2, 1, '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, EMPRESA, DATAREF) VALUES (3002, 1, 1, '2026-03-31');\n"
        "UPDATE TABEMPRESA SET TRAVADIARIO = '02' WHERE DB = 1;\n"
        "UPDATE TABEMPRESA SET TRAVADIARIO = '03' WHERE DB = 2;\n"));
    TDmConcilia_Novo modulo(dm);
    for (const char *mes : { "00 - Abertura", "02 - Fevereiro", "03 - Março" }) {
        installation.dialogs.clear();
        escolhe(modulo, QString::fromUtf8(mes));
        modulo.LimparClick();
        EXPECT_EQ(installation.dialogs.texts(),
            QStringList { QStringLiteral("Mês já fechado ou enviado ao KAVO!!!\rProcedimento Bloqueado") })
            << mes;
    }
    EXPECT_EQ(conciliacao().size(), 3);

    // March after the lock moved back: the month's items and regularizations of database 2 go.
    installation.load(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '02' WHERE DB = 2;"));
    installation.dialogs.clear();
    installation.dialogs.queueAnswer(Button::Yes);
    modulo.LimparClick();
    EXPECT_EQ(installation.dialogs.texts().last(),
        QStringLiteral("Sequencial dos Registros Eliminados com Sucesso!\rGere novamente a Conciliação e "
                       "Regularização para criar um novo sequencial."));
    EXPECT_EQ(conciliacao().size(), 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT PK_REGULARIZACAO_QZ FROM REGULARIZACAO_QZ")),
        QStringList { QStringLiteral("3002") });
}

TEST_F(ConciliacaoTest, AFailedDeletionOfTheMonthDeletesNothing)
{
    installation.load(QStringLiteral("CREATE EXCEPTION E_REG 'regularizacao enviada';\n"
                                     "GRANT USAGE ON EXCEPTION E_REG TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER REGULARIZACAO_QZ_BD FOR REGULARIZACAO_QZ BEFORE DELETE AS"
                                     " BEGIN EXCEPTION E_REG; END^\n"
                                     "SET TERM ; ^\n"
                                     "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, EMPRESA, DATAREF)"
                                     " VALUES (3001, 2, 1, '2026-03-31');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    installation.dialogs.queueAnswer(Button::Yes);
    modulo.LimparClick();
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().at(1).startsWith(
        QStringLiteral("Erro ao excluir os registros. Nada foi excluído.")));
    EXPECT_EQ(conciliacao().size(), 3);
}

TEST_F(ConciliacaoTest, UnlockingClearsTheLocksOfAccountsWithItems)
{
    installation.load(QStringLiteral("UPDATE DESCON SET TRAVA_CONCILIA = '2026-03-31' WHERE DB = 1;"));
    int total = -1;
    int passos = 0;
    TdmTravaConciliacao trava(dm);
    trava.FProgressoBar1 = [&](bool adiciona, bool incrementa, int valor) {
        if (incrementa)
            ++passos;
        else if (!adiciona)
            total = valor;
    };
    trava.DestravaConciliacao();
    EXPECT_EQ(total, 1);
    EXPECT_EQ(passos, 1);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Conciliação Destravada com Sucesso!") });
    // Account 102 has no items; database 1's look-alike is not the session's.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, CONTA, TRAVA_CONCILIA FROM DESCON ORDER BY DB, CONTA")),
        (QStringList {
            QStringLiteral("1|101|31/03/2026"), QStringLiteral("2|101|"), QStringLiteral("2|102|30/04/2026") }));

    installation.dialogs.clear();
    trava.DestravaConciliacao();
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

TEST_F(ConciliacaoTest, TheScreenGeneratesAndSwitchesModes)
{
    relationships::TFrmConcilia_Novo tela(dm);
    ASSERT_EQ(tela.ComboENT->count(), 1);
    EXPECT_EQ(tela.ComboENT->itemText(0), QStringLiteral("1 - PREFEITURA"));
    EXPECT_EQ(tela.PageControl->currentIndex(), 1);
    tela.ComboMES->setCurrentIndex(3);
    Q_EMIT tela.ComboMES->activated(3);
    EXPECT_EQ(tela.GridConcilia->model()->rowCount(), 1);
    EXPECT_EQ(
        tela.GridConcilia->model()->headerData(tela.GridConcilia->horizontalHeader()->logicalIndex(0), Qt::Horizontal),
        QStringLiteral("Sequencial"));

    installation.dialogs.queueAnswer(Button::Yes);
    QTest::mouseClick(tela.BtnGerarConc, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts().first(), QStringLiteral("Deseja realmente gerar os registros."));
    EXPECT_EQ(tela.GridConcilia->model()->rowCount(), 6);

    QTest::mouseClick(tela.BtnAlterarConc, Qt::LeftButton);
    EXPECT_TRUE(tela.BtnConfirma->isEnabled());
    EXPECT_EQ(tela.BtnFechar->text(), QStringLiteral("Cancelar"));
    EXPECT_FALSE(tela.PageControl->widget(1)->isEnabled());
    QTest::mouseClick(tela.BtnFechar, Qt::LeftButton);
    EXPECT_FALSE(tela.BtnConfirma->isEnabled());
    EXPECT_EQ(tela.BtnFechar->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(tela.PageControl->widget(1)->isEnabled());
}

TEST_F(ConciliacaoTest, TheScreenSavesTheRegularizationChosenWithItsNote)
{
    installation.load(QStringLiteral(
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, ORIGEM, REG_ORIGEM, DATAREF)"
        " VALUES (3001, 2, 12, 1, 'P', 21, '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, ORIGEM, REG_ORIGEM, DATAREF)"
        " VALUES (3002, 2, 13, 1, 'P', 22, '2026-03-31');\n"
        "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA, ORIGEM, REG_ORIGEM, DATAREF)"
        " VALUES (3003, 2, 11, 1, 'P', 5, '2026-03-31');\n"));
    relationships::TFrmConcilia_Novo tela(dm);
    tela.show();
    tela.ComboMES->setCurrentIndex(3);
    Q_EMIT tela.ComboMES->activated(3);
    ASSERT_EQ(tela.GridReg->model()->rowCount(), 3);
    QTest::mouseClick(tela.BtnAlterarReg, Qt::LeftButton);

    // The regularization of item 11 shows its item below and keeps its number.
    clicaCelula(*tela.GridReg, 2);
    EXPECT_EQ(tela.DBGrid2->model()->rowCount(), 1);
    const int numero = colunaDoCampo(*tela.GridReg, QStringLiteral("SEQ_CONCILIA"));
    EXPECT_FALSE(tela.GridReg->model()->flags(tela.GridReg->model()->index(2, numero)) & Qt::ItemIsEditable);

    // The second one has no item: its number and its note are typed in.
    ASSERT_TRUE(digitaNaCelula(*tela.GridReg, 1, QStringLiteral("SEQ_CONCILIA"), QStringLiteral("77")));
    EXPECT_EQ(tela.DBGrid2->model()->rowCount(), 0);
    ASSERT_TRUE(
        digitaNaCelula(*tela.GridReg, 1, QStringLiteral("NOTA_EXPLICATIVA"), QStringLiteral("CHEQUE DEVOLVIDO")));
    EXPECT_EQ(tela.GridReg->currentIndex().row(), 1);
    clicaCelula(*tela.GridReg, 0);
    QTest::mouseClick(tela.BtnConfirma, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Salvo com sucesso!") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT PK_REGULARIZACAO_QZ, SEQ_CONCILIA, NOTA_EXPLICATIVA FROM REGULARIZACAO_QZ"
                                    " ORDER BY 1")),
        (QStringList {
            QStringLiteral("3001|12|"), QStringLiteral("3002|77|CHEQUE DEVOLVIDO"), QStringLiteral("3003|11|") }));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DB, ORIGEM, CHAVE, DESCR_NOTA FROM NOTA_EXPLICATIVA WHERE CHAVE = '22'")),
        QStringList { QStringLiteral("2|P|22|CHEQUE DEVOLVIDO") });
}

TEST_F(ConciliacaoTest, ARefusedRegularizationIsExplainedWithTheDatabasesText)
{
    installation.load(
        QStringLiteral("CREATE EXCEPTION E_DIARIO 'diario travado em marco';\n"
                       "GRANT USAGE ON EXCEPTION E_DIARIO TO PUBLIC;\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER REGULARIZACAO_QZ_BU FOR REGULARIZACAO_QZ BEFORE UPDATE AS"
                       " BEGIN EXCEPTION E_DIARIO; END^\n"
                       "SET TERM ; ^\n"
                       "INSERT INTO REGULARIZACAO_QZ (PK_REGULARIZACAO_QZ, DB, SEQ_CONCILIA, EMPRESA,"
                       " ORIGEM, REG_ORIGEM, DATAREF) VALUES (3001, 2, 12, 1, 'P', 21, '2026-03-31');\n"));
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    modulo.BtnConfirmaEnabled = true;
    modulo.VinculaConciliacao();
    modulo.CdsReg.edit();
    modulo.CdsReg.fieldByName(QStringLiteral("SEQ_CONCILIA")).setAsInteger(30);
    modulo.CdsReg.post();
    modulo.GravaDados();
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().at(0).contains(QStringLiteral("diario travado em marco")));
    EXPECT_TRUE(installation.dialogs.texts().at(1).startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT SEQ_CONCILIA FROM REGULARIZACAO_QZ")), QStringList { QStringLiteral("12") });
}

TEST_F(ConciliacaoTest, ClosingTheChildWindowTakesItsFrame)
{
    QMdiArea area;
    area.addSubWindow(new relationships::TFrmConcilia_Novo(dm))->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    ASSERT_EQ(area.subWindowList().size(), 1);
    auto *tela = area.findChild<relationships::TFrmConcilia_Novo *>();
    QTest::mouseClick(tela->BtnFechar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

namespace {

// Records, for each message, whether a wait window was on the screen, and counts the wait windows shown.
class DialogosComAguarde : public platform::ui::RecordingDialogs, public QObject
{
public:
    DialogosComAguarde() { qApp->installEventFilter(this); }
    ~DialogosComAguarde() override { qApp->removeEventFilter(this); }

    QList<bool> aguardeNaMensagem;
    int aguardesMostrados = 0;

protected:
    Button present(const platform::ui::Message &mensagem) override
    {
        bool visivel = false;
        for (QWidget *janela : QApplication::topLevelWidgets())
            visivel = visivel || (qobject_cast<Tfrmaguarde *>(janela) && janela->isVisible());
        aguardeNaMensagem << visivel;
        return RecordingDialogs::present(mensagem);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && qobject_cast<Tfrmaguarde *>(objeto))
            ++aguardesMostrados;
        return false;
    }
};

} // namespace

TEST_F(ConciliacaoTest, TheWaitWindowIsUpWhileTheMonthIsGeneratedAndGoneForTheResult)
{
    DialogosComAguarde dialogos;
    platform::ui::ScopedDialogs instalados(dialogos);
    relationships::TFrmConcilia_Novo tela(dm);
    tela.show();
    tela.ComboMES->setCurrentIndex(3);
    Q_EMIT tela.ComboMES->activated(3);
    dialogos.queueAnswer(Button::Yes);
    QTest::mouseClick(tela.BtnGerarConc, Qt::LeftButton);
    ASSERT_EQ(dialogos.texts().mid(0, 2),
        (QStringList { QStringLiteral("Deseja realmente gerar os registros."),
            QStringLiteral("Dados da Conciliação Gerados com Sucesso!") }));
    EXPECT_FALSE(dialogos.aguardeNaMensagem.contains(true));
    EXPECT_EQ(dialogos.aguardesMostrados, 1);
}

TEST_F(ConciliacaoTest, TheWaitWindowCoversTheInsertsOfAGeneration)
{
    TDmConcilia_Novo modulo(dm);
    escolhe(modulo, QStringLiteral("03 - Março"));
    QList<bool> chamadas;
    qint64 inseridasAoFechar = -1;
    modulo.MostraAguarde = [&](bool mostra) {
        chamadas << mostra;
        // The generation's own transaction sees its rows before the commit.
        if (!mostra)
            inseridasAoFechar = dm.Conexao
                                    .select(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_QZ WHERE DB = 2"
                                                           " AND DATAREF = '2026-03-31'"))
                                    .front()
                                    .front()
                                    .toInt64();
    };
    modulo.GERA_CONCILIACAO_MES();
    EXPECT_EQ(chamadas, (QList<bool> { true, false }));
    EXPECT_GT(inseridasAoFechar, 1);
    EXPECT_TRUE(installation.dialogs.texts().contains(QStringLiteral("Dados da Conciliação Gerados com Sucesso!")));
}
