#include "error.h"

#include "connection.h"
#include "firebird_p.h"

#include "platform/os/errormessage.h"
#include "platform/os/privatefolder.h"
#include "platform/os/win1252.h"

#include <QFile>

#include <QStringDecoder>

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <clocale>
#include <exception>

#include <langinfo.h>
#include <optional>

namespace platform::db {

Error::Error(const QString &message, std::vector<long> codes, int sqlCode)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
    , m_sqlCode(sqlCode)
{
}

const QString UnconfirmedCommit::defaultMessage
    = QStringLiteral("A gravação pode ter sido armazenada: o servidor deixou de responder antes de confirmá-la. "
                     "Confira os dados quando ele voltar a responder.");

UnconfirmedCommit::UnconfirmedCommit(const Error &lost, const QString &message)
    : Error(message, lost.errorCodes(), lost.sqlCode())
    , m_details(dynamic_cast<const UnconfirmedCommit *>(&lost) ? static_cast<const UnconfirmedCommit &>(lost).details()
                                                               : lost.message())
{
    if (lost.serverStoppedAnswering())
        setServerStoppedAnswering();
}

bool Error::hasErrorCode(long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool Error::isConnectionLost() const
{
    using namespace errorcodes;
    // isc_login_error: a server that refuses logins while it shuts down.
    constexpr long loginError = 335545106;
    for (long code : { networkError, connectionLostLegacy, networkReadError, networkWriteError, connectionLost,
             connectionShutdown, databaseShutdown, loginError }) {
        if (hasErrorCode(code))
            return true;
    }
    return false;
}

std::optional<Error> lostConnection(const std::exception &error)
{
    if (const auto *database = dynamic_cast<const Error *>(&error); database && database->isConnectionLost())
        return *database;
    const auto *nested = dynamic_cast<const std::nested_exception *>(&error);
    if (!nested || !nested->nested_ptr())
        return std::nullopt;
    try {
        nested->rethrow_nested();
    } catch (const std::exception &inner) {
        return lostConnection(inner);
    } catch (...) {
    }
    return std::nullopt;
}

void rethrowIfConnectionLost(const std::exception &error)
{
    if (lostConnection(error))
        throw;
}

namespace detail {

namespace {

// Embedded engines coordinate through a lock folder. Firebird's default one is shared by every account and
// belongs to whichever made it first, so each account gets its own unless FIREBIRD_LOCK names one.
void choosePrivateLockFolder()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    try {
        qputenv("FIREBIRD_LOCK", QFile::encodeName(os::privateFolder(QStringLiteral("firebird"))));
    } catch (const std::runtime_error &error) {
        throw Error(platform::os::errorMessage(error));
    }
}

// Firebird converts file names between UTF-8 and the character set of the process's locale. Paths are UTF-8
// here (as Qt takes them); under the C locale (no LANG) or a locale of another character set a path with accents
// could not be opened, so the process's character handling becomes UTF-8, as Qt assumes it to be.
void requireUtf8Locale()
{
    const QByteArray codeset = QByteArray(nl_langinfo(CODESET)).toUpper().replace('-', "");
    if (codeset != "UTF8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

Firebird::IMaster *masterInPreparedEnvironment()
{
    choosePrivateLockFolder();
    requireUtf8Locale();
    return Firebird::fb_get_master_interface();
}

} // namespace

Firebird::IMaster *master()
{
    static Firebird::IMaster *const instance = masterInPreparedEnvironment();
    return instance;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *const instance = master()->getUtilInterface();
    return instance;
}

Firebird::IProvider *provider()
{
    static Firebird::IProvider *const instance = master()->getDispatcher();
    return instance;
}

std::vector<unsigned char> transactionParameters(int lockTimeoutSeconds, bool readOnly, const QStringList &reserved)
{
    // A negative lock timeout: no wait at all, a row another transaction holds fails the statement at once.
    std::vector<unsigned char> parameters { isc_tpb_version3,
        static_cast<unsigned char>(readOnly ? isc_tpb_read : isc_tpb_write), isc_tpb_read_committed,
        isc_tpb_rec_version, static_cast<unsigned char>(lockTimeoutSeconds < 0 ? isc_tpb_nowait : isc_tpb_wait) };
    if (lockTimeoutSeconds > 0) {
        // Tag, length, value with its least significant byte first.
        const auto seconds = quint32(lockTimeoutSeconds);
        parameters.push_back(isc_tpb_lock_timeout);
        parameters.push_back(4);
        for (int shift = 0; shift < 32; shift += 8)
            parameters.push_back((unsigned char)((seconds >> shift) & 0xFF));
    }
    for (const QString &table : reserved) {
        // Tag, the name counted by its length, then the mode.
        const QByteArray name = table.toUpper().toLatin1();
        parameters.push_back(isc_tpb_lock_write);
        parameters.push_back((unsigned char)name.size());
        parameters.insert(parameters.end(), name.begin(), name.end());
        parameters.push_back(isc_tpb_protected);
    }
    return parameters;
}

Error errorFromStatus(Firebird::IStatus *status, const Connection *connection)
{
    std::vector<long> codes;
    const intptr_t *vector = status->getErrors();
    for (const intptr_t *item = vector; *item != isc_arg_end;) {
        switch (*item) {
        case isc_arg_gds:
            codes.push_back(long(item[1]));
            item += 2;
            break;
        case isc_arg_cstring:
            item += 3;
            break;
        default:
            item += 2;
            break;
        }
    }
    const int sqlCode = int(isc_sqlcode(vector));

    char buffer[4096];
    const unsigned length = util()->formatStatus(buffer, sizeof(buffer), status);
    const QByteArray bytes(buffer, qsizetype(std::min<unsigned>(length, sizeof(buffer) - 1)));
    // Paths come back as given (UTF-8); values of the database in the connection's character set.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString message = utf8.decode(bytes);
    if (utf8.hasError())
        message = connection ? connection->decode(bytes.constData(), bytes.size()) : os::win1252::decode(bytes);
    message = message.trimmed();
    if (message.isEmpty())
        message = QStringLiteral("Erro %1 do Firebird").arg(codes.empty() ? 0 : codes.front());
    return Error(message, std::move(codes), sqlCode);
}

Status::Status(const Connection *connection)
    : Firebird::CheckStatusWrapper(master()->getStatus())
    , m_connection(connection)
    , m_watch(connection)
{
}

Status::~Status()
{
    status->dispose();
}

namespace {

// A server reports a statement of an attachment that it killed as "Attempt to reopen an open cursor" before it
// reports the attachment itself as gone: asked directly, the attachment tells which it is.
std::optional<Error> lostAttachmentBehind(const Error &error, const Connection *connection)
{
    if (!connection || !connection->attachment() || !error.hasErrorCode(errorcodes::cursorAlreadyOpen))
        return std::nullopt;
    Status status;
    connection->attachment()->ping(&status);
    if (!status.failed())
        return std::nullopt;
    Error lost = errorFromStatus(&status, connection);
    if (!lost.isConnectionLost())
        return std::nullopt;
    return lost;
}

} // namespace

void Status::raise()
{
    Error error = errorFromStatus(this, m_connection);
    if (std::optional<Error> lost = lostAttachmentBehind(error, m_connection))
        error = *lost;
    if (m_connection && m_connection->isRemote() && takeAbortedByWatch(m_connection)) {
        std::vector<long> codes = error.errorCodes();
        codes.insert(codes.begin(), errorcodes::networkError);
        error = Error(QStringLiteral("Unable to complete network request to host \"%1\": o servidor não respondeu (%2)")
                          .arg(m_connection->host(), error.message()),
            std::move(codes), error.sqlCode());
        error.setServerStoppedAnswering();
    }
    init();
    throw error;
}

} // namespace detail
} // namespace platform::db
