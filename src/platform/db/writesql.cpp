#include "writesql.h"

#include "error.h"
#include "statement.h"
#include "transaction.h"

#include <QRegularExpression>

#include <memory>

namespace platform::db {

using data::FieldDef;
using data::FieldType;
using data::ProviderFlag;
using data::Record;
using data::UpdateStatus;
using data::Value;

QString quotedIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

namespace {

// Large objects are left out of the WHERE of every field: comparing each costs a read of it. A large object that
// the write stores is compared all the same (below).
bool comparable(FieldType type)
{
    return type != FieldType::Memo && type != FieldType::Blob;
}

QString columnOf(const FieldDef &definition)
{
    return definition.originColumn.isEmpty() ? definition.name : definition.originColumn;
}

// A row that another transaction changed and has not ended: the wait for it ran out (or it could not wait).
bool heldByAnotherUser(const Error &error)
{
    using namespace errorcodes;
    return error.hasErrorCode(lockConflict) || error.hasErrorCode(lockTimeout) || error.hasErrorCode(updateConflict);
}

const QString rowHeldText
    = QStringLiteral("Registro em uso por outro usuário: outro usuário está gravando este registro. Tente novamente.");

} // namespace

QString changedByAnotherUser()
{
    return QStringLiteral("Registro alterado por outro usuário");
}

bool isRowHeld(const Error &error)
{
    return heldByAnotherUser(error) && error.message().startsWith(rowHeldText);
}

QString firstOriginTable(const data::FieldDefs &fields)
{
    for (const FieldDef &definition : fields) {
        if (!definition.originTable.isEmpty())
            return definition.originTable;
    }
    return {};
}

QStringList PrimaryKeys::columns(Connection &connection, const QString &table)
{
    const QString key = table.toUpper();
    const auto known = m_columns.constFind(key);
    if (known != m_columns.cend())
        return known.value();
    const Rows rows = connection.select(
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                       "WHERE RC.RDB$RELATION_NAME = :TABELA AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY S.RDB$FIELD_POSITION"),
        { { QStringLiteral("TABELA"), Value(table) } });
    QStringList columns;
    for (const Row &row : rows)
        columns << row.front().toString();
    m_columns.insert(key, columns);
    return columns;
}

WriteCommand buildWriteCommand(const QList<WriteField> &fields, const Record &record, const WriteTarget &target)
{
    const auto belongs = [&](const FieldDef &definition) {
        if (definition.kind != data::FieldKind::Data || definition.readOnly)
            return false;
        return definition.originTable.isEmpty()
            ? target.tableGiven
            : definition.originTable.compare(target.table, Qt::CaseInsensitive) == 0;
    };
    const std::vector<Value> &original = data::originalValues(record);
    const auto valueIn = [](const std::vector<Value> &values, qsizetype column) {
        return std::size_t(column) < values.size() ? values[std::size_t(column)] : Value();
    };
    const auto changed = [&](const WriteField &field) {
        return !(valueIn(record.values, field.column) == valueIn(original, field.column));
    };

    const auto written = [&](const WriteField &field) {
        if (!field.definition.providerFlags.testFlag(ProviderFlag::InUpdate))
            return false;
        return record.status == UpdateStatus::Deleted || changed(field);
    };

    WriteCommand result;
    const auto parameter = [&](const Value &value) {
        const QString name = QStringLiteral("P%1").arg(result.parameters.size() + 1);
        result.parameters.emplace_back(name, value);
        return u':' + name;
    };
    // The rows the key names, before the fields this write stores are added (the group of a grouping key).
    QList<const WriteField *> keyFields;
    const auto where = [&]() {
        QList<const WriteField *> identifying;
        if (target.mode == data::UpdateMode::WhereAll) {
            for (const WriteField &field : fields) {
                if (belongs(field.definition) && field.definition.providerFlags.testFlag(ProviderFlag::InWhere)
                    && comparable(field.definition.type))
                    identifying << &field;
            }
        } else {
            for (const WriteField &field : fields) {
                if (belongs(field.definition) && field.definition.providerFlags.testFlag(ProviderFlag::InKey))
                    identifying << &field;
            }
            if (identifying.isEmpty()) {
                for (const WriteField &field : fields) {
                    if (belongs(field.definition)
                        && target.primaryKey.contains(columnOf(field.definition), Qt::CaseInsensitive))
                        identifying << &field;
                }
            }
        }
        keyFields = identifying;
        // The fields this write stores (an update's changed fields; every field a delete removes), memos and
        // blobs included, must still hold what was read, whatever their flags: a row another user changed
        // meanwhile is not found, and the write fails instead of overwriting that user's change.
        for (const WriteField &field : fields) {
            if (belongs(field.definition) && written(field) && !identifying.contains(&field))
                identifying << &field;
        }
        if (identifying.isEmpty())
            throw Error(QStringLiteral("Unable to find record. No key specified"));
        QStringList conditions;
        for (const WriteField *field : identifying) {
            const Value old = valueIn(original, field->column);
            const QString name = quotedIdentifier(columnOf(field->definition));
            conditions << (old.isNull() ? name + QStringLiteral(" IS NULL")
                                        : name + QStringLiteral(" = ") + parameter(old));
        }
        return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    };
    // A grouping key's write is one record: every row of the group must still hold what was read, which the count
    // of the rows the key names, against the rows the write touched, tells.
    const auto groupCount = [&]() {
        if (!target.keyGroupsRows || keyFields.isEmpty())
            return;
        QStringList conditions;
        for (const WriteField *field : std::as_const(keyFields)) {
            const Value old = valueIn(original, field->column);
            const QString name = quotedIdentifier(columnOf(field->definition));
            if (old.isNull()) {
                conditions << name + QStringLiteral(" IS NULL");
                continue;
            }
            const QString parameterName = QStringLiteral("P%1").arg(result.groupParameters.size() + 1);
            result.groupParameters.emplace_back(parameterName, old);
            conditions << name + QStringLiteral(" = :") + parameterName;
        }
        result.groupCountSql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                   .arg(quotedIdentifier(target.table), conditions.join(QStringLiteral(" AND ")));
    };

    const QString table = quotedIdentifier(target.table);
    switch (record.status) {
    case UpdateStatus::Inserted: {
        QStringList columns;
        QStringList values;
        for (const WriteField &field : fields) {
            const Value value = valueIn(record.values, field.column);
            if (belongs(field.definition) && field.definition.providerFlags.testFlag(ProviderFlag::InUpdate)
                && !value.isNull()) {
                columns << quotedIdentifier(columnOf(field.definition));
                values << parameter(value);
            }
        }
        result.sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        break;
    }
    case UpdateStatus::Modified: {
        QStringList assignments;
        for (const WriteField &field : fields) {
            if (belongs(field.definition) && field.definition.providerFlags.testFlag(ProviderFlag::InUpdate)
                && changed(field))
                assignments << quotedIdentifier(columnOf(field.definition)) + QStringLiteral(" = ")
                        + parameter(valueIn(record.values, field.column));
        }
        if (assignments.isEmpty())
            break;
        result.sql = QStringLiteral("UPDATE %1 SET %2").arg(table, assignments.join(QStringLiteral(", "))) + where();
        result.mustTouchOneRow = true;
        result.keyGroupsRows = target.keyGroupsRows;
        groupCount();
        break;
    }
    case UpdateStatus::Deleted:
        result.sql = QStringLiteral("DELETE FROM %1").arg(table) + where();
        result.mustTouchOneRow = true;
        result.keyGroupsRows = target.keyGroupsRows;
        groupCount();
        break;
    case UpdateStatus::Unmodified:
        break;
    }
    return result;
}

