#include "firedac.h"

#include "platform/db/error.h"
#include "platform/db/transaction.h"

namespace Intercept::FireDAC {

bool ModoDesign = false;
bool IgnoraPK = false;

void InicializaModoDesign(const QStringList &arguments, bool maintenanceAllowed)
{
    ModoDesign = maintenanceAllowed && arguments.value(2) == QStringLiteral("design");
    IgnoraPK = maintenanceAllowed && arguments.value(3) == QStringLiteral("ignorapk");
}

bool RelaxaCamposChave()
{
    return !ModoDesign || IgnoraPK;
}

// ---------------------------------------------------------------------------------------------------- parameters

QString TFDConnectionParams::value(const QString &name) const
{
    for (const auto &item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    }
    return {};
}

void TFDConnectionParams::setValue(const QString &name, const QString &value)
{
    for (auto &item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    }
    m_items.append({ name, value });
}

QStringList TFDConnectionParams::lines() const
{
    QStringList result;
    for (const auto &item : m_items)
        result << item.first + u'=' + item.second;
    return result;
}

void TFDConnectionParams::add(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        setValue(line, QString());
    else
        setValue(line.left(equals), line.mid(equals + 1));
}

// ---------------------------------------------------------------------------------------------------- connection

TFDConnection::TFDConnection(QString name)
    : m_name(std::move(name))
{
}

TFDConnection::~TFDConnection()
{
    // Disconnecting commits the pending work, as the program's connections are configured to.
    close(PendingWork::Commit);
}

platform::db::ConnectionParams TFDConnection::connectionParams() const
{
    platform::db::ConnectionParams params;
    QString database = Params.database();
    const QString server = Params.value(QStringLiteral("Server"));
    if (!server.isEmpty()) {
        const QString port = Params.value(QStringLiteral("Port"));
        database = server + (port.isEmpty() ? QString() : u'/' + port) + u':' + database;
    }
    params.database = database;
    params.user = Params.value(QStringLiteral("User_Name"));
    params.password = Params.value(QStringLiteral("Password"));
    params.role = Params.value(QStringLiteral("RoleName"));
    const QString charset = Params.value(QStringLiteral("CharacterSet"));
    params.charset = charset.isEmpty() ? QStringLiteral("WIN1252") : charset;
    bool dialectOk = false;
    const int dialect = Params.value(QStringLiteral("SQLDialect")).toInt(&dialectOk);
    params.dialect = dialectOk ? dialect : 3;
    return params;
}

void TFDConnection::Open()
{
    if (isOpen())
        return;
    if (BeforeConnect)
        BeforeConnect(*this);
    open(connectionParams());
    if (AfterConnect)
        AfterConnect(*this);
}

void TFDConnection::Close()
{
    close(PendingWork::Commit);
}

void TFDConnection::StartTransaction()
{
    Open();
    defaultTransaction().start();
}

void TFDConnection::Commit()
{
    if (isOpen() && defaultTransaction().isActive())
        defaultTransaction().commit();
}

void TFDConnection::CommitRetaining()
{
    if (isOpen() && defaultTransaction().isActive())
        defaultTransaction().commitRetaining();
}

void TFDConnection::Rollback()
{
    if (isOpen() && defaultTransaction().isActive())
        defaultTransaction().rollback();
}

bool TFDConnection::InTransaction()
{
    return isOpen() && defaultTransaction().isActive();
}

qint64 TFDConnection::ExecSQL(const QString &sql, const platform::db::Parameters &parameters)
{
    Open();
    return execute(sql, parameters);
}

// --------------------------------------------------------------------------------------------------------- query

TFDQuery::TFDQuery(QString name)
    : Query(std::move(name))
{
}

TFDConnection *TFDQuery::programConnection() const
{
    return dynamic_cast<TFDConnection *>(connection());
}

void TFDQuery::doBeforeOpen()
{
    // Fetch and check options come from the connection.
    if (TFDConnection *program = programConnection()) {
        setCheckRequired(program->CheckRequired);
        setCheckReadOnly(program->CheckReadOnly);
    }
}

void TFDQuery::adjustFieldDefs(platform::data::FieldDefs &definitions)
{
    if (!RelaxaCamposChave())
        return;
    for (platform::data::FieldDef &definition : definitions) {
        const QString upper = definition.name.toUpper();
        if (upper.startsWith(QStringLiteral("PK_")) || upper == QStringLiteral("DB"))
            definition.required = false;
    }
}

} // namespace Intercept::FireDAC
