#pragma once

#include "platform/db/connection.h"

#include <QString>

namespace core {

// Connection settings of the script utilities.
struct TParamsConfig
{
    // "server/port:path", or a local path.
    QString Server_Port_Database;
    QString User_Name;
    QString Password;
    QString ClientLib;
    QString PageSize;
    QString DefaultCharacter;
    // The server's administrator account (installation settings; never shown).
    QString Default_User_Name;
    QString Default_Password;
};

// What the probes found out.
struct TGetParams
{
    QString GetFD;
    QString GetDescFD;
    QString GetSiglaFD;
    QString GetVrsFBClientRequired;
    QString GetODS;
    QString GetDescODS;
    QString GetSiglaODS;
    QString GetPageSize;
    QString GetDescPageSize;
};

// Firebird maintenance utilities of the accounting system's programs, of which this program uses the probes of
// the server version (getVrsFD) and of the database structure version (getVrsDB).
class TFDScripts
{
public:
    TFDScripts();

    TParamsConfig paramsConfig;
    TGetParams getParams;

    // Applies paramsConfig: splits the database into server, port and path and sets up the connection.
    void setParamsConfig();
    // The server's version text, classified into getParams. Errors (server unreachable, account refused) are
    // raised.
    QString getVrsFD();
    // The on-disk structure of the database, classified into getParams; the result is its description.
    QString getVrsDB();
    // Reconnects; on failure disconnects and raises the error when vMsgError, else false.
    bool testCnx(bool vMsgError);
    void closeCnx();

    // Fills the server family of getParams from a version text ("LI-V3.0.11.33703 Firebird 3.0").
    static void classificaServidor(const QString &versao, TGetParams &params);

    QString pDatabase() const { return vDatabase; }
    QString pServer() const { return vServer; }
    QString pPort() const { return vPort; }

private:
    platform::db::Connection FDConnection;
    platform::db::ConnectionParams FConnectionParams;
    QString vServer = QStringLiteral("localhost");
    QString vPort = QStringLiteral("3050");
    QString vDatabase;
};

} // namespace core
