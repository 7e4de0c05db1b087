#include "queryprovider.h"

#include "error.h"
#include "statement.h"
#include "transaction.h"

#include <QRegularExpression>

#include <memory>

namespace platform::db {

using data::FieldDef;
using data::FieldDefs;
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

// Large objects cannot be compared in a WHERE.
bool comparable(FieldType type)
{
    return type != FieldType::Memo && type != FieldType::Blob;
}

QString columnOf(const FieldDef &definition)
{
    return definition.originColumn.isEmpty() ? definition.name : definition.originColumn;
}

data::UpdateKind kindOf(UpdateStatus status)
{
    switch (status) {
    case UpdateStatus::Inserted:
        return data::UpdateKind::Insert;
    case UpdateStatus::Deleted:
        return data::UpdateKind::Delete;
    default:
        return data::UpdateKind::Modify;
    }
}

} // namespace

QueryProvider::QueryProvider(Query &query)
    : m_query(query)
{
}

Connection &QueryProvider::connection()
{
    Connection *target = m_query.connection();
    if (!target)
        throw Error(QStringLiteral("%1: Connection is not defined").arg(m_query.name()));
    if (!target->isOpen())
        target->open();
    return *target;
}

QStringList QueryProvider::primaryKey(const QString &table)
{
    const QString key = table.toUpper();
    const auto known = m_primaryKeys.constFind(key);
    if (known != m_primaryKeys.cend())
        return known.value();
    const Rows rows = connection().select(
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                       "WHERE RC.RDB$RELATION_NAME = :TABELA AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY S.RDB$FIELD_POSITION"),
        { { QStringLiteral("TABELA"), Value(table) } });
    QStringList columns;
    for (const Row &row : rows)
        columns << row.front().toString();
    m_primaryKeys.insert(key, columns);
    return columns;
}

QString QueryProvider::updateTable(const FieldDefs &fields) const
{
    if (!m_updateTableName.isEmpty())
        return m_updateTableName;
    for (const FieldDef &definition : fields) {
        if (!definition.originTable.isEmpty())
            return definition.originTable;
    }
    throw Error(QStringLiteral("%1: Cannot tell which table to update").arg(m_query.name()));
}

data::ProviderData QueryProvider::getData(const QString &commandText, const data::Params &params)
{
    if (!commandText.isEmpty()) {
        if (!allowCommandText())
            throw data::DatasetError(
                QStringLiteral("%1: the provider does not allow another command text").arg(m_query.name()));
        m_query.setSql(commandText);
    }
    m_query.close();
    for (const data::Param &param : params.items()) {
        if (data::Param *target = m_query.params().find(param.name)) {
            target->value = param.value;
            if (param.type != FieldType::Unknown)
                target->type = param.type;
            target->direction = param.direction;
        }
    }
    m_query.open();
    data::ProviderData data;
    data.fieldDefs = m_query.fieldDefs();
    const std::size_t width = std::size_t(data.fieldDefs.size());
    for (const RecordPtr &record : m_query.store()->rows) {
        std::vector<Value> values = std::move(record->values);
        values.resize(width);
        data.rows.push_back(std::move(values));
    }
    m_query.close();

    // The table's primary key identifies its rows unless the client marks other fields.
    QString table = m_updateTableName;
    for (const FieldDef &definition : std::as_const(data.fieldDefs)) {
        if (table.isEmpty())
            table = definition.originTable;
    }
    if (!table.isEmpty()) {
        const QStringList key = primaryKey(table);
        for (FieldDef &definition : data.fieldDefs) {
            if (definition.originTable.compare(table, Qt::CaseInsensitive) == 0
                && key.contains(columnOf(definition), Qt::CaseInsensitive))
                definition.providerFlags |= ProviderFlag::InKey;
        }
    }
    return data;
}

