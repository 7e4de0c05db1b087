#pragma once

#include "query.h"
#include "writesql.h"

#include "platform/data/provider.h"

#include <QHash>

#include <QStringList>
#include <functional>

namespace platform::db {

// A client dataset's provider over a query: fetches the query's rows with the client's parameters and writes the
// client's changes to the origin table with generated INSERT, UPDATE and DELETE. Rows are found by the fields the
// client marks "in key" (the table's primary key when none is marked), by the fields "in where" or by the key and
// the changed fields, as the update mode says. The changes run in the query's or the connection's active
// transaction; without one, in a transaction of the provider's own, committed when the errors stay within the
// limit and rolled back otherwise.
class QueryProvider : public data::Provider
{
public:
    explicit QueryProvider(Query &query);

    Query &query() const { return m_query; }
    // Table that changes are written to; empty: the origin table of the first field that has one.
    QString updateTableName() const { return m_updateTableName; }
    void setUpdateTableName(const QString &table) { m_updateTableName = table; }
    // The fields "in key" name a group of rows that a record stands for (a commitment's rows): its update and
    // delete write every row of the group, and touch one row or more.
    void setKeyGroupsRows(bool groups) { m_keyGroupsRows = groups; }

    // Called after each record was written, in the same transaction (the audit of screens that log their own
    // changes); an error it raises fails the record like a failed write.
    std::function<void(const data::FieldDefs &fields, const data::Record &record, data::UpdateKind kind)>
        afterUpdateRecord;

    data::ProviderData getData(const QString &commandText, const data::Params &params) override;
    data::Params fetchParams() override { return m_query.params(); }
    data::ApplyResult applyUpdates(
        const data::FieldDefs &fields, const std::vector<data::RecordPtr> &delta, int maxErrors) override;

    // The statement that writes one changed record, with its parameters (for the debug view and tests).
    WriteCommand command(const data::FieldDefs &fields, const data::Record &record);

private:
    Connection &connection();
    QString updateTable(const data::FieldDefs &fields) const;
    QStringList primaryKey(const QString &table);

    Query &m_query;
    QString m_updateTableName;
    bool m_keyGroupsRows = false;
    PrimaryKeys m_primaryKeys;
};

} // namespace platform::db
