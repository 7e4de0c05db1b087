/*
 * Pins down how exceptions become message boxes. describeException gives a kind, a code and a
 * message; respostaExcecao turns such a description into a box and the way the connection is to be
 * renewed; TfrmAppException goes all the way from an exception to the boxes and the renewal. The
 * first two are checked as plain functions, the handler with RecordingDialogs taking the boxes,
 * for which ScopedDialogs has to be alive while the handler runs. Tests with a CentralConnection
 * use a real database and recognize a new attachment by a session variable that has vanished.
 */
#include "core/errors/appexception.h"
#include "core/errors/termination.h"
#include "core/gui/errors/kavoapplication.h"
#include "core/intercept/firedac.h"
#include "frozencommit.h"
#include "platform/data/dataset.h"
#include "platform/db/error.h"
#include "platform/os/abort.h"
#include "recordingdialogs.h"

#include "testsupport.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

using namespace core;
using platform::ui::MessageType;

namespace {

// The boxes break their lines with a lone carriage return, so a newline in an expected text would
// not compare equal.
const QString CR = QStringLiteral("\r");

// One row of the message table: the first fields describe the exception, the others the expected
// response. The defaults stand for a plain information box without renewal, so a row names only
// what differs. Rows are filled by position, so one that sets renewal has to write type and
// caption too.
struct Case
{
    const char *name;
    ErrorKind kind;
    long code;
    QString message;
    // Expected box; an empty text means no box at all.
    QString text;
    MessageType type = MessageType::Information;
    QString caption = QStringLiteral("Atenção");
    ConnectionRenewal renewal = ConnectionRenewal::None;
};

// Opening of the boxes about a missing table, field or column. It ends in two carriage returns, so
// the advice appended by the caller starts after an empty line.
QString structureLines(const QString &first)
{
    return first + CR + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR
        + QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!") + CR
        + CR;
}

} // namespace

