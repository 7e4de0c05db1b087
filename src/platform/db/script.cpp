#include "script.h"

#include "connection.h"
#include "error.h"
#include "statement.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace platform::db {
namespace {

// Position after the comment or literal that starts at position, or position itself when none does.
qsizetype skipQuotedOrComment(const QString &text, qsizetype position, int &line)
{
    const qsizetype length = text.size();
    const QChar c = text.at(position);
    auto advanceTo = [&](qsizetype end) {
        for (qsizetype index = position; index < end && index < length; ++index) {
            if (text.at(index) == u'\n')
                ++line;
        }
        return std::min(end, length);
    };
    if (c == u'\'' || c == u'"') {
        qsizetype end = position + 1;
        while (end < length) {
            if (text.at(end) == c) {
                if (end + 1 < length && text.at(end + 1) == c) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        return advanceTo(end + 1);
    }
    if (c == u'-' && position + 1 < length && text.at(position + 1) == u'-') {
        const qsizetype end = text.indexOf(u'\n', position);
        return advanceTo(end < 0 ? length : end);
    }
    if (c == u'/' && position + 1 < length && text.at(position + 1) == u'*') {
        const qsizetype end = text.indexOf(QStringLiteral("*/"), position + 2);
        return advanceTo(end < 0 ? length : end + 2);
    }
    return position;
}

// The statement without its comments and surrounding blanks, for recognising client commands.
QString withoutComments(const QString &sql)
{
    QString plain;
    int line = 0;
    for (qsizetype position = 0; position < sql.size();) {
        const QChar c = sql.at(position);
        const bool comment = (c == u'-' || c == u'/') && position + 1 < sql.size()
            && sql.at(position + 1) == (c == u'-' ? u'-' : u'*');
        const qsizetype next = skipQuotedOrComment(sql, position, line);
        if (next == position) {
            plain.append(c);
            ++position;
            continue;
        }
        if (comment)
            plain.append(u' ');
        else
            plain.append(QStringView(sql).mid(position, next - position));
        position = next;
    }
    return plain.simplified();
}

std::optional<QString> setTermArgument(const QString &plain)
{
    static const QRegularExpression setTerm(
        QStringLiteral("^SET\\s+TERM(?:INATOR)?\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = setTerm.match(plain);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace

std::vector<ScriptStatement> splitScript(const QString &text)
{
    std::vector<ScriptStatement> statements;
    QString terminator = QStringLiteral(";");
    const qsizetype length = text.size();
    int line = 1;
    qsizetype start = 0;
    int startLine = 1;
    auto finish = [&](qsizetype end) {
        const QString sql = text.mid(start, end - start);
        const QString plain = withoutComments(sql);
        if (plain.isEmpty())
            return;
        if (const auto argument = setTermArgument(plain)) {
            terminator = *argument;
            return;
        }
        // The statement starts at its first character that is no blank or comment.
        int lineOfStart = startLine;
        for (qsizetype position = start; position < end;) {
            const QChar c = text.at(position);
            if (c == u'\n') {
                ++lineOfStart;
                ++position;
            } else if (c.isSpace()) {
                ++position;
            } else if (const bool comment = (c == u'-' || c == u'/') && position + 1 < end
                           && text.at(position + 1) == (c == u'-' ? u'-' : u'*');
                       comment) {
                position = skipQuotedOrComment(text, position, lineOfStart);
            } else {
                break;
            }
        }
        statements.push_back({ sql.trimmed(), lineOfStart });
    };

    qsizetype position = 0;
    while (position < length) {
        const qsizetype next = skipQuotedOrComment(text, position, line);
        if (next != position) {
            position = next;
            continue;
        }
        if (QStringView(text).mid(position).startsWith(terminator, Qt::CaseInsensitive)) {
            const qsizetype terminatorLength = terminator.size(); // SET TERM changes it in finish()
            finish(position);
            position += terminatorLength;
            start = position;
            startLine = line;
            continue;
        }
        if (text.at(position) == u'\n')
            ++line;
        ++position;
    }
    finish(length);
    return statements;
}

Script::Script(Connection &connection)
    : m_connection(connection)
{
}

void Script::run(const QString &text)
{
    m_executed = 0;
    Transaction own(m_connection);
    Transaction &work = m_transaction ? *m_transaction : own;
    static const QRegularExpression clientSetting(
        QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(
        QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(
        QStringLiteral("^ROLLBACK(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);

    for (const ScriptStatement &statement : splitScript(text)) {
        try {
            const QString plain = withoutComments(statement.sql);
            if (clientSetting.match(plain).hasMatch())
                continue;
            if (commit.match(plain).hasMatch()) {
                if (work.isActive())
                    work.commit();
                ++m_executed;
                continue;
            }
            if (rollback.match(plain).hasMatch()) {
                if (work.isActive())
                    work.rollback();
                ++m_executed;
                continue;
            }
            Statement sql(m_connection);
            sql.setSql(statement.sql, false);
            if (sql.type() == StatementType::Ddl) {
                Transaction ddl(m_connection);
                ddl.start();
                sql.setTransaction(&ddl);
                sql.execute();
                ddl.commit();
            } else {
                if (!work.isActive())
                    work.start();
                sql.setTransaction(&work);
                sql.execute();
            }
            ++m_executed;
        } catch (const Error &error) {
            if (work.isActive()) {
                try {
                    work.rollback();
                } catch (const Error &) {
                    // The statement's error is the one to report.
                }
            }
            throw Error(QStringLiteral("Line %1: %2").arg(statement.line).arg(error.message()), error.errorCodes(),
                error.sqlCode());
        }
    }
    if (!m_transaction && own.isActive())
        own.commit();
}

QStringList scriptFiles(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QDir folder(path);
            for (const QString &name : folder.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
                files.append(folder.filePath(name));
        } else if (info.isFile()) {
            files.append(path);
        } else {
            throw Error(QStringLiteral("Script file or folder not found: %1").arg(path));
        }
    }
    return files;
}

void runScriptFiles(Connection &connection, const QStringList &paths)
{
    for (const QString &path : scriptFiles(paths)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        Script script(connection);
        try {
            script.run(QString::fromUtf8(file.readAll()));
        } catch (const Error &error) {
            throw Error(QStringLiteral("%1, %2").arg(QFileInfo(path).fileName(), error.message()), error.errorCodes(),
                error.sqlCode());
        }
    }
}

} // namespace platform::db
