/*
 * Turns an exception that nothing else caught into a Portuguese message box and, after a
 * connection failure, closes and reopens the database connection. handleUncaughtException passes
 * the exception to the single handler, whose AppException drops the silent kinds, reduces the rest
 * to an ErrorDescription with describeException, lets respostaExcecao choose a HandlerResponse,
 * and then carries it out with show and renew. Errors without a listed code or a named refusal are
 * recognised by phrases in their English text, and names are cut out at fixed offsets, so the
 * wording of those messages is part of the contract. InstalaTratamentoExcecao has to run before
 * the handler exists, and renewal needs a connection locator set on it afterwards.
 */
#include "appexception.h"

#include "core/data/xmlforfiles.h"

#include "core/config/installationsettings.h"
#include "core/errors/termination.h"
#include "core/intercept/firedac.h"
#include "platform/data/dataset.h"
#include "platform/db/error.h"
#include "platform/os/abort.h"
#include "platform/os/errormessage.h"

#include <QFile>
#include <QHash>

#include <memory>
#include <optional>
#include <stdexcept>

namespace core {

using platform::ui::Dialogs;
using platform::ui::MessageType;

namespace {

// The line break of the texts built here. Incoming database messages are cut at '\n' instead, so
// the two must not be exchanged.
const QChar CR = u'\r';
const QChar Q = u'"';
const QString atencao = QStringLiteral("Atenção");
const QString erroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
const QString mascara = QStringLiteral("***********");

// Sets hasMessage, which a default HandlerResponse leaves false, so a response built without this
// function shows nothing. The detail stays empty here: AppException fills it from the error unless
// the caller has set it. Renewal is None unless asked for, so an ordinary message never touches
// the connection.
HandlerResponse box(const QString &text, MessageType type = MessageType::Information, const QString &caption = atencao,
    ConnectionRenewal renewal = ConnectionRenewal::None)
{
    HandlerResponse response;
    response.hasMessage = true;
    response.message = { type, caption, text };
    response.renewal = renewal;
    return response;
}

QString linhas(const QStringList &lines)
{
    return lines.join(CR);
}

// Built anew on each call because the corruption text of 335544404 includes the support contact
// passed in. A code listed here is answered by respostaExcecao without a connection renewal; an
// unlisted one goes on to the text tests of cadeiaBancoDeDados.
QHash<long, QString> mensagensPorCodigo(const QString &supportContact)
{
    return {
        { 335544321, QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte") },
        { 335544324, QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") },
        { 335544346, QStringLiteral("Tabelas de Sistema Corrompidas") },
        { 335544363, QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ") },
        { 335544375,
            linhas({ QStringLiteral("O Serviço do Interbase está desligado."), QStringLiteral("Causas prováveis:"),
                QStringLiteral("(*) O Interbase Server não foi instalado"),
                QStringLiteral("(*) O Interbase Server foi desinstalado do Servidor"),
                QStringLiteral("(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows"),
                QStringLiteral("digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo") }) },
        { 335544402, QStringLiteral("Internal ERROR. ") },
        { 335544404,
            QStringLiteral("Foi detecado corrupção no Banco de Dados.") + CR
                + QStringLiteral(" Anote o módulo que está operando e contate ") + supportContact },
        { 335544415, QStringLiteral("Internal ERROR. ") },
        { 335544451,
            QStringLiteral("A atualização atual conflita com outro processo na rede") + CR
                + QStringLiteral("O Registro pode estar sendo atualizado por outro Usuário") },
        { 335544466,
            QStringLiteral("Este registro não pode ser excluído porque") + CR
                + QStringLiteral("Existem outros que dependem dele e que não foram excluídos") },
        { 335544472, QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") },
        { 335544517, QStringLiteral("Exceção encontrata no banco de dados. ") },
        { 335544531, QStringLiteral("Voce não pode entrar com um Registro NULO.") },
        { 335544665, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado") },
        { 335544676, QStringLiteral("Falta de Memória no Servidor Interbase") },
        { 335544706, QStringLiteral("O Nome do Servidor não foi Encontrado ") },
        { 335544721, QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") },
        { 335544722, QStringLiteral("Erro na Conexão de Rede Local ") },
        { 335544726, QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede") },
        { 335544741,
            QStringLiteral("Base de Dados está fora do ar. Favor entrar") + CR
                + QStringLiteral("em contato com o responsável pela rede na ") + CR
                + QStringLiteral("localidade selecionada ou tente mais tarde.") },
        { 335544751, QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido") },
        { 335544753, QStringLiteral("Usuário Já Existente no Interbase") },
        { 335544754, QStringLiteral("Erro Adicionando Usuário") },
        { 335544755, QStringLiteral("Erro Modificando dados do Usuário") },
        { 335544756, QStringLiteral("Erro deletando Usuário do Servidor Interbase") },
    };
}

// The codes whose message ends with the error's own text.
bool terminaComMensagem(long code)
{
    // Consulted only after the code was found in mensagensPorCodigo, so a code added here also
    // needs an entry there to have any effect. For example, 335544517 gives "Exceção encontrata no
    // banco de dados. " followed directly by the error's text; the join adds no separator, so a
    // space has to be in the table's text.
    switch (code) {
    case 335544324:
    case 335544402:
    case 335544415:
    case 335544472:
    case 335544517:
    case 335544706:
    case 335544721:
    case 335544722:
        return true;
    default:
        return false;
    }
}

// The text after `marker` and `skip` more characters; empty when the marker is missing.
QString depoisDe(const QString &text, const QString &marker, int skip)
{
    const qsizetype at = text.indexOf(marker);
    return at < 0 ? QString() : text.mid(at + marker.size() + skip);
}

// From `text`, starting at `from`, up to the next `stop` or the end.
QString ate(const QString &text, qsizetype from, QChar stop)
{
    // A `from` past the end yields an empty string rather than an error, so a message cut short
    // gives an empty name in the box.
    const QString rest = text.mid(from);
    const qsizetype end = rest.indexOf(stop);
    return end < 0 ? rest : rest.left(end);
}

// The field named in a message "<dataset>: Field '<name>' ...": what follows "Field " without its opening quote,
// up to the closing quote.
QString campoDaMensagem(const QString &M, qsizetype fieldAt)
{
    // The 6 covers "Field" and the space after it; the 1 passed on skips the opening quote. From
    // "Field 'NOME' not found" with fieldAt 0, mid leaves "'NOME' not found" and the result is
    // NOME.
    return ate(M.mid(fieldAt + 6), 1, u'\'');
}

// Objects at namespace scope in one source file are initialised in the order they are defined, so
// this line must stay below Q, which it reads while being built.
const QString linhaComoAtualizar = QStringLiteral("Como: ") + Q + QStringLiteral("Módulo Principal") + Q
    + QStringLiteral("- Menu ") + Q + QStringLiteral("Utilitarios") + Q + u'-' + Q
    + QStringLiteral("Atualização da Base de Dados") + Q + QStringLiteral(" !!!");

// Expects "Field" to be in M, which cadeiaBancoDeDados checks before calling.
HandlerResponse campoNaoEncontrado(const QString &M)
{
    const qsizetype p = M.indexOf(QStringLiteral("Field"));
    // Drops the colon and space before "Field". In "CLIENTES: Field 'NOME' not found" p is 10, so
    // the first 8 characters, CLIENTES, are the table. The qMax keeps the length from going
    // negative when the message starts with "Field": QString::left would take a negative length as
    // the whole string.
    const QString table = M.left(qMax<qsizetype>(0, p - 2));
    const QString field = campoDaMensagem(M, p);
    return box(linhas({ QStringLiteral("O Campo ") + Q + field + Q + QStringLiteral(" não foi encontrado na tabela ")
                       + table + QStringLiteral("!! "),
                   QStringLiteral("Atualize a estrutura dos arquivos!!!"), linhaComoAtualizar, QString(),
                   QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q
                       + QStringLiteral("Definição das tabelas") + Q + u'-' + Q + QStringLiteral("TABDEF") + Q
                       + QStringLiteral(" pelo ") + Q + QStringLiteral("ATUALIZADOR AUTOMÁTICO") + Q
                       + QStringLiteral(" ou pela internet no site.") }),
        MessageType::Information, erroEstrutura);
}

HandlerResponse tipoDeCampo(const QString &M)
{
    const QString field = campoDaMensagem(M, M.indexOf(QStringLiteral("Field")));
    return box(
        linhas({ QStringLiteral("O Tipo do Campo ") + Q + field + Q + QStringLiteral(" foi modificado !!  "),
            QStringLiteral("Atualize a estrutura dos arquivos!!!"),
            QStringLiteral("Entre no ") + Q + QStringLiteral("Módulo Principal") + Q + QStringLiteral("- Menu ") + Q
                + QStringLiteral("Utilitarios") + Q + u'-' + Q + QStringLiteral("Correção da Base de Dados") + Q
                + QStringLiteral(" - ") + Q + QStringLiteral("Correção da Estrutura") + Q + QStringLiteral("!!!"),
            QString(),
            QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q
                + QStringLiteral("Definição das tabelas") + Q + QStringLiteral(" pela internet no site.") }),
        MessageType::Information, erroEstrutura);
}

// Shared ending of both ways to learn of a value out of range: the overload below, which reads the
// parts out of a message, and recusaDosDados, which gets them as numbers from the dataset.
HandlerResponse valorForaDaFaixa(const QString &value, QString field, const QString &lower, const QString &upper)
{
    // These two field names are replaced by readable captions; another name, or a caption supplied
    // by the dataset, is shown as received.
    if (field == u"PercConsumo")
        field = QStringLiteral("Percentual de Consumo");
    else if (field == u"PercPerda")
        field = QStringLiteral("Percentual da Perda");
    return box(QStringLiteral("O Valor Informado de: <") + value
        + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + field + QStringLiteral(">  deve estar entre  <")
        + lower + QStringLiteral(">  e  <") + upper + QStringLiteral("%>"));
}

// "<value> is not a valid value for field '<name>'. The allowed range is <low> to <high>"
HandlerResponse valorForaDaFaixa(const QString &M)
{
    const QString phrase = QStringLiteral("is not a valid value for field");
    const QString rangeMarker = QStringLiteral("The allowed range is");
    const qsizetype p1 = M.indexOf(phrase);
    const qsizetype p2 = M.indexOf(rangeMarker);
    // What stands before the phrase is the rejected value. The caller has already found the
    // phrase, so p1 is not negative.
    const QString value = M.left(p1).trimmed();
    QString field;
    QString lower;
    QString upper;
    if (p2 >= 0) {
        // The phrase has 30 characters; the other 2 are the space and the opening quote. In "150
        // is not a valid value for field 'PercPerda'. The allowed range is 0 to 100" p1 is 4 and
        // p2 is 48, so the field runs from 36 up to 45 and gives PercPerda. A change to the phrase
        // needs a new offset here.
        const qsizetype fieldStart = p1 + 32;
        const qsizetype fieldEnd = p2 - 3; // exclusive: the quote and ". " before the marker
        field = M.mid(fieldStart, qMax<qsizetype>(0, fieldEnd - fieldStart)).trimmed();
        const qsizetype boundsStart = p2 + rangeMarker.size();
        // The search starts after the range marker so that a "to" inside the field's name, as in
        // Custo, is not taken for the separator. With the bounds "0 to 100" the lower is 0 and the
        // upper 100; without a "to" the whole rest becomes the lower bound and the upper stays
        // empty.
        const qsizetype to = M.indexOf(QStringLiteral("to"), boundsStart);
        if (to >= 0) {
            lower = M.mid(boundsStart, to - boundsStart).trimmed();
            upper = M.mid(to + 2).trimmed();
        } else {
            lower = M.mid(boundsStart).trimmed();
        }
    } else {
        field = M.mid(p1 + 32).trimmed();
    }
    return valorForaDaFaixa(value, field, lower, upper);
}

// The field is printed exactly as passed: a caption from a dataset refusal, or a name cut from a
// message, which may still carry its quotes.
HandlerResponse campoObrigatorio(const QString &field)
{
    return box(QStringLiteral("O Campo ") + field + QStringLiteral(" deve ser preenchido!!"));
}

const QString dataInvalida = QStringLiteral("Data inválida, favor redigitá-la.");
const QString arquivoFechado = QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!");
const QString numeroInvalido = QStringLiteral("Número inválido favor redigitá-lo!");

// A text that is no valid date or number: the conversion's box, with the message that names the field.
HandlerResponse conversaoInvalida(const QString &M)
{
    return box(QStringLiteral("Data ou Número Inválido.") + CR
        + QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
                         "Ocorreu:")
        + M);
}

// A refusal a dataset names by its kind: told with the field's caption, whatever its message says. A typed text
// that the field cannot read is a conversion error, as the text of any other conversion.
std::optional<HandlerResponse> recusaDosDados(const platform::data::DatasetRefusalDetail &detail, const QString &M)
{
    using platform::data::DatasetRefusal;
    // There is no default label, so a refusal without a case here leaves the switch and returns
    // nullopt, just as Other does. The caller then falls back to recognising the message by its
    // text.
    switch (detail.refusal) {
    case DatasetRefusal::RequiredField:
        return campoObrigatorio(detail.caption);
    case DatasetRefusal::InvalidDate:
    case DatasetRefusal::InvalidNumber:
        return conversaoInvalida(M);
    case DatasetRefusal::OutOfRange:
        return valorForaDaFaixa(QString::number(detail.value), detail.caption, QString::number(detail.minimum),
            QString::number(detail.maximum));
    case DatasetRefusal::Closed:
        return box(arquivoFechado);
    case DatasetRefusal::Other:
        break;
    }
    return std::nullopt;
}

// Tests the text phrase by phrase and the first match wins, so a more specific test must stay
// above a broader one. Only the two connection failure answers near the end use `renewal`; the
// other boxes leave the connection alone whatever the caller passes.
HandlerResponse cadeiaBancoDeDados(const QString &M, ConnectionRenewal renewal, bool connectionLost = false)
{
    const QString upperM = M.toUpper();
    const bool hasField = M.contains(QStringLiteral("Field"));
    // "Field" is matched with its exact case because campoNaoEncontrado and campoDaMensagem locate
    // the name by that same spelling. The rest of the phrase is compared in upper case, so its
    // case does not matter.
    if (hasField && upperM.contains(QStringLiteral("NOT FOUND")))
        return campoNaoEncontrado(M);
    if (hasField && upperM.contains(QStringLiteral("IS NOT OF THE EXPECTED TYPE")))
        return tipoDeCampo(M);
    // Only the bare text matches here and gets a warning. A longer message that contains "Key
    // violation" reaches the later test, which shows the full text as well; with the order
    // reversed this branch would never run.
    if (M == u"Key violation")
        return box(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), MessageType::Warning);
    if (M == u"Master has detail records. Cannot delete or modify.")
        return box(QStringLiteral("Não é possivel deletar este registro.") + CR
            + QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + CR + CR
            + QStringLiteral("Verifique e tente novamente..."));
    if (M.contains(QStringLiteral("a valid date")))
        return box(dataInvalida);
    // Skips the 6 characters of "Field " and leaves out the space before the phrase. In "Field
    // 'NOME' must have a value" the phrase starts at 13, so 6 characters from position 6 are
    // taken: 'NOME' with its quotes.
    if (const qsizetype at = M.indexOf(QStringLiteral("must have a value")); at >= 0)
        return campoObrigatorio(M.mid(6, qMax<qsizetype>(0, at - 7)));
    if (M.contains(QStringLiteral("Record locked by another user")))
        return box(QStringLiteral("Acesso ao registro foi negado.") + CR + CR
            + QStringLiteral("O mesmo esta em uso por outro usuário.") + CR + CR
            + QStringLiteral("Verifique, ou tente mais tarde."));
    if (M == u"Record/Key deleted")
        return box(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    // The 1 skips the space after the colon, and everything up to the end of the message is taken
    // as the field: "Field value required. Field: NOME" gives NOME. The "File:" test further down
    // works the same way.
    if (M.contains(QStringLiteral("Field value required")))
        return campoObrigatorio(depoisDe(M, QStringLiteral("Field:"), 1));
    if (M == u"Cannot perform this operation on a closed dataset")
        return box(arquivoFechado);
    if (M.contains(QStringLiteral("There is no default printer currently selected")))
        return box(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (M.contains(QStringLiteral("Table does not exist")))
        return box(QStringLiteral("O Arquivo não existe. -> ") + depoisDe(M, QStringLiteral("File:"), 1));
    if (M.contains(QStringLiteral("Dataset not in edit or insert mode")))
        return box(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (M.contains(QStringLiteral("Cannot focus a disable")))
        return box(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (M.contains(QStringLiteral("empty dataset")))
        return box(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (M.contains(QStringLiteral("Circular datalinks are not")))
        return box(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (M.contains(QStringLiteral("is not a valid floating point")))
        return box(numeroInvalido);
    if (M.contains(QStringLiteral("Key violation")))
        return box(QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + CR + M);
    if (M.contains(QStringLiteral("Invalid input value.")))
        return box(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                                  "conteúdo anterior"));
    if (M.contains(QStringLiteral("is not a valid value for field")))
        return valorForaDaFaixa(M);
    // Comes before the "UNABLE TO COMPLETE" and empty text tests, so a connection known to be lost
    // gets this answer and its renewal even if the database's message is empty or worded
    // differently.
    if (connectionLost) {
        // The database's own text goes to the details: the message is the program's.
        HandlerResponse response
            = box(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!"), MessageType::Information, atencao, renewal);
        response.message.detail = M;
        return response;
    }
    // Here the failure is known only by its words, so they are appended to the message instead of
    // being moved to the details.
    if (upperM.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return box(
            QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + M, MessageType::Information, atencao, renewal);
    // Text that no test recognised is shown unchanged. With an empty text the default response
    // below means no box and no renewal.
    if (!M.isEmpty())
        return box(M);
    return {};
}

// Answers errors that are neither database, dataset nor conversion errors. Unlike
// cadeiaBancoDeDados it does not end without a box: an empty text still gets the general message
// at the bottom.
HandlerResponse cadeiaOutras(const QString &M)
{
    const QString upperM = M.toUpper();
    const QString ultimaLinhaTabela = QStringLiteral("Caso a atualização não resolver o problema, atualize a ") + Q
        + QStringLiteral("Definição das tabelas") + Q + u'-' + Q + QStringLiteral("TABDEF") + Q;
    if (upperM.contains(QStringLiteral("TABLE UNKNOWN"))) {
        const QString table = ate(M, 14, u'\n');
        return box(linhas({ QStringLiteral("A Tabela ") + Q + table + Q
                           + QStringLiteral(" não foi encontrada no banco de dados !! "),
                       QStringLiteral("Atualize a estrutura dos arquivos!!!"), linhaComoAtualizar, QString(),
                       ultimaLinhaTabela + QStringLiteral(" pelo atualizador automático ou pela internet no site. ") }),
            MessageType::Information, erroEstrutura);
    }
    if (upperM.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        const QString column = ate(M, M.indexOf(QStringLiteral("UNKNOWN"), 0, Qt::CaseInsensitive) + 8, u'\n');
        return box(
            linhas({ QStringLiteral("O Campo ") + Q + column + Q + QStringLiteral(" não foi encontrado na tabela !! "),
                QStringLiteral("Atualize a estrutura dos arquivos!!!"), linhaComoAtualizar, QString(),
                ultimaLinhaTabela + QStringLiteral(" através do módulo ") + Q
                    + QStringLiteral("atualizador automático via internet") + Q + QStringLiteral(" ou pelo site.") }),
            MessageType::Information, erroEstrutura);
    }
    if (upperM.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return box(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + M, MessageType::Information, atencao,
            ConnectionRenewal::ShowingParameters);
    return box(QStringLiteral("O seguinte erro ocorreu...") + CR + QStringLiteral("Erro:") + M);
}

} // namespace

// The pointer must not be null, since std::rethrow_exception requires an exception to throw;
// describeException has the same precondition. Rethrowing is how the type held by an exception_ptr
// is found out: the matching handler decides the result, and nothing leaves the function.
bool endsWithoutMessage(std::exception_ptr exception)
{
    // The end of the program was asked for, or the work was aborted on purpose: nothing to tell the user.
    try {
        std::rethrow_exception(exception);
    } catch (const ProgramTerminated &) {
        return true;
    } catch (const platform::Abort &) {
        return true;
    } catch (...) {
        return false;
    }
}

ErrorDescription describeException(std::exception_ptr exception)
{
    // A lost attachment is the failure of the program's connection, which renews it, not an error explained by
    // its code alone, nor by the words of the store or module that met it: the database's own text is told.
    try {
        // This first pass looks only for a lost connection. An UnconfirmedCommit is caught ahead
        // of the general test so that it keeps its own message, details and commitUnconfirmed
        // flag. The returned values are listed in the order of ErrorDescription's fields, so
        // moving a field there changes what is filled in here.
        std::rethrow_exception(exception);
    } catch (const platform::db::UnconfirmedCommit &error) {
        return { ErrorKind::DataAccess, error.errorCode(), error.message(), true, {}, error.details(), true };
    } catch (const std::exception &error) {
        if (const std::optional<platform::db::Error> lost = platform::db::lostConnection(error))
            return { ErrorKind::DataAccess, lost->errorCode(), lost->message(), true };
    } catch (...) {
    }
    try {
        // The second pass sorts what is not a lost connection; an exception not derived from
        // std::exception also arrives here through the empty handler above. Handlers are tried
        // from top to bottom, so std::exception must stay below the types derived from it, such as
        // std::invalid_argument, or they would lose their own kind.
        std::rethrow_exception(exception);
    } catch (const platform::db::Error &error) {
        // Code 0 means there is no code to look up, so the error is described as DataAccess and
        // explained by its text. The kind also decides the renewal: Silent for DataAccess,
        // ShowingParameters for DatabaseCode.
        if (error.errorCode() != 0)
            return { ErrorKind::DatabaseCode, error.errorCode(), error.message() };
        return { ErrorKind::DataAccess, 0, error.message() };
    } catch (const platform::data::DatasetError &error) {
        return { ErrorKind::Dataset, 0, error.message(), false, error.detail() };
    } catch (const XmlStoreError &error) {
        return { ErrorKind::Other, 0, error.message(), false, {}, error.details() };
    } catch (const std::invalid_argument &error) {
        return { ErrorKind::Conversion, 0, platform::os::errorMessage(error) };
    } catch (const std::exception &error) {
        return { ErrorKind::Other, 0, platform::os::errorMessage(error) };
    } catch (...) {
        // Nothing can be read from an exception of an unknown type, so the message stays empty and
        // cadeiaOutras shows its general text.
        return { ErrorKind::Other, 0, QString() };
    }
}

// Only decides: it shows nothing and does not touch the connection, which AppException does from
// the returned response. The debugger state and the support contact come in as arguments, so the
// same input gives the same answer.
HandlerResponse respostaExcecao(const ErrorDescription &error, bool debuggerAttached, const QString &supportContact)
{
    const QString &M = error.message;
    // Not a failure to try again: what may have happened is the message, the engine's words its details.
    if (error.commitUnconfirmed)
        return box(M, MessageType::Warning, atencao, ConnectionRenewal::Silent);
    switch (error.kind) {
    case ErrorKind::DatabaseCode: {
        const QHash<long, QString> table = mensagensPorCodigo(supportContact);
        if (const auto found = table.constFind(error.code); found != table.cend())
            return box(terminaComMensagem(error.code) ? *found + M : *found);
        // A code without a message of its own is explained like any other database error: a failure never
        // passes unseen.
        return cadeiaBancoDeDados(M, ConnectionRenewal::ShowingParameters);
    }
    case ErrorKind::DataAccess: {
        // Both phrases are required, since a client library can fail to load for reasons other
        // than its architecture. This answer asks for no renewal.
        const QString lower = M.toLower();
        if (lower.contains(QStringLiteral("cannot load vendor library"))
            && lower.contains(QStringLiteral("architecture")))
            return box(QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de "
                                      "mesma versão e 32 bits (x86).")
                    + CR + CR + M,
                MessageType::Error);
        return cadeiaBancoDeDados(M, ConnectionRenewal::Silent, error.connectionLost);
    }
    case ErrorKind::Dataset:
        if (const std::optional<HandlerResponse> response = recusaDosDados(error.refusal, M))
            return *response;
        return cadeiaBancoDeDados(M, ConnectionRenewal::ShowingParameters);
    case ErrorKind::Conversion:
        return conversaoInvalida(M);
    case ErrorKind::AccessViolation:
        if (!debuggerAttached)
            return {};
        return box(linhas({ QStringLiteral("Erro de violação de compartilhamento de Memória."),
            QStringLiteral("Erro interno da aplicação.Anote o módulo que você está operando"),
            QStringLiteral(" e contate seu representante..."), QString(), M }));
    case ErrorKind::Other:
        break;
    }
    return cadeiaOutras(M);
}

// Each line is split at its first '=', and for the two hidden names only the part before it is
// kept. "Password=a=b" becomes "Password=***********", so a value that itself contains '=' is
// replaced whole and the mask does not show its length.
QString parametrosMascarados(const QStringList &parameterLines)
{
    QStringList lines;
    for (const QString &line : parameterLines) {
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals < 0 ? line : line.left(equals);
        // Used only for the comparison, so " User_Name =x" is recognised too, while the output
        // keeps the name as it was written. A line without '=' has no value to hide and is passed
        // on unchanged.
        const QString key = name.trimmed().toLower();
        if (equals >= 0 && (key == u"user_name" || key == u"password"))
            lines.append(name + u'=' + mascara);
        else
            lines.append(line);
    }
    return lines.join(CR);
}

TfrmAppException::TfrmAppException(ConnectionLocator locator)
    : m_locator(std::move(locator))
{
}

// The message is shown first and the connection renewed afterwards, so the user learns of the
// failure before an attempt to reopen can fail or take time.
void TfrmAppException::AppException(std::exception_ptr exception)
{
    if (endsWithoutMessage(exception))
        return;
    const ErrorDescription error = describeException(exception);
    HandlerResponse response = respostaExcecao(error, debuggerAttached(),
        installationSetting(QStringLiteral("CONTATO_SUPORTE"), QStringLiteral("o suporte técnico")));
    // A detail chosen together with the message wins, as for a lost connection, where it holds the
    // database's text. Otherwise the words carried by the exception are used, for example those of
    // an unconfirmed commit.
    if (response.message.detail.isEmpty())
        response.message.detail = error.detail;
    if (response.hasMessage)
        show(response.message);
    if (response.renewal == ConnectionRenewal::None)
        return;
    // Keeps a failed renewal from leaving the handler as a new exception. The second response is
    // used only for its message; its own renewal is ignored, otherwise a server that stays down
    // would be tried again without end.
    try {
        renew(response.renewal);
    } catch (...) {
        const ErrorDescription renewalError = describeException(std::current_exception());
        // A server that is still gone (stopped, or refusing logins while it shuts down) is what the message shown
        // already says: one message.
        if (error.connectionLost && renewalError.connectionLost)
            return;
        HandlerResponse failure = respostaExcecao(renewalError, debuggerAttached(), QString());
        if (failure.hasMessage)
            show(failure.message);
    }
}

void TfrmAppException::show(const HandlerMessage &message)
{
    platform::ui::Message shown;
    shown.type = message.type;
    shown.caption = message.caption;
    shown.text = message.text;
    shown.detail = message.detail;
    Dialogs::current().show(shown);
}

void TfrmAppException::renew(ConnectionRenewal renewal)
{
    // Calling an empty std::function throws, hence the test before the call. The locator is asked
    // at each renewal instead of the pointer being kept, so the connection may be created or
    // replaced after the handler; it is not owned here.
    Intercept::FireDAC::TFDConnection *connection = m_locator ? m_locator() : nullptr;
    if (!connection)
        return;
    // Shown before the connection is closed, with the masked lines only: the raw parameters
    // contain the user name and password.
    if (renewal == ConnectionRenewal::ShowingParameters)
        show({ MessageType::Information, atencao, parametrosMascarados(connection->Params.lines()) });
    // If Close throws, Open is not reached; an exception from either one goes to the catch in
    // AppException, which reports it.
    connection->Close();
    connection->Open();
}

namespace {

// Owns the handler until the program ends. A static inside a function is created on first use, so
// the holder is ready even for a call made while other global objects are still being built. It is
// returned by reference because InstalaTratamentoExcecao fills it.
std::unique_ptr<TfrmAppException> &holder()
{
    static std::unique_ptr<TfrmAppException> instance;
    return instance;
}

} // namespace

TfrmAppException *frmAppException()
{
    return holder().get();
}

void InstalaTratamentoExcecao()
{
    // A second call keeps the existing handler together with its locator. The handler is created
    // without a locator, so renew returns without doing anything until setConnectionLocator is
    // called.
    if (!holder())
        holder() = std::make_unique<TfrmAppException>();
}

void handleUncaughtException(std::exception_ptr exception)
{
    if (TfrmAppException *handler = frmAppException()) {
        handler->AppException(exception);
        return;
    }
    // AppException makes this test itself, so it is repeated only on the path without a handler.
    // On that path the box shows the exception's text without translation, and neither details nor
    // a renewal follow.
    if (endsWithoutMessage(exception))
        return;
    Dialogs::current().show(MessageType::Information, atencao, describeException(exception).message);
}

// Reads the TracerPid entry of Linux's process status: the id of the tracing process, or 0 when
// there is none. Where the file cannot be opened the answer is false. Here it only decides whether
// an access violation gets a box.
bool debuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // Read whole and then split, because files under /proc report a size of zero and their size
    // cannot tell where the data ends.
    for (const QByteArray &line : status.readAll().split('\n')) {
        // "TracerPid:" has 10 characters and a tab follows, which trimmed removes: "TracerPid:\t0"
        // gives false, "TracerPid:\t4242" gives true.
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed() != "0";
    }
    return false;
}

} // namespace core