// Feeds descriptions to respostaExcecao without throwing, so each wording is checked alone. The
// rows show the order of its decisions: a database code in the table settles the phrase, and a
// code outside it leaves the response to the message.
TEST(AppException, MessageTable)
{
    // In the expected phrase 150 is the value, 0 and 100 are the bounds, and PercConsumo is shown
    // as Percentual de Consumo. The value and the upper bound get a percent sign, the lower bound
    // does not.
    const QString rangeError
        = QStringLiteral("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100");
    // "Total" contains the letters of "to", the word between the bounds; the name must still come
    // out whole and the bounds as 1 and 5.
    const QString rangeWithTo = QStringLiteral("7 is not a valid value for field 'Total'. The allowed range is 1 to 5");
    // Some rows mark edges of the parsing. Without a closing quote, "Field 'VAL not found" yields
    // the name "VAL not found" and an empty table name. "Key violation" alone gives a warning,
    // while a longer text starting with it gives an information box that repeats it. A network
    // failure renews showing the parameters for the kinds DatabaseCode and Other, but silently for
    // DataAccess. An empty database message and an access violation outside a debugger give no
    // box.
    const QList<Case> cases = {
        { "code in the table", ErrorKind::DatabaseCode, 335544665, QStringLiteral("violation of PRIMARY KEY"),
            QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado") },
        { "code followed by the message", ErrorKind::DatabaseCode, 335544472, QStringLiteral("login failed"),
            QStringLiteral(
                "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administradorlogin failed") },
        { "corruption names the support contact", ErrorKind::DatabaseCode, 335544404, QStringLiteral("x"),
            QStringLiteral("Foi detecado corrupção no Banco de Dados.") + CR
                + QStringLiteral(" Anote o módulo que está operando e contate o suporte técnico") },
        { "lost connection by code", ErrorKind::DatabaseCode, 335544741, QStringLiteral("connection lost"),
            QStringLiteral("Base de Dados está fora do ar. Favor entrar") + CR
                + QStringLiteral("em contato com o responsável pela rede na ") + CR
                + QStringLiteral("localidade selecionada ou tente mais tarde.") },
        { "code outside the table falls through to the chain", ErrorKind::DatabaseCode, 335544345,
            QStringLiteral("lock conflict on no wait transaction"),
            QStringLiteral("lock conflict on no wait transaction") },
        { "unknown code with a network failure renews", ErrorKind::DatabaseCode, 335544856,
            QStringLiteral("Unable to complete network request"),
            QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"),
            MessageType::Information, QStringLiteral("Atenção"), ConnectionRenewal::ShowingParameters },
        { "vendor library of another architecture", ErrorKind::DataAccess, 0,
            QStringLiteral("Cannot load vendor library [fbclient]: wrong ARCHITECTURE"),
            QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma versão "
                           "e 32 bits (x86).")
                + CR + CR + QStringLiteral("Cannot load vendor library [fbclient]: wrong ARCHITECTURE"),
            MessageType::Error },
        { "field not found", ErrorKind::DataAccess, 0, QStringLiteral("qrX: Field 'VALOR' not found"),
            structureLines(QStringLiteral("O Campo \"VALOR\" não foi encontrado na tabela qrX!! "))
                + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                                 "\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
            MessageType::Information, QStringLiteral("ERRO DE ESTRUTURA") },
        { "field without closing quote", ErrorKind::Dataset, 0, QStringLiteral("Field 'VAL not found"),
            structureLines(QStringLiteral("O Campo \"VAL not found\" não foi encontrado na tabela !! "))
                + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                                 "\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
            MessageType::Information, QStringLiteral("ERRO DE ESTRUTURA") },
        { "field of another type", ErrorKind::Dataset, 0,
            QStringLiteral("qr: Field 'DATA' is not of the expected type"),
            QStringLiteral("O Tipo do Campo \"DATA\" foi modificado !!  ") + CR
                + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR
                + QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                                 "\"Correção da Estrutura\"!!!")
                + CR + CR
                + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" "
                                 "pela internet no site."),
            MessageType::Information, QStringLiteral("ERRO DE ESTRUTURA") },
        { "exact key violation", ErrorKind::Dataset, 0, QStringLiteral("Key violation"),
            QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), MessageType::Warning },
        { "longer key violation", ErrorKind::Dataset, 0, QStringLiteral("Key violation on table X"),
            QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + CR
                + QStringLiteral("Key violation on table X") },
        { "required field", ErrorKind::Dataset, 0, QStringLiteral("Field 'NOME' must have a value"),
            QStringLiteral("O Campo 'NOME' deve ser preenchido!!") },
        { "field value required", ErrorKind::Dataset, 0, QStringLiteral("Field value required. Field: CODIGO"),
            QStringLiteral("O Campo CODIGO deve ser preenchido!!") },
        { "closed dataset", ErrorKind::Dataset, 0, QStringLiteral("Cannot perform this operation on a closed dataset"),
            QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!") },
        { "empty dataset", ErrorKind::Dataset, 0, QStringLiteral("Cannot perform this operation on an empty dataset"),
            QStringLiteral("Operação inválida em uma tabela vazia!!") },
        { "not in edit mode", ErrorKind::Dataset, 0, QStringLiteral("Dataset not in edit or insert mode"),
            QStringLiteral("O Arquivo não está em modo edição ou inserção!!") },
        { "table does not exist", ErrorKind::Dataset, 0, QStringLiteral("Table does not exist. File: C:\\X.DB"),
            QStringLiteral("O Arquivo não existe. -> C:\\X.DB") },
        { "invalid date", ErrorKind::Dataset, 0, QStringLiteral("'31/02' is not a valid date"),
            QStringLiteral("Data inválida, favor redigitá-la.") },
        { "range of a renamed field", ErrorKind::Dataset, 0, rangeError,
            QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve "
                           "estar entre  <0>  e  <100%>") },
        { "range of a field whose name holds 'to'", ErrorKind::Dataset, 0, rangeWithTo,
            QStringLiteral("O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Total>  deve estar entre  <1>  "
                           "e  <5%>") },
        { "connection failure of the data-access layer", ErrorKind::DataAccess, 0,
            QStringLiteral("Unable to complete network request to host \"srv\""),
            QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\""),
            MessageType::Information, QStringLiteral("Atenção"), ConnectionRenewal::Silent },
        { "any other database message", ErrorKind::Dataset, 0, QStringLiteral("Record 9 out of range"),
            QStringLiteral("Record 9 out of range") },
        { "empty database message", ErrorKind::DataAccess, 0, QString(), QString() },
        { "conversion", ErrorKind::Conversion, 0, QStringLiteral("'x' não é um valor inteiro válido"),
            QStringLiteral("Data ou Número Inválido.") + CR
                + QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
                                 "Ocorreu:'x' não é um valor inteiro válido") },
        { "access violation outside a debugger", ErrorKind::AccessViolation, 0, QStringLiteral("Access violation"),
            QString() },
        { "unknown table", ErrorKind::Other, 0, QStringLiteral("Table unknown\nCONTAS\nAt line 1"),
            structureLines(QStringLiteral("A Tabela \"CONTAS\" não foi encontrada no banco de dados !! "))
                + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                                 "\"TABDEF\" pelo atualizador automático ou pela internet no site. "),
            MessageType::Information, QStringLiteral("ERRO DE ESTRUTURA") },
        { "unknown column", ErrorKind::Other, 0, QStringLiteral("Column unknown\nVALOR"),
            structureLines(QStringLiteral("O Campo \"VALOR\" não foi encontrado na tabela !! "))
                + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                                 "\"TABDEF\" através do módulo \"atualizador automático via internet\" ou pelo site."),
            MessageType::Information, QStringLiteral("ERRO DE ESTRUTURA") },
        { "other connection failure", ErrorKind::Other, 0, QStringLiteral("unable to complete the request"),
            QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete the request"),
            MessageType::Information, QStringLiteral("Atenção"), ConnectionRenewal::ShowingParameters },
        { "any other exception", ErrorKind::Other, 0, QStringLiteral("boom"),
            QStringLiteral("O seguinte erro ocorreu...") + CR + QStringLiteral("Erro:boom") },
    };
    for (const Case &item : cases) {
        const HandlerResponse response
            = respostaExcecao({ item.kind, item.code, item.message }, false, QStringLiteral("o suporte técnico"));
        SCOPED_TRACE(item.name);
        EXPECT_EQ(response.hasMessage, !item.text.isEmpty());
        if (!item.text.isEmpty()) {
            EXPECT_EQ(response.message.text, item.text);
            EXPECT_EQ(response.message.type, item.type);
            EXPECT_EQ(response.message.caption, item.caption);
        }
        EXPECT_EQ(response.renewal, item.renewal);
    }

    // The access violation that gave no box in the table gives one when the debugger flag is true,
    // with the raw message after an empty line.
    const HandlerResponse underDebugger
        = respostaExcecao({ ErrorKind::AccessViolation, 0, QStringLiteral("AV") }, true, QString());
    EXPECT_EQ(underDebugger.message.text,
        QStringLiteral("Erro de violação de compartilhamento de Memória.") + CR
            + QStringLiteral("Erro interno da aplicação.Anote o módulo que você está operando") + CR
            + QStringLiteral(" e contate seu representante...") + CR + CR + QStringLiteral("AV"));
}

