/*
 * Tries out database connections, turns database errors into message boxes, writes rows to the LOG
 * table and starts programs. The error translator looks for keywords in an upper-case copy of the
 * message and may show several boxes for one error. Two of its explanations first read settings
 * over a separate connection and count as not matching when that lookup fails. The database-number
 * clause comes from the central data module through FiltroDB, so the lookups and the log row
 * follow the same selection.
 */
#include "rotinas.h"

#include "basedados.h"

#include "core/config/configuracao.h"
#include "core/data/databasenumber.h"
#include "core/helpers/general.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"
#include "platform/ui/dialogs.h"
#include "sharedmodules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace core {

using platform::data::Value;
using platform::ui::Dialogs;
using platform::ui::MessageType;

namespace {

const QString CR = QStringLiteral("\r");
const QString CRCR = QStringLiteral("\r\r");
const QString atencao = QStringLiteral("Atenção!!! ");

// A connection of its own to the exercise database, with the installation's account.
std::unique_ptr<Intercept::FireDAC::TFDConnection> conexaoAuxiliar()
{
    auto connection = std::make_unique<Intercept::FireDAC::TFDConnection>(QStringLiteral("ConexaoAuxiliar"));
    const QString ano = openMiruIni().readString(QStringLiteral("MIRU"), QStringLiteral("Ano"));
    // The file name carries the exercise year from the ini file: with Ano 2024 the path ends in
    // MIRU2024.FDB. The parameters must be set before Open, whose errors go to the caller.
    aplicaParametrosConexao(
        *connection, RetornaCaminho(QStringLiteral("B")) + QStringLiteral("MIRU") + ano + QStringLiteral(".FDB"));
    connection->Open();
    return connection;
}

// First column of the first row as text. No row gives an empty string, so callers can't tell a
// missing row from an empty value.
QString primeiroTexto(
    Intercept::FireDAC::TFDConnection &connection, const QString &sql, const platform::db::Parameters &parameters = {})
{
    const platform::db::Rows rows = connection.select(sql, parameters);
    return rows.empty() ? QString() : rows.front().front().toString();
}

// Step 1: the unique detail key of payment discounts, explained when the parameters say the balance is kept by
// the revenue record's detail.
bool explicaDetalheDesconto(const QString &maiusculas, const QString &Mensagem)
{
    // All four fragments must occur in the message. One missing fragment ends the check before a
    // connection is opened.
    for (const char16_t *chave : { u"UNQ1_DESCON_DETALHE", u"_RECEIT_DESCON_DETALHE", u"_DESCSUB", u"_SUBORD" }) {
        if (!maiusculas.contains(QString::fromUtf16(chave)))
            return false;
    }
    try {
        auto connection = conexaoAuxiliar();
        auto parametro = [&](const QString &nome) {
            // The value is trimmed because it is compared with whole words below, where a padded
            // "N " would not match.
            return primeiroTexto(*connection,
                QStringLiteral(
                    "SELECT A.VALOR FROM CONFIG_MIRU A WHERE A.MODULO = 'CONTAS' AND A.PARAMETRO = :PARAMETRO")
                    + FiltroDB(QStringLiteral("A"), QStringLiteral("AND")),
                { { QStringLiteral("PARAMETRO"), Value(nome) } })
                .trimmed();
        };
        const QString receitaDetalhe = parametro(QStringLiteral("RECEITA_DETALHE"));
        const QString contaDesconto = parametro(QStringLiteral("CTA_PAG_DESCO"));
        // The box appears when RECEITA_DETALHE is "N" or "ME", or when CTA_PAG_DESCO is "N". If
        // both parameters are missing, both texts are empty and the error is left to the later
        // checks.
        if (receitaDetalhe != QStringLiteral("N") && receitaDetalhe != QStringLiteral("ME")
            && contaDesconto != QStringLiteral("N"))
            return false;
    } catch (const std::exception &) {
        // A failed lookup must not replace the error being explained, so it only means that this
        // explanation does not apply.
        return false;
    }
    QCoreApplication::processEvents();
    Dialogs::current().show(MessageType::Warning, QStringLiteral("Atenção"),
        QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!") + CRCR
            + QStringLiteral("Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
                             "Detalhamento da Ficha de Receita. ")
            + CRCR
            + QStringLiteral(
                "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. ")
            + CRCR
            + QStringLiteral("OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data "
                             "de encerramento. ")
            + CRCR + QStringLiteral("Descrição do problema: ") + CR + Mensagem);
    return true;
}

// Step 8: a database blocked for maintenance, with who blocked it and why.
bool explicaBloqueio(const QString &maiusculas, const QString &Mensagem)
{
    // Either phrase is enough to start the lookup; the table then decides whether the database
    // really is blocked.
    if (!maiusculas.contains(QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        && !maiusculas.contains(QStringLiteral("FALHA CATASTRÓFICA")))
        return false;
    QString texto;
    try {
        auto connection = conexaoAuxiliar();
        const platform::db::Rows rows
            = connection->select(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI")
                + FiltroDB(QString(), QStringLiteral("WHERE")));
        // Without a row, a row of three empty values stands in, so the at() calls below stay in
        // range and the database counts as not blocked.
        const platform::db::Row bloqueio = rows.empty() ? platform::db::Row(3) : rows.front();
        if (bloqueio.at(0).toString() != QStringLiteral("S")) {
            // The phrase matched but no block is recorded, so the user gets the plain message. The
            // function still returns true, which keeps the general box from repeating it.
            texto = Mensagem;
        } else {
            texto = atencao + CRCR + QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!")
                + CRCR + QStringLiteral("A Operação será cancelada.") + CRCR
                + QStringLiteral("Usuário responsável pelo bloqueio: ") + bloqueio.at(1).toString() + CR
                + QStringLiteral("Mensagem do usuário: ") + bloqueio.at(2).toString() + CR + CR
                + QStringLiteral("Erro:") + Mensagem;
        }
    } catch (const std::exception &) {
        return false;
    }
    QCoreApplication::processEvents();
    Dialogs::current().show(MessageType::Error, QStringLiteral("Erro"), texto);
    return true;
}

// A line feed and the message from the keyword up to and including the next double quote (the constraint name).
QString detalhe(const QString &maiusculas, const QString &Mensagem, const QString &chave)
{
    // The position is found in the upper-case text but used to cut the original, so both must have
    // the same length. The keyword must be present; callers check that with contains.
    const qsizetype inicio = maiusculas.indexOf(chave);
    const qsizetype aspas = Mensagem.indexOf(u'"', inicio);
    // The + 1 keeps the closing quote: with the keyword at 10 and the quote at 17, 8 characters
    // are taken, as in FK_ITEM". Without a quote the rest of the message is used.
    return u'\n' + (aspas < 0 ? Mensagem.mid(inicio) : Mensagem.mid(inicio, aspas - inicio + 1));
}

QString palavraDaAcao(const QString &Acao)
{
    static const QList<QPair<QString, QString>> palavras = {
        { QStringLiteral("I"), QStringLiteral("INCLUIU ") },
        { QStringLiteral("A"), QStringLiteral("ALTEROU ") },
        { QStringLiteral("E"), QStringLiteral("EXCLUIU ") },
        { QStringLiteral("X"), QStringLiteral("ESTORNOU") },
        { QStringLiteral("P"), QStringLiteral("PAGOU") },
        { QStringLiteral("AN"), QStringLiteral("ANULOU") },
    };
    // Codes are compared whole and in exact case, so "AN" is not taken for "A". An unknown code
    // gives an empty word.
    for (const auto &[codigo, palavra] : palavras) {
        if (Acao == codigo)
            return palavra;
    }
    return {};
}

} // namespace

namespace {

// Opens and closes a trial connection. False means the database could not be opened, while a
// server that gives no answer leaves by exception. With recusaNaoEhFalta, a lost or refused
// connection is thrown as well.
bool testaConexao(const QString &NomeArquivo, const QString &CodigoCaminho, QString *motivo, bool recusaNaoEhFalta)
{
    try {
        QString codigo = CodigoCaminho;
        // Only the first "D" is replaced, in a copy of the code; a code without one is used as it
        // stands.
        const qsizetype d = codigo.indexOf(u'D');
        if (d >= 0)
            codigo[d] = u'B';
        // A local object, so the trial connection goes away on every way out, including the
        // rethrow.
        Intercept::FireDAC::TFDConnection connection(QStringLiteral("ConexaoTeste"));
        aplicaParametrosConexao(connection, RetornaCaminho(codigo) + NomeArquivo);
        connection.Open();
        connection.Close();
        return true;
    } catch (const platform::db::Error &error) {
        // A server that does not answer says nothing of whether the database is there.
        if (error.serverStoppedAnswering() || (recusaNaoEhFalta && error.isConnectionLost()))
            throw;
        // The reason is written only on failure; after a success the caller's string keeps its old
        // content.
        if (motivo)
            *motivo = error.message();
        // Reached when the server did answer, for example because the file is missing.
        return false;
    } catch (const std::exception &error) {
        if (motivo)
            *motivo = platform::os::errorMessage(error);
        return false;
    }
}

} // namespace

bool TestaConexaoBanco(const QString &NomeArquivo, const QString &CodigoCaminho, QString *motivo)
{
    return testaConexao(NomeArquivo, CodigoCaminho, motivo, false);
}

// No reason is passed on here: the caller learns only that the database did not open.
bool TestaBaseAnterior(const QString &NomeArquivo, const QString &CodigoCaminho)
{
    return testaConexao(NomeArquivo, CodigoCaminho, nullptr, true);
}

bool TrataErroBanco(const QString &Mensagem)
{
    // The keywords below are in capitals, so the comparison needs this copy; most boxes still
    // quote the original message.
    const QString maiusculas = ConverteMaiusculas(Mensagem);
    bool explicado = explicaDetalheDesconto(maiusculas, Mensagem);

    // Showing a box also marks the error as explained, through the captured reference, which
    // suppresses the general box at the end. Pending events are processed before the box opens.
    auto mostra = [&explicado](MessageType tipo, const QString &caption, const QString &texto) {
        QCoreApplication::processEvents();
        Dialogs::current().show(tipo, caption, texto);
        explicado = true;
    };
    // The checks from here on are separate ifs, not alternatives: a message containing both
    // DEADLOCK and FK_ produces two boxes, one after the other.
    if (maiusculas.contains(QStringLiteral("DEADLOCK"))) {
        mostra(MessageType::Warning, QStringLiteral("Atenção"),
            QStringLiteral("Ocorreram Problemas com conflito de transação! ") + CRCR
                + QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu representante ou "
                                 "suporte técnico, informando o problema abaixo.")
                + CRCR + QStringLiteral("Descrição do problema: ") + CR + Mensagem);
    }
    const QString erro = QStringLiteral("Erro");
    if (maiusculas.contains(QStringLiteral("VALOR_MENOR_ANULADO"))) {
        mostra(MessageType::Error, erro,
            atencao + CRCR
                + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
                                 "uma anulação! ")
                + CR + QStringLiteral("A Operação será cancelada.") + CRCR + QStringLiteral(" Checagem:")
                + detalhe(maiusculas, Mensagem, QStringLiteral("VALOR_MENOR_ANULADO")));
    }
    // Any name containing FK_ matches, and the text from there to the next quote is shown as the
    // constraint.
    if (maiusculas.contains(QStringLiteral("FK_"))) {
        mostra(MessageType::Error, erro,
            atencao + CRCR
                + QStringLiteral(
                    "Existem Registros que dependem do Registro que você está tentando alterar ou excluir...")
                + CR + QStringLiteral("A Operação será cancelada.") + CRCR
                + QStringLiteral(" Erro de chave estrangeira:") + detalhe(maiusculas, Mensagem, QStringLiteral("FK_")));
    }
    if (maiusculas.contains(QStringLiteral("UNIQUE INDEX")) || maiusculas.contains(QStringLiteral("PK_"))) {
        mostra(MessageType::Error, erro,
            atencao + CRCR + QStringLiteral("Violação de Chave Primária! Registro já Existe...") + CRCR
                + QStringLiteral("A Operação será cancelada.") + CR + maiusculas);
    }
    // The engine's refusal of an empty required column, and the dataset's of an empty required field.
    if (maiusculas.contains(QStringLiteral("MUST HAVE A VALUE"))
        || maiusculas.contains(QStringLiteral("DEVE SER PREENCHIDO"))) {
        mostra(MessageType::Error, erro,
            atencao + CRCR + QStringLiteral("Campo de Preenchimento Obrigatório!!!") + CRCR
                + QStringLiteral("Favor Informar um Valor"));
    }
    if (maiusculas.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        mostra(MessageType::Error, erro,
            atencao + CRCR + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") + CR
                + QStringLiteral("Efetuar Atualização do TABDEF...") + CRCR
                + QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") + CRCR
                + QStringLiteral("Erro Campo Não Encontrado:") + maiusculas);
    }
    // This runs even after another box was shown. Its result can only set the flag, so a false
    // here does not undo an earlier explanation.
    if (explicaBloqueio(maiusculas, Mensagem))
        explicado = true;
    // Last resort, so that no error goes by without at least one box.
    if (!explicado)
        mostra(MessageType::Error, erro, QStringLiteral("Ocorreram Problemas...") + CR + Mensagem);
    return true;
}

