/*
 * Tells the database who is connected and from where, by setting session variables through the
 * procedure SET_CONTEXTO, and adds texts to its log through ADDLOG. GetInstance wraps a connection
 * and, if it had to open it, sends the description of the session: program, computer, system user
 * and server version. After that, callers name the user, switch the log on or off, or list tables
 * to be left out. That list lives in the wrapper object, a new one for each GetInstance call, and
 * the scope guard at the end relies on this to clear it.
 */
#include "logdb.h"

#include "cadcli.h"
#include "fdscripts.h"

#include "core/config/configuracao.h"
#include "core/helpers/general.h"
#include "platform/os/osinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#include <stdexcept>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace core {

using platform::data::Value;

namespace {

// Set by setAmbiente and not owned, so the object must stay alive as long as sessions may start.
// Null means that the process describes itself.
const AmbienteSessao *ambienteInstalado = nullptr;

// The last IPv4 address the host name resolves to; empty when it does not resolve.
QString enderecoDoComputador(const QString &hostName)
{
    // Restricting family and socket type leaves IPv4 entries only, which the cast to sockaddr_in
    // below depends on, and avoids repeats of an address for other socket types.
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *result = nullptr;
    // On failure there is no list to free, so returning here leaks nothing.
    if (hostName.isEmpty() || getaddrinfo(hostName.toLocal8Bit().constData(), nullptr, &hints, &result) != 0)
        return {};
    QString ultimo;
    for (addrinfo *item = result; item; item = item->ai_next) {
        char texto[INET_ADDRSTRLEN] = {};
        const auto *endereco = reinterpret_cast<const sockaddr_in *>(item->ai_addr);
        if (inet_ntop(AF_INET, &endereco->sin_addr, texto, sizeof(texto)))
            ultimo = QString::fromLatin1(texto);
    }
    // The list belongs to the caller of getaddrinfo; the address was already copied into a
    // QString.
    freeaddrinfo(result);
    return ultimo;
}

} // namespace

// The enumerator's number is the index: 0 gives INCLUIU, 8 gives MSG. The table must follow the
// order of TAcaoLogDB, and a new action needs its name at the same position, or the lookup shifts
// or runs past the end.
QString TEnumConverter::nome(TAcaoLogDB acao)
{
    static const char16_t *const nomes[] = {
        u"INCLUIU",
        u"ALTEROU",
        u"EXCLUIU",
        u"EXECUTOU",
        u"ENTROU",
        u"SAIU",
        u"SQL",
        u"ERRO",
        u"MSG",
        u"BACKUP",
        u"IMPLANTA",
        u"REIMPL",
        u"ACESSO",
        u"TERMO",
        u"AUTORIZA",
        u"LAYOUT",
        u"INCORPDE",
        u"DESINCDE",
        u"DESINCLE",
        u"TABDEF",
    };
    return QString::fromUtf16(nomes[int(acao)]);
}

AmbienteSessao AmbienteSessao::doProcesso()
{
    AmbienteSessao ambiente;
    ambiente.caminhoPrograma = QCoreApplication::applicationFilePath().trimmed();
    ambiente.versaoPrograma = RetornaVersaoExe();
    // The NetBIOS name of a computer holds at most 15 characters.
    const QString host = QSysInfo::machineHostName();
    // Only the reported name is cut. The address lookup below uses the full host name, which a cut
    // one might not resolve to.
    ambiente.nomeComputador = host.left(15);
    ambiente.enderecoRede = enderecoDoComputador(host);
    // The account name is read into a buffer of 20 characters, terminator included.
    const QString usuario = platform::os::currentUserName();
    // A name of 19 characters is kept; one of 20 no longer fits with its terminator and becomes
    // "Unknown", as does an empty one.
    ambiente.usuarioSistema = usuario.isEmpty() || usuario.size() > 19 ? QStringLiteral("Unknown") : usuario;
    return ambiente;
}

// Answers "S" when the program file's name contains ".DLL" or its path contains two backslashes in
// a row, as in "\\srv\app\prog.exe"; otherwise "N". Case does not matter.
QString AmbienteSessao::web() const
{
    const QString nome = QFileInfo(caminhoPrograma).fileName().trimmed();
    if ((u' ' + nome.toUpper()).contains(QStringLiteral(".DLL")))
        return QStringLiteral("S");
    if ((u' ' + caminhoPrograma.toUpper()).contains(QStringLiteral("\\\\")))
        return QStringLiteral("S");
    return QStringLiteral("N");
}

