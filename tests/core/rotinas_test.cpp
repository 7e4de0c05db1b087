/*
 * Exercises shared database routines: finding another year's database, turning database errors
 * into message boxes, and writing the operation log. Each test sets up an exercise installation
 * whose dialogs are recorded, so messages can be compared or their absence confirmed. The message
 * and log tests load their data first, then create the application context and select a database
 * number with refreshConnection, because filters, parameters and the blocking notice depend on
 * that number. The server test uses a separate Firebird server that it can freeze and stop.
 */
#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/rotinas.h"

#include "firebirdserver.h"
#include "testsupport.h"

#include "platform/db/error.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ui::MessageType;

// The second argument selects the folder to try. The installation is for 2026: D and B find its
// own database, and DA2 and B2A find 2024, two years back. DA, which the server test uses for
// 2025, does not find 2024, and the unknown code DAX finds nothing.
TEST(TestaConexaoBanco, TriesTheDatabaseFolderOfTheCode)
{
    ExerciseInstallation installation(2026);
    installation.addExercise(2024);
    EXPECT_TRUE(core::TestaConexaoBanco(QStringLiteral("MIRU2026.FDB"), QStringLiteral("D")));
    EXPECT_TRUE(core::TestaConexaoBanco(QStringLiteral("MIRU2026.FDB"), QStringLiteral("B")));
    EXPECT_TRUE(core::TestaConexaoBanco(QStringLiteral("MIRU2024.FDB"), QStringLiteral("DA2")));
    EXPECT_TRUE(core::TestaConexaoBanco(QStringLiteral("MIRU2024.FDB"), QStringLiteral("B2A")));
    EXPECT_FALSE(core::TestaConexaoBanco(QStringLiteral("MIRU2024.FDB"), QStringLiteral("DA")));
    EXPECT_FALSE(core::TestaConexaoBanco(QStringLiteral("MIRU2024.FDB"), QStringLiteral("DAX")));
    // The two failed attempts must be reported through the return value alone, without a message
    // box.
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
}

TEST(TestaConexaoBanco, AServerThatDoesNotAnswerIsNoMissingDatabase)
{
    // Skipped, not failed, where no server is installed, since the test needs one it can freeze
    // and stop.
    if (!testsupport::FirebirdServer::available())
        GTEST_SKIP() << "the Firebird server is not installed";
    QTemporaryDir folder;
    const auto server = testsupport::FirebirdServer::start(folder.filePath(QStringLiteral("server")));
    // Declared right after the server so that it is stopped on any way out of the test, including
    // an exception.
    const testsupport::StopOnExit parada(server);
    const testsupport::ConnectionAccount account = testsupport::testAccount();
    // The extra ini text directs the installation to this server with the test account, so the
    // checks go over the network connection that is interrupted later.
    ExerciseInstallation installation(2026,
        "Servidor=" + server.address().toUtf8() + "\r\n[KAVOQZ]\r\nUSUARIO_BANCO=" + account.user.toUtf8()
            + "\r\nSENHA_BANCO=" + account.password.toUtf8() + "\r\n");
    installation.addExercise(2025);
    // Both checks succeed while the server is answering, so the failures that follow can be put
    // down to the server and not to the folder or the account.
    EXPECT_TRUE(core::TestaConexaoBanco(QStringLiteral("MIRU2025.FDB"), QStringLiteral("DA")));
    EXPECT_TRUE(core::TestaBaseAnterior(QStringLiteral("MIRU2025.FDB"), QStringLiteral("DA")));

    // The earlier year's database is there; the server no longer answers: the check ends within the connect
    // timeout and says so, instead of counting the year as missing.
    server.freeze();
    // Timed because a frozen server gives no refusal: without a timeout the attempt could wait
    // indefinitely.
    QElapsedTimer clock;
    clock.start();
    try {
        core::TestaConexaoBanco(QStringLiteral("MIRU2025.FDB"), QStringLiteral("DA"));
        // ADD_FAILURE records the problem without leaving the test, so the elapsed time and the
        // stopped server are still checked.
        ADD_FAILURE() << "a server that does not answer is no missing database";
    } catch (const platform::db::Error &error) {
        EXPECT_TRUE(error.serverStoppedAnswering()) << error.message().toStdString();
    }
    // Milliseconds: the attempt must give up in under 40 seconds.
    EXPECT_LT(clock.elapsed(), 40000);

    // Stopped, it refuses the connection: no missing earlier year either.
    server.stop();
    // A refused connection arrives as a different condition from a silent one, hence
    // isConnectionLost here and serverStoppedAnswering above. In both cases an exception is
    // expected and not false, which would mean the database is missing.
    try {
        core::TestaBaseAnterior(QStringLiteral("MIRU2025.FDB"), QStringLiteral("DA"));
        ADD_FAILURE() << "a server that refuses the connection is no missing database";
    } catch (const platform::db::Error &error) {
        EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
    }
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
}