// Datasets refuse in their own words; the handler tells each refusal in its phrase, naming the field by its caption.
TEST(AppException, RefusalsOfTheDatasetsInTheHandlersPhrases)
{
    using namespace platform::data;
    // An open dataset and one that was never opened provoke the refusals for real. The test
    // thereby ties the datasets' wording to the handler's parsing: changing one without the other
    // breaks it.
    Dataset dataset;
    dataset.fieldDefs() = {
        FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
        FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 },
        FieldDef { QStringLiteral("DT_PUBL"), FieldType::Date },
        FieldDef { QStringLiteral("PercConsumo"), FieldType::SmallInt },
    };
    dataset.createDataset();
    // The captions set here must be the names in the phrases. PercConsumo gets none, and its
    // phrase shows Percentual de Consumo, the same renaming as in the message table.
    dataset.fieldByName(QStringLiteral("CODIGO")).setDisplayLabel(QStringLiteral("Código do Órgão"));
    dataset.fieldByName(QStringLiteral("CODIGO")).setRequired(true);
    dataset.fieldByName(QStringLiteral("VALOR")).setDisplayLabel(QStringLiteral("Valor Previsto"));
    dataset.fieldByName(QStringLiteral("DT_PUBL")).setDisplayLabel(QStringLiteral("Data Public."));
    // Starts a new record; without one being edited, the assignments and the post would be refused
    // for that reason and not for their values. CODIGO stays empty, which is what post() has to
    // complain about.
    dataset.append();
    Dataset closed;
    const QString conversao = QStringLiteral("Data ou Número Inválido.") + CR
        + QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:");
    // Builds an action that types a text into a field later, inside the try of the loop. The bare
    // pointers may be captured because the callers pass string literals, which live as long as the
    // program.
    const auto typed = [&](const char *name, const char *text) {
        return [&dataset, name, text] {
            dataset.fieldByName(QString::fromLatin1(name)).setAsString(QString::fromUtf8(text));
        };
    };
    // Each action has to throw. 31/02/2026 has the form of a date, but no such day exists; 1.5 is
    // refused as a number, just as 1,2,3 is. 3000000000 exceeds the 32-bit limit of 2147483647 and
    // 40000 the 16-bit limit of 32767, so these two are range errors and not conversion errors
    // like "doze".
    const std::pair<std::function<void()>, QString> cases[] {
        { [&] { dataset.post(); }, QStringLiteral("O Campo Código do Órgão deve ser preenchido!!") },
        { typed("DT_PUBL", "31/02/2026"),
            conversao + QStringLiteral("Campo \"Data Public.\": '31/02/2026' não é uma data válida") },
        { typed("VALOR", "1,2,3"),
            conversao + QStringLiteral("Campo \"Valor Previsto\": '1,2,3' não é um número válido") },
        { typed("VALOR", "1.5"), conversao + QStringLiteral("Campo \"Valor Previsto\": '1.5' não é um número válido") },
        { typed("CODIGO", "doze"),
            conversao + QStringLiteral("Campo \"Código do Órgão\": 'doze' não é um valor inteiro válido") },
        { typed("CODIGO", "3000000000"),
            QStringLiteral("O Valor Informado de: <3000000000%> é Inválido!!  O Valor do Campo  <Código do Órgão>  "
                           "deve estar entre  <-2147483648>  e  <2147483647%>") },
        { typed("PercConsumo", "40000"),
            QStringLiteral("O Valor Informado de: <40000%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  "
                           "deve estar entre  <-32768>  e  <32767%>") },
        { [&] { closed.first(); }, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!") },
    };
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    TfrmAppException handler;
    for (const auto &[action, phrase] : cases) {
        dialogs.clear();
        try {
            action();
            ADD_FAILURE() << "accepted: " << phrase.toStdString();
        } catch (...) {
            handler.AppException(std::current_exception());
        }
        EXPECT_EQ(dialogs.texts(), QStringList { phrase });
    }
}