// With both parts known the result looks like "PC01 (address)"; with one it is that part alone,
// and with neither it is empty.
QString AmbienteSessao::computador() const
{
    if (!nomeComputador.isEmpty() && !enderecoRede.isEmpty())
        return nomeComputador + QStringLiteral(" (") + enderecoRede + u')';
    return nomeComputador.isEmpty() ? enderecoRede : nomeComputador;
}

// Returns a new object on each call, sharing only the connection, which it does not own and which
// must outlive it. A connection that is already open is taken as it is, without sending the
// session description again.
std::shared_ptr<ILogDB> TLogDB::GetInstance(platform::db::Connection *connection)
{
    if (!connection)
        throw std::runtime_error(QStringLiteral("Obrigado informar a conexão!!!").toStdString());
    auto instance = std::shared_ptr<TLogDB>(new TLogDB(PrivateTag {}, connection));
    if (!connection->isOpen()) {
        // A program connection connects with its connection events.
        connection->ensureOpen();
        instance->iniciaLog();
    }
    return instance;
}

// Blocks direct construction at run time; GetInstance uses the tagged constructor instead.
TLogDB::TLogDB()
{
    throw std::logic_error(
        QStringLiteral("Não use o constructor da classe diretamente, recupere a instância ativa com %1.GetInstance")
            .arg(QStringLiteral("TLogDB"))
            .toStdString());
}

TLogDB::TLogDB(PrivateTag, platform::db::Connection *connection)
    : FConexaoFD(connection)
{
}

void TLogDB::setAmbiente(const AmbienteSessao *ambiente)
{
    ambienteInstalado = ambiente;
}

void TLogDB::ExecutaComando(const QString &sql)
{
    FConexaoFD->execute(sql);
}

void TLogDB::ExecutaComandoParametros(const QString &sql, const QStringList &nomes, const QList<Value> &valores)
{
    // Names and values are paired by position, so lists of different length are refused before
    // anything is sent.
    if (nomes.size() != valores.size())
        throw std::runtime_error("Quantidade de parametros e valores diferente.");
    platform::db::Parameters parameters;
    for (int index = 0; index < nomes.size(); ++index)
        parameters.emplace_back(nomes.at(index), valores.at(index));
    FConexaoFD->execute(sql, parameters);
}