namespace {

// Runs the write and returns the rows it touched; a row another transaction holds is told as such.
qint64 runWrite(Connection &connection, Transaction *transaction, const WriteCommand &command)
{
    Statement statement(connection);
    statement.setTransaction(transaction);
    statement.prepare(command.sql);
    statement.setParameters(command.parameters);
    try {
        statement.execute();
    } catch (const Error &error) {
        if (!heldByAnotherUser(error))
            throw;
        throw Error(rowHeldText + u'\n' + error.message(), error.errorCodes(), error.sqlCode());
    }
    const qint64 touched = statement.rowsAffected();
    if (command.mustTouchOneRow && (command.keyGroupsRows ? touched < 1 : touched != 1))
        throw Error(changedByAnotherUser());
    return touched;
}

void run(Connection &connection, Transaction *transaction, const QString &sql)
{
    Statement statement(connection);
    statement.setTransaction(transaction);
    statement.prepare(sql);
    statement.execute();
}

// A write that must touch one row (or every row of its group), all or nothing: inside a savepoint of the
// transaction, undone when it touched another number of rows: none (changed by another user), two where the key
// names one (a key that no longer tells its row from a look-alike), or fewer than the group the key names.
void writeOneRecord(Connection &connection, Transaction *transaction, const WriteCommand &command)
{
    Transaction *work = transaction && transaction->isActive() ? transaction
        : connection.defaultTransaction().isActive()           ? &connection.defaultTransaction()
                                                               : nullptr;
    std::unique_ptr<Transaction> own;
    if (!work) {
        own = std::make_unique<Transaction>(connection);
        own->start();
        work = own.get();
    }
    // In a transaction of its own the rollback of that transaction undoes it; in the caller's, a savepoint.
    const QString savepoint = QStringLiteral("KAVO_GRAVACAO");
    if (!own)
        run(connection, work, QStringLiteral("SAVEPOINT ") + savepoint);
    try {
        const qint64 touched = runWrite(connection, work, command);
        if (!command.groupCountSql.isEmpty()) {
            // Counted after the write, in its transaction: the rows it touched count whatever their new values.
            Statement count(connection);
            count.setTransaction(work);
            count.prepare(command.groupCountSql);
            count.setParameters(command.groupParameters);
            count.execute();
            const Rows &rows = count.rows();
            if (rows.empty() || rows.front().empty() || rows.front().front().toInt64() != touched)
                throw Error(changedByAnotherUser());
        }
    } catch (...) {
        try {
            if (own)
                own->rollback();
            else
                run(connection, work, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
        } catch (const Error &) {
            // The transaction itself is lost (connection gone): the caller's rollback, or none, ends it.
        }
        throw;
    }
    if (own)
        own->commit();
    else
        run(connection, work, QStringLiteral("RELEASE SAVEPOINT %1 ONLY").arg(savepoint));
}

} // namespace

void executeWrite(Connection &connection, Transaction *transaction, const WriteCommand &command)
{
    if (command.sql.isEmpty())
        return;
    if (command.mustTouchOneRow)
        writeOneRecord(connection, transaction, command);
    else
        runWrite(connection, transaction, command);
}

} // namespace platform::db
