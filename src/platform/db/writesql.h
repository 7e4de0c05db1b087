#pragma once

#include "connection.h"

#include "platform/data/dataset.h"
#include "platform/data/provider.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace platform::db {

class Error;
class Transaction;

// A field as the generated writes see it: its definition and where its value stands in a record.
struct WriteField
{
    data::FieldDef definition;
    qsizetype column = 0;
};

// The statement that writes one changed record, with its parameters.
struct WriteCommand
{
    QString sql;
    Parameters parameters;
    bool mustTouchOneRow = false; // an UPDATE or DELETE that found no row lost to another user
    bool keyGroupsRows = false; // the key names a group of rows written as one record: it touches one or more
    // Where the key groups rows: the rows the key names, counted after the write, which must have touched them all.
    QString groupCountSql;
    Parameters groupParameters;
};

// What the generated writes need to know of their target.
struct WriteTarget
{
    QString table;
    bool tableGiven = false; // the table was named: fields without an origin table belong to it
    data::UpdateMode mode = data::UpdateMode::WhereKeyOnly;
    QStringList primaryKey; // identifies rows when no field is marked "in key"
    bool keyGroupsRows = false; // the key fields name a group of rows that hold the written values together
};

// Builds the INSERT, UPDATE or DELETE of one changed record: new values of the fields "in update" that belong to the
// table (all non-null ones for an insert, the changed ones for an update), the row found by the update mode.
WriteCommand buildWriteCommand(const QList<WriteField> &fields, const data::Record &record, const WriteTarget &target);

// Runs a write in the given transaction (nullptr: the connection's choice); an UPDATE or DELETE that touched no
// row, or more than one where the key names a single row, or not every row of the group the key names, is an Error
// with changedByAnotherUser() as its text; a row another transaction holds, one that isRowHeld() recognises.
void executeWrite(Connection &connection, Transaction *transaction, const WriteCommand &command);

// "Registro alterado por outro usuário": the rows no longer hold what was read.
QString changedByAnotherUser();
// The write waited for a row that another transaction holds until the lock wait ran out (or could not wait): the
// next rows of the same save would wait as long, so a save stops at the first.
bool isRowHeld(const Error &error);

// The table of the first field that has an origin table.
QString firstOriginTable(const data::FieldDefs &fields);

// Primary-key columns of tables, read from the database once per table.
class PrimaryKeys
{
public:
    QStringList columns(Connection &connection, const QString &table);
    void clear() { m_columns.clear(); }

private:
    QHash<QString, QStringList> m_columns;
};

QString quotedIdentifier(const QString &name);

} // namespace platform::db