// The value is trimmed and quoted as an SQL literal, but the variable name goes into the statement
// as it stands and so has to be a plain fixed name.
void TLogDB::defineContexto(const QString &variavel, const QString &valor)
{
    ExecutaComando(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('") + variavel + QStringLiteral("', ")
        + literalSql(valor.trimmed()) + QStringLiteral(");"));
}

// Uses a separate probe with this connection's database and account. setParamsConfig must follow
// the assignments, because it is what derives the host that getVrsFD asks.
QString TLogDB::versaoServidor() const
{
    const platform::db::ConnectionParams &params = FConexaoFD->params();
    TFDScripts scripts;
    scripts.paramsConfig.Server_Port_Database = params.database.trimmed();
    scripts.paramsConfig.User_Name = params.user;
    scripts.paramsConfig.Password = params.password;
    scripts.setParamsConfig();
    return scripts.getVrsFD();
}

ILogDB &TLogDB::iniciaLog()
{
    // Copied, so the whole description comes from one state of the environment.
    const AmbienteSessao ambiente = ambienteInstalado ? *ambienteInstalado : AmbienteSessao::doProcesso();
    const QString tipo
        = openMiruIni().readString(QStringLiteral("MIRU"), QStringLiteral("Tipo"), QStringLiteral("TERMINAL"));
    // Asked before the first variable is set: if the server refuses the version request, the error
    // leaves no half-described session.
    const QString versao = versaoServidor();
    defineContexto(QStringLiteral("SESSION_WEB"), ambiente.web());
    defineContexto(QStringLiteral("SESSION_PROCESSO_CAM"), ambiente.caminhoPrograma);
    defineContexto(QStringLiteral("SESSION_PROCESSO_NOME"), QFileInfo(ambiente.caminhoPrograma).fileName());
    defineContexto(QStringLiteral("SESSION_PROCESSO_VRS"), ambiente.versaoPrograma);
    defineContexto(QStringLiteral("SESSION_COMPUTADOR"), ambiente.computador());
    defineContexto(QStringLiteral("SESSION_TIPOCNX"), tipo);
    defineContexto(QStringLiteral("SESSION_USER_SO"), ambiente.usuarioSistema);
    defineContexto(QStringLiteral("SESSION_CONECTADO_FB"), versao);
    return *this;
}

// The switch is a variable of the database session, so it holds for the connection and not just
// for this object.
ILogDB &TLogDB::logLigado()
{
    ExecutaComando(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S');"));
    return *this;
}

ILogDB &TLogDB::logDesligado()
{
    ExecutaComando(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N');"));
    return *this;
}

ILogDB &TLogDB::logNomeUsuarioMIRU(const QString &ANomeUsuarioMIRU)
{
    defineContexto(QStringLiteral("SESSION_USER"), ANomeUsuarioMIRU);
    return *this;
}

ILogDB &TLogDB::logCpfUsuarioMIRU(const QString &ACpfUsuarioMIRU)
{
    defineContexto(QStringLiteral("SESSION_CPF"), ACpfUsuarioMIRU);
    return *this;
}

// Sends the whole list each time, joined with semicolons: "A" and then "B" on the same object send
// "A" and "A;B". An empty name on a new object sends an empty list, which clears the exclusion.
ILogDB &TLogDB::addTabelaIgnoraLog(const QString &ATabelaIgnoraLog)
{
    QString lista = F_SESSION_EXCEPT_TABLES.trimmed();
    if (!lista.isEmpty())
        lista += u';';
    lista += ATabelaIgnoraLog.trimmed();
    F_SESSION_EXCEPT_TABLES = lista.trimmed();
    defineContexto(QStringLiteral("SESSION_EXCEPT_TABLES"), F_SESSION_EXCEPT_TABLES);
    return *this;
}

ILogDB &TLogDB::addTextoLog(const QString &ATexto, int ADB)
{
    // A blank text is skipped silently, without reaching the database.
    if (ATexto.trimmed().isEmpty())
        return *this;
    // The text travels as a parameter, so quotes in it need no escaping; the database number is
    // written into the statement.
    ExecutaComandoParametros(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, 'MSG', NULL, %1);").arg(ADB),
        { QStringLiteral("TEXTOLOG") }, { Value(ATexto.trimmed()) });
    return *this;
}

ILogDB &TLogDB::addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, int ADB)
{
    if (ATexto.trimmed().isEmpty())
        return *this;
    // The action goes in as a quoted literal made from the enumerator's name, while NULL takes the
    // place of the table.
    ExecutaComandoParametros(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, %1, NULL, %2);")
                                 .arg(literalSql(TEnumConverter::nome(AAcao).trimmed().toUpper()))
                                 .arg(ADB),
        { QStringLiteral("TEXTOLOG") }, { Value(ATexto.trimmed()) });
    return *this;
}

ILogDB &TLogDB::addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, const QString &ATabela, int ADB)
{
    if (ATexto.trimmed().isEmpty())
        return *this;
    // A blank table name becomes the SQL word NULL without quotes, not an empty literal; others
    // are trimmed and put in capitals.
    const QString tabela
        = ATabela.trimmed().isEmpty() ? QStringLiteral("NULL") : literalSql(ATabela.trimmed().toUpper());
    ExecutaComandoParametros(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, %1, %2, %3);")
                                 .arg(literalSql(TEnumConverter::nome(AAcao).trimmed().toUpper()), tabela)
                                 .arg(ADB),
        { QStringLiteral("TEXTOLOG") }, { Value(ATexto.trimmed()) });
    return *this;
}

// Sends a list with this table alone, so guards alive together on one connection do not add up,
// and the end of one clears the list for all. The connection is held by reference and must outlive
// the guard.
TabelaForaDoLog::TabelaForaDoLog(platform::db::Connection &connection, const QString &tabela)
    : m_connection(connection)
{
    TLogDB::GetInstance(&m_connection)->addTabelaIgnoraLog(tabela);
}

TabelaForaDoLog::~TabelaForaDoLog()
{
    // The destructor may run while another exception is unwinding the stack, where a second one
    // escaping would end the program.
    try {
        // A fresh object sends an empty list.
        TLogDB::GetInstance(&m_connection)->addTabelaIgnoraLog(QString());
    } catch (const std::exception &) {
        // A lost connection takes its session settings with it.
    }
}

} // namespace core