QueryProvider::Command QueryProvider::command(const FieldDefs &fields, const Record &record)
{
    const QString table = updateTable(fields);
    const bool tableGiven = !m_updateTableName.isEmpty();
    const auto belongs = [&](const FieldDef &definition) {
        if (definition.kind != data::FieldKind::Data || definition.readOnly)
            return false;
        return definition.originTable.isEmpty() ? tableGiven
                                                : definition.originTable.compare(table, Qt::CaseInsensitive) == 0;
    };
    const std::vector<Value> &original = data::originalValues(record);
    const auto valueIn = [](const std::vector<Value> &values, qsizetype column) {
        return std::size_t(column) < values.size() ? values[std::size_t(column)] : Value();
    };
    const auto changed
        = [&](qsizetype column) { return !(valueIn(record.values, column) == valueIn(original, column)); };

    Command result;
    const auto parameter = [&](const Value &value) {
        const QString name = QStringLiteral("P%1").arg(result.parameters.size() + 1);
        result.parameters.emplace_back(name, value);
        return u':' + name;
    };
    const auto where = [&]() {
        QList<qsizetype> columns;
        const data::UpdateMode mode = updateMode();
        if (mode == data::UpdateMode::WhereAll) {
            for (qsizetype column = 0; column < fields.size(); ++column) {
                const FieldDef &definition = fields.at(column);
                if (belongs(definition) && definition.providerFlags.testFlag(ProviderFlag::InWhere)
                    && comparable(definition.type))
                    columns << column;
            }
        } else {
            for (qsizetype column = 0; column < fields.size(); ++column) {
                if (belongs(fields.at(column)) && fields.at(column).providerFlags.testFlag(ProviderFlag::InKey))
                    columns << column;
            }
            if (columns.isEmpty()) {
                const QStringList key = primaryKey(table);
                for (qsizetype column = 0; column < fields.size(); ++column) {
                    if (belongs(fields.at(column)) && key.contains(columnOf(fields.at(column)), Qt::CaseInsensitive))
                        columns << column;
                }
            }
            if (mode == data::UpdateMode::WhereChanged) {
                for (qsizetype column = 0; column < fields.size(); ++column) {
                    const FieldDef &definition = fields.at(column);
                    if (belongs(definition) && definition.providerFlags.testFlag(ProviderFlag::InWhere)
                        && comparable(definition.type) && changed(column) && !columns.contains(column))
                        columns << column;
                }
            }
        }
        if (columns.isEmpty())
            throw Error(QStringLiteral("Unable to find record. No key specified"));
        QStringList conditions;
        for (const qsizetype column : columns) {
            const Value old = valueIn(original, column);
            const QString name = quotedIdentifier(columnOf(fields.at(column)));
            conditions << (old.isNull() ? name + QStringLiteral(" IS NULL")
                                        : name + QStringLiteral(" = ") + parameter(old));
        }
        return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    };

    switch (record.status) {
    case UpdateStatus::Inserted: {
        QStringList columns;
        QStringList values;
        for (qsizetype column = 0; column < fields.size(); ++column) {
            const FieldDef &definition = fields.at(column);
            const Value value = valueIn(record.values, column);
            if (belongs(definition) && definition.providerFlags.testFlag(ProviderFlag::InUpdate) && !value.isNull()) {
                columns << quotedIdentifier(columnOf(definition));
                values << parameter(value);
            }
        }
        result.sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedIdentifier(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedIdentifier(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        break;
    }
    case UpdateStatus::Modified: {
        QStringList assignments;
        for (qsizetype column = 0; column < fields.size(); ++column) {
            const FieldDef &definition = fields.at(column);
            if (belongs(definition) && definition.providerFlags.testFlag(ProviderFlag::InUpdate) && changed(column))
                assignments << quotedIdentifier(columnOf(definition)) + QStringLiteral(" = ")
                        + parameter(valueIn(record.values, column));
        }
        if (assignments.isEmpty())
            break;
        result.sql
            = QStringLiteral("UPDATE %1 SET %2").arg(quotedIdentifier(table), assignments.join(QStringLiteral(", ")))
            + where();
        result.mustTouchOneRow = true;
        break;
    }
    case UpdateStatus::Deleted:
        result.sql = QStringLiteral("DELETE FROM %1").arg(quotedIdentifier(table)) + where();
        result.mustTouchOneRow = true;
        break;
    case UpdateStatus::Unmodified:
        break;
    }
    return result;
}

data::ApplyResult QueryProvider::applyUpdates(
    const FieldDefs &fields, const std::vector<RecordPtr> &delta, int maxErrors)
{
    Connection &target = connection();
    Transaction *work = nullptr;
    std::unique_ptr<Transaction> own;
    if (m_query.transaction() && m_query.transaction()->isActive()) {
        work = m_query.transaction();
    } else if (target.defaultTransaction().isActive()) {
        work = &target.defaultTransaction();
    } else {
        own = std::make_unique<Transaction>(target);
        own->start();
        work = own.get();
    }

    data::ApplyResult result;
    bool tooManyErrors = false;
    for (const RecordPtr &record : delta) {
        try {
            const Command write = command(fields, *record);
            if (!write.sql.isEmpty()) {
                Statement statement(target);
                statement.setTransaction(work);
                statement.prepare(write.sql);
                statement.setParameters(write.parameters);
                statement.execute();
                if (write.mustTouchOneRow && statement.rowsAffected() != 1)
                    throw Error(QStringLiteral("Record not found or changed by another user"));
            }
            result.applied.push_back(record);
        } catch (const Error &error) {
            result.errors.push_back({ record, kindOf(record->status), error.message(), error.errorCode() });
        } catch (const data::DatasetError &error) {
            result.errors.push_back({ record, kindOf(record->status), error.message(), 0 });
        }
        if (maxErrors >= 0 && int(result.errors.size()) > maxErrors) {
            tooManyErrors = true;
            break;
        }
    }
    if (own) {
        if (tooManyErrors) {
            own->rollback();
            result.rolledBack = true;
        } else {
            own->commit();
        }
    }
    return result;
}

} // namespace platform::db
