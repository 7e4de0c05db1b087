/*
 * Finds out which Firebird release a server runs and which on-disk structure a database has, and
 * turns both into readable names. The caller fills paramsConfig and calls setParamsConfig, which
 * derives the host, the port and the connection parameters that the probes use. getVrsFD asks the
 * server itself and matches its version text against one table; getVrsDB opens the database and
 * looks its structure number up in another. Both leave their findings in getParams, so a later
 * probe overwrites what an earlier one of the same kind found.
 */
#include "fdscripts.h"

#include "basedados.h"

#include "core/config/installationsettings.h"
#include "platform/db/error.h"
#include "platform/db/service.h"

#include <QFileInfo>

namespace core {

namespace {

// One server release, recognised by a fragment of the version text.
struct Familia
{
    // Kept in capitals, because it is searched in the upper-cased version text.
    const char16_t *marca;
    const char16_t *descricao;
    const char16_t *sigla;
    // Client library version that goes with the release, or an empty text where none is recorded.
    const char16_t *clienteExigido;
};

// Searched from the top and the first match wins, so a marker contained in another one would have
// to come after it.
constexpr Familia familiasServidor[] = {
    { u"FIREBIRD 1.0", u"FireBird 1.0", u"FB10", u"" },
    { u"FIREBIRD 1.5", u"FireBird 1.5", u"FB15", u"" },
    { u"FIREBIRD 2.0", u"FireBird 2.0", u"FB20", u"" },
    { u"FIREBIRD 2.1", u"FireBird 2.1", u"FB21", u"" },
    { u"FIREBIRD 2.5", u"FireBird 2.5", u"FB25", u"2.5.9.27139" },
    { u"FIREBIRD 3.0", u"FireBird 3.0", u"FB30", u"" },
    { u"FIREBIRD 4.0", u"FireBird 4.0", u"FB40", u"" },
    { u"FIREBIRD 5.0", u"FireBird 5.0", u"FB50", u"5.0.0.0" },
};

// One on-disk structure, compared as a whole "major.minor" text and not as a fragment.
struct EstruturaOds
{
    const char16_t *ods;
    const char16_t *descricao;
    const char16_t *sigla;
};

constexpr EstruturaOds estruturas[] = {
    { u"10.0", u"FireBird 1.0", u"FB10" },
    { u"10.1", u"FireBird 1.5", u"FB15" },
    { u"11.0", u"FireBird 2.0", u"FB20" },
    { u"11.1", u"FireBird 2.1", u"FB21" },
    { u"11.2", u"FireBird 2.5", u"FB25" },
    { u"12.2", u"FireBird 3.0", u"FB30" },
    { u"13.0", u"FireBird 4.0", u"FB40" },
    { u"13.1", u"FireBird 5.0", u"FB50" },
};

} // namespace

// Reads no database name yet: with Server_Port_Database empty, setParamsConfig leaves server and
// port at their initial values. Callers set their own fields afterwards and call setParamsConfig
// again.
TFDScripts::TFDScripts()
{
    paramsConfig.ClientLib = bibliotecaClienteFirebird();
    paramsConfig.PageSize = QStringLiteral("8192");
    paramsConfig.DefaultCharacter = QStringLiteral("WIN1252");
    paramsConfig.Default_User_Name = databaseAdministratorUser();
    paramsConfig.Default_Password = databaseAdministratorPassword();
    setParamsConfig();
}

void TFDScripts::setParamsConfig()
{
    const QString database = paramsConfig.Server_Port_Database.trimmed();
    if (!database.isEmpty()) {
        // A colon may belong to a drive letter, so a path with backslashes needs a second one to
        // count as remote. "srv/3051:/dados/a.fdb" gives srv, 3051 and /dados/a.fdb;
        // "srv:C:\a.fdb" gives srv, no port and C:\a.fdb; "C:\a.fdb" has one colon and a backslash
        // and stays local.
        const bool temBarraInvertida = database.contains(u'\\');
        const qsizetype doisPontos = database.count(u':');
        if ((!temBarraInvertida && doisPontos == 1) || (temBarraInvertida && doisPontos >= 2)) {
            const qsizetype separador = database.indexOf(u':');
            const QString servidor = database.left(separador);
            const qsizetype barra = servidor.indexOf(u'/');
            vServer = barra < 0 ? servidor : servidor.left(barra);
            vPort = barra < 0 ? QString() : servidor.mid(barra + 1);
            vDatabase = database.mid(separador + 1);
        } else {
            vServer.clear();
            vDatabase = database;
        }
    }

    // The program links the client library at build time; ClientLib names the one in use.
    if (paramsConfig.ClientLib.isEmpty() || !QFileInfo::exists(paramsConfig.ClientLib))
        paramsConfig.ClientLib = bibliotecaClienteFirebird();

    // An open connection still belongs to the old parameters; the next testCnx opens with the new
    // ones.
    FDConnection.close();
    FConnectionParams = platform::db::ConnectionParams();
    // The whole text goes to the connection, server part included; the pieces split above serve
    // getVrsFD.
    FConnectionParams.database = database;
    FConnectionParams.user = paramsConfig.User_Name;
    FConnectionParams.password = paramsConfig.Password;
    FConnectionParams.charset = paramsConfig.DefaultCharacter;
    FConnectionParams.dialect = 3;
}

QString TFDScripts::getVrsFD()
{
    getParams.GetFD.clear();
    getParams.GetDescFD.clear();
    getParams.GetSiglaFD.clear();
    getParams.GetVrsFBClientRequired.clear();

    // A port counts only together with a server. An empty host stands for a local database.
    const QString host = vServer.isEmpty() ? QString() : vServer + (vPort.isEmpty() ? QString() : u'/' + vPort);
    getParams.GetFD = platform::db::serverVersion(host, paramsConfig.User_Name, paramsConfig.Password);

    classificaServidor(getParams.GetFD, getParams);
    return getParams.GetFD;
}

// Expects the structure number in params.GetODS, if known, since an unrecognised version falls
// back on it. The required client version is not reset here; getVrsFD clears it beforehand.
void TFDScripts::classificaServidor(const QString &versao, TGetParams &params)
{
    params.GetFD = versao;
    const QString maiusculas = params.GetFD.toUpper();
    bool classificado = false;
    for (const Familia &familia : familiasServidor) {
        if (!maiusculas.contains(QString::fromUtf16(familia.marca)))
            continue;
        params.GetDescFD = QString::fromUtf16(familia.descricao);
        params.GetSiglaFD = QString::fromUtf16(familia.sigla);
        params.GetVrsFBClientRequired = QString::fromUtf16(familia.clienteExigido);
        // For this release the requirement follows the server's own build: "LI-V5.0.1.1469
        // Firebird 5.0" is cut from the first "5." to the next blank, giving "5.0.1.1469" in place
        // of the table's value.
        if (params.GetSiglaFD == QStringLiteral("FB50")) {
            const qsizetype inicio = params.GetFD.indexOf(QStringLiteral("5."));
            if (inicio >= 0) {
                const qsizetype fim = params.GetFD.indexOf(u' ', inicio);
                params.GetVrsFBClientRequired
                    = fim < 0 ? params.GetFD.mid(inicio) : params.GetFD.mid(inicio, fim - inicio);
            }
        }
        classificado = true;
        break;
    }
    if (!classificado) {
        params.GetDescFD = params.GetODS;
        params.GetSiglaFD = params.GetODS;
    }
}

QString TFDScripts::getVrsDB()
{
    getParams.GetODS.clear();
    getParams.GetDescODS.clear();
    getParams.GetSiglaODS.clear();
    getParams.GetPageSize.clear();
    getParams.GetDescPageSize.clear();
    if (!testCnx(true))
        return getParams.GetDescODS;

    QString pagina;
    try {
        const platform::db::Rows rows = FDConnection.select(
            QStringLiteral("SELECT MON$ODS_MAJOR, MON$ODS_MINOR, MON$PAGE_SIZE FROM MON$DATABASE"));
        getParams.GetODS = rows.front().at(0).toString() + u'.' + rows.front().at(1).toString();
        pagina = rows.front().at(2).toString();
    } catch (const platform::db::Error &) {
        // Servers before the monitoring tables.
        getParams.GetODS = QStringLiteral("10.1");
        getParams.GetDescODS = QStringLiteral("FireBird 1.5");
        getParams.GetSiglaODS = QStringLiteral("FB15");
        getParams.GetPageSize = QStringLiteral("4096");
        return getParams.GetDescODS;
    }
    getParams.GetPageSize = pagina;
    getParams.GetDescPageSize = QStringLiteral("Pag. ") + pagina;
    // Stands for structures the table does not list: "14.0" would be described as "FireBird OSD
    // 14.0", with "14.0" as its short name.
    getParams.GetDescODS = QStringLiteral("FireBird OSD ") + getParams.GetODS;
    getParams.GetSiglaODS = getParams.GetODS;
    for (const EstruturaOds &estrutura : estruturas) {
        if (getParams.GetODS == QString::fromUtf16(estrutura.ods)) {
            getParams.GetDescODS = QString::fromUtf16(estrutura.descricao);
            getParams.GetSiglaODS = QString::fromUtf16(estrutura.sigla);
            break;
        }
    }
    return getParams.GetDescODS;
}

bool TFDScripts::testCnx(bool vMsgError)
{
    // Closing first makes the test a real connection attempt with the current parameters. After a
    // success the connection stays open, which getVrsDB relies on for its query.
    FDConnection.close();
    try {
        FDConnection.open(FConnectionParams);
        return true;
    } catch (const std::exception &) {
        FDConnection.close();
        if (vMsgError)
            throw;
        return false;
    }
}

void TFDScripts::closeCnx()
{
    FDConnection.close();
}

} // namespace core
