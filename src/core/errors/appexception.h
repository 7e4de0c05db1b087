#pragma once

#include "platform/data/dataset.h"
#include "platform/ui/dialogs.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>

namespace Intercept::FireDAC {
class TFDConnection;
}

// The application-wide exception handler: every exception that no code catches ends in a Portuguese message box
// chosen by the exception's kind, its database error code or its message text; a lost connection reopens the
// central connection. Nothing is logged and the program goes on.
namespace core {

// What the handler tells apart, in the order it tests them.
enum class ErrorKind {
    // An error reported by the Firebird client with its error code.
    DatabaseCode,
    // An error of the program's data-access layer itself (no Firebird code).
    DataAccess,
    // A dataset error (unknown field, required field, closed dataset ...).
    Dataset,
    // A text that is no valid date or number.
    Conversion,
    AccessViolation,
    Other,
};

struct ErrorDescription
{
    ErrorKind kind = ErrorKind::Other;
    long code = 0;
    QString message;
    // The attachment to the database is gone (whatever the text says).
    bool connectionLost = false;
    // What a dataset refused, when it says (Dataset).
    platform::data::DatasetRefusalDetail refusal;
    // The database's or the system's own words, for the box's details, where our message keeps them apart.
    QString detail;
    // A commit whose answer was lost: the work may have been stored (the message says so).
    bool commitUnconfirmed = false;
};

// The kind, code and message of a caught exception.
ErrorDescription describeException(std::exception_ptr exception);
// Whether the exception ends work without a message: the end of the program (ProgramTerminated) or the silent
// abort (platform::Abort).
bool endsWithoutMessage(std::exception_ptr exception);

// How the central connection is renewed after a connection failure: with the connection's parameters shown
// first (general database errors and other exceptions) or without (errors of the data-access layer).
enum class ConnectionRenewal { None, ShowingParameters, Silent };

struct HandlerMessage
{
    platform::ui::MessageType type = platform::ui::MessageType::Information;
    QString caption;
    QString text;
    // The technical reason, shown as the box's details.
    QString detail;
};

struct HandlerResponse
{
    // No message for an access violation outside a debugger.
    bool hasMessage = false;
    HandlerMessage message;
    ConnectionRenewal renewal = ConnectionRenewal::None;
};

// The message (and renewal) for an error. `supportContact` completes the database-corruption message.
HandlerResponse respostaExcecao(const ErrorDescription &error, bool debuggerAttached, const QString &supportContact);

// The connection parameters, one "Name=Value" per line, with the user name and password replaced by
// "***********".
QString parametrosMascarados(const QStringList &parameterLines);

// Holder of the handler; created once by InstalaTratamentoExcecao and never shown.
class TfrmAppException
{
public:
    using ConnectionLocator = std::function<Intercept::FireDAC::TFDConnection *()>;

    // The central connection ("Conexao" of the central data module) is found through `locator`; none means
    // there is nothing to renew.
    explicit TfrmAppException(ConnectionLocator locator = {});

    // Shows the exception's message and renews the central connection after a connection failure. An error
    // of the renewal itself is shown too, without another renewal.
    void AppException(std::exception_ptr exception);

    void setConnectionLocator(ConnectionLocator locator) { m_locator = std::move(locator); }

private:
    void show(const HandlerMessage &message);
    void renew(ConnectionRenewal renewal);

    ConnectionLocator m_locator;
};

// The single holder, or nullptr before InstalaTratamentoExcecao.
TfrmAppException *frmAppException();

// Creates the holder once and makes it the application's exception handler.
void InstalaTratamentoExcecao();

// Hands an exception that reached the event loop to the installed handler; without one the message is shown
// as it is.
void handleUncaughtException(std::exception_ptr exception);

// Whether a debugger is attached to the process.
bool debuggerAttached();

} // namespace core