// The date and time are read first through a second query, then Query receives one of two INSERT
// forms, with or without the DB column, and runs it. Whatever Query had open is closed and its SQL
// is lost.
void InsereLog(platform::db::Query &Query, const QString &Acao, const QString &Tipo, const QString &Codigo)
{
    // The helper query shares the connection and transaction of Query, so both statements work
    // within the same transaction.
    platform::db::Query momento(QStringLiteral("QrMomento"));
    momento.setConnection(Query.connection());
    momento.setTransaction(Query.transaction());
    if (Query.connection())
        Query.connection()->ensureOpen();
    // RDB$DATABASE is Firebird's one-row system table, so this gives exactly one row. The clock is
    // the server's, which keeps rows from different computers comparable.
    momento.setSql(QStringLiteral("SELECT CURRENT_TIME HORA,CURRENT_DATE DIA FROM RDB$DATABASE"));
    momento.open();
    const Value hora = momento.fieldByName(QStringLiteral("HORA")).value();
    const Value dia = momento.fieldByName(QStringLiteral("DIA")).value();
    momento.close();

    const QString usuario
        = openMiruIni().readString(QStringLiteral("LOGIN"), QStringLiteral("Usuario"), QStringLiteral("ADMIN"));
    const QString clausula = FiltroDB(QString(), QStringLiteral("AND"));
    Query.close();
    // An empty clause means there is no database number to record, so the row is written without
    // the DB column.
    if (!clausula.trimmed().isEmpty()) {
        Query.setSql(QStringLiteral("INSERT INTO LOG (PK_LOG,DB,USUARIO,DATA,HORA,ACAO,TIPO,CODIGO) "
                                    "VALUES (-1,:DB,:USUARIO,:DATA,:HORA,:ACAO,:TIPO,:CODIGO) "));
        // The number is taken from the clause itself: the text after the first "=" is trimmed and
        // converted, so "AND DB = 3" gives 3. Text that is not a whole number gives 0.
        Query.paramByName(QStringLiteral("DB")).value = clausula.mid(clausula.indexOf(u'=') + 1).trimmed().toInt();
    } else {
        Query.setSql(QStringLiteral("INSERT INTO LOG (USUARIO,DATA,HORA,ACAO,TIPO,CODIGO) "
                                    "VALUES (:USUARIO,:DATA,:HORA,:ACAO,:TIPO,:CODIGO) "));
    }
    // Longer texts are cut rather than refused: a 45-character user name keeps its first 40
    // characters. TIPO and CODIGO below are cut the same way.
    Query.paramByName(QStringLiteral("USUARIO")).value = usuario.left(40);
    Query.paramByName(QStringLiteral("DATA")).value = dia;
    Query.paramByName(QStringLiteral("HORA")).value = hora;
    // An unknown action code does not stop the insert; the row is written with an empty action
    // word.
    Query.paramByName(QStringLiteral("ACAO")).value = palavraDaAcao(Acao);
    Query.paramByName(QStringLiteral("TIPO")).value = Tipo.left(50);
    Query.paramByName(QStringLiteral("CODIGO")).value = Codigo.left(40);
    Query.execSql();
}

QString FiltroDB(const QString &Alias, const QString &Conector)
{
    Tdm *central = dm();
    // Without the central module the result is empty, so statements that append it stay valid SQL
    // but are not restricted to one database number.
    return central ? databaseFilter(*central, Alias, Conector) : QString();
}

bool ExecutaPrograma(const QString &LinhaComando)
{
    // Double quotes keep a path with spaces together: "C:\Meu App\x.exe" /a gives the program and
    // one argument. An empty or blank line gives no parts.
    QStringList partes = QProcess::splitCommand(LinhaComando);
    if (partes.isEmpty())
        return false;
    // takeFirst also removes the program from the list, which leaves just its arguments for
    // startDetached.
    const QString programa = partes.takeFirst();
    return QProcess::startDetached(programa, partes);
}

QString RetornaNomeExe()
{
    // Only the last extension is dropped, so Miru.2024.exe gives "miru.2024". The application
    // object must exist before the path is asked for.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower().trimmed();
}

} // namespace core