TEST(TrataErroBanco, OneMessagePerCause)
{
    ExerciseInstallation installation(2026);
    // The two database numbers get opposite settings: number 1 has S for both parameters, while
    // number 2 has ME and N and is blocked by JOSE. A lookup that ignored the number would meet
    // number 2's rows first and produce other messages.
    installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        // Database 2's client record and parameter, which would change the messages, come first.
        + clientRecordSql(2, QStringLiteral("2026")) + clientRecordSql(1, QStringLiteral("2026"))
        + QStringLiteral("INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 2, "
                         "'CONTAS', 'RECEITA_DETALHE', 'ME');"
                         "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 2, "
                         "'CONTAS', 'CTA_PAG_DESCO', 'N');"
                         "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 1, "
                         "'CONTAS', 'RECEITA_DETALHE', 'S');"
                         "INSERT INTO CONFIG_MIRU (PK_CONFIG_MIRU, DB, MODULO, PARAMETRO, VALOR) VALUES (-1, 1, "
                         "'CONTAS', 'CTA_PAG_DESCO', 'S');"
                         "UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'JOSE', BLOQMSG = 'fechamento' WHERE DB = 2;"));
    core::ApplicationContext context;
    context.create({ QStringLiteral("kavoqz") });
    // Selects number 1 for the table of cases; number 2 gets its turn after the loop.
    core::dm()->CadCli->refreshConnection(1);

    // An error text and the boxes expected for it, in order of appearance, as type, caption and
    // text.
    struct Case
    {
        QString error;
        QList<std::tuple<MessageType, QString, QString>> boxes;
    };
    // This text names both a foreign key and PK_DESDIS, so it matches two causes and is expected
    // to open two boxes: the dependent-records message first, then the primary key message with
    // the whole error in capitals.
    const QString fk
        = QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESDIS_1\" on table \"DESDIS\" for PK_DESDIS");
    // Causes are recognised by fragments of the error text. A text without a known fragment, such
    // as "nada conhecido", is shown after a general heading, and FALHA CATASTRÓFICA stands alone
    // as long as the database is not blocked.
    const Case cases[] = {
        { QStringLiteral("lock conflict on no wait transaction\ndeadlock"),
            { { MessageType::Warning, QStringLiteral("Atenção"),
                QStringLiteral("Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se persistir o "
                               "problema entre em contato "
                               "com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição "
                               "do problema: \r"
                               "lock conflict on no wait transaction\ndeadlock") } } },
        { fk,
            { { MessageType::Error, QStringLiteral("Erro"),
                  QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                 "alterar ou excluir...\r"
                                 "A Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_DESDIS_1\"") },
                { MessageType::Error, QStringLiteral("Erro"),
                    QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação "
                                   "será cancelada.\r")
                        + fk.toUpper() } } },
        { QStringLiteral("exception VALOR_MENOR_ANULADO saldo"),
            { { MessageType::Error, QStringLiteral("Erro"),
                QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                               "devido já existir uma anulação! \r"
                               "A Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO saldo") } } },
        { QStringLiteral("validation error for column \"NOME\", value \"*** null ***\" must have a value"),
            { { MessageType::Error, QStringLiteral("Erro"),
                QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor") } } },
        { QStringLiteral("Column unknown X"),
            { { MessageType::Error, QStringLiteral("Erro"),
                QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                               "Atualização do TABDEF...\r\r"
                               "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                               "Encontrado:COLUMN UNKNOWN X") } } },
        // The discount key is explained only when the parameters say so (they do not for number 1).
        { QStringLiteral("UNQ1_DESCON_DETALHE _RECEIT_DESCON_DETALHE _DESCSUB _SUBORD"),
            { { MessageType::Error, QStringLiteral("Erro"),
                QStringLiteral(
                    "Ocorreram Problemas...\rUNQ1_DESCON_DETALHE _RECEIT_DESCON_DETALHE _DESCSUB _SUBORD") } } },
        { QStringLiteral("FALHA CATASTRÓFICA"),
            { { MessageType::Error, QStringLiteral("Erro"), QStringLiteral("FALHA CATASTRÓFICA") } } },
        { QStringLiteral("nada conhecido"),
            { { MessageType::Error, QStringLiteral("Erro"),
                QStringLiteral("Ocorreram Problemas...\rnada conhecido") } } },
    };
    for (const Case &testCase : cases) {
        // The recorder accumulates messages, so it is emptied before each case to keep the count
        // to that case's boxes.
        installation.dialogs.clear();
        EXPECT_TRUE(core::TrataErroBanco(testCase.error));
        const QList<platform::ui::Message> &messages = installation.dialogs.messages();
        // Must be an ASSERT: the loop indexes the expected boxes by the number of messages shown,
        // so a surplus message would read past the end of the list.
        ASSERT_EQ(messages.size(), testCase.boxes.size()) << testCase.error.toStdString();
        for (int index = 0; index < messages.size(); ++index) {
            EXPECT_EQ(messages.at(index).type, std::get<0>(testCase.boxes.at(index)));
            EXPECT_EQ(messages.at(index).caption, std::get<1>(testCase.boxes.at(index)));
            EXPECT_EQ(messages.at(index).text, std::get<2>(testCase.boxes.at(index)));
        }
    }

    // Database number 2 keeps the discount balance by the revenue detail and is blocked for maintenance.
    core::dm()->CadCli->refreshConnection(2);
    // The same error that gave the general heading under number 1 now gets the explanation about
    // the discount key, because number 2's parameters differ.
    installation.dialogs.clear();
    core::TrataErroBanco(QStringLiteral("UNQ1_DESCON_DETALHE _RECEIT_DESCON_DETALHE _DESCSUB _SUBORD"));
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().front().type, MessageType::Warning);
    // The beginning and the end are compared, which pins down the explanation and the original
    // error while leaving the wording between them open.
    EXPECT_TRUE(installation.dialogs.messages().front().text.startsWith(
        QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r")));
    EXPECT_TRUE(installation.dialogs.messages().front().text.endsWith(
        QStringLiteral("Descrição do problema: \rUNQ1_DESCON_DETALHE _RECEIT_DESCON_DETALHE _DESCSUB _SUBORD")));
    installation.dialogs.clear();
    // Under number 1 this text was shown unchanged; number 2 has BLOQBANCO 'S', so the box now
    // names who blocked the database and gives the message that person left.
    core::TrataErroBanco(QStringLiteral("FALHA CATASTRÓFICA"));
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().front().text,
        QStringLiteral(
            "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
            "cancelada.\r\r"
            "Usuário responsável pelo bloqueio: JOSE\rMensagem do usuário: fechamento\r\rErro:FALHA CATASTRÓFICA"));
}

TEST(InsereLog, WritesTheOperationWithTheServersDateAndTheIniUser)
{
    // The ini section supplies the user name that the log rows are expected to carry.
    ExerciseInstallation installation(2026, "[LOGIN]\r\nUsuario=OPERADOR\r\n");
    installation.load(
        QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);") + clientRecordSql(3, QStringLiteral("2026")));
    // Without the data module there is no database number to filter by, so the result is empty and
    // can still be appended to a statement.
    EXPECT_EQ(core::FiltroDB(QStringLiteral("A"), QStringLiteral("AND")), QString()); // no central data module yet

    core::ApplicationContext context;
    context.create({ QStringLiteral("kavoqz") });
    core::Tdm &dm = *core::dm();
    // From here on the filter and the log rows use number 3.
    dm.CadCli->refreshConnection(3);
    EXPECT_EQ(core::FiltroDB(QStringLiteral("A"), QStringLiteral("AND")), QStringLiteral("  AND A.DB = 3 "));

    // The operation letter is written out as a word: "I" is stored as "INCLUIU ", with its
    // trailing blank.
    core::InsereLog(dm.QRLOG, QStringLiteral("I"), QStringLiteral("EMPENHO"), QStringLiteral("2026/15"));
    // The edge cases in one call: the unknown letter "Z" gives an empty action, and the texts are
    // cut to fit, 51 characters to 50 for TIPO and 45 to 40 for CODIGO.
    core::InsereLog(dm.QRLOG, QStringLiteral("Z"), QString(51, u't'), QString(45, u'c'));
    // Read back through the installation's own connection, not the one that wrote the rows, so
    // they must be visible outside the session that logged them. Ordering by key puts them in the
    // order of the two calls.
    const platform::db::Rows rows = installation.ownerConnection()->select(
        QStringLiteral("SELECT DB, USUARIO, DATA, ACAO, TIPO, CODIGO, HORA FROM LOG ORDER BY PK_LOG"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 3);
    EXPECT_EQ(rows.at(0).at(1).toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(rows.at(0).at(2).toDate(), QDate::currentDate());
    EXPECT_EQ(rows.at(0).at(3).toString(), QStringLiteral("INCLUIU "));
    EXPECT_EQ(rows.at(0).at(4).toString(), QStringLiteral("EMPENHO"));
    EXPECT_EQ(rows.at(0).at(5).toString(), QStringLiteral("2026/15"));
    // The time of writing cannot be predicted, so it just has to be present.
    EXPECT_FALSE(rows.at(0).at(6).isNull());
    EXPECT_EQ(rows.at(1).at(3).toString(), QString());
    EXPECT_EQ(rows.at(1).at(4).toString().size(), 50);
    EXPECT_EQ(rows.at(1).at(5).toString().size(), 40);
}
