#include "query.h"

#include "error.h"
#include "platform/os/errormessage.h"
#include "sqlparameters.h"
#include "statement.h"

#include <algorithm>

namespace platform::db {

using data::Field;
using data::FieldDef;
using data::FieldType;
using data::ProviderFlag;
using data::Record;
using data::RecordPtr;
using data::UpdateStatus;
using data::Value;

Query::Query(QString name)
    : Dataset(std::move(name))
{
}

Query::~Query() = default;

void Query::setConnection(Connection *connection)
{
    if (connection != m_connection)
        releasePreparedStatements();
    m_connection = connection;
}

void Query::setPreparedStatements(int count)
{
    m_preparedCount = std::max(count, 0);
    if (m_prepared.size() > std::size_t(m_preparedCount))
        m_prepared.resize(std::size_t(m_preparedCount));
}

void Query::releasePreparedStatements()
{
    m_prepared.clear();
}

void Query::setSql(const QString &sql)
{
    close();
    if (sql == m_sql)
        return;
    m_sql = sql;
    m_primaryKeys.clear();
    const QStringList names = parseNamedParameters(sql).names;
    data::Params rebuilt;
    for (const QString &name : names) {
        data::Param &param = rebuilt.add(name);
        if (const data::Param *previous = params().find(name)) {
            param.value = previous->value;
            param.type = previous->type;
            param.direction = previous->direction;
        }
    }
    params() = rebuilt;
}

void Query::prepareConnection()
{
    if (!m_connection)
        throw Error(QStringLiteral("%1: Connection is not defined").arg(name()));
    m_connection->ensureOpen();
}

Connection &Query::usableConnection()
{
    prepareConnection();
    return *m_connection;
}

qint64 Query::run(const QString &sql, const Parameters &parameters, Rows *rows, data::FieldDefs *columns)
{
    Connection &connection = usableConnection();
    qint64 rowsAffected = 0;
    connection.runReconnecting([&] { rowsAffected = runOnce(sql, parameters, rows, columns); });
    return rowsAffected;
}

Statement &Query::preparedStatement(Connection &connection, const QString &sql)
{
    const auto found = std::find_if(m_prepared.begin(), m_prepared.end(),
        [&](const std::unique_ptr<Statement> &statement) { return statement->sql() == sql; });
    if (found != m_prepared.end() && (*found)->connection() == &connection) {
        std::rotate(m_prepared.begin(), found, found + 1);
    } else {
        if (found != m_prepared.end())
            m_prepared.erase(found);
        m_prepared.insert(m_prepared.begin(), std::make_unique<Statement>(connection, sql));
        if (m_prepared.size() > std::size_t(m_preparedCount))
            m_prepared.pop_back();
    }
    return *m_prepared.front();
}

qint64 Query::runOnce(const QString &sql, const Parameters &parameters, Rows *rows, data::FieldDefs *columns)
{
    Connection &connection = usableConnection();
    std::unique_ptr<Statement> ownStatement;
    Statement *used = nullptr;
    if (m_preparedCount > 0) {
        used = &preparedStatement(connection, sql);
        used->clearParameters();
    } else {
        ownStatement = std::make_unique<Statement>(connection, sql);
        used = ownStatement.get();
    }
    Statement &statement = *used;
    statement.setTransaction(m_transaction);
    statement.setMayWrite(m_mayWrite);
    statement.setParameters(parameters);
    statement.execute();
    if (columns)
        *columns = statement.columns();
    if (rows)
        *rows = statement.takeRows();
    return statement.rowsAffected();
}

namespace {

Parameters parametersOf(const data::Params &params)
{
    Parameters values;
    values.reserve(std::size_t(params.count()));
    for (const data::Param &param : params.items())
        values.emplace_back(param.name, param.value);
    return values;
}

} // namespace

void Query::doOpen()
{
    if (m_sql.trimmed().isEmpty())
        throw Error(QStringLiteral("%1: Command text must not be empty").arg(name()));
    Rows rows;
    data::FieldDefs columns;
    run(m_sql, parametersOf(params()), &rows, &columns);
    adjustFieldDefs(columns);
    fieldDefs() = columns;
    m_rowErrors.clear();
    loadRows(std::move(rows));
}

void Query::doClose()
{
    // Every statement ended its own transaction when it finished; a transaction started by other code is theirs
    // to end, so closing leaves it alone.
    m_rowErrors.clear();
}

qint64 Query::execSql()
{
    m_rowsAffected = run(m_sql, parametersOf(params()));
    return m_rowsAffected;
}

qint64 Query::execSql(const QString &sql)
{
    setSql(sql);
    return execSql();
}

qint64 Query::execSql(const QString &sql, const QList<Value> &values)
{
    setSql(sql);
    for (int index = 0; index < values.size() && index < params().count(); ++index)
        params().items()[index].value = values.at(index);
    return execSql();
}

// Writing rows ----------------------------------------------------------------------------------------------------

QString Query::updateTable() const
{
    if (!m_updateTableName.isEmpty())
        return m_updateTableName;
    QList<FieldDef> definitions;
    for (int index = 0; index < fieldCount(); ++index)
        definitions.append(field(index).definition());
    const QString table = firstOriginTable(definitions);
    if (!table.isEmpty())
        return table;
    throw Error(QStringLiteral("%1: Cannot tell which table to update").arg(name()));
}

WriteCommand Query::writeCommand(const Record &record) const
{
    QList<WriteField> fields;
    for (int index = 0; index < fieldCount(); ++index)
        fields.append({ field(index).definition(), field(index).column() });
    const QString table = updateTable();
    Connection &connection = const_cast<Query *>(this)->usableConnection();
    return buildWriteCommand(fields, record,
        { table, !m_updateTableName.isEmpty(), m_updateMode, m_primaryKeys.columns(connection, table) });
}

QString Query::generatedSql(const RecordPtr &record) const
{
    return writeCommand(*record).sql;
}

void Query::applyRecord(const Record &record)
{
    executeWrite(usableConnection(), m_transaction, writeCommand(record));
}

void Query::doPostRecord(const RecordPtr &record, UpdateStatus)
{
    if (m_cachedUpdates)
        return;
    applyRecord(*record);
    markApplied(record);
}

void Query::doDeleteRecord(const RecordPtr &record)
{
    if (m_cachedUpdates)
        return;
    applyRecord(*record);
    markApplied(record);
}

int Query::applyUpdates(int maxErrors)
{
    checkBrowseMode();
    m_rowErrors.clear();
    int errors = 0;
    for (const RecordPtr &record : delta()) {
        try {
            applyRecord(*record);
        } catch (const std::exception &error) {
            m_rowErrors.insert(record.get(), os::errorMessage(error));
            ++errors;
            if (maxErrors >= 0 && errors > maxErrors)
                break;
            // The rows after a held one would each wait the lock out too: the save stops here, they stay pending.
            const auto *database = dynamic_cast<const Error *>(&error);
            if (database && isRowHeld(*database))
                break;
        }
    }
    return errors;
}

QString Query::rowError() const
{
    const RecordPtr current = currentRecordPtr();
    return current ? m_rowErrors.value(current.get()) : QString();
}

} // namespace platform::db
