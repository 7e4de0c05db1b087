#pragma once

#include "connection.h"
#include "transaction.h"
#include "writesql.h"

#include "platform/data/dataset.h"
#include "platform/data/provider.h"

#include <QHash>

#include <memory>
#include <vector>

namespace platform::db {

class Statement;

// Which columns identify the row in the WHERE of a generated UPDATE or DELETE (shared with providers).
using UpdateMode = data::UpdateMode;

// A dataset filled by an SQL statement: all rows are fetched at open, the statement's transaction ends with it.
// Edits are written to the origin table with generated INSERT/UPDATE/DELETE: at once after each post, or, with
// cached updates, when applyUpdates() is called.
class Query : public data::Dataset
{
public:
    explicit Query(QString name = {});
    ~Query() override;

    void setConnection(Connection *connection);
    Connection *connection() const { return m_connection; }
    // The transaction to work in while it is active; otherwise the connection's default one when active, else
    // a transaction of each statement's own.
    void setTransaction(Transaction *transaction) { m_transaction = transaction; }
    Transaction *transaction() const { return m_transaction; }
    // Its SELECTs may write (see Statement::setMayWrite): never in the connection's shared read transaction.
    void setMayWrite(bool mayWrite) { m_mayWrite = mayWrite; }
    bool mayWrite() const { return m_mayWrite; }

    // Setting the text rebuilds the parameter list from its ":NAME"s, keeping the values of names that remain.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    data::Param &paramByName(const QString &name) { return params().byName(name); }

    // Keeps the statements of the last `count` texts it ran prepared, so that running one of them again with new
    // parameter values (a look-up per record) skips the prepare. 0, the default: every run prepares its text.
    void setPreparedStatements(int count);
    // Frees the statements kept prepared (they hold the tables they read until then).
    void releasePreparedStatements();

    // Runs a statement that returns no rows; returns the rows affected.
    qint64 execSql();
    qint64 execSql(const QString &sql);
    qint64 execSql(const QString &sql, const QList<data::Value> &values);
    qint64 rowsAffected() const { return m_rowsAffected; }

    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool cached) { m_cachedUpdates = cached; }
    UpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    // Table that edits are written to; empty: the origin table of the first field that has one.
    QString updateTableName() const { return m_updateTableName; }
    void setUpdateTableName(const QString &table) { m_updateTableName = table; }

    // Writes the pending changes; stops when more than maxErrors rows failed (-1: no limit), and at a row another
    // transaction holds (one lock wait, not one per held row). Returns the number of failed rows; each keeps its
    // error (rowError()). The change log stays until commitUpdates().
    int applyUpdates(int maxErrors = -1);
    // Error of the current row's last apply; empty when none.
    QString rowError() const;

    // The SQL that would write one changed row (for the debug view and tests).
    QString generatedSql(const data::RecordPtr &record) const;

protected:
    void doOpen() override;
    void doClose() override;
    void doPostRecord(const data::RecordPtr &record, data::UpdateStatus previousStatus) override;
    void doDeleteRecord(const data::RecordPtr &record) override;
    // Called with the field definitions built from the statement's columns, before the fields exist.
    virtual void adjustFieldDefs(data::FieldDefs &definitions) { }
    // Called before every use of the connection (auto-connect).
    virtual void prepareConnection();

private:
    Connection &usableConnection();
    QString updateTable() const;
    WriteCommand writeCommand(const data::Record &record) const;
    void applyRecord(const data::Record &record);
    qint64 run(
        const QString &sql, const Parameters &parameters, Rows *rows = nullptr, data::FieldDefs *columns = nullptr);
    qint64 runOnce(const QString &sql, const Parameters &parameters, Rows *rows, data::FieldDefs *columns);
    Statement &preparedStatement(Connection &connection, const QString &sql);

    Connection *m_connection = nullptr;
    Transaction *m_transaction = nullptr;
    bool m_mayWrite = false;
    QString m_sql;
    qint64 m_rowsAffected = 0;
    bool m_cachedUpdates = false;
    UpdateMode m_updateMode = UpdateMode::WhereKeyOnly;
    QString m_updateTableName;
    QHash<const data::Record *, QString> m_rowErrors;
    mutable PrimaryKeys m_primaryKeys;
    int m_preparedCount = 0;
    std::vector<std::unique_ptr<Statement>> m_prepared; // most recently run first
};

} // namespace platform::db