TEST(AppException, KindsOfTheProgramsExceptions)
{
    // The generic parameter keeps the type of the argument, so make_exception_ptr stores a
    // platform::db::Error or an int as itself and not as a base class.
    const auto kindOf = [](auto exception) { return describeException(std::make_exception_ptr(exception)); };
    // The error carries two codes and the description takes the first, 335544665, which is one
    // that the message table knows.
    const ErrorDescription coded = kindOf(platform::db::Error(QStringLiteral("violation"), { 335544665, 335545072 }));
    EXPECT_EQ(coded.kind, ErrorKind::DatabaseCode);
    EXPECT_EQ(coded.code, 335544665);
    EXPECT_EQ(coded.message, QStringLiteral("violation"));
    EXPECT_EQ(kindOf(platform::db::Error(QStringLiteral("closed"))).kind, ErrorKind::DataAccess);
    EXPECT_EQ(kindOf(platform::data::DatasetError(QStringLiteral("Field 'X' not found"))).kind, ErrorKind::Dataset);
    EXPECT_EQ(kindOf(std::invalid_argument("'a' não é um valor inteiro válido")).kind, ErrorKind::Conversion);
    EXPECT_EQ(kindOf(std::runtime_error("boom")).kind, ErrorKind::Other);
    EXPECT_EQ(kindOf(42).kind, ErrorKind::Other);

    // An error worded by a store or module is the lost connection it nests, told with the database's own text;
    // one that nests any other database error keeps its own kind and words.
    const auto wrapping = [](const platform::db::Error &inner) {
        try {
            try {
                throw inner;
            } catch (const platform::db::Error &) {
                // throw_with_nested stores the exception being handled, so it has to be called
                // inside the catch. The outer catch then sees a runtime_error with the database
                // error nested in it.
                std::throw_with_nested(std::runtime_error("Não foi possível gravar X"));
            }
        } catch (...) {
            return describeException(std::current_exception());
        }
        return ErrorDescription {};
    };
    // The nested error has a code, yet the kind must be DataAccess and not DatabaseCode; the loss
    // itself is told by connectionLost.
    const ErrorDescription lost = wrapping(
        platform::db::Error(QStringLiteral("connection shutdown"), { platform::db::errorcodes::connectionShutdown }));
    EXPECT_TRUE(lost.connectionLost);
    EXPECT_EQ(lost.kind, ErrorKind::DataAccess);
    EXPECT_EQ(lost.message, QStringLiteral("connection shutdown"));
    const ErrorDescription other = wrapping(platform::db::Error(QStringLiteral("violation"), { 335544665 }));
    EXPECT_FALSE(other.connectionLost);
    EXPECT_EQ(other.kind, ErrorKind::Other);
    EXPECT_EQ(other.message, QStringLiteral("Não foi possível gravar X"));
}

