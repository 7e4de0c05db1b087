#pragma once

#include "connection.h"

#include "platform/data/fielddef.h"
#include "platform/data/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace Firebird {
class ITransaction;
}

namespace platform::db {

class Transaction;

enum class StatementType { Select, Insert, Update, Delete, ExecuteProcedure, Ddl, Other };

// One SQL statement with named parameters (":NAME", case-insensitive; a name may occur several times).
// Parameters inside string literals, quoted identifiers and comments are not parameters; in the body of
// CREATE/ALTER PROCEDURE, TRIGGER, FUNCTION, PACKAGE and EXECUTE BLOCK the ":variable" references are PSQL's own.
//
// execute() runs the statement and, when it returns rows (SELECT, SELECT from a procedure, EXECUTE PROCEDURE
// with outputs, INSERT ... RETURNING), fetches all of them. Values come as:
//   SMALLINT, INTEGER, BIGINT            Integer (Decimal when the column has a scale: NUMERIC, DECIMAL)
//   FLOAT, DOUBLE PRECISION              Float
//   DATE, TIME, TIMESTAMP                Date, Time, DateTime (local time; times to the millisecond)
//   CHAR, VARCHAR, BLOB SUB_TYPE TEXT    Text, decoded in the connection's character set (CHAR keeps padding)
//   other BLOBs, OCTETS texts            Bytes
//   BOOLEAN                              Boolean
//   NULL                                 Null
class Statement
{
public:
    explicit Statement(Connection &connection);
    Statement(Connection &connection, const QString &sql); // not yet prepared
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Connection *connection() const { return m_connection; }
    // The transaction to run in. When it is not active the statement runs in an automatic transaction; without
    // one the statement runs in the connection's default transaction while that is active (see Connection).
    void setTransaction(Transaction *transaction) { m_transaction = transaction; }
    Transaction *transaction() const { return m_transaction; }
    // A SELECT that may write (from a selectable procedure of the database that fills tables) never runs in the
    // connection's shared read transaction: it gets a transaction of its own as any other write.
    void setMayWrite(bool mayWrite) { m_mayWrite = mayWrite; }
    bool mayWrite() const { return m_mayWrite; }

    // Takes new SQL (released, parameters cleared, prepared on the next execute). Parameter names are known
    // at once. Without named parameters the text goes to Firebird as it is.
    void setSql(const QString &sql, bool namedParameters = true);
    const QString &sql() const { return m_sql; }
    // The SQL sent to Firebird, with "?" in place of each parameter.
    const QString &preparedSql() const { return m_preparedSql; }
    void prepare(const QString &sql);
    void prepare();
    bool isPrepared() const;
    // Prepares when needed. SELECT ... FOR UPDATE is a Select; INSERT ... RETURNING an ExecuteProcedure.
    StatementType type();

    // Distinct parameter names in order of first appearance, upper case.
    const QStringList &parameterNames() const { return m_parameterNames; }
    bool hasParameter(const QString &name) const { return parameterIndex(name) >= 0; }
    // Values are converted to the parameter's type when the statement runs; a value that does not fit is an
    // Error naming the parameter. An unknown name is an Error at once.
    void setParameter(const QString &name, const data::Value &value);
    void setParameters(const Parameters &parameters);
    const data::Value &parameter(const QString &name) const;
    // Sets every parameter back to null.
    void clearParameters();
    // The SQL with each parameter's current value written in as a literal (dates as 'dd.MM.yyyy'): for traces.
    QString sqlWithValues() const;
    // Called after every statement of the process has run (tools that trace what is sent); empty: none. Returns
    // the trace it replaces.
    static std::function<void(const Statement &)> setTrace(std::function<void(const Statement &)> trace);

    // Runs the statement (preparing it first when needed) and fetches all of its rows.
    void execute();
    void execute(const Parameters &parameters);

    // Columns of the result (prepares the statement when needed). The precision of NUMERIC columns and the
    // read-only flag of COMPUTED BY columns come from the system tables, read once per table and connection.
    const data::FieldDefs &columns();
    int columnIndex(const QString &name); // case-insensitive; -1 when absent
    bool returnsRows();

    // Rows of the last execute, all fetched.
    const Rows &rows() const { return m_rows; }
    Rows takeRows();
    // Rows inserted, updated or deleted by the last execute; rows fetched for a SELECT.
    qint64 rowsAffected() const { return m_rowsAffected; }

    // Frees the Firebird statement (done by the destructor, by setSql and when the connection closes).
    void release();

private:
    friend class Connection;
    struct Prepared;

    void requireConnection() const;
    Transaction *activeTransaction() const;
    Transaction *sharedReadTransaction();
    bool isRead() const;
    void prepareIn(Firebird::ITransaction *transaction);
    void runIn(Firebird::ITransaction *transaction);
    void fillInput(Firebird::ITransaction *transaction);
    void fetchAll(Firebird::ITransaction *transaction);
    Row decodeRow(Firebird::ITransaction *transaction);
    void completeColumns();
    int parameterIndex(const QString &name) const;

    Connection *m_connection;
    Transaction *m_transaction = nullptr;
    bool m_mayWrite = false;
    QString m_sql;
    QString m_preparedSql;
    QStringList m_parameterNames;
    std::vector<int> m_parameterSlots; // for each "?" in order, the index of its name in m_parameterNames
    std::vector<qsizetype> m_parameterPositions; // for each "?", its position in m_preparedSql
    std::vector<data::Value> m_parameterValues;
    std::unique_ptr<Prepared> m_prepared;
    data::FieldDefs m_columns;
    bool m_columnsComplete = false;
    Rows m_rows;
    qint64 m_rowsAffected = 0;
};

} // namespace platform::db
