#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// The program's connection and query classes: every connection gets one fixed set of options, every query takes
// its options from its connection, and outside design mode the key (PK_...) and database-number (DB) fields are
// not required by the field definitions.
namespace Intercept::FireDAC {

// Second command-line argument "design" (exact), allowed by the installation (maintenance mode).
extern bool ModoDesign;
// Third command-line argument "ignorapk" (exact): design mode keeps the PK_/DB relaxation.
extern bool IgnoraPK;

// Sets both flags from the program's arguments (arguments[0] is the program). The switches count only when the
// installation allows maintenance mode.
void InicializaModoDesign(const QStringList &arguments, bool maintenanceAllowed);

// Whether the PK_/DB relaxation is in force.
bool RelaxaCamposChave();

// Connection parameters as name=value pairs, names without regard to case ("Database", "User_Name", ...).
class TFDConnectionParams
{
public:
    QString value(const QString &name) const;
    void setValue(const QString &name, const QString &value);
    void clear() { m_items.clear(); }
    // "Name=Value" lines, in order.
    QStringList lines() const;
    void add(const QString &line);

    QString database() const { return value(QStringLiteral("Database")); }

private:
    QList<QPair<QString, QString>> m_items;
};

class TFDConnection : public platform::db::Connection
{
public:
    using Event = std::function<void(TFDConnection &)>;

    explicit TFDConnection(QString name = {});
    ~TFDConnection();

    QString name() const { return m_name; }
    TFDConnectionParams Params;
    Event BeforeConnect;
    Event AfterConnect;
    // Options a form definition may store: the required-field and read-only checks of the queries on it.
    bool CheckRequired = true;
    bool CheckReadOnly = true;
    int Tag = 0;

    // Connects (BeforeConnect, the attachment from Params, AfterConnect) unless connected.
    void Open();
    void Close();
    bool Connected() const { return isOpen(); }
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    // Auto-connect: what queries call before they use the connection.
    void ensureOpen() override { Open(); }
    // Auto-reconnect: a statement that found the attachment lost runs again on a new one, unless it was part of
    // an open transaction.
    bool autoReconnect() const override { return true; }

    // The connection's own transaction, read committed.
    void StartTransaction();
    void Commit();
    void CommitRetaining();
    void Rollback();
    bool InTransaction();

    // Runs one statement without rows; returns the rows affected.
    qint64 ExecSQL(const QString &sql, const platform::db::Parameters &parameters = {});

    // The attachment parameters that Params describe (Server, Port and Database make "host/port:path").
    platform::db::ConnectionParams connectionParams() const;

private:
    QString m_name;
};

class TFDQuery : public platform::db::Query
{
public:
    explicit TFDQuery(QString name = {});

    // The program's connection of this query, when it is one.
    TFDConnection *programConnection() const;

protected:
    void adjustFieldDefs(platform::data::FieldDefs &definitions) override;
    void doBeforeOpen() override;
};

} // namespace Intercept::FireDAC
