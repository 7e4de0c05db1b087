#include "sqltrace.h"

#include "platform/db/statement.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QString traceFile(const QString &folder)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = test
        ? QStringLiteral("%1.%2").arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))
        : QStringLiteral("outside-tests");
    return QDir(folder).filePath(QString(name).replace(u'/', u'_') + QStringLiteral(".sql"));
}

} // namespace

void installSqlTrace()
{
    const QString folder = qEnvironmentVariable("KAVO_SQL_TRACE");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    platform::db::Statement::setTrace([folder](const platform::db::Statement &statement) {
        QFile file(traceFile(folder));
        if (!file.open(QIODevice::Append | QIODevice::Text))
            return;
        QString line = statement.sqlWithValues();
        line.replace(u'\n', u' ');
        file.write(line.toUtf8() + '\n');
    });
}

} // namespace testsupport