TEST(AppException, AbortsAndTheEndOfTheProgramShowNothing)
{
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    TfrmAppException handler;
    class StoppedRun : public platform::Abort
    {
    };
    handler.AppException(std::make_exception_ptr(platform::Abort()));
    handler.AppException(std::make_exception_ptr(StoppedRun()));
    handler.AppException(std::make_exception_ptr(ProgramTerminated(QStringLiteral("end"))));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // A counter-check: an ordinary exception through the same handler and recorder gives one box,
    // so the silence above is not that of a recorder that hears nothing.
    handler.AppException(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("O seguinte erro ocorreu...\rErro:boom") });
}

TEST(AppException, ParameterListHidesTheAccount)
{
    // Both hidden values become the same mask though one has eight characters and the other four,
    // so the mask does not tell their length. The other entries and the order stay, joined by
    // carriage returns.
    EXPECT_EQ(parametrosMascarados({ QStringLiteral("DriverID=FB"), QStringLiteral("User_Name=VRQMIRU8"),
                  QStringLiteral("Password=wobu"), QStringLiteral("Database=/d/MIRU2026.FDB") }),
        QStringLiteral("DriverID=FB\rUser_Name=***********\rPassword=***********\rDatabase=/d/MIRU2026.FDB"));
}

namespace {

// A test database with an open connection on it, marked so that a renewal can be noticed. The
// database is declared first and so destroyed last, after the connection that uses it.
struct CentralConnection
{
    testsupport::TestDatabase database;
    Intercept::FireDAC::TFDConnection connection { QStringLiteral("Conexao") };

    CentralConnection()
    {
        const platform::db::ConnectionParams params = database.params();
        connection.Params.setValue(QStringLiteral("Database"), params.database);
        connection.Params.setValue(QStringLiteral("User_Name"), params.user);
        connection.Params.setValue(QStringLiteral("Password"), params.password);
        connection.Open();
        connection.ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('MARCA', 'antes')"));
    }
    // A session variable lives as long as the attachment: gone after a renewal.
    bool sameAttachment()
    {
        // RDB$GET_CONTEXT gives NULL for a variable that is not set in the session, and
        // RDB$DATABASE holds exactly one row, so front() has a value to look at. The query needs
        // an open connection.
        const platform::db::Rows rows
            = connection.select(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'MARCA') FROM RDB$DATABASE"));
        return !rows.front().front().isNull();
    }
};

} // namespace

