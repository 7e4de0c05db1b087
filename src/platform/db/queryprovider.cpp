#include "queryprovider.h"

#include "error.h"
#include "statement.h"
#include "transaction.h"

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
    return m_primaryKeys.columns(connection(), table);
}

QString QueryProvider::updateTable(const FieldDefs &fields) const
{
    if (!m_updateTableName.isEmpty())
        return m_updateTableName;
    const QString table = firstOriginTable(fields);
    if (!table.isEmpty())
        return table;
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

WriteCommand QueryProvider::command(const FieldDefs &fields, const Record &record)
{
    QList<WriteField> writeFields;
    for (qsizetype column = 0; column < fields.size(); ++column)
        writeFields.append({ fields.at(column), column });
    const QString table = updateTable(fields);
    return buildWriteCommand(
        writeFields, record, { table, !m_updateTableName.isEmpty(), updateMode(), primaryKey(table), m_keyGroupsRows });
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
            const data::UpdateKind kind = kindOf(record->status);
            executeWrite(target, work, command(fields, *record));
            if (afterUpdateRecord)
                afterUpdateRecord(fields, *record, kind);
            result.applied.push_back(record);
        } catch (const Error &error) {
            result.errors.push_back({ record, kindOf(record->status), error.message(), error.errorCode() });
            // The rows after a held one would each wait the lock out too: the save stops here, they stay pending.
            if (isRowHeld(error))
                break;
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
