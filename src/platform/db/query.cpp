#include "query.h"

#include "error.h"
#include "sqlparameters.h"
#include "statement.h"

#include <QRegularExpression>

namespace platform::db {

using data::Field;
using data::FieldDef;
using data::FieldType;
using data::ProviderFlag;
using data::Record;
using data::RecordPtr;
using data::UpdateStatus;
using data::Value;

namespace {

QString quotedIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool comparable(FieldType type)
{
    return type != FieldType::Memo && type != FieldType::Blob;
}

} // namespace

Query::Query(QString name)
    : Dataset(std::move(name))
{
}

Query::~Query() = default;

void Query::setSql(const QString &sql)
{
    close();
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
    try {
        return runOnce(sql, parameters, rows, columns);
    } catch (const Error &error) {
        // Work of an open transaction died with the attachment: only a statement of its own may be run again.
        if (!error.isConnectionLost() || !autoReconnect() || !m_connection)
            throw;
        if ((m_transaction && m_transaction->isActive()) || m_connection->defaultTransaction().isActive())
            throw;
        m_connection->close();
        m_connection->ensureOpen();
        return runOnce(sql, parameters, rows, columns);
    }
}

qint64 Query::runOnce(const QString &sql, const Parameters &parameters, Rows *rows, data::FieldDefs *columns)
{
    Statement statement(usableConnection());
    statement.setTransaction(m_transaction);
    statement.prepare(sql);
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
    for (int index = 0; index < fieldCount(); ++index) {
        const FieldDef &definition = field(index).definition();
        if (!definition.originTable.isEmpty())
            return definition.originTable;
    }
    throw Error(QStringLiteral("%1: Cannot tell which table to update").arg(name()));
}

QList<int> Query::primaryKeyColumns(const QString &table) const
{
    const QString key = table.toUpper();
    if (m_primaryKeys.contains(key))
        return m_primaryKeys.value(key);
    const Rows rows = m_connection->select(
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                       "WHERE RC.RDB$RELATION_NAME = :TABELA AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY S.RDB$FIELD_POSITION"),
        {{QStringLiteral("TABELA"), Value(table)}});
    QList<int> columns;
    for (const Row &row : rows) {
        const QString column = row.front().toString();
        for (int index = 0; index < fieldCount(); ++index) {
            const FieldDef &definition = field(index).definition();
            if (definition.kind == data::FieldKind::Data && definition.originTable.compare(table, Qt::CaseInsensitive) == 0
                && definition.originColumn.compare(column, Qt::CaseInsensitive) == 0) {
                columns.append(index);
                break;
            }
        }
    }
    m_primaryKeys.insert(key, columns);
    return columns;
}

QList<int> Query::keyColumns() const
{
    QList<int> keys;
    for (int index = 0; index < fieldCount(); ++index) {
        if (field(index).providerFlags().testFlag(ProviderFlag::InKey) && !field(index).isCalculated())
            keys.append(index);
    }
    return keys.isEmpty() ? primaryKeyColumns(updateTable()) : keys;
}

Query::WriteCommand Query::writeCommand(const Record &record) const
{
    const QString table = updateTable();
    auto belongs = [&](const FieldDef &definition) {
        return definition.kind == data::FieldKind::Data && !definition.readOnly
            && definition.originTable.compare(table, Qt::CaseInsensitive) == 0;
    };
    auto columnName = [](const FieldDef &definition) {
        return quotedIdentifier(definition.originColumn.isEmpty() ? definition.name : definition.originColumn);
    };
    const std::vector<Value> &original = record.original.empty() ? record.values : record.original;

    WriteCommand command;
    auto addParameter = [&](const Value &value) {
        const QString parameter = QStringLiteral("P%1").arg(command.parameters.size() + 1);
        command.parameters.emplace_back(parameter, value);
        return u':' + parameter;
    };
    auto whereClause = [&](const QList<int> &fieldIndexes) {
        QStringList conditions;
        for (const int index : fieldIndexes) {
            const Field &current = field(index);
            const Value &old = original[std::size_t(current.column())];
            const QString column = columnName(current.definition());
            conditions << (old.isNull() ? column + QStringLiteral(" IS NULL") : column + QStringLiteral(" = ") + addParameter(old));
        }
        if (conditions.isEmpty())
            throw Error(QStringLiteral("%1: Cannot generate the update command: no key fields").arg(name()));
        return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    };
    auto whereFields = [&]() {
        QList<int> indexes;
        if (m_updateMode == UpdateMode::WhereAll) {
            for (int index = 0; index < fieldCount(); ++index) {
                const FieldDef &definition = field(index).definition();
                if (definition.kind == data::FieldKind::Data && definition.providerFlags.testFlag(ProviderFlag::InWhere)
                    && definition.originTable.compare(table, Qt::CaseInsensitive) == 0 && comparable(definition.type))
                    indexes.append(index);
            }
            return indexes;
        }
        indexes = keyColumns();
        if (m_updateMode == UpdateMode::WhereChanged) {
            for (int index = 0; index < fieldCount(); ++index) {
                const Field &current = field(index);
                const std::size_t column = std::size_t(current.column());
                if (belongs(current.definition()) && comparable(current.dataType()) && !indexes.contains(index)
                    && !(record.values[column] == original[column]))
                    indexes.append(index);
            }
        }
        return indexes;
    };

    switch (record.status) {
    case UpdateStatus::Inserted: {
        QStringList columns;
        QStringList values;
        for (int index = 0; index < fieldCount(); ++index) {
            const Field &current = field(index);
            const Value &value = record.values[std::size_t(current.column())];
            if (belongs(current.definition()) && current.providerFlags().testFlag(ProviderFlag::InUpdate) && !value.isNull()) {
                columns << columnName(current.definition());
                values << addParameter(value);
            }
        }
        command.sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedIdentifier(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quotedIdentifier(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        command.mustTouchOneRow = false;
        break;
    }
    case UpdateStatus::Modified: {
        QStringList assignments;
        for (int index = 0; index < fieldCount(); ++index) {
            const Field &current = field(index);
            const std::size_t column = std::size_t(current.column());
            if (belongs(current.definition()) && current.providerFlags().testFlag(ProviderFlag::InUpdate)
                && !(record.values[column] == original[column]))
                assignments << columnName(current.definition()) + QStringLiteral(" = ") + addParameter(record.values[column]);
        }
        if (assignments.isEmpty())
            return command;
        command.sql = QStringLiteral("UPDATE %1 SET %2").arg(quotedIdentifier(table), assignments.join(QStringLiteral(", ")));
        command.sql += whereClause(whereFields());
        break;
    }
    case UpdateStatus::Deleted:
        command.sql = QStringLiteral("DELETE FROM %1").arg(quotedIdentifier(table)) + whereClause(whereFields());
        break;
    case UpdateStatus::Unmodified:
        break;
    }
    return command;
}

QString Query::generatedSql(const RecordPtr &record) const
{
    return writeCommand(*record).sql;
}

void Query::applyRecord(const Record &record)
{
    const WriteCommand command = writeCommand(record);
    if (command.sql.isEmpty())
        return;
    const qint64 touched = run(command.sql, command.parameters);
    if (command.mustTouchOneRow && touched != 1)
        throw Error(QStringLiteral("Update command touched %1 records instead of 1: the record was changed or deleted by another user").arg(touched));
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
            const auto *databaseError = dynamic_cast<const Error *>(&error);
            m_rowErrors.insert(record.get(), databaseError ? databaseError->message() : QString::fromStdString(error.what()));
            ++errors;
            if (maxErrors >= 0 && errors > maxErrors)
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