TEST(AppException, ConnectionFailureRenewsTheCentralConnection)
{
    CentralConnection central;
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    TfrmAppException handler([&] { return &central.connection; });

    // A runtime_error is of kind Other, so the renewal shows the parameters: the failure comes in
    // the first box and the masked list in the second.
    handler.AppException(std::make_exception_ptr(std::runtime_error("Unable to complete network request")));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(
        dialogs.texts().at(0), QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"));
    EXPECT_TRUE(dialogs.texts().at(1).contains(QStringLiteral("User_Name=***********")));
    EXPECT_TRUE(dialogs.texts().at(1).contains(QStringLiteral("Password=***********")));
    EXPECT_FALSE(dialogs.texts().at(1).contains(QStringLiteral("masterkey")));
    EXPECT_TRUE(central.connection.Connected());
    // Connected() alone would also hold for the old attachment; the missing mark proves that a new
    // one was opened.
    EXPECT_FALSE(central.sameAttachment());

    // The data-access layer's own failure renews without showing the parameters.
    central.connection.ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('MARCA', 'antes')"));
    // The mark had to be set again, as the new attachment started without it. The boxes of the
    // first round go too, so the comparison below sees only the second.
    dialogs.clear();
    // No code is given, so the kind is DataAccess and the same text now leads to a silent renewal
    // with one box.
    handler.AppException(
        std::make_exception_ptr(platform::db::Error(QStringLiteral("Unable to complete network request"))));
    EXPECT_EQ(dialogs.texts(),
        QStringList { QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request") });
    EXPECT_FALSE(central.sameAttachment());
}

TEST(AppException, ALostAttachmentRenewsTheCentralConnection)
{
    CentralConnection central;
    // The attachment is killed while a transaction is open, so the statement is not run again on its own.
    central.connection.StartTransaction();
    // A second attachment deletes the others from MON$ATTACHMENTS, which makes Firebird end them,
    // the central one included. CURRENT_CONNECTION spares the attachment that runs the statement.
    platform::db::Connection(central.database.params())
        .execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    std::exception_ptr lost;
    try {
        central.connection.ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('MARCA', 'depois')"));
    } catch (const platform::db::Error &error) {
        ASSERT_TRUE(error.isConnectionLost()) << error.message().toStdString();
        ASSERT_NE(error.errorCode(), 0); // a coded Firebird error, as the server reports it
        // The exception_ptr keeps the exception alive after the catch block, so it can be handed
        // over once the dialogs are in place. It stays null if nothing was thrown, which the
        // assertion below reports.
        lost = std::current_exception();
    }
    ASSERT_TRUE(lost);

    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    TfrmAppException handler([&] { return &central.connection; });
    handler.AppException(lost);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.texts().at(0).startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")))
        << dialogs.texts().at(0).toStdString();
    EXPECT_TRUE(central.connection.Connected());
    EXPECT_FALSE(central.sameAttachment());
    EXPECT_NO_THROW(central.connection.ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('MARCA', 'depois')")));
}

// A commit whose answer was lost, reaching the handler (the start's moves, the seeding): the box says the work may
// have been stored, the engine's words are its details, and the connection is renewed without more messages.
TEST(AppException, ALostCommitIsToldAsPossiblyStoredWithTheEnginesWordsAsDetails)
{
    CentralConnection central;
    std::exception_ptr lost;
    {
        // Simulates a commit that is stored but whose answer gets lost. perdida lives for this
        // block only, so it is gone when the handler renews the connection.
        testsupport::LostCommitAnswer perdida(testsupport::LostCommitAnswer::Answer::StoredThenLost);
        central.connection.StartTransaction();
        central.connection.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)"));
        try {
            central.connection.Commit();
        } catch (const platform::db::UnconfirmedCommit &) {
            lost = std::current_exception();
        }
    }
    ASSERT_TRUE(lost);

    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    TfrmAppException handler([&] { return &central.connection; });
    handler.AppException(lost);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.texts().at(0),
        QStringLiteral("A gravação pode ter sido armazenada: o servidor deixou de responder antes de confirmá-la. "
                       "Confira os dados quando ele voltar a responder."));
    // The engine's words belong in the detail; the exact comparison of the text above makes sure
    // that they do not stand there as well.
    EXPECT_TRUE(dialogs.messages().at(0).detail.startsWith(QStringLiteral("Unable to complete network request")))
        << dialogs.messages().at(0).detail.toStdString();
    EXPECT_TRUE(central.connection.Connected());
    EXPECT_FALSE(central.sameAttachment());
}

TEST(AppException, ALoginRefusedWhileTheServerShutsDownIsALostConnection)
{
    CentralConnection central;
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    TfrmAppException handler([&] { return &central.connection; });
    // The text says nothing of a network failure, so it is the code 335545106 that has to mark
    // this as a lost connection.
    handler.AppException(std::make_exception_ptr(
        platform::db::Error(QStringLiteral("Error occurred during login, please check server firebird.log for details"),
            { 335545106 }))); // isc_login_error
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(u'|').toStdString();
    // Here the phrase stands alone and the server's text goes to the detail, unlike the uncoded
    // failures, whose text is appended to the phrase.
    EXPECT_EQ(dialogs.texts().at(0), QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!"));
    EXPECT_TRUE(dialogs.messages().at(0).detail.contains(QStringLiteral("Error occurred during login")));
    EXPECT_FALSE(central.sameAttachment());
}

TEST(AppException, FailedRenewalIsReportedAndWorkGoesOn)
{
    CentralConnection central;
    // Changes only the parameters: the connection opened earlier stays open, and the path that
    // leads nowhere counts when the handler reopens it.
    central.connection.Params.setValue(QStringLiteral("Database"), central.database.path() + QStringLiteral(".gone"));
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    TfrmAppException handler([&] { return &central.connection; });

    handler.AppException(std::make_exception_ptr(std::runtime_error("unable to complete network request")));
    // The failure, the parameters, the failed reopening.
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(
        dialogs.texts().at(0), QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request"));
    EXPECT_TRUE(dialogs.texts().at(1).contains(QStringLiteral("Password=***********")));
    EXPECT_FALSE(dialogs.texts().at(2).isEmpty());
    // The renewal gave up the old attachment and the new opening failed, so the connection stays
    // closed; the handler returned all the same without throwing.
    EXPECT_FALSE(central.connection.Connected());

    // Without a central connection only the failure is shown.
    dialogs.clear();
    // Built without a function that supplies the connection: the error is the same as above, but
    // there is no parameters box and no reopening to report, so one box in all.
    TfrmAppException withoutModule;
    withoutModule.AppException(std::make_exception_ptr(std::runtime_error("unable to complete network request")));
    EXPECT_EQ(dialogs.texts(),
        QStringList { QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request") });
}

namespace {

// Throws from its own click slot, as an event handler of a form might. Qt does not support
// exceptions passing through its event loop, so the error has to be caught where the application
// object delivers events.
class ThrowingButton : public QPushButton
{
public:
    ThrowingButton()
    {
        connect(
            this, &QPushButton::clicked, this, [] { throw platform::db::Error(QStringLiteral("x"), { 335544466 }); });
    }
};

} // namespace

TEST(AppException, ExceptionOfAnEventHandlerReachesTheHandler)
{
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);
    InstalaTratamentoExcecao();
    ASSERT_TRUE(dynamic_cast<KavoApplication *>(QCoreApplication::instance()));
    ThrowingButton button;
    button.show();
    // mouseClick delivers the event before it returns, so the box is already recorded on the next
    // line.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // 335544466 has its own phrase in the code table, so the raw message "x" does not appear.
    EXPECT_EQ(dialogs.texts().front(),
        QStringLiteral("Este registro não pode ser excluído porque") + CR
            + QStringLiteral("Existem outros que dependem dele e que não foram excluídos"));
}
