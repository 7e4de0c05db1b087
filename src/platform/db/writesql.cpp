#include "writesql.h"

#include "error.h"
#include "statement.h"

#include <QRegularExpression>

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

} // namespace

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
        break;
    }
    case UpdateStatus::Deleted:
        result.sql = QStringLiteral("DELETE FROM %1").arg(table) + where();
        result.mustTouchOneRow = true;
        result.keyGroupsRows = target.keyGroupsRows;
        break;
    case UpdateStatus::Unmodified:
        break;
    }
    return result;
}

void executeWrite(Connection &connection, Transaction *transaction, const WriteCommand &command)
{
    if (command.sql.isEmpty())
        return;
    Statement statement(connection);
    statement.setTransaction(transaction);
    statement.prepare(command.sql);
    statement.setParameters(command.parameters);
    try {
        statement.execute();
    } catch (const Error &error) {
        if (!heldByAnotherUser(error))
            throw;
        throw Error(QStringLiteral("Registro em uso por outro usuário: outro usuário está gravando este registro. "
                                   "Tente novamente.\n%1")
                        .arg(error.message()),
            error.errorCodes(), error.sqlCode());
    }
    if (command.mustTouchOneRow
        && (command.keyGroupsRows ? statement.rowsAffected() < 1 : statement.rowsAffected() != 1))
        throw Error(QStringLiteral("Registro alterado por outro usuário"));
}

} // namespace platform::db
