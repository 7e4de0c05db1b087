#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::db {

class Connection;
class Transaction;

// One statement of a script and the line (from 1) it starts on.
struct ScriptStatement
{
    QString sql;
    int line = 0;
};

// Splits a script into its statements: ";" ends a statement unless SET TERM chose another terminator;
// terminators inside string literals, quoted identifiers and comments (-- and /* */) do not count. SET TERM
// itself is consumed; a last statement without terminator is kept. Statements keep their comments.
std::vector<ScriptStatement> splitScript(const QString &text);

// Runs SQL scripts the way isql does: each DDL statement is committed at once in a transaction of its own;
// the other statements run in one transaction that COMMIT and ROLLBACK statements end and that is committed
// at the end of the script. SET SQL DIALECT, SET NAMES and SET AUTODDL are client settings and are skipped.
// ":name" is not a parameter in scripts. A failing statement rolls back the pending work and is reported as
// an Error whose message starts with "Line <n>: ".
class Script
{
public:
    explicit Script(Connection &connection);

    // Runs the non-DDL statements in the given transaction instead (started when needed, left active for the
    // caller to end unless the script commits or rolls back).
    void setTransaction(Transaction *transaction) { m_transaction = transaction; }

    void run(const QString &text);
    // Statements executed by the last run.
    int executedCount() const { return m_executed; }

private:
    Connection &m_connection;
    Transaction *m_transaction = nullptr;
    int m_executed = 0;
};

// The .sql files of each folder in name order, or the file itself, for the paths in the order given.
QStringList scriptFiles(const QStringList &paths);

// Runs the scripts (UTF-8 files) one after the other with Script; an Error names the file and line.
void runScriptFiles(Connection &connection, const QStringList &paths);

} // namespace platform::db
